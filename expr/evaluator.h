// Expression evaluator: reads one expression or variable assignment from a line of script text
// at a cursor, computing while it reads, and leaves the cursor where the caller goes on.
//
// The evaluator reports nothing: text that is not an expression yields 0 or ends the
// expression. Failures of real arithmetic end the program as run-time errors.
#pragma once

#include <string_view>

#include "expr/environment.h"
#include "expr/text_cursor.h"
#include "numeric/real48.h"

namespace expr {

// How deep parentheses, "^" and function arguments may stand inside each other; an operand
// deeper than that yields nothing and is not consumed. No line of 255 characters comes near.
inline constexpr int kMaxNesting = 512;

// statement := "V" digit "=" expression | expression
// Evaluates one statement starting at column (1-based), with the run's variables and random
// numbers, and moves column: onto the last
// character of the expression or a blank after it, onto a "," that follows it, onto a ";" met
// where an operand was due, or past the end of the line when the line ends there. When the
// first non-blank character starts nothing, the value is 0 and column ends one before it.
num::Real48 Evaluate(std::string_view line, int& column, Environment& env);

}  // namespace expr
