// Autodetection: which screen each environment gets, decided without starting a toolkit.
#include <gtest/gtest.h>

#include <map>
#include <string>

#include "platform/qt/display_probe.h"

namespace {

using qt::ScreenKind;

// Plugins for xcb and wayland are installed; no other.
qt::DisplayChoice Probe(std::map<std::string, std::string> env) {
  // Unset names come back as nullptr, which ProbeDisplay treats as absent; the second lambda says
  // only the xcb and wayland plugins exist.
  return qt::ProbeDisplay(
      [env](const char* name) -> const char* {
        auto it = env.find(name);
        return it == env.end() ? nullptr : it->second.c_str();
      },
      [](const std::string& platform) { return platform == "xcb" || platform == "wayland"; });
}

// Each row is one environment and the screen kind, refusal reason and platform it must yield; rows
// run in order through the same Probe.
TEST(DisplayProbe, ChoosesTheScreenFromTheEnvironment) {
  struct Case {
    std::map<std::string, std::string> env;
    ScreenKind kind;
    std::string reason;
    // Rows whose kind is kNone omit this, so a refused screen must report an empty platform.
    std::string platform = "";
  };
  // For example, the row with WAYLAND_DISPLAY "/nonexistent/wayland-9" and DISPLAY "otherhost:0"
  // must come out as a kWindow on "xcb": the compositor refuses, so X is tried and the remote
  // display is taken.
  const Case cases[] = {
      {{{"QT_QPA_PLATFORM", "offscreen"}}, ScreenKind::kOffscreen, "", "offscreen"},
      {{{"QT_QPA_PLATFORM", "offscreen:size=100x100"}, {"DISPLAY", ":0"}},
       ScreenKind::kOffscreen,
       "",
       "offscreen:size=100x100"},
      {{}, ScreenKind::kNone, "No display (DISPLAY and WAYLAND_DISPLAY are unset)"},
      {{{"QT_QPA_PLATFORM", "xcb"}, {"WAYLAND_DISPLAY", "wayland-0"}},
       ScreenKind::kNone,
       "No display (DISPLAY is unset)"},
      // A compositor must accept a connection; without one, X is tried next.
      {{{"WAYLAND_DISPLAY", "/nonexistent/wayland-9"}, {"DISPLAY", "otherhost:0"}},
       ScreenKind::kWindow,
       "",
       "xcb"},
      {{{"WAYLAND_DISPLAY", "wayland-9"}},
       ScreenKind::kNone,
       "Cannot connect to Wayland display wayland-9"},
      {{{"QT_QPA_PLATFORM", "wayland"}},
       ScreenKind::kNone,
       "Cannot connect to Wayland display wayland-0"},
      {{{"QT_QPA_PLATFORM", "wayland;offscreen"}}, ScreenKind::kOffscreen, "", "offscreen"},
      {{{"WAYLAND_SOCKET", "5"}, {"QT_QPA_PLATFORM", "wayland"}},
       ScreenKind::kWindow,
       "",
       "wayland"},
      {{{"DISPLAY", "otherhost:0"}}, ScreenKind::kWindow, "", "xcb"},
      // Platforms without a desktop window, or without a plugin, are refused by name.
      {{{"QT_QPA_PLATFORM", "bogus"}},
       ScreenKind::kNone,
       "Unsupported platform bogus (use xcb, wayland or offscreen)"},
      {{{"QT_QPA_PLATFORM", "linuxfb"}},
       ScreenKind::kNone,
       "Unsupported platform linuxfb (use xcb, wayland or offscreen)"},
      {{{"QT_QPA_PLATFORM", "eglfs"}},
       ScreenKind::kNone,
       "Unsupported platform eglfs (use xcb, wayland or offscreen)"},
      {{{"QT_QPA_PLATFORM", "wayland-egl"}, {"WAYLAND_SOCKET", "5"}},
       ScreenKind::kNone,
       "No wayland-egl platform plugin installed"},
      {{{"DISPLAY", ":987654"}}, ScreenKind::kNone, "Cannot open display :987654"},
      {{{"DISPLAY", "nonsense"}}, ScreenKind::kNone, "Cannot open display nonsense"},
  };
  for (const auto& c : cases) {
    const auto choice = Probe(c.env);
    // The expected reason is streamed so a failing row can be told apart; for chosen screens it is
    // empty.
    EXPECT_EQ(choice.kind, c.kind) << c.reason;
    // A chosen screen (offscreen or window) must carry an empty reason, and a refusal must match
    // its message word for word.
    EXPECT_EQ(choice.reason, c.reason);
    EXPECT_EQ(choice.platform, c.platform) << c.reason;
  }
}

// Local names (":987654", "unix:987654.0", and a bare ":") must actually accept a connection,
// while a display on another host is reported reachable.
TEST(DisplayProbe, LocalDisplaysMustAcceptAConnection) {
  EXPECT_FALSE(qt::XDisplayReachable(":987654"));
  EXPECT_FALSE(qt::XDisplayReachable("unix:987654.0"));
  EXPECT_FALSE(qt::XDisplayReachable(":"));
  EXPECT_TRUE(qt::XDisplayReachable("somehost:0"));
}

}  // namespace
