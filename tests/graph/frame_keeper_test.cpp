// Whole pictures: what each refresh shows while a script erases and redraws.
#include <gtest/gtest.h>

#include "platform/graph/frame_keeper.h"
#include "platform/graph/raster.h"

namespace {

using graph::FrameKeeper;
using graph::Raster;

struct Screen {
  Raster live;
  FrameKeeper keeper;
  Screen() { keeper.Reset(live); }
  void Line(int y, int colour) {
    keeper.BeforeDrawing(live, (colour & 15) == 0);
    live.Line(0, y, 9, y, colour);
  }
  void Clear() {
    keeper.BeforeDrawing(live, true);
    live.Clear();
  }
  // A refresh: the first pixels of rows 1, 2 and 3 of the picture it shows.
  std::vector<int> Shown() {
    const Raster& p = *keeper.Present(live).picture;
    return {p.Pixel(0, 1), p.Pixel(0, 2), p.Pixel(0, 3)};
  }
};

TEST(FrameKeeper, ARefreshDuringAnEraseShowsThePictureBeforeIt) {
  Screen s;
  s.Line(1, 15);
  s.Line(2, 15);
  s.Line(1, 0);  // erasing begins: row 1 is gone from the live screen
  EXPECT_EQ(s.live.Pixel(0, 1), 0);
  EXPECT_EQ(s.Shown(), (std::vector<int>{15, 15, 0}));
  s.Line(2, 0);
  s.Line(3, 15);
  s.Line(3, 0);
  EXPECT_EQ(s.Shown(), (std::vector<int>{0, 0, 15}));
  s.Line(1, 15);  // nothing erased since the last refresh: the live screen
  EXPECT_EQ(s.Shown(), (std::vector<int>{15, 0, 0}));
}

TEST(FrameKeeper, OnlyTheLatestEraseSinceTheLastRefreshCounts) {
  Screen s;
  s.Line(1, 15);
  s.Line(1, 16);  // colour 16 draws colour 0: an erase
  s.Line(2, 15);
  s.Clear();     // a clear is an erase too
  s.Line(3, 0);  // still the same erase
  EXPECT_EQ(s.Shown(), (std::vector<int>{0, 15, 0}));
}

TEST(FrameKeeper, RawModeShowsTheLiveScreen) {
  Screen s;
  s.keeper.SetRaw(true);
  s.Line(1, 15);
  s.Line(1, 0);
  EXPECT_EQ(s.Shown(), (std::vector<int>{0, 0, 0}));
}

TEST(FrameKeeper, ARefreshIsFreshOnlyWhenThePictureMayHaveChanged) {
  Screen s;
  EXPECT_TRUE(s.keeper.Present(s.live).fresh);
  EXPECT_FALSE(s.keeper.Present(s.live).fresh);
  s.Line(1, 15);
  EXPECT_TRUE(s.keeper.Present(s.live).fresh);
  s.Line(1, 0);
  EXPECT_TRUE(s.keeper.Present(s.live).fresh);  // the kept picture
  EXPECT_TRUE(s.keeper.Present(s.live).fresh);  // back to the live one
  EXPECT_FALSE(s.keeper.Present(s.live).fresh);
}

}  // namespace
