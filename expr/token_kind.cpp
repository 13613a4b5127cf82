// Token kinds: the classification table.
#include "expr/token_kind.h"

#include <string_view>

#include "expr/text_cursor.h"

namespace expr {

namespace {

constexpr std::string_view kOperators = "%()*+-/=^";

}  // namespace

TokenKind KindOf(int c) {
  if (c == kNoChar) return TokenKind::Other;
  const char ch = static_cast<char>(c);
  // Operators are tested first; "," and "." are not in the list, so they fall through to Other.
  if (kOperators.find(ch) != kOperators.npos) return TokenKind::Operator;
  if (ch == 'V' || ch == 'v') return TokenKind::Variable;
  if (ch >= '0' && ch <= '9') return TokenKind::Number;
  if (ch == '@') return TokenKind::Function;
  // Only ";" is Empty; every character not listed, including any letter other than V, ends as
  // Other.
  if (ch == ';') return TokenKind::Empty;
  return TokenKind::Other;
}

}  // namespace expr
