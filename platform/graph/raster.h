// The raster screen: a 640 x 480 framebuffer of colour numbers and the drawing primitives on it.
//
// Every primitive clips to the framebuffer and never writes outside it, whatever its arguments.
// Each returns how many pixels it wrote, which is what drawing costs in time (virtual_clock.h).
// The raster also notes which rows changed, so a copy of it can be brought up to date cheaply.
#pragma once

#include <algorithm>
#include <array>
#include <cstdint>
#include <string_view>
#include <vector>

namespace graph {

class Raster {
 public:
  static constexpr int kWidth = 640;
  static constexpr int kHeight = 480;

  Raster();

  // The colour number (0..15) at (x, y); 0 outside the screen.
  std::uint8_t Pixel(int x, int y) const;
  // The pixels of row y (0 <= y < kHeight), kWidth of them.
  const std::uint8_t* Row(int y) const { return &pixels_[static_cast<std::size_t>(y) * kWidth]; }

  // Colour numbers draw with their low 4 bits.
  std::int64_t Clear();  // everything to colour 0
  std::int64_t Line(int x1, int y1, int x2, int y2, int colour);
  std::int64_t Rectangle(int left, int top, int right, int bottom, int colour);
  // Outline about (x, y); negative radii count by their size. Angles as in Arc (ellipse_points.h).
  std::int64_t Ellipse(int x, int y, int startAngle, int endAngle, int xRadius, int yRadius,
                       int colour);
  // 8 x 8 glyphs, the first one's top-left pixel at (x, y), one cell per byte of text.
  std::int64_t Text(int x, int y, std::string_view text, int colour);

  // Rows written to since the last ForgetChanges.
  bool RowChanged(int y) const { return changed_[static_cast<std::size_t>(y)]; }
  // Whether any row was written to since the last ForgetChanges, without looking at every row.
  bool AnyChanged() const { return lastChanged_ >= 0; }
  void ForgetChanges() {
    changed_.fill(false);
    firstChanged_ = kHeight;
    lastChanged_ = -1;
  }
  // Copies the changed rows of this raster into target (which matched it at ForgetChanges time)
  // and forgets the changes.
  void SyncInto(Raster& target);

  bool operator==(const Raster& other) const { return pixels_ == other.pixels_; }

 private:
  void Plot(std::int64_t x, std::int64_t y, std::uint8_t ink) {
    pixels_[static_cast<std::size_t>(y * kWidth + x)] = ink;
    changed_[static_cast<std::size_t>(y)] = true;
    firstChanged_ = std::min(firstChanged_, static_cast<int>(y));
    lastChanged_ = std::max(lastChanged_, static_cast<int>(y));
  }

  std::vector<std::uint8_t> pixels_;
  std::array<bool, kHeight> changed_{};
  int firstChanged_ = kHeight, lastChanged_ = -1;  // the changed rows lie between these
};

}  // namespace graph
