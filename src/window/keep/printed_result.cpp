// SPDX-FileCopyrightText: Tallimere developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "window/keep/printed_result.h"

#include <QCoreApplication>
#include <QFontMetricsF>
#include <QPageLayout>
#include <QPagedPaintDevice>
#include <QPainter>
#include <QPointF>
#include <QRectF>
#include <algorithm>
#include <cmath>
#include <cstddef>
#include <variant>
#include <vector>

#include "window/output/row_wrapping.h"

namespace tallimere {
namespace {

// The rows under the text that the page number takes: an empty one and its own.
constexpr int kFooterRows = 2;

// The text wrapped into rows at the page's width, and for each line the first of its rows (with
// one past the last row at the end).
struct WrappedText {
  std::vector<Row> rows;
  std::vector<std::size_t> line_first_row;
};

WrappedText Wrap(const QString& text, qsizetype columns) {
  const std::vector<qsizetype> starts = LineStarts(text);
  WrappedText wrapped;
  wrapped.line_first_row.reserve(starts.size() + 1);
  for (std::size_t line = 0; line < starts.size(); ++line) {
    const qsizetype start = starts[line];
    const qsizetype end = line + 1 < starts.size() ? starts[line + 1] - 1 : text.size();
    wrapped.line_first_row.push_back(wrapped.rows.size());
    AppendRows(text, Row{start, end - start}, columns, wrapped.rows);
  }
  wrapped.line_first_row.push_back(wrapped.rows.size());
  return wrapped;
}

// The runs of rows a page must not split: the rows of each line that wraps, and the rows of each
// run of lines kept together.
std::vector<RowRun> RowsKeptTogether(const WrappedText& wrapped,
                                     const std::vector<RowRun>& kept_lines) {
  const std::vector<std::size_t>& first_row = wrapped.line_first_row;
  const std::size_t lines = first_row.size() - 1;
  std::vector<RowRun> runs;
  for (std::size_t line = 0; line < lines; ++line) {
    if (first_row[line + 1] - first_row[line] > 1) {
      runs.push_back(RowRun{first_row[line], first_row[line + 1] - first_row[line]});
    }
  }
  for (const RowRun& run : kept_lines) {
    if (run.first < lines) {
      const std::size_t end = std::min(lines, run.first + run.count);
      runs.push_back(RowRun{first_row[run.first], first_row[end] - first_row[run.first]});
    }
  }
  return runs;
}

}  // namespace

std::vector<RowRun> LinesKeptTogether(const FeatureValue& value) {
  std::vector<RowRun> runs;
  if (std::holds_alternative<YearCalendar>(value)) {
    for (std::size_t band = 0; band < kBands; ++band) {
      // The band without the empty line after it, which may end one page or start the next.
      runs.push_back(RowRun{kYearCalendarHeadLines + band * kBandLines, kBandLines - 1});
    }
  }
  return runs;
}

bool PrintResult(QPagedPaintDevice& printer, const PrintedResult& result) {
  QPainter painter;
  if (!painter.begin(&printer)) {
    return false;
  }
  painter.setFont(result.face);
  const QFontMetricsF metrics(result.face, &printer);
  // The painter's origin is the top-left corner of the area inside the margins.
  const QRectF area(QPointF(0, 0),
                    printer.pageLayout().paintRectPixels(printer.logicalDpiY()).size());
  const qreal row_height = std::ceil(metrics.ascent() + metrics.descent());
  const auto columns = std::max<qsizetype>(
      1, static_cast<qsizetype>(std::floor(area.width() / metrics.horizontalAdvance(u'M') + 1e-6)));
  const auto rows_per_page =
      static_cast<std::size_t>(std::max(1.0, std::floor(area.height() / row_height) - kFooterRows));

  const WrappedText wrapped = Wrap(result.text, columns);
  const std::vector<RowRun> kept = RowsKeptTogether(wrapped, result.kept_lines);
  const std::vector<RowRun> pages = Paginate(wrapped.rows.size(), kept, rows_per_page);

  for (std::size_t page = 0; page < pages.size(); ++page) {
    if (page > 0 && !printer.newPage()) {
      painter.end();
      return false;
    }
    for (std::size_t i = 0; i < pages[page].count; ++i) {
      const Row& row = wrapped.rows[pages[page].first + i];
      if (row.length > 0) {
        painter.drawText(QPointF(0, static_cast<qreal>(i) * row_height + metrics.ascent()),
                         result.text.sliced(row.start, row.length));
      }
    }
    const QString number = QCoreApplication::translate("PrintResult", "Page %1 of %2")
                               .arg(QString::number(page + 1), QString::number(pages.size()));
    const qreal footer_top = (std::floor(area.height() / row_height) - 1) * row_height;
    painter.drawText(QPointF((area.width() - metrics.horizontalAdvance(number)) / 2,
                             footer_top + metrics.ascent()),
                     number);
  }
  return painter.end();
}

}  // namespace tallimere
