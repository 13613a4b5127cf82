// Which pixels a line covers: exact integer rasterisation, clipped to a w x h screen. The one line
// algorithm of the project: the 16-colour raster and the desktop's 24-bit device context both
// plot through it, whatever their pixel type.
//
// The line from (x1, y1) to (x2, y2) steps one pixel at a time along its major axis (the one with
// the larger extent) and rounds the other coordinate to the nearest pixel, halves towards +inf:
//   minor(t) = minor1 + floor((2 * dMinor * t + dMajor) / (2 * dMajor)),  t = 0 .. dMajor.
// The end points are swapped so the major axis runs upwards; a line and its reverse therefore
// cover the same pixels, which is what erasing relies on. Clipping picks the sub-range of t whose
// points lie on the screen from the same formula, so a clipped line shows exactly the pixels the
// unclipped one would, and the cost is bounded by the screen, not by the line's length.
#pragma once

#include <cstdint>
#include <utility>

namespace graph {

namespace line_detail {

using Wide = __int128;

inline std::int64_t FloorDiv(Wide num, Wide den) {  // den > 0
  Wide q = num / den;
  if ((num % den) != 0 && num < 0) --q;
  return static_cast<std::int64_t>(q);
}

// The minor coordinate offset at step t.
inline std::int64_t MinorAt(std::int64_t t, std::int64_t dMajor, std::int64_t dMinor) {
  return FloorDiv(Wide{2} * dMinor * t + dMajor, Wide{2} * dMajor);
}

// Last t in [lo, hi] with pred(t) true, for a pred that is true then false; lo - 1 if none.
template <class Pred>
std::int64_t LastTrue(std::int64_t lo, std::int64_t hi, Pred pred) {
  std::int64_t none = lo - 1;
  while (lo <= hi) {
    std::int64_t mid = lo + (hi - lo) / 2;
    if (pred(mid)) {
      none = mid;
      lo = mid + 1;
    } else {
      hi = mid - 1;
    }
  }
  return none;
}

// Steps a line whose major axis is "a" and minor axis "b" (a1 <= a2, |b2 - b1| <= a2 - a1).
// plot(a, b) receives only points with 0 <= a < aSize and 0 <= b < bSize.
template <class Plot>
void Walk(std::int64_t a1, std::int64_t b1, std::int64_t a2, std::int64_t b2, std::int64_t aSize,
          std::int64_t bSize, Plot&& plot) {
  const std::int64_t da = a2 - a1, db = b2 - b1;
  if (da == 0) {
    if (a1 >= 0 && a1 < aSize && b1 >= 0 && b1 < bSize) plot(a1, b1);
    return;
  }
  // Steps whose major coordinate is on the screen.
  std::int64_t t0 = a1 < 0 ? -a1 : 0;
  std::int64_t t1 = a2 >= aSize ? aSize - 1 - a1 : da;
  if (t0 > t1) return;
  // Steps whose minor coordinate is on the screen: one interval, since minor(t) is monotonic.
  if (b1 < 0 || b1 >= bSize || b2 < 0 || b2 >= bSize) {
    auto b = [&](std::int64_t t) { return b1 + MinorAt(t, da, db); };
    if (db >= 0) {
      t0 = LastTrue(t0, t1, [&](std::int64_t t) { return b(t) < 0; }) + 1;
      t1 = LastTrue(t0, t1, [&](std::int64_t t) { return b(t) < bSize; });
    } else {
      t0 = LastTrue(t0, t1, [&](std::int64_t t) { return b(t) >= bSize; }) + 1;
      t1 = LastTrue(t0, t1, [&](std::int64_t t) { return b(t) >= 0; });
    }
    if (t0 > t1) return;
  }
  // Incremental walk: b = b1 + q, with the remainder r of (2 db t + da) / (2 da) in [0, 2 da).
  const std::int64_t den = 2 * da, step = 2 * db;
  const Wide num = Wide{2} * db * t0 + da;
  const std::int64_t q = FloorDiv(num, den);
  std::int64_t r = static_cast<std::int64_t>(num - Wide{q} * den);
  std::int64_t a = a1 + t0, b = b1 + q;
  const std::int64_t aEnd = a1 + t1;
  if (db >= 0) {
    for (;; ++a) {
      plot(a, b);
      if (a == aEnd) break;
      r += step;
      if (r >= den) r -= den, ++b;
    }
  } else {
    for (;; ++a) {
      plot(a, b);
      if (a == aEnd) break;
      r += step;
      if (r < 0) r += den, --b;
    }
  }
}

inline std::int64_t Abs(std::int64_t v) {
  return v < 0 ? -v : v;
}

}  // namespace line_detail

// Calls plot(x, y) for each pixel of the line that lies in [0, w) x [0, h), each pixel once.
template <class Plot>
void ForEachLinePoint(std::int64_t x1, std::int64_t y1, std::int64_t x2, std::int64_t y2,
                      std::int64_t w, std::int64_t h, Plot&& plot) {
  using line_detail::Abs;
  if (Abs(x2 - x1) >= Abs(y2 - y1)) {
    if (x2 < x1) std::swap(x1, x2), std::swap(y1, y2);
    line_detail::Walk(x1, y1, x2, y2, w, h, [&](std::int64_t x, std::int64_t y) { plot(x, y); });
  } else {
    if (y2 < y1) std::swap(x1, x2), std::swap(y1, y2);
    line_detail::Walk(y1, x1, y2, x2, h, w, [&](std::int64_t y, std::int64_t x) { plot(x, y); });
  }
}

// The same line without its end pixel (x2, y2), as a device context's LineTo draws it: a line from
// a point to itself draws nothing.
template <class Plot>
void ForEachLinePointBeforeEnd(std::int64_t x1, std::int64_t y1, std::int64_t x2, std::int64_t y2,
                               std::int64_t w, std::int64_t h, Plot&& plot) {
  ForEachLinePoint(x1, y1, x2, y2, w, h, [&](std::int64_t x, std::int64_t y) {
    if (x != x2 || y != y2) plot(x, y);
  });
}

}  // namespace graph
