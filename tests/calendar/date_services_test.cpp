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

void ExpectReads(const DateSettings& settings, std::initializer_list<ReadCase> cases) {
  for (const ReadCase& c : cases) {
    SCOPED_TRACE(c.text);
    try {
      EXPECT_EQ(ReadDate(c.text, settings), Date(c.year, c.month, c.day));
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
                                  "1/1/0000",
                                  "1/1/10000",
                                  "1/1/199",
                                  "1/1/1",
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
                                  "Jan 1, 90",
                                  "Jan 32, 1990",
                                  "Feb 30, 2000",
                                  "1998-13-01",
                                  "\xef\xbc\x91/1/1998",  // a full-width digit
                              });
  ExpectRefuses(UsSettings(), {"25/12/1998", "13/1/1998"});
}

TEST(MakeDateTest, CarriesPastTheMonthEnd) {
  EXPECT_EQ(MakeDate(1998, 12, 25), Date(1998, 12, 25));
  EXPECT_EQ(MakeDate(1999, 2, 29), Date(1999, 3, 1));
  EXPECT_EQ(MakeDate(2000, 2, 29), Date(2000, 2, 29));
  EXPECT_EQ(MakeDate(2000, 12, 32), Date(2001, 1, 1));
  EXPECT_EQ(MakeDate(2000, 3, 0), Date(2000, 2, 29));
}

// The fields of every day of the accepted range, the weekday checked against the Julian Day
// Number: JDN + 1 is divisible by 7 on Sundays.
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
      if (YearOf(date) != y || DayOfYearOf(date) != day_of_year ||
          WeekdayOf(date) != expected_weekday || MakeDate(y, month, day) != date) {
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
