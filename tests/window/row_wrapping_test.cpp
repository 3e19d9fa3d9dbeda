// SPDX-FileCopyrightText: Tallimere developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

// The rows of the output box: the text it shows for a result, where its lines start, and how
// each line wraps at a number of columns, against a second way of wrapping and Qt's own text
// layout.
#include "window/output/row_wrapping.h"

#include <gtest/gtest.h>

#include <QFont>
#include <QFontMetricsF>
#include <QStringList>
#include <QTextLayout>
#include <QTextOption>
#include <algorithm>
#include <string>
#include <vector>

#include "output_font.h"
#include "window/output/output_view.h"

namespace tallimere::testing {
namespace {

// The rows of a one-line text as strings.
QStringList RowTexts(const QString& line, qsizetype columns) {
  std::vector<Row> rows;
  AppendRows(line, Row{0, line.size()}, columns, rows);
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

TEST(RowWrappingTest, CrLfAndLoneCarriageReturnsBecomeLineBreaks) {
  EXPECT_EQ(DisplayText("one\r\ntwo\r\n"), "one\ntwo\n");
  EXPECT_EQ(DisplayText("a\rb\nc"), "a\nb\nc");
  EXPECT_EQ(DisplayText(""), "");
  EXPECT_EQ(DisplayText("Stra\xc3\x9f"
                        "e"),
            QStringLiteral("Straße"));
}

TEST(RowWrappingTest, LinesStartAtTheTextAndAfterEveryLineBreak) {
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

TEST(RowWrappingTest, WrapsAfterBlanksAndCutsWordsLongerThanARow) {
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

TEST(RowWrappingTest, WrapsEveryShortLineAsTheReferenceDoes) {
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

TEST(RowWrappingTest, CutsALongWordBetweenCharactersNotInsideOne) {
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

TEST(RowWrappingTest, WrapsAsTheTextLayoutDoesInTheFixedPitchFace) {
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

TEST(RowWrappingTest, WrapRowsFollowTheLinesInOrder) {
  const QString text = DisplayText("ab cd\r\n\r\nefghij\r\n");
  const std::vector<Row> rows = WrapRows(text, LineStarts(text), 3);
  const std::vector<Row> expected{{0, 3}, {3, 2}, {6, 0}, {7, 3}, {10, 3}, {14, 0}};
  EXPECT_EQ(rows, expected);
}

}  // namespace
}  // namespace tallimere::testing
