// Text on the raster: glyph pixels, cells, clipping, empty and non-ASCII text.
#include <gtest/gtest.h>

#include <climits>

#include "platform/graph/font8x8.h"
#include "platform/graph/raster.h"
#include "tests/graph/raster_picture.h"

namespace {

using graph::Raster;

TEST(Text, AGlyphIsDrawnPixelByPixelAtItsTopLeftCorner) {
  Raster r;
  r.Text(10, 20, "A", 14);
  // The view starts one pixel above and left of (10,20), and that row and column stay blank, so
  // the glyph starts no earlier than its given corner.
  EXPECT_EQ(PictureOf(r, 9, 19, 10, 10), (std::vector<std::string>{
                                             "..........",
                                             "...EE.....",
                                             "..E..E....",
                                             ".E....E...",
                                             ".E....E...",
                                             ".EEEEEE...",
                                             ".E....E...",
                                             ".E....E...",
                                             "..........",
                                             "..........",
                                         }));
}

TEST(Text, EachByteTakesTheNextCell) {
  Raster r, cells;
  // Each byte advances one 8-pixel cell, so drawing the string equals drawing each character at
  // x+8 and x+16.
  r.Text(100, 50, "Hi!", 15);
  cells.Text(100, 50, "H", 15);
  cells.Text(108, 50, "i", 15);
  cells.Text(116, 50, "!", 15);
  EXPECT_EQ(r, cells);
  // The total is the pixels of the three glyphs, 18, 9 and 12.
  EXPECT_EQ(SetPixels(r).size(), 18u + 9u + 12u);
}

TEST(Text, ClippedAtEveryEdge) {
  Raster r;
  r.Text(-4, -3, "M", 15);  // the right half of the lower rows of M
  EXPECT_EQ(PictureOf(r, 0, 0, 5, 5),
            (std::vector<std::string>{".F...", ".F...", ".F...", ".F...", "....."}));
  Raster edge;
  // Only the top-left 4 by 4 of the first M fits. The second M starts at 644, past the raster.
  edge.Text(636, 476, "MM", 15);
  EXPECT_EQ(PictureOf(edge, 636, 476, 4, 4),
            (std::vector<std::string>{"F...", "FF..", "F.FF", "F.FF"}));
  Raster none;
  // Text returns the pixels it wrote. Stepping cells right from INT_MAX would leave the int range,
  // yet nothing is written.
  EXPECT_EQ(none.Text(INT_MAX, 0, "far", 15), 0);
  EXPECT_EQ(none.Text(INT_MIN, 0, "far", 15), 0);
  EXPECT_EQ(none.Text(0, INT_MIN, "far", 15), 0);
  // Empty text writes nothing.
  EXPECT_EQ(none.Text(5, 5, "", 15), 0);
  EXPECT_TRUE(SetPixels(none).empty());
}

TEST(Text, BytesWithoutAGlyphShowABox) {
  Raster box, utf8;
  box.Text(0, 0, std::string(1, '\x7f'), 15);
  EXPECT_EQ(PictureOf(box, 0, 0, 8, 8),
            (std::vector<std::string>{"FFFFFF..", "F....F..", "F....F..", "F....F..", "F....F..",
                                      "F....F..", "FFFFFF..", "........"}));
  utf8.Text(0, 0, "\xc3\xa9", 15);  // two bytes, two boxes
  EXPECT_EQ(SetPixels(utf8).size(), 2 * SetPixels(box).size());
  // Each printable byte from 32 to 126 has a glyph distinct from glyph 0.
  for (int c = 32; c <= 126; ++c) EXPECT_NE(graph::GlyphOf(c), graph::GlyphOf(0)) << c;
  // Control bytes and bytes above 126 all share glyph 0, the box.
  for (int c : {0, 31, 127, 200, 255}) EXPECT_EQ(graph::GlyphOf(c), graph::GlyphOf(0)) << c;
}

}  // namespace
