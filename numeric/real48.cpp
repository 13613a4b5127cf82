// Real48 arithmetic: exact results from double with error-free transformations, then one
// rounding to 40 bits, so no result is rounded twice.
#include "numeric/real48.h"

#include <cmath>
#include <cstring>
#include <limits>

#include "platform/runtime/program.h"

namespace num {

namespace {

// Code addresses shown by the run-time error report, one per failing operation.
enum Site : std::uint16_t {
  kSiteFit = 0x0010,
  kSiteAdd = 0x0020,
  kSiteMul = 0x0030,
  kSiteDiv = 0x0040,
  kSiteRound = 0x0050,
  kSiteTrunc = 0x0060,
  kSiteSqrt = 0x0070,
  kSiteLn = 0x0080,
  kSiteExp = 0x0090,
};

// std::bit_cast, which the web build's standard library lacks.
template <class To, class From>
To BitCast(const From& from) {
  static_assert(sizeof(To) == sizeof(From));
  To to;
  std::memcpy(&to, &from, sizeof to);
  return to;
}

const double kTwo127 = std::ldexp(1.0, 127);
const double kTwoMinus128 = std::ldexp(1.0, -128);

// Applies the range rules to a value already rounded to 40 bits.
double Ranged(double r, std::uint16_t site) {
  double a = std::fabs(r);
  if (a >= kTwo127) rt::RunError(rt::kFloatingOverflow, site);
  if (a < kTwoMinus128) return 0.0;
  return r;
}

// hi rounded to 40 significant bits; lo decides exact halves (it is the rest of the exact value).
// Works on the double's bits: 52 stored fraction bits, of which 39 are kept; a carry out of the
// fraction steps the exponent, as it should. hi is zero or normal here.
double RoundTo40(double hi, double lo) {
  constexpr std::uint64_t kSign = std::uint64_t{1} << 63;
  constexpr std::uint64_t kDropped = (std::uint64_t{1} << 13) - 1;
  constexpr std::uint64_t kHalf = std::uint64_t{1} << 12;
  auto bits = BitCast<std::uint64_t>(hi);
  std::uint64_t rest = bits & kDropped;
  bits &= ~kDropped;
  // An exact half in hi: the rest decides; a rest of zero or towards the sign rounds away.
  bool up = rest > kHalf || (rest == kHalf && (lo == 0 || (lo > 0) == (hi > 0)));
  if (up) bits = ((bits & ~kSign) + kDropped + 1) | (bits & kSign);
  return BitCast<double>(bits);
}

// The rounding error of p = a * b, exactly (p + e == a * b). WebAssembly has no fused
// multiply-add, and the library's fma is done in software there, slowly; Dekker's product does
// the same exactly with plain operations (no overflow or underflow at Real48's magnitudes).
double ProductError(double a, double b, double p) {
#if defined(__wasm__)
  constexpr double kSplit = 134217729.0;  // 2^27 + 1
  auto split = [](double x, double& hi, double& lo) {
    const double t = kSplit * x;
    hi = t - (t - x);
    lo = x - hi;
  };
  double ah, al, bh, bl;
  split(a, ah, al);
  split(b, bh, bl);
  return ((ah * bh - p) + ah * bl + al * bh) + al * bl;
#else
  return std::fma(a, b, -p);
#endif
}

}  // namespace

double Real48::Fit(double d) {
  if (std::isnan(d)) rt::RunError(rt::kInvalidOperation, kSiteFit);
  if (std::fabs(d) >= kTwo127 * 2) rt::RunError(rt::kFloatingOverflow, kSiteFit);
  if (std::fabs(d) < std::ldexp(1.0, -1000)) return 0.0;  // no subnormals reach the rounding
  return Ranged(RoundTo40(d, 0.0), kSiteFit) + 0.0;
}

Real48 Real48::FromLongDouble(long double d) {
  if (std::isnan(d)) rt::RunError(rt::kInvalidOperation, kSiteFit);
  if (std::fabs(d) >= static_cast<long double>(kTwo127) * 2)
    rt::RunError(rt::kFloatingOverflow, kSiteFit);
  double hi = static_cast<double>(d);
  double lo = static_cast<double>(d - static_cast<long double>(hi));
  return Real48(Ranged(RoundTo40(hi, lo), kSiteFit) + 0.0, Raw{});
}

Real48 Real48::FromBytes(const Bytes& b) {
  return FromBytes(b.data());
}

Real48 Real48::FromBytes(const std::uint8_t* b) {
  if (b[0] == 0) return Real48();
  std::uint64_t f = b[1] | (std::uint64_t{b[2]} << 8) | (std::uint64_t{b[3]} << 16) |
                    (std::uint64_t{b[4]} << 24) | (std::uint64_t{b[5]} & 0x7F) << 32;
  double mag = std::ldexp(static_cast<double>(f | (std::uint64_t{1} << 39)), b[0] - 129 - 39);
  return Real48((b[5] & 0x80) ? -mag : mag, Raw{});
}

Real48::Bytes Real48::ToBytes() const {
  Bytes b{};
  if (v_ == 0) return b;
  int k;
  double m = std::frexp(std::fabs(v_), &k);  // m in [0.5, 1): mantissa bits = m * 2^40
  auto mant = static_cast<std::uint64_t>(std::ldexp(m, 40));
  std::uint64_t f = mant & ((std::uint64_t{1} << 39) - 1);
  b[0] = static_cast<std::uint8_t>(k + 128);
  b[1] = static_cast<std::uint8_t>(f);
  b[2] = static_cast<std::uint8_t>(f >> 8);
  b[3] = static_cast<std::uint8_t>(f >> 16);
  b[4] = static_cast<std::uint8_t>(f >> 24);
  b[5] = static_cast<std::uint8_t>((f >> 32) | (v_ < 0 ? 0x80 : 0));
  return b;
}

Real48 Real48::operator-() const {
  return v_ == 0 ? Real48() : Real48(-v_, Raw{});
}

Real48 operator+(Real48 a, Real48 b) {
  // Two-sum: s + e is exactly a + b.
  double s = a.v_ + b.v_;
  double bb = s - a.v_;
  double e = (a.v_ - (s - bb)) + (b.v_ - bb);
  return Real48(Ranged(RoundTo40(s, e), kSiteAdd) + 0.0, Real48::Raw{});
}

Real48 operator-(Real48 a, Real48 b) {
  return a + (-b);
}

Real48 operator*(Real48 a, Real48 b) {
  double p = a.v_ * b.v_;
  double e = ProductError(a.v_, b.v_, p);
  return Real48(Ranged(RoundTo40(p, e), kSiteMul) + 0.0, Real48::Raw{});
}

Real48 operator/(Real48 a, Real48 b) {
  if (b.v_ == 0) rt::RunError(rt::kDivisionByZero, kSiteDiv);
  double q = a.v_ / b.v_;
  // a - q*b exactly (a - p is exact, p being within a factor 2 of a); the true quotient is
  // q + r/b.
  const double p = q * b.v_;
  double r = (a.v_ - p) - ProductError(q, b.v_, p);
  double tail = r == 0 ? 0.0 : ((r > 0) == (b.v_ > 0) ? 1.0 : -1.0);  // only its sign counts
  return Real48(Ranged(RoundTo40(q, tail), kSiteDiv) + 0.0, Real48::Raw{});
}

Real48 Real48::Max() {
  return Real48(std::ldexp(2.0 - std::ldexp(1.0, -39), 126), Raw{});
}
Real48 Real48::MinPositive() {
  return Real48(kTwoMinus128, Raw{});
}

std::int32_t Round(Real48 x) {
  double r = std::round(x.ToDouble());
  if (r < -2147483648.0 || r > 2147483647.0) rt::RunError(rt::kInvalidOperation, kSiteRound);
  return static_cast<std::int32_t>(r);
}

std::int32_t Trunc(Real48 x) {
  double r = std::trunc(x.ToDouble());
  if (r < -2147483648.0 || r > 2147483647.0) rt::RunError(rt::kInvalidOperation, kSiteTrunc);
  return static_cast<std::int32_t>(r);
}

std::int16_t Round16(Real48 x) {
  return static_cast<std::int16_t>(Round(x) & 0xFFFF);
}
std::int16_t Trunc16(Real48 x) {
  return static_cast<std::int16_t>(Trunc(x) & 0xFFFF);
}

Real48 Abs(Real48 x) {
  return x < Real48() ? -x : x;
}
Real48 Sqr(Real48 x) {
  return x * x;
}

Real48 Sqrt(Real48 x) {
  if (x < Real48()) rt::RunError(rt::kInvalidOperation, kSiteSqrt);
  return Real48::FromLongDouble(std::sqrt(static_cast<long double>(x.ToDouble())));
}

Real48 Sin(Real48 x) {
  return Real48::FromLongDouble(std::sin(static_cast<long double>(x.ToDouble())));
}
Real48 Cos(Real48 x) {
  return Real48::FromLongDouble(std::cos(static_cast<long double>(x.ToDouble())));
}
Real48 ArcTan(Real48 x) {
  return Real48::FromLongDouble(std::atan(static_cast<long double>(x.ToDouble())));
}

Real48 Ln(Real48 x) {
  if (x <= Real48()) rt::RunError(rt::kInvalidOperation, kSiteLn);
  return Real48::FromLongDouble(std::log(static_cast<long double>(x.ToDouble())));
}

Real48 Exp(Real48 x) {
  static const long double kLimit = 128.0L * std::log(2.0L);
  long double v = x.ToDouble();
  if (std::fabs(v) >= kLimit) rt::RunError(rt::kFloatingOverflow, kSiteExp);
  return Real48::FromLongDouble(std::exp(v));
}

Real48 Int(Real48 x) {
  return Real48(std::trunc(x.ToDouble()));
}
Real48 Frac(Real48 x) {
  return x - Int(x);
}

Real48 Pi() {
  static const Real48 pi = Real48::FromBytes(Real48::Bytes{0x82, 0x21, 0xA2, 0xDA, 0x0F, 0x49});
  return pi;
}

}  // namespace num
