// The device context: lines without their end pixel on the raster's own line steps, pens and
// their selection, clipping to a region.
#include <gtest/gtest.h>

#include <set>
#include <utility>

#include "platform/desktop/device_context.h"
#include "platform/graph/line_points.h"

namespace {

using Pixels = std::set<std::pair<int, int>>;
// kWhite is both the background and the test for ink: any other colour counts as drawn.
constexpr desk::Rgb kWhite{255, 255, 255};

desk::Framebuffer White(int w, int h) {
  desk::Framebuffer fb;
  fb.Resize(QSize(w, h), kWhite);
  return fb;
}

// Collects each non-white pixel as (x, y). A line drawn in white therefore leaves no trace here.
Pixels Inked(const desk::Framebuffer& fb) {
  Pixels out;
  for (int y = 0; y < fb.Height(); ++y)
    for (int x = 0; x < fb.Width(); ++x)
      if (!(fb.At(x, y) == kWhite)) out.insert({x, y});
  return out;
}

TEST(DeviceContext, LineToIsTheRasterLineWithoutItsEndPixel) {
  const int cases[][4] = {{1, 1, 9, 1},   {9, 1, 1, 1}, {0, 0, 7, 3}, {7, 3, 0, 0},   {2, 9, 4, 0},
                          {-5, -3, 8, 6}, {3, 3, 3, 3}, {5, 2, 5, 3}, {12, 4, 30, 20}};
  for (const auto& c : cases) {
    desk::Framebuffer fb = White(16, 12);
    desk::DeviceContext dc(fb, QRegion(0, 0, 16, 12));
    dc.MoveTo(c[0], c[1]);
    dc.LineTo(c[2], c[3]);
    Pixels expected;
    // The expected pixels come from the raster's own line walk, clipped to 16 by 12, less the end
    // point. An end off the surface, as at (30, 20), removes nothing, and (3, 3) to (3, 3) draws
    // nothing at all.
    graph::ForEachLinePoint(c[0], c[1], c[2], c[3], 16, 12, [&](std::int64_t x, std::int64_t y) {
      expected.insert({int(x), int(y)});
    });
    expected.erase({c[2], c[3]});
    EXPECT_EQ(Inked(fb), expected) << c[0] << "," << c[1] << " to " << c[2] << "," << c[3];
    // The current position moves to the end point even when that point lies off the surface.
    EXPECT_EQ(dc.CurrentPosition(), QPoint(c[2], c[3]));
  }
}

TEST(DeviceContext, PensDrawTheirColourAndSelectionReturnsTheReplacedPen) {
  desk::Framebuffer fb = White(8, 4);
  desk::DeviceContext dc(fb, QRegion(0, 0, 8, 4));
  const desk::PenHandle black = desk::GetStockObject(desk::StockObject::BlackPen);
  const desk::PenHandle white = desk::GetStockObject(desk::StockObject::WhitePen);
  EXPECT_EQ(dc.CurrentPen(), black);  // a new context's pen
  // Pen counts are process-wide, so only the change across this test is checked. Deleting the
  // stock white pen adds nothing to the deleted count.
  const desk::PenCounts before = desk::GetPenCounts();
  const desk::PenHandle red = desk::CreatePen(desk::PenStyle::Solid, 1, desk::Rgb{200, 10, 30});
  EXPECT_EQ(dc.SelectObject(red), black);
  dc.MoveTo(0, 1);
  dc.LineTo(8, 1);
  EXPECT_EQ(fb.At(3, 1), (desk::Rgb{200, 10, 30}));
  EXPECT_EQ(dc.SelectObject(white), red);
  dc.MoveTo(0, 1);
  dc.LineTo(4, 1);  // erases from the white background what it draws over
  EXPECT_EQ(fb.At(3, 1), kWhite);
  // The white line from 0 to 4 covers pixels 0 to 3, and pixel 4 stays red because the end pixel
  // is not drawn.
  EXPECT_EQ(fb.At(4, 1), (desk::Rgb{200, 10, 30}));
  // Selecting null returns null and leaves the white pen selected.
  EXPECT_EQ(dc.SelectObject(nullptr), nullptr);
  EXPECT_EQ(dc.CurrentPen(), white);
  desk::DeleteObject(red);
  desk::DeleteObject(white);  // a stock pen: no effect
  const desk::PenCounts after = desk::GetPenCounts();
  EXPECT_EQ(after.created - before.created, 1);
  EXPECT_EQ(after.deleted - before.deleted, 1);
  EXPECT_EQ(white->colour, kWhite);
}

TEST(DeviceContext, DrawsOnlyInsideItsClipRegion) {
  desk::Framebuffer fb = White(10, 10);
  // The clip is two strips, x 0 to 2 and x 7 to 9. The line from 0 to 10 inks only those, and its
  // end at 10 lies outside anyway.
  QRegion clip = QRegion(0, 0, 3, 10) | QRegion(7, 0, 3, 10);
  desk::DeviceContext dc(fb, clip);
  dc.MoveTo(0, 5);
  dc.LineTo(10, 5);
  Pixels expected = {{0, 5}, {1, 5}, {2, 5}, {7, 5}, {8, 5}, {9, 5}};
  EXPECT_EQ(Inked(fb), expected);
}

TEST(DeviceContext, AnEmptyFramebufferTakesLinesWithoutDrawing) {
  desk::Framebuffer fb;
  fb.Resize(QSize(0, 5), kWhite);
  desk::DeviceContext dc(fb, QRegion(0, 0, 100, 100));
  // A zero-width surface with coordinates far outside any raster: nothing is drawn and nothing
  // fails, yet the position still updates.
  dc.MoveTo(-40000, 3);
  dc.LineTo(40000, 3);
  EXPECT_EQ(fb.Width(), 0);
  EXPECT_EQ(dc.CurrentPosition(), QPoint(40000, 3));
}

}  // namespace
