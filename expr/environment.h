// Expression environment: what expressions read and change besides their text, for one run of a
// script -- the ten variables and the random generator of "@RANDOM".
#pragma once

#include <array>

#include "numeric/real48.h"
#include "platform/runtime/random.h"

namespace expr {

inline constexpr int kVariableCount = 10;

struct Environment {
  // The variables "0".."9", indexed by their digit: 0 at start, kept for the whole run.
  std::array<num::Real48, kVariableCount> Variables{};
  rt::RandomNumbers Random;
};

}  // namespace expr
