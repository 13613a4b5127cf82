// Autodetection: which screen a program can have here, decided before any toolkit is started
// (a toolkit that finds no display, or no plugin for the platform asked for, ends the process,
// which a program must never let happen).
#pragma once

#include <functional>
#include <string>

namespace qt {

enum class ScreenKind { kWindow, kOffscreen, kNone };

struct DisplayChoice {
  ScreenKind kind;
  std::string reason;    // why there is no screen (kNone only), one line
  std::string platform;  // the toolkit platform to start, with its options (not kNone)
};

// Reads an environment variable; nullptr when unset.
using EnvReader = std::function<const char*(const char*)>;
// Whether the toolkit has its plugin for a platform name ("xcb", "wayland", "offscreen").
using PluginCheck = std::function<bool(const std::string& platform)>;

// QT_QPA_PLATFORM names the platform, or a list of them separated by ";" tried in order; unset, it
// is "wayland;xcb" when WAYLAND_DISPLAY is set and "xcb" otherwise. The first that passes wins:
// offscreen needs its plugin; xcb its plugin and a DISPLAY that accepts a connection; wayland its
// plugin and a compositor socket that accepts one. Every other platform is refused by name (they
// draw on no desktop, or none where a key can be read). None passing: kNone with the reason of
// the first.
DisplayChoice ProbeDisplay(const EnvReader& env, const PluginCheck& hasPlugin);

// Whether a local X display (":0", ":5.0", "unix:3") accepts connections; remote ones ("host:0")
// count as reachable, the toolkit then reports for itself; a name without a display number never.
bool XDisplayReachable(const std::string& display);

// Whether the Wayland compositor named by WAYLAND_DISPLAY (default "wayland-0", relative to
// XDG_RUNTIME_DIR unless absolute) accepts connections.
bool WaylandDisplayReachable(const EnvReader& env);

}  // namespace qt
