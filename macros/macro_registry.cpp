// MacroRegistry: its start-up and exit steps, and the registry operations.
//
// FT record: Word1 the tag, Word2 the parameter count, Word3 the disabled word, Code the handler
// (a number from 1 into the handler list). PT record: Word1 the index, Word2 the type, Word3 the
// spare word.
#include "macros/macro_registry.h"

#include <utility>

namespace reg {

void MacroRegistry::InitMacroRegistry(rt::ExitChain& exits) {
  if (IsOpen()) return;
  ft_ = std::make_unique<kt::MacroTable>(tables_, "FT");
  pt_ = std::make_unique<kt::ParamTable>(tables_, "PT");
  exits_ = &exits;
  previousExit_ = exits.ExitProc();
  exits.ExitProc() = [this] { CloseMacroRegistry(); };
}

bool MacroRegistry::RegisterMacro(std::string_view name, std::uint16_t tag, MacroHandler handler) {
  if (!IsOpen()) return false;
  if (ft_->FindName(name)) return false;
  handlers_.push_back(std::move(handler));
  kt::MacroRecord& r = ft_->EditRecord();  // FindName left the cut name in it
  r.Word1 = static_cast<std::int16_t>(tag);
  r.Word2 = 0;
  r.Word3 = 0;
  r.Code = static_cast<std::uint32_t>(handlers_.size());
  ft_->StoreRecord();
  return true;
}

bool MacroRegistry::AddMacroParam(std::string_view name, std::uint16_t type, std::uint16_t spare) {
  if (!IsOpen()) return false;
  if (!ft_->FindName(name)) return false;
  kt::MacroRecord& macro = ft_->EditRecord();
  const auto count = static_cast<std::int16_t>(macro.Word2 + 1);
  macro.Word2 = static_cast<std::uint16_t>(count);
  ft_->StoreRecord();
  kt::ParamRecord& param = pt_->EditRecord();
  param.Word2 = type;
  param.Word3 = spare;
  pt_->StoreNameIndex(name, count);
  return true;
}

bool MacroRegistry::GetMacroParamCount(std::string_view name, std::int16_t& count) {
  if (!IsOpen() || !ft_->FindName(name)) return false;
  count = static_cast<std::int16_t>(ft_->EditRecord().Word2);
  return true;
}

bool MacroRegistry::GetMacroParamType(std::string_view name, std::int16_t index,
                                      std::uint16_t& type) {
  if (!IsOpen() || !pt_->FindNameIndex(name, index)) return false;
  type = pt_->EditRecord().Word2;
  return true;
}

bool MacroRegistry::CallMacro(std::string_view name) {
  if (!IsOpen()) return false;
  if (!ft_->FindName(name)) return false;
  const kt::MacroRecord& macro = ft_->EditRecord();
  if (macro.Word3 != 0) return false;
  if (macro.Code >= 1 && macro.Code <= handlers_.size()) {
    // A copy: the handler may register macros (growing the list) or close the registry.
    const MacroHandler handler = handlers_[macro.Code - 1];
    if (handler) handler();
  }
  return macroResult_;
}

void MacroRegistry::CloseMacroRegistry() {
  if (!IsOpen()) return;
  exits_->ExitProc() = std::move(previousExit_);
  previousExit_ = nullptr;
  ft_.reset();
  pt_.reset();
  handlers_.clear();
}

}  // namespace reg
