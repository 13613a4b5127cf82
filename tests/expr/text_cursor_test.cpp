// Text cursor: blanks, upper case, tokens.
#include <gtest/gtest.h>

#include <string>

#include "expr/text_cursor.h"

namespace {

// The cases show that only the space character counts as a blank: a tab stops the skip, and a
// column already past the end, as with "ab" from 3 or the empty line, stays where it is.
TEST(SkipBlanks, PassesSpacesOnly) {
  struct Case {
    const char* line;
    int column;
    int end;
  };
  const Case cases[] = {
      {"  x", 1, 3}, {"x  ", 1, 1}, {"\tx", 1, 1}, {"a   ", 2, 5}, {"ab", 3, 3}, {"", 1, 1},
  };
  for (const Case& c : cases) {
    int column = c.column;
    expr::SkipBlanks(c.line, column);
    EXPECT_EQ(column, c.end) << "'" << c.line << "' from " << c.column;
  }
}

TEST(UpperCase, CapitalisesAsciiLettersOnly) {
  EXPECT_EQ(expr::UpperCase("gotoXy(1,z)"), "GOTOXY(1,Z)");
  EXPECT_EQ(expr::UpperCase("a\xE9\xFF{`"), "A\xE9\xFF{`");
  EXPECT_EQ(expr::UpperCase(""), "");
}

// Each terminator in the first set ends the token and leaves the cursor on it, at column 3; every
// character in the second set, including ".", "E", "V", digits and the tab, joins the token, which
// then runs to the end of the line and leaves the cursor at column 5.
TEST(ReadToken, EndsAtATerminator) {
  for (char t : std::string(" %()*+,-/;=\\^")) {
    std::string line = std::string("ab") + t + "c";
    int column = 1;
    EXPECT_EQ(expr::ReadToken(line, column), "ab") << t;
    EXPECT_EQ(column, 3) << t;
  }
  for (char t : std::string("[]<>!.\t@V0Ee\"'")) {
    std::string line = std::string("ab") + t + "c";
    int column = 1;
    EXPECT_EQ(expr::ReadToken(line, column), line) << t;
    EXPECT_EQ(column, 5) << t;
  }
  // A terminator right under the cursor gives an empty token and the cursor does not move.
  int column = 2;
  EXPECT_EQ(expr::ReadToken("x)", column), "");
  EXPECT_EQ(column, 2);
}

}  // namespace
