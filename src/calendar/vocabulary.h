// SPDX-FileCopyrightText: Tallimere developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

// The words every feature counts in: weekday and month numbers and their names, the length of
// each month, and the kind of a year.
//
// A year's kind is the weekday of its 1 January and whether it is a leap year. There are only
// fourteen kinds, and the weekday of every day of a year follows from its kind: the 1st of each
// month falls as many weekdays after 1 January as there are days before it.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "calendar/arithmetic.h"

namespace tallimere {

// Weekday number: 1 = Sunday to 7 = Saturday, as WeekdayOf gives it and DayName is indexed
// (WeekdayName).
enum Weekday : std::int16_t {
  kSunday = 1,
  kMonday,
  kTuesday,
  kWednesday,
  kThursday,
  kFriday,
  kSaturday,
};
inline constexpr int kDaysPerWeek = 7;

// Month number: 1 = January to 12 = December, as MonthOf gives it and MonthName and MonthDays
// are indexed.
enum Month : std::int16_t {
  kJanuary = 1,
  kFebruary,
  kMarch,
  kApril,
  kMay,
  kJune,
  kJuly,
  kAugust,
  kSeptember,
  kOctober,
  kNovember,
  kDecember,
};
inline constexpr int kMonthsPerYear = 12;

// The tables are indexed from 1 as the features count; index 0 is an unused blank.
inline constexpr std::array<std::string_view, 8> DayName{
    "", "Sunday", "Monday", "Tuesday", "Wednesday", "Thursday", "Friday", "Saturday"};

inline constexpr std::array<std::string_view, 13> MonthName{
    "",     "January", "February",  "March",   "April",    "May",     "June",
    "July", "August",  "September", "October", "November", "December"};

// The English name of a weekday number, 1 = Sunday to 7 = Saturday.
constexpr std::string_view WeekdayName(std::int16_t weekday) {
  return DayName[static_cast<std::size_t>(weekday)];
}

// Days in each month of a common year; February of a leap year has one more (MonthLength).
inline constexpr std::array<std::int16_t, 13> MonthDays{0,  31, 28, 31, 30, 31, 30,
                                                        31, 31, 30, 31, 30, 31};

// The weekday `days` days after `weekday` (days >= 0).
constexpr std::int16_t WeekdayAfter(std::int16_t weekday, int days) {
  return static_cast<std::int16_t>((weekday - 1 + days) % kDaysPerWeek + 1);  // [1, 7]
}

// The weekday of a Julian Day Number: day number 0 was a Monday.
constexpr std::int16_t WeekdayOfDayNumber(std::int32_t day_number) {
  return static_cast<std::int16_t>((day_number + 1) % kDaysPerWeek + 1);  // [1, 7]
}

// What the layout of a whole year depends on.
struct YearKind {
  std::int16_t first_weekday;  // of 1 January, 1 = Sunday to 7 = Saturday
  bool leap_year;

  // There are fourteen kinds: this one's place among them, for a table of all of them.
  static constexpr std::size_t kCount = 14;
  [[nodiscard]] constexpr std::size_t Index() const {
    return static_cast<std::size_t>(first_weekday - 1) * 2 + (leap_year ? 1 : 0);  // [0, 13]
  }

  // Days in the month (1 to 12) of a year of this kind.
  [[nodiscard]] constexpr std::int16_t MonthLength(std::int16_t month) const {
    const std::int16_t common = MonthDays[static_cast<std::size_t>(month)];
    return month == kFebruary && leap_year ? static_cast<std::int16_t>(common + 1) : common;
  }

  friend constexpr bool operator==(const YearKind&, const YearKind&) = default;
};

constexpr YearKind KindOf(std::int16_t year) {
  return YearKind{WeekdayOfDayNumber(DayNumber(1, kJanuary, year)), IsLeapYear(year)};
}

// Days in the month (1 to 12) of the year.
constexpr std::int16_t MonthLength(std::int16_t year, std::int16_t month) {
  return YearKind{kSunday, IsLeapYear(year)}.MonthLength(month);
}

// Days of a common year before the 1st of each month, indexed by the month (1 to 12; 0 unused).
inline constexpr std::array<std::int16_t, 13> kDaysBeforeMonth = [] {
  std::array<std::int16_t, 13> days{};
  for (std::int16_t month = kFebruary; month <= kDecember; ++month) {
    const auto index = static_cast<std::size_t>(month);
    days[index] = static_cast<std::int16_t>(days[index - 1] + MonthDays[index - 1]);  // [31, 334]
  }
  return days;
}();

// The weekday of the 1st of the month (1 to 12) in a year of the kind: as many weekdays after
// 1 January as there are days before it, the leap day included from March on.
constexpr std::int16_t FirstWeekdayOf(YearKind kind, std::int16_t month) {
  const int leap_day = kind.leap_year && month > kFebruary ? 1 : 0;
  return WeekdayAfter(kind.first_weekday,
                      kDaysBeforeMonth[static_cast<std::size_t>(month)] + leap_day);
}

// The weekday of the 1st of every month of a year, indexed by the month (1 to 12; 0 unused).
using FirstWeekdays = std::array<std::int16_t, 13>;

constexpr FirstWeekdays FirstWeekdaysOf(YearKind kind) {
  FirstWeekdays firsts{};
  for (std::int16_t month = kJanuary; month <= kDecember; ++month) {
    firsts[static_cast<std::size_t>(month)] = FirstWeekdayOf(kind, month);
  }
  return firsts;
}

static_assert(WeekdayName(kSunday) == "Sunday" && WeekdayName(kSaturday) == "Saturday");
static_assert(KindOf(2000) == YearKind{kSaturday, true});
static_assert(kDaysBeforeMonth[kMarch] == 59 && kDaysBeforeMonth[kDecember] == 334);
static_assert(FirstWeekdayOf(KindOf(2000), kMarch) == kWednesday);
static_assert(FirstWeekdaysOf(KindOf(2000))[kMarch] == kWednesday);
static_assert(MonthLength(1900, kFebruary) == 28 && MonthLength(2000, kFebruary) == 29);

}  // namespace tallimere
