// SPDX-FileCopyrightText: Tallimere developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

// The output view: its rows and scroll range, copying the shell's output box into it, and the
// colours of the box.
#include "window/output_view.h"

#include <gtest/gtest.h>

#include <QFontMetricsF>
#include <QFrame>
#include <QGuiApplication>
#include <QImage>
#include <QScrollBar>
#include <QStringList>
#include <algorithm>
#include <cmath>
#include <initializer_list>
#include <string>
#include <vector>

#include "features/calendars/year_calendar.h"
#include "output_font.h"

namespace tallimere::testing {
namespace {

TEST(OutputViewTest, ScrollsByRowsAndShowsTheTopOfEachNewText) {
  OutputView view;
  view.setFont(OutputFont());
  view.resize(400, 200);
  view.show();
  std::string text;
  for (int i = 0; i < 100; ++i) {
    text += "Friday 13 September 1754    \r\n";
  }
  text += std::string(200, 'y');  // one line of several rows
  ShowOutputBox(OutputBox{text, NormalColour, kNormalPointSize}, view);
  // The rows in sight: whole rows of whole pixels between margins of four pixels and one more
  // at the bottom.
  const QFontMetricsF metrics(view.font());
  const int row_height = static_cast<int>(std::ceil(metrics.ascent() + metrics.descent()));
  const int in_sight = (view.viewport()->height() - 9) / row_height;
  const qsizetype columns = view.columns();
  ASSERT_GT(columns, 28);
  EXPECT_EQ(view.lineCount(), 101);
  EXPECT_EQ(view.rowCount(), 100 + (200 + columns - 1) / columns);
  QScrollBar& bar = *view.verticalScrollBar();
  EXPECT_EQ(bar.pageStep(), in_sight);
  EXPECT_EQ(bar.maximum(), view.rowCount() - in_sight);
  EXPECT_EQ(bar.value(), 0);

  bar.setValue(bar.maximum());
  ShowOutputBox(OutputBox{"short\r\n", NormalColour, kNormalPointSize}, view);
  EXPECT_EQ(bar.value(), 0);
  EXPECT_EQ(bar.maximum(), 0);

  // Narrower, the same text takes more rows; the range follows.
  ShowOutputBox(OutputBox{text, NormalColour, kNormalPointSize}, view);
  view.resize(200, 200);
  EXPECT_LT(view.columns(), columns);
  EXPECT_EQ(view.rowCount(), 100 * ((28 + view.columns() - 1) / view.columns()) +
                                 (200 + view.columns() - 1) / view.columns());
  EXPECT_EQ(bar.maximum(), view.rowCount() - in_sight);
}

// The rows of a picture that hold anything but the background.
std::vector<int> InkedRows(const QImage& picture, const QColor& background) {
  std::vector<int> rows;
  for (int y = 0; y < picture.height(); ++y) {
    for (int x = 0; x < picture.width(); ++x) {
      if (picture.pixelColor(x, y) != background) {
        rows.push_back(y);
        break;
      }
    }
  }
  return rows;
}

TEST(OutputViewTest, KeepsItsMarginsAndShowsWholeRowsWhereverItIsScrolled) {
  constexpr int kMargin = 4;
  OutputView view;
  view.setFont(OutputFont());
  view.setFrameStyle(QFrame::WinPanel | QFrame::Sunken);
  view.setFocusPolicy(Qt::NoFocus);  // no focus rectangle in the margins
  view.resize(585, 177);
  view.show();
  std::string text;
  for (int line = 1; line <= 400; ++line) {
    text += (line > 1 ? "\r\n" : "") + std::string("Line ") + std::to_string(line);
  }
  ShowOutputBox(OutputBox{text, NormalColour, kNormalPointSize}, view);
  QCoreApplication::processEvents();
  const QFontMetricsF metrics(view.font());
  const int row_height = static_cast<int>(std::ceil(metrics.ascent() + metrics.descent()));
  QScrollBar& bar = *view.verticalScrollBar();
  const int page = bar.pageStep();
  const int rows_end = kMargin + page * row_height;  // below the last whole row in sight
  ASSERT_LE(rows_end, view.viewport()->height() - kMargin);
  const QColor white(255, 255, 255);
  for (const int value : {0, 1, 7, bar.maximum()}) {
    SCOPED_TRACE(value);
    bar.setValue(value);
    const std::vector<int> inked = InkedRows(view.viewport()->grab().toImage(), white);
    ASSERT_FALSE(inked.empty());
    EXPECT_GE(inked.front(), kMargin);
    EXPECT_LT(inked.back(), rows_end);
    // The last row in sight is there whole: ink in its band, from its top half to its bottom.
    const int last_top = kMargin + (page - 1) * row_height;
    EXPECT_TRUE(std::any_of(inked.begin(), inked.end(),
                            [&](int y) { return y >= last_top && y < last_top + row_height / 2; }));
    EXPECT_GT(inked.back(), last_top + row_height / 2);
  }
}

TEST(OutputViewTest, ColoursAreTheSystemWindowTextOrPlainRedGreenBlue) {
  EXPECT_EQ(ColourOf(NormalColour), QGuiApplication::palette().color(QPalette::WindowText));
  EXPECT_EQ(ColourOf(ErrorColour), QColor(255, 0, 0));
  EXPECT_EQ(ColourOf(0x00FF8000), QColor(0x00, 0x80, 0xFF));  // 0x00BBGGRR
}

TEST(OutputViewTest, CopiesTextColourAndPointSizeKeepingTheFace) {
  OutputView view;
  view.setFont(OutputFont());

  ShowOutputBox(OutputBox{"  Jan\r\n  Feb\r\n", NormalColour, kYearCalendarPointSize}, view);
  EXPECT_EQ(view.text(), "  Jan\n  Feb\n");
  EXPECT_DOUBLE_EQ(view.font().pointSizeF(), 9.6);
  EXPECT_EQ(view.font().family(), "Courier New");
  EXPECT_TRUE(view.font().bold());
  EXPECT_EQ(view.palette().color(QPalette::Text), ColourOf(NormalColour));

  ShowOutputBox(OutputBox{"Invalid date.", ErrorColour, kNormalPointSize}, view);
  EXPECT_EQ(view.text(), "Invalid date.");
  EXPECT_DOUBLE_EQ(view.font().pointSizeF(), 12.0);
  EXPECT_EQ(view.palette().color(QPalette::Text), QColor(255, 0, 0));
}

TEST(OutputViewTest, TakesTheLongestResultWhole) {
  // Longer than the longest Friday-the-13th list of 1753 to 9999.
  constexpr int kLines = 12000;
  const std::string line = "Friday 13 September 1754    ";  // 28 characters
  std::string text;
  QString expected;
  for (int i = 0; i < kLines; ++i) {
    text += line + "\r\n";
    expected += QString::fromStdString(line) + u'\n';
  }
  ASSERT_GT(text.size(), 300000U);
  OutputView view;
  ShowOutputBox(OutputBox{text, NormalColour, kNormalPointSize}, view);
  EXPECT_EQ(view.text(), expected);
  EXPECT_EQ(view.lineCount(), kLines + 1);
}

TEST(OutputViewTest, TakesTenMegabytesInOneLineOrManyAndPaintsThem) {
  OutputView view;
  view.setFont(OutputFont());
  view.resize(585, 177);
  std::string one_line;
  one_line.resize(10'000'000, 'z');
  std::string many_lines;
  for (int i = 0; i < 400'000; ++i) {
    many_lines += "Friday 13 September 1754    \r\n";
  }
  for (const std::string* text :
       std::initializer_list<const std::string*>{&one_line, &many_lines}) {
    ShowOutputBox(OutputBox{*text, NormalColour, kNormalPointSize}, view);
    EXPECT_GT(view.rowCount(), 100000);
    view.verticalScrollBar()->setValue(view.verticalScrollBar()->maximum() / 2);
    EXPECT_FALSE(view.grab().isNull());
  }
}

TEST(OutputViewTest, ClipboardTextHasThePlatformsLineBreaks) {
  OutputView view;
  ShowOutputBox(OutputBox{"a\r\nb", NormalColour, kNormalPointSize}, view);
#ifdef Q_OS_WIN
  EXPECT_EQ(ClipboardText(view), "a\r\nb");
#else
  EXPECT_EQ(ClipboardText(view), "a\nb");
#endif
}

}  // namespace
}  // namespace tallimere::testing
