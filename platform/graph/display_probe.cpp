// Autodetection: the environment and the X server's socket, looked at without any toolkit.
#include "platform/graph/display_probe.h"

#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

#include <cstddef>
#include <cstdlib>
#include <cstring>

namespace graph {

namespace {

// An unset variable and an empty one both give "", so callers cannot tell them apart.
std::string Value(const EnvReader& env, const char* name) {
  const char* v = env(name);
  return v ? v : "";
}

// Abstract puts a leading zero byte in sun_path and counts it in the address length; the +2 check
// leaves room for that byte and a trailing zero.
bool Connects(const std::string& path, bool abstract) {
  sockaddr_un addr{};
  addr.sun_family = AF_UNIX;
  if (path.size() + 2 > sizeof addr.sun_path) return false;
  std::memcpy(addr.sun_path + (abstract ? 1 : 0), path.data(), path.size());
  const socklen_t len =
      static_cast<socklen_t>(offsetof(sockaddr_un, sun_path) + path.size() + (abstract ? 1 : 0));
  const int fd = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
  if (fd < 0) return false;
  const bool ok = ::connect(fd, reinterpret_cast<const sockaddr*>(&addr), len) == 0;
  ::close(fd);
  return ok;
}

}  // namespace

bool XDisplayReachable(const std::string& display) {
  std::string rest;
  // Anything other than ":n" or "unix:n" is not probed: with a colon it counts as reachable,
  // without one it fails.
  if (display.rfind(':', 0) == 0) {
    rest = display.substr(1);
  } else if (display.rfind("unix:", 0) == 0) {
    rest = display.substr(5);
  } else {
    return display.find(':') != std::string::npos;  // host:n, remote: the toolkit decides
  }
  std::string number;
  // Only the leading digits count, so ":1.0" gives "1", and ":x" gives none and fails.
  for (char c : rest) {
    if (c < '0' || c > '9') break;
    number += c;
  }
  if (number.empty()) return false;
  const std::string socket = "/tmp/.X11-unix/X" + number;
  // The socket file is tried first, then the same name in the abstract namespace.
  return Connects(socket, false) || Connects(socket, true);
}

DisplayChoice ProbeDisplay(const EnvReader& env) {
  std::string platform = Value(env, "QT_QPA_PLATFORM");
  // An options suffix is dropped, so "xcb:foo" compares as "xcb".
  platform = platform.substr(0, platform.find(':'));
  if (platform == "offscreen") return {ScreenKind::kOffscreen, ""};
  if (!platform.empty() && platform != "xcb") return {ScreenKind::kWindow, ""};
  if (platform.empty() && !Value(env, "WAYLAND_DISPLAY").empty()) return {ScreenKind::kWindow, ""};
  const std::string display = Value(env, "DISPLAY");
  if (display.empty()) {
    return {ScreenKind::kNone, platform.empty()
                                   ? "No display (DISPLAY and WAYLAND_DISPLAY are unset)"
                                   : "No display (DISPLAY is unset)"};
  }
  if (!XDisplayReachable(display)) return {ScreenKind::kNone, "Cannot open display " + display};
  return {ScreenKind::kWindow, ""};
}

DisplayChoice ProbeDisplay() {
  return ProbeDisplay([](const char* name) { return static_cast<const char*>(std::getenv(name)); });
}

}  // namespace graph
