// SPDX-FileCopyrightText: Tallimere developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

// Gregorian calendar arithmetic: Julian day numbers, leap years and Easter Sunday.
//
// The three functions work in integer arithmetic only and keep no state. Callers pass years
// from 1753 to 9999 and, to DayNumber, the fields of a real date (the day is not checked, so
// day 31 of February carries into March). Over that range every 16-bit intermediate value stays
// far below 32,767; the ranges are noted beside each step.
#pragma once

#include <cstdint>

namespace tallimere {

// Julian Day Number of the Gregorian date, that is its Julian Date at noon:
// 1 January 2000 gives 2451545.
//
// It takes day, month and year in that order, unlike the rest of the calendar (year, month,
// day): the order it has had since Day of the Week first printed the number, and the order of
// its worked examples. The static_assert below and the tests' sweep of every date against
// std::chrono hold its callers to it.
// NOLINTNEXTLINE(bugprone-easily-swappable-parameters)
constexpr std::int32_t DayNumber(std::int16_t day, std::int16_t month, std::int16_t year) {
  // Shift the year so that it starts in March; m runs from 4 (March) to 15 (February).
  std::int16_t m = 0;  // [4, 15]
  std::int16_t y = 0;  // [1752, 9999]
  if (month > 2) {
    m = static_cast<std::int16_t>(month + 1);
    y = year;
  } else {
    m = static_cast<std::int16_t>(month + 13);
    y = static_cast<std::int16_t>(year - 1);
  }
  // 365 * y is the only term formed in 32 bits; the others fit 16 bits.
  const std::int32_t years = 365 * static_cast<std::int32_t>(y);         // [639480, 3649635]
  const auto leap4 = static_cast<std::int16_t>(y / 4);                   // [438, 2499]
  const auto months = static_cast<std::int16_t>(30 * m);                 // [120, 450]
  const auto month_fraction = static_cast<std::int16_t>((3 * m) / 5);    // [2, 9]: 30.6 * m
  const auto centuries = static_cast<std::int16_t>(y / 100);             // [17, 99]
  const auto quad_centuries = static_cast<std::int16_t>(centuries / 4);  // [4, 24]
  return years + leap4 + months + month_fraction + day + 1720997 - centuries + quad_centuries;
}

constexpr bool IsLeapYear(std::int16_t year) {
  const auto r4 = static_cast<std::int16_t>(year % 4);
  const auto r100 = static_cast<std::int16_t>(year % 100);
  const auto r400 = static_cast<std::int16_t>(year % 400);
  return (r4 == 0 && r100 != 0) || r400 == 0;
}

struct MonthDay {
  std::int16_t month;  // 3 (March) or 4 (April)
  std::int16_t day;    // [1, 31]

  friend constexpr bool operator==(const MonthDay&, const MonthDay&) = default;
};

// Gregorian Easter Sunday of the Western churches, between 22 March and 25 April.
//
// Glossary of the algorithm's short names:
//   c - century (year / 100)
//   g - golden year minus 1 (position in the 19-year lunar cycle)
//   k - correction for the 25-century drift of the lunar cycle
//   i - days from 21 March to the Paschal full moon (corrected in step 5)
//   j - weekday of the Paschal full moon, 0 = Sunday
//   x - day of Easter Sunday counted from 1 March (x > 31 falls in April)
constexpr MonthDay EasterDate(std::int16_t year) {
  using I16 = std::int16_t;
  const auto c = static_cast<I16>(year / 100);                              // [17, 99]
  const auto g = static_cast<I16>(year % 19);                               // [0, 18]
  const auto k = static_cast<I16>((c - 17) / 25);                           // [0, 3]
  auto i = static_cast<I16>((15 + c - c / 4 - (c - k) / 3 + 19 * g) % 30);  // [0, 29]
  i = static_cast<I16>(i - (i + g / 11) / 29);                              // [0, 28]
  // The largest intermediate: year + year / 4 + i + 2 < 12,600.
  const auto j = static_cast<I16>((year + year / 4 + i + 2 - c + c / 4) % 7);  // [0, 6]
  const auto x = static_cast<I16>(28 + i - j);                                 // [22, 56]
  if (x > 31) {
    return {4, static_cast<I16>(x - 31)};
  }
  return {3, x};
}

static_assert(DayNumber(1, 1, 2000) == 2451545);
static_assert(EasterDate(2000) == MonthDay{4, 23});

}  // namespace tallimere
