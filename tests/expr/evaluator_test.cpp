// Expression evaluator: values and final cursor positions, assignments, functions, the
// run-time errors of real arithmetic, the random sequence and deep nesting.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "expr/evaluator.h"
#include "numeric/real48.h"
#include "platform/runtime/random.h"
#include "tests/support/run_error.h"

namespace {

using num::Real48;

class Evaluator : public ::testing::Test {
 protected:
  Real48& Var(int d) { return env.Variables[static_cast<std::size_t>(d)]; }
  expr::Environment env;
};

struct Case {
  const char* line;
  int column;    // where Evaluate starts
  double value;  // exact
  int end;       // where Evaluate leaves the cursor
};

void ExpectCases(expr::Environment& env, const std::vector<Case>& cases) {
  for (const Case& c : cases) {
    int column = c.column;
    Real48 v = expr::Evaluate(c.line, column, env);
    EXPECT_EQ(v.ToDouble(), c.value) << "'" << c.line << "'";
    EXPECT_EQ(column, c.end) << "'" << c.line << "'";
  }
}

TEST_F(Evaluator, PrecedenceAndAssociativity) {
  ExpectCases(env, {
                       {"3+4*2", 1, 11, 6},
                       {"(3+4)*2", 1, 14, 8},
                       {"2^3^2", 1, 512, 6},  // right to left: 2^9
                       {"10-4-3", 1, 3, 7},   // left to right
                       {"4 - 1", 1, 3, 6},
                       {"-2^2", 1, -2, 5},  // the sign binds first; a base <= 0 is the result
                       {"2^-1", 1, 0.5, 5},
                       {"0^3", 1, 0, 4},
                       {"3--2", 1, 5, 5},  // a sign after an operator
                       {"--2", 1, -2, 4},  // a sign before a sign reads nothing: 0 - 2
                       {"-(2+1)*2", 1, -6, 9},
                   });
}

TEST_F(Evaluator, DivisionAndRemainder) {
  ExpectCases(env, {
                       {"7%3", 1, 1, 4},
                       {"-7%3", 1, -1, 5},  // the remainder takes the sign of the left operand
                       {"7%-3", 1, 1, 5},
                       {"7.9%2.5", 1, 1, 8},  // truncated operands: 7 % 2
                       {"5/0", 1, 0, 4},
                       {"5%0.4", 1, 0, 6},  // the divisor truncates to 0
                       {"-2147483648%-1", 1, 0, 15},
                       {"1/4", 1, 0.25, 4},
                   });
}

TEST_F(Evaluator, Numbers) {
  ExpectCases(env, {
                       {"1.5E2", 1, 150, 6},
                       {"1e2", 1, 100, 4},
                       {"1.E2", 1, 100, 5},
                       {"1.", 1, 1, 3},
                       {"1E-2", 1, -2, 5},    // the token "1E" is no numeral; then minus 2
                       {"30]", 1, 0, 4},      // "]" is part of the token
                       {"12abc+1", 1, 1, 8},  // so are letters
                       {"3\t+1", 1, 1, 5},    // and a tab
                       {"#.5", 2, 0, 1},      // a number starts with a digit
                   });
}

TEST_F(Evaluator, FinalCursor) {
  ExpectCases(env,
              {
                  {"12 , 5", 1, 12, 4},   // on the ","
                  {"12, 5", 1, 12, 3},    // on the ","
                  {"12 5", 1, 12, 3},     // on the blank before "5"
                  {"12", 1, 12, 3},       // past the end
                  {"3 * 4 P", 1, 12, 6},  // on the blank before "P"
                  {"#x+1", 2, 0, 1},      // nothing read: back onto the character before "x"
                  {"#  x", 2, 0, 3},      // blanks are passed first
                  {"G ,", 2, 0, 3},       // a "," first: it stays under the cursor
                  {"; P", 1, 0, 1},       // ";" stays, for the caller's step
                  {"  ;", 1, 0, 3},
                  {"3+;", 1, 3, 3},  // an operand due at ";": nothing, and the cursor stays on it
                  {"", 1, 0, 1},
                  {"   ", 1, 0, 4},
              });
}

TEST_F(Evaluator, ParenthesesCloseOnAnyCharacter) {
  ExpectCases(env,
              {
                  {"(1+2", 1, 3, 6},      // the missing ")" is stepped over all the same
                  {"(1+2 ] P", 1, 3, 7},  // "]" closes as well as ")"
                  {"(1+2] P", 1, 1, 8},   // but "2]" is one token, no numeral; "P" is stepped over
                  {"( 1 + 2 ) P", 1, 3, 10},
                  {"((((1))))", 1, 1, 10},
              });
}

TEST_F(Evaluator, MissingOperandsCountZero) {
  ExpectCases(env, {
                       {"5*", 1, 0, 3},
                       {"5+", 1, 5, 3},
                       {"5/", 1, 0, 3},
                       {"2^", 1, 1, 3},  // 2^0
                       {"-", 1, 0, 2},
                       {"+", 1, 0, 2},
                       {"5+@LN(-1)", 1, 5, 10},
                       {"5*)", 1, 0, 2},  // ")" is no operand: nothing, and the cursor before it
                   });
}

TEST_F(Evaluator, Assignments) {
  int column = 1;
  EXPECT_EQ(expr::Evaluate("V1=4", column, env).ToDouble(), 4);
  EXPECT_EQ(column, 5);
  EXPECT_EQ(Var(1).ToDouble(), 4);

  column = 1;
  EXPECT_EQ(expr::Evaluate("V1 = V1 + 1", column, env).ToDouble(), 5);
  EXPECT_EQ(column, 12);
  EXPECT_EQ(Var(1).ToDouble(), 5);

  column = 1;
  EXPECT_EQ(expr::Evaluate("V 1 = 2", column, env).ToDouble(), 2);
  EXPECT_EQ(Var(1).ToDouble(), 2);

  column = 1;
  EXPECT_EQ(expr::Evaluate("v9=1.5 P", column, env).ToDouble(), 1.5);
  EXPECT_EQ(column, 7);  // on the blank before "P"
  EXPECT_EQ(Var(9).ToDouble(), 1.5);
}

TEST_F(Evaluator, ReadingAVariableAssignsNothing) {
  Var(1) = Real48(4);
  ExpectCases(env,
              {
                  {"V1+2", 1, 6, 5},
                  {"V12", 1, 4, 2},  // variable 1; the cursor on "1", the "2" left for the caller
                  {"V 1*V1", 1, 16, 7},
                  {"Vx+1", 1, 0, 1},  // "V" without a digit is 0, and "x" ends the expression
                  {"V", 1, 0, 2},
                  {"V=5", 1, 0, 1},  // no digit and nothing after "=" is read
              });
  EXPECT_EQ(Var(1).ToDouble(), 4);
}

TEST_F(Evaluator, AssignmentOnlyAtTheStart) {
  int column = 1;
  EXPECT_EQ(expr::Evaluate("V1=V2=3", column, env).ToDouble(), 0);
  EXPECT_EQ(column, 5);  // on the "2": the second "=" ends the expression
  EXPECT_EQ(Var(1).ToDouble(), 0);
  EXPECT_EQ(Var(2).ToDouble(), 0);

  column = 1;
  EXPECT_EQ(expr::Evaluate("2+V3=7", column, env).ToDouble(), 2);
  EXPECT_EQ(Var(3).ToDouble(), 0);
}

TEST_F(Evaluator, AssignmentWithoutADigitStoresNowhere) {
  for (int d = 0; d < 10; ++d) Var(d) = Real48(d + 100);
  int column = 1;
  EXPECT_EQ(expr::Evaluate("Vx=5 P", column, env).ToDouble(), 5);
  EXPECT_EQ(column, 5);  // as after an assignment: on the blank before "P"
  for (int d = 0; d < 10; ++d) EXPECT_EQ(Var(d).ToDouble(), d + 100) << d;
}

TEST_F(Evaluator, EveryDigitNamesItsVariable) {
  for (int d = 0; d < 10; ++d) {
    std::string line = "V" + std::to_string(d) + "=" + std::to_string(d * 3);
    int column = 1;
    expr::Evaluate(line, column, env);
  }
  for (int d = 0; d < 10; ++d) {
    std::string line = "V" + std::to_string(d);
    int column = 1;
    EXPECT_EQ(expr::Evaluate(line, column, env).ToDouble(), d * 3) << d;
  }
  env = {};
  for (int d = 0; d < 10; ++d) EXPECT_TRUE(Var(d).IsZero());
}

TEST_F(Evaluator, ExactFunctionValues) {
  const Real48 pi = num::Pi();
  ExpectCases(env, {
                       {"@SIN(0)", 1, 0, 8},
                       {"@COS(0)", 1, 1, 8},
                       {"@TAN(0)", 1, 0, 8},
                       {"@sqr(3)", 1, 9, 8},  // the square, not the root; names in any case
                       {"@SQR(3) P", 1, 9, 8},
                       {"@ABS(-3)", 1, 3, 9},
                       {"@ABS(-3 )", 1, 3, 10},
                       {"@EXP(0)", 1, 1, 8},
                       {"@LN(1)", 1, 0, 7},
                       {"@LN(-1)", 1, 0, 8},  // outside the domain: nothing
                       {"@LN(0)", 1, 0, 7},
                       {"@LOG10(0)", 1, 0, 10},
                       {"@COTAN(0)", 1, 0, 10},  // sin 0 = 0
                       {"@ARCTAN(0)", 1, 0, 11},
                       {"@ARCCOS(1)", 1, 1, 11},  // x >= 1: x itself
                       {"@ARCCOS(0)", 1, 0, 11},  // x = 0: x itself
                       {"@ARCCOS(2)", 1, 2, 11},
                       {"@ARCCOS(-1)", 1, 0, 12},  // arctan(0 / -1)
                       {"@PI*2", 1, (pi * Real48(2)).ToDouble(), 6},
                       {"@pi", 1, pi.ToDouble(), 4},
                       {"@E", 1, num::Exp(Real48(1)).ToDouble(), 3},
                       {"@e+1", 1, (num::Exp(Real48(1)) + Real48(1)).ToDouble(), 5},
                       {"@FOO(3)", 1, 0, 4},  // unknown: nothing, and nothing more is read
                       {"@PI]", 1, 0, 5},     // the name is a token: "PI]"
                       {"@SQR(@SQR(2))", 1, 16, 14},
                   });
}

TEST_F(Evaluator, TranscendentalFunctionValues) {
  struct Near {
    const char* line;
    double value;
  };
  const Near cases[] = {
      {"@LOG10(1000)", 3},
      {"@LOG2(8)", 3},
      {"@ARCCOS(0.5)", 1.0471975511965976},
      {"@ARCCOS(-0.5)", -1.0471975511965976},  // arctan's quadrant, not arccos's
      {"@SIN(@PI/6)", 0.5},
      {"@COS(@PI/3)", 0.5},
      {"@TAN(@PI/4)", 1},
      {"@COTAN(@PI/4)", 1},
      {"@ARCTAN(1)*4", M_PI},
      {"@EXP(1)", M_E},
      {"@LN(@E)", 1},
      {"2^0.5", M_SQRT2},
      {"10^-1", 0.1},
      {"2 ^ 10", 1024},
  };
  for (const Near& c : cases) {
    int column = 1;
    double v = expr::Evaluate(c.line, column, env).ToDouble();
    EXPECT_NEAR(v, c.value, 1e-10 * std::max(1.0, std::fabs(c.value))) << c.line;
  }
}

TEST_F(Evaluator, FailuresOfRealArithmetic) {
  struct Failure {
    const char* line;
    int code;
  };
  const Failure cases[] = {
      {"1E38*10", 205},
      {"1E30/(1/1E30)", 205},
      {"1E38+1E38", 205},
      {"2^200", 205},    // exp of 138.6
      {"0.5^200", 205},  // exp of -138.6
      {"@EXP(89)", 205},
      {"@EXP(-89)", 205},
      {"@SQR(1E20)", 205},
      {"2E38", 205},  // a numeral beyond the range
      {"1E99999999999999999999", 205},
      {"3000000000%2", 207},
      {"5%3000000000", 207},
      {"1E20%0.4", 207},  // both operands are truncated before the zero test
      {"@RANDOM(3000000000)", 207},
      {"@ARCCOS(-1.5)", 207},  // square root of a negative number
  };
  for (const Failure& c : cases) {
    EXPECT_EQ(RunErrorOf([&] {
                int column = 1;
                expr::Evaluate(c.line, column, env);
              }),
              c.code)
        << c.line;
  }
  EXPECT_EQ(RunErrorOf([&] {
              int column = 1;
              expr::Evaluate("@EXP(88)+1E-39%1", column, env);
            }),
            0);
}

TEST_F(Evaluator, FailedAssignmentStoresNothing) {
  Var(1) = Real48(7);
  EXPECT_EQ(RunErrorOf([&] {
              int column = 1;
              expr::Evaluate("V1=1E38*1E38", column, env);
            }),
            205);
  EXPECT_EQ(Var(1).ToDouble(), 7);
}

std::vector<double> Draws(expr::Environment& env, const char* line, int count) {
  std::vector<double> values;
  for (int i = 0; i < count; ++i) {
    int column = 1;
    values.push_back(expr::Evaluate(line, column, env).ToDouble());
  }
  return values;
}

// The generator's first draws from its fixed start.
std::vector<double> Generator(std::uint32_t n, int count) {
  rt::RandomNumbers random;
  std::vector<double> values;
  for (int i = 0; i < count; ++i) values.push_back(random.Random(n));
  return values;
}

TEST_F(Evaluator, RandomIsTheSameSequenceOnEveryRun) {
  std::vector<double> first = Draws(env, "@RANDOM(6)", 40);
  env.Random = {};
  EXPECT_EQ(Draws(env, "@RANDOM(6)", 40), first);
  for (double v : first) {
    EXPECT_GE(v, 0);
    EXPECT_LT(v, 6);
    EXPECT_EQ(v, std::trunc(v));
  }
  EXPECT_EQ(Generator(6, 40), first);
}

TEST_F(Evaluator, RandomTakesTheLow16BitsOfItsTruncatedArgument) {
  std::vector<double> expected = Generator(6, 10);
  env.Random = {};
  EXPECT_EQ(Draws(env, "@RANDOM(65542.9)", 10), expected);  // 65542 = 0x10006

  expected = Generator(65535, 10);
  env.Random = {};
  EXPECT_EQ(Draws(env, "@RANDOM(-1)", 10), expected);  // 0xFFFF, unsigned

  ExpectCases(env, {{"@RANDOM(0)", 1, 0, 11}, {"@RANDOM(65536)", 1, 0, 15}});
}

std::string Repeat(const std::string& s, int n) {
  std::string out;
  for (int i = 0; i < n; ++i) out += s;
  return out;
}

TEST_F(Evaluator, AFullLineOfParentheses) {
  std::string line = Repeat("(", 254) + "7";
  int column = 1;
  EXPECT_EQ(expr::Evaluate(line, column, env).ToDouble(), 7);
  EXPECT_EQ(column, 256 + 254);  // every level steps over a closing character, here none

  line = Repeat("(", 255);
  column = 1;
  EXPECT_EQ(expr::Evaluate(line, column, env).ToDouble(), 0);

  line = Repeat("(", 127) + "7" + Repeat(")", 127);
  column = 1;
  EXPECT_EQ(expr::Evaluate(line, column, env).ToDouble(), 7);
  EXPECT_EQ(column, 256);
}

TEST_F(Evaluator, NestingBeyondTheLimitYieldsNothing) {
  const int limit = expr::kMaxNesting;
  std::string line = Repeat("(", limit) + "7" + Repeat(")", limit);
  int column = 1;
  EXPECT_EQ(expr::Evaluate(line, column, env).ToDouble(), 7);
  EXPECT_EQ(column, static_cast<int>(line.size()) + 1);

  line = Repeat("(", limit + 1) + "7" + Repeat(")", limit + 1);
  column = 1;
  EXPECT_EQ(expr::Evaluate(line, column, env).ToDouble(), 0);

  for (const std::string& deep : {Repeat("(", 200000), Repeat("0^", 200000) + "0",
                                  Repeat("@SIN(", 200000), Repeat("-(", 200000)}) {
    column = 1;
    EXPECT_EQ(expr::Evaluate(deep, column, env).ToDouble(), 0);
  }
}

}  // namespace
