// SPDX-FileCopyrightText: Tallimere developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "window/output/row_wrapping.h"

#include <QChar>
#include <algorithm>
#include <cstddef>

#include "qt/qt_text.h"

namespace tallimere {
namespace {

bool IsBlank(QChar c) {
  return c.isSpace();
}

}  // namespace

QString DisplayText(std::string_view text) {
  QString shown = ToQString(text);
  // One pass in place: each CR becomes a line feed, and the line feed after it is dropped.
  QChar* const first = shown.data();
  QChar* out = first;
  const qsizetype length = shown.size();
  for (qsizetype in = 0; in < length; ++in) {
    const QChar c = first[in];
    if (c == u'\r') {
      *out++ = u'\n';
      if (in + 1 < length && first[in + 1] == u'\n') {
        ++in;
      }
    } else {
      *out++ = c;
    }
  }
  shown.truncate(out - first);
  return shown;
}

std::vector<qsizetype> LineStarts(QStringView text) {
  std::vector<qsizetype> starts{0};
  for (qsizetype feed = text.indexOf(u'\n'); feed >= 0; feed = text.indexOf(u'\n', feed + 1)) {
    starts.push_back(feed + 1);
  }
  return starts;
}

void AppendRows(QStringView text, Row line, qsizetype columns, std::vector<Row>& rows) {
  const qsizetype end = line.start + line.length;
  qsizetype start = line.start;
  do {
    if (end - start <= columns) {
      rows.push_back(Row{start, end - start});
      return;
    }
    qsizetype next = start + columns;  // the first character past the row's width
    if (IsBlank(text[next])) {
      // The row is full at a word's end: the blanks after it stay on it.
      while (next < end && IsBlank(text[next])) {
        ++next;
      }
    } else {
      // The word that crosses the width goes to the next row, after the blanks before it,
      // unless the row holds nothing but blanks before it.
      qsizetype word = next;
      while (word > start && !IsBlank(text[word - 1])) {
        --word;
      }
      qsizetype content = word;
      while (content > start && IsBlank(text[content - 1])) {
        --content;
      }
      if (content > start) {
        next = word;
      } else {
        // A word that does not fit is cut at the width, keeping at least one character of it
        // on the row, but not inside a character.
        next = std::max(next, word + 1);
        if (next < end && text[next].isLowSurrogate() && next - 1 > word) {
          --next;
        }
        while (next < end && IsBlank(text[next])) {
          ++next;  // the blanks after the cut stay on its row
        }
      }
    }
    rows.push_back(Row{start, next - start});
    start = next;
  } while (start < end);
}

std::vector<Row> WrapRows(QStringView text, const std::vector<qsizetype>& line_starts,
                          qsizetype columns) {
  std::vector<Row> rows;
  rows.reserve(line_starts.size());
  for (std::size_t line = 0; line < line_starts.size(); ++line) {
    const qsizetype start = line_starts[line];
    const qsizetype end = line + 1 < line_starts.size() ? line_starts[line + 1] - 1 : text.size();
    AppendRows(text, Row{start, end - start}, columns, rows);
  }
  return rows;
}

}  // namespace tallimere
