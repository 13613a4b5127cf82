// MacroRegistry: named macros with typed parameter lists, kept in the table "FT" (macros) and
// the table "PT" (parameters), and the call of a macro's handler. One registry per program; it
// knows nothing of scripts.
//
// Lookups answer with a boolean "found" and leave the wording of any error to the caller.
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <string_view>
#include <vector>

#include "macros/calendar_date.h"
#include "macros/keyed_tables.h"
#include "platform/runtime/exit_chain.h"

namespace reg {

// A macro's code: no arguments, no result. It reads its arguments where its caller put them and
// reports success by setting the registry's MacroResult to true.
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

class MacroRegistry {
 public:
  // A closed registry whose tables will take their calendar objects from the module, which
  // outlives it.
  explicit MacroRegistry(kt::KeyedTables& tables) : tables_(tables) {}
  MacroRegistry(const MacroRegistry&) = delete;
  MacroRegistry& operator=(const MacroRegistry&) = delete;

  // Set by handlers, false at start; the registry never writes it. CallMacro returns it.
  bool& MacroResult() { return macroResult_; }

  // Creates FT and PT and installs CloseMacroRegistry at the head of the program's exit chain,
  // which outlives the registry's use. Once, after the keyed-table module's start-up; a second
  // call while open does nothing.
  void InitMacroRegistry(rt::ExitChain& exits);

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
  kt::MacroTable* FT() { return ft_.get(); }
  kt::ParamTable* PT() { return pt_.get(); }

 private:
  bool IsOpen() const { return ft_ && pt_; }

  kt::KeyedTables& tables_;
  rt::ExitChain* exits_ = nullptr;
  std::unique_ptr<kt::MacroTable> ft_;
  std::unique_ptr<kt::ParamTable> pt_;
  std::vector<MacroHandler> handlers_;  // Code n refers to handlers_[n - 1]
  bool macroResult_ = false;
  rt::ExitStep previousExit_;
};

}  // namespace reg
