// SPDX-FileCopyrightText: Tallimere developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "shell/scripted_prompter.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace tallimere {
namespace {

// A fallback that answers with the number of the prompt it is asked, from 1.
class CountingPrompter final : public Prompter {
 public:
  std::string AskText(std::string_view prompt, std::string_view /*title*/,
                      std::string_view /*default_text*/) override {
    // The count goes up before it is used, so the first prompt answers "fallback 1". The prompt is
    // in the answer to show that it was passed on unchanged.
    return "fallback " + std::to_string(++asked_) + " for " + std::string(prompt);
  }
  [[nodiscard]] int Asked() const { return asked_; }

 private:
  int asked_ = 0;
};

TEST(ScriptedPrompterTest, HandsOutTheAnswersInOrderThenCancels) {
  ScriptedPrompter prompter({"1998", " 2000 "});
  EXPECT_EQ(prompter.AskText("Start", "Title", ""), "1998");
  EXPECT_EQ(prompter.AskText("End", "Title", "x"), " 2000 ");  // as given, not trimmed
  // Once the script is used up and there is no fallback, the answer is an empty string. It is
  // asked twice because the second prompt must get the same.
  EXPECT_EQ(prompter.AskText("More", "Other", ""), "");
  EXPECT_EQ(prompter.AskText("More", "Other", ""), "");
  // The record keeps prompt, title and default in order, and includes the prompts that got no
  // scripted answer.
  const std::vector<AskedPrompt> expected{
      {"Start", "Title", ""}, {"End", "Title", "x"}, {"More", "Other", ""}, {"More", "Other", ""}};
  EXPECT_EQ(prompter.Asked(), expected);
}

TEST(ScriptedPrompterTest, AsksTheFallbackOnceTheAnswersRunOut) {
  CountingPrompter fallback;
  // The prompter gets only a pointer, so the fallback is declared first and destroyed last.
  ScriptedPrompter prompter({"given"}, &fallback);
  EXPECT_EQ(prompter.AskText("First", "T", ""), "given");
  EXPECT_EQ(fallback.Asked(), 0);
  EXPECT_EQ(prompter.AskText("Second", "T", ""), "fallback 1 for Second");
  EXPECT_EQ(prompter.AskText("Third", "T", ""), "fallback 2 for Third");
  ASSERT_EQ(prompter.Asked().size(), 3U);  // the fallback's prompts are recorded too
  EXPECT_EQ(prompter.Asked()[2].prompt, "Third");
}

TEST(ScriptedPrompterTest, RewindStartsTheScriptAgain) {
  ScriptedPrompter prompter({"a", "b"});
  EXPECT_EQ(prompter.AskText("1", "T", ""), "a");
  // One of two answers is used here. Rewinding clears the record too, so the final count is 2, not
  // 3.
  prompter.Rewind();
  EXPECT_TRUE(prompter.Asked().empty());
  EXPECT_EQ(prompter.AskText("1", "T", ""), "a");
  EXPECT_EQ(prompter.AskText("2", "T", ""), "b");
  EXPECT_EQ(prompter.Asked().size(), 2U);
}

TEST(ScriptedPrompterTest, NoAnswersAtAllCancelsTheFirstPrompt) {
  ScriptedPrompter prompter({});
  // An empty script cancels at once, yet the prompt is still recorded.
  EXPECT_EQ(prompter.AskText("Only", "T", ""), "");
  EXPECT_EQ(prompter.Asked().size(), 1U);
}

}  // namespace
}  // namespace tallimere
