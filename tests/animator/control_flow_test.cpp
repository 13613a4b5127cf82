// Loops, conditions, blocks and variables on the recording screen.
#include <gtest/gtest.h>

#include "tests/animator/objects_fixture.h"

namespace {

class ControlFlow : public ::testing::Test {
 protected:
  void SetUp() override { WriteObjects(dir); }
  // Plays "E1 l stick" then the script's own lines (from line 2).
  ZelmoRun Run(const std::string& script) {
    return RunScriptText("E1 l stick\n" + script, dir.path());
  }
  ScratchFolder dir;
};

TEST_F(ControlFlow, LoopsRunTheirBodyCountPlusOneTimes) {
  struct Case {
    std::string script;
    size_t draws;
  };
  const Case cases[] = {
      {"> 2 P <", 3},       {"> 0 P <", 1},          {"> -5 P <", 1},
      {"> 2\nP\n<", 3},                                                 // the body on its own line
      {"> 1 > 2 P < <", 6}, {"V1 = 3\n> V1 P <", 4}, {"> 2.9 P <", 3},  // the count is truncated
      {"> 1 P < P", 3},     {"> 65537 P < ", 2},  // the low 16 bits of the count
  };
  for (const auto& c : cases) {
    ZelmoRun r = Run(c.script);
    EXPECT_EQ(r.code, 0) << c.script << r.err;
    EXPECT_EQ(Lines(r), std::vector<std::string>(c.draws, kStick)) << c.script;
  }
}

TEST_F(ControlFlow, ConditionsAndBlocks) {
  struct Case {
    std::string script;
    std::vector<std::string> drawing;
  };
  const Case cases[] = {
      {"? 1 < 2 [ C | P ]", {"ClearDevice"}},
      {"? 2 < 1 [ C | P ]", {kStick}},
      {"? 2 < 1 [ C ] P", {kStick}},
      {"? 1 < 2 [ C ] P", {"ClearDevice", kStick}},
      {"? 1 < 2 [C]", {}},  // the character right after "[" is stepped over
      {"V1 = 5\n? 5 = V1 [ P ]", {kStick}},
      {"V1 = 4\n? V1 > 3 [ P ]", {kStick}},
      {"? 1 < 2 [ ? 2 < 1 [ C | W ] | B ] P", {"SetColor(15)", kStick}},
      {"? 2 <= 2 [ P ] ? 3 >= 4 [ C ] ? 1 <> 2 [ P ] ? 1 != 1 [ C ]", {kStick, kStick}},
      {"? 1 = 1 [ P | C ] ? 1 = 1 [ | C ]", {kStick}},
      {"> 2 ? 1 < 2 [ P ] <", {kStick, kStick, kStick}},
  };
  for (const auto& c : cases) {
    ZelmoRun r = Run(c.script);
    EXPECT_EQ(r.code, 0) << c.script << r.err;
    EXPECT_EQ(r.drawing, c.drawing) << c.script;
  }
}

TEST_F(ControlFlow, Errors) {
  ExpectScriptErrors(
      {
          {"P <", 2, "Unmarched loop encountered"},
          {"> 0 P < <", 2, "Unmarched loop encountered"},
          {"? V1 = 5 [ P ]", 2, "[ expected"},
          {"V1 = 4\n?V1>3[P]", 3, "[ expected"},
          {"? 1 => 2 [ P ]", 2, "Unknown condition operator"},
          {"? 1 < 2 P", 2, "[ expected"},
          {"? 2 < 1 [ P\n]", 2, "No Terminator Found"},
          {"? 1 < 2 [ P |\n C ]", 2, "No Terminator Found"},
      },
      dir.path(), "E1 l stick\n");
}

TEST_F(ControlFlow, AnEleventhLoopOpensNothing) {
  // Ten loops open; the eleventh ">" is stepped over and its count "0" read as text, so its
  // "<" closes an iteration of the tenth loop. Nothing is written past the ten entries.
  ZelmoRun r = Run("> 0 > 0 > 0 > 0 > 0 > 0 > 0 > 0 > 0 > 1 > 0 P < < < < < < < < < < <");
  EXPECT_EQ(r.code, 100);
  EXPECT_EQ(r.err, ErrorReport(2, "Unmarched loop encountered"));
  EXPECT_EQ(Lines(r), std::vector<std::string>(2, kStick));
}

TEST_F(ControlFlow, VariablesStartAtZeroInEveryRun) {
  EXPECT_EQ(Lines(Run("V3 = 2\n> V3 P <")).size(), 3u);
  EXPECT_EQ(Lines(Run("> V3 P <")).size(), 1u);
}

}  // namespace
