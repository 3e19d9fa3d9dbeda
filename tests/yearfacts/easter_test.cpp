// Easter Sunday, on which the festival list and the holiday table hang, checked for every
// accepted year against a second algorithm written independently of the first.
#include <gtest/gtest.h>

#include <chrono>

#include "calendar/arithmetic.h"
#include "yearfacts/reference_dates.h"

namespace tallimere {
namespace {

namespace chr = std::chrono;

TEST(EasterTest, AgreesWithTheAnonymousGregorianAlgorithmInEveryYear) {
  int failures = 0;
  for (int year = 1753; year <= 9999 && failures < 5; ++year) {
    const MonthDay easter = EasterDate(static_cast<std::int16_t>(year));
    const chr::year_month_day expected = testing::MeeusEaster(year);
    if (easter.month != static_cast<int>(static_cast<unsigned>(expected.month())) ||
        easter.day != static_cast<int>(static_cast<unsigned>(expected.day()))) {
      ADD_FAILURE() << year << ": " << easter.month << "/" << easter.day;
      ++failures;
    }
  }
}

TEST(EasterTest, SecondAlgorithmGivesKnownEasterSundays) {
  struct Case {
    int year;
    unsigned month;
    unsigned day;
  };
  const Case cases[] = {{1996, 4, 7},  {2000, 4, 23}, {2011, 4, 24}, {2024, 3, 31},
                        {1818, 3, 22}, {1943, 4, 25}, {1753, 4, 22}, {9999, 3, 28}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.year);
    const chr::year_month_day easter = testing::MeeusEaster(c.year);
    EXPECT_EQ(easter, chr::year{c.year} / chr::month{c.month} / chr::day{c.day});
    EXPECT_EQ(chr::weekday{chr::sys_days{easter}}, chr::Sunday);
  }
}

}  // namespace
}  // namespace tallimere
