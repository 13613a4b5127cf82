// Token kinds: what the character at the cursor starts, once blanks are skipped.
#pragma once

namespace expr {

enum class TokenKind {
  Operator,  // % ( ) * + - / = ^
  Variable,  // V v
  Number,    // 0..9
  Function,  // @
  Empty,     // ;
  Other,     // anything else, including "," and ".", and no character at all
};

// The kind of a character from CharAt (kNoChar is Other).
TokenKind KindOf(int c);

}  // namespace expr
