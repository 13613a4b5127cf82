// Object-slot commands on the recording screen: exact drawing calls and error reports.
#include <gtest/gtest.h>

#include "animator/object_commands.h"
#include "tests/animator/objects_fixture.h"

namespace {

class ObjectCommands : public ::testing::Test {
 protected:
  void SetUp() override { WriteObjects(dir); }
  ZelmoRun Run(const std::string& script) { return RunScriptText(script, dir.path()); }
  ScratchFolder dir;
};

TEST_F(ObjectCommands, ErrorsAndTheirLines) {
  ExpectScriptErrors(
      {
          {"r X 30", 1, "Invalid object reference"},
          {"E 3\nr X 30", 2, "Invalid object reference"},
          {"E 12 m X 1", 1, "Invalid object reference"},
          {"E V1 l stick", 1, "Invalid object reference"},
          {"E1 l stick\nP\nr W 45", 3, "Bad Axis found - W"},
          {"E1 l stick R 2 Z 90", 1, "Invalid object reference"},
          {"E1 l missing", 1, "Can not load missing.3d2"},
          {"E1 L missing", 1, "Can not load missing.3ds"},
          {"P", 1, "Invalid object reference"},
          {"E1\nP", 2, "Invalid object reference"},
          {"E1 l stick\nr\n\nX 5 S", 4, "Invalid object reference"},
          {"E1 L pair S)P", 1, "Bad Axis found - S"},  // ")" reads nothing
      },
      dir.path());
}

// A missing comma of "G" is the message alone, naming no line; also when the script ends before
// the first argument.
TEST_F(ObjectCommands, MissingCommaOfG) {
  for (const char* script : {"E1 l stick G 10 20 30", "E1 l stick G"}) {
    ZelmoRun r = Run(script);
    EXPECT_EQ(r.code, 100) << script;
    EXPECT_EQ(r.err, "Error - , expected\n") << script;
  }
}

TEST_F(ObjectCommands, ScriptErrorClosesGraphicsBeforeTheReport) {
  ZelmoRun r = Run("r X 30");
  ASSERT_FALSE(r.calls.empty());
  EXPECT_EQ(r.calls.back(), "CloseGraph");
}

TEST_F(ObjectCommands, DrawingCalls) {
  struct Case {
    std::string script;
    std::vector<std::string> drawing;
  };
  const Case cases[] = {
      {"E1 l stick P", {kStick}},
      {"E1 l stick B P W P", {"SetColor(0)", kStick, "SetColor(15)", kStick}},
      {"E 3 l stick E 2.6 P", {kStick}},
      {"E1 l stick\\P", {kStick}},  // a "\" right after a word is stepped over: P runs
      {"E1 l stick \\P", {}},       // a "\" at command position ends the line
      {"E1 l stick #-1 P", {"SetColor(255)", kStick}},
      {"E1 l stick # 2.9 P", {"SetColor(2)", kStick}},
      {"#300", {"SetColor(44)"}},
      {"E1 l stick m Z 100 P", {"Line(320,192,320,144)"}},
      {"E1 l stick G 0, 0, 50 P", {kStick}},  // already there
      {"E1 l stick G 100, 0, 50 P", {"Line(365,273,365,225)"}},
      {"E1 l stick m Z 100 Z P", {"Line(320,263,320,216)"}},  // centre (0, 0, 0)
      {"E1 l stick s Z 2 P", {"Line(320,263,320,168)"}},
      {"E1 l stick r X 90 P", {"Line(297,232,342,199)"}},
      {"E1 l stick O1 P", {"Line(320,240,320,240)"}},  // z up the screen no more
      {"E1 l stick Oz P", {kStick}},                   // "z" consumed, nothing changes
      {"E1 L pair P", {kStick, kStick}},
      {"E1 L pair m X 100 M 1 (-100) P", {kStick, "Line(365,273,365,225)"}},
      {"E1 L pair m X 100 M 1 -100 P",
       {"Line(365,273,365,225)", "Line(365,273,365,225)"}},  // child -99,
      {"E1 L pair R 2 Y 90 P", {kStick, "Line(297,199,342,232)"}},
      {"E1 L pair S 1 Z 0 P", {"Line(320,216,320,216)", kStick}},
      {"E1 L pair R 7 Z 90 M 0 5 P", {kStick, kStick}},  // no such children: nothing happens
      // Arguments that read nothing would leave the cursor before "M": it goes on after it.
      {"E1 L pair M)P", {kStick, kStick}},
  };
  for (const auto& c : cases) {
    ZelmoRun r = Run(c.script);
    EXPECT_EQ(r.code, 0) << c.script << "\n" << r.err;
    EXPECT_EQ(r.drawing, c.drawing) << c.script;
  }
}

TEST_F(ObjectCommands, AxisLetterSpellingsAgree) {
  std::vector<std::string> expected = Run("E1 l stick r y 45 P").drawing;
  ASSERT_EQ(expected.size(), 1u);
  EXPECT_NE(expected[0], kStick);
  for (const char* s : {"E1 l stick ry45 P", "E1 l stick r Y45 P", "E1 l stick r\nY 45 P"})
    EXPECT_EQ(Run(s).drawing, expected) << s;
  // The amount is read from the axis letter's line only.
  EXPECT_EQ(Run("E1 l stick r Y\n45 P").drawing, (std::vector<std::string>{kStick}));
}

TEST_F(ObjectCommands, ChildMoveUsesTheLastAxisLetter) {
  EXPECT_EQ(Run("E1 L pair m X 0 M 1 100 P").drawing,
            (std::vector<std::string>{"Line(365,273,365,225)", kStick}));
  EXPECT_EQ(Run("E1 L pair r Y 0 M 1 100 P").drawing,
            (std::vector<std::string>{"Line(274,273,274,225)", kStick}));
}

TEST_F(ObjectCommands, WireLoadOfACompoundFileReadsItAsAWireObject) {
  // "l" reads an ObjectFile whatever the extension; the group file's first record counts
  // 2 points, the next one 100 edges, and the third edge names point 0: the load fails.
  ZelmoRun r = Run("E1 l pair.3ds M 1 5");
  EXPECT_EQ(r.code, 100);
  EXPECT_EQ(r.err, ErrorReport(1, "Can not load pair.3ds"));
}

}  // namespace
