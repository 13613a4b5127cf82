// Script variables: the module's only state.
#include "expr/variables.h"

namespace expr {

namespace {

std::array<num::Real48, kVariableCount> g_variables{};

}  // namespace

std::array<num::Real48, kVariableCount>& Variables() {
  return g_variables;
}

void ResetVariables() {
  g_variables.fill(num::Real48());
}

}  // namespace expr
