// SPDX-FileCopyrightText: Tallimere developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

// A result on paper: the output box's text in its face and point size, wrapped at the page's
// width as the box wraps it, cut into pages at line boundaries (a Year Calendar's band of three
// months whole on one page), with the page number at the foot of each page.
#pragma once

#include <QFont>
#include <QString>
#include <vector>

#include "features/catalog.h"
#include "window/keep/pagination.h"

class QPagedPaintDevice;

namespace tallimere {

struct PrintedResult {
  QString text;                    // lines separated by line feeds, as the box shows them
  QFont face;                      // the box's, at the result's point size
  std::vector<RowRun> kept_lines;  // runs of lines a page must not split, where they fit
};

// The lines of the value's text that belong on one page: each band of a Year Calendar (its
// month names, weekday header and week rows); nothing for the other features.
std::vector<RowRun> LinesKeptTogether(const FeatureValue& value);

// Paints the result on the pages of a printer (or a PDF writer), inside the page layout's
// margins: the rows from the top, and "Page 1 of 3" centred on the last row of each page, below
// an empty one. Gives false when the printer could not be started or a page not begun.
bool PrintResult(QPagedPaintDevice& printer, const PrintedResult& result);

}  // namespace tallimere
