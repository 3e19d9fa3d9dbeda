// SPDX-FileCopyrightText: Tallimere developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

// The calendar vocabulary against std::chrono, which knows nothing of how it is computed: the
// kind of every accepted year, the first weekday and the length of each of its months.
#include "calendar/vocabulary.h"

#include <gtest/gtest.h>

#include <array>
#include <cctype>
#include <chrono>
#include <ctime>
#include <string>

#include "calendar/ascii_text.h"

namespace tallimere {
namespace {

namespace chr = std::chrono;

std::int16_t ChronoWeekday(chr::sys_days date) {
  return static_cast<std::int16_t>(chr::weekday{date}.c_encoding() + 1);
}

TEST(VocabularyTest, NamesAndNumbersAgree) {
  EXPECT_EQ(DayName[kSunday], "Sunday");
  EXPECT_EQ(DayName[kFriday], "Friday");
  EXPECT_EQ(DayName[kSaturday], "Saturday");
  EXPECT_EQ(MonthName[kJanuary], "January");
  EXPECT_EQ(MonthName[kSeptember], "September");
  EXPECT_EQ(MonthName[kDecember], "December");
  EXPECT_EQ(MonthDays[kFebruary], 28);
}

// The weekday names of every day of a fortnight against the C library's, in the C locale.
TEST(VocabularyTest, WeekdayNamesAgreeWithTheCLibrary) {
  const chr::sys_days first{chr::year{1998} / chr::February / 13};
  for (chr::sys_days day = first; day < first + chr::days{14}; day += chr::days{1}) {
    std::tm fields{};
    fields.tm_wday = static_cast<int>(chr::weekday{day}.c_encoding());
    std::array<char, 16> name{};
    ASSERT_GT(std::strftime(name.data(), name.size(), "%A", &fields), 0U);
    EXPECT_EQ(WeekdayName(ChronoWeekday(day)), name.data());
  }
}

TEST(VocabularyTest, WeekdayAfter) {
  struct Case {
    std::int16_t weekday;
    std::int16_t expected;
    int days;
  };
  constexpr Case kCases[] = {
      {kSunday, kSunday, 0},  {kSaturday, kSunday, 1},   {kSaturday, kTuesday, 31},
      {kSunday, kFriday, 12}, {kMonday, kTuesday, 365},  {kMonday, kWednesday, 366},
      {kFriday, kFriday, 70}, {kWednesday, kTuesday, 6},
  };
  for (const Case& c : kCases) {
    EXPECT_EQ(WeekdayAfter(c.weekday, c.days), c.expected) << c.weekday << " + " << c.days;
  }
}

// Every accepted year: its kind, and the first weekday and length of each of its months.
TEST(VocabularyTest, EveryYearAndMonthAgreesWithChrono) {
  for (int y = 1753; y <= 9999; ++y) {
    const auto year = static_cast<std::int16_t>(y);
    const YearKind kind = KindOf(year);
    ASSERT_EQ(kind.first_weekday, ChronoWeekday(chr::year{y} / chr::January / 1)) << y;
    ASSERT_EQ(kind.leap_year, chr::year{y}.is_leap()) << y;
    const FirstWeekdays firsts = FirstWeekdaysOf(kind);
    for (std::int16_t month = kJanuary; month <= kDecember; ++month) {
      const chr::year_month ym{chr::year{y}, chr::month{static_cast<unsigned>(month)}};
      const auto length = static_cast<std::int16_t>(static_cast<unsigned>((ym / chr::last).day()));
      ASSERT_EQ(firsts[static_cast<std::size_t>(month)], ChronoWeekday(ym / 1))
          << y << "-" << month;
      ASSERT_EQ(kind.MonthLength(month), length) << y << "-" << month;
      ASSERT_EQ(MonthLength(year, month), length) << y << "-" << month;
    }
  }
}

TEST(VocabularyTest, FourteenKindsWithAPlaceEach) {
  std::array<int, YearKind::kCount> seen{};
  for (std::int16_t first_weekday = kSunday; first_weekday <= kSaturday; ++first_weekday) {
    for (const bool leap_year : {false, true}) {
      const std::size_t index = YearKind{first_weekday, leap_year}.Index();
      ASSERT_LT(index, YearKind::kCount);
      ++seen[index];
    }
  }
  for (const int count : seen) {
    EXPECT_EQ(count, 1);
  }
}

TEST(AsciiTextTest, TrimsBlanksOnly) {
  struct Case {
    const char* text;
    const char* trimmed;
  };
  constexpr Case kCases[] = {
      {"1998", "1998"},     {"  1998  ", "1998"},  {"   ", ""},          {"", ""},
      {" 19 98 ", "19 98"}, {"\t1998 ", "\t1998"}, {"1998\n", "1998\n"}, {" a", "a"}};
  for (const Case& c : kCases) {
    EXPECT_EQ(TrimBlanks(c.text), c.trimmed) << '"' << c.text << '"';
  }
}

TEST(AsciiTextTest, OnlyAsciiDigitsAndLetters) {
  for (int byte = 0; byte < 256; ++byte) {
    const auto c = static_cast<char>(byte);
    EXPECT_EQ(IsAsciiDigit(c), byte >= '0' && byte <= '9') << byte;
    EXPECT_EQ(IsAsciiLetter(c), (byte >= 'a' && byte <= 'z') || (byte >= 'A' && byte <= 'Z'))
        << byte;
    EXPECT_EQ(AsciiLower(c), byte >= 'A' && byte <= 'Z' ? static_cast<char>(byte + 32) : c) << byte;
  }
}

// White space as the C library's isspace has it in the C locale, and nothing of UTF-8.
TEST(AsciiTextTest, TrimsWhiteSpaceWhenAskedTo) {
  for (int byte = 0; byte < 256; ++byte) {
    const auto c = static_cast<char>(byte);
    EXPECT_EQ(IsAsciiWhiteSpace(c), byte < 128 && std::isspace(byte) != 0) << byte;
  }
  EXPECT_EQ(TrimBlanks(" \t\n\v\f\r1998 \r\n", IsAsciiWhiteSpace), "1998");
  EXPECT_EQ(TrimBlanks("\u00a01998\u202f", IsAsciiWhiteSpace), "\u00a01998\u202f");
}

}  // namespace
}  // namespace tallimere
