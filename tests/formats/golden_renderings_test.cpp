// SPDX-FileCopyrightText: Tallimere developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

// The renderings of a table of values, byte for byte as tallimere-cli wrote them (the files in
// tests/expected/renderings/, each named after its answers: `tallimere-cli --today 2027-03-01
// --format json festivals 2027` wrote festivals-2027.json, the lives have a --today of their
// own). The web build runs the same test as WebAssembly, so the page's downloads are the
// command line's bytes. The version in a calendar's PRODID is the build's own.
#include <gtest/gtest.h>

#include <chrono>
#include <cstddef>
#include <fstream>
#include <iterator>
#include <string>
#include <string_view>
#include <vector>

#include "features/catalog.h"
#include "formats/icalendar_format.h"
#include "formats/json_format.h"
#include "support/test_shell.h"

namespace tallimere {
namespace {

namespace chr = std::chrono;
using testing::Date;

std::string Golden(const std::string& name) {
  std::ifstream file(std::string(TALLIMERE_GOLDEN_DIR) + "/" + name, std::ios::binary);
  EXPECT_TRUE(file) << name;
  return {std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
}

// The calendar with the version in its PRODID taken out.
std::string WithoutVersion(std::string calendar) {
  constexpr std::string_view kProduct = "PRODID:-//Tallimere developers//Tallimere ";
  const std::size_t start = calendar.find(kProduct);
  if (start != std::string::npos) {
    const std::size_t version = start + kProduct.size();
    calendar.erase(version, calendar.find("//EN\r\n", version) - version);
  }
  return calendar;
}

constexpr chr::sys_seconds kStamp{chr::sys_days{chr::year{2027} / chr::March / 1}};

struct GoldenCase {
  const char* file;
  FeatureValue value;
};

TEST(GoldenRenderingsTest, JsonAsTheCommandLineWroteIt) {
  const std::vector<GoldenCase> cases{
      {"day-of-week-1998-12-25.json", DayOfWeekFactsOf({"25/12/1998", Date(1998, 12, 25)})},
      {"day-of-week-1998-02-13.json", DayOfWeekFactsOf({"13/2/1998", Date(1998, 2, 13)})},
      {"days-apart-1998-12-25-1998-01-01.json",
       DaysApartOf({"25/12/1998", Date(1998, 12, 25)}, {"1/1/1998", Date(1998, 1, 1)})},
      {"friday-13th-1998-2000.json", FridaysThe13th(1998, 2000)},
      {"festivals-2000.json", FestivalsOf(2000)},
      {"festivals-2027.json", FestivalsOf(2027)},
      {"facts-1989.json", CalendarFactsOf(1989)},
      {"facts-1990.json", CalendarFactsOf(1990)},
      {"facts-1995.json", CalendarFactsOf(1995)},
      {"life-1960-05-12-1996-06-15.json",
       LifeFactsOf({"12/5/1960", Date(1960, 5, 12)}, Date(1996, 6, 15))},
      {"life-1753-01-01-9999-12-31.json",
       LifeFactsOf({"1/1/1753", Date(1753, 1, 1)}, Date(9999, 12, 31))},
      {"month-2-2000.json", MonthCalendarOf(chr::year{2000} / chr::February)},
      {"month-2-2015.json", MonthCalendarOf(chr::year{2015} / chr::February)},
      {"year-2000.json", YearCalendarOf(2000)},
  };
  for (const GoldenCase& c : cases) {
    SCOPED_TRACE(c.file);
    EXPECT_EQ(JsonText(c.value), Golden(c.file));
  }
}

TEST(GoldenRenderingsTest, ICalendarAsTheCommandLineWroteIt) {
  struct Case {
    const char* file;
    FeatureValue value;
    chr::sys_seconds stamp;
  };
  const std::vector<Case> cases{
      {"friday-13th-1998-2000.ics", FridaysThe13th(1998, 2000), kStamp},
      {"festivals-2027.ics", FestivalsOf(2027), kStamp},
      {"facts-1990.ics", CalendarFactsOf(1990), kStamp},
      {"facts-1995.ics", CalendarFactsOf(1995), kStamp},
      {"life-1960-05-12-1996-06-15.ics",
       LifeFactsOf({"12/5/1960", Date(1960, 5, 12)}, Date(1996, 6, 15)),
       chr::sys_days{chr::year{1996} / 6 / 15}},
      {"life-1753-12-31-9999-12-30.ics",
       LifeFactsOf({"31/12/1753", Date(1753, 12, 31)}, Date(9999, 12, 30)),
       chr::sys_days{chr::year{9999} / 12 / 30}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.file);
    EXPECT_EQ(WithoutVersion(ICalendarText(c.value, c.stamp)), WithoutVersion(Golden(c.file)));
  }
}

}  // namespace
}  // namespace tallimere
