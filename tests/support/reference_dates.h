// SPDX-FileCopyrightText: Tallimere developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

// An independent truth for Easter Sunday: the anonymous Gregorian algorithm (Meeus,
// "Astronomical Algorithms", chapter 8), written apart from the program's own computation.
#pragma once

#include <chrono>

namespace tallimere::testing {

// Easter Sunday of the Gregorian calendar.
//   a - year in the 19-year Metonic cycle      b, c - century and year of the century
//   d, e - leap-century count and remainder    f, g - lunar corrections of the century
//   h - epact-like count of days to the full moon
//   i, k - leap-year count and remainder within the century
//   l - days from the full moon to the next Sunday   m - correction of rare late dates
inline std::chrono::year_month_day MeeusEaster(int year) {
  const int a = year % 19;
  const int b = year / 100;
  const int c = year % 100;
  const int d = b / 4;
  const int e = b % 4;
  const int f = (b + 8) / 25;
  const int g = (b - f + 1) / 3;
  const int h = (19 * a + b - d - g + 15) % 30;
  const int i = c / 4;
  const int k = c % 4;
  const int l = (32 + 2 * e + 2 * i - h - k) % 7;
  const int m = (a + 11 * h + 22 * l) / 451;
  const int n = h + l - 7 * m + 114;
  return std::chrono::year{year} / std::chrono::month{static_cast<unsigned>(n / 31)} /
         std::chrono::day{static_cast<unsigned>(n % 31 + 1)};
}

}  // namespace tallimere::testing
