// TableBase and CursorTable: the named table with its flags, calendar object and cursor, and
// the virtual operations of every table in their fixed slot order.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "macros/calendar_date.h"
#include "macros/record_file.h"
#include "macros/short_text.h"

namespace kt {

class TableBase {
 public:
  TableBase(std::shared_ptr<CalendarDate> calendar, std::string_view name);
  TableBase(const TableBase&) = delete;
  TableBase& operator=(const TableBase&) = delete;

  // Slots, in order. An operation calls another of the same table always through these.
  // Slots 1, 3 and 4 have no behaviour in the tables here; slot 17, Destroy, is the destructor:
  // it releases the records and the work records, not the calendar object.
  virtual void ClearSpare() = 0;                               // 0
  virtual void Slot1() {}                                      // 1
  virtual void PutAtCursor() = 0;                              // 2
  virtual void Slot3(std::int16_t) {}                          // 3
  virtual bool Slot4(std::int16_t) { return false; }           // 4
  virtual IoResult LoadFile(const std::string& fileName) = 0;  // 5
  virtual IoResult SaveFile(const std::string& fileName) = 0;  // 6
  virtual void RotateWork() = 0;                               // 7
  virtual void NextRecord() = 0;                               // 8
  virtual void ResetCursor() = 0;                              // 9
  virtual bool AtEndOfTable() const = 0;                       // 10
  virtual void MarkChanged(std::int32_t unused);               // 11
  virtual std::int32_t RecordNumber() const = 0;               // 12
  virtual void DeleteAll() = 0;                                // 13
  virtual void UpdateCount() = 0;                              // 14
  virtual void EncodeHook(std::int16_t month, std::int16_t day, std::int16_t year,
                          std::int32_t& julianDay);  // 15
  virtual void DecodeHook(std::int32_t julianDay, std::int16_t& month, std::int16_t& day,
                          std::int16_t& year);  // 16
  virtual ~TableBase();                         // 17 Destroy
  virtual void Append() = 0;                    // 18

  CalendarDate* Calendar() const { return calendar_.get(); }
  std::string_view Name() const { return name_.View(); }
  bool AtEndFlag = false;
  bool ChangedFlag = false;
  std::int32_t RecordCount = 0;  // as of the last UpdateCount

 private:
  std::shared_ptr<CalendarDate> calendar_;  // created with the table, never released by it
  ShortText<38> name_;
};

class CursorTable : public TableBase {
 public:
  using TableBase::TableBase;

  void ResetCursor() override;                 // Cursor := 0, AtEndFlag := false
  std::int32_t RecordNumber() const override;  // Cursor - 1

  std::int16_t Cursor = 0;  // the position after the current record
};

}  // namespace kt
