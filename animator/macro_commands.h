// Macro commands: the "!" call of a named macro, its argument slots, and the five built-in
// drawing macros.
#pragma once

#include <cstdint>
#include <string>
#include <variant>
#include <vector>

#include "numeric/real48.h"

namespace zelmo {

class Interpreter;

// One argument slot: the parameter's type code and the value in that type's form.
struct MacroArgument {
  std::uint16_t type = 0;
  std::variant<std::monostate, num::Real48, std::int16_t, std::int32_t, std::string> value;

  num::Real48 Real() const;
  std::int32_t Whole() const;  // an integer or long-integer argument
  std::string Text() const;
};

// The interpreter's macro state: the argument slots of the call in progress (slot i at i - 1,
// one per parameter, so a call never writes past them) and the TEXTOUT position.
struct MacroState {
  std::vector<MacroArgument> args;
  std::int32_t TextX = 0;
  std::int32_t TextY = 0;
};

// call := "!" name [ "(" argument { "," argument } ")" ]
// An unknown name and a missing "(", "," or ")" are script errors; the macro's own result
// (MacroResult) is not read.
void InvokeMacro(Interpreter& in);

// Registers GOTOXY, TEXTOUT, ELLIPSE, LINE and RECTANGLE, in that order, with their parameters.
void RegisterBuiltinMacros(Interpreter& in);

}  // namespace zelmo
