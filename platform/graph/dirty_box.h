// Dirty boxes: a conservative rectangle of the screen that drawing may have changed, so that
// pictures are compared and copied only where they can differ.
#pragma once

#include <algorithm>

#include "platform/graph/raster.h"

namespace graph {

struct DirtyBox {
  int left = Raster::kWidth, top = Raster::kHeight, right = -1, bottom = -1;

  static DirtyBox Whole() { return {0, 0, Raster::kWidth - 1, Raster::kHeight - 1}; }
  bool Empty() const { return right < left || bottom < top; }
  // Adds the rectangle between two corners (in any order), clipped to the screen.
  void Add(long x0, long y0, long x1, long y1) {
    const long l = std::max(0L, std::min(x0, x1));
    const long t = std::max(0L, std::min(y0, y1));
    const long r = std::min<long>(Raster::kWidth - 1, std::max(x0, x1));
    const long b = std::min<long>(Raster::kHeight - 1, std::max(y0, y1));
    if (r < l || b < t) return;
    left = std::min(left, static_cast<int>(l));
    top = std::min(top, static_cast<int>(t));
    right = std::max(right, static_cast<int>(r));
    bottom = std::max(bottom, static_cast<int>(b));
  }
  void Add(const DirtyBox& o) {
    if (!o.Empty()) Add(o.left, o.top, o.right, o.bottom);
  }
};

}  // namespace graph
