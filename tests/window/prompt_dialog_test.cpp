// SPDX-FileCopyrightText: Tallimere developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

// The prompt dialog on its own: what it shows, where, and what each way of closing it answers.
#include "window/prompt_dialog.h"

#include <gtest/gtest.h>

#include <QGuiApplication>
#include <QScreen>
#include <QWidget>
#include <cmath>
#include <string>

#include "dialog_driver.h"

namespace tallimere::testing {
namespace {

QPoint DialogPlace() {
  return QGuiApplication::primaryScreen()->geometry().topLeft() +
         QPoint(static_cast<int>(std::lround(6100 / 15.0)),
                static_cast<int>(std::lround(1500 / 15.0)));
}

struct FinishCase {
  const char* name;
  Answer answer;
  const char* expected;
};

TEST(PromptDialogTest, OkAndEnterAnswerTheTextAsTypedTheOtherWaysTheEmptyText) {
  const FinishCase cases[] = {
      {"OK", Typed("25/12/1998"), "25/12/1998"},
      {"OK keeps blanks", Typed("  1998 "), "  1998 "},
      {"Enter", Typed("1/1998", Finish::kEnter), "1/1998"},
      {"OK on an empty field", Typed(""), ""},
      {"Cancel", Typed("1998", Finish::kCancel), ""},
      {"Escape", Typed("1998", Finish::kEscape), ""},
      {"closing", Typed("1998", Finish::kClose), ""},
      {"the default", Answer{std::nullopt, Finish::kOk}, "the default"},
  };
  for (const FinishCase& row : cases) {
    SCOPED_TRACE(row.name);
    const DialogDriver driver({row.answer});
    const QString answer = PromptDialog::ask({.title = QStringLiteral("Title"),
                                              .prompt = QStringLiteral("Prompt"),
                                              .default_text = QStringLiteral("the default")});
    EXPECT_EQ(answer, row.expected);
    ASSERT_EQ(driver.seen().size(), 1U);
  }
}

TEST(PromptDialogTest, ShowsTitlePromptAndDefaultAtItsPlaceOnTheScreen) {
  QWidget window;
  window.move(300, 200);
  window.show();
  const DialogDriver driver({Cancelled()});
  PromptDialog::ask({.title = QStringLiteral("Calendar Facts"),
                     .prompt = QStringLiteral("Input a year (yyyy)"),
                     .default_text = QStringLiteral("1998")},
                    &window);
  ASSERT_EQ(driver.seen().size(), 1U);
  const SeenDialog& seen = driver.seen()[0];
  EXPECT_EQ(seen.title, "Calendar Facts");
  EXPECT_EQ(seen.prompt, "Input a year (yyyy)");
  EXPECT_EQ(seen.default_text, "1998");
  EXPECT_EQ(seen.position, DialogPlace());  // the same place wherever the window is
  EXPECT_TRUE(seen.application_modal);
}

TEST(DialogPrompterTest, AsksOverTheWindowAndHandsBackUtf8AsTyped) {
  QWidget window;
  window.show();
  int prepared = 0;
  DialogPrompter prompter(window, [&prepared] { ++prepared; });
  {
    DialogDriver driver({Typed("25/12/1998")});
    driver.onOpen([&](PromptDialog&) {
      EXPECT_EQ(prepared, 1);  // the window prepared itself before the dialog opened
    });
    EXPECT_EQ(prompter.AskText("Input a date", "Day of the Week", ""), "25/12/1998");
    ASSERT_EQ(driver.seen().size(), 1U);
    EXPECT_EQ(driver.seen()[0].title, "Day of the Week");
    EXPECT_EQ(driver.seen()[0].prompt, "Input a date");
  }
  {
    // Text that is not typed key by key, such as a pasted one, comes back the same.
    DialogDriver driver({Answer{std::nullopt, Finish::kOk}});
    driver.onOpen([&](PromptDialog& dialog) {
      EXPECT_EQ(prepared, 2);
      dialog.findChild<QLineEdit*>(QStringLiteral("Answer"))->setText(QStringLiteral("1. März"));
    });
    EXPECT_EQ(prompter.AskText("Input a date", "Day of the Week", ""), "1. M\xc3\xa4rz");
  }
}

}  // namespace
}  // namespace tallimere::testing
