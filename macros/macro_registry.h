// MacroRegistry: named macros with typed parameter lists, kept in the table "FT" (macros) and
// the table "PT" (parameters), and the call of a macro's handler. It knows nothing of scripts.
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <string_view>

#include "macros/keyed_tables.h"

namespace reg {

// A macro's code: no arguments, no result. It reads its arguments where its caller put them and
// reports success by setting MacroResult() to true.
using MacroHandler = std::function<void()>;

// Parameter type codes; the registry stores them and never interprets them.
enum MacroParamType : std::uint16_t {
  kParamReal = 1,
  kParamInteger = 2,
  kParamLongInt = 3,
  kParamString = 4,
};

// Names are cut to this many characters before every use, and compared exactly.
inline constexpr std::size_t kMacroNameLength = 30;

// Set by handlers, false at program start; the registry never writes it.
bool& MacroResult();

// Creates FT and PT and installs CloseMacroRegistry at the head of the exit chain. Once, after
// the keyed-table module's start-up; a second call while open does nothing.
void InitMacroRegistry();

// Adds a macro with no parameters; false (and nothing changes) if the name is registered.
bool RegisterMacro(std::string_view name, std::uint16_t tag, MacroHandler handler);

// Appends one parameter to a registered macro; false if the name is not registered.
bool AddMacroParam(std::string_view name, std::uint16_t type, std::uint16_t spare);

// count := the macro's parameter count; false (count untouched) if not registered.
bool GetMacroParamCount(std::string_view name, std::int16_t& count);

// type := the type of parameter index (from 1); false (type untouched) if there is none.
bool GetMacroParamType(std::string_view name, std::int16_t index, std::uint16_t& type);

// Runs the macro's handler and returns MacroResult as it then stands (never cleared here);
// false, without running anything, if the name is not registered or the macro is disabled.
bool CallMacro(std::string_view name);

// The exit step: reinstalls the step it replaced, then destroys FT and PT. Does nothing while
// the registry is closed.
void CloseMacroRegistry();

// The tables while the registry is open, else null.
kt::MacroTable* FT();
kt::ParamTable* PT();

// A fresh program: closed, no tables, no handlers, MacroResult false. The exit chain is not
// touched.
void ResetMacroRegistry();

}  // namespace reg
