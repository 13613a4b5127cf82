// The "!" command and the built-in macros on the recording screen.
#include <gtest/gtest.h>

#include "tests/animator/objects_fixture.h"

namespace {

class MacroCommands : public ::testing::Test {
 protected:
  void SetUp() override { WriteObjects(dir); }
  // Unlike the control-flow fixture, no object line is put in front; scripts that draw the stick
  // load it themselves.
  ZelmoRun Run(const std::string& script) { return RunScriptText(script, dir.path()); }
  ScratchFolder dir;
};

TEST_F(MacroCommands, BuiltinsDraw) {
  struct Case {
    std::string script;
    std::vector<std::string> drawing;
  };
  // Macro names ignore case and allow spaces around arguments. Numbers are truncated toward zero
  // (1.9 to 1, -1.9 to -1), and 70000 keeps its low 16 bits: 70000 - 65536 = 4464. TEXTOUT draws
  // at the GOTOXY position, which starts at (0,0), and ELLIPSE becomes a full 0-360 arc.
  const Case cases[] = {
      {"!LINE(0,0,100,50)", {"Line(0,0,100,50)"}},
      {"!line (0, 0, 100, 50)", {"Line(0,0,100,50)"}},
      {"! Line ( 0 , 0 , 100 , 50 )", {"Line(0,0,100,50)"}},
      {"!GOTOXY(10,20) !TEXTOUT('Hello')", {"OutTextXY(10,20,\"Hello\")"}},
      {"!GOTOXY(10,20) !TEXTOUT(\"Hello\")", {"OutTextXY(10,20,\"Hello\")"}},
      {"!TEXTOUT('')", {"OutTextXY(0,0,\"\")"}},
      {"!GOTOXY(70000, -1) !TEXTOUT('x')", {"OutTextXY(4464,-1,\"x\")"}},
      {"!ELLIPSE(320,240,100,50)", {"Ellipse(320,240,0,360,100,50)"}},
      {"!RECTANGLE(10,20,30,40)", {"Rectangle(10,20,30,40)"}},
      {"V1 = 5 V2 = 7 !RECTANGLE(V1, V2, V1+10, V2+10)", {"Rectangle(5,7,15,17)"}},
      {"!LINE(1.9, 0, 10.7, 0)", {"Line(1,0,10,0)"}},
      {"!LINE(-1.9, 0, 70000, 0)", {"Line(-1,0,4464,0)"}},
      {"E1 l stick !LINE(0,0,9,9)P", {"Line(0,0,9,9)"}},  // the character after ")" is skipped
      {"E1 l stick !LINE(0,0,9,9) P", {"Line(0,0,9,9)", kStick}},
      {"#4 !LINE(0,0,1,1)", {"SetColor(4)", "Line(0,0,1,1)"}},
      {"> 1 !LINE(0,0,1,1) <", {"Line(0,0,1,1)", "Line(0,0,1,1)"}},
  };
  for (const auto& c : cases) {
    ZelmoRun r = Run(c.script);
    EXPECT_EQ(r.code, 0) << c.script << r.err;
    EXPECT_EQ(r.drawing, c.drawing) << c.script;
  }
}

TEST_F(MacroCommands, Errors) {
  using Calls = std::vector<std::string>;
  ExpectScriptErrors(
      {
          {"!FOO", 1, "Unknow Macro FOO", Calls{}},
          {"!foo(1)", 1, "Unknow Macro FOO", Calls{}},
          {"!LINE 0,0,1,1", 1, "Expecting \"(\"", Calls{}},
          {"!LINE(0 0 1 1)", 1, "Expecting \",\"", Calls{}},
          {"!LINE(0,0,1,1,2)", 1, "Expecting \")\"", Calls{"Line(0,0,1,1)"}},
          {"!TEXTOUT(Hello)", 1, "String Delimiter Expected", Calls{}},
          {"\n!LINE(0,0,\n1,1)", 2, "Expecting \",\"", Calls{}},
          // No escape for the quote: the text ends at the second one, and ")" is missing.
          {"!TEXTOUT('it''s')", 1, "Expecting \")\"", Calls{"OutTextXY(0,0,\"it\")"}},
          {"!TEXTOUT('open", 1, "Expecting \")\"", Calls{"OutTextXY(0,0,\"open\")"}},
      },
      dir.path());
}

TEST_F(MacroCommands, RegistryClosesBeforeGraphicsAtTheEnd) {
  graph::RecordingDevice screen;
  std::ostringstream out, err;
  // The test builds its own Interpreter so the registry can be inspected after the run.
  zelmo::Interpreter in(screen, rt::Console(out, err));
  EXPECT_EQ(in.RunText("!LINE(0,0,1,1)"), 0);
  EXPECT_EQ(in.registry.FT(), nullptr);  // the registry's exit step ran
  // Together with the null registry, CloseGraph as the last call shows the registry's exit step
  // ran before graphics closed.
  EXPECT_EQ(screen.calls.back(), "CloseGraph");
}

}  // namespace
