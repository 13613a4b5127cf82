// Real48: byte layout, conversions, the failing operations, and + - * / against an exact
// integer reference.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <random>

#include "numeric/real48.h"
#include "tests/support/run_error.h"

namespace {

using num::Real48;
using Bytes = Real48::Bytes;

// Each case is checked in both directions: the double must encode to exactly these six bytes, and
// the bytes must decode to exactly the same double, so every value here has to be exact in both
// formats.
TEST(Real48, ByteExamples) {
  struct Case {
    double value;
    Bytes bytes;
  };
  const Case cases[] = {
      {0.0, {0x00, 0x00, 0x00, 0x00, 0x00, 0x00}},   {1.0, {0x81, 0x00, 0x00, 0x00, 0x00, 0x00}},
      {-1.0, {0x81, 0x00, 0x00, 0x00, 0x00, 0x80}},  {180.0, {0x88, 0x00, 0x00, 0x00, 0x00, 0x34}},
      {500.0, {0x89, 0x00, 0x00, 0x00, 0x00, 0x7A}}, {1000.0, {0x8A, 0x00, 0x00, 0x00, 0x00, 0x7A}},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(Real48(c.value).ToBytes(), c.bytes) << c.value;
    EXPECT_EQ(Real48::FromBytes(c.bytes).ToDouble(), c.value);
  }
  Bytes pi{0x82, 0x21, 0xA2, 0xDA, 0x0F, 0x49};
  // The library's Pi is compared byte for byte with the conversion of M_PI two lines below, so
  // converting a double must round M_PI to the same six bytes that Pi holds.
  EXPECT_EQ(num::Pi().ToBytes(), pi);
  EXPECT_NEAR(num::Pi().ToDouble(), M_PI, 1e-11);
  EXPECT_EQ(Real48(M_PI).ToBytes(), pi);
  EXPECT_EQ(Real48(180.0 / M_PI).ToBytes(), (Bytes{0x86, 0x1E, 0xD3, 0xE0, 0x2E, 0x65}));
}

// Negation and an exact cancellation are also expected to give six zero bytes, never a zero with a
// sign bit.
TEST(Real48, ExponentZeroIsZeroWhateverFollows) {
  Real48 r = Real48::FromBytes(Bytes{0x00, 0x12, 0x34, 0x56, 0x78, 0x9A});
  EXPECT_TRUE(r.IsZero());
  EXPECT_EQ(r.ToBytes(), Bytes{});
  EXPECT_EQ((-r).ToBytes(), Bytes{});
  EXPECT_EQ((-Real48()).ToBytes(), Bytes{});
  EXPECT_EQ((Real48(1.0) - Real48(1.0)).ToBytes(), Bytes{});
}

// The fixed seed makes the same 20000 patterns run every time; every pattern with a non-zero first
// byte must come back unchanged, so FromBytes followed by ToBytes never alters such a pattern.
TEST(Real48, AnySixBytesRoundTrip) {
  std::mt19937_64 rng(7);
  for (int i = 0; i < 20000; ++i) {
    Bytes b;
    for (auto& x : b) x = static_cast<std::uint8_t>(rng());
    if (b[0] == 0) continue;  // zero reads as six zero bytes
    EXPECT_EQ(Real48::FromBytes(b).ToBytes(), b);
  }
}

// Round takes halves away from zero (2.5 to 3, -2.5 to -3), while Trunc drops the fraction toward
// zero (-0.9 to 0).
TEST(Real48, RoundingAndTruncation) {
  struct Case {
    double x;
    int round, trunc;
  };
  const Case cases[] = {{0.5, 1, 0},
                        {-0.5, -1, 0},
                        {2.5, 3, 2},
                        {-2.5, -3, -2},
                        {-0.9, -1, 0},
                        {0.4, 0, 0},
                        {1e9, 1000000000, 1000000000}};
  for (const auto& c : cases) {
    EXPECT_EQ(num::Round(Real48(c.x)), c.round) << c.x;
    EXPECT_EQ(num::Trunc(Real48(c.x)), c.trunc) << c.x;
  }
  // 3e9 is beyond 2^31 - 1, so it must raise the run error instead of wrapping.
  EXPECT_EQ(RunErrorOf([] { num::Round(Real48(3e9)); }), 207);
  EXPECT_EQ(RunErrorOf([] { num::Trunc(Real48(-3e9)); }), 207);
  // Round16 does wrap: it keeps only the low 16 bits, so 70000 gives 4464 (70000 - 65536).
  EXPECT_EQ(num::Round16(Real48(70000.0)), static_cast<std::int16_t>(70000 & 0xFFFF));
}

// Each body runs under RunErrorOf and the code it reports is compared; a code of 0 means the body
// finished without a run error, so exp of 88 and -88 and sqrt of 0 lie just inside the working
// range.
TEST(Real48, FailingOperations) {
  struct Case {
    const char* what;
    std::function<void()> body;
    int code;
  };
  const Case cases[] = {
      {"divide by zero", [] { Real48(1.0) / Real48(); }, 200},
      {"overflow *", [] { Real48::Max() * Real48(2.0); }, 205},
      {"overflow +", [] { Real48::Max() + Real48::Max(); }, 205},
      {"sqr", [] { num::Sqr(Real48(1e20)); }, 205},
      {"sqrt -1", [] { num::Sqrt(Real48(-1.0)); }, 207},
      {"ln 0", [] { num::Ln(Real48()); }, 207},
      {"ln -1", [] { num::Ln(Real48(-1.0)); }, 207},
      {"exp 100", [] { num::Exp(Real48(100.0)); }, 205},
      {"exp -100", [] { num::Exp(Real48(-100.0)); }, 205},
      {"exp -88", [] { num::Exp(Real48(-88.0)); }, 0},
      {"exp 88", [] { num::Exp(Real48(88.0)); }, 0},
      {"from 1e39", [] { Real48(1e39); }, 205},
      {"sqrt 0", [] { num::Sqrt(Real48()); }, 0},
  };
  for (const auto& c : cases) EXPECT_EQ(RunErrorOf(c.body), c.code) << c.what;
}

// Results below the smallest exponent become zero rather than failing, unlike the overflows above
// that raise a run error.
TEST(Real48, UnderflowBecomesZero) {
  Real48 tiny = Real48::MinPositive();
  EXPECT_EQ(tiny.ToBytes(), (Bytes{0x01, 0, 0, 0, 0, 0}));
  EXPECT_TRUE((tiny / Real48(4.0)).IsZero());
  EXPECT_TRUE((tiny * tiny).IsZero());
  EXPECT_TRUE(Real48(1e-40).IsZero());
  EXPECT_FALSE(num::Exp(Real48(-88.0)).IsZero());
}

// Exact equality is required where the true result is representable (sqrt 16, exp 0, ln 1); the
// other results may differ from the double result by up to 1e-12.
TEST(Real48, Functions) {
  EXPECT_EQ(num::Sqrt(Real48(16.0)).ToDouble(), 4.0);
  EXPECT_EQ(num::Exp(Real48()).ToDouble(), 1.0);
  EXPECT_EQ(num::Ln(Real48(1.0)).ToDouble(), 0.0);
  EXPECT_NEAR(num::ArcTan(Real48(1.0)).ToDouble(), M_PI / 4, 1e-12);
  EXPECT_NEAR(num::Sin(Real48(0.5)).ToDouble(), std::sin(0.5), 1e-12);
  // Cos(pi/2) with the Real48 pi is tiny, not zero.
  Real48 c = num::Cos(num::Pi() / Real48(2.0));
  EXPECT_FALSE(c.IsZero());
  // The rounded Pi differs from the true value by less than its last bit, so Cos returns only that
  // small difference.
  EXPECT_LT(std::fabs(c.ToDouble()), 1e-11);
}

// ---- exact reference: integer significands in 128 bits ----

struct Exact {
  // The sign is kept apart, so mant is always a magnitude.
  bool neg;
  unsigned __int128 mant;  // value = mant * 2^exp
  // The power of two of mant's lowest bit.
  int exp;
};

// frexp gives |x| = m * 2^k with m in [0.5, 1); scaling m by 2^40 gives the 40-bit integer
// significand, so value = mant * 2^(k - 40). For example, 1.0 gives m = 0.5 and k = 1, so mant =
// 2^39 and exp = -39.
Exact Split(Real48 r) {
  Exact e{r.ToDouble() < 0, 0, 0};
  if (r.IsZero()) return e;
  int k;
  double m = std::frexp(std::fabs(r.ToDouble()), &k);
  e.mant = static_cast<std::uint64_t>(std::ldexp(m, 40));
  e.exp = k - 40;
  return e;
}

// Position of the highest set bit, counting from 1: 0 gives 0, 5 gives 3.
int BitLength(unsigned __int128 n) {
  int l = 0;
  while (n) {
    ++l;
    n >>= 1;
  }
  return l;
}

// Rounds mant * 2^exp (plus anything below, which cannot decide a half when rounding away) to
// 40 bits, halves away from zero, as a double; 0 below 2^-128; nan when too large.
double RoundExact(bool neg, unsigned __int128 mant, int exp) {
  if (mant == 0) return 0;
  // The number of low bits to drop. A 42-bit mant gives shift 2, rest = its low two bits and half
  // = 2, so a rest of 2 or 3 rounds up; because a rest of exactly half also rounds up, ties go
  // away from zero.
  int shift = BitLength(mant) - 40;
  if (shift > 0) {
    unsigned __int128 rest = mant & ((static_cast<unsigned __int128>(1) << shift) - 1);
    unsigned __int128 half = static_cast<unsigned __int128>(1) << (shift - 1);
    mant >>= shift;
    exp += shift;
    // A carry can turn 40 one-bits into exactly 2^40; that value is still exact as a double, so
    // the later range checks still see the right value.
    if (rest >= half) ++mant;
  }
  double v = std::ldexp(static_cast<double>(static_cast<std::uint64_t>(mant)), exp);
  // Overflow is reported as NaN, which ExpectSame turns into an expected failure, and values too
  // small for the format become 0, as the underflow test expects.
  if (v >= std::ldexp(1.0, 127)) return NAN;
  if (v < std::ldexp(1.0, -128)) return 0;
  return neg ? -v : v;
}

// A zero operand returns the other operand unchanged. Otherwise the operand with the larger
// exponent is shifted up by the difference d, so both share y.exp, and the magnitudes are added or
// subtracted exactly; for unlike signs, the larger magnitude gives the sign.
double RefAdd(Real48 a, Real48 b) {
  Exact x = Split(a), y = Split(b);
  if (x.mant == 0) return b.ToDouble();
  if (y.mant == 0) return a.ToDouble();
  if (x.exp < y.exp) std::swap(x, y);
  int d = x.exp - y.exp;
  if (d > 80) return RoundExact(x.neg, x.mant, x.exp);  // y is far below half an ulp of x
  // With d at most 80 and a 40-bit mant, xm has at most 120 bits, so it fits in 128 bits without
  // loss.
  unsigned __int128 xm = x.mant << d, ym = y.mant;
  if (x.neg == y.neg) return RoundExact(x.neg, xm + ym, y.exp);
  if (xm >= ym) return RoundExact(x.neg, xm - ym, y.exp);
  // Equal magnitudes with opposite signs reach RoundExact with mant 0 and give 0.
  return RoundExact(y.neg, ym - xm, y.exp);
}

// Two 40-bit significands multiply to at most 80 bits, which is exact in 128 bits; the result is
// negative when exactly one operand is.
double RefMul(Real48 a, Real48 b) {
  Exact x = Split(a), y = Split(b);
  return RoundExact(x.neg != y.neg, x.mant * y.mant, x.exp + y.exp);
}

double RefDiv(Real48 a, Real48 b) {
  Exact x = Split(a), y = Split(b);
  if (x.mant == 0) return 0;
  // With both significands in [2^39, 2^40), shifting the dividend by 86 puts the quotient between
  // 2^85 and 2^87, well over 40 bits, so RoundExact always rounds it.
  unsigned __int128 q = (x.mant << 86) / y.mant;
  // Below the 86+ quotient bits only a sticky remainder is left, which cannot make a half.
  return RoundExact(x.neg != y.neg, q, x.exp - 86 - y.exp);
}

// Values with short significands make exact results and exact halves frequent.
Real48 RandomReal(std::mt19937_64& rng) {
  // The significand gets 1 to 40 bits.
  int bits = 1 + static_cast<int>(rng() % 40);
  // The mask keeps the low bits and the OR forces the top bit, so m is never zero and has exactly
  // that many significant bits.
  std::uint64_t m = (rng() & ((std::uint64_t{1} << bits) - 1)) | (std::uint64_t{1} << (bits - 1));
  // The exponent plus the bit count falls in [-60, 59], so magnitudes lie between 2^-61 and 2^59.
  int exp = static_cast<int>(rng() % 120) - 60 - bits;
  double v = std::ldexp(static_cast<double>(m), exp);
  return Real48(rng() & 1 ? -v : v);
}

// A NaN reference means the operation must fail with code 205. Otherwise it must succeed, stopping
// the test at the first unexpected failure, and must equal the reference exactly.
void ExpectSame(double ref, const std::function<Real48()>& op, const char* what, Real48 a,
                Real48 b) {
  int code = 0;
  Real48 got;
  code = RunErrorOf([&] { got = op(); });
  if (std::isnan(ref)) {
    EXPECT_EQ(code, 205) << what;
  } else {
    ASSERT_EQ(code, 0) << what;
    EXPECT_EQ(got.ToDouble(), ref) << what << " " << a.ToDouble() << " " << b.ToDouble();
  }
}

TEST(Real48, ArithmeticMatchesExactReference) {
  // A fixed seed gives the same 200000 pairs on every run.
  std::mt19937_64 rng(20261212);
  int halves = 0;
  for (int i = 0; i < 200000; ++i) {
    Real48 a = RandomReal(rng), b = RandomReal(rng);
    ExpectSame(
        RefAdd(a, b), [&] { return a + b; }, "+", a, b);
    ExpectSame(
        RefAdd(a, -b), [&] { return a - b; }, "-", a, b);
    ExpectSame(
        RefMul(a, b), [&] { return a * b; }, "*", a, b);
    ExpectSame(
        RefDiv(a, b), [&] { return a / b; }, "/", a, b);
    // Counts products whose dropped bits are exactly half, the tie cases where only the rounding
    // direction decides the result.
    Exact x = Split(a), y = Split(b);
    unsigned __int128 p = x.mant * y.mant;
    int shift = BitLength(p) - 40;
    if (shift > 0 && (p & ((static_cast<unsigned __int128>(1) << shift) - 1)) ==
                         (static_cast<unsigned __int128>(1) << (shift - 1)))
      ++halves;
  }
  EXPECT_GT(halves, 1000);  // the sample really exercises exact halves
}

TEST(Real48, HalfwayCasesRoundAwayFromZero) {
  // One's significand is 2^39 with exponent -39, so its last bit is worth 2^-39 and 2^-40 is
  // exactly half of it; 1 + 2^-40 is a tie and must round up to 1 + 2^-39.
  Real48 one(1.0), halfUlp(std::ldexp(1.0, -40));
  EXPECT_EQ((one + halfUlp).ToDouble(), 1.0 + std::ldexp(1.0, -39));
  EXPECT_EQ((-one - halfUlp).ToDouble(), -1.0 - std::ldexp(1.0, -39));
  // Just below the half rounds down.
  EXPECT_EQ((one + (halfUlp - Real48(std::ldexp(1.0, -80)))).ToDouble(), 1.0);
}

}  // namespace
