// Expression evaluator: recursive descent over the text, one function per precedence level.
//
// Each level reads its operands and computes at once; there is no token list and no tree. The
// reader keeps the kind of the last classification, which the factor dispatches on and which
// decides the final cursor position.
#include "expr/evaluator.h"

#include <cstdint>

#include "expr/functions.h"
#include "expr/numeral.h"
#include "expr/token_kind.h"

namespace expr {

namespace {

using num::Real48;

bool IsDigit(int c) {
  return c >= '0' && c <= '9';
}

class Reader {
 public:
  Reader(std::string_view line, int& column, Environment& env)
      : line_(line), col_(column), env_(env) {}

  TokenKind kind() const { return kind_; }

  // Skips blanks and classifies the character at the cursor.
  void Classify() {
    SkipBlanks(line_, col_);
    kind_ = KindOf(Ch());
  }

  Real48 Statement();

 private:
  int Ch() const { return CharAt(line_, col_); }
  void Blanks() { SkipBlanks(line_, col_); }

  Real48 Expression();
  Real48 Term();
  Real48 Power();
  Real48 SignedOperand();
  Real48 Primary();
  Real48 Factor();
  Real48 FunctionCall();

  std::string_view line_;
  int& col_;
  Environment& env_;
  TokenKind kind_ = TokenKind::Other;
  int depth_ = 0;
};

// An operand that yields nothing (a missing operand, an unknown function, a function outside
// its domain) counts as 0.
const Real48 kNothing;

// statement := "V" digit "=" expression | expression
// A "V" not followed by a digit before the "=" names no variable: the right side is read and
// is the value, and nothing is stored.
Real48 Reader::Statement() {
  if (kind_ != TokenKind::Variable) return Expression();
  const int atV = col_;
  ++col_;
  Blanks();
  const int target = IsDigit(Ch()) ? Ch() - '0' : -1;
  ++col_;
  Classify();
  if (kind_ == TokenKind::Operator && Ch() == '=') {
    ++col_;
    Classify();
    Real48 result = Expression();
    if (target >= 0) env_.Variables[static_cast<std::size_t>(target)] = result;
    return result;
  }
  col_ = atV;
  return Expression();
}

// expression := term { ( "+" | "-" ) term }
Real48 Reader::Expression() {
  Real48 acc = Term();
  while (true) {
    Blanks();
    const int op = Ch();
    if (op != '+' && op != '-') return acc;
    ++col_;
    Classify();
    Real48 t = Term();
    acc = op == '+' ? acc + t : acc - t;
  }
}

// "%": both operands truncated to 32 bits; by zero gives 0; the sign follows the left operand.
Real48 Remainder(Real48 a, Real48 b) {
  const std::int64_t divisor = num::Trunc(b);
  const std::int64_t dividend = num::Trunc(a);
  if (divisor == 0) return Real48();
  return Real48(static_cast<std::int32_t>(dividend % divisor));
}

// term := power { ( "*" | "/" | "%" ) power }
Real48 Reader::Term() {
  Real48 acc = Power();
  while (true) {
    Blanks();
    const int op = Ch();
    if (op != '*' && op != '/' && op != '%') return acc;
    ++col_;
    Classify();
    Real48 p = Power();
    if (op == '*') {
      acc = acc * p;
    } else if (op == '/') {
      acc = p.IsZero() ? Real48() : acc / p;
    } else {
      acc = Remainder(acc, p);
    }
  }
}

// power := signed-operand [ "^" power ]
// Right to left; a base of 0 or less is the result unchanged.
Real48 Reader::Power() {
  if (depth_ > kMaxNesting) return kNothing;  // depth_ counts the powers around this one
  ++depth_;
  Real48 acc = SignedOperand();
  if (Ch() == '^') {
    ++col_;
    Classify();
    Real48 e = Power();
    if (acc > Real48()) acc = num::Exp(e * num::Ln(acc));
    Blanks();
  }
  --depth_;
  return acc;
}

// signed-operand := [ "+" | "-" ] primary
// The sign binds tighter than "^".
Real48 Reader::SignedOperand() {
  const int sign = Ch();
  if (sign == '+' || sign == '-') ++col_;
  Classify();
  Real48 v = Primary();
  return sign == '-' ? -v : v;
}

// primary := "(" expression any-character | factor
// The closing character is stepped over without being tested.
Real48 Reader::Primary() {
  if (kind_ != TokenKind::Operator || Ch() != '(') return Factor();
  ++col_;
  Classify();
  Real48 v = Expression();
  Blanks();
  ++col_;
  Blanks();
  return v;
}

// factor := "V" digit | numeral-token | function-call | nothing
Real48 Reader::Factor() {
  Real48 v = kNothing;
  switch (kind_) {
    case TokenKind::Variable:
      ++col_;
      Blanks();
      if (IsDigit(Ch())) {
        v = env_.Variables[static_cast<std::size_t>(Ch() - '0')];
        ++col_;
      }
      break;
    case TokenKind::Number:
      v = NumeralValue(ReadToken(line_, col_));
      break;
    case TokenKind::Function:
      v = FunctionCall();
      break;
    default:  // an operator other than "(", ";" or anything else: nothing, nothing consumed
      break;
  }
  Blanks();
  return v;
}

// function-call := "@" name [ any-character expression any-character ]
// The name is a token in any case; the characters around the argument are not tested.
Real48 Reader::FunctionCall() {
  ++col_;
  const Function* f = FindFunction(UpperCase(ReadToken(line_, col_)));
  if (f == nullptr) return kNothing;
  if (!f->takesArgument) return f->compute(Real48(), env_.Random).value_or(kNothing);
  ++col_;
  Real48 x = Expression();
  Real48 v = f->compute(x, env_.Random).value_or(kNothing);
  ++col_;
  return v;
}

}  // namespace

Real48 Evaluate(std::string_view line, int& column, Environment& env) {
  Real48 result;
  Reader reader(line, column, env);
  reader.Classify();
  if (reader.kind() != TokenKind::Other && reader.kind() != TokenKind::Empty) {
    result = reader.Statement();
  }
  // Back by one so that the caller's step lands after the expression; a "," stays for the
  // caller to consume, a ";" for its step, and past the end nothing moves.
  const int c = CharAt(line, column);
  if (reader.kind() != TokenKind::Empty && c != kNoChar && c != ',') --column;
  return result;
}

}  // namespace expr
