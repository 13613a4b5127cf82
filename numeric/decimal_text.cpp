// Decimal text of a Real48: tries 1, 2, ... significant digits until one reads back.
#include "numeric/decimal_text.h"

#include <charconv>
#include <cmath>
#include <cstdlib>

namespace num {

double ShortestDecimal(Real48 x) {
  const double v = x.ToDouble();
  if (v == 0) return 0;
  const double max = Real48::Max().ToDouble();
  char buf[64];
  for (int digits = 1; digits <= 17; ++digits) {
    auto [end, ec] =
        std::to_chars(buf, buf + sizeof buf - 1, v, std::chars_format::scientific, digits - 1);
    if (ec != std::errc()) continue;
    *end = '\0';
    // Read back as the script reader does: the Real48 nearest the decimal. The long double
    // keeps the decimal to 64 bits, so the last rounding to 40 bits decides.
    const long double d = std::strtold(buf, nullptr);
    if (std::fabs(static_cast<double>(d)) > max) continue;  // rounded up past the largest
    if (Real48::FromLongDouble(d) == x) return std::strtod(buf, nullptr);
  }
  return v;  // a double holds every Real48 exactly
}

std::string ShortestDecimalText(Real48 x) {
  char buf[64];
  auto [end, ec] = std::to_chars(buf, buf + sizeof buf, ShortestDecimal(x));
  return ec == std::errc() ? std::string(buf, end) : std::string("0");
}

}  // namespace num
