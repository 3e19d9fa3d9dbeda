// The output view: the lines and wrapped rows of a text, its scroll range, and copying the
// shell's output box into it; the colours of the box.
#include "window/output_view.h"

#include <gtest/gtest.h>

#include <QFontMetricsF>
#include <QGuiApplication>
#include <QScrollBar>
#include <QStringList>
#include <QTextLayout>
#include <QTextOption>
#include <algorithm>
#include <cmath>
#include <initializer_list>
#include <string>
#include <vector>

#include "calendars/year_calendar.h"

namespace tallimere::testing {
namespace {

QFont OutputFont(double points = kNormalPointSize) {
  QFont face(QStringLiteral("Courier New"));
  face.setStyleHint(QFont::TypeWriter);
  face.setBold(true);
  face.setPointSizeF(points);
  return face;
}

// The rows of a one-line text as strings.
QStringList RowTexts(const QString& line, qsizetype columns) {
  std::vector<Row> rows;
  AppendRows(line, 0, line.size(), columns, rows);
  QStringList texts;
  for (const Row& row : rows) {
    texts << line.sliced(row.start, row.length);
  }
  return texts;
}

// Rows as one readable string, each in brackets.
std::string Shown(const QStringList& rows) {
  return ("[" + rows.join(QStringLiteral("][")) + "]").toStdString();
}

// A second way to wrap a line: word by word, each word with the blanks after it, onto the
// current row while the word fits after what the row holds. A word that does not fit after
// nothing but blanks takes what room is left (at least one character); a word longer than a
// whole row is cut into rows of its own.
QStringList ReferenceRows(const QString& line, qsizetype columns) {
  QStringList rows;
  QString row;
  qsizetype at = 0;
  while (at < line.size()) {
    QString word;
    while (at < line.size() && !line[at].isSpace()) {
      word += line[at++];
    }
    QString blanks;
    while (at < line.size() && line[at].isSpace()) {
      blanks += line[at++];
    }
    if (!row.isEmpty() && row.size() + word.size() > columns) {
      const bool only_blanks = row.trimmed().isEmpty();
      if (only_blanks && row.size() <= columns) {
        const qsizetype room = std::max<qsizetype>(columns - row.size(), 1);
        row += word.first(room);
        word.remove(0, room);
        if (word.isEmpty()) {
          row += blanks;  // the blanks after the cut stay on its row
          blanks.clear();
        }
      }
      rows << row;
      row.clear();
    }
    if (row.isEmpty()) {
      while (word.size() > columns) {
        rows << word.first(columns);
        word.remove(0, columns);
      }
    }
    row += word + blanks;
  }
  if (!row.isEmpty() || rows.isEmpty()) {
    rows << row;
  }
  return rows;
}

TEST(OutputViewTest, CrLfAndLoneCarriageReturnsBecomeLineBreaks) {
  EXPECT_EQ(DisplayText("one\r\ntwo\r\n"), "one\ntwo\n");
  EXPECT_EQ(DisplayText("a\rb\nc"), "a\nb\nc");
  EXPECT_EQ(DisplayText(""), "");
  EXPECT_EQ(DisplayText("Stra\xc3\x9f"
                        "e"),
            QStringLiteral("Straße"));
}

TEST(OutputViewTest, LinesStartAtTheTextAndAfterEveryLineBreak) {
  struct Case {
    const char* text;
    std::vector<qsizetype> starts;
  };
  const Case cases[] = {
      {"", {0}},
      {"one line", {0}},
      {"one\r\ntwo", {0, 4}},
      {"one\r\ntwo\r\n", {0, 4, 8}},  // the final line break leaves an empty last line
      {"a\rb\r\n\r\nc", {0, 2, 4, 5}},
      {"\r\n\r\n", {0, 1, 2}},
      {"\r\r\n\n", {0, 1, 2, 3}},  // a lone CR, a CR LF and a lone LF
  };
  for (const Case& row : cases) {
    SCOPED_TRACE(row.text);
    const QString shown = DisplayText(row.text);
    EXPECT_EQ(LineStarts(shown), row.starts);
    OutputView view;
    view.setText(shown);
    EXPECT_EQ(view.lineCount(), static_cast<qsizetype>(row.starts.size()));
  }
}

TEST(OutputViewTest, WrapsAfterBlanksAndCutsWordsLongerThanARow) {
  struct Case {
    const char* line;
    qsizetype columns;
    QStringList rows;
  };
  const Case cases[] = {
      {"", 5, {""}},
      {"abc", 5, {"abc"}},
      {"abcde", 5, {"abcde"}},
      {"ab cd ef", 5, {"ab cd ", "ef"}},
      {"abcde fg", 5, {"abcde ", "fg"}},  // the blank after a full row stays on it
      {"ab      ", 5, {"ab      "}},      // trailing blanks are kept, on the last row
      {"ab      cd", 5, {"ab      ", "cd"}},
      {"abcdefghijkl", 5, {"abcde", "fghij", "kl"}},
      {"ab cdefghijkl m", 5, {"ab ", "cdefg", "hijkl ", "m"}},
      {"   indented", 5, {"   in", "dente", "d"}},  // cut after the leading blanks
      {"     abc def", 5, {"     a", "bc ", "def"}},
      {"      abc def", 5, {"      ", "abc ", "def"}},
      {"  Jan  Feb", 6, {"  Jan  ", "Feb"}},
      {"x y", 1, {"x ", "y"}},
  };
  for (const Case& row : cases) {
    SCOPED_TRACE(row.line);
    EXPECT_EQ(RowTexts(QString::fromLatin1(row.line), row.columns), row.rows);
    EXPECT_EQ(ReferenceRows(QString::fromLatin1(row.line), row.columns), row.rows);
  }
}

// Every line of the given length made of a word character and a blank.
QStringList EveryLine(int length) {
  QStringList lines;
  for (unsigned pattern = 0; pattern < (1U << static_cast<unsigned>(length)); ++pattern) {
    QString line;
    for (int at = 0; at < length; ++at) {
      line += ((pattern >> static_cast<unsigned>(at)) & 1U) != 0 ? u' ' : u'a';
    }
    lines << line;
  }
  return lines;
}

TEST(OutputViewTest, WrapsEveryShortLineAsTheReferenceDoes) {
  // Where a row breaks depends only on which characters are blanks.
  for (int length = 0; length <= 13; ++length) {
    for (const QString& line : EveryLine(length)) {
      for (qsizetype columns = 1; columns <= 9; ++columns) {
        SCOPED_TRACE(("\"" + line + "\" at " + QString::number(columns)).toStdString());
        const QStringList rows = RowTexts(line, columns);
        ASSERT_EQ(Shown(rows), Shown(ReferenceRows(line, columns)));
        ASSERT_EQ(rows.join(QString()), line);  // nothing lost, nothing added
      }
    }
  }
}

TEST(OutputViewTest, CutsALongWordBetweenCharactersNotInsideOne) {
  const QString wide = QString::fromUtf8("\xF0\x9D\x94\xB8");  // one character, two units
  const QString line = wide.repeated(4) + QStringLiteral(" ab");
  EXPECT_EQ(RowTexts(line, 3), (QStringList{wide, wide, wide, wide + u' ', QStringLiteral("ab")}));
  EXPECT_EQ(RowTexts(line, 4),
            (QStringList{wide + wide, wide + wide + u' ', QStringLiteral("ab")}));
}

// The rows Qt's text layout makes of a line in the face, wrapping at word boundaries or
// anywhere, at the width of the given number of characters.
QStringList LayoutRows(const QString& line, const QFont& face, qsizetype columns) {
  const qreal advance = QFontMetricsF(face).horizontalAdvance(u'M');
  QTextLayout layout(line, face);
  QTextOption option;
  option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
  layout.setTextOption(option);
  QStringList rows;
  layout.beginLayout();
  for (QTextLine row = layout.createLine(); row.isValid(); row = layout.createLine()) {
    row.setLineWidth(static_cast<qreal>(columns) * advance);
    rows << line.sliced(row.textStart(), row.textLength());
  }
  layout.endLayout();
  return rows;
}

TEST(OutputViewTest, WrapsAsTheTextLayoutDoesInTheFixedPitchFace) {
  const QFont face = OutputFont();
  QStringList lines{
      QStringLiteral("Friday 13 September 1754 Friday 13 December 1754 Friday 13 June 1755"),
      QStringLiteral("  25/12/1998   is a Friday.   "),
      QString(150, u'x'),
      QStringLiteral("a verylongwordthatrunspasttherowsedge and then some words"),
      QStringLiteral("     abcdefghij klm"),
  };
  for (const QString& line : lines) {
    for (const qsizetype columns : {1, 3, 5, 7, 20, 33, 61}) {
      SCOPED_TRACE((line + " at " + QString::number(columns)).toStdString());
      const QStringList expected = LayoutRows(line, face, columns);
      EXPECT_EQ(Shown(RowTexts(line, columns)), Shown(expected));
    }
  }
  // And every line of eleven word characters and blanks, at the narrow widths where blanks
  // and cuts meet most.
  for (const QString& line : EveryLine(11)) {
    for (const qsizetype columns : {1, 2, 3, 4, 6}) {
      SCOPED_TRACE((line + " at " + QString::number(columns)).toStdString());
      ASSERT_EQ(Shown(RowTexts(line, columns)), Shown(LayoutRows(line, face, columns)));
    }
  }
}

TEST(OutputViewTest, WrapRowsFollowTheLinesInOrder) {
  const QString text = DisplayText("ab cd\r\n\r\nefghij\r\n");
  const std::vector<Row> rows = WrapRows(text, LineStarts(text), 3);
  const std::vector<Row> expected{{0, 3}, {3, 2}, {6, 0}, {7, 3}, {10, 3}, {14, 0}};
  EXPECT_EQ(rows, expected);
}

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
