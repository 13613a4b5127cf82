// RecordTable: find, store, cursor walk and record file, once for each record shape.
#include "macros/record_table.h"

#include <utility>

#include "platform/runtime/program.h"

namespace kt {

template <typename Record>
RecordTable<Record>::RecordTable(KeyedTables& module, std::string_view name)
    : CursorTable(module.NewCalendar(), name),
      current_(std::make_unique<Record>()),
      edit_(std::make_unique<Record>()),
      spare1_(std::make_unique<Record>()),
      spare2_(std::make_unique<Record>()) {}

template <typename Record>
RecordTable<Record>::~RecordTable() = default;

template <typename Record>
void RecordTable<Record>::ClearSpare() {
  *spare2_ = Record{};
}

template <typename Record>
void RecordTable<Record>::PutAtCursor() {
  *current_ = *edit_;
  records_.AtPut(Cursor - 1, std::make_unique<Record>(*current_));
}

// Adds every whole record of the file after the last stored record, by position, not by key.
template <typename Record>
IoResult RecordTable<Record>::LoadFile(const std::string& fileName) {
  RecordFile file;
  IoResult result = file.OpenRead(fileName);
  if (result != kIoOk) return result;
  RecordImage<Record> image;
  for (;;) {
    bool atEnd = false;
    result = file.Read(image.data(), image.size(), atEnd);
    if (result != kIoOk || atEnd) break;
    Decode(image, *edit_);
    *current_ = *edit_;
    records_.AtInsert(records_.Count(), std::make_unique<Record>(*current_));
  }
  const IoResult closed = file.Close();
  return result != kIoOk ? result : closed;
}

// Writes the stored records in table order; stops at the first failed write.
template <typename Record>
IoResult RecordTable<Record>::SaveFile(const std::string& fileName) {
  ResetCursor();
  RecordFile file;
  IoResult result = file.Create(fileName);
  if (result != kIoOk) return result;
  while (!AtEndOfTable()) {
    *current_ = records_.At(Cursor);
    Cursor = static_cast<std::int16_t>(Cursor + 1);
    *edit_ = *current_;
    const RecordImage<Record> image = Encode(*edit_);
    result = file.Write(image.data(), image.size());
    if (result != kIoOk) break;
  }
  const IoResult closed = file.Close();
  return result != kIoOk ? result : closed;
}

// SpareRecord1 <- EditRecord <- SpareRecord2 <- SpareRecord1: the records change places.
template <typename Record>
void RecordTable<Record>::RotateWork() {
  std::unique_ptr<Record> oldEdit = std::move(edit_);
  std::unique_ptr<Record> oldSpare1 = std::move(spare1_);
  edit_ = std::move(spare2_);
  spare1_ = std::move(oldEdit);
  spare2_ = std::move(oldSpare1);
}

// Steps onto the next record. Reaching the last record sets AtEndFlag; reaching it again with
// the flag set ends the program with exit code 8; stepping beyond it is error 213.
template <typename Record>
void RecordTable<Record>::NextRecord() {
  RotateWork();
  Cursor = static_cast<std::int16_t>(Cursor + 1);
  if (Cursor == records_.Count()) {
    if (AtEndFlag) rt::Halt(kPastEndExitCode);
    AtEndFlag = true;
  }
  *current_ = records_.At(Cursor - 1);
  *spare2_ = *current_;
}

template <typename Record>
bool RecordTable<Record>::AtEndOfTable() const {
  return Cursor >= records_.Count();
}

template <typename Record>
void RecordTable<Record>::DeleteAll() {
  records_.FreeAll();
}

template <typename Record>
void RecordTable<Record>::UpdateCount() {
  RecordCount = records_.Count();
}

template <typename Record>
void RecordTable<Record>::Append() {
  records_.AtInsert(records_.Count(), std::make_unique<Record>(*current_));
}

template <typename Record>
void RecordTable<Record>::StoreRecord() {
  edit_->KeyWord = kStoredKeyWord;
  *current_ = *edit_;
  records_.InsertOrReplace(std::make_unique<Record>(*current_));
}

template <typename Record>
bool RecordTable<Record>::FindEditKey() {
  *current_ = *edit_;
  edit_->KeyWord = kStoredKeyWord;
  std::int32_t index = 0;
  if (!records_.Search(*edit_, index)) return false;
  *edit_ = records_.At(index);
  return true;
}

template class RecordTable<ParamRecord>;
template class RecordTable<MacroRecord>;

}  // namespace kt
