// SPDX-FileCopyrightText: Tallimere developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "features/queries/days_apart.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <string>
#include <vector>

#include "date_text.h"
#include "shell/shell.h"
#include "support/test_shell.h"

namespace tallimere {
namespace {

using testing::Date;
using testing::HandlerRun;
using testing::TypedUk;

constexpr std::string_view kFirstPrompt =
    "Input first date in your national short date format (e.g. d/m/y in the UK)";
constexpr std::string_view kSecondPrompt =
    "Input second date in your national short date format (e.g. d/m/y in the UK)";

std::string ResultLine(const std::string& first, const std::string& second, long days) {
  return "No. of days between " + first + " and " + second + " = " + std::to_string(days);
}

TEST(DaysApartTest, WorkedExampleIsOneLineWithoutLineBreak) {
  HandlerRun run({"1/1/1998", "25/12/1998"});
  ShowDaysApart(run.shell);

  EXPECT_EQ(run.shell.box, testing::ResultBox("No. of days between 1/1/1998 and 25/12/1998 = 358"));
  const auto& asked = run.prompter.Asked();
  ASSERT_EQ(asked.size(), 2U);
  EXPECT_EQ(asked[0].prompt, kFirstPrompt);
  EXPECT_EQ(asked[1].prompt, kSecondPrompt);
  for (const auto& prompt : asked) {
    EXPECT_EQ(prompt.title, "Days Apart");
    EXPECT_EQ(prompt.default_text, "");
  }
}

TEST(DaysApartTest, CountsAgreeWithChronoAndEchoTheTexts) {
  struct Case {
    const char* name;
    std::string first;
    std::string second;
    DateValue first_date;
    DateValue second_date;
    DateSettings settings = testing::UkSettings();
  };
  const std::vector<Case> cases{
      {"same date twice", "1/1/1998", "1/1/1998", Date(1998, 1, 1), Date(1998, 1, 1)},
      {"later date first", "25/12/1998", "1/1/1998", Date(1998, 12, 25), Date(1998, 1, 1)},
      {"leap century", "28/2/2000", "1/3/2000", Date(2000, 2, 28), Date(2000, 3, 1)},
      {"common century", "28/2/1900", "1/3/1900", Date(1900, 2, 28), Date(1900, 3, 1)},
      {"whole range", "1/1/1753", "31/12/9999", Date(1753, 1, 1), Date(9999, 12, 31)},
      {"separators kept as typed", " 01-01-1998", "25.12.1998 ", Date(1998, 1, 1),
       Date(1998, 12, 25)},
      {"English form", "Jan 1, 1998", "December 25,  1998", Date(1998, 1, 1), Date(1998, 12, 25)},
      {"month-day-year settings", "12/25/1998", "1/1/1998", Date(1998, 12, 25), Date(1998, 1, 1),
       testing::UsSettings()},
      {"January across a year end", "31/12/1999", "1/1/2000", Date(1999, 12, 31), Date(2000, 1, 1)},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    HandlerRun run({c.first, c.second}, testing::Noon(1996, 6, 15), c.settings);
    ShowDaysApart(run.shell);
    const long days = std::labs((c.second_date - c.first_date).count());
    EXPECT_EQ(run.shell.box.text, ResultLine(c.first, c.second, days));
    EXPECT_EQ(run.shell.box.colour, NormalColour);
  }
  HandlerRun whole({"1/1/1753", "31/12/9999"});
  ShowDaysApart(whole.shell);
  EXPECT_EQ(whole.shell.box.text, "No. of days between 1/1/1753 and 31/12/9999 = 3012153");
}

// Pairs spread over every month and year of the accepted range, each against std::chrono.
TEST(DaysApartTest, SweepOverTheWholeRangeAgreesWithChrono) {
  constexpr std::chrono::days kStride{89};
  const std::array<std::chrono::days, 4> gaps{std::chrono::days{0}, std::chrono::days{1},
                                              std::chrono::days{59}, std::chrono::days{36524}};
  int checked = 0;
  for (DateValue first = Date(1753, 1, 1); first <= Date(9999, 12, 31); first += kStride) {
    for (const std::chrono::days gap : gaps) {
      const DateValue second = first + gap;
      if (second > Date(9999, 12, 31)) {
        continue;
      }
      HandlerRun run({TypedUk(second), TypedUk(first)});
      ShowDaysApart(run.shell);
      ASSERT_EQ(run.shell.box.text, ResultLine(TypedUk(second), TypedUk(first), gap.count()));
      ++checked;
    }
  }
  EXPECT_GT(checked, 100000);
}

TEST(DaysApartTest, FailuresShowTheirMessageAndStopAsking) {
  struct Case {
    const char* name;
    std::vector<std::string> answers;
    OutputBox box;
    std::size_t prompts;
    std::int16_t err_code;
  };
  const OutputBox cancelled = testing::CancelledBox();
  const OutputBox invalid = testing::MessageBox("Invalid date.");
  const OutputBox too_early = testing::MessageBox("Year must be greater than 1752.");
  const std::vector<Case> cases{
      {"first cancelled", {}, cancelled, 1, 0},
      {"first is no date", {"hello"}, invalid, 1, 13},
      {"first does not exist", {"31/2/1998"}, invalid, 1, 13},
      {"first before 1753", {"31/12/1752"}, too_early, 1, 0},
      {"second cancelled", {"1/1/1998"}, cancelled, 2, 0},
      {"second empty", {"1/1/1998", ""}, cancelled, 2, 0},
      {"second is no date", {"1/1/1998", "1998"}, invalid, 2, 13},
      {"second before 1753", {"1/1/1998", "1/1/1752"}, too_early, 2, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    HandlerRun run(c.answers);
    run.shell.box = OutputBox{"left over", ErrorColour, kYearCalendarPointSize};
    ShowDaysApart(run.shell);
    EXPECT_EQ(run.shell.box, c.box);
    EXPECT_EQ(run.prompter.Asked().size(), c.prompts);
    EXPECT_EQ(run.shell.err_code, c.err_code);
  }
}

TEST(DaysApartTest, ValueKeepsBothTextsAndTheCount) {
  const DaysApart apart = DaysApartOf(TypedDate{"25.12.1998 ", Date(1998, 12, 25)},
                                      TypedDate{" 1/1/1998", Date(1998, 1, 1)});
  EXPECT_EQ(apart.first.typed, "25.12.1998 ");
  EXPECT_EQ(apart.first.date, Date(1998, 12, 25));
  EXPECT_EQ(apart.second.typed, " 1/1/1998");
  EXPECT_EQ(apart.second.date, Date(1998, 1, 1));
  EXPECT_EQ(apart.days, 358);
  EXPECT_EQ(DaysApartText(apart), "No. of days between 25.12.1998  and  1/1/1998 = 358");
  const DaysApart whole =
      DaysApartOf(TypedDate{"a", Date(1753, 1, 1)}, TypedDate{"b", Date(9999, 12, 31)});
  EXPECT_EQ(whole.days, (Date(9999, 12, 31) - Date(1753, 1, 1)).count());
}

}  // namespace
}  // namespace tallimere
