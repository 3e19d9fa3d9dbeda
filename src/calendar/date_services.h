// SPDX-FileCopyrightText: Tallimere developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

// Date services: reading a typed date, making and splitting dates, today and now, and the
// texts that show a date or a time, all in the Gregorian calendar.
//
// A date value is a whole-day serial number (std::chrono::sys_days): adding n days gives the
// date n days later and the difference of two is the number of days between them. A date-time
// value is a count of seconds on the same scale. Both count local civil time: the epoch and the
// time zone never show, only the fields and the differences do.
#pragma once

#include <chrono>
#include <cstdint>
#include <string>
#include <string_view>

#include "calendar/date_settings.h"

namespace tallimere {

using DateValue = std::chrono::sys_days;
using DateTimeValue = std::chrono::sys_seconds;

// The source of "now". The window uses the system clock; tests and the command line's --today
// fix it.
class Clock {
 public:
  Clock() = default;
  Clock(const Clock&) = delete;
  Clock& operator=(const Clock&) = delete;
  virtual ~Clock() = default;

  // The local date and time.
  [[nodiscard]] virtual DateTimeValue Now() const = 0;
};

class SystemClock final : public Clock {
 public:
  [[nodiscard]] DateTimeValue Now() const override;
};

class FixedClock final : public Clock {
 public:
  explicit FixedClock(DateTimeValue now) : now_(now) {}
  [[nodiscard]] DateTimeValue Now() const override { return now_; }

 private:
  DateTimeValue now_;
};

// How a year typed with one or two digits is completed: as the one year from first to
// first + 99 that ends in those digits ("5" and "05" alike).
struct YearWindow {
  int first;

  friend bool operator==(const YearWindow&, const YearWindow&) = default;
};

// 00-29 are 2000-2029 and 30-99 are 1930-1999: the window for dates in general.
inline constexpr YearWindow kPresentYearWindow{1930};

// The hundred years that end with the given one, for a date that cannot lie ahead (a date of
// birth): in 2024, 24 is 2024 and 25 is 1925.
constexpr YearWindow YearWindowEndingIn(int last_year) {
  return YearWindow{last_year - 99};
}

// Reads a typed date. Leading and trailing blanks are ignored. Accepted forms:
//  - numeric day, month and year in the settings' field order, separated by '/', '-' or '.'
//    (the same one both times) or by the settings' own separators, blanks allowed around each
//    separator; the settings' literal prefix and suffix may stand before and after. One or two
//    digits for day and month; for the year three or four digits, read as they stand, or one
//    or two, completed in the given window;
//  - ISO yyyy-mm-dd (a year of three or four digits), whatever the settings;
//  - the English form: a month name, full ("June") or its first three letters ("Jun"), in any
//    letter case, one blank, the day, a comma, one or two blanks and a year of three or four
//    digits.
// Years 1 to 9999 are read. Any other text, and any date that does not exist (31/2/2001),
// raises runtime error 13.
DateValue ReadDate(std::string_view text, const DateSettings& settings,
                   YearWindow window = kPresentYearWindow);

// The date of the given fields. A day past the month's end carries into the next month
// (29 February of a common year is 1 March), and a day below 1 into the previous one.
// Month is 1 to 12.
DateValue MakeDate(std::int16_t year, std::int16_t month, std::int16_t day);

std::int16_t WeekdayOf(DateValue date);  // 1 = Sunday to 7 = Saturday
std::int16_t DayOf(DateValue date);      // [1, 31]
std::int16_t MonthOf(DateValue date);    // [1, 12]
std::int16_t YearOf(DateValue date);
std::int16_t DayOfYearOf(DateValue date);  // [1, 366]

// The same five at once, for a caller that wants several: the date's fields found once.
struct DateFields {
  std::int16_t year;
  std::int16_t month;        // [1, 12]
  std::int16_t day;          // [1, 31]
  std::int16_t weekday;      // 1 = Sunday to 7 = Saturday
  std::int16_t day_of_year;  // [1, 366]
};
DateFields FieldsOf(DateValue date);

// Now, today and the clock texts take the clock they read from.
DateTimeValue CurrentDateTime(const Clock& clock);
DateValue TodayDate(const Clock& clock);

// A date in the settings' short date pattern.
std::string ShortDateText(DateValue date, const DateSettings& settings);
// Today's date for the left clock box, and the time of day for the right one.
std::string CurrentDateText(const Clock& clock, const DateSettings& settings);
std::string CurrentTimeText(const Clock& clock, const DateSettings& settings);

// The time of day of a date-time value in the settings' time pattern.
std::string TimeText(DateTimeValue when, const DateSettings& settings);

}  // namespace tallimere
