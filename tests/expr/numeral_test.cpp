// Numerals: which tokens are numbers, and conversion to the nearest Real48 with ties away from
// zero, decided on the exact decimal value rather than on a rounded double.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "expr/numeral.h"
#include "tests/support/run_error.h"

namespace {

using num::Real48;
using Bytes = Real48::Bytes;

double Value(const std::string& token) {
  return expr::NumeralValue(token).ToDouble();
}

TEST(Numeral, Syntax) {
  struct Case {
    const char* token;
    double value;
  };
  const Case cases[] = {
      {"0", 0},      {"007", 7},    {"1.5E2", 150}, {"1.5e2", 150}, {"1.E2", 100},
      {"1.", 1},     {"2.50", 2.5}, {"0E5", 0},     {"0.000", 0},   {"12E0", 12},
      {"1E02", 100}, {"1E", 0},     {"1.2.3", 0},   {"30]", 0},     {"1e2x", 0},
      {"12abc", 0},  {".5", 0},     {"1E2.5", 0},   {"1EE2", 0},    {"", 0},
  };
  for (const Case& c : cases) EXPECT_EQ(Value(c.token), c.value) << c.token;
}

TEST(Numeral, NearestReal48) {
  EXPECT_EQ(expr::NumeralValue("0.1").ToBytes(), (Bytes{0x7D, 0xCD, 0xCC, 0xCC, 0xCC, 0x4C}));
  EXPECT_EQ(expr::NumeralValue("180").ToBytes(), (Bytes{0x88, 0x00, 0x00, 0x00, 0x00, 0x34}));
  EXPECT_EQ(expr::NumeralValue("3.1415926535897932").ToBytes(), num::Pi().ToBytes());
}

TEST(Numeral, TiesGoAwayFromZeroOnTheExactValue) {
  const double two40 = std::ldexp(1.0, 40);
  // 2^40 + 1 lies halfway between two Real48 values.
  EXPECT_EQ(Value("1099511627777"), two40 + 2);
  // Just below the half: a double would round it onto the half, and the half away.
  EXPECT_EQ(Value("1099511627776.99999999999999999999"), two40);
  EXPECT_EQ(Value("1099511627777.00000000000000000001"), two40 + 2);
  // 1 + 2^-40 is halfway between 1 and 1 + 2^-39.
  EXPECT_EQ(Value("1.0000000000009094947017729282379150390625"), 1 + std::ldexp(1.0, -39));
  EXPECT_EQ(Value("1.0000000000009094947017729282379150390624"), 1.0);
  EXPECT_EQ(Value("0.10000000000000000000000000000000000000000000000000000000000000001"),
            Value("0.1"));
  // 2^39 + 0.5 lies halfway as well; short numerals take another path than long ones.
  EXPECT_EQ(Value("549755813888.5"), 549755813889.0);
  EXPECT_EQ(Value("549755813888.4999999"), 549755813888.0);
  EXPECT_EQ(Value("549755813888.49999999999999999999"), 549755813888.0);
  EXPECT_EQ(Value("1844674407370955161E1"), Value("18446744073709551610"));
}

TEST(Numeral, Range) {
  EXPECT_EQ(Value("1.7E38"), Real48(1.7e38).ToDouble());
  EXPECT_EQ(RunErrorOf([] {
              expr::NumeralValue("170141183460469231731687303715884105727");
            }),  // 2^127 - 1
            205);
  EXPECT_EQ(RunErrorOf([] { expr::NumeralValue("1.8E38"); }), 205);
  EXPECT_EQ(RunErrorOf([] { expr::NumeralValue("1E39"); }), 205);
  EXPECT_EQ(RunErrorOf([] { expr::NumeralValue("1" + std::string(300, '0')); }), 205);
  EXPECT_EQ(Value("0." + std::string(38, '0') + "1"), 0);  // 1E-39, below 2^-128
  EXPECT_EQ(Value("0." + std::string(300, '0') + "1"), 0);
  // Just below 2^-128, rounding to 40 bits lifts it onto the smallest value.
  EXPECT_EQ(Value("0.0000000000000000000000000000000000000029387358770557"),
            Real48::MinPositive().ToDouble());
  EXPECT_EQ(Value("0." + std::string(38, '0') + "3"), Real48(3e-39).ToDouble());
  EXPECT_EQ(Value("1E-3"), 0);  // a sign is no part of a numeral
}

TEST(NumberWord, WholeWordDecimals) {
  struct Case {
    const char* word;
    double value;
  };
  const Case cases[] = {{"3", 3},    {"2.6", 2.6}, {"-1", -1}, {"+4", 4},       {"1e1", 10},
                        {".5", 0.5}, {"V1", 0},    {"3x", 0},  {"", 0},         {"1e99", 0},
                        {"--1", 0},  {"\t5", 0},   {"2.", 2},  {"1.5E-1", 0.15}};
  for (const auto& c : cases)
    EXPECT_EQ(expr::NumberWordValue(c.word).ToDouble(), num::Real48(c.value).ToDouble()) << c.word;
}

// The number word and the numeral read the same digits to the same value, rounded once.
TEST(NumberWord, SameValueAsTheNumeral) {
  for (const char* word :
       {"0.1", "2.675", "1.0000000000005", "123456789.123456789", "1E20", "1E38"}) {
    EXPECT_EQ(expr::NumberWordValue(word), expr::NumeralValue(word)) << word;
    EXPECT_EQ(expr::NumberWordValue(std::string("-") + word), -expr::NumeralValue(word)) << word;
  }
}

}  // namespace
