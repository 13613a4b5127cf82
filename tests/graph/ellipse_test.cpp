// Ellipses on the raster: exact small outlines, symmetry, closed outlines, arcs, radii extremes.
#include <gtest/gtest.h>

#include <climits>
#include <queue>

#include "platform/graph/raster.h"
#include "tests/graph/raster_picture.h"

namespace {

using graph::Raster;
using Pixels = std::set<std::pair<int, int>>;

// The outline is drawn in colour 15, and the set pixels are returned. a0 and a1 are the start and
// end angles in degrees; by default the whole outline is drawn.
Pixels Outline(int cx, int cy, int rx, int ry, int a0 = 0, int a1 = 360) {
  Raster r;
  r.Ellipse(cx, cy, a0, a1, rx, ry, 15);
  return SetPixels(r);
}

// Whether the pixels form one piece, neighbours counted in 8 directions.
bool Connected(const Pixels& p) {
  // This is a breadth-first search from any one pixel. The set counts as one piece if every pixel
  // is reached, and an empty set trivially is.
  if (p.empty()) return true;
  Pixels seen{*p.begin()};
  std::queue<std::pair<int, int>> todo;
  todo.push(*p.begin());
  while (!todo.empty()) {
    auto [x, y] = todo.front();
    todo.pop();
    // The eight neighbours and the pixel itself are visited. insert rejects pixels already seen,
    // so each pixel is queued once.
    for (int dx = -1; dx <= 1; ++dx)
      for (int dy = -1; dy <= 1; ++dy) {
        std::pair<int, int> n{x + dx, y + dy};
        if (p.count(n) && seen.insert(n).second) todo.push(n);
      }
  }
  return seen.size() == p.size();
}

// With centre (5, 4) and radii 4 and 3, the outline spans columns 1 to 9 and rows 1 to 7. The
// picture shows colour 15 as "F" and unset pixels as ".".
TEST(Ellipse, SmallOutlinesPixelByPixel) {
  Raster r;
  r.Ellipse(5, 4, 0, 360, 4, 3, 15);
  EXPECT_EQ(PictureOf(r, 0, 0, 11, 9), (std::vector<std::string>{
                                           "...........",
                                           "...FFFFF...",
                                           "..F.....F..",
                                           ".F.......F.",
                                           ".F.......F.",
                                           ".F.......F.",
                                           "..F.....F..",
                                           "...FFFFF...",
                                           "...........",
                                       }));
  Raster circle;
  circle.Ellipse(3, 3, 0, 360, 2, 2, 15);
  EXPECT_EQ(PictureOf(circle, 0, 0, 7, 7), (std::vector<std::string>{
                                               ".......",
                                               "..FFF..",
                                               ".F...F.",
                                               ".F...F.",
                                               ".F...F.",
                                               "..FFF..",
                                               ".......",
                                           }));
}

// This runs over every pair of radii from 0 to 40, plus a few large ones. The count that Ellipse
// returns must equal the number of distinct pixels set. Each outline must be one 8-connected piece
// and mirror-symmetric about both axes through the centre. A circle must also be symmetric about
// the diagonal.
TEST(Ellipse, WholeOutlinesAreSymmetricClosedAndOnePixelEach) {
  const int cx = 320, cy = 240;
  std::vector<int> radii;
  for (int r = 0; r <= 40; ++r) radii.push_back(r);
  for (int r : {57, 100, 173, 239}) radii.push_back(r);
  for (int rx : radii) {
    for (int ry : radii) {
      Raster r;
      const auto written = r.Ellipse(cx, cy, 0, 360, rx, ry, 15);
      const Pixels p = SetPixels(r, cx - rx - 1, cy - ry - 1, cx + rx + 1, cy + ry + 1);
      EXPECT_EQ(written, static_cast<std::int64_t>(p.size())) << rx << "x" << ry;
      EXPECT_TRUE(Connected(p)) << rx << "x" << ry;
      for (auto [x, y] : p) {
        ASSERT_TRUE(p.count({2 * cx - x, y}) && p.count({x, 2 * cy - y})) << rx << "x" << ry;
        if (rx == ry) {
          ASSERT_TRUE(p.count({cx + (y - cy), cy + (x - cx)})) << rx;
        }
      }
      // The extreme points are on it.
      for (auto e : {std::pair{cx + rx, cy}, {cx - rx, cy}, {cx, cy + ry}, {cx, cy - ry}})
        EXPECT_TRUE(p.count(e)) << rx << "x" << ry;
    }
  }
}

// Zero radii give the centre alone. A zero vertical radius gives a row of 2 * 3 + 1 = 7 pixels,
// from x 7 to 13. Negative radii draw as their absolute values.
TEST(Ellipse, ZeroAndNegativeRadii) {
  EXPECT_EQ(Outline(10, 10, 0, 0), (Pixels{{10, 10}}));
  Pixels flat;
  for (int x = 7; x <= 13; ++x) flat.insert({x, 10});
  EXPECT_EQ(Outline(10, 10, 3, 0), flat);
  EXPECT_EQ(Outline(10, 10, 7, 5), Outline(10, 10, -7, 5));
  EXPECT_EQ(Outline(10, 10, 7, 5), Outline(10, 10, -7, -5));
}

// Angles run counter-clockwise from 3 o'clock, and y grows downward, so 0 to 90 covers the pixels
// with x >= cx and y <= cy. The span 270 to 450 wraps through 0 and gives the right half. 90 to 90
// gives the single top pixel, and -360 to 0 gives the whole outline.
TEST(Ellipse, ArcsRunCounterClockwiseFromThreeOClock) {
  const int cx = 50, cy = 50, r = 10;
  const Pixels whole = Outline(cx, cy, r, r);
  const Pixels upperRight = Outline(cx, cy, r, r, 0, 90);
  for (auto [x, y] : whole) {
    EXPECT_EQ(upperRight.count({x, y}) == 1, x >= cx && y <= cy) << x << "," << y;
  }
  // From 270 round through 0 to 90: the right half.
  const Pixels right = Outline(cx, cy, r, r, 270, 450);
  for (auto [x, y] : whole) EXPECT_EQ(right.count({x, y}) == 1, x >= cx) << x << "," << y;
  EXPECT_EQ(Outline(cx, cy, r, r, 90, 90), (Pixels{{cx, cy - r}}));
  EXPECT_EQ(Outline(cx, cy, r, r, -360, 0), whole);
}

// Coordinates far off the screen must be clipped, never wrapped onto it. A radius-1000000 circle
// whose top touches (320, 240) gives a connected arc that never rises above row 240. With INT_MAX
// or INT_MIN radii and extreme centres, the count stays within 4 * (640 + 480) instead of growing
// with the radius.
TEST(Ellipse, FarAndHugeOutlinesAreClippedNotWrapped) {
  EXPECT_TRUE(Outline(-10000, 240, 100, 100).empty());
  EXPECT_TRUE(Outline(320, 240, 100000, 100000).empty());  // passes far outside the screen
  // A huge circle whose top touches row 240 under the screen's middle: a near-flat arc.
  const Pixels arc = Outline(320, 240 + 1000000, 1000000, 1000000);
  EXPECT_TRUE(arc.count({320, 240}));
  for (auto [x, y] : arc) EXPECT_GE(y, 240);
  EXPECT_TRUE(Connected(arc));
  for (int r : {INT_MAX, INT_MIN}) {
    Raster ras;
    EXPECT_LE(ras.Ellipse(320, 240, 0, 360, r, r, 15), 4 * (640 + 480));
    EXPECT_LE(ras.Ellipse(INT_MIN, INT_MAX, 0, 360, r, 5, 15), 4 * (640 + 480));
  }
}

}  // namespace
