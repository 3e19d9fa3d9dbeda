// SPDX-FileCopyrightText: Tallimere developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "calendar/date_services.h"

#include <gtest/gtest.h>

#include <chrono>
#include <string>

#include "calendar/arithmetic.h"
#include "calendar/runtime_error.h"
#include "support/test_shell.h"

namespace tallimere {
namespace {

namespace chr = std::chrono;
using testing::Date;
using testing::GermanSettings;
using testing::IsoSettings;
using testing::UkSettings;
using testing::UsSettings;

struct ReadCase {
  const char* text;
  int year;
  unsigned month;
  unsigned day;
};

void ExpectReads(const DateSettings& settings, std::initializer_list<ReadCase> cases,
                 YearWindow window = kPresentYearWindow) {
  for (const ReadCase& c : cases) {
    SCOPED_TRACE(c.text);
    try {
      EXPECT_EQ(ReadDate(c.text, settings, window), Date(c.year, c.month, c.day));
    } catch (const RuntimeError&) {
      ADD_FAILURE() << "refused";
    }
  }
}

void ExpectRefuses(const DateSettings& settings, std::initializer_list<const char*> texts) {
  for (const char* text : texts) {
    SCOPED_TRACE(text);
    try {
      const DateValue date = ReadDate(text, settings);
      ADD_FAILURE() << "read as day " << date.time_since_epoch().count() << " of 1970";
    } catch (const RuntimeError& error) {
      EXPECT_EQ(error.Number(), RuntimeErrorNumber::kTypeMismatch);
    }
  }
}

TEST(ReadDateTest, DayMonthYear) {
  ExpectReads(UkSettings(), {
                                {"25/12/1998", 1998, 12, 25},
                                {"1/1/1998", 1998, 1, 1},
                                {"01/01/1998", 1998, 1, 1},
                                {"  25/12/1998  ", 1998, 12, 25},
                                {"25-12-1998", 1998, 12, 25},
                                {"25.12.1998", 1998, 12, 25},
                                {"29/2/2000", 2000, 2, 29},
                                {"12/5/1960", 1960, 5, 12},
                                {"1/1/1752", 1752, 1, 1},  // read; the callers refuse it
                                {"1/1/0001", 1, 1, 1},
                                {"1/1/999", 999, 1, 1},  // three digits as they stand
                                {"1/1/100", 100, 1, 1},
                                {"1/1/199", 199, 1, 1},
                                {"999-01-01", 999, 1, 1},
                                {"Jan 1, 999", 999, 1, 1},
                                {"1/1/5", 2005, 1, 1},  // one digit as two
                                {"1/1/1", 2001, 1, 1},
                                {"31/12/9999", 9999, 12, 31},
                                {"25/12/98", 1998, 12, 25},
                                {"1/1/29", 2029, 1, 1},
                                {"1/1/30", 1930, 1, 1},
                                {"1/1/00", 2000, 1, 1},
                                {"1998-12-25", 1998, 12, 25},  // ISO whatever the order
                                {"Jan 1, 1990", 1990, 1, 1},
                                {"Jan 1,  1990", 1990, 1, 1},
                                {"June 1,  1990", 1990, 6, 1},
                                {"dec 25, 1998", 1998, 12, 25},
                                {"SEPTEMBER 30, 2001", 2001, 9, 30},
                            });
}

TEST(ReadDateTest, MonthDayYearAndYearMonthDay) {
  ExpectReads(UsSettings(), {{"12/25/1998", 1998, 12, 25},
                             {"2/29/2000", 2000, 2, 29},
                             {"1998-12-25", 1998, 12, 25},
                             {"Dec 25, 1998", 1998, 12, 25}});
  ExpectReads(IsoSettings(), {{"1998-12-25", 1998, 12, 25},
                              {"1998/12/25", 1998, 12, 25},
                              {"98-12-25", 1998, 12, 25},
                              {"Dec 25, 1998", 1998, 12, 25}});
  ExpectReads(GermanSettings(), {{"25.12.1998", 1998, 12, 25}, {"25.12.98", 1998, 12, 25}});
}

TEST(ReadDateTest, RefusesTextThatIsNoDate) {
  ExpectRefuses(UkSettings(), {
                                  "",
                                  "   ",
                                  "hello",
                                  "12/25/1998",  // never guess another field order
                                  "31/2/2001",   // no such day
                                  "29/2/1900",
                                  "0/1/1998",
                                  "1/13/1998",
                                  "1/1/0000",  // there is no year 0
                                  "1/1/000",
                                  "1/1/10000",
                                  "25/12",
                                  "25/12/1998/1",
                                  "25/12-1998",  // two different separators
                                  "25 12 1998",
                                  "+1/1/1998",
                                  "1/1/1998 12:00",
                                  "Jan 1 1990",
                                  "Jan 1,1990",
                                  "Jan 1,   1990",
                                  "Jan  1, 1990",
                                  "Janu 1, 1990",
                                  "Jan 1, 90",  // the English form has no short years
                                  "Jan 1, 9",
                                  "Jan 32, 1990",
                                  "Feb 30, 2000",
                                  "1998-13-01",
                                  "\xef\xbc\x91/1/1998",  // a full-width digit
                              });
  ExpectRefuses(UsSettings(), {"25/12/1998", "13/1/1998"});
  // A day or month takes two digits at most, even when the extra ones are leading zeros: the
  // field that stands where a year may stand is not taken for a day.
  ExpectRefuses(UkSettings(), {"025/12/1998", "0025/12/1998", "1998-12-025", "1998-12-0025"});
  ExpectRefuses(UsSettings(), {"012/25/1998", "0012/25/1998"});
  ExpectRefuses(IsoSettings(), {"1998/12/025", "1998-12-0025"});
}

// A year of one or two digits is the one year of the window that ends in those digits: checked
// at the edges of each window, and for every two-digit year against a search of the window.
TEST(ReadDateTest, ShortYearsFallInTheirWindow) {
  struct Case {
    const char* text;
    YearWindow window;
    int year;
  };
  constexpr YearWindow kBirthIn2024 = YearWindowEndingIn(2024);
  constexpr Case kCases[] = {
      {"1/1/00", kPresentYearWindow, 2000},
      {"1/1/29", kPresentYearWindow, 2029},
      {"1/1/30", kPresentYearWindow, 1930},
      {"1/1/99", kPresentYearWindow, 1999},
      {"1/1/0", kPresentYearWindow, 2000},
      {"1/1/9", kPresentYearWindow, 2009},
      {"1/1/24", kBirthIn2024, 2024},
      {"1/1/25", kBirthIn2024, 1925},
      {"1/1/00", kBirthIn2024, 2000},
      {"1/1/99", kBirthIn2024, 1999},
      {"1/1/5", kBirthIn2024, 2005},
      {"1/1/1925", kBirthIn2024, 1925},
      {"1/1/00", YearWindowEndingIn(1800), 1800},
      {"1/1/01", YearWindowEndingIn(1800), 1701},
      {"1/1/99", YearWindowEndingIn(9999), 9999},
      {"1/1/00", YearWindowEndingIn(9999), 9900},
  };
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.text);
    SCOPED_TRACE(c.window.first);
    EXPECT_EQ(ReadDate(c.text, UkSettings(), c.window), Date(c.year, 1, 1));
  }
  for (const YearWindow window : {kPresentYearWindow, kBirthIn2024, YearWindowEndingIn(1852)}) {
    for (int digits = 0; digits <= 99; ++digits) {
      int expected = 0;
      for (int year = window.first; year <= window.first + 99; ++year) {
        if (year % 100 == digits) {
          expected = year;
        }
      }
      const std::string text =
          "1/1/" + std::string(digits < 10 ? "0" : "") + std::to_string(digits);
      EXPECT_EQ(ReadDate(text, UkSettings(), window), Date(expected, 1, 1))
          << text << " in the window from " << window.first;
    }
  }
}

// The literal text of a locale's short date: separators of more than one character, a
// separator of its own between the second and third field, and text before or after the
// fields, each read with the blanks around it free and the text before or after optional.
TEST(ReadDateTest, ReadsTheLocalesOwnLiteralText) {
  const DateSettings hungarian =
      DateSettingsFromPatterns({.date = "yyyy. MM. dd.", .time = "H:mm"});
  ExpectReads(hungarian, {{"2051. 07. 22.", 2051, 7, 22},
                          {"2051. 7. 22.", 2051, 7, 22},
                          {"2051.07.22.", 2051, 7, 22},
                          {"2051. 07. 22", 2051, 7, 22},  // the final full stop left out
                          {" 2051. 07. 22. ", 2051, 7, 22},
                          {"2051-07-22", 2051, 7, 22},
                          {"24. 03. 05.", 2024, 3, 5}});
  const DateSettings bulgarian = DateSettingsFromPatterns({.date = "d.MM.yy 'г'.", .time = "H:mm"});
  ExpectReads(bulgarian, {{"22.07.2051 г.", 2051, 7, 22},
                          {"5.03.24 г.", 2024, 3, 5},
                          {"22.07.2051г.", 2051, 7, 22},
                          {"22.07.2051", 2051, 7, 22},
                          {"22/07/2051", 2051, 7, 22}});
  const DateSettings serbian = DateSettingsFromPatterns({.date = "d.M.yy.", .time = "HH:mm"});
  ExpectReads(serbian, {{"22.7.2051.", 2051, 7, 22}, {"5.3.24.", 2024, 3, 5}});
  // kkj_CM: a slash, then a blank.
  const DateSettings kako = DateSettingsFromPatterns({.date = "dd/MM yyyy", .time = "HH:mm"});
  ExpectReads(kako, {{"22/07 2051", 2051, 7, 22}, {"22/07/2051", 2051, 7, 22}});
  // Arabic: a right-to-left mark before each slash.
  const DateSettings arabic =
      DateSettingsFromPatterns({.date = "d\u200f/M\u200f/yyyy", .time = "h:mm a"});
  ExpectReads(arabic, {{"22\u200f/7\u200f/2051", 2051, 7, 22}, {"22/7/2051", 2051, 7, 22}});
  // Letters around and between the fields.
  const DateSettings letters = DateSettingsFromPatterns({.date = "'le' d/M/yyyy", .time = "HH:mm"});
  ExpectReads(letters, {{"le 22/7/2051", 2051, 7, 22}, {"22/7/2051", 2051, 7, 22}});
  const DateSettings chinese = DateSettingsFromPatterns({.date = "yyyy年M月d日", .time = "HH:mm"});
  ExpectReads(chinese, {{"2051年7月22日", 2051, 7, 22}, {"2051/7/22", 2051, 7, 22}});

  ExpectRefuses(hungarian, {"2051. 07/22.", "2051. 07. 22..", ". 2051. 07. 22", "."});
  ExpectRefuses(bulgarian, {"22.07.2051 г", "г. 22.07.2051", "22.07/2051 г.", "Jul 22, 2051 г."});
  ExpectRefuses(kako, {"22 07/2051", "22 07 2051", "22/07-2051"});
  ExpectRefuses(chinese, {"2051年7/22", "2051-7月22日", "7月22日"});
  ExpectRefuses(letters, {"la 22/7/2051", "le"});
}

// The short dates the C library writes in Chinese, Japanese and Korean, with the unit
// characters after the year, the month and the day, read where the year comes first as it does
// there; and the full stop after a date of full stops, as Latvian writes it, in the locale's own
// order. The field order is never taken from the text.
TEST(ReadDateTest, UnitCharactersAndAFinalFullStop) {
  const DateSettings japanese = DateSettingsFromPatterns({.date = "yyyy/MM/dd", .time = "H:mm"});
  const DateSettings korean = DateSettingsFromPatterns({.date = "yy. M. d.", .time = "a h:mm"});
  const DateSettings latvian = DateSettingsFromPatterns({.date = "dd.MM.yy", .time = "HH:mm"});
  ExpectReads(japanese, {{"2015\u5e7402\u670813\u65e5", 2015, 2, 13},  // 2015年02月13日
                         {"2015\u5e742\u67083\u65e5", 2015, 2, 3},
                         {"2015\u5e742\u67083", 2015, 2, 3},  // the last unit left out
                         {"2015 \u5e74 2 \u6708 3 \u65e5", 2015, 2, 3},
                         {"15\u5e742\u67083\u65e5", 2015, 2, 3},
                         {"2015/02/13", 2015, 2, 13}});
  ExpectReads(korean, {{"2015\ub144 02\uc6d4 13\uc77c", 2015, 2, 13},  // 2015년 02월 13일
                       {"2015\ub1442\uc6d413\uc77c", 2015, 2, 13},
                       {"1753\ub144 01\uc6d4 01\uc77c", 1753, 1, 1},
                       {"2015. 2. 13.", 2015, 2, 13}});
  ExpectReads(latvian, {{"13.02.2015.", 2015, 2, 13},
                        {"13.02.15.", 2015, 2, 13},
                        {"13.02.2015", 2015, 2, 13},
                        {"1. 2. 2015.", 2015, 2, 1}});
  ExpectReads(UsSettings(), {{"02.13.2015.", 2015, 2, 13}});
  ExpectRefuses(latvian, {"2015.02.13.", "13.02.2015..", "13/02/2015.", "13.02.2015.x",
                          "13\u5e7402\u670815\u65e5"});
  ExpectRefuses(UkSettings(), {"2015\u5e7402\u670813\u65e5", "2015\ub144 02\uc6d4 13\uc77c"});
  ExpectRefuses(UsSettings(), {"2015\u5e7402\u670813\u65e5"});
  ExpectRefuses(japanese, {"2015\u5e7402\uc6d413\u65e5",  // two scripts' units
                           "2015\u670802\u5e7413\u65e5",  // the units in another order
                           "2015\u5e7402\u670813\u65e5\u65e5", "2015\u5e7402\u670813."});
}

TEST(MakeDateTest, CarriesPastTheMonthEnd) {
  EXPECT_EQ(MakeDate(1998, 12, 25), Date(1998, 12, 25));
  EXPECT_EQ(MakeDate(1999, 2, 29), Date(1999, 3, 1));
  EXPECT_EQ(MakeDate(2000, 2, 29), Date(2000, 2, 29));
  EXPECT_EQ(MakeDate(2000, 12, 32), Date(2001, 1, 1));
  EXPECT_EQ(MakeDate(2000, 3, 0), Date(2000, 2, 29));
}

// The fields of every day of the accepted range, the weekday checked against the Julian Day
// Number: JDN + 1 is divisible by 7 on Sundays; FieldsOf gives the same five at once.
TEST(DateFieldsTest, EveryDayAgreesWithDayNumber) {
  for (int year = 1753; year <= 9999; ++year) {
    const auto y = static_cast<std::int16_t>(year);
    const std::int16_t year_length = IsLeapYear(y) ? 366 : 365;
    for (std::int16_t day_of_year = 1; day_of_year <= year_length; ++day_of_year) {
      const DateValue date = MakeDate(y, 1, day_of_year);
      const std::int16_t day = DayOf(date);
      const std::int16_t month = MonthOf(date);
      const auto expected_weekday =
          static_cast<std::int16_t>((DayNumber(day, month, y) + 1) % 7 + 1);
      const DateFields fields = FieldsOf(date);
      if (YearOf(date) != y || DayOfYearOf(date) != day_of_year ||
          WeekdayOf(date) != expected_weekday || MakeDate(y, month, day) != date ||
          fields.year != y || fields.month != month || fields.day != day ||
          fields.weekday != expected_weekday || fields.day_of_year != day_of_year) {
        ADD_FAILURE() << "day " << day_of_year << " of " << year;
        return;
      }
    }
  }
}

TEST(DateFieldsTest, WeekdayNumbersAndYearEnds) {
  EXPECT_EQ(WeekdayOf(Date(1998, 12, 27)), 1);  // a Sunday
  EXPECT_EQ(WeekdayOf(Date(1998, 12, 26)), 7);  // a Saturday
  EXPECT_EQ(DayOfYearOf(Date(2000, 12, 31)), 366);
  EXPECT_EQ(DayOfYearOf(Date(1999, 12, 31)), 365);
}

TEST(ShortDateTextTest, Patterns) {
  struct Case {
    const char* pattern;
    const char* expected;
  };
  constexpr Case kCases[] = {
      {"dd/MM/yyyy", "13/02/2015"},
      {"d/M/yyyy", "13/2/2015"},
      {"M/d/yy", "2/13/15"},
      {"yyyy-MM-dd", "2015-02-13"},
      {"dd.MM.yyyy", "13.02.2015"},
      {"d 'de' MM y", "13 de 02 2015"},
      {"yyyy. MM. dd.", "2015. 02. 13."},
      {"d.MM.yy 'г'.", "13.02.15 г."},
      {"d 'o''clock' M yyyy", "13 o'clock 2 2015"},  // '' is a quote, in quoted text
      {"d''M''yyyy", "13'2'2015"},                   // and outside it
      {"d/M/yyyy''", "13/2/2015'"},                  // at the very end of the pattern
      {"d/M/yyyy 'o''", "13/2/2015 o'"},             // and in quoted text left open there
      // Only numeric fields are shown: a run of a field letter longer than its numeric forms
      // (a month or weekday name in the pattern) is copied as it stands, as any other text.
      {"dd MMM yyyy", "13 MMM 2015"},
      {"dddd, MMMM d, yyyy", "dddd, MMMM 13, 2015"},
      {"d/M/y", "13/2/2015"},
      {"d/M/yyy", "13/2/2015"},  // any other run of y is the full year, four digits at least
  };
  for (const Case& c : kCases) {
    DateSettings settings = UkSettings();
    settings.short_date_pattern = c.pattern;
    EXPECT_EQ(ShortDateText(Date(2015, 2, 13), settings), c.expected) << c.pattern;
  }
  EXPECT_EQ(ShortDateText(Date(5, 1, 2), UkSettings()), "02/01/0005");
}

TEST(ClockTextTest, DateAndTimeOfTheClock) {
  const FixedClock clock(DateTimeValue{Date(1996, 6, 15)} + chr::hours{14} + chr::minutes{5} +
                         chr::seconds{9});
  EXPECT_EQ(TodayDate(clock), Date(1996, 6, 15));
  EXPECT_EQ(CurrentDateText(clock, UkSettings()), "15/06/1996");
  EXPECT_EQ(CurrentTimeText(clock, UkSettings()), "14:05:09");
  EXPECT_EQ(CurrentTimeText(clock, UsSettings()), "2:05:09 PM");

  const FixedClock midnight(DateTimeValue{Date(1996, 6, 15)});
  EXPECT_EQ(CurrentTimeText(midnight, UsSettings()), "12:00:00 AM");
  EXPECT_EQ(CurrentTimeText(midnight, UkSettings()), "00:00:00");
}

TEST(ClockTextTest, SystemClockIsNearTheSystemTime) {
  const SystemClock clock;
  const auto utc_now = chr::floor<chr::seconds>(chr::system_clock::now());
  // Local time is within a day of UTC in every time zone.
  EXPECT_LT(chr::abs(clock.Now() - utc_now), chr::hours{27});
}

}  // namespace
}  // namespace tallimere
