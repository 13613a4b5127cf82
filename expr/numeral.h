// Numerals: the decimal numbers of script text and their one exact conversion to Real48.
#pragma once

#include <string_view>

#include "numeric/real48.h"

namespace expr {

// numeral := digit { digit } [ "." { digit } ] [ ( "E" | "e" ) digit { digit } ]
// The Real48 nearest to the numeral's exact value (halves away from zero); a token that is not
// a numeral is 0. Beyond the Real48 range: run-time error 205; below it: 0.
num::Real48 NumeralValue(std::string_view token);

// number-word := [ "+" | "-" ] mantissa [ ( "E" | "e" ) [ "+" | "-" ] digit { digit } ]
// mantissa := digit { digit } [ "." { digit } ] | "." digit { digit }
// A whole word read as a decimal number (the "E" command's slot number), by the same exact
// conversion; a word that is not such a number, or a value beyond the Real48 range, is 0.
num::Real48 NumberWordValue(std::string_view word);

}  // namespace expr
