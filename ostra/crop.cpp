// Cropping: only the parts of a changed rectangle outside the drawn box so far are looked at.
#include "ostra/crop.h"

#include <algorithm>

namespace ostra {

namespace {

// The first and last drawn pixel of row from x0 to x1 inclusive, or first > last when none.
void DrawnIn(const std::uint8_t* row, int x0, int x1, int& first, int& last) {
  first = x0;
  while (first <= x1 && row[first] == 0) ++first;
  last = x1;
  while (last >= first && row[last] == 0) --last;
}

}  // namespace

void DrawnArea::Add(const graph::Raster& picture, const graph::DirtyBox& changed) {
  for (int y = changed.top; y <= changed.bottom && !changed.Empty(); ++y) {
    const std::uint8_t* row = picture.Row(y);
    int first, last;
    if (box_.Empty() || y < box_.top || y > box_.bottom) {
      DrawnIn(row, changed.left, changed.right, first, last);
      if (first <= last) box_.Add(first, y, last, y);
      continue;
    }
    // Within the box's rows only the columns either side of it can widen it.
    DrawnIn(row, changed.left, std::min(changed.right, box_.left - 1), first, last);
    if (first <= last) box_.Add(first, y, first, y);
    DrawnIn(row, std::max(changed.left, box_.right + 1), changed.right, first, last);
    if (first <= last) box_.Add(last, y, last, y);
  }
}

graph::DirtyBox CropRectangle(const graph::DirtyBox& drawn, int margin) {
  if (drawn.Empty()) return graph::DirtyBox::Whole();
  graph::DirtyBox crop;
  crop.Add(static_cast<long>(drawn.left) - margin, static_cast<long>(drawn.top) - margin,
           static_cast<long>(drawn.right) + margin, static_cast<long>(drawn.bottom) + margin);
  return crop;
}

}  // namespace ostra
