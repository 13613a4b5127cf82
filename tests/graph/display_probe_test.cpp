// Autodetection: which screen each environment gets, decided without starting a toolkit.
#include <gtest/gtest.h>

#include <map>
#include <string>

#include "platform/graph/display_probe.h"

namespace {

using graph::ScreenKind;

// Probe gives ProbeDisplay a lookup over a fixed map in place of the process environment. Unset
// names return nullptr, so no case depends on the machine that runs the test.
graph::DisplayChoice Probe(std::map<std::string, std::string> env) {
  return graph::ProbeDisplay([env](const char* name) -> const char* {
    auto it = env.find(name);
    return it == env.end() ? nullptr : it->second.c_str();
  });
}

// The cases fix this order. QT_QPA_PLATFORM "offscreen", with or without options, wins over any
// display. "xcb" needs DISPLAY even when WAYLAND_DISPLAY is set. Otherwise a WAYLAND_DISPLAY or a
// "wayland" platform gives a window. A DISPLAY that cannot be opened gives kNone with a reason
// naming it. The reason is empty whenever a screen is chosen.
TEST(DisplayProbe, ChoosesTheScreenFromTheEnvironment) {
  struct Case {
    std::map<std::string, std::string> env;
    ScreenKind kind;
    std::string reason;
  };
  const Case cases[] = {
      {{{"QT_QPA_PLATFORM", "offscreen"}}, ScreenKind::kOffscreen, ""},
      {{{"QT_QPA_PLATFORM", "offscreen:size=100x100"}, {"DISPLAY", ":0"}},
       ScreenKind::kOffscreen,
       ""},
      {{}, ScreenKind::kNone, "No display (DISPLAY and WAYLAND_DISPLAY are unset)"},
      {{{"QT_QPA_PLATFORM", "xcb"}, {"WAYLAND_DISPLAY", "wayland-0"}},
       ScreenKind::kNone,
       "No display (DISPLAY is unset)"},
      {{{"WAYLAND_DISPLAY", "wayland-0"}}, ScreenKind::kWindow, ""},
      {{{"QT_QPA_PLATFORM", "wayland"}}, ScreenKind::kWindow, ""},
      {{{"DISPLAY", "otherhost:0"}}, ScreenKind::kWindow, ""},
      {{{"DISPLAY", ":987654"}}, ScreenKind::kNone, "Cannot open display :987654"},
      {{{"DISPLAY", "nonsense"}}, ScreenKind::kNone, "Cannot open display nonsense"},
  };
  for (const auto& c : cases) {
    const auto choice = Probe(c.env);
    EXPECT_EQ(choice.kind, c.kind) << c.reason;
    EXPECT_EQ(choice.reason, c.reason);
  }
}

// A local display number, in its short form, in its "unix:" form or as a bare ":", must accept a
// connection. A display naming another host counts as reachable.
TEST(DisplayProbe, LocalDisplaysMustAcceptAConnection) {
  EXPECT_FALSE(graph::XDisplayReachable(":987654"));
  EXPECT_FALSE(graph::XDisplayReachable("unix:987654.0"));
  EXPECT_FALSE(graph::XDisplayReachable(":"));
  EXPECT_TRUE(graph::XDisplayReachable("somehost:0"));
}

}  // namespace
