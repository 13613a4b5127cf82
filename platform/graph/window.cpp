// The screen's window: refresh, whole-factor scaling, playback keys, the key buffer, closing.
#include "platform/graph/window.h"

#include <QCloseEvent>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QPainter>
#include <QScreen>
#include <algorithm>
#include <cmath>

#include "platform/graph/palette.h"
#include "platform/graph/playback.h"
#include "platform/graph/real_clock.h"
#include "platform/graph/title_line.h"

namespace graph {

namespace {

// Room left for the window frame and panels when choosing the first size.
constexpr int kFrameAllowance = 96;

}  // namespace

ScreenWindow::ScreenWindow(const QString& title, const Raster& live, FrameKeeper& keeper,
                           Pacer& pacer, const VirtualClock& clock)
    : title_(title),
      live_(live),
      keeper_(keeper),
      pacer_(pacer),
      clock_(clock),
      shown_(Raster::kWidth, Raster::kHeight, QImage::Format_RGB32) {
  // The shown image stays black until the keeper offers its first fresh frame.
  shown_.fill(Qt::black);
  // The window may skip erasing its background, since paintEvent fills its whole area itself.
  setAttribute(Qt::WA_OpaquePaintEvent);
  setFocusPolicy(Qt::StrongFocus);
  setMinimumSize(Raster::kWidth / 4, Raster::kHeight / 4);
  int factor = 1;
  if (QScreen* screen = QGuiApplication::primaryScreen()) {
    const QRect room = screen->availableGeometry();
    // The starting size is the largest whole multiple that fits, and at least 1. For a 1920 × 1080
    // area: 1920 / 640 = 3 and (1080 − 96) / 480 = 2, so the factor is 2 and the window is 1280 ×
    // 960.
    factor = std::max(1, WholeFactor(room.width(), room.height() - kFrameAllowance));
  }
  resize(Raster::kWidth * factor, Raster::kHeight * factor);
  UpdateTitle();

  double rate = 60.0;
  if (QScreen* screen = QGuiApplication::primaryScreen()) {
    // A screen reporting less than 1 Hz is treated as 60 Hz. At 60 Hz the interval is round(16.67)
    // = 17 ms, and it is never below 1 ms.
    if (screen->refreshRate() >= 1.0) rate = screen->refreshRate();
  }
  refresh_.setTimerType(Qt::PreciseTimer);
  refresh_.setInterval(std::max(1, static_cast<int>(std::lround(1000.0 / rate))));
  connect(&refresh_, &QTimer::timeout, this, &ScreenWindow::Refresh);
  refresh_.start();
}

int ScreenWindow::WholeFactor(int width, int height) {
  // The factor is 0 when the area is smaller than the raster in either direction.
  return std::max(0, std::min(width / Raster::kWidth, height / Raster::kHeight));
}

std::optional<int> ScreenWindow::TakeKey() {
  if (keys_.empty()) return std::nullopt;
  const int key = keys_.front();
  keys_.pop_front();
  return key;
}

void ScreenWindow::Refresh() {
  const FrameKeeper::Frame frame = keeper_.Present(live_, clock_.Now());
  // Only a fresh frame is converted. Each colour number (0..15, as the raster stores them) indexes
  // the palette, with the alpha made opaque.
  if (!frame.fresh) return;
  for (int y = 0; y < Raster::kHeight; ++y) {
    const std::uint8_t* src = frame.picture->Row(y);
    auto* dst = reinterpret_cast<QRgb*>(shown_.scanLine(y));
    for (int x = 0; x < Raster::kWidth; ++x) dst[x] = 0xFF000000u | kPalette[src[x]];
  }
  update();
}

void ScreenWindow::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  painter.fillRect(rect(), Qt::black);
  QSize size(Raster::kWidth, Raster::kHeight);
  // A whole factor keeps the pixels square. A window too small for one is scaled to fit at the
  // same aspect ratio: 400 × 400 gives 400 × 300. The picture is centred on black.
  if (const int factor = WholeFactor(width(), height()); factor >= 1) {
    size *= factor;
  } else {
    size.scale(this->size(), Qt::KeepAspectRatio);
  }
  const QRect target((width() - size.width()) / 2, (height() - size.height()) / 2, size.width(),
                     size.height());
  // Smoothing is off, so scaled pixels stay sharp.
  painter.setRenderHint(QPainter::SmoothPixmapTransform, false);
  painter.drawImage(target, shown_);
}

bool ScreenWindow::PlaybackKey(QKeyEvent* event) {
  // While the final key is awaited, playback keys go into the key buffer as ordinary keys.
  if (waitingForKey_) return false;
  // Qt's codes for these keys are their characters (Key_F for both "F" and "f").
  if (!ApplyPlaybackKey(event->key(), pacer_, keeper_, live_, clock_.Now(), RealNow())) {
    return false;
  }
  UpdateTitle();
  return true;
}

void ScreenWindow::keyPressEvent(QKeyEvent* event) {
  switch (event->key()) {
    case Qt::Key_Shift:
    case Qt::Key_Control:
    case Qt::Key_Alt:
    case Qt::Key_AltGr:
    case Qt::Key_Meta:
    case Qt::Key_CapsLock:
    case Qt::Key_NumLock:
    case Qt::Key_ScrollLock:
      return;  // modifiers alone are no key
    default:
      break;
  }
  // Holding Space during playback toggles pause only once; while waiting for the key, its repeats
  // are buffered.
  if (event->isAutoRepeat() && !waitingForKey_ && event->key() == Qt::Key_Space) return;
  if (PlaybackKey(event)) return;
  const QString text = event->text();
  // The first character is buffered as its Latin-1 byte, so keys without text, such as arrows,
  // buffer 0.
  keys_.push_back(text.isEmpty() ? 0 : static_cast<unsigned char>(text.at(0).toLatin1()));
}

void ScreenWindow::closeEvent(QCloseEvent* event) {
  // Closing only sets a flag; the screen device notices it at its next pump and ends the program.
  closed_ = true;
  event->accept();
}

void ScreenWindow::SetTitle(const QString& title) {
  title_ = title;
  UpdateTitle();
}

void ScreenWindow::SetWaitingForKey(bool waiting) {
  waitingForKey_ = waiting;
  UpdateTitle();
}

void ScreenWindow::UpdateTitle() {
  // The title is rebuilt from the current pacer, keeper and waiting state each time any of them
  // may have changed.
  setWindowTitle(
      QString::fromStdString(TitleLine(title_.toStdString(), pacer_, keeper_, waitingForKey_)));
}

}  // namespace graph
