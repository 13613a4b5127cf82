// Text cursor: reading a line of script text at a 1-based column, without ever changing it.
//
// Positions before column 1 or past the end of the line hold no character: they are never a
// blank, a digit or an operator.
#pragma once

#include <string>
#include <string_view>

namespace expr {

// No character at this position.
inline constexpr int kNoChar = -1;

// The character at column (0..255), or kNoChar outside the line.
inline int CharAt(std::string_view line, int column) {
  if (column < 1 || column > static_cast<int>(line.size())) return kNoChar;
  return static_cast<unsigned char>(line[column - 1]);
}

// Moves column forward over blanks (the space character only).
void SkipBlanks(std::string_view line, int& column);

// A copy with "a".."z" made capitals; every other character unchanged.
std::string UpperCase(std::string_view text);

// token := { any character but a terminator }
// terminator := " " | "%" | "(" | ")" | "*" | "+" | "," | "-" | "/" | ";" | "=" | "\" | "^"
// The characters from column up to the first terminator or the end of the line; column is left
// on the terminator (or past the end).
std::string_view ReadToken(std::string_view line, int& column);

}  // namespace expr
