// Decimal text of a Real48: the shortest decimal, and that it always reads back to the same bytes.
#include <gtest/gtest.h>

#include <cstdlib>
#include <random>
#include <string>

#include "numeric/decimal_text.h"

namespace {

using num::Real48;

TEST(DecimalText, ShowsTheShortestDecimalThatReadsBack) {
  struct Case {
    Real48 value;
    const char* text;
  };
  const Case cases[] = {
      {Real48(20.2), "20.2"},  // exactly 20.20000000001164
      {Real48(0.1), "0.1"},
      {Real48(-0.5), "-0.5"},
      {Real48(), "0"},
      {Real48(160), "160"},
      {Real48(-309.2915208940394), "-309.291520894"},
      {Real48(1e30), "1e+30"},
      {Real48(1) / Real48(3), "0.3333333333335"},
      {Real48(2.5e-7), "2.5e-07"},
      // Plain from a millionth up to below 1e21, the exponent form beyond; signs alike.
      {Real48(1000), "1000"},
      {Real48(-1000), "-1000"},
      {Real48(100000), "100000"},
      {Real48(1e20), "100000000000000000000"},
      {Real48(-1e20), "-100000000000000000000"},
      {Real48(1e21), "1e+21"},
      {Real48(-1e21), "-1e+21"},
      {Real48(0.001), "0.001"},
      {Real48(-0.001), "-0.001"},
      {Real48(0.000001), "0.000001"},
      {Real48(1e-7), "1e-07"},
      {Real48(-1e-7), "-1e-07"},
      {Real48(123456.789), "123456.789"},
      {Real48(-0.0123), "-0.0123"},
      {Real48(9.5), "9.5"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(num::ShortestDecimalText(c.value), c.text) << c.value.ToDouble();
  }
}

// Any six bytes with a non-zero exponent, the extremes included, come back from their text.
TEST(DecimalText, EveryValueReadsBackToItsOwnBytes) {
  std::mt19937_64 random(48);
  std::vector<Real48> values = {Real48::Max(), -Real48::Max(), Real48::MinPositive(),
                                -Real48::MinPositive()};
  for (int i = 0; i < 20000; ++i) {
    Real48::Bytes b;
    for (auto& byte : b) byte = static_cast<std::uint8_t>(random());
    if (b[0] == 0) b[0] = 1;
    values.push_back(Real48::FromBytes(b));
  }
  for (Real48 x : values) {
    const std::string text = num::ShortestDecimalText(x);
    EXPECT_EQ(Real48::FromLongDouble(std::strtold(text.c_str(), nullptr)).ToBytes(), x.ToBytes())
        << text;
    // At most a sign and 21 places: "-100000000000000000000", "-0.0000012345678901234".
    EXPECT_LE(text.size(), 22u) << text;
  }
}

}  // namespace
