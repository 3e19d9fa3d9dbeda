// SPDX-FileCopyrightText: Tallimere developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

// How the output box turns a result into rows: its text for the view, where its lines start,
// and the rows each line wraps into at a number of columns of a fixed-pitch face.
#pragma once

#include <QString>
#include <QStringView>
#include <string_view>
#include <vector>

namespace tallimere {

// The text of a result for the view: CR LF line breaks (and any lone CR) become line feeds.
QString DisplayText(std::string_view text);

// Where each line of the text starts: the first at 0, and one after every line feed (so a
// text ending in a line feed has an empty last line).
std::vector<qsizetype> LineStarts(QStringView text);

// One row of the view: the characters of a line from start, length of them.
struct Row {
  qsizetype start = 0;
  qsizetype length = 0;
  friend bool operator==(const Row&, const Row&) = default;
};

// Appends the rows of one line (its characters as a Row: from its start, its length of them,
// without its line feed) wrapped at columns characters, as a text layout wraps at word boundaries
// or anywhere in a fixed-pitch face: a row breaks after the blanks that follow a word, and the
// blanks at the end of a row may run past its width. A word that fits on no row, or that does
// not fit after the blanks a line starts with, is cut at the width (keeping at least one of its
// characters on the row). An empty line is one empty row.
void AppendRows(QStringView text, Row line, qsizetype columns, std::vector<Row>& rows);

// The rows of a whole text, given where its lines start.
std::vector<Row> WrapRows(QStringView text, const std::vector<qsizetype>& line_starts,
                          qsizetype columns);

}  // namespace tallimere
