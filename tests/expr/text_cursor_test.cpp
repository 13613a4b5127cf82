// Text cursor: blanks, the expected-character check with its report, upper case, tokens.
#include <gtest/gtest.h>

#include <sstream>
#include <string>

#include "expr/text_cursor.h"
#include "platform/runtime/console.h"
#include "platform/runtime/program.h"

namespace {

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

class ExpectChar : public ::testing::Test {
 protected:
  std::ostringstream out_, err_;
  rt::Console console_{out_, err_};
  rt::ExitChain exits_;
};

TEST_F(ExpectChar, StepsOverTheCharacter) {
  int column = 3;
  int code =
      rt::RunProgram(exits_, console_, [&] { expr::ExpectChar("12, 5", column, ',', console_); });
  EXPECT_EQ(code, 0);
  EXPECT_EQ(column, 4);
  EXPECT_EQ(err_.str(), "");
}

TEST_F(ExpectChar, ReportsAndEndsWithCode100) {
  struct Case {
    const char* line;
    int column;
  };
  const Case cases[] = {{"12 5", 3}, {"12 ,", 3}, {"12", 3}};  // a blank, past the end
  for (const Case& c : cases) {
    err_.str("");
    int column = c.column;
    bool returned = false;
    int code = rt::RunProgram(exits_, console_, [&] {
      expr::ExpectChar(c.line, column, ',', console_);
      returned = true;
    });
    EXPECT_EQ(code, 100) << c.line;
    EXPECT_FALSE(returned);
    EXPECT_EQ(err_.str(), "Error - , expected\n") << c.line;
    EXPECT_EQ(out_.str(), "");
  }
}

TEST(UpperCase, CapitalisesAsciiLettersOnly) {
  EXPECT_EQ(expr::UpperCase("gotoXy(1,z)"), "GOTOXY(1,Z)");
  EXPECT_EQ(expr::UpperCase("a\xE9\xFF{`"), "A\xE9\xFF{`");
  EXPECT_EQ(expr::UpperCase(""), "");
}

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
  int column = 2;
  EXPECT_EQ(expr::ReadToken("x)", column), "");
  EXPECT_EQ(column, 2);
}

}  // namespace
