// Ellipse outline helpers: the arc test and the exact roundings of the quadrant.
#include "platform/graph/ellipse_points.h"

#include <algorithm>
#include <cmath>

namespace graph {

namespace {

std::int64_t Mod360(std::int64_t v) {
  std::int64_t m = v % 360;
  return m < 0 ? m + 360 : m;
}

// The angle of (dx, dy) in degrees, [0, 360); exact on the axes.
double AngleOf(std::int64_t dx, std::int64_t dy) {
  if (dy == 0) return dx >= 0 ? 0.0 : 180.0;
  if (dx == 0) return dy > 0 ? 90.0 : 270.0;
  double a = std::atan2(static_cast<double>(dy), static_cast<double>(dx)) * (180.0 / M_PI);
  return a < 0 ? a + 360.0 : a;
}

}  // namespace

Arc::Arc(std::int64_t startAngle, std::int64_t endAngle)
    : whole_(endAngle - startAngle >= 360),
      start_(Mod360(startAngle)),
      sweep_(Mod360(endAngle - startAngle)) {}

bool Arc::Holds(std::int64_t dx, std::int64_t dy) const {
  if (whole_) return true;
  double rel = AngleOf(dx, dy) - static_cast<double>(start_);
  if (rel < 0) rel += 360.0;
  return rel <= static_cast<double>(sweep_);
}

namespace ellipse_detail {

std::int64_t RoundedHeight(std::int64_t a, std::int64_t b, std::int64_t t) {
  using U = unsigned __int128;
  const U a2 = U(a) * U(a);
  const U rhs = U(4) * U(b) * U(b) * (a2 - U(t) * U(t));
  // k is the rounded height when (k - 1/2)² <= b²(a² - t²)/a², i.e. (2k - 1)² a² <= rhs.
  auto fits = [&](std::int64_t k) {
    if (k <= 0) return true;
    const U odd = U(2 * k - 1);
    return odd * odd * a2 <= rhs;
  };
  const long double x = static_cast<long double>(t) / static_cast<long double>(a);
  std::int64_t k = std::llround(static_cast<long double>(b) * std::sqrt(1.0L - x * x));
  if (k > b) k = b;
  while (k > 0 && !fits(k)) --k;
  while (k < b && fits(k + 1)) ++k;
  return k;
}

QuadrantSplit SplitQuadrant(std::int64_t rx, std::int64_t ry) {
  if (rx == 0) return {0, ry};
  auto h = [&](std::int64_t x) { return RoundedHeight(rx, ry, x); };
  auto g = [&](std::int64_t y) { return RoundedHeight(ry, rx, y); };
  // The column where the true outline's slope is 1.
  const long double x2 = static_cast<long double>(rx) * rx, y2 = static_cast<long double>(ry) * ry;
  std::int64_t x = static_cast<std::int64_t>(std::floor(x2 / std::sqrt(x2 + y2)));
  x = std::clamp<std::int64_t>(x, 0, rx);
  while (x > 0 && h(x - 1) - h(x) > 1) --x;
  while (x < rx && h(x) > 0 && g(h(x) - 1) > x + 1) ++x;
  const std::int64_t height = h(x);
  return {height == 0 ? rx : x, height};
}

}  // namespace ellipse_detail

}  // namespace graph
