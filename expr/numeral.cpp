// Numerals and number words: syntax check, then an exact quotient of big naturals rounded once
// to 40 bits.
#include "expr/numeral.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstdint>
#include <string>

#include "expr/big_natural.h"

namespace expr {

namespace {

// A numeral as significant digits times a power of ten.
struct Decimal {
  std::string digits;  // no leading or trailing zeros; empty for zero
  long scale = 0;      // value = digits * 10^scale
  bool negative = false;
};

constexpr long kExponentCap = 100000;  // any exponent beyond it is as good as infinite

bool IsDigit(char c) {
  return c >= '0' && c <= '9';
}

// What a syntax allows beyond the numeral's: signs, and a mantissa that starts with ".".
struct Syntax {
  bool signs;
  bool leadingPoint;
};
constexpr Syntax kNumeral{false, false};
constexpr Syntax kNumberWord{true, true};

bool IsSign(std::string_view t, std::size_t i) {
  return i < t.size() && (t[i] == '+' || t[i] == '-');
}

// numeral := digit { digit } [ "." { digit } ] [ ( "E" | "e" ) digit { digit } ]
// With signs and a leading point, the number word of numeral.h.
bool Parse(std::string_view t, Syntax syntax, Decimal& d) {
  std::size_t i = 0;
  if (syntax.signs && IsSign(t, i)) d.negative = t[i++] == '-';
  std::string all;
  long fraction = 0;
  while (i < t.size() && IsDigit(t[i])) all += t[i++];
  if (all.empty() && !syntax.leadingPoint) return false;
  if (i < t.size() && t[i] == '.') {
    ++i;
    for (; i < t.size() && IsDigit(t[i]); ++i, ++fraction) all += t[i];
  }
  if (all.empty()) return false;
  long exponent = 0;
  if (i < t.size() && (t[i] == 'E' || t[i] == 'e')) {
    ++i;
    bool negativeExponent = false;
    if (syntax.signs && IsSign(t, i)) negativeExponent = t[i++] == '-';
    if (i == t.size()) return false;
    for (; i < t.size() && IsDigit(t[i]); ++i) {
      exponent = std::min(exponent * 10 + (t[i] - '0'), kExponentCap);
    }
    if (negativeExponent) exponent = -exponent;
  }
  if (i != t.size()) return false;

  std::size_t first = all.find_first_not_of('0');
  if (first == std::string::npos) return true;  // zero
  std::size_t last = all.find_last_not_of('0');
  d.digits = all.substr(first, last - first + 1);
  d.scale = exponent - fraction + static_cast<long>(all.size() - 1 - last);
  return true;
}

// The scaled quotient q = num * 2^shift / den lies in [2^41, 2^43): 43 bits at most.
constexpr int kQuotientBits = 43;

// q to 40 significant bits, halves (and anything above them) upwards, times 2^-shift. The two
// or three dropped bits decide alone: what the division left over cannot change a decision.
double Rounded(std::uint64_t q, int shift) {
  const int drop = std::bit_width(q) - 40;
  const std::uint64_t rest = q & ((std::uint64_t{1} << drop) - 1);
  const std::uint64_t half = std::uint64_t{1} << (drop - 1);
  const std::uint64_t mantissa = (q >> drop) + (rest >= half ? 1 : 0);
  return std::ldexp(static_cast<double>(mantissa), drop - shift);
}

// Numerator and denominator both below 2^64, as for everyday numerals: 128-bit arithmetic.
bool SmallQuotient(const Decimal& d, std::uint64_t& q, int& shift) {
  if (d.digits.size() > 19 || d.scale < -19) return false;
  std::uint64_t num = 0;
  for (char c : d.digits) num = num * 10 + static_cast<std::uint64_t>(c - '0');
  for (long i = 0; i < d.scale; ++i) {
    if (__builtin_mul_overflow(num, std::uint64_t{10}, &num)) return false;
  }
  std::uint64_t den = 1;
  for (long i = 0; i < -d.scale; ++i) den *= 10;
  shift = kQuotientBits - 1 - (std::bit_width(num) - std::bit_width(den));
  unsigned __int128 n = num;
  unsigned __int128 m = den;
  if (shift > 0) n <<= shift;
  if (shift < 0) m <<= -shift;
  q = static_cast<std::uint64_t>(n / m);
  return true;
}

// Any numeral: big naturals and restoring division.
void BigQuotient(const Decimal& d, std::uint64_t& q, int& shift) {
  BigNatural num;
  for (char c : d.digits) num.MulAdd(10, static_cast<std::uint32_t>(c - '0'));
  for (long i = 0; i < d.scale; ++i) num.MulAdd(10, 0);
  BigNatural den(1);
  for (long i = 0; i < -d.scale; ++i) den.MulAdd(10, 0);

  shift = kQuotientBits - 1 - (num.BitLength() - den.BitLength());
  if (shift > 0) num.ShiftLeft(shift);
  if (shift < 0) den.ShiftLeft(-shift);
  q = 0;
  for (int bit = kQuotientBits - 1; bit >= 0; --bit) {
    BigNatural step = den;
    step.ShiftLeft(bit);
    if (Compare(num, step) >= 0) {
      num.Subtract(step);
      q |= std::uint64_t{1} << bit;
    }
  }
}

// The magnitude rounded once to 40 significant bits: exactly a Real48 value, or beyond the range
// (2^128 stands for everything far beyond it). Far below the range: 0.
double Magnitude(const Decimal& d) {
  if (d.digits.empty()) return 0;
  const long count = static_cast<long>(d.digits.size());
  // 10^38 < max < 10^39 and 10^-39 < smallest: decide the far ranges without arithmetic.
  if (count + d.scale - 1 >= 39) return std::ldexp(1.0, 128);
  if (count + d.scale < -38) return 0;
  std::uint64_t q;
  int shift;
  if (!SmallQuotient(d, q, shift)) BigQuotient(d, q, shift);
  return Rounded(q, shift);
}

}  // namespace

num::Real48 NumeralValue(std::string_view token) {
  Decimal d;
  if (!Parse(token, kNumeral, d)) return num::Real48();
  return num::Real48(Magnitude(d));  // beyond the range: 205; below it: 0
}

num::Real48 NumberWordValue(std::string_view word) {
  Decimal d;
  if (!Parse(word, kNumberWord, d)) return num::Real48();
  const double m = Magnitude(d);
  if (m > num::Real48::Max().ToDouble()) return num::Real48();
  return num::Real48(d.negative && m != 0 ? -m : m);
}

}  // namespace expr
