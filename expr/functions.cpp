// Named functions: the table and the domain rules of each entry.
#include "expr/functions.h"

#include <array>

namespace expr {

namespace {

using num::Real48;
using Result = std::optional<Real48>;

const Real48 kZero;
const Real48 kOne(1);

Result Sine(Real48 x, rt::RandomNumbers&) {
  return num::Sin(x);
}
Result Cosine(Real48 x, rt::RandomNumbers&) {
  return num::Cos(x);
}

Result Tangent(Real48 x, rt::RandomNumbers&) {
  Real48 c = num::Cos(x);
  if (c == kZero) return std::nullopt;
  return num::Sin(x) / c;
}

Result Cotangent(Real48 x, rt::RandomNumbers&) {
  Real48 s = num::Sin(x);
  if (s == kZero) return std::nullopt;
  return num::Cos(x) / s;
}

Result Square(Real48 x, rt::RandomNumbers&) {
  return num::Sqr(x);
}
Result Absolute(Real48 x, rt::RandomNumbers&) {
  return num::Abs(x);
}

Result NaturalLog(Real48 x, rt::RandomNumbers&) {
  if (x <= kZero) return std::nullopt;
  return num::Ln(x);
}

// The base's logarithm is computed from the Real48 base at each call.
Result LogBase(Real48 x, std::int32_t base) {
  if (x <= kZero) return std::nullopt;
  return num::Ln(x) / num::Ln(Real48(base));
}
Result Log10(Real48 x, rt::RandomNumbers&) {
  return LogBase(x, 10);
}
Result Log2(Real48 x, rt::RandomNumbers&) {
  return LogBase(x, 2);
}

Result Exponential(Real48 x, rt::RandomNumbers&) {
  return num::Exp(x);
}
Result ArcTangent(Real48 x, rt::RandomNumbers&) {
  return num::ArcTan(x);
}

// arctan(sqrt(1 - x*x) / x) for x <> 0 and x < 1, else x itself. Below -1 the square root
// fails (207); negative x gives a negative angle.
Result ArcCosine(Real48 x, rt::RandomNumbers&) {
  if (x == kZero || !(x < kOne)) return x;
  return num::ArcTan(num::Sqrt(kOne - x * x) / x);
}

// A whole number 0 <= r < n, n the low 16 bits of x truncated, unsigned; 0 when n is 0.
Result RandomBelow(Real48 x, rt::RandomNumbers& random) {
  auto n = static_cast<std::uint16_t>(num::Trunc(x) & 0xFFFF);
  return Real48(static_cast<std::int32_t>(random.Random(n)));
}

Result EulerE(Real48, rt::RandomNumbers&) {
  return num::Exp(kOne);
}
Result PiValue(Real48, rt::RandomNumbers&) {
  return num::Pi();
}

const std::array<Function, 15> kFunctions{{
    {"SIN", true, Sine},
    {"COS", true, Cosine},
    {"TAN", true, Tangent},
    {"COTAN", true, Cotangent},
    {"SQR", true, Square},
    {"ABS", true, Absolute},
    {"LN", true, NaturalLog},
    {"LOG10", true, Log10},
    {"LOG2", true, Log2},
    {"EXP", true, Exponential},
    {"ARCTAN", true, ArcTangent},
    {"ARCCOS", true, ArcCosine},
    {"RANDOM", true, RandomBelow},
    {"E", false, EulerE},
    {"PI", false, PiValue},
}};

}  // namespace

const Function* FindFunction(std::string_view name) {
  for (const Function& f : kFunctions) {
    if (f.name == name) return &f;
  }
  return nullptr;
}

}  // namespace expr
