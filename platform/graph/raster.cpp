// The raster's primitives: the point generators of line, ellipse and font, plotted with the ink.
#include "platform/graph/raster.h"

#include <algorithm>
#include <cstring>

#include "platform/graph/ellipse_points.h"
#include "platform/graph/font8x8.h"
#include "platform/graph/line_points.h"
#include "platform/graph/palette.h"

namespace graph {

// A new raster has 640 × 480 = 307,200 pixels, all colour 0, and no rows marked changed, so it
// matches any other fresh raster without a sync.
Raster::Raster() : pixels_(static_cast<std::size_t>(kWidth) * kHeight, 0) {}

std::uint8_t Raster::Pixel(int x, int y) const {
  // The bounds check comes before indexing: for example, (640, 0) returns 0 rather than reading
  // the first pixel of row 1.
  if (x < 0 || x >= kWidth || y < 0 || y >= kHeight) return 0;
  return pixels_[static_cast<std::size_t>(y) * kWidth + static_cast<std::size_t>(x)];
}

std::int64_t Raster::Clear() {
  std::fill(pixels_.begin(), pixels_.end(), 0);
  // A clear marks every row changed and widens the range to the whole screen, so the next SyncInto
  // copies all 480 rows.
  changed_.fill(true);
  firstChanged_ = 0;
  lastChanged_ = kHeight - 1;
  return static_cast<std::int64_t>(pixels_.size());
}

std::int64_t Raster::Line(int x1, int y1, int x2, int y2, int colour) {
  const std::uint8_t ink = Ink(colour);
  std::int64_t written = 0;
  // Plot indexes without checking, so only points on the screen may reach it; the generator is
  // given kWidth and kHeight to clip against.
  ForEachLinePoint(x1, y1, x2, y2, kWidth, kHeight, [&](std::int64_t x, std::int64_t y) {
    Plot(x, y, ink);
    ++written;
  });
  return written;
}

std::int64_t Raster::Rectangle(int left, int top, int right, int bottom, int colour) {
  // Each side is drawn and counted on its own, so a pixel that two sides share is plotted and
  // counted once per side.
  return Line(left, top, right, top, colour) + Line(right, top, right, bottom, colour) +
         Line(right, bottom, left, bottom, colour) + Line(left, bottom, left, top, colour);
}

std::int64_t Raster::Ellipse(int x, int y, int startAngle, int endAngle, int xRadius, int yRadius,
                             int colour) {
  const std::uint8_t ink = Ink(colour);
  // The radii become magnitudes in 64 bits, so even the most negative int has a magnitude; for
  // example, xRadius −30 draws as 30.
  const std::int64_t rx = std::abs(std::int64_t{xRadius}), ry = std::abs(std::int64_t{yRadius});
  std::int64_t written = 0;
  ForEachEllipsePoint(x, y, rx, ry, Arc(startAngle, endAngle), kWidth, kHeight,
                      [&](std::int64_t px, std::int64_t py) {
                        Plot(px, py, ink);
                        ++written;
                      });
  return written;
}

std::int64_t Raster::Text(int x, int y, std::string_view text, int colour) {
  // A text line wholly above or below the screen writes nothing: with y = −8, its rows −8..−1 are
  // all off the top.
  if (y <= -kGlyphSize || y >= kHeight) return 0;
  const std::uint8_t ink = Ink(colour);
  std::int64_t written = 0;
  for (std::size_t i = 0; i < text.size(); ++i) {
    // This is 64-bit, so x plus eight pixels per byte cannot overflow for a large x or a long
    // text.
    const std::int64_t left = x + static_cast<std::int64_t>(i) * kGlyphSize;
    // Later cells lie further right, so the loop stops here; cells wholly to the left are skipped.
    // With x = −20, cells 0 and 1 (left −20 and −12) are skipped, and cell 2 (left −4) shows its
    // columns 4..7.
    if (left >= kWidth) break;
    if (left <= -kGlyphSize) continue;
    const Glyph& glyph = GlyphOf(static_cast<unsigned char>(text[i]));
    for (int row = 0; row < kGlyphSize; ++row) {
      const std::int64_t py = std::int64_t{y} + row;
      if (py < 0 || py >= kHeight) continue;
      for (int col = 0; col < kGlyphSize; ++col) {
        const std::int64_t px = left + col;
        // Bit 7 of a glyph row is its leftmost column, so the mask 0x80 >> col walks the row from
        // left to right.
        if ((glyph[row] & (0x80 >> col)) == 0 || px < 0 || px >= kWidth) continue;
        Plot(px, py, ink);
        ++written;
      }
    }
  }
  return written;
}

void Raster::SyncInto(Raster& target) {
  // Only rows between the first and last changed row are visited, and unchanged rows inside that
  // range are skipped. The target must equal this raster as of the last ForgetChanges, or the rows
  // left uncopied stay different.
  for (int y = firstChanged_; y <= lastChanged_; ++y) {
    if (!changed_[static_cast<std::size_t>(y)]) continue;
    std::memcpy(&target.pixels_[static_cast<std::size_t>(y) * kWidth], Row(y), kWidth);
  }
  ForgetChanges();
}

}  // namespace graph
