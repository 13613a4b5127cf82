// Named functions of expressions: "@" name, with or without one argument.
#pragma once

#include <optional>
#include <string_view>

#include "numeric/real48.h"
#include "platform/runtime/random.h"

namespace expr {

struct Function {
  std::string_view name;  // upper case
  bool takesArgument;     // false: "E" and "PI"
  // The value for argument x (ignored without an argument); nothing outside the domain. Only
  // "RANDOM" draws on the generator.
  std::optional<num::Real48> (*compute)(num::Real48 x, rt::RandomNumbers& random);
};

// The function of that upper-case name, or nullptr.
const Function* FindFunction(std::string_view name);

}  // namespace expr
