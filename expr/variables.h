// Script variables: the ten values "0".."9" that assignments write and expressions read.
#pragma once

#include <array>

#include "numeric/real48.h"

namespace expr {

inline constexpr int kVariableCount = 10;

// The variables, indexed by their digit; they keep their values for the whole run.
std::array<num::Real48, kVariableCount>& Variables();

// All ten back to 0, as at start-up.
void ResetVariables();

}  // namespace expr
