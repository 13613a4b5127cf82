// Which pixels an ellipse outline covers: exact integer rasterisation, clipped to a w x h screen.
//
// One quadrant is computed and mirrored, so the outline is symmetric about both axes. Where the
// outline is flatter than 45 degrees it takes one pixel per column, y = round(ry sqrt(1 - x²/rx²));
// where it is steeper, one pixel per row, x = round(rx sqrt(1 - y²/ry²)). Both roundings are exact
// (integer checks, halves up). Only columns and rows that can reach the screen are visited, so a
// huge ellipse costs no more than a small one.
#pragma once

#include <cstdint>

namespace graph {

// The part of the outline to draw: angles in degrees counter-clockwise from three o'clock,
// measured from the centre to the pixel, y upwards.
class Arc {
 public:
  // From start counter-clockwise to end; end >= start + 360 is the whole outline.
  Arc(std::int64_t startAngle, std::int64_t endAngle);
  bool Whole() const { return whole_; }
  // Whether the pixel at offset (dx, dy) from the centre (dy upwards) lies on the arc.
  bool Holds(std::int64_t dx, std::int64_t dy) const;

 private:
  bool whole_;
  std::int64_t start_ = 0;  // 0..359
  std::int64_t sweep_ = 0;  // 0..359
};

namespace ellipse_detail {

// round(b * sqrt(1 - t²/a²)) for 0 <= t <= a, a > 0, b >= 0; halves round up.
std::int64_t RoundedHeight(std::int64_t a, std::int64_t b, std::int64_t t);

// Where a quadrant's flat part (columns 0..flatEnd) hands over to its steep part (rows
// 0..height - 1, height being the flat part's last row): near 45 degrees, moved so that the flat
// part never drops two rows from one column to the next and the steep part's top pixel touches
// the flat part's last one.
struct QuadrantSplit {
  std::int64_t flatEnd;
  std::int64_t height;
};
QuadrantSplit SplitQuadrant(std::int64_t rx, std::int64_t ry);

}  // namespace ellipse_detail

// Calls plot(x, y) for each pixel of the outline about (cx, cy) with radii rx, ry >= 0 that lies
// on the arc and in [0, w) x [0, h).
template <class Plot>
void ForEachEllipsePoint(std::int64_t cx, std::int64_t cy, std::int64_t rx, std::int64_t ry,
                         const Arc& arc, std::int64_t w, std::int64_t h, Plot&& plot) {
  using namespace ellipse_detail;
  auto put = [&](std::int64_t dx, std::int64_t dy) {  // dy upwards
    const std::int64_t x = cx + dx, y = cy - dy;
    if (x < 0 || x >= w || y < 0 || y >= h) return;
    if (arc.Whole() || arc.Holds(dx, dy)) plot(x, y);
  };
  // The four mirror images of a quadrant point, each pixel once.
  auto mirror = [&](std::int64_t ox, std::int64_t oy, bool right) {
    const std::int64_t dx = right ? ox : -ox;
    if (!right && ox == 0) return;
    put(dx, oy);
    if (oy != 0) put(dx, -oy);
  };
  // Offsets t in [0, last] with centre + t or centre - t inside [0, size).
  auto sides = [](std::int64_t centre, std::int64_t last, std::int64_t size, auto&& visit) {
    std::int64_t lo = centre < 0 ? -centre : 0,
                 hi = size - 1 - centre < last ? size - 1 - centre : last;
    for (std::int64_t t = lo; t <= hi; ++t) visit(t, true);
    lo = centre - (size - 1) > 0 ? centre - (size - 1) : 0;
    hi = centre < last ? centre : last;
    for (std::int64_t t = lo; t <= hi; ++t) visit(t, false);
  };

  const QuadrantSplit split = SplitQuadrant(rx, ry);
  const std::int64_t flatEnd = split.flatEnd, lastFlatHeight = split.height;
  auto heightAt = [&](std::int64_t x) { return rx == 0 ? ry : RoundedHeight(rx, ry, x); };
  sides(cx, flatEnd, w, [&](std::int64_t x, bool right) {
    const std::int64_t y = heightAt(x);
    mirror(x, y, right);
  });
  // Steep part: rows 0..lastFlatHeight - 1.
  if (lastFlatHeight == 0) return;
  auto steep = [&](std::int64_t y, bool below) {
    const std::int64_t x = RoundedHeight(ry, rx, y);
    const std::int64_t dy = below ? -y : y;
    if (below && y == 0) return;
    put(x, dy);
    if (x != 0) put(-x, dy);
  };
  // Rows are screen rows: cy - y above the centre, cy + y below it.
  const std::int64_t lastRow = lastFlatHeight - 1;
  std::int64_t lo = cy - (h - 1) > 0 ? cy - (h - 1) : 0, hi = cy < lastRow ? cy : lastRow;
  for (std::int64_t y = lo; y <= hi; ++y) steep(y, false);
  lo = cy < 0 ? -cy : 0;
  hi = h - 1 - cy < lastRow ? h - 1 - cy : lastRow;
  for (std::int64_t y = lo; y <= hi; ++y) steep(y, true);
}

}  // namespace graph
