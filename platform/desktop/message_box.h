// Message boxes: the request a window makes, the seam that answers it, and the window system's box.
#pragma once

#include <functional>
#include <string>

class QWidget;

namespace desk {

enum MessageBoxStyle : unsigned { kMbOk = 0x00, kMbIconExclamation = 0x30 };

struct MessageBoxRequest {
  std::string text;
  std::string caption;
  unsigned style = kMbOk;
};

// Answers a message box with the id of the button that closed it (a test's answerer, or the
// window system's box).
using MessageBoxAnswerer = std::function<int(const MessageBoxRequest&)>;

// The window system's box, modal, owned by owner (may be nullptr): the text, the caption, the
// exclamation icon when asked for, one OK button. Returns kIdOk.
int RunMessageBox(QWidget* owner, const MessageBoxRequest& request);

}  // namespace desk
