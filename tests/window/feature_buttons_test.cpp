// SPDX-FileCopyrightText: Tallimere developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

// Pressing the buttons: each asks through the prompt dialog, and the window shows what the
// feature left in the output box, in its colour and size.
#include <gtest/gtest.h>

#include <QGuiApplication>
#include <QStringList>
#include <QWindow>
#include <cmath>
#include <vector>

#include "dialog_driver.h"
#include "features/calendars/year_calendar.h"
#include "window/look/three_d_widgets.h"
#include "window_fixture.h"

namespace tallimere::testing {
namespace {

const QPoint kDialogPlace(static_cast<int>(std::lround(6100 / 15.0)),
                          static_cast<int>(std::lround(1500 / 15.0)));

QColor WindowTextColour() {
  return QGuiApplication::palette().color(QPalette::WindowText);
}

class FeatureButtonsTest : public WindowTest {
 protected:
  // Presses the button and answers its dialogs from the script.
  std::vector<SeenDialog> Press(int number, std::vector<Answer> answers) {
    DialogDriver driver(std::move(answers), &Output());
    Button(number).click();
    return driver.seen();
  }
};

struct ButtonCase {
  int number;
  const char* title;
  std::vector<Answer> answers;  // a valid first answer where a second prompt follows
  QStringList prompts;
};

TEST_F(FeatureButtonsTest, EveryButtonAsksWithItsTitleAndPromptAtTheDialogsPlace) {
  const QString date_prompt =
      QStringLiteral("Input a date in your national short date format (e.g. d/m/y in the UK)");
  const QString year_prompt = QStringLiteral("Input a year (yyyy)");
  const ButtonCase cases[] = {
      {1, "Day of the Week", {Cancelled()}, {date_prompt}},
      {2,
       "Days Apart",
       {Typed("25/12/1998"), Cancelled()},
       {"Input first date in your national short date format (e.g. d/m/y in the UK)",
        "Input second date in your national short date format (e.g. d/m/y in the UK)"}},
      {3,
       "Friday the 13th.",
       {Typed("1998"), Cancelled()},
       {"Input start year (yyyy)", "Input end year (yyyy)"}},
      {4, "Religious Festivals", {Cancelled()}, {year_prompt}},
      {5, "Calendar Facts", {Cancelled()}, {year_prompt}},
      {6,
       "This is Your Life",
       {Cancelled()},
       {"Input your date of birth in your national short date format (e.g. d/m/y in the UK)"}},
      {7, "Month Calendar", {Cancelled()}, {"Input a month and a year (m/yyyy)"}},
      {8, "Year Calendar", {Cancelled()}, {year_prompt}},
  };
  for (const ButtonCase& row : cases) {
    SCOPED_TRACE(row.title);
    window_.showOutputBox(OutputBox{"an earlier result", ErrorColour, kYearCalendarPointSize});
    const std::vector<SeenDialog> seen = Press(row.number, row.answers);
    ASSERT_EQ(seen.size(), static_cast<std::size_t>(row.prompts.size()));
    for (std::size_t i = 0; i < seen.size(); ++i) {
      EXPECT_EQ(seen[i].title, row.title);
      EXPECT_EQ(seen[i].prompt, row.prompts[static_cast<qsizetype>(i)]);
      EXPECT_EQ(seen[i].default_text, "");
      EXPECT_EQ(seen[i].position, kDialogPlace);
      EXPECT_TRUE(seen[i].application_modal);
      EXPECT_EQ(seen[i].output_meanwhile, "");  // the box is cleared before the prompt
    }
  }
}

TEST_F(FeatureButtonsTest, ShowsTheResultWithCrLfAsLineBreaks) {
  const std::vector<SeenDialog> seen = Press(1, {Typed("25/12/1998")});
  ASSERT_EQ(seen.size(), 1U);
  EXPECT_EQ(Output().text(),
            "25/12/1998 is a Friday.\n"
            "It is day 359 of the year.\n"
            "Its Julian Date at noon on that day is 2451173.\n"
            "December 25 is Christmas Day.\n");
  EXPECT_EQ(Output().lineCount(), 5);  // four lines and the empty one after the last CR LF
  EXPECT_EQ(Output().palette().color(QPalette::Text), WindowTextColour());
  EXPECT_DOUBLE_EQ(Output().font().pointSizeF(), kNormalPointSize);
}

TEST_F(FeatureButtonsTest, EnterAnswersAndTheAnswerIsTakenAsTyped) {
  Press(1, {Typed("  25/12/1998  ", Finish::kEnter)});
  EXPECT_TRUE(Output().text().startsWith("  25/12/1998   is a Friday.\n"))
      << Output().text().toStdString();
}

TEST_F(FeatureButtonsTest, CancelClearsAPreviousResult) {
  Press(1, {Typed("25/12/1998")});
  ASSERT_FALSE(Output().text().isEmpty());
  for (const Finish finish : {Finish::kCancel, Finish::kEscape, Finish::kClose}) {
    Press(1, {Typed("25/12/1998")});
    Press(1, {Answer{std::nullopt, finish}});
    EXPECT_EQ(Output().text(), "") << static_cast<int>(finish);
  }
  // OK on an empty field ends the run the same way.
  Press(1, {Typed("25/12/1998")});
  Press(1, {Typed("")});
  EXPECT_EQ(Output().text(), "");
}

TEST_F(FeatureButtonsTest, AnErrorShowsInRedAtTwelvePointsThenTheNextResultInTheNormalColour) {
  window_.showOutputBox(OutputBox{"a year calendar", NormalColour, kYearCalendarPointSize});
  Press(1, {Typed("no date at all")});
  EXPECT_EQ(Output().text(), "Invalid date.");
  EXPECT_EQ(Output().palette().color(QPalette::Text), QColor(255, 0, 0));
  EXPECT_DOUBLE_EQ(Output().font().pointSizeF(), kNormalPointSize);

  Press(1, {Typed("1/1/1700")});
  EXPECT_EQ(Output().text(), "Year must be greater than 1752.");
  EXPECT_EQ(Output().palette().color(QPalette::Text), QColor(255, 0, 0));

  Press(1, {Typed("13/11/1998")});
  EXPECT_TRUE(Output().text().startsWith("13/11/1998 is a Friday.\n"));
  EXPECT_TRUE(Output().text().endsWith("Unlucky Friday the Thirteenth?\n"));
  EXPECT_EQ(Output().palette().color(QPalette::Text), WindowTextColour());
  EXPECT_EQ(Output().font().family(), "Courier New");
  EXPECT_TRUE(Output().font().bold());
}

TEST_F(FeatureButtonsTest, TheYearCalendarShowsAtNinePointSixAndTheNextResultAtTwelve) {
  Press(8, {Typed("1998")});
  EXPECT_TRUE(Output().text().contains("January")) << Output().text().toStdString();
  EXPECT_DOUBLE_EQ(Output().font().pointSizeF(), kYearCalendarPointSize);
  EXPECT_EQ(Output().font().family(), "Courier New");
  EXPECT_EQ(Output().palette().color(QPalette::Text), WindowTextColour());

  Press(1, {Typed("25/12/1998")});
  EXPECT_TRUE(Output().text().startsWith("25/12/1998 is a Friday."));
  EXPECT_DOUBLE_EQ(Output().font().pointSizeF(), kNormalPointSize);
}

TEST_F(FeatureButtonsTest, TheClockGoesOnWhileTheDialogIsOpen) {
  DialogDriver driver({Cancelled()});
  auto& timer = Control<QTimer>("Timer1");
  bool ticked_meanwhile = false;
  driver.onOpen([&](PromptDialog&) {
    EXPECT_TRUE(timer.isActive());
    clock_.Set(Noon(1999, 1, 2));
    Tick(timer);
    ticked_meanwhile = Control<ThreeDTextBox>("Text3").text() == "02/01/1999";
  });
  Button(1).click();
  EXPECT_EQ(driver.seen().size(), 1U);
  EXPECT_TRUE(ticked_meanwhile);
}

// A compositor that places windows itself (Wayland's) keeps a transient child over its parent;
// the prompt is the window's, modal.
TEST_F(FeatureButtonsTest, ThePromptIsAModalTransientChildOfTheWindow) {
  DialogDriver driver({Cancelled()});
  bool transient = false;
  bool modal = false;
  driver.onOpen([&](PromptDialog& dialog) {
    transient = dialog.windowHandle() != nullptr &&
                dialog.windowHandle()->transientParent() == window_.windowHandle();
    modal = dialog.isModal() && dialog.windowModality() != Qt::NonModal;
  });
  Button(1).click();
  EXPECT_EQ(driver.seen().size(), 1U);
  EXPECT_TRUE(transient);
  EXPECT_TRUE(modal);
}

TEST_F(FeatureButtonsTest, AKeyOnTheFocusedButtonRunsItsFeature) {
  // After a click in the output box the focus is on Day of the Week; Space and Enter press it.
  QTest::mouseClick(Output().viewport(), Qt::LeftButton, {}, QPoint(10, 10));
  ASSERT_EQ(FocusName(), "Command3D1");
  for (const Qt::Key key : {Qt::Key_Space, Qt::Key_Return}) {
    window_.activateWindow();  // back from the last dialog
    ASSERT_TRUE(QTest::qWaitForWindowActive(&window_));
    ASSERT_EQ(FocusName(), "Command3D1");
    DialogDriver driver({Typed("25/12/1998")});
    QTest::keyClick(QApplication::focusWidget(), key);
    ASSERT_EQ(driver.seen().size(), 1U) << key;
    EXPECT_EQ(driver.seen()[0].title, "Day of the Week");
    EXPECT_TRUE(Output().text().startsWith("25/12/1998 is a Friday."));
  }
}

}  // namespace
}  // namespace tallimere::testing
