// CalendarDate: the Julian-day formulas; KeyedTables: the instance count and the kept objects.
#include "macros/calendar_date.h"

namespace kt {

namespace {

// Two's-complement 32-bit result of an exact value, as the 32-bit arithmetic leaves it.
std::int32_t Wrap(std::int64_t v) {
  return static_cast<std::int32_t>(static_cast<std::uint32_t>(v));
}

}  // namespace

Counted::Counted(std::int32_t& count) : count_(count) {
  ++count_;
}
Counted::~Counted() {
  --count_;
}

// jd = day - 32075 + 1461 (year + 4800 + f) / 4 + 367 (month - 2 - 12 f) / 12
//      - 3 ((year + 4900 + f) / 100) / 4,   f = -1 for January and February, else 0
std::int32_t CalendarDate::EncodeDate(std::int16_t month, std::int16_t day, std::int16_t year) {
  const std::int32_t f = month < 3 ? -1 : 0;
  const std::int32_t a = Wrap(std::int64_t{1461} * (year + 4800 + f)) / 4;
  const std::int32_t b = Wrap(std::int64_t{367} * (month - 2 - 12 * f)) / 12;
  const std::int32_t c = Wrap(std::int64_t{3} * ((year + 4900 + f) / 100)) / 4;
  return Wrap(std::int64_t{day} - 32075 + a + b - c);
}

void CalendarDate::DecodeDate(std::int32_t julianDay, std::int16_t& month, std::int16_t& day,
                              std::int16_t& year) {
  std::int32_t l = Wrap(std::int64_t{julianDay} + 68569);
  const std::int32_t n = Wrap(std::int64_t{4} * l) / 146097;
  l = Wrap(l - std::int64_t{Wrap(std::int64_t{146097} * n + 3) / 4});
  const std::int32_t i = Wrap(std::int64_t{4000} * (std::int64_t{l} + 1)) / 1461001;
  l = Wrap(l - std::int64_t{Wrap(std::int64_t{1461} * i) / 4} + 31);
  const std::int32_t j = Wrap(std::int64_t{80} * l) / 2447;
  const std::int32_t d = Wrap(l - std::int64_t{Wrap(std::int64_t{2447} * j) / 80});
  l = j / 11;
  const std::int32_t m = Wrap(std::int64_t{j} + 2 - std::int64_t{12} * l);
  const std::int32_t y = Wrap(std::int64_t{100} * (std::int64_t{n} - 49) + i + l);
  month = static_cast<std::int16_t>(m);
  day = static_cast<std::int16_t>(d);
  year = static_cast<std::int16_t>(y);
}

std::shared_ptr<CalendarDate> KeyedTables::NewCalendar() {
  auto calendar = std::make_shared<CalendarDate>(instanceCount_);
  kept_.push_back(calendar);
  return calendar;
}

}  // namespace kt
