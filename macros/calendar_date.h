// CalendarDate: Julian day numbers to and from month/day/year; KeyedTables, the keyed-table
// module of one program, which makes the calendar objects, keeps them and counts the live ones.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

namespace kt {

// The counting base object: its constructor adds 1 to the count it is given, its destructor
// takes 1 from it.
class Counted {
 public:
  explicit Counted(std::int32_t& count);
  Counted(const Counted&) = delete;
  Counted& operator=(const Counted&) = delete;
  virtual ~Counted();

 private:
  std::int32_t& count_;
};

class CalendarDate : public Counted {
 public:
  using Counted::Counted;

  // Julian day number of a Gregorian date, in 32-bit arithmetic (wrapping), division truncated
  // toward zero. Argument order month, day, year.
  static std::int32_t EncodeDate(std::int16_t month, std::int16_t day, std::int16_t year);
  // The inverse; each result is the low 16 bits of its 32-bit value.
  static void DecodeDate(std::int32_t julianDay, std::int16_t& month, std::int16_t& day,
                         std::int16_t& year);
};

// The keyed-table module: its start-up has nothing to do. It outlives every table made with it.
class KeyedTables {
 public:
  KeyedTables() = default;
  KeyedTables(const KeyedTables&) = delete;
  KeyedTables& operator=(const KeyedTables&) = delete;

  // A new calendar object for a table. Tables never release theirs: the module keeps every one
  // alive until ReleaseCalendars.
  std::shared_ptr<CalendarDate> NewCalendar();

  // The number of calendar objects alive.
  std::int32_t InstanceCount() const { return instanceCount_; }

  // Lets go of the calendar objects kept (each one ends with the last table that still holds it).
  void ReleaseCalendars() { kept_.clear(); }

 private:
  std::int32_t instanceCount_ = 0;  // declared first: the kept objects count down into it
  std::vector<std::shared_ptr<CalendarDate>> kept_;
};

}  // namespace kt
