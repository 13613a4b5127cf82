// RecordTable: the slot operations that depend on the record shape -- the keyed collection, the
// four work records, find and store by key, the cursor walk and the record file.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "macros/keyed_collection.h"
#include "macros/record_file.h"
#include "macros/records.h"
#include "macros/table_base.h"
#include "platform/runtime/exit_codes.h"

namespace kt {

// Exit code of NextRecord stepping onto the end of the table a second time.
inline constexpr int kPastEndExitCode = rt::exit_code::kPastEnd;

template <typename Record>
class RecordTable : public CursorTable {
 public:
  // An empty table with a calendar object of the module; the name is cut to 38 characters.
  RecordTable(KeyedTables& module, std::string_view name);

  void ClearSpare() override;   // SpareRecord2 := zero bytes
  void PutAtCursor() override;  // CurrentRecord := EditRecord, stored at Cursor - 1
  IoResult LoadFile(const std::string& fileName) override;
  IoResult SaveFile(const std::string& fileName) override;
  void RotateWork() override;
  void NextRecord() override;
  bool AtEndOfTable() const override;
  void DeleteAll() override;
  void UpdateCount() override;
  ~RecordTable() override;
  void Append() override;  // a copy of CurrentRecord after the last record

  // EditRecord with key word 32767 goes in at its key's place, or over the record of that key.
  void StoreRecord();

  Record& EditRecord() { return *edit_; }
  Record& CurrentRecord() { return *current_; }
  Record& SpareRecord1() { return *spare1_; }
  Record& SpareRecord2() { return *spare2_; }
  KeyedCollection<Record>& Records() { return records_; }
  const KeyedCollection<Record>& Records() const { return records_; }

 protected:
  // Finds EditRecord's key (its key word set to 32767 first); on a hit EditRecord takes the
  // stored record. CurrentRecord keeps EditRecord as it came in.
  bool FindEditKey();

 private:
  KeyedCollection<Record> records_;
  std::unique_ptr<Record> current_;
  std::unique_ptr<Record> edit_;
  std::unique_ptr<Record> spare1_;
  std::unique_ptr<Record> spare2_;
};

extern template class RecordTable<ParamRecord>;
extern template class RecordTable<MacroRecord>;

}  // namespace kt
