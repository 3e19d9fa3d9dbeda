// SPDX-FileCopyrightText: Tallimere developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "features/queries/unlucky_fridays.h"

#include <gtest/gtest.h>

#include <array>
#include <chrono>
#include <string>
#include <vector>

#include "date_text.h"
#include "shell/shell.h"
#include "support/test_shell.h"

namespace tallimere {
namespace {

using testing::CrLfLines;
using testing::HandlerRun;

constexpr std::string_view kRemark =
    "Surprisingly, the 13th. day of a month is slightly more likely to occur on a Friday than "
    "on any other day of the week.";

std::string ClosingLine(int count) {
  return "Count = " + std::to_string(count) + ". " + std::string(kRemark);
}

TEST(UnluckyFridaysTest, WorkedExampleOneYear) {
  HandlerRun run({"1998", "1998"});
  ShowUnluckyFridays(run.shell);

  EXPECT_EQ(run.shell.box, testing::ResultBox(CrLfLines(
                               {"Unlucky Fridays - 1998 to 1998", "", "February  13, 1998",
                                "March     13, 1998", "November  13, 1998", "", ClosingLine(3)})));
  const auto& asked = run.prompter.Asked();
  ASSERT_EQ(asked.size(), 2U);
  EXPECT_EQ(asked[0].prompt, "Input start year (yyyy)");
  EXPECT_EQ(asked[1].prompt, "Input end year (yyyy)");
  for (const auto& prompt : asked) {
    EXPECT_EQ(prompt.title, "Friday the 13th.");
    EXPECT_EQ(prompt.default_text, "");
  }
}

TEST(UnluckyFridaysTest, RangesWholeTexts) {
  struct Case {
    const char* name;
    std::string start;
    std::string end;
    std::string text;
  };
  const std::string three_years = CrLfLines(
      {"Unlucky Fridays - 1998 to 2000", "", "February  13, 1998", "March     13, 1998",
       "November  13, 1998", "August    13, 1999", "October   13, 2000", "", ClosingLine(5)});
  const std::vector<Case> cases{
      {"ascending", "1998", "2000", three_years},
      {"reversed range is exchanged", "2000", "1998", three_years},
      {"year texts read as numbers", " 2000 ", "1998.0", three_years},
      {"first year", "1753", "1753",
       CrLfLines({"Unlucky Fridays - 1753 to 1753", "", "April     13, 1753", "July      13, 1753",
                  "", ClosingLine(2)})},
      {"last year", "9999", "9999",
       CrLfLines({"Unlucky Fridays - 9999 to 9999", "", "August    13, 9999", "", ClosingLine(1)})},
      {"longest and shortest names", "2002", "2003",
       CrLfLines({"Unlucky Fridays - 2002 to 2003", "", "September 13, 2002", "December  13, 2002",
                  "June      13, 2003", "", ClosingLine(3)})},
      {"May", "2005", "2005",
       CrLfLines({"Unlucky Fridays - 2005 to 2005", "", "May       13, 2005", "", ClosingLine(1)})},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    HandlerRun run({c.start, c.end});
    ShowUnluckyFridays(run.shell);
    EXPECT_EQ(run.shell.box, testing::ResultBox(c.text));
  }
}

// Every line of the longest list against the weekday std::chrono gives the 13th.
TEST(UnluckyFridaysTest, WholeRangeListsEveryFridayThe13th) {
  constexpr std::array<std::string_view, 12> kMonths{
      "January", "February", "March",     "April",   "May",      "June",
      "July",    "August",   "September", "October", "November", "December"};
  std::vector<std::string> expected_list;
  for (int year = 1753; year <= 9999; ++year) {
    for (unsigned month = 1; month <= 12; ++month) {
      const std::chrono::sys_days thirteenth{std::chrono::year{year} / std::chrono::month{month} /
                                             13};
      if (std::chrono::weekday{thirteenth} == std::chrono::Friday) {
        std::string line{kMonths[month - 1]};
        line.resize(10, ' ');
        expected_list.push_back(line + "13, " + std::to_string(year));
      }
    }
  }
  ASSERT_EQ(expected_list.size(), 14186U);

  HandlerRun run({"9999", "1753"});
  ShowUnluckyFridays(run.shell);
  ASSERT_EQ(run.shell.box.colour, NormalColour);
  const std::string& text = run.shell.box.text;
  ASSERT_TRUE(text.ends_with("\r\n"));
  const std::vector<std::string> lines = testing::SplitLines(text);
  ASSERT_EQ(lines.size(), 2U + 14186U + 2U);
  EXPECT_EQ(lines[0], "Unlucky Fridays - 1753 to 9999");
  EXPECT_EQ(lines[1], "");
  for (std::size_t index = 0; index < expected_list.size(); ++index) {
    const std::string& line = lines[index + 2];
    ASSERT_EQ(line, expected_list[index]) << "list line " << index;
    ASSERT_EQ(line.size(), 18U);
  }
  EXPECT_EQ(lines[lines.size() - 2], "");
  EXPECT_EQ(lines.back(), ClosingLine(14186));
  EXPECT_EQ(text.size(), 32U + 2U + 14186U * 20U + 2U + ClosingLine(14186).size() + 2U);
}

// The value over the whole range, in either order of the years: every month std::chrono gives
// a Friday the 13th, in calendar order; and one-year ranges at the limits.
TEST(UnluckyFridaysTest, ValueHoldsTheMonthsOfTheRange) {
  namespace chr = std::chrono;
  std::vector<chr::year_month> expected;
  for (int year = 1753; year <= 9999; ++year) {
    for (unsigned month = 1; month <= 12; ++month) {
      if (chr::weekday{chr::sys_days{chr::year{year} / chr::month{month} / 13}} == chr::Friday) {
        expected.emplace_back(chr::year{year}, chr::month{month});
      }
    }
  }
  for (const auto& [first, second] : {std::pair{1753, 9999}, std::pair{9999, 1753}}) {
    const FridayList list =
        FridaysThe13th(static_cast<std::int16_t>(first), static_cast<std::int16_t>(second));
    EXPECT_EQ(list.start, 1753);
    EXPECT_EQ(list.end, 9999);
    EXPECT_EQ(list.months, expected);
  }
  const FridayList first_year = FridaysThe13th(1753, 1753);
  EXPECT_EQ(first_year.months, (std::vector<chr::year_month>{chr::year{1753} / chr::April,
                                                             chr::year{1753} / chr::July}));
  EXPECT_EQ(FridaysThe13th(9999, 9999).months,
            std::vector<chr::year_month>{chr::year{9999} / chr::August});
}

}  // namespace
}  // namespace tallimere
