// Program end, exit chain and the random generator.
#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "platform/runtime/console.h"
#include "platform/runtime/exit_chain.h"
#include "platform/runtime/program.h"
#include "platform/runtime/random.h"

namespace {

// Holds the two streams the Console writes to, so a test can read back its standard output and
// error text.
struct ConsoleCapture {
  std::ostringstream out, err;
  rt::Console console{out, err};
};

// Installs a step the way a module does: remember the previous one, reinstall it first.
void InstallStep(rt::ExitChain& exits, std::vector<std::string>& log, const std::string& name) {
  // The previous step is copied into the lambda; reinstalling it before logging lets the chain go
  // on to the older step.
  rt::ExitStep previous = exits.ExitProc();
  // exits and log are captured by reference and must outlive the run.
  exits.ExitProc() = [&exits, &log, name, previous] {
    exits.ExitProc() = previous;
    log.push_back(name);
  };
}

TEST(ExitChain, StepsRunNewestFirstAtEveryEnd) {
  struct Case {
    std::function<void()> end;
    int code;
  };
  // A normal return, Halt(100), and a run error whose code must be 205.
  const Case cases[] = {
      {[] {}, 0},
      {[] { rt::Halt(100); }, 100},
      {[] { rt::RunError(rt::kFloatingOverflow); }, 205},
  };
  for (const auto& c : cases) {
    ConsoleCapture capture;
    rt::ExitChain exits;
    std::vector<std::string> log;
    int code = rt::RunProgram(exits, capture.console, [&] {
      InstallStep(exits, log, "graphics");
      InstallStep(exits, log, "registry");
      c.end();
    });
    EXPECT_EQ(code, c.code);
    // The step installed last runs first.
    EXPECT_EQ(log, (std::vector<std::string>{"registry", "graphics"}));
    // The oldest step reinstalls the empty step it found, so the chain ends empty.
    EXPECT_FALSE(exits.ExitProc());
  }
}

TEST(RunError, ReportComesAfterTheExitSteps) {
  ConsoleCapture capture;
  rt::ExitChain exits;
  int code = rt::RunProgram(exits, capture.console, [&] {
    exits.ExitProc() = [&] { capture.console.Err() << "closed\n"; };
    // The address 0x50 is printed in hex as 0001:0050, after the exit step's output.
    rt::RunError(207, 0x50);
  });
  EXPECT_EQ(code, 207);
  EXPECT_EQ(capture.err.str(), "closed\nRuntime error 207 at 0001:0050.\n");
}

TEST(Random, FixedStartRangeAndZero) {
  rt::RandomNumbers random;
  std::vector<std::uint32_t> first;
  // A second fresh generator repeats the same 100 values, so each one starts from the same fixed
  // seed.
  for (int i = 0; i < 100; ++i) first.push_back(random.Random(10));
  rt::RandomNumbers again;
  for (int i = 0; i < 100; ++i) EXPECT_EQ(again.Random(10), first[i]);
  for (auto r : first) EXPECT_LT(r, 10u);
  EXPECT_EQ(random.Random(0), 0u);
  EXPECT_EQ(random.Random(1), 0u);
  // Every value of a small range turns up.
  std::vector<int> seen(7);
  // 1000 draws over 7 values average about 143 each; more than 50 for every value shows each one
  // turns up.
  for (int i = 0; i < 1000; ++i) seen[random.Random(7)]++;
  for (int n : seen) EXPECT_GT(n, 50);
}

}  // namespace
