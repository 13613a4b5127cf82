// Decimal text of a Real48: tries 1, 2, ... significant digits until one reads back, then lays
// those digits out plainly or with an exponent.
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
  // The digits and the decimal exponent come from one rounding, so a value just under a power
  // of ten that rounds up to it (9.9999 to "1e+01") is laid out by the exponent it rounded to.
  char exponentForm[64];
  std::snprintf(exponentForm, sizeof exponentForm, "%.*e", digits - 1, x.ToDouble());
  const std::string text(exponentForm);
  const std::size_t e = text.find('e');
  const int exponent = std::atoi(text.c_str() + e + 1);
  if (exponent < kLeastPlainExponent || exponent > kMostPlainExponent) return text;

  const bool negative = text[0] == '-';
  std::string significant;  // the digits without sign or point
  for (std::size_t i = negative ? 1 : 0; i < e; ++i) {
    if (text[i] != '.') significant += text[i];
  }
  while (significant.size() > 1 && significant.back() == '0') significant.pop_back();
  const auto count = static_cast<int>(significant.size());
  std::string plain = negative ? "-" : "";
  if (exponent < 0) {
    plain += "0." + std::string(static_cast<std::size_t>(-exponent - 1), '0') + significant;
  } else if (count <= exponent + 1) {
    plain += significant + std::string(static_cast<std::size_t>(exponent + 1 - count), '0');
  } else {
    plain += significant.substr(0, static_cast<std::size_t>(exponent + 1)) + "." +
             significant.substr(static_cast<std::size_t>(exponent + 1));
  }
  return plain;
}

}  // namespace num
