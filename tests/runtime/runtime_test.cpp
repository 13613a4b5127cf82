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

struct ConsoleCapture {
  std::ostringstream out, err;
  ConsoleCapture() { rt::SetConsole(out, err); }
  ~ConsoleCapture() { rt::SetConsole(std::cout, std::cerr); }
};

// Installs a step the way a module does: remember the previous one, reinstall it first.
void InstallStep(std::vector<std::string>& log, const std::string& name) {
  rt::ExitStep previous = rt::ExitProc();
  rt::ExitProc() = [&log, name, previous] {
    rt::ExitProc() = previous;
    log.push_back(name);
  };
}

TEST(ExitChain, StepsRunNewestFirstAtEveryEnd) {
  struct Case {
    std::function<void()> end;
    int code;
  };
  const Case cases[] = {
      {[] {}, 0},
      {[] { rt::Halt(100); }, 100},
      {[] { rt::RunError(rt::kFloatingOverflow); }, 205},
  };
  for (const auto& c : cases) {
    ConsoleCapture console;
    rt::ResetExitChain();
    std::vector<std::string> log;
    int code = rt::RunProgram([&] {
      InstallStep(log, "graphics");
      InstallStep(log, "registry");
      c.end();
    });
    EXPECT_EQ(code, c.code);
    EXPECT_EQ(log, (std::vector<std::string>{"registry", "graphics"}));
    EXPECT_FALSE(rt::ExitProc());
  }
}

TEST(RunError, ReportComesAfterTheExitSteps) {
  ConsoleCapture console;
  rt::ResetExitChain();
  int code = rt::RunProgram([&] {
    rt::ExitProc() = [&] { rt::Err() << "closed\n"; };
    rt::RunError(207, 0x50);
  });
  EXPECT_EQ(code, 207);
  EXPECT_EQ(console.err.str(), "closed\nRuntime error 207 at 0001:0050.\n");
}

TEST(Random, FixedStartRangeAndZero) {
  rt::ResetRandom();
  std::vector<std::uint32_t> first;
  for (int i = 0; i < 100; ++i) first.push_back(rt::Random(10));
  rt::ResetRandom();
  for (int i = 0; i < 100; ++i) EXPECT_EQ(rt::Random(10), first[i]);
  for (auto r : first) EXPECT_LT(r, 10u);
  EXPECT_EQ(rt::Random(0), 0u);
  EXPECT_EQ(rt::Random(1), 0u);
  // Every value of a small range turns up.
  std::vector<int> seen(7);
  for (int i = 0; i < 1000; ++i) seen[rt::Random(7)]++;
  for (int n : seen) EXPECT_GT(n, 50);
}

}  // namespace
