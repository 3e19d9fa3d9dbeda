// SPDX-FileCopyrightText: Tallimere developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "wasm/replay.h"

#include <gtest/gtest.h>

#include <cstddef>
#include <string>
#include <vector>

#include "features/catalog.h"
#include "shell/shell.h"
#include "support/feature_named.h"
#include "support/test_shell.h"

namespace tallimere::wasm {
namespace {

using testing::FeatureNamed;
using testing::HandlerRun;
using testing::Noon;

struct ReplayCase {
  const char* name;
  const char* command;
  std::vector<std::string> answers;  // as the user gives them, "" for Cancel
  StepOutcome outcome;
  DateSettings settings = testing::UkSettings();
};

// Every feature with its results, its messages and its cancelled prompts.
const std::vector<ReplayCase>& ReplayCases() {
  static const std::vector<ReplayCase> cases{
      {"a date's weekday", "day-of-week", {"25/12/1998"}, StepOutcome::kResult},
      {"a date under US settings",
       "day-of-week",
       {"12/25/1998"},
       StepOutcome::kResult,
       testing::UsSettings()},
      {"no date at all", "day-of-week", {"someday"}, StepOutcome::kMessage},
      {"a date before 1753", "day-of-week", {"1/1/1752"}, StepOutcome::kMessage},
      {"cancel the only prompt", "day-of-week", {""}, StepOutcome::kCancelled},
      {"days apart", "days-apart", {"1/1/1998", "25/12/1998"}, StepOutcome::kResult},
      {"first date rejected, no second prompt", "days-apart", {"31/2/2001"}, StepOutcome::kMessage},
      {"second date rejected", "days-apart", {"1/1/1998", "x"}, StepOutcome::kMessage},
      {"cancel the first date", "days-apart", {""}, StepOutcome::kCancelled},
      {"cancel the second date", "days-apart", {"1/1/1998", ""}, StepOutcome::kCancelled},
      {"Fridays of one year", "friday-13th", {"1998", "1998"}, StepOutcome::kResult},
      {"Fridays of the whole range", "friday-13th", {"1753", "9999"}, StepOutcome::kResult},
      {"a reversed range", "friday-13th", {"2000", "1990"}, StepOutcome::kResult},
      {"start year rejected, no second prompt", "friday-13th", {"1752"}, StepOutcome::kMessage},
      {"end year rejected", "friday-13th", {"1998", "10000"}, StepOutcome::kMessage},
      {"cancel the end year", "friday-13th", {"1998", ""}, StepOutcome::kCancelled},
      {"festivals", "festivals", {"2000"}, StepOutcome::kResult},
      {"festivals of a fraction", "festivals", {"1995.5"}, StepOutcome::kMessage},
      {"facts with holidays", "facts", {"1990"}, StepOutcome::kResult},
      {"facts of no number", "facts", {"abc"}, StepOutcome::kMessage},
      {"a life", "life", {"12/5/1960"}, StepOutcome::kResult},
      {"a life from the future", "life", {"1/1/2000"}, StepOutcome::kMessage},
      {"cancel a life: a line break stays", "life", {""}, StepOutcome::kCancelled},
      {"a month", "month", {"2/2000"}, StepOutcome::kResult},
      {"a month without its slash", "month", {"2 2000"}, StepOutcome::kMessage},
      {"a year's calendar", "year", {"2000"}, StepOutcome::kResult},
      {"a year's calendar too late", "year", {"10000"}, StepOutcome::kMessage},
      {"cancel the year's calendar", "year", {""}, StepOutcome::kCancelled},
  };
  return cases;
}

// Replaying a feature one answer at a time asks exactly the prompts, in the order, that a
// direct run with all the answers asks, shows the box it prepared while each prompt waits, and
// ends in the same box.
TEST(ReplayTest, StepsMatchADirectRun) {
  for (const ReplayCase& c : ReplayCases()) {
    SCOPED_TRACE(c.name);
    const Feature& feature = FeatureNamed(c.command);
    HandlerRun direct(c.answers, Noon(1996, 6, 15), c.settings);
    feature.show(direct.shell);
    const auto& asked = direct.prompter.Asked();
    ASSERT_LE(asked.size(), c.answers.size()) << "the case gives too few answers";

    const double prepared_size =
        feature.command == "year" ? kYearCalendarPointSize : kNormalPointSize;
    const FixedClock clock(Noon(1996, 6, 15));
    std::size_t given = 0;
    Step step = RunStep(feature, {c.answers.data(), given}, clock, c.settings);
    while (step.outcome == StepOutcome::kPrompt) {
      ASSERT_LT(given, asked.size()) << "a prompt the direct run never asked: " << step.prompt;
      EXPECT_EQ(step.prompt, asked[given].prompt);
      EXPECT_EQ(step.title, asked[given].title);
      EXPECT_EQ(step.box, testing::CancelledBox(prepared_size));  // as the run prepared it
      ++given;
      step = RunStep(feature, {c.answers.data(), given}, clock, c.settings);
    }
    EXPECT_EQ(given, asked.size());
    EXPECT_EQ(step.box, direct.shell.box);
    EXPECT_EQ(step.outcome, c.outcome);
    EXPECT_TRUE(step.prompt.empty());
    EXPECT_TRUE(step.title.empty());
  }
}

// Answers beyond those a feature asks for change nothing.
TEST(ReplayTest, SpareAnswersAreNotUsed) {
  const FixedClock clock(Noon(1996, 6, 15));
  const std::vector<std::string> answers{"2000", "1990", "1980"};
  const Step spare = RunStep(FeatureNamed("festivals"), answers, clock, testing::UkSettings());
  const Step exact =
      RunStep(FeatureNamed("festivals"), {answers.data(), 1}, clock, testing::UkSettings());
  EXPECT_EQ(spare.box, exact.box);
  EXPECT_EQ(spare.outcome, StepOutcome::kResult);
}

// The first prompt beyond the answers is kept with the box as it stands while it is open, and
// the run ends there: its Cancel is no answer of the user's.
TEST(ReplayTest, KeepsTheFirstPromptBeyondTheAnswersWithTheBoxAsItStands) {
  const FixedClock clock(Noon(1996, 6, 15));
  const std::vector<std::string> answers{"1998"};
  const Step step = RunStep(FeatureNamed("friday-13th"), answers, clock, testing::UkSettings());
  EXPECT_EQ(step.outcome, StepOutcome::kPrompt);
  EXPECT_EQ(step.prompt, "Input end year (yyyy)");
  EXPECT_EQ(step.title, "Friday the 13th.");
  EXPECT_EQ(step.box.text, "");
  EXPECT_EQ(step.box.colour, NormalColour);
  const Step year = RunStep(FeatureNamed("year"), {}, clock, testing::UkSettings());
  EXPECT_EQ(year.outcome, StepOutcome::kPrompt);
  EXPECT_EQ(year.box.point_size, kYearCalendarPointSize);  // prepared before the prompt
}

}  // namespace
}  // namespace tallimere::wasm
