// Lines and rectangles on the raster: exact pixels, end points, clipping, reversal, extremes.
#include <gtest/gtest.h>

#include <climits>
#include <cstdint>
#include <random>

#include "platform/graph/line_points.h"
#include "platform/graph/raster.h"
#include "tests/graph/raster_picture.h"

namespace {

using graph::Raster;
using Pixels = std::set<std::pair<int, int>>;

// The line's pixels straight from its definition, stepped over its whole length, then clipped.
Pixels Reference(std::int64_t x1, std::int64_t y1, std::int64_t x2, std::int64_t y2) {
  Pixels out;
  // The major axis is the one with the larger span, and a tie goes to x, so a 45-degree line steps
  // in x. For example, (0,0) to (4,1) has spans 4 and 1, so x is major.
  const bool xMajor = std::llabs(x2 - x1) >= std::llabs(y2 - y1);
  // The ends are ordered so the major coordinate rises, which makes the reference's pixels
  // independent of the direction in which the line is given.
  if (xMajor ? x2 < x1 : y2 < y1) std::swap(x1, x2), std::swap(y1, y2);
  const std::int64_t a1 = xMajor ? x1 : y1, b1 = xMajor ? y1 : x1;
  const std::int64_t da = xMajor ? x2 - x1 : y2 - y1, db = xMajor ? y2 - y1 : x2 - x1;
  // There is one pixel for every major step from the lower end to the upper, and clipping happens
  // only at insertion. That way, clipping cannot change which minor coordinate each step gets.
  for (std::int64_t t = 0; t <= da; ++t) {
    // The minor offset is db*t/da rounded half up, taken as the floor of (2*db*t + da) / (2*da).
    // For (0,0) to (4,1), t=2 gives 8/8 = 1, so the half-way step already moves to row 1. The
    // denominator falls back to 1 only when da is 0, which means a single point.
    std::int64_t num = 2 * db * t + da, den = 2 * (da == 0 ? 1 : da);
    // C++ division truncates toward zero, so one is subtracted for a negative, inexact quotient to
    // get the floor. For example, db=-1, da=4, t=3 gives num -2, and -2/8 becomes -1.
    std::int64_t q = num / den - ((num % den != 0 && num < 0) ? 1 : 0);
    // A zero-length line keeps its own minor coordinate, ignoring q.
    std::int64_t a = a1 + t, b = b1 + (da == 0 ? 0 : q);
    std::int64_t x = xMajor ? a : b, y = xMajor ? b : a;
    if (x >= 0 && x < Raster::kWidth && y >= 0 && y < Raster::kHeight)
      out.insert({static_cast<int>(x), static_cast<int>(y)});
  }
  return out;
}

// The pixels the raster's line generator gives.
Pixels Drawn(int x1, int y1, int x2, int y2) {
  Pixels out;
  graph::ForEachLinePoint(
      x1, y1, x2, y2, Raster::kWidth, Raster::kHeight, [&](std::int64_t x, std::int64_t y) {
        // Every reported point must lie on the raster, because the generator is given the raster
        // size to clip against.
        EXPECT_TRUE(x >= 0 && x < Raster::kWidth && y >= 0 && y < Raster::kHeight);
        // The second member of insert's result is false for a repeat, so this fails if any point
        // is reported twice.
        EXPECT_TRUE(out.insert({static_cast<int>(x), static_cast<int>(y)}).second);
      });
  return out;
}

TEST(Line, SmallCasesPixelByPixel) {
  struct Case {
    int x1, y1, x2, y2;
    std::vector<std::string> picture;  // of the 6 x 4 corner at (0, 0)
  };
  const Case cases[] = {
      {1, 1, 4, 1, {"......", ".FFFF.", "......", "......"}},  // both end points included
      {2, 2, 2, 2, {"......", "......", "..F...", "......"}},  // one point
      {0, 0, 3, 3, {"F.....", ".F....", "..F...", "...F.."}},
      {0, 0, 4, 1, {"FF....", "..FFF.", "......", "......"}},  // the half-way step rounds up
      {4, 1, 0, 0, {"FF....", "..FFF.", "......", "......"}},  // reversed: the same pixels
      {1, 0, 2, 3, {".F....", ".F....", "..F...", "..F..."}},  // steep
      {5, 3, 0, 0, {"F.....", ".FF...", "...FF.", ".....F"}},
  };
  for (const auto& c : cases) {
    Raster r;
    const std::int64_t written = r.Line(c.x1, c.y1, c.x2, c.y2, 15);
    // The count Line returns equals the set pixels on a blank raster, since no point repeats.
    EXPECT_EQ(written, static_cast<std::int64_t>(SetPixels(r).size()));
    EXPECT_EQ(PictureOf(r, 0, 0, 6, 4), c.picture)
        << c.x1 << "," << c.y1 << " " << c.x2 << "," << c.y2;
  }
}

// The ends reach far past the raster on every side, so most lines are clipped. Seed 7 makes any
// failure reproducible.
TEST(Line, ClippedLinesShowExactlyTheUnclippedPixels) {
  std::mt19937 gen(7);
  std::uniform_int_distribution<int> x(-1500, 2100), y(-1200, 1700);
  for (int i = 0; i < 3000; ++i) {
    const int x1 = x(gen), y1 = y(gen), x2 = x(gen), y2 = y(gen);
    ASSERT_EQ(Drawn(x1, y1, x2, y2), Reference(x1, y1, x2, y2))
        << x1 << "," << y1 << " " << x2 << "," << y2;
    // Drawing a line reversed must give exactly the same pixel set.
    ASSERT_EQ(Drawn(x2, y2, x1, y1), Drawn(x1, y1, x2, y2));
  }
}

TEST(Line, AnySigned16BitCoordinatesAreExactAndNeverWrap) {
  const int lo = -32768, hi = 32767;
  // The ends sit at the signed 16-bit extremes, giving spans of 65535 that cross the raster, plus
  // lines just wider than the screen.
  const int ends[][4] = {{lo, lo, hi, hi},   {lo, hi, hi, lo}, {lo, 240, hi, 241},
                         {320, lo, 321, hi}, {hi, hi, hi, hi}, {lo, 100, 700, 100},
                         {-1, -1, 640, 480}, {639, 0, 0, 479}};
  for (const auto& e : ends) {
    EXPECT_EQ(Drawn(e[0], e[1], e[2], e[3]), Reference(e[0], e[1], e[2], e[3]))
        << e[0] << "," << e[1] << " " << e[2] << "," << e[3];
  }
  // 40000 is 40000, not -25536: the line stays right of the screen.
  EXPECT_TRUE(Drawn(40000, 0, 40000, 479).empty());
}

TEST(Line, ExtremeIntegersStayOnTheFramebuffer) {
  // Spans from INT_MIN to INT_MAX exceed 32 bits. A horizontal line across still covers all 640
  // columns, and a vertical one all 480 rows.
  EXPECT_EQ(Drawn(INT_MIN, 10, INT_MAX, 10).size(), 640u);
  EXPECT_EQ(Drawn(5, INT_MAX, 5, INT_MIN).size(), 480u);
  EXPECT_TRUE(Drawn(INT_MIN, INT_MIN, INT_MIN, INT_MAX).empty());
  const Pixels diagonal = Drawn(INT_MIN, INT_MIN, INT_MAX, INT_MAX);
  EXPECT_FALSE(diagonal.empty());
  // The full-range diagonal may show only pixels within one of x = y.
  for (auto [x, y] : diagonal) EXPECT_LE(std::abs(x - y), 1);
}

TEST(Rectangle, OutlineInAnyCornerOrderAndClipped) {
  const std::vector<std::string> box = {"......", ".FFFF.", ".F..F.", ".FFFF.", "......"};
  // Both corners swapped, or only the y values swapped, must draw the same outline.
  for (auto [l, t, r, b] : {std::array{1, 1, 4, 3}, {4, 3, 1, 1}, {1, 3, 4, 1}}) {
    Raster ras;
    ras.Rectangle(l, t, r, b, 15);
    EXPECT_EQ(PictureOf(ras, 0, 0, 6, 5), box);
  }
  Raster ras;
  // Only the right edge x=3 and the bottom edge y=2 reach the raster. Each is clipped at 0.
  ras.Rectangle(-5, -5, 3, 2, 9);
  EXPECT_EQ(PictureOf(ras, 0, 0, 5, 4),
            (std::vector<std::string>{"...9.", "...9.", "9999.", "....."}));
  Raster one;
  // A rectangle with equal corners is a single pixel.
  one.Rectangle(7, 7, 7, 7, 15);
  EXPECT_EQ(SetPixels(one), (Pixels{{7, 7}}));
}

TEST(Raster, ColoursDrawWithTheirLowFourBitsAndClearBlanksAll) {
  Raster r;
  // Colours are masked to their low four bits: 16 gives 0, 17 gives 1, 255 gives 15, and -1 in
  // two's complement gives 15.
  const std::pair<int, int> colours[] = {{0, 0},  {9, 9},    {15, 15}, {16, 0},
                                         {17, 1}, {255, 15}, {-1, 15}};
  for (auto [colour, ink] : colours) {
    r.Line(3, 3, 3, 3, colour);
    EXPECT_EQ(r.Pixel(3, 3), ink) << colour;
  }
  r.Rectangle(0, 0, 639, 479, 4);
  // Clear returns every pixel of the raster, 640 by 480, not only the set ones.
  EXPECT_EQ(r.Clear(), 640 * 480);
  EXPECT_TRUE(SetPixels(r).empty());
  // Reads outside the raster give 0.
  EXPECT_EQ(r.Pixel(-1, 0), 0);
  EXPECT_EQ(r.Pixel(640, 479), 0);
}

}  // namespace
