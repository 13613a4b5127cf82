// CalendarDate: Julian day numbers to and from month/day/year, and the module-wide count of
// live calendar objects.
#pragma once

#include <cstdint>
#include <memory>

namespace kt {

// The number of counted objects alive; each constructor adds 1, each destructor takes 1.
std::int32_t InstanceCount();

// The counting base object.
class Counted {
 public:
  Counted();
  Counted(const Counted&) = delete;
  Counted& operator=(const Counted&) = delete;
  virtual ~Counted();
};

class CalendarDate : public Counted {
 public:
  // Julian day number of a Gregorian date, in 32-bit arithmetic (wrapping), division truncated
  // toward zero. Argument order month, day, year.
  static std::int32_t EncodeDate(std::int16_t month, std::int16_t day, std::int16_t year);
  // The inverse; each result is the low 16 bits of its 32-bit value.
  static void DecodeDate(std::int32_t julianDay, std::int16_t& month, std::int16_t& day,
                         std::int16_t& year);
};

// A new calendar object for a table. Tables never release theirs: the module keeps every one
// alive until ResetKeyedTables.
std::shared_ptr<CalendarDate> NewCalendar();

// The keyed-table module's start-up step: nothing to do.
void InitKeyedTables();

// A fresh program: the module lets go of the calendar objects it keeps (each one ends with the
// last table that still holds it).
void ResetKeyedTables();

}  // namespace kt
