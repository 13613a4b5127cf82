// Response table: from messages and menu command numbers to a window class's handlers.
#pragma once

#include <functional>
#include <initializer_list>
#include <vector>

#include "platform/desktop/message.h"

namespace desk {

class Window;

// A message, or a command with its number.
struct MessageKey {
  MessageId id;
  int command = 0;
  friend bool operator==(const MessageKey&, const MessageKey&) = default;
};
inline MessageKey OnMessage(MessageId id) {
  return MessageKey{id, 0};
}
inline MessageKey OnCommand(int command) {
  return MessageKey{MessageId::Command, command};
}

template <class W>
struct ResponseEntry {
  MessageKey key;
  void (W::*handler)(const Message&);
};

class ResponseTable {
 public:
  using Handler = std::function<void(Window&, const Message&)>;

  // The handler for msg, or nullptr.
  const Handler* Find(const Message& msg) const {
    const MessageKey key{msg.id, msg.id == MessageId::Command ? msg.param : 0};
    for (const auto& [k, h] : entries_)
      if (k == key) return &h;
    return nullptr;
  }

  template <class W>
  static ResponseTable Of(std::initializer_list<ResponseEntry<W>> entries) {
    ResponseTable t;
    for (const ResponseEntry<W>& e : entries) {
      t.entries_.push_back(
          {e.key, [h = e.handler](Window& w, const Message& m) { (static_cast<W&>(w).*h)(m); }});
    }
    return t;
  }

 private:
  std::vector<std::pair<MessageKey, Handler>> entries_;
};

}  // namespace desk
