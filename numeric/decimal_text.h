// Decimal text of a Real48: the shortest decimal that reads back to the same six bytes.
#pragma once

#include <string>

#include "numeric/real48.h"

namespace num {

// The value of the shortest decimal (fewest significant digits, at most 17) whose nearest
// Real48 is x, as a double: 20.2 for the Real48 nearest 20.2, whose exact value is
// 20.20000000001164. Zero for zero.
double ShortestDecimal(Real48 x);

// The decimal exponents written plainly, as JavaScript writes numbers: 0.000001 up to
// 100000000000000000000 (which is 1e+20); smaller and larger values take the exponent form.
inline constexpr int kLeastPlainExponent = -6;
inline constexpr int kMostPlainExponent = 20;

// That decimal as text: plainly for decimal exponents in the range above ("20.2", "-0.5",
// "1000", "0.001"), else as digits and an exponent ("1e+21", "2.5e-07").
std::string ShortestDecimalText(Real48 x);

}  // namespace num
