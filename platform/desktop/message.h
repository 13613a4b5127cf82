// Messages: what the framework hands a window's response table, and the result ids of boxes and
// dialogs.
#pragma once

namespace desk {

enum class MessageId { Destroy, Timer, Command };

// Destroy: no parameter. Timer: param is the timer's id. Command: param is the command's id.
struct Message {
  MessageId id;
  int param = 0;
};

// What ends a message box or a dialog.
inline constexpr int kIdOk = 1;
inline constexpr int kIdCancel = 2;

}  // namespace desk
