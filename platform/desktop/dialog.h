// Dialogs: modal dialogs built from a dialog template. Template coordinates are dialog units:
// a quarter of the dialog font's average character width across, an eighth of its height down.
#pragma once

#include <QRect>
#include <memory>
#include <string>
#include <vector>

#include "platform/desktop/resources.h"

class QDialog;
class QWidget;

namespace desk {

class Window;

struct DialogUnits {
  int avgWidth;   // the dialog font's average character width, pixels
  int avgHeight;  // its height, pixels
};

// The units of the dialog font (the toolkit's application font).
DialogUnits DialogBaseUnits();
// x * avgWidth / 4, y * avgHeight / 8, and the same for the width and the height.
QRect DialogToPixels(const QRect& units, const DialogUnits& base);

class Dialog {
 public:
  // The template named templateName among the parent's application's resources (an empty
  // dialog when there is none).
  Dialog(Window* parent, const std::string& templateName);
  Dialog(Window* parent, DialogTemplate dialogTemplate);
  ~Dialog();
  Dialog(const Dialog&) = delete;
  Dialog& operator=(const Dialog&) = delete;

  // Builds the dialog and its controls without showing it (Execute builds it when needed).
  void Create();
  // Shows the dialog modally until a push button (result: its id) or the system menu's close
  // or Escape (result: kIdCancel) ends it.
  int Execute();

  // The dialog's Qt window, and its controls in the template's order (after Create).
  QDialog* Widget() const { return dialog_.get(); }
  const std::vector<QWidget*>& Controls() const { return controls_; }
  const DialogTemplate& Template() const { return template_; }

 private:
  Window* parent_;
  DialogTemplate template_;
  std::unique_ptr<QDialog> dialog_;
  std::vector<QWidget*> controls_;
};

}  // namespace desk
