// Autodetection: which screen a program can have here, decided before any toolkit is started
// (a toolkit that finds no display ends the process, which a program must never let happen).
#pragma once

#include <functional>
#include <string>

namespace graph {

enum class ScreenKind { kWindow, kOffscreen, kNone };

struct DisplayChoice {
  ScreenKind kind;
  std::string reason;  // why there is no screen (kNone only), one line
};

// Reads an environment variable; nullptr when unset.
using EnvReader = std::function<const char*(const char*)>;

// QT_QPA_PLATFORM=offscreen: an offscreen screen. Unset or xcb: a window if WAYLAND_DISPLAY is set
// (unset platform only) or DISPLAY names a display that accepts connections; otherwise none. Any
// other platform: a window, as the toolkit is told.
DisplayChoice ProbeDisplay(const EnvReader& env);
DisplayChoice ProbeDisplay();

// Whether a local X display (":0", ":5.0", "unix:3") accepts connections; remote ones ("host:0")
// count as reachable, the toolkit then reports for itself; a name without a display number never.
bool XDisplayReachable(const std::string& display);

}  // namespace graph
