// MacroRegistry: the module state, its start-up and exit steps, and the registry operations.
//
// FT record: Word1 the tag, Word2 the parameter count, Word3 the disabled word, Code the handler
// (a number from 1 into the handler list). PT record: Word1 the index, Word2 the type, Word3 the
// spare word.
#include "macros/macro_registry.h"

#include <memory>
#include <utility>
#include <vector>

#include "platform/runtime/exit_chain.h"

namespace reg {

namespace {

struct RegistryState {
  std::unique_ptr<kt::MacroTable> FT;
  std::unique_ptr<kt::ParamTable> PT;
  std::vector<MacroHandler> Handlers;  // Code n refers to Handlers[n - 1]
  bool MacroResult = false;
  rt::ExitStep PreviousExit;
};

RegistryState& State() {
  static RegistryState state;
  return state;
}

bool IsOpen() {
  return State().FT && State().PT;
}

}  // namespace

bool& MacroResult() {
  return State().MacroResult;
}

kt::MacroTable* FT() {
  return State().FT.get();
}
kt::ParamTable* PT() {
  return State().PT.get();
}

void InitMacroRegistry() {
  RegistryState& s = State();
  if (IsOpen()) return;
  s.FT = std::make_unique<kt::MacroTable>("FT");
  s.PT = std::make_unique<kt::ParamTable>("PT");
  s.PreviousExit = rt::ExitProc();
  rt::ExitProc() = [] { CloseMacroRegistry(); };
}

bool RegisterMacro(std::string_view name, std::uint16_t tag, MacroHandler handler) {
  if (!IsOpen()) return false;
  RegistryState& s = State();
  if (s.FT->FindName(name)) return false;
  s.Handlers.push_back(std::move(handler));
  kt::MacroRecord& r = s.FT->EditRecord();  // FindName left the cut name in it
  r.Word1 = static_cast<std::int16_t>(tag);
  r.Word2 = 0;
  r.Word3 = 0;
  r.Code = static_cast<std::uint32_t>(s.Handlers.size());
  s.FT->StoreRecord();
  return true;
}

bool AddMacroParam(std::string_view name, std::uint16_t type, std::uint16_t spare) {
  if (!IsOpen()) return false;
  RegistryState& s = State();
  if (!s.FT->FindName(name)) return false;
  kt::MacroRecord& macro = s.FT->EditRecord();
  const auto count = static_cast<std::int16_t>(macro.Word2 + 1);
  macro.Word2 = static_cast<std::uint16_t>(count);
  s.FT->StoreRecord();
  kt::ParamRecord& param = s.PT->EditRecord();
  param.Word2 = type;
  param.Word3 = spare;
  s.PT->StoreNameIndex(name, count);
  return true;
}

bool GetMacroParamCount(std::string_view name, std::int16_t& count) {
  if (!IsOpen() || !State().FT->FindName(name)) return false;
  count = static_cast<std::int16_t>(State().FT->EditRecord().Word2);
  return true;
}

bool GetMacroParamType(std::string_view name, std::int16_t index, std::uint16_t& type) {
  if (!IsOpen() || !State().PT->FindNameIndex(name, index)) return false;
  type = State().PT->EditRecord().Word2;
  return true;
}

bool CallMacro(std::string_view name) {
  if (!IsOpen()) return false;
  RegistryState& s = State();
  if (!s.FT->FindName(name)) return false;
  const kt::MacroRecord& macro = s.FT->EditRecord();
  if (macro.Word3 != 0) return false;
  if (macro.Code >= 1 && macro.Code <= s.Handlers.size()) {
    // A copy: the handler may register macros (growing the list) or close the registry.
    const MacroHandler handler = s.Handlers[macro.Code - 1];
    if (handler) handler();
  }
  return s.MacroResult;
}

void CloseMacroRegistry() {
  RegistryState& s = State();
  if (!IsOpen()) return;
  rt::ExitProc() = std::move(s.PreviousExit);
  s.PreviousExit = nullptr;
  s.FT.reset();
  s.PT.reset();
  s.Handlers.clear();
}

void ResetMacroRegistry() {
  RegistryState& s = State();
  s.FT.reset();
  s.PT.reset();
  s.Handlers.clear();
  s.MacroResult = false;
  s.PreviousExit = nullptr;
}

}  // namespace reg
