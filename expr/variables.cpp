// Script variables: the module's only state.
#include "expr/variables.h"

namespace expr {

namespace {

std::array<geo::Real48, kVariableCount> g_variables{};

}  // namespace

std::array<geo::Real48, kVariableCount>& Variables() {
  return g_variables;
}

void ResetVariables() {
  g_variables.fill(geo::Real48());
}

}  // namespace expr
