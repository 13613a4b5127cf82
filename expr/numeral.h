// Numerals: the decimal numbers of expressions and their exact conversion to Real48.
#pragma once

#include <string_view>

#include "numeric/real48.h"

namespace expr {

// numeral := digit { digit } [ "." { digit } ] [ ( "E" | "e" ) digit { digit } ]
// The Real48 nearest to the numeral's exact value (halves away from zero); a token that is not
// a numeral is 0. Beyond the Real48 range: run-time error 205; below it: 0.
num::Real48 NumeralValue(std::string_view token);

}  // namespace expr
