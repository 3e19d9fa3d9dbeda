// SPDX-FileCopyrightText: Tallimere developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

// The output view: its rows and scroll range, copying the shell's output box into it, and the
// colours of the box.
#include "window/output/output_view.h"

#include <gtest/gtest.h>

#include <QAccessible>
#include <QFontMetricsF>
#include <QFrame>
#include <QGuiApplication>
#include <QImage>
#include <QScrollBar>
#include <QSignalSpy>
#include <QStringList>
#include <QTest>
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

// How many pixels of the row, from x = first to x = last, are of the colour.
int PixelsOfColour(const QImage& picture, int y, int first, int last, const QColor& colour) {
  int count = 0;
  for (int x = first; x <= last; ++x) {
    count += picture.pixelColor(x, y) == colour ? 1 : 0;
  }
  return count;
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

// A view of numbered lines in sight, and keys pressed in it.
class OutputViewCaretTest : public ::testing::Test {
 protected:
  void SetUp() override {
    view_.setFont(OutputFont());
    view_.resize(400, 200);
    view_.show();
    view_.setFocus();
  }
  void Show(int lines) {
    std::string text;
    for (int i = 1; i <= lines; ++i) {
      text += "Line " + std::to_string(i) + "\r\n";
    }
    ShowOutputBox(OutputBox{text, NormalColour, kNormalPointSize}, view_);
  }
  qsizetype CaretRow() const { return view_.rowAt(view_.caretOffset()); }
  int Top() const { return view_.verticalScrollBar()->value(); }

  OutputView view_;
};

TEST_F(OutputViewCaretTest, MovesByTheRowsTheKeysScrollAndStaysInSight) {
  Show(40);  // 41 rows, the last one empty
  const int page = view_.verticalScrollBar()->pageStep();
  const int most = view_.verticalScrollBar()->maximum();
  ASSERT_GT(page, 3);
  ASSERT_EQ(most, 41 - page);
  struct Step {
    const char* name;
    int key;
    int top;  // the scroll bar's value after the key, as without a caret
    int caret;
  };
  const Step steps[] = {
      {"Up at the top", Qt::Key_Up, 0, 0},
      {"Down", Qt::Key_Down, 1, 1},
      {"Page Down", Qt::Key_PageDown, 1 + page, 1 + page},
      {"Page Up", Qt::Key_PageUp, 1, 1},
      {"End: the last row with text", Qt::Key_End, most, 39},
      {"Down at the end: the empty row after it", Qt::Key_Down, most, 40},
      {"Up", Qt::Key_Up, most - 1, 39},
      {"Home", Qt::Key_Home, 0, 0},
      {"Up at the top again", Qt::Key_Up, 0, 0},
  };
  for (const Step& step : steps) {
    SCOPED_TRACE(step.name);
    QTest::keyClick(&view_, static_cast<Qt::Key>(step.key));
    EXPECT_EQ(Top(), step.top);
    EXPECT_EQ(CaretRow(), step.caret);
  }
  // Past the last scroll the caret goes on down the rows in sight, one a key, and back up.
  QTest::keyClick(&view_, Qt::Key_End);
  QTest::keyClick(&view_, Qt::Key_Home);
  view_.verticalScrollBar()->setValue(most);
  QTest::keyClick(&view_, Qt::Key_Down);  // a caret out of sight starts from the top row
  EXPECT_EQ(CaretRow(), most + 1);
  for (int row = most + 2; row <= 40; ++row) {
    QTest::keyClick(&view_, Qt::Key_Down);
    EXPECT_EQ(CaretRow(), row);
    EXPECT_EQ(Top(), most);
  }
  QTest::keyClick(&view_, Qt::Key_Up);
  EXPECT_EQ(CaretRow(), 39);
  EXPECT_EQ(Top(), most - 1);
  // A new text puts it back on its first row.
  Show(10);
  EXPECT_EQ(view_.caretOffset(), 0);
}

TEST_F(OutputViewCaretTest, HomeAndEndGiveTheLineTheyReachToBeSaid) {
  // Two lines, the second wrapped into two rows, and the blank lines after them.
  const std::string wrapped(static_cast<std::size_t>(view_.columns()) + 4, 'x');
  ShowOutputBox(OutputBox{"First line  \r\n" + wrapped + " tail\r\n   \r\n\r\n", NormalColour,
                          kNormalPointSize},
                view_);
  ASSERT_EQ(view_.rowCount(), 6);
  const QString last_line = QString::fromStdString(wrapped + " tail");
  QSignalSpy said(&view_, &OutputView::lineToSay);
  struct Step {
    const char* name;
    Qt::Key key;
    Qt::KeyboardModifiers modifiers;
    qsizetype caret;  // the row: the line's first
    QString to_say;   // empty: nothing handed over, the move told as the caret's
  };
  const Step steps[] = {
      {"End", Qt::Key_End, Qt::NoModifier, 1, last_line},
      {"Home", Qt::Key_Home, Qt::NoModifier, 0, "First line"},
      {"Ctrl+End", Qt::Key_End, Qt::ControlModifier, 1, {}},
      {"Ctrl+Home", Qt::Key_Home, Qt::ControlModifier, 0, {}},
      {"End on the keypad", Qt::Key_End, Qt::KeypadModifier, 1, last_line},
  };
  for (const Step& step : steps) {
    SCOPED_TRACE(step.name);
    said.clear();
    QTest::keyClick(&view_, step.key, step.modifiers);
    EXPECT_EQ(CaretRow(), step.caret);
    if (step.to_say.isEmpty()) {
      EXPECT_EQ(said.count(), 0);
    } else {
      ASSERT_EQ(said.count(), 1);
      EXPECT_EQ(said.front().front().toString(), step.to_say);
    }
  }
  // A text of blank lines only: End stays on the first.
  ShowOutputBox(OutputBox{"\r\n\r\n", NormalColour, kNormalPointSize}, view_);
  QTest::keyClick(&view_, Qt::Key_End);
  EXPECT_EQ(CaretRow(), 0);
}

TEST_F(OutputViewCaretTest, AssistiveTechnologyReadsTheRowsAndWhereEachCharacterIs) {
  const std::string long_line(static_cast<std::size_t>(view_.columns()) + 5, 'x');
  ShowOutputBox(OutputBox{"First\r\n" + long_line + "\r\nLast", NormalColour, kNormalPointSize},
                view_);
  QAccessibleInterface* box = QAccessible::queryAccessibleInterface(&view_);
  ASSERT_NE(box, nullptr);
  QAccessibleTextInterface& text = *box->textInterface();
  const int columns = static_cast<int>(view_.columns());
  struct LineCase {
    int offset;
    QAccessible::TextBoundaryType type;
    int which;  // -1 before, 0 at, 1 after
    int start, end;
  };
  const int wrapped = 6 + columns;  // where the long line's second row starts
  const int last = 6 + columns + 6;
  const LineCase cases[] = {
      {0, QAccessible::LineBoundary, 0, 0, 6},  // with its line feed
      {3, QAccessible::LineBoundary, 1, 6, wrapped},
      {7, QAccessible::LineBoundary, 0, 6, wrapped},  // a row of a line, not the line
      {wrapped + 1, QAccessible::LineBoundary, 0, wrapped, last},
      {wrapped, QAccessible::LineBoundary, -1, 6, wrapped},
      {last + 2, QAccessible::LineBoundary, 0, last, last + 4},
      {last + 4, QAccessible::LineBoundary, 0, last, last + 4},  // the end: the last row
      {last + 1, QAccessible::LineBoundary, 1, -1, -1},
      {2, QAccessible::LineBoundary, -1, -1, -1},
      {7, QAccessible::ParagraphBoundary, 0, 6, last},  // the whole line
      {1, QAccessible::WordBoundary, 0, 0, 5},
  };
  for (const LineCase& row : cases) {
    SCOPED_TRACE(std::to_string(row.offset) + " " + std::to_string(row.which));
    int start = 0;
    int end = 0;
    const QString found = row.which < 0 ? text.textBeforeOffset(row.offset, row.type, &start, &end)
                          : row.which > 0 ? text.textAfterOffset(row.offset, row.type, &start, &end)
                                          : text.textAtOffset(row.offset, row.type, &start, &end);
    EXPECT_EQ(start, row.start);
    EXPECT_EQ(end, row.end);
    EXPECT_EQ(found, row.start < 0 ? QString() : view_.text().mid(start, end - start));
  }

  // The caret, moved by assistive technology, takes the view along.
  text.setCursorPosition(last + 1);
  EXPECT_EQ(text.cursorPosition(), last);

  // Each character's place holds its ink, and the place answers with the character.
  view_.verticalScrollBar()->setValue(0);
  const QImage shown = view_.viewport()->grab().toImage();
  for (const int offset : {0, 4, 6 + columns - 1, last + 3}) {
    SCOPED_TRACE(offset);
    const QRect place = view_.viewport()->rect() & text.characterRect(offset).translated(
                                                       -view_.viewport()->mapToGlobal(QPoint()));
    ASSERT_FALSE(place.isEmpty());
    int ink = 0;
    for (int y = place.top(); y <= place.bottom(); ++y) {
      ink += PixelsOfColour(shown, y, place.left(), place.right(), QColor(0, 0, 0));
    }
    EXPECT_GT(ink, 4);
    EXPECT_EQ(text.offsetAtPoint(view_.viewport()->mapToGlobal(place.center())), offset);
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
