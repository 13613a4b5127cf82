// Two runs at once: each on its own thread and recording screen gives what it gives alone.
#include <gtest/gtest.h>

#include <thread>

#include "tests/animator/objects_fixture.h"

namespace {

// Each changes what a run owns: projection mode, variables, random numbers, slots, loops, the
// colour and the macros' text position.
const std::string kPerspective =
    "E1 l stick\n"
    "O1 > 999 V1 = V1 + @RANDOM(30) r y V1 P # V1 % 16 !LINE(V1 % 640, 0, 639, 479) <\n";
const std::string kParallel =
    "E2 L pair\n"
    "> 999 V2 = V2 + 7 R 1 x V2 M 2 V2 % 50 P !GOTOXY(V2 % 600, 10) !TEXTOUT('b') "
    "!ELLIPSE(320, 240, V2 % 300, 50) < W C\n";

TEST(TwoRuns, EachGivesExactlyWhatItGivesAlone) {
  ScratchFolder dir;
  WriteObjects(dir);
  const ZelmoRun aloneA = RunScriptText(kPerspective, dir.path());
  const ZelmoRun aloneB = RunScriptText(kParallel, dir.path());
  ASSERT_EQ(aloneA.code, 0) << aloneA.err;
  ASSERT_EQ(aloneB.code, 0) << aloneB.err;
  ASSERT_NE(aloneA.calls, aloneB.calls);

  ZelmoRun a, b;
  std::thread first([&] { a = RunScriptText(kPerspective, dir.path()); });
  std::thread second([&] { b = RunScriptText(kParallel, dir.path()); });
  first.join();
  second.join();

  EXPECT_EQ(a.code, 0);
  EXPECT_EQ(b.code, 0);
  EXPECT_EQ(a.calls, aloneA.calls);
  EXPECT_EQ(b.calls, aloneB.calls);
  EXPECT_TRUE(a.pixels == aloneA.pixels);
  EXPECT_TRUE(b.pixels == aloneB.pixels);
}

}  // namespace
