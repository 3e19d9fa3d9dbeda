// SPDX-FileCopyrightText: Tallimere developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "calendar/arithmetic.h"

#include <gtest/gtest.h>

#include <chrono>

#include "support/reference_dates.h"

namespace tallimere {
namespace {

namespace chr = std::chrono;

// The Julian Day Number of 1 January 1970, the epoch of sys_days.
constexpr std::int32_t kJulianDayOfUnixEpoch = 2440588;

TEST(DayNumberTest, KnownDays) {
  struct Case {
    std::int16_t day, month, year;
    std::int32_t expected;
  };
  constexpr Case kCases[] = {
      {1, 1, 2000, 2451545},   {1, 1, 1753, 2361331},
      {31, 12, 9999, 5373484}, {29, 2, 2000, 2451604},
      {1, 3, 2000, 2451605},   {28, 2, 1900, 2415079},
      {1, 3, 1900, 2415080},   {25, 12, 1998, 2451173},
      {31, 2, 2001, 2451972},  // the day is not checked: the same number as 3 March 2001
      {3, 3, 2001, 2451972},
  };
  for (const Case& c : kCases) {
    SCOPED_TRACE(::testing::Message() << c.day << "/" << c.month << "/" << c.year);
    EXPECT_EQ(DayNumber(c.day, c.month, c.year), c.expected);
  }
}

// Every day of the accepted range against the standard library's day count.
TEST(DayNumberTest, EveryDayAgreesWithChrono) {
  const chr::sys_days first{chr::year{1753} / chr::January / 1};
  const chr::sys_days last{chr::year{9999} / chr::December / 31};
  for (chr::sys_days day = first; day <= last; day += chr::days{1}) {
    const chr::year_month_day ymd{day};
    const auto number = DayNumber(static_cast<std::int16_t>(static_cast<unsigned>(ymd.day())),
                                  static_cast<std::int16_t>(static_cast<unsigned>(ymd.month())),
                                  static_cast<std::int16_t>(static_cast<int>(ymd.year())));
    const auto expected =
        static_cast<std::int32_t>(day.time_since_epoch().count()) + kJulianDayOfUnixEpoch;
    if (number != expected) {
      ADD_FAILURE() << "DayNumber of " << static_cast<int>(ymd.year()) << "-"
                    << static_cast<unsigned>(ymd.month()) << "-" << static_cast<unsigned>(ymd.day())
                    << " is " << number << ", expected " << expected;
      return;
    }
  }
}

TEST(IsLeapYearTest, KnownYears) {
  struct Case {
    std::int16_t year;
    bool leap;
  };
  constexpr Case kCases[] = {{1996, true},  {2000, true},  {9996, true},  {1753, false},
                             {1900, false}, {1997, false}, {2100, false}, {9999, false}};
  for (const Case& c : kCases) {
    EXPECT_EQ(IsLeapYear(c.year), c.leap) << c.year;
  }
}

TEST(IsLeapYearTest, EveryYearAgreesWithChrono) {
  for (int year = 1753; year <= 9999; ++year) {
    ASSERT_EQ(IsLeapYear(static_cast<std::int16_t>(year)), chr::year{year}.is_leap()) << year;
  }
}

TEST(EasterDateTest, WorkedYears) {
  struct Case {
    std::int16_t year;
    MonthDay easter;
  };
  constexpr Case kCases[] = {
      {1996, {4, 7}},  {2000, {4, 23}}, {2011, {4, 24}},
      {2024, {3, 31}}, {1818, {3, 22}},  // the earliest possible date
      {1943, {4, 25}},                   // the latest
      {9999, {3, 28}}, {1753, {4, 22}},
  };
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.year);
    const MonthDay easter = EasterDate(c.year);
    EXPECT_EQ(easter.month, c.easter.month);
    EXPECT_EQ(easter.day, c.easter.day);
  }
}

// The reference algorithm itself on Easter Sundays known from the calendar.
TEST(EasterDateTest, SecondAlgorithmGivesKnownEasterSundays) {
  struct Case {
    int year;
    unsigned month;
    unsigned day;
  };
  constexpr Case kCases[] = {{1996, 4, 7},  {2000, 4, 23}, {2011, 4, 24}, {2024, 3, 31},
                             {1818, 3, 22}, {1943, 4, 25}, {1753, 4, 22}, {9999, 3, 28}};
  for (const Case& c : kCases) {
    EXPECT_EQ(testing::MeeusEaster(c.year),
              chr::year{c.year} / chr::month{c.month} / chr::day{c.day})
        << c.year;
  }
}

TEST(EasterDateTest, EveryYearAgreesWithASecondAlgorithm) {
  for (int year = 1753; year <= 9999; ++year) {
    const MonthDay easter = EasterDate(static_cast<std::int16_t>(year));
    const chr::year_month_day expected = testing::MeeusEaster(year);
    ASSERT_EQ(easter.month, static_cast<int>(static_cast<unsigned>(expected.month()))) << year;
    ASSERT_EQ(easter.day, static_cast<int>(static_cast<unsigned>(expected.day()))) << year;
    const chr::sys_days date{chr::year{year} / chr::month{static_cast<unsigned>(easter.month)} /
                             chr::day{static_cast<unsigned>(easter.day)}};
    ASSERT_EQ(chr::weekday{date}, chr::Sunday) << year;
  }
}

}  // namespace
}  // namespace tallimere
