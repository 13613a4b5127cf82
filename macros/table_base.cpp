// TableBase and CursorTable: the operations that do not depend on the record shape.
#include "macros/table_base.h"

#include <utility>

namespace kt {

TableBase::TableBase(std::shared_ptr<CalendarDate> calendar, std::string_view name)
    : calendar_(std::move(calendar)) {
  // The name keeps at most 38 characters; a longer one is cut, and the places after its length are
  // cleared.
  name_.Assign(name);
}

TableBase::~TableBase() = default;

// The argument is ignored: every call only sets ChangedFlag.
void TableBase::MarkChanged(std::int32_t) {
  ChangedFlag = true;
}

void TableBase::EncodeHook(std::int16_t month, std::int16_t day, std::int16_t year,
                           std::int32_t& julianDay) {
  // With no calendar object, julianDay is left as the caller passed it, and month, day and year
  // are likewise untouched in DecodeHook.
  if (calendar_) julianDay = calendar_->EncodeDate(month, day, year);
}

void TableBase::DecodeHook(std::int32_t julianDay, std::int16_t& month, std::int16_t& day,
                           std::int16_t& year) {
  if (calendar_) calendar_->DecodeDate(julianDay, month, day, year);
}

void CursorTable::ResetCursor() {
  // With Cursor at 0, RecordNumber gives -1 until the cursor is stepped onto a record.
  Cursor = 0;
  AtEndFlag = false;
}

std::int32_t CursorTable::RecordNumber() const {
  return Cursor - 1;
}

}  // namespace kt
