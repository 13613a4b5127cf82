// The two concrete tables: their find and store by name.
#include "macros/keyed_tables.h"

namespace kt {

bool ParamTable::FindNameIndex(std::string_view name, std::int16_t index) {
  EditRecord().Name.Assign(name);
  EditRecord().Word1 = index;
  return FindEditKey();
}

void ParamTable::StoreNameIndex(std::string_view name, std::int16_t index) {
  EditRecord().Name.Assign(name);
  EditRecord().Word1 = index;
  StoreRecord();
}

bool MacroTable::FindName(std::string_view name) {
  EditRecord().Name.Assign(name);
  return FindEditKey();
}

}  // namespace kt
