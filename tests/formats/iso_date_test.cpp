// SPDX-FileCopyrightText: Tallimere developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

// ISO 8601 dates, as both renderings write them.
#include "formats/iso_date.h"

#include <gtest/gtest.h>

#include <chrono>
#include <iomanip>
#include <sstream>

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

}  // namespace
}  // namespace tallimere
