// Dialogs: a Qt dialog with its controls placed at the template's places, converted to pixels.
#include "platform/desktop/dialog.h"

#include <QApplication>
#include <QDialog>
#include <QFontMetrics>
#include <QLabel>
#include <QMainWindow>
#include <QPixmap>
#include <QPushButton>

#include "platform/desktop/application.h"
#include "platform/desktop/message.h"
#include "platform/desktop/window.h"

namespace desk {

namespace {

// Builds modal Qt dialogs from dialog templates. The template is looked up by name in the parent's
// application resources, with an empty popup template as the fallback. Create turns it into a
// QDialog whose size, position and controls come from dialog units scaled by the application
// font's metrics. Execute builds the dialog if needed and runs it modally, so a push button gives
// its id and a rejection gives kIdCancel.
DialogTemplate Lookup(Window* parent, const std::string& name) {
  const Application* app = parent ? parent->GetApplication() : nullptr;
  const DialogTemplate* t = app ? app->GetResources().Dialog(name) : nullptr;
  // No parent, no application or no template of that name gives a zero-sized popup with no caption
  // and no items.
  return t ? *t : DialogTemplate{0, 0, 0, 0, kDsPopup, "", {}};
}

}  // namespace

DialogUnits DialogBaseUnits() {
  Application::EnsureToolkit();
  const QFontMetrics fm(QApplication::font());
  return DialogUnits{fm.averageCharWidth(), fm.height()};
}

QRect DialogToPixels(const QRect& units, const DialogUnits& base) {
  // Integer division truncates: with an average width of 7 pixels, x = 10 units gives 10 * 7 / 4 =
  // 17 pixels; with a height of 16, y = 10 gives 10 * 16 / 8 = 20.
  return QRect(units.x() * base.avgWidth / 4, units.y() * base.avgHeight / 8,
               units.width() * base.avgWidth / 4, units.height() * base.avgHeight / 8);
}

Dialog::Dialog(Window* parent, const std::string& templateName)
    : Dialog(parent, Lookup(parent, templateName)) {}

Dialog::Dialog(Window* parent, DialogTemplate dialogTemplate)
    : parent_(parent), template_(std::move(dialogTemplate)) {}

Dialog::~Dialog() = default;

void Dialog::Create() {
  // The dialog is built only once; a second call, including the one Execute makes, keeps the built
  // dialog and its controls.
  if (dialog_) return;
  Application::EnsureToolkit();
  const DialogUnits base = DialogBaseUnits();
  QWidget* owner = parent_ ? parent_->Widget() : nullptr;
  Qt::WindowFlags flags = Qt::Dialog;
  if (template_.style & kDsCaption) flags |= Qt::WindowTitleHint;
  if (template_.style & kDsSysMenu) flags |= Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint;
  if (template_.style & kDsModalFrame) flags |= Qt::MSWindowsFixedSizeDialogHint;
  dialog_ = std::make_unique<QDialog>(owner, flags);
  dialog_->setWindowTitle(QString::fromStdString(template_.caption));
  dialog_->setModal(true);
  const QRect place =
      DialogToPixels(QRect(template_.x, template_.y, template_.cx, template_.cy), base);
  // The template's position counts from the parent's client origin, or from (0, 0) when there is
  // no parent.
  const QPoint origin = parent_ ? parent_->ClientOrigin() : QPoint(0, 0);
  dialog_->setFixedSize(place.size());
  dialog_->move(origin + place.topLeft());

  const Resources* resources =
      parent_ && parent_->GetApplication() ? &parent_->GetApplication()->GetResources() : nullptr;
  for (const DialogItem& item : template_.items) {
    const QRect r = DialogToPixels(QRect(item.x, item.y, item.cx, item.cy), base);
    const QString text = QString::fromStdString(item.text);
    QWidget* control = nullptr;
    switch (item.kind) {
      case ControlKind::DefPushButton:
      case ControlKind::PushButton: {
        auto* button = new QPushButton(text, dialog_.get());
        button->setDefault(item.kind == ControlKind::DefPushButton);
        button->setAutoDefault(item.kind == ControlKind::DefPushButton);
        const int id = item.id;
        // Every push button, default or not, ends the dialog with its id as the result of exec.
        QObject::connect(button, &QPushButton::clicked, dialog_.get(),
                         [d = dialog_.get(), id] { d->done(id); });
        button->setGeometry(r);
        control = button;
        break;
      }
      case ControlKind::Icon: {
        // An icon control takes the size of its icon, as the template's size is only a hint.
        auto* label = new QLabel(dialog_.get());
        // With no resources or no icon of that name, the pixmap is empty and the label keeps the
        // template's size.
        const QImage icon = resources ? resources->Icon(item.text) : QImage();
        label->setPixmap(QPixmap::fromImage(icon));
        label->setGeometry(QRect(r.topLeft(), icon.isNull() ? r.size() : icon.size()));
        control = label;
        break;
      }
      case ControlKind::LeftText:
      case ControlKind::CentredText: {
        auto* label = new QLabel(text, dialog_.get());
        label->setTextFormat(Qt::PlainText);
        label->setWordWrap(true);
        label->setAlignment(
            Qt::AlignTop | (item.kind == ControlKind::LeftText ? Qt::AlignLeft : Qt::AlignHCenter));
        label->setGeometry(r);
        control = label;
        break;
      }
    }
    // One entry per template item, in order, so Controls()[i] is the widget built for items[i].
    controls_.push_back(control);
  }
}

int Dialog::Execute() {
  Create();
  const int result = dialog_->exec();
  // Escape and the close button reject the dialog, which gives QDialog::Rejected; that result is
  // reported as kIdCancel.
  return result == QDialog::Rejected ? kIdCancel : result;
}

}  // namespace desk
