// SPDX-FileCopyrightText: Tallimere developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

// ISO 8601 dates, as both renderings write them and as the command line reads its --today.
#include "formats/iso_date.h"

#include <gtest/gtest.h>

#include <chrono>
#include <iomanip>
#include <optional>
#include <sstream>
#include <string_view>

namespace tallimere {
namespace {

// Both renderings write dates as IsoDate does: four digits at least, padded with zeros below
// the year 1000, and the expanded form with its sign past 9999. Checked against iostreams.
TEST(IsoDateTest, EveryYearFromOneTo12000AgreesWithAStream) {
  for (int year = 1; year <= 12000; ++year) {
    const auto month = static_cast<unsigned>(1 + year % 12);
    const auto day = static_cast<unsigned>(1 + year % 28);
    std::ostringstream expected;
    expected << (year > 9999 ? "+" : "") << std::setfill('0') << std::setw(4) << year << '-'
             << std::setw(2) << month << '-' << std::setw(2) << day;
    ASSERT_EQ(IsoDate(std::chrono::year{year} / std::chrono::month{month} / std::chrono::day{day}),
              expected.str());
  }
}

// Every date the years 1 to 9999 hold reads back from what IsoDate writes, as std::chrono
// counts them.
TEST(IsoDateTest, ReadsBackEveryDateItWrites) {
  namespace chr = std::chrono;
  const chr::sys_days first{chr::year{1} / 1 / 1};
  const chr::sys_days last{chr::year{9999} / 12 / 31};
  for (chr::sys_days day = first; day <= last; day += chr::days{1}) {
    ASSERT_EQ(ReadIsoDate(IsoDate(day)), day) << IsoDate(day);
  }
}

TEST(IsoDateTest, ReadsOnlyTenCharactersOfADateTheCalendarHas) {
  namespace chr = std::chrono;
  struct Case {
    std::string_view text;
    std::optional<DateValue> date;
  };
  const Case kCases[] = {
      {"1998-12-25", DateValue{chr::year{1998} / 12 / 25}},
      {"2000-02-29", DateValue{chr::year{2000} / 2 / 29}},
      {"1900-02-29", std::nullopt},
      {"0000-12-31", std::nullopt},
      {"1998-13-01", std::nullopt},
      {"1998-12-32", std::nullopt},
      {"1998-12-00", std::nullopt},
      {"1998-1-25", std::nullopt},
      {"1998-12-25 ", std::nullopt},
      {" 998-12-25", std::nullopt},
      {"+998-12-25", std::nullopt},
      {"1998/12/25", std::nullopt},
      {"1998-12-2\xd9", std::nullopt},
      {"10000-1-01", std::nullopt},
      {"", std::nullopt},
  };
  for (const Case& c : kCases) {
    EXPECT_EQ(ReadIsoDate(c.text), c.date) << c.text;
  }
}

}  // namespace
}  // namespace tallimere
