// SPDX-FileCopyrightText: Tallimere developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

// What every feature that takes a year does with its answers: it asks, stops on an empty answer
// with the box left empty, and stops on a rejected year with that one message. The rows of all
// of them in one table, run through the catalog as the front ends run them.
#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <vector>

#include "features/catalog.h"
#include "support/feature_named.h"
#include "support/test_shell.h"

namespace tallimere {
namespace {

using testing::CancelledBox;
using testing::FeatureNamed;
using testing::HandlerRun;
using testing::MessageBox;

TEST(YearAnswersTest, EveryYearFeatureStopsOnAnEmptyAnswerOrARejectedYear) {
  struct Case {
    const char* name;
    std::string_view feature;
    std::vector<std::string> answers;
    OutputBox box;
    std::size_t prompts;
  };
  const std::string not_numeric = "Year value must be numeric.";
  const std::string not_whole = "Year must be an integer value.";
  const std::string too_early = "Year must be greater than 1752.";
  const std::string too_late = "Year must not exceed 9999.";
  const std::vector<Case> cases{
      {"start cancelled", "friday-13th", {}, CancelledBox(), 1},
      {"start not numeric", "friday-13th", {"abc"}, MessageBox(not_numeric), 1},
      {"start with a fraction", "friday-13th", {"1995.5"}, MessageBox(not_whole), 1},
      {"start before 1753", "friday-13th", {"1752"}, MessageBox(too_early), 1},
      {"start after 9999", "friday-13th", {"10000"}, MessageBox(too_late), 1},
      {"end cancelled", "friday-13th", {"1998"}, CancelledBox(), 2},
      {"end empty", "friday-13th", {"1998", ""}, CancelledBox(), 2},
      {"end not numeric", "friday-13th", {"1998", "19 98"}, MessageBox(not_numeric), 2},
      {"end with a fraction", "friday-13th", {"1998", "1999.25"}, MessageBox(not_whole), 2},
      {"end before 1753", "friday-13th", {"1998", "0"}, MessageBox(too_early), 2},
      {"end after 9999", "friday-13th", {"1998", "1e5"}, MessageBox(too_late), 2},

      {"cancelled", "festivals", {}, CancelledBox(), 1},
      {"not numeric", "festivals", {"Easter"}, MessageBox(not_numeric), 1},
      {"with a fraction", "festivals", {"1996.5"}, MessageBox(not_whole), 1},
      {"before 1753", "festivals", {"1752"}, MessageBox(too_early), 1},
      {"after 9999", "festivals", {"10000"}, MessageBox(too_late), 1},

      {"cancelled", "facts", {}, CancelledBox(), 1},
      {"not numeric", "facts", {"next year"}, MessageBox(not_numeric), 1},
      {"with a fraction", "facts", {"1990.25"}, MessageBox(not_whole), 1},
      {"before 1753", "facts", {"1752"}, MessageBox(too_early), 1},
      {"after 9999", "facts", {"10000"}, MessageBox(too_late), 1},

      // The year calendar's box is prepared at its small size; every message is at 12 points.
      {"cancelled", "year", {}, CancelledBox(kYearCalendarPointSize), 1},
      {"empty", "year", {""}, CancelledBox(kYearCalendarPointSize), 1},
      {"not numeric", "year", {"abc"}, MessageBox(not_numeric), 1},
      {"a month and a year", "year", {"2000/1"}, MessageBox(not_numeric), 1},
      {"with a fraction", "year", {"1995.5"}, MessageBox(not_whole), 1},
      {"before 1753", "year", {"1752"}, MessageBox(too_early), 1},
      {"after 9999", "year", {"10000"}, MessageBox(too_late), 1},

      // The month calendar's year follows the slash; its checks in order are its own test's.
      {"cancelled", "month", {}, CancelledBox(), 1},
      {"year before 1753", "month", {"1/1752"}, MessageBox(too_early), 1},
  };
  for (const Case& c : cases) {
    const Feature& feature = FeatureNamed(c.feature);
    SCOPED_TRACE(std::string(c.feature) + ": " + c.name);
    HandlerRun run(c.answers);
    run.shell.box = OutputBox{"left over", ErrorColour, kYearCalendarPointSize, Outcome::kMessage};
    feature.show(run.shell);
    EXPECT_EQ(run.shell.box, c.box);
    ASSERT_EQ(run.prompter.Asked().size(), c.prompts);
    for (const AskedPrompt& asked : run.prompter.Asked()) {
      EXPECT_EQ(asked.title, feature.caption);
      EXPECT_EQ(asked.default_text, "");
    }
  }
}

}  // namespace
}  // namespace tallimere
