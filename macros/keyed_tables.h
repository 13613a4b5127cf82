// The two concrete tables: ParamTable keyed by (name, index) and MacroTable keyed by name.
#pragma once

#include <cstdint>
#include <string_view>

#include "macros/record_table.h"
#include "macros/records.h"

namespace kt {

class ParamTable final : public RecordTable<ParamRecord> {
 public:
  using RecordTable::RecordTable;

  // Finds (name cut to 30, index); on a hit EditRecord holds the stored record.
  bool FindNameIndex(std::string_view name, std::int16_t index);
  // Stores EditRecord under (name cut to 30, index), with the Word2 and Word3 it holds.
  void StoreNameIndex(std::string_view name, std::int16_t index);
};

class MacroTable final : public RecordTable<MacroRecord> {
 public:
  using RecordTable::RecordTable;

  // Finds the name cut to 30; on a hit EditRecord holds the stored record, otherwise it holds
  // the name and the key word 32767.
  bool FindName(std::string_view name);
};

}  // namespace kt
