// Message boxes: the window system's box on a Qt message box.
#include "platform/desktop/message_box.h"

#include <QMessageBox>

#include "platform/desktop/message.h"

namespace desk {

int RunMessageBox(QWidget* owner, const MessageBoxRequest& request) {
  QMessageBox box(owner);
  box.setWindowTitle(QString::fromStdString(request.caption));
  box.setText(QString::fromStdString(request.text));
  box.setTextFormat(Qt::PlainText);
  if ((request.style & 0xF0) == kMbIconExclamation) box.setIcon(QMessageBox::Warning);
  box.setStandardButtons(QMessageBox::Ok);
  box.exec();
  return kIdOk;
}

}  // namespace desk
