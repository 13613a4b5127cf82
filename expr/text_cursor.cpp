// Text cursor: blanks, upper case and tokens.
#include "expr/text_cursor.h"

namespace expr {

namespace {

// Characters that end a token.
constexpr std::string_view kTerminators = " %()*+,-/;=\\^";

bool IsTerminator(int c) {
  return c != kNoChar && kTerminators.find(static_cast<char>(c)) != kTerminators.npos;
}

}  // namespace

void SkipBlanks(std::string_view line, int& column) {
  while (CharAt(line, column) == ' ') ++column;
}

std::string UpperCase(std::string_view text) {
  std::string upper(text);
  for (char& c : upper) {
    // Only ASCII letters change.
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
  }
  return upper;
}

std::string_view ReadToken(std::string_view line, int& column) {
  int start = column;
  for (int c = CharAt(line, column); c != kNoChar && !IsTerminator(c); c = CharAt(line, column)) {
    ++column;
  }
  // A column that starts on a terminator, or outside the line, gives an empty token and leaves
  // column unchanged.
  if (column <= start) return {};
  // Columns are 1-based: for "AB+1" read from column 1 the loop stops on "+" at column 3, so this
  // is substr(0, 2), which is "AB".
  return line.substr(static_cast<std::size_t>(start - 1), static_cast<std::size_t>(column - start));
}

}  // namespace expr
