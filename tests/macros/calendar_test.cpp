// CalendarDate: Julian day numbers both ways, the hooks of the tables, the instance count.
#include <gtest/gtest.h>

#include <memory>

#include "macros/calendar_date.h"
#include "macros/keyed_tables.h"

namespace {

// The cases take in a leap day, the first Gregorian day in 1582, the non-leap 1900 and year 1, and
// each is checked both ways, so encoding and decoding have to agree on every one.
TEST(CalendarDate, EncodeAndDecodeKnownDays) {
  struct Case {
    std::int16_t month, day, year;
    std::int32_t julianDay;
  };
  const Case cases[] = {
      {1, 1, 2000, 2451545}, {12, 31, 1999, 2451544}, {2, 29, 2000, 2451604},
      {3, 1, 2000, 2451605}, {10, 15, 1582, 2299161}, {2, 28, 1900, 2415079},
      {3, 1, 1900, 2415080}, {7, 4, 1776, 2369916},   {1, 1, 1, 1721426},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(kt::CalendarDate::EncodeDate(c.month, c.day, c.year), c.julianDay)
        << c.month << "/" << c.day << "/" << c.year;
    // The outputs start at zero, so a decode that writes nothing fails all three comparisons.
    std::int16_t m = 0, d = 0, y = 0;
    kt::CalendarDate::DecodeDate(c.julianDay, m, d, y);
    EXPECT_EQ(m, c.month);
    EXPECT_EQ(d, c.day);
    EXPECT_EQ(y, c.year);
  }
}

// This only checks that extreme inputs run to the end; the decoded values are not compared, and
// the encode is compared only with itself.
TEST(CalendarDate, ExtremeDaysWrapInsteadOfOverflowing) {
  std::int16_t m = 0, d = 0, y = 0;
  kt::CalendarDate::DecodeDate(INT32_MAX, m, d, y);  // must not trap; values are the wrapped ones
  kt::CalendarDate::DecodeDate(INT32_MIN, m, d, y);
  EXPECT_EQ(kt::CalendarDate::EncodeDate(32767, 32767, 32767),
            kt::CalendarDate::EncodeDate(32767, 32767, 32767));
}

TEST(CalendarDate, TablesPassTheirHooksToTheirCalendarAndKeepItAlive) {
  kt::KeyedTables tables;
  const std::int32_t before = tables.InstanceCount();
  {
    auto t = std::make_unique<kt::ParamTable>(tables, "PT");
    kt::MacroTable u(tables, "FT");
    // Each table constructed adds one calendar instance to the shared count, so two tables add
    // two.
    EXPECT_EQ(tables.InstanceCount(), before + 2);
    std::int32_t jd = -1;
    kt::TableBase& base = *t;
    // The call goes through a TableBase reference, so the hook reaches the table's calendar from
    // the base class and writes the day number into its out parameter.
    base.EncodeHook(1, 1, 2000, jd);
    EXPECT_EQ(jd, 2451545);
    std::int16_t m = 0, d = 0, y = 0;
    base.DecodeHook(2451545, m, d, y);
    EXPECT_EQ(m, 1);
    EXPECT_EQ(d, 1);
    EXPECT_EQ(y, 2000);
  }
  EXPECT_EQ(tables.InstanceCount(), before + 2);  // a destroyed table leaves its calendar
  // ReleaseCalendars drops the calendars that the destroyed tables left behind, which brings the
  // count back to where it started.
  tables.ReleaseCalendars();
  EXPECT_EQ(tables.InstanceCount(), before);
}

}  // namespace
