// Window: the framework window on a Qt main window (frame, menu bar) with a client widget that
// shows the framebuffer. Exposures, resizes and invalidations gather into one invalid region;
// the next paint erases and paints it whole.
#include "platform/desktop/window.h"

#include <QAbstractNativeEventFilter>
#include <QCursor>
#include <QGuiApplication>
#include <QIcon>
#include <QLayout>
#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>
#include <QPaintEvent>
#include <QPainter>
#include <QPixmap>
#include <QTimer>
#include <QWindow>
#include <algorithm>

#if __has_include(<xcb/xcb.h>)
#include <xcb/xcb.h>
#define OSTRA_HAVE_XCB 1
#endif

#include "platform/desktop/application.h"
#include "platform/desktop/menu.h"
#include "platform/desktop/system_metrics.h"

namespace desk {

// The client area: shows the framebuffer, hands sizes and paints to its window.
class ClientWidget : public QWidget {
 public:
  explicit ClientWidget(Window* owner) : owner_(owner) {
    setAttribute(Qt::WA_OpaquePaintEvent);
    setMinimumSize(0, 0);
  }
  void Detach() { owner_ = nullptr; }

 protected:
  void resizeEvent(QResizeEvent*) override {
    if (owner_) owner_->ClientResized(size());
  }
  void paintEvent(QPaintEvent* event) override {
    if (!owner_) return;
    owner_->PaintNow();
    if (!owner_) return;
    QPainter p(this);
    const QImage& image = owner_->fb_.Image();
    const Rgb bg = owner_->class_.Background;
    for (const QRect& r : event->region()) {
      p.fillRect(r, QColor(bg.r, bg.g, bg.b));
      if (!image.isNull()) p.drawImage(r.topLeft(), image, r);
    }
  }

 private:
  Window* owner_;
};

// The outer window: frame, title, icon and menu bar; its close box asks the window to close.
class FrameWidget : public QMainWindow {
 public:
  explicit FrameWidget(Window* owner) : owner_(owner) {}
  void Detach() { owner_ = nullptr; }

 protected:
  void closeEvent(QCloseEvent* event) override {
    event->ignore();
    if (owner_) owner_->CloseWindow();
  }
  void resizeEvent(QResizeEvent* event) override {
    // Without a window manager nothing holds the window to its largest size; the toolkit's own
    // picture of a window too large for memory is kept from ever being made.
    if (!size().boundedTo(maximumSize()).isEmpty() && size() != size().boundedTo(maximumSize())) {
      resize(size().boundedTo(maximumSize()));
      return;
    }
    QMainWindow::resizeEvent(event);
    if (owner_) owner_->FrameChanged();
  }
  void moveEvent(QMoveEvent* event) override {
    QMainWindow::moveEvent(event);
    if (owner_) owner_->FrameChanged();
  }

 private:
  Window* owner_;
};

// The X server's own requests to paint parts of a window (uncovered, mapped), which Qt would
// answer from its backing store alone. Qt's exposures are not used: it makes up more of them.
class ExposeWatch : public QAbstractNativeEventFilter {
 public:
  ExposeWatch(Window* owner, WId window) : owner_(owner), window_(window) {}

  bool nativeEventFilter(const QByteArray& type, void* message, qintptr*) override {
#ifdef OSTRA_HAVE_XCB
    if (type != "xcb_generic_event_t") return false;
    const auto* event = static_cast<const xcb_generic_event_t*>(message);
    if ((event->response_type & 0x7F) != XCB_EXPOSE) return false;
    const auto* e = reinterpret_cast<const xcb_expose_event_t*>(event);
    if (e->window != window_) return false;
    // The series that follows mapping asks for the whole window, which Show invalidated already;
    // it may come after the first paint and would bring a second one.
    if (mapping_) {
      mapping_ = e->count != 0;
      return false;
    }
    owner_->Exposed(QRect(e->x, e->y, e->width, e->height));
#else
    (void)type, (void)message;
#endif
    return false;
  }

 private:
  Window* owner_;
  WId window_;
  bool mapping_ = true;
};

Window::Window(Window* parent, std::string title)
    : parent_(parent), app_(parent ? parent->app_ : nullptr), title_(std::move(title)) {}

Window::~Window() {
  exposeWatch_.reset();
  forgetSavedUnder_.reset();
  timers_.clear();
  if (frame_) {
    frame_->Detach();
    client_->Detach();
    delete frame_;
  }
}

QMainWindow* Window::Widget() const {
  return frame_;
}

QWidget* Window::Client() const {
  return client_;
}

void Window::GetWindowClass(WindowClass& wc) {
  wc.Name = "OstraWindow";
  wc.Style = kHRedraw | kVRedraw;
  wc.Background = GetSysColor(SystemColour::Window);
}

void Window::Paint(DeviceContext&, const PaintInfo&) {}

bool Window::Create() {
  if (state_ != State::New) return false;
  Application::EnsureToolkit();
  GetWindowClass(class_);
  frame_ = new FrameWidget(this);
  client_ = new ClientWidget(this);
  frame_->setCentralWidget(client_);
  frame_->setWindowTitle(QString::fromStdString(title_));
  frame_->setMaximumSize(kMaxWindowSide, kMaxWindowSide);
  frame_->layout()->setSizeConstraint(QLayout::SetNoConstraint);
  frame_->setMinimumSize(1, 1);
  if (!class_.Icon.isNull()) frame_->setWindowIcon(QIcon(QPixmap::fromImage(class_.Icon)));
  if (!class_.Cursor.image.isNull()) {
    client_->setCursor(QCursor(QPixmap::fromImage(class_.Cursor.image), class_.Cursor.hotSpot.x(),
                               class_.Cursor.hotSpot.y()));
  }
  if (!Attr.Menu.empty() && app_) {
    if (const MenuResource* menu = app_->GetResources().Menu(Attr.Menu)) {
      BuildMenuBar(*frame_->menuBar(), *menu, [this](int id) {
        Dispatch(Message{MessageId::Command, id});
      });
      for (QMenu* popup : frame_->menuBar()->findChildren<QMenu*>()) {
        QObject::connect(popup, &QMenu::aboutToShow, [this] { savedUnder_ = QRegion(); });
        QObject::connect(popup, &QMenu::aboutToHide,
                         [this, popup] { MenuClosed(popup->geometry()); });
      }
    }
  }
  if (Attr.W != kUseDefault && Attr.H != kUseDefault) {
    frame_->resize(std::clamp(Attr.W, 1, kMaxWindowSide), std::clamp(Attr.H, 1, kMaxWindowSide));
  }
  if (Attr.X != kUseDefault && Attr.Y != kUseDefault) frame_->move(Attr.X, Attr.Y);
  state_ = State::Alive;
  SetupWindow();
  return IsWindow();
}

void Window::Show(ShowCommand how) {
  if (!IsWindow()) return;
  switch (how) {
    case ShowCommand::Normal:
      frame_->showNormal();
      break;
    case ShowCommand::Maximized:
      frame_->showMaximized();
      break;
    case ShowCommand::Minimized:
      frame_->showMinimized();
      break;
  }
  if (!shown_) {
    shown_ = true;
    if (QGuiApplication::platformName() == "xcb") {
      exposeWatch_ = std::make_unique<ExposeWatch>(this, frame_->winId());
      QCoreApplication::instance()->installNativeEventFilter(exposeWatch_.get());
    }
    // The outer size is the attributes' once the window system has put its frame around.
    if (how == ShowCommand::Normal && Attr.W != kUseDefault && Attr.H != kUseDefault)
      ResizeOuter(Attr.W, Attr.H);
    if (QGuiApplication::platformName() != "offscreen") {
      frame_->raise();
      frame_->activateWindow();
    }
  }
  FrameChanged();
  InvalidateRect(nullptr, true);
}

void Window::CloseWindow() {
  if (IsWindow() && CanClose()) Destroy();
}

void Window::Destroy() {
  if (!IsWindow()) return;
  Dispatch(Message{MessageId::Destroy});
  state_ = State::Gone;
  exposeWatch_.reset();
  timers_.clear();
  heldTimers_.clear();
  invalid_ = QRegion();
  frame_->Detach();
  client_->Detach();
  frame_->hide();
  frame_->deleteLater();  // may be inside one of the frame's own events
  frame_ = nullptr;
  client_ = nullptr;
}

bool Window::IsZoomed() const {
  return frame_ && frame_->isMaximized();
}

void Window::InvalidateRect(const QRect* rect, bool erase) {
  if (!IsWindow()) return;
  InvalidateRegion(rect ? QRegion(*rect) : QRegion(QRect(QPoint(0, 0), ClientSize())), erase);
}

void Window::InvalidateRegion(const QRegion& region, bool erase) {
  if (!IsWindow()) return;
  const QRegion inside = region & QRect(QPoint(0, 0), ClientSize());
  if (inside.isEmpty()) return;
  invalid_ |= inside;
  erase_ = erase_ || erase;
  client_->update(inside);
}

void Window::UpdateWindow() {
  if (!IsWindow() || invalid_.isEmpty()) return;
  const QRegion region = invalid_;
  PaintNow();
  if (client_) client_->update(region);
}

void Window::PaintNow() {
  if (!IsWindow() || painting_ || invalid_.isEmpty()) return;
  const QRegion region = invalid_ & QRect(QPoint(0, 0), fb_.Size());
  const bool erase = erase_;
  invalid_ = QRegion();
  erase_ = false;
  if (region.isEmpty()) return;
  if (erase) fb_.Fill(region, class_.Background);
  painting_ = true;
  {
    DeviceContext dc(fb_, region);
    Paint(dc, PaintInfo{region.boundingRect(), erase});
  }
  painting_ = false;
  const std::set<int> held = std::move(heldTimers_);
  heldTimers_.clear();
  for (int id : held)
    if (IsWindow() && HasTimer(id)) Dispatch(Message{MessageId::Timer, id});
}

void Window::MoveWindow(int x, int y, int w, int h) {
  if (!IsWindow()) return;
  frame_->move(x, y);
  ResizeOuter(w, h);
}

void Window::ResizeOuter(int w, int h) {
  const QSize extra = frame_->frameGeometry().size() - frame_->geometry().size();
  frame_->resize(std::max(1, std::clamp(w, 1, kMaxWindowSide) - extra.width()),
                 std::max(1, std::clamp(h, 1, kMaxWindowSide) - extra.height()));
}

QSize Window::ClientSize() const {
  return client_ ? client_->size() : QSize();
}

QPoint Window::ClientOrigin() const {
  return client_ ? client_->mapToGlobal(QPoint(0, 0)) : QPoint();
}

void Window::ClientResized(QSize size) {
  const QSize old = fb_.Size();
  // A window system without a window manager takes any size; what lies beyond the largest
  // framebuffer shows the background.
  fb_.Resize(size.boundedTo(QSize(kMaxWindowSide, kMaxWindowSide)), class_.Background);
  if (!shown_) return;
  const bool redraw = ((class_.Style & kHRedraw) && old.width() != size.width()) ||
                      ((class_.Style & kVRedraw) && old.height() != size.height());
  if (redraw) {
    InvalidateRect(nullptr, true);
  } else {
    // Only what the new size uncovers.
    InvalidateRegion(QRegion(QRect(QPoint(0, 0), size)) - QRegion(QRect(QPoint(0, 0), old)), true);
  }
}

void Window::FrameChanged() {
  if (!IsWindow() || !shown_) return;
  if (frame_->windowState() & (Qt::WindowMaximized | Qt::WindowMinimized | Qt::WindowFullScreen))
    return;
  const QRect outer = frame_->frameGeometry();
  Attr.X = outer.x();
  Attr.Y = outer.y();
  Attr.W = outer.width();
  Attr.H = outer.height();
}

void Window::Exposed(const QRect& frameRect) {
  if (!IsWindow() || !shown_) return;
  const qreal ratio = frame_->devicePixelRatioF();
  const QRect logical =
      QRectF(QPointF(frameRect.topLeft()) / ratio, QSizeF(frameRect.size()) / ratio)
          .toAlignedRect();
  const QRegion exposed(logical.translated(-client_->mapTo(frame_, QPoint(0, 0))));
  const QRegion restored = exposed & savedUnder_;
  savedUnder_ -= restored;
  if (!restored.isEmpty()) client_->update(restored);  // the framebuffer holds what was there
  InvalidateRegion(exposed - restored, true);
}

void Window::MenuClosed(const QRect& globalRect) {
  if (!IsWindow() || !shown_) return;
  const QRect local(client_->mapFromGlobal(globalRect.topLeft()), globalRect.size());
  savedUnder_ = QRegion(local) & QRect(QPoint(0, 0), ClientSize());
  // Without exposures (a compositing window system keeps the pixels itself) nothing is owed:
  // later exposures of that area, such as a dialog's, are painted as usual.
  if (!forgetSavedUnder_) {
    forgetSavedUnder_.reset(new QTimer);
    forgetSavedUnder_->setSingleShot(true);
    forgetSavedUnder_->setInterval(2000);
    QObject::connect(forgetSavedUnder_.get(), &QTimer::timeout,
                     [this] { savedUnder_ = QRegion(); });
  }
  forgetSavedUnder_->start();
}

bool Window::SetTimer(int id, int periodMs) {
  if (!IsWindow()) return false;
  std::unique_ptr<QTimer, TimerDeleter> timer(new QTimer);
  timer->setInterval(std::max(0, periodMs));
  QObject::connect(timer.get(), &QTimer::timeout, [this, id] { TimerDue(id); });
  timer->start();
  timers_[id] = std::move(timer);
  return true;
}

void Window::TimerDeleter::operator()(QTimer* timer) const {
  timer->stop();
  timer->deleteLater();
}

void Window::KillTimer(int id) {
  timers_.erase(id);
  heldTimers_.erase(id);
}

void Window::TimerDue(int id) {
  if (!IsWindow()) return;
  if (painting_) {
    heldTimers_.insert(id);
    return;
  }
  Dispatch(Message{MessageId::Timer, id});
}

int Window::MessageBox(const std::string& text, const std::string& caption, unsigned style) {
  const MessageBoxRequest request{text, caption, style};
  if (app_ && app_->MessageBoxAnswerer()) return app_->MessageBoxAnswerer()(request);
  return RunMessageBox(frame_, request);
}

void Window::Dispatch(const Message& msg) {
  if (const ResponseTable* table = Responses()) {
    if (const ResponseTable::Handler* handler = table->Find(msg)) {
      (*handler)(*this, msg);
      return;
    }
  }
  DefaultProcessing(msg);
}

void Window::DefaultProcessing(const Message& msg) {
  if (msg.id == MessageId::Destroy && app_ && app_->MainWindow.get() == this) {
    app_->QuitMessageLoop();
  }
}

}  // namespace desk
