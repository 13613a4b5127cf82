// The virtual clock's costs and the pacer's mapping of virtual onto real time.
#include <gtest/gtest.h>

#include "platform/graph/pacer.h"
#include "platform/graph/raster.h"
#include "platform/graph/virtual_clock.h"

namespace {

using graph::Nanos;
using graph::Pacer;

constexpr Nanos kMs = 1'000'000;

TEST(VirtualClock, TheBoxStepOfEraseAndRedrawTakesAboutASixtiethOfASecond) {
  graph::Raster r;
  graph::VirtualClock clock;
  for (int colour : {0, 15}) {
    // The twelve edges are erased, then drawn again. Drew charges the pixel count that Line
    // returns.
    for (int edge = 0; edge < 12; ++edge) clock.Drew(r.Line(100, 100 + edge, 200, 150, colour));
  }
  for (int i = 0; i < 5; ++i) clock.RanCommand();
  EXPECT_NEAR(static_cast<double>(clock.Now()) / 1e9, 1.0 / 60, 0.0015);
  const Nanos before = clock.Now();
  // A full-screen Clear goes through Filled and costs under 10 ms. Its 307200 pixels are therefore
  // charged far less per pixel than the line pixels before it.
  clock.Filled(r.Clear());
  EXPECT_LT(clock.Now() - before, 10 * kMs);
}

TEST(Pacer, DrawingWaitsUntilRealTimeReachesVirtualTime) {
  Pacer p;
  // Start ties virtual 0 to real 1000 ms. Wait returns how long to sleep until real time reaches
  // the mapped virtual time.
  p.Start(0, 1000 * kMs);
  EXPECT_EQ(p.Wait(16 * kMs, 1000 * kMs), 16 * kMs);
  EXPECT_EQ(p.Wait(16 * kMs, 1010 * kMs), 6 * kMs);
  EXPECT_EQ(p.Wait(16 * kMs, 1016 * kMs), 0);
  EXPECT_EQ(p.Wait(16 * kMs, 1050 * kMs), 0);  // behind: go on, the backlog is kept
  EXPECT_EQ(p.Wait(20 * kMs, 1050 * kMs), 0);
  // The mapping is unchanged after running behind, so virtual 60 maps to real 1060, which is 10 ms
  // after 1050.
  EXPECT_EQ(p.Wait(60 * kMs, 1050 * kMs), 10 * kMs);
}

TEST(Pacer, FallingFarBehindDropsTheBacklog) {
  Pacer p;
  p.Start(0, 0);
  // Being 490 ms behind resets the mapping, so virtual 10 now sits at real 500 and virtual 26 is
  // 16 ms ahead.
  EXPECT_EQ(p.Wait(10 * kMs, 500 * kMs), 0);  // a stall of half a second
  EXPECT_EQ(p.Wait(26 * kMs, 500 * kMs), 16 * kMs);
}

TEST(Pacer, SpeedDoublesAndHalvesWithinItsRange) {
  Pacer p;
  p.Start(0, 0);
  p.Faster(0, 0);
  EXPECT_EQ(p.SpeedText(), "x2");
  // At x2, a 16 ms virtual step waits 8 ms of real time.
  EXPECT_EQ(p.Wait(16 * kMs, 0), 8 * kMs);
  p.Slower(0, 0);
  p.Slower(0, 0);
  EXPECT_EQ(p.SpeedText(), "x1/2");
  EXPECT_EQ(p.Wait(16 * kMs, 0), 32 * kMs);
  for (int i = 0; i < 20; ++i) p.Slower(0, 0);
  EXPECT_EQ(p.SpeedText(), "x1/32");
  for (int i = 0; i < 20; ++i) p.Faster(0, 0);
  EXPECT_EQ(p.SpeedText(), "x32");
}

TEST(Pacer, PauseHoldsDrawingAndResumesWithoutRushing) {
  Pacer p;
  p.Start(0, 0);
  p.TogglePause(5 * kMs, 5 * kMs);
  EXPECT_TRUE(p.Paused());
  // While paused, Wait asks for a positive sleep however late real time is.
  EXPECT_GT(p.Wait(5 * kMs, 5000 * kMs), 0);
  p.TogglePause(5 * kMs, 5000 * kMs);
  EXPECT_FALSE(p.Paused());
  // Resuming at real 5000 maps virtual 5 there, so virtual 21 waits 16 ms instead of catching up.
  EXPECT_EQ(p.Wait(21 * kMs, 5000 * kMs), 16 * kMs);
}

}  // namespace
