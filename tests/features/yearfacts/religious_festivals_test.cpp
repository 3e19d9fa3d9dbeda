// SPDX-FileCopyrightText: Tallimere developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

// Religious Festivals: the 1996 list byte for byte, the year-dependent orders, and every
// accepted year read back and checked against an independent Easter and std::chrono.
#include "features/yearfacts/religious_festivals.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <chrono>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "support/expected_output.h"
#include "support/reference_dates.h"
#include "support/test_shell.h"

namespace tallimere {
namespace {

namespace chr = std::chrono;
using testing::HandlerRun;
using testing::SplitCrLf;

std::string FestivalText(const std::string& typed) {
  HandlerRun run({typed});
  ShowReligiousFestivals(run.shell);
  return run.shell.box.text;
}

std::vector<std::string> FestivalLines(int year) {
  return SplitCrLf(FestivalText(std::to_string(year)));
}

TEST(ReligiousFestivalsTest, List1996MatchesTheWorkedExample) {
  HandlerRun run({"1996"});
  ShowReligiousFestivals(run.shell);
  EXPECT_EQ(run.shell.box, testing::ResultBox(testing::ExpectedOutput("texts/festivals-1996.txt")));
  EXPECT_EQ(run.prompter.Asked(), testing::AskedOnce("Input a year (yyyy)", "Religious Festivals"));
}

TEST(ReligiousFestivalsTest, AdventSundayAndStAndrewsDayInDateOrder) {
  struct Case {
    int year;
    const char* first;
    const char* second;
  };
  const Case cases[] = {
      {2005, "Advent Sunday                 November 27",
       "St. Andrew's Day              November 30"},
      {1997, "St. Andrew's Day              November 30",
       "Advent Sunday                 November 30"},
      {1996, "St. Andrew's Day              November 30",
       "Advent Sunday                 December  1"},
      {2000, "St. Andrew's Day              November 30",
       "Advent Sunday                 December  3"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.year);
    const std::vector<std::string> lines = FestivalLines(c.year);
    ASSERT_EQ(lines.size(), 29U);
    EXPECT_EQ(lines[23], "All Souls' Day                November  2");
    EXPECT_EQ(lines[24], c.first);
    EXPECT_EQ(lines[25], c.second);
    EXPECT_EQ(lines[26], "Immaculate Conception         December  8");
  }
}

// A spring feast on the same date as a movable feast is listed right after it.
TEST(ReligiousFestivalsTest, SpringFeastOnTheDateOfAMovableFeastFollowsIt) {
  struct Case {
    int year;
    const char* movable;
    const char* fixed;
  };
  const Case cases[] = {
      {2000, "Easter Day                    April    23",
       "St. George's Day              April    23"},
      {1940, "Palm Sunday                   March    17",
       "St. Patrick's Day             March    17"},
      {1940, "Easter Monday                 March    25",
       "The Annunciation              March    25"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.year) + " " + c.movable);
    const std::vector<std::string> lines = FestivalLines(c.year);
    const auto movable = std::find(lines.begin(), lines.end(), c.movable);
    ASSERT_NE(movable, lines.end());
    ASSERT_NE(movable + 1, lines.end());
    EXPECT_EQ(*(movable + 1), c.fixed);
  }
}

TEST(ReligiousFestivalsTest, EarlyShroveTuesdayComesAfterStDavidsDay) {
  const std::vector<std::string> lines = FestivalLines(2000);
  ASSERT_EQ(lines.size(), 29U);
  EXPECT_EQ(lines[2], "Epiphany                      January   6");
  EXPECT_EQ(lines[3], "St. David's Day               March     1");
  EXPECT_EQ(lines[4], "Shrove Tuesday (Mardi Gras)   March     7");
}

TEST(ReligiousFestivalsTest, LimitYearsGiveCompleteLists) {
  struct Case {
    int year;
    const char* easter_line;
  };
  const Case cases[] = {{1753, "Easter Day                    April    22"},
                        {9999, "Easter Day                    March    28"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.year);
    const std::vector<std::string> lines = FestivalLines(c.year);
    ASSERT_EQ(lines.size(), 29U);
    EXPECT_EQ(lines[0], "Religious Festivals in " + std::to_string(c.year));
    EXPECT_NE(std::find(lines.begin(), lines.end(), c.easter_line), lines.end());
  }
}

// What each entry's date must be in the year, from the independent Easter and std::chrono.
std::map<std::string, chr::sys_days> ExpectedFeastDates(int year) {
  const chr::year y{year};
  const chr::sys_days easter{testing::MeeusEaster(year)};
  const chr::sys_days november_27{y / chr::November / 27};
  std::map<std::string, chr::sys_days> dates{
      {"Epiphany", y / chr::January / 6},
      {"St. David's Day", y / chr::March / 1},
      {"St. Patrick's Day", y / chr::March / 17},
      {"The Annunciation", y / chr::March / 25},
      {"St. George's Day", y / chr::April / 23},
      {"Assumption Day", y / chr::August / 15},
      {"All Saints' Day", y / chr::November / 1},
      {"All Souls' Day", y / chr::November / 2},
      {"St. Andrew's Day", y / chr::November / 30},
      {"Immaculate Conception", y / chr::December / 8},
      {"Christmas Day", y / chr::December / 25},
      {"St. Stephen's Day", y / chr::December / 26},
      // The fourth Sunday before Christmas Day: the first Sunday from 27 November on.
      {"Advent Sunday", november_27 + (chr::Sunday - chr::weekday{november_27})},
  };
  const std::pair<const char*, int> movable[] = {
      {"Shrove Tuesday (Mardi Gras)", -47},
      {"Ash Wednesday", -46},
      {"First Sunday in Lent", -42},
      {"Fifth Sunday in Lent", -14},
      {"Palm Sunday", -7},
      {"Maundy Thursday", -3},
      {"Good Friday", -2},
      {"Easter Day", 0},
      {"Easter Monday", 1},
      {"Rogation Sunday", 35},
      {"Ascension Day", 39},
      {"Pentecost (Whit Sunday)", 49},
      {"Trinity Sunday", 56},
      {"Corpus Christi", 60},
  };
  for (const auto& [name, offset] : movable) {
    dates.emplace(name, easter + chr::days{offset});
  }
  return dates;
}

bool IsSpringFeast(const std::string& name) {
  return name == "St. David's Day" || name == "St. Patrick's Day" || name == "The Annunciation" ||
         name == "St. George's Day";
}

// Reads one 41-character entry back: the name, then the date in the year. Gives a problem
// text, or "" with the name and date filled in.
std::string ReadEntry(const std::string& line, int year, std::string& name, chr::sys_days& date) {
  if (line.size() != 41) {
    return "entry of " + std::to_string(line.size()) + " characters: " + line;
  }
  name = testing::TrimRight(line.substr(0, 30));
  const std::string month_name = testing::TrimRight(line.substr(30, 8));
  const std::string day_text = line.substr(38, 3);
  constexpr std::array<std::string_view, 12> kMonths{
      "January", "February", "March",     "April",   "May",      "June",
      "July",    "August",   "September", "October", "November", "December"};
  const auto found = std::find(kMonths.begin(), kMonths.end(), month_name);
  const auto month = static_cast<unsigned>(found - kMonths.begin()) + 1;  // 13: none
  const std::size_t digits = day_text.find_first_not_of(' ');
  if (month > 12 || line[29] != ' ' || digits == std::string::npos || digits == 0 ||
      day_text.substr(digits).find(' ') != std::string::npos) {
    return "layout: " + line;
  }
  const chr::year_month_day ymd{chr::year{year}, chr::month{month},
                                chr::day{static_cast<unsigned>(std::stoi(day_text))}};
  if (!ymd.ok()) {
    return "no such date: " + line;
  }
  date = ymd;
  return {};
}

// Every accepted year: the heading, one empty line and 27 entries of 41 characters, every
// feast once and on its date, the dates never falling, and shared dates in the listed order.
TEST(ReligiousFestivalsTest, EveryYearListsEachFeastOnItsDateInDateOrder) {
  int failures = 0;
  for (int year = 1753; year <= 9999 && failures < 5; ++year) {
    const std::string text = FestivalText(std::to_string(year));
    const std::vector<std::string> lines = SplitCrLf(text);
    std::string problem;
    std::map<std::string, chr::sys_days> expected = ExpectedFeastDates(year);
    if (lines.size() != 29 || lines[0] != "Religious Festivals in " + std::to_string(year) ||
        !lines[1].empty() || text.ends_with("\r\n")) {
      problem = "heading, empty line, or 27 entries without a final line break";
    }
    std::string previous_name;
    chr::sys_days previous_date{};
    for (std::size_t index = 2; index < lines.size() && problem.empty(); ++index) {
      std::string name;
      chr::sys_days date{};
      problem = ReadEntry(lines[index], year, name, date);
      if (!problem.empty()) {
        break;
      }
      const auto wanted = expected.find(name);
      if (wanted == expected.end()) {
        problem = "unknown or repeated feast: " + lines[index];
      } else if (wanted->second != date) {
        problem = "wrong date: " + lines[index];
      } else if (index > 2 && date < previous_date) {
        problem = "out of date order: " + lines[index];
      } else if (index > 2 && date == previous_date &&
                 !(IsSpringFeast(name) && !IsSpringFeast(previous_name)) &&
                 !(previous_name == "St. Andrew's Day" && name == "Advent Sunday")) {
        problem = "shared date in the wrong order: " + lines[index];
      } else {
        expected.erase(wanted);
      }
      previous_name = name;
      previous_date = date;
    }
    if (problem.empty() && !expected.empty()) {
      problem = "missing " + expected.begin()->first;
    }
    if (!problem.empty()) {
      ADD_FAILURE() << year << ": " << problem;
      ++failures;
    }
  }
}

// The value of every accepted year: 27 feasts, each once and on its date, and the text made of
// exactly these entries in this order.
TEST(ReligiousFestivalsTest, EveryYearsValueHoldsTheListedFeasts) {
  for (int y = 1753; y <= 9999; ++y) {
    SCOPED_TRACE(y);
    const FestivalList list = FestivalsOf(static_cast<std::int16_t>(y));
    ASSERT_EQ(list.year, y);
    ASSERT_EQ(list.festivals.size(), kFestivalCount);
    std::map<std::string, chr::sys_days> expected = ExpectedFeastDates(y);
    const std::vector<std::string> lines = SplitCrLf(FestivalListText(list));
    ASSERT_EQ(lines.size(), 2 + kFestivalCount);
    for (std::size_t i = 0; i < list.festivals.size(); ++i) {
      const Festival& festival = list.festivals[i];
      const auto wanted = expected.find(std::string(festival.name));
      ASSERT_NE(wanted, expected.end()) << festival.name;
      ASSERT_EQ(festival.date, wanted->second) << festival.name;
      expected.erase(wanted);
      std::string name;
      chr::sys_days date{};
      ASSERT_EQ(ReadEntry(lines[2 + i], y, name, date), "");
      ASSERT_EQ(name, festival.name);
      ASSERT_EQ(date, festival.date);
    }
  }
}

}  // namespace
}  // namespace tallimere
