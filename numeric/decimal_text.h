// Decimal text of a Real48: the shortest decimal that reads back to the same six bytes.
#pragma once

#include <string>

#include "numeric/real48.h"

namespace num {

// The value of the shortest decimal (fewest significant digits, at most 17) whose nearest
// Real48 is x, as a double: 20.2 for the Real48 nearest 20.2, whose exact value is
// 20.20000000001164. Zero for zero.
double ShortestDecimal(Real48 x);

// That decimal as text, in the shorter of plain and exponent notation: "20.2", "-0.5", "1e+30".
std::string ShortestDecimalText(Real48 x);

}  // namespace num
