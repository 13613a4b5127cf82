// Decimal text of a Real48: tries 1, 2, ... significant digits until one reads back.
#include "numeric/decimal_text.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>

namespace num {

namespace {

// The fewest significant digits (1 to 17) whose decimal reads back to x; 0 for zero.
int ShortestDigits(Real48 x) {
  const double v = x.ToDouble();
  if (v == 0) return 0;
  const double max = Real48::Max().ToDouble();
  char buf[64];
  for (int digits = 1; digits < 17; ++digits) {
    std::snprintf(buf, sizeof buf, "%.*e", digits - 1, v);
    // Read back as the script reader does: the Real48 nearest the decimal. The long double
    // keeps the decimal to 64 bits, so the last rounding to 40 bits decides.
    const long double d = std::strtold(buf, nullptr);
    if (std::fabs(static_cast<double>(d)) > max) continue;  // rounded up past the largest
    if (Real48::FromLongDouble(d) == x) return digits;
  }
  return 17;  // a double's 17 digits hold every Real48 exactly
}

}  // namespace

double ShortestDecimal(Real48 x) {
  return std::strtod(ShortestDecimalText(x).c_str(), nullptr);
}

std::string ShortestDecimalText(Real48 x) {
  const int digits = ShortestDigits(x);
  if (digits == 0) return "0";
  const double v = x.ToDouble();
  // Plain where the whole part needs more places than the digits ("160", not "1.6e+02"), or
  // the exponent form, whichever is shorter ("1e+30", "2.5e-07").
  const int whole =
      std::fabs(v) >= 1 ? static_cast<int>(std::floor(std::log10(std::fabs(v)))) + 1 : 0;
  char plain[400], exponent[64];
  std::snprintf(plain, sizeof plain, "%.*g", whole > digits ? whole : digits, v);
  std::snprintf(exponent, sizeof exponent, "%.*e", digits - 1, v);
  const std::string a(plain), b(exponent);
  return b.size() < a.size() ? b : a;
}

}  // namespace num
