// Autodetection: the environment and the X server's socket, looked at without any toolkit.
#include "platform/qt/display_probe.h"

#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

#include <cstddef>
#include <cstdlib>
#include <cstring>

namespace qt {

namespace {

std::string Value(const EnvReader& env, const char* name) {
  const char* v = env(name);
  // An unset variable reads as empty, so callers treat unset and empty alike.
  return v ? v : "";
}

bool Connects(const std::string& path, bool abstract) {
  sockaddr_un addr{};
  addr.sun_family = AF_UNIX;
  // Two bytes spare: an abstract name is preceded by a NUL, and a path name keeps room for its
  // terminating NUL in the zeroed address.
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
  // ":5.0" and "unix:5.0" both leave "5.0", whose leading digits "5" select /tmp/.X11-unix/X5.
  if (display.rfind(':', 0) == 0) {
    rest = display.substr(1);
  } else if (display.rfind("unix:", 0) == 0) {
    rest = display.substr(5);
  } else {
    return display.find(':') != std::string::npos;  // host:n, remote: the toolkit decides
  }
  std::string number;
  for (char c : rest) {
    if (c < '0' || c > '9') break;
    number += c;
  }
  if (number.empty()) return false;
  const std::string socket = "/tmp/.X11-unix/X" + number;
  // The server may listen on the file socket or on the abstract socket of the same name; either
  // answering counts.
  return Connects(socket, false) || Connects(socket, true);
}

bool WaylandDisplayReachable(const EnvReader& env) {
  if (!Value(env, "WAYLAND_SOCKET").empty()) return true;  // a connection handed over
  std::string name = Value(env, "WAYLAND_DISPLAY");
  if (name.empty()) name = "wayland-0";
  // A relative name lives in XDG_RUNTIME_DIR: WAYLAND_DISPLAY unset and
  // XDG_RUNTIME_DIR=/run/user/N give /run/user/N/wayland-0; without that folder there is nothing
  // to connect to.
  if (name[0] != '/') {
    const std::string dir = Value(env, "XDG_RUNTIME_DIR");
    if (dir.empty()) return false;
    name = dir + "/" + name;
  }
  return Connects(name, false);
}

namespace {

// One platform of the list: "" when it can start here, else why not.
std::string Refusal(const std::string& name, const EnvReader& env, const PluginCheck& hasPlugin,
                    bool listed) {
  // Any name starting with "wayland", such as wayland-egl, is taken as Wayland and checked by its
  // socket below.
  const bool known = name == "offscreen" || name == "xcb" || name.rfind("wayland", 0) == 0;
  if (!known) return "Unsupported platform " + name + " (use xcb, wayland or offscreen)";
  if (name == "offscreen") return "";  // drawn without the toolkit
  if (!hasPlugin(name)) return "No " + name + " platform plugin installed";
  if (name == "xcb") {
    const std::string display = Value(env, "DISPLAY");
    if (display.empty()) {
      // Unlisted, xcb is tried alone only when WAYLAND_DISPLAY is unset, so that message names
      // both variables; in "wayland;xcb" the Wayland refusal comes first and is the one kept.
      return listed ? "No display (DISPLAY is unset)"
                    : "No display (DISPLAY and WAYLAND_DISPLAY are unset)";
    }
    return XDisplayReachable(display) ? "" : "Cannot open display " + display;
  }
  if (WaylandDisplayReachable(env)) return "";
  const std::string display = Value(env, "WAYLAND_DISPLAY");
  return "Cannot connect to Wayland display " + (display.empty() ? "wayland-0" : display);
}

}  // namespace

DisplayChoice ProbeDisplay(const EnvReader& env, const PluginCheck& hasPlugin) {
  std::string list = Value(env, "QT_QPA_PLATFORM");
  const bool listed = !list.empty();
  if (!listed) list = Value(env, "WAYLAND_DISPLAY").empty() ? "xcb" : "wayland;xcb";
  std::string first;
  // Going up to list.size() lets the last entry, and an empty one after a trailing ";", be read;
  // empty names are skipped.
  for (std::size_t start = 0; start <= list.size();) {
    std::size_t end = list.find(';', start);
    if (end == std::string::npos) end = list.size();
    const std::string entry = list.substr(start, end - start);
    start = end + 1;
    // Options after ":" are dropped for the checks but kept in the platform returned, so
    // "xcb:opts" is checked as xcb and started as "xcb:opts".
    const std::string name = entry.substr(0, entry.find(':'));
    if (name.empty()) continue;
    const std::string refusal = Refusal(name, env, hasPlugin, listed);
    if (refusal.empty()) {
      return {name == "offscreen" ? ScreenKind::kOffscreen : ScreenKind::kWindow, "", entry};
    }
    // Example: "wayland;xcb" with no compositor and a reachable DISPLAY keeps the Wayland refusal
    // here, then returns xcb; had xcb failed too, the Wayland reason would be reported.
    if (first.empty()) first = refusal;
  }
  // Reached only when no entry had a name, e.g. ";", which is then quoted whole.
  if (first.empty()) first = "Unsupported platform " + list + " (use xcb, wayland or offscreen)";
  return {ScreenKind::kNone, first, ""};
}

}  // namespace qt
