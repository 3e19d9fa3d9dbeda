// SPDX-FileCopyrightText: Tallimere developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

// Every feature's ask is the handler without its text: run through RunFeatureValue with the
// value's text (FeatureValueText) as the rendering, each feature shows the same box after the same
// prompts as its handler, whether the run ends in a result, a message or a cancel. So a front end
// that renders the value in a form of its own asks, checks and refuses exactly as the window does.
#include <gtest/gtest.h>

#include <new>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "features/catalog.h"
#include "support/feature_named.h"
#include "support/test_shell.h"

namespace tallimere {
namespace {

using testing::FeatureNamed;
using testing::HandlerRun;
using testing::Noon;

TEST(FeatureValuesTest, TheValuePathAsksAndShowsAsTheHandlerDoes) {
  struct Case {
    std::string_view feature;
    std::vector<std::string> answers;
  };
  const std::vector<Case> cases{
      {"day-of-week", {"25/12/1998"}},
      {"day-of-week", {"13/2/1998"}},
      {"day-of-week", {"hello"}},       // runtime error 13, shown by the trap
      {"day-of-week", {"31/12/1752"}},  // input error 1
      {"day-of-week", {}},              // cancelled
      {"days-apart", {"1/1/1998", "25/12/1998"}},
      {"days-apart", {"1/1/1998"}},
      {"days-apart", {"1/1/1998", "29/2/1900"}},
      {"friday-13th", {"1998", "2000"}},
      {"friday-13th", {"2000", "1998"}},
      {"friday-13th", {"1998", "1e5"}},
      {"friday-13th", {"1998"}},
      {"festivals", {"2000"}},
      {"festivals", {"Easter"}},
      {"facts", {"1989"}},
      {"facts", {"1990"}},
      {"facts", {"1752"}},
      {"life", {"12/5/1960"}},
      {"life", {"15/6/1900"}},
      {"life", {"16/6/1996"}},  // born tomorrow
      {"life", {}},             // cancelled: one line break in the box
      {"month", {"2/2000"}},
      {"month", {"2000"}},
      {"month", {"13/2000"}},
      {"year", {"2000"}},
      {"year", {"2000.5"}},
      {"year", {}},
  };
  for (const Case& c : cases) {
    const Feature& feature = FeatureNamed(c.feature);
    SCOPED_TRACE(std::string(c.feature) + " " + (c.answers.empty() ? "" : c.answers.back()));

    HandlerRun by_handler(c.answers, Noon(1996, 6, 15));
    feature.show(by_handler.shell);
    HandlerRun by_value(c.answers, Noon(1996, 6, 15));
    by_value.shell.box = OutputBox{"left over", ErrorColour, 1.0, Outcome::kMessage};
    RunFeatureValue(feature, by_value.shell, [&by_value](const FeatureValue& value) {
      return FeatureValueText(value, by_value.shell.settings);
    });

    EXPECT_EQ(by_value.shell.box, by_handler.shell.box);
    EXPECT_EQ(by_value.prompter.Asked(), by_handler.prompter.Asked());
    EXPECT_EQ(by_value.shell.err_code, by_handler.shell.err_code);
  }
}

// The rendering runs inside the run's trap too: a failure while rendering leaves only its
// message, never a half-built result.
TEST(FeatureValuesTest, AFailingRenderingEndsInItsMessage) {
  HandlerRun run({"2000"});
  RunFeatureValue(FeatureNamed("festivals"), run.shell,
                  [](const FeatureValue&) -> std::string { throw std::bad_alloc(); });
  EXPECT_EQ(run.shell.box, testing::MessageBox("Unknown VB error."));
  EXPECT_EQ(run.shell.err_code, 7);
}

}  // namespace
}  // namespace tallimere
