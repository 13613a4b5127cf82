// Macro registry: registration, parameter lists, calls, MacroResult and the exit step.
#include <gtest/gtest.h>

#include <functional>
#include <iostream>
#include <sstream>
#include <string>
#include <tuple>
#include <vector>

#include "macros/calendar_date.h"
#include "macros/macro_registry.h"
#include "platform/runtime/console.h"
#include "platform/runtime/exit_chain.h"
#include "platform/runtime/program.h"

namespace {

// Started as the interpreter starts it, with the five built-in macros and their parameters.
struct Registry : ::testing::Test {
  // Handler names, in the order the handlers ran.
  std::vector<std::string> calls;
  // InitMacroRegistry installs its step on this chain, and TearDown runs it, so each test ends
  // with the registry closed.
  rt::ExitChain exits;
  kt::KeyedTables tables;
  // Members are built in order, so tables exists before the registry that uses it and is destroyed
  // after it.
  reg::MacroRegistry registry{tables};

  void SetUp() override {
    // Start-up must come before any registration, because a registry that was never started
    // answers false to everything (see RegistryLifecycle).
    registry.InitMacroRegistry(exits);
    RegisterBuiltins();
  }
  void TearDown() override { exits.RunExitSteps(); }

  // The handler logs its name and sets MacroResult only on success; it never writes false.
  reg::MacroHandler Logger(const std::string& name, bool success = true) {
    return [this, name, success] {
      calls.push_back(name);
      if (success) registry.MacroResult() = true;
    };
  }

  void RegisterBuiltins() {
    // Each number is a parameter type. Parameters are numbered from 1 in the order they are added,
    // as the PT contents below show.
    const std::pair<const char*, std::vector<std::uint16_t>> builtins[] = {
        {"GOTOXY", {3, 3}},          {"TEXTOUT", {4}},
        {"ELLIPSE", {2, 2, 2, 2}},   {"LINE", {2, 2, 2, 2}},
        {"RECTANGLE", {2, 2, 2, 2}},
    };
    for (const auto& [name, types] : builtins) {
      ASSERT_TRUE(registry.RegisterMacro(name, 0, Logger(name)));
      for (auto type : types) ASSERT_TRUE(registry.AddMacroParam(name, type, 0));
    }
  }

  std::int16_t Count(const std::string& name) {
    // The value -99 makes a count that was never written show up in the comparison.
    std::int16_t count = -99;
    EXPECT_TRUE(registry.GetMacroParamCount(name, count)) << name;
    return count;
  }
};

// An FT record holds the tag from RegisterMacro's second argument in Word1 and the disabled flag
// in Word3. A PT record holds the parameter index in Word1 and the type in Word2. The 15
// parameters are 2 + 1 + 4 + 4 + 4.
TEST_F(Registry, StartUpHoldsFiveMacrosInNameOrderAndFifteenParameters) {
  const kt::MacroTable& ft = *registry.FT();
  std::vector<std::string> names;
  for (int i = 0; i < ft.Records().Count(); ++i) {
    const kt::MacroRecord& r = ft.Records().At(i);
    names.emplace_back(r.Name.View());
    EXPECT_EQ(r.KeyWord, 32767);
    EXPECT_EQ(r.Word1, 0);  // the tag
    EXPECT_EQ(r.Word3, 0);  // not disabled
  }
  EXPECT_EQ(names, (std::vector<std::string>{"ELLIPSE", "GOTOXY", "LINE", "RECTANGLE", "TEXTOUT"}));

  using Param = std::tuple<std::string, int, int>;
  std::vector<Param> params;
  const kt::ParamTable& pt = *registry.PT();
  for (int i = 0; i < pt.Records().Count(); ++i) {
    const kt::ParamRecord& r = pt.Records().At(i);
    params.emplace_back(std::string(r.Name.View()), r.Word1, r.Word2);
    EXPECT_EQ(r.KeyWord, 32767);
    EXPECT_EQ(r.Word3, 0);  // the spare word
  }
  const std::vector<Param> expected = {
      {"ELLIPSE", 1, 2},   {"ELLIPSE", 2, 2},   {"ELLIPSE", 3, 2},   {"ELLIPSE", 4, 2},
      {"GOTOXY", 1, 3},    {"GOTOXY", 2, 3},    {"LINE", 1, 2},      {"LINE", 2, 2},
      {"LINE", 3, 2},      {"LINE", 4, 2},      {"RECTANGLE", 1, 2}, {"RECTANGLE", 2, 2},
      {"RECTANGLE", 3, 2}, {"RECTANGLE", 4, 2}, {"TEXTOUT", 1, 4},
  };
  EXPECT_EQ(params, expected);

  EXPECT_EQ(Count("GOTOXY"), 2);
  EXPECT_EQ(Count("TEXTOUT"), 1);
  EXPECT_EQ(Count("RECTANGLE"), 4);
  // Start-up created exactly two tables, FT and PT.
  EXPECT_EQ(tables.InstanceCount(), 2);
}

TEST_F(Registry, SecondRegistrationChangesNothing) {
  // A duplicate is refused and keeps the first tag and handler, so the call below runs the
  // original Logger and not "second".
  EXPECT_FALSE(registry.RegisterMacro("GOTOXY", 7, Logger("second")));
  EXPECT_EQ(Count("GOTOXY"), 2);
  ASSERT_TRUE(registry.FT()->FindName("GOTOXY"));
  EXPECT_EQ(registry.FT()->EditRecord().Word1, 0);
  EXPECT_TRUE(registry.CallMacro("GOTOXY"));
  EXPECT_EQ(calls, (std::vector<std::string>{"GOTOXY"}));
  EXPECT_EQ(registry.FT()->Records().Count(), 5);
}

TEST_F(Registry, UnregisteredAndLowerCaseNamesAreNotFoundByAnyOperation) {
  // Names match byte for byte, so lower case, a trailing space, the empty name and a prefix all
  // miss. AddMacroParam on an unknown name adds nothing, which keeps PT at 15.
  for (const char* name : {"FOO", "gotoxy", "GOTOXY ", "", "GOTOX"}) {
    std::int16_t count = -5;
    std::uint16_t type = 55;
    EXPECT_FALSE(registry.GetMacroParamCount(name, count)) << name;
    EXPECT_EQ(count, -5);
    EXPECT_FALSE(registry.GetMacroParamType(name, 1, type)) << name;
    EXPECT_EQ(type, 55);
    EXPECT_FALSE(registry.CallMacro(name)) << name;
    EXPECT_FALSE(registry.AddMacroParam(name, 2, 0)) << name;
  }
  EXPECT_TRUE(calls.empty());
  EXPECT_EQ(registry.PT()->Records().Count(), 15);
  EXPECT_EQ(registry.FT()->Records().Count(), 5);
}

// An index is found only from 1 up to the count; on a miss the type stays as passed in (0).
TEST_F(Registry, ParameterIndexesOutsideOneToCountAreNotFound) {
  struct Case {
    const char* name;
    std::int16_t index;
    bool found;
    std::uint16_t type;
  };
  const Case cases[] = {
      {"GOTOXY", 0, false, 0},    {"GOTOXY", 1, true, 3},   {"GOTOXY", 2, true, 3},
      {"GOTOXY", 3, false, 0},    {"GOTOXY", -1, false, 0}, {"TEXTOUT", 1, true, 4},
      {"TEXTOUT", 2, false, 0},   {"LINE", 4, true, 2},     {"LINE", 5, false, 0},
      {"LINE", -32768, false, 0},
  };
  for (const auto& c : cases) {
    std::uint16_t type = 0;
    EXPECT_EQ(registry.GetMacroParamType(c.name, c.index, type), c.found) << c.name << c.index;
    EXPECT_EQ(type, c.type) << c.name << c.index;
  }
}

TEST_F(Registry, NamesAreCutTo30Characters) {
  const std::string name30 = "ABCDEFGHIJKLMNOPQRSTUVWXYZABCD";
  ASSERT_EQ(name30.size(), 30u);
  // Registration and parameter lookup both cut names to 30 characters first, so "EF", "XYZ" and
  // "Q" tails all reach the same macro, and the "GH" registration is a duplicate.
  ASSERT_TRUE(registry.RegisterMacro(name30 + "EF", 0, Logger("long")));
  ASSERT_TRUE(registry.AddMacroParam(name30 + "XYZ", 1, 0));
  EXPECT_FALSE(registry.RegisterMacro(name30 + "GH", 0, Logger("other")));
  EXPECT_EQ(Count(name30), 1);
  std::uint16_t type = 0;
  EXPECT_TRUE(registry.GetMacroParamType(name30 + "Q", 1, type));
  EXPECT_EQ(type, 1);
  // A 330-character name is cut the same way and calls the "long" handler.
  EXPECT_TRUE(registry.CallMacro(name30 + std::string(300, 'Z')));
  EXPECT_EQ(calls, (std::vector<std::string>{"long"}));
  std::int16_t count = 0;
  EXPECT_FALSE(registry.GetMacroParamCount(name30.substr(0, 29), count));
}

TEST_F(Registry, MacroWithoutParametersHasCountZeroAndCanBeCalled) {
  ASSERT_TRUE(registry.RegisterMacro("BEEP", 0, Logger("BEEP")));
  EXPECT_EQ(Count("BEEP"), 0);
  std::uint16_t type = 0;
  // With no parameters, index 1 is already outside 1 to count.
  EXPECT_FALSE(registry.GetMacroParamType("BEEP", 1, type));
  EXPECT_TRUE(registry.CallMacro("BEEP"));
  EXPECT_EQ(calls, (std::vector<std::string>{"BEEP"}));
}

// CallMacro answers with MacroResult after the handler runs. The registry does not reset it
// between calls, so a handler that never sets it returns whatever the last handler left.
TEST_F(Registry, MacroResultIsTheHandlersAndIsNeverCleared) {
  ASSERT_TRUE(registry.RegisterMacro("QUIET", 0, Logger("QUIET", false)));
  // Nothing has set the result yet, so the first call answers false.
  EXPECT_FALSE(registry.CallMacro("QUIET"));
  EXPECT_TRUE(registry.CallMacro("LINE"));
  EXPECT_TRUE(registry.CallMacro("QUIET"));  // still set by LINE
  EXPECT_TRUE(registry.MacroResult());
  EXPECT_EQ(calls, (std::vector<std::string>{"QUIET", "LINE", "QUIET"}));
}

TEST_F(Registry, DisabledMacroDoesNotRun) {
  ASSERT_TRUE(registry.FT()->FindName("LINE"));
  // A non-zero Word3 marks the macro disabled; StoreRecord writes the edited record back over LINE
  // in place.
  registry.FT()->EditRecord().Word3 = 1;
  registry.FT()->StoreRecord();
  EXPECT_FALSE(registry.CallMacro("LINE"));
  EXPECT_TRUE(calls.empty());
}

// The handler registers 40 macros while it is running: 5 built-ins + GROW + 40 gives 46. Only "m"
// is logged, because GROW itself is not a Logger.
TEST_F(Registry, HandlerMayRegisterMacrosWhileItRuns) {
  ASSERT_TRUE(registry.RegisterMacro("GROW", 0, [this] {
    for (int i = 0; i < 40; ++i) registry.RegisterMacro("M" + std::to_string(i), 0, Logger("m"));
    registry.MacroResult() = true;
  }));
  EXPECT_TRUE(registry.CallMacro("GROW"));
  EXPECT_EQ(registry.FT()->Records().Count(), 46);
  EXPECT_TRUE(registry.CallMacro("M39"));
  EXPECT_EQ(calls, (std::vector<std::string>{"m"}));
}

// Without InitMacroRegistry, FT is null, every operation answers false, the handler never runs and
// the count is left alone.
TEST(RegistryLifecycle, ClosedRegistryAnswersFalseAndRunsNothing) {
  rt::ExitChain exits;
  kt::KeyedTables tables;
  reg::MacroRegistry registry(tables);
  bool ran = false;
  std::int16_t count = 3;
  EXPECT_FALSE(registry.RegisterMacro("LINE", 0, [&] { ran = true; }));
  EXPECT_FALSE(registry.AddMacroParam("LINE", 2, 0));
  EXPECT_FALSE(registry.GetMacroParamCount("LINE", count));
  EXPECT_FALSE(registry.CallMacro("LINE"));
  EXPECT_FALSE(ran);
  EXPECT_EQ(count, 3);
  EXPECT_EQ(registry.FT(), nullptr);
  registry.CloseMacroRegistry();  // nothing to close: the chain stays as it is
  EXPECT_FALSE(exits.ExitProc());
}

// The registry's step runs first, then the step installed before it, at every kind of end.
TEST(RegistryLifecycle, CloseRunsBeforeEarlierStepsAtEveryEnd) {
  // The three ends are a normal return, Halt(100) and RunError(207), and RunProgram returns each
  // one's code.
  const std::function<void()> ends[] = {[] {}, [] { rt::Halt(100); }, [] { rt::RunError(207); }};
  const int codes[] = {0, 100, 207};
  for (int i = 0; i < 3; ++i) {
    std::ostringstream out, err;
    rt::Console console(out, err);
    rt::ExitChain exits;
    kt::KeyedTables tables;
    reg::MacroRegistry registry(tables);
    std::vector<std::string> log;
    const int code = rt::RunProgram(exits, console, [&] {
      // This step is installed before the registry's own and restores the step that preceded it
      // when it runs.
      rt::ExitStep previous = exits.ExitProc();
      exits.ExitProc() = [&exits, &registry, &log, previous] {
        exits.ExitProc() = previous;
        // The log records whether FT is still open when this step runs. The registry's step runs
        // first and closes it, so only "graphics" is expected.
        log.push_back(registry.FT() ? "graphics, registry open" : "graphics");
      };
      registry.InitMacroRegistry(exits);
      registry.InitMacroRegistry(exits);  // a second start-up installs no second step
      registry.RegisterMacro("LINE", 0, [] {});
      ends[i]();
    });
    EXPECT_EQ(code, codes[i]);
    // The earlier step ran exactly once, after the registry had closed.
    EXPECT_EQ(log, (std::vector<std::string>{"graphics"}));
    EXPECT_EQ(registry.FT(), nullptr);
    EXPECT_EQ(registry.PT(), nullptr);
    // The chain is empty because each step put its predecessor back.
    EXPECT_FALSE(exits.ExitProc());
    std::int16_t count = 0;
    EXPECT_FALSE(registry.GetMacroParamCount("LINE", count));
  }
}

}  // namespace
