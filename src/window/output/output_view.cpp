// SPDX-FileCopyrightText: Tallimere developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "window/output/output_view.h"

#include <QEvent>
#include <QFocusEvent>
#include <QFont>
#include <QFontMetricsF>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QPaintEvent>
#include <QPainter>
#include <QPalette>
#include <QPointF>
#include <QRect>
#include <QScrollBar>
#include <QStringView>
#include <algorithm>
#include <array>
#include <climits>
#include <cmath>
#include <cstddef>
#include <iterator>
#include <utility>

#include "window/look/device_pixels.h"
#include "window/look/drawn_face.h"
#include "window/look/three_d_scroll_bar.h"
#include "window/look/three_d_widgets.h"
#include "window/output/accessible_text.h"

namespace tallimere {
namespace {

constexpr Colour kSystemColourFlag = 0x80000000;
constexpr Colour kSystemWindowText = 8;

// The blank space around the text inside the view, in pixels: as much as a plain-text edit
// leaves around its document.
constexpr int kMargin = 4;

// The height of a row: as a text layout sets its lines, in whole pixels.
qreal RowHeight(const QFontMetricsF& metrics) {
  return std::ceil(metrics.ascent() + metrics.descent());
}

}  // namespace

QColor ColourOf(Colour colour, Contrast contrast) {
  // The desktop's window colours, where it asks for more contrast; the 3D look's otherwise,
  // whatever the desktop's palette.
  const QPalette window =
      contrast == Contrast::kMore
          ? WithDesktopWindowColours(ThreeDPalette(), QGuiApplication::palette())
          : ThreeDPalette();
  if ((colour & kSystemColourFlag) != 0) {
    // The window-text colour is the only system colour the features use; any other number
    // shows in it too rather than in an arbitrary colour.
    static_assert((NormalColour & ~kSystemColourFlag) == kSystemWindowText);
    return window.color(QPalette::Active, QPalette::Text);
  }
  if (colour == ErrorColour) {
    return RedOn(window.color(QPalette::Active, QPalette::Base), contrast);
  }
  // 0x00BBGGRR
  return {static_cast<int>(colour & 0xFFU), static_cast<int>((colour >> 8U) & 0xFFU),
          static_cast<int>((colour >> 16U) & 0xFFU)};
}

OutputView::OutputView(QWidget* parent) : QAbstractScrollArea(parent), face_(DrawnFace(font())) {
  InstallTextAccessibility();
  viewport()->setCursor(Qt::ArrowCursor);
  setVerticalScrollBar(new ThreeDScrollBar(Qt::Vertical));
}

void OutputView::setText(QString text) {
  const QString old_text = std::exchange(text_, std::move(text));
  line_starts_ = LineStarts(text_);
  laid_out_columns_ = 0;
  caret_row_ = 0;
  relayOut();
  verticalScrollBar()->setValue(0);
  viewport()->update();
  TellTextReplaced(*this, old_text, text_);
}

qsizetype OutputView::rowCount() const {
  return static_cast<qsizetype>(rows_.size());
}

qsizetype OutputView::columns() const {
  const qreal advance = QFontMetricsF(face_).horizontalAdvance(u'M');
  const qreal width = viewport()->width() - 2 * kMargin;
  const auto fitting = static_cast<qsizetype>(std::floor(width / advance + 1e-6));
  return std::max<qsizetype>(1, fitting);
}

qsizetype OutputView::visibleRows() const {
  // The rows that fit whole above the bottom margin, when the view is scrolled to its end, as
  // a plain-text edit counts them.
  const QFontMetricsF metrics(face_);
  const qreal height = viewport()->height() - 2 * kMargin - 1;
  const auto fitting = static_cast<qsizetype>(height / RowHeight(metrics));
  return std::max<qsizetype>(1, fitting);
}

qsizetype OutputView::topRow() const {
  return std::min<qsizetype>(verticalScrollBar()->value(), rowCount() - 1);
}

qsizetype OutputView::rowAt(qsizetype offset) const {
  const auto after =
      std::upper_bound(rows_.begin(), rows_.end(), offset,
                       [](qsizetype wanted, const Row& row) { return wanted < row.start; });
  return std::max<qsizetype>(0, std::distance(rows_.begin(), after) - 1);
}

qsizetype OutputView::rowStart(qsizetype row) const {
  return rows_[static_cast<std::size_t>(row)].start;
}

qsizetype OutputView::rowEnd(qsizetype row) const {
  return row + 1 < rowCount() ? rowStart(row + 1) : text_.size();
}

qsizetype OutputView::caretOffset() const {
  return rowStart(caret_row_);
}

void OutputView::setCaretOffset(qsizetype offset) {
  const qsizetype row = rowAt(offset);
  const qsizetype top = topRow();
  if (row < top) {
    verticalScrollBar()->setValue(static_cast<int>(row));
  } else if (row >= top + visibleRows()) {
    verticalScrollBar()->setValue(static_cast<int>(row - visibleRows() + 1));
  }
  moveCaret(row);
}

void OutputView::moveCaret(qsizetype row, bool tell) {
  if (row != caret_row_) {
    caret_row_ = row;
    if (tell) {
      TellCaretMoved(*this, caretOffset());
    }
  }
}

qsizetype OutputView::lastLineWithText() const {
  qsizetype end = text_.size();
  for (auto start = line_starts_.rbegin(); start != line_starts_.rend(); ++start) {
    if (!QStringView(text_).sliced(*start, end - *start).trimmed().isEmpty()) {
      return *start;
    }
    end = *start;
  }
  return 0;
}

QRect OutputView::characterRect(qsizetype offset) const {
  const QFontMetricsF metrics(face_);
  const qreal advance = metrics.horizontalAdvance(u'M');
  const qreal row_height = RowHeight(metrics);
  const qsizetype row = rowAt(offset);
  const qsizetype column = std::clamp<qsizetype>(offset - rowStart(row), 0, columns());
  const QRectF place(kMargin + static_cast<qreal>(column) * advance,
                     kMargin + static_cast<qreal>(row - topRow()) * row_height, advance,
                     row_height);
  return place.toAlignedRect();
}

qsizetype OutputView::offsetAt(const QPoint& point) const {
  const QFontMetricsF metrics(face_);
  const qreal row_height = RowHeight(metrics);
  const qreal left = point.x() - kMargin;
  const qreal down = point.y() - kMargin;
  if (left < 0 || down < 0) {
    return -1;
  }
  const qsizetype row = topRow() + static_cast<qsizetype>(down / row_height);
  const auto column = static_cast<qsizetype>(left / metrics.horizontalAdvance(u'M'));
  if (row >= rowCount() || column >= rows_[static_cast<std::size_t>(row)].length) {
    return -1;
  }
  return rowStart(row) + column;
}

void OutputView::relayOut() {
  const qsizetype wanted = columns();
  if (wanted != laid_out_columns_) {
    const qsizetype top_start = rowStart(topRow());
    const qsizetype caret = caretOffset();
    rows_ = WrapRows(text_, line_starts_, wanted);
    laid_out_columns_ = wanted;
    updateScrollRange();
    // Keep the row that was at the top in sight, and the caret on the row of its character.
    verticalScrollBar()->setValue(static_cast<int>(rowAt(top_start)));
    caret_row_ = rowAt(caret);
  } else {
    updateScrollRange();
  }
}

void OutputView::updateScrollRange() {
  const qsizetype page = visibleRows();
  QScrollBar& bar = *verticalScrollBar();
  const qsizetype most = std::max<qsizetype>(0, rowCount() - page);
  bar.setRange(0, static_cast<int>(std::min<qsizetype>(most, INT_MAX)));
  bar.setPageStep(static_cast<int>(page));
  bar.setSingleStep(1);
}

bool OutputView::event(QEvent* event) {
  if (event->type() == QEvent::Paint) {
    // The frame, in whole device pixels on a scaled screen; the viewport paints the text.
    QPainter painter(this);
    DevicePixels device(painter);
    // Between the edge and the viewport and scroll bar, which fill every device pixel they
    // touch.
    device.winPanel(device.cover(frameRect()), device.cover(contentsRect()), palette(),
                    frameShadow() == QFrame::Sunken, nullptr);
    return true;
  }
  return QAbstractScrollArea::event(event);
}

void OutputView::paintEvent(QPaintEvent* event) {
  QPainter painter(viewport());
  painter.setFont(face_);
  const QColor ink = palette().color(QPalette::Text);
  painter.setPen(ink);
  const QFontMetricsF metrics(face_);
  const qreal row_height = RowHeight(metrics);
  const QRect dirty = event->rect();
  // The margins stay wherever the view is scrolled: the first row in sight starts below the top
  // margin, and only whole rows show above the bottom one (at least the first, in a view too
  // small for one).
  const qreal text_bottom = viewport()->height() - kMargin;
  const auto first = static_cast<std::size_t>(verticalScrollBar()->value());
  for (std::size_t row = first; row < rows_.size(); ++row) {
    const qreal top = kMargin + static_cast<qreal>(row - first) * row_height;
    if ((row > first && top + row_height > text_bottom) || top > dirty.bottom()) {
      break;
    }
    if (top + row_height > dirty.top() && rows_[row].length > 0) {
      painter.drawText(QPointF(kMargin, top + metrics.ascent()),
                       text_.sliced(rows_[row].start, rows_[row].length));
    }
  }
  if (hasFocus()) {
    DrawFocusRectangle(painter, viewport()->rect().adjusted(1, 1, -1, -1), ink);
  }
}

void OutputView::focusInEvent(QFocusEvent* event) {
  QAbstractScrollArea::focusInEvent(event);
  viewport()->update();
}

void OutputView::focusOutEvent(QFocusEvent* event) {
  QAbstractScrollArea::focusOutEvent(event);
  viewport()->update();
}

void OutputView::resizeEvent(QResizeEvent* event) {
  QAbstractScrollArea::resizeEvent(event);
  relayOut();
}

void OutputView::changeEvent(QEvent* event) {
  QAbstractScrollArea::changeEvent(event);
  if (event->type() == QEvent::FontChange) {
    face_ = DrawnFace(font());
    relayOut();
    viewport()->update();
  }
}

void OutputView::keyPressEvent(QKeyEvent* event) {
  // Home and End, with or without Ctrl: the first line, and the last line that holds text.
  const Qt::KeyboardModifiers modifiers = event->modifiers() & ~Qt::KeypadModifier;
  if ((event->key() == Qt::Key_Home || event->key() == Qt::Key_End) &&
      (modifiers == Qt::NoModifier || modifiers == Qt::ControlModifier)) {
    const bool home = event->key() == Qt::Key_Home;
    verticalScrollBar()->triggerAction(home ? QAbstractSlider::SliderToMinimum
                                            : QAbstractSlider::SliderToMaximum);
    const qsizetype start = home ? 0 : lastLineWithText();
    const qsizetype row = rowAt(start);
    if (row < topRow()) {
      verticalScrollBar()->setValue(static_cast<int>(row));
    }
    // A screen reader says the character at the caret after Home or End, and the line after
    // Ctrl+Home or Ctrl+End: the line is handed over to be said for the first two, the move
    // told for the others.
    const bool tell = modifiers == Qt::ControlModifier;
    moveCaret(row, tell);
    if (!tell) {
      const qsizetype end = text_.indexOf(u'\n', start);
      QString line = text_.sliced(start, (end < 0 ? text_.size() : end) - start);
      while (!line.isEmpty() && line.back().isSpace()) {
        line.chop(1);
      }
      emit lineToSay(line);
    }
    event->accept();
    return;
  }
  // The other keys that scroll, as in a read-only text box; every other key does nothing.
  struct KeyAction {
    int key;
    QAbstractSlider::SliderAction action;
  };
  static constexpr std::array<KeyAction, 4> kScrollKeys{{
      {Qt::Key_Up, QAbstractSlider::SliderSingleStepSub},
      {Qt::Key_Down, QAbstractSlider::SliderSingleStepAdd},
      {Qt::Key_PageUp, QAbstractSlider::SliderPageStepSub},
      {Qt::Key_PageDown, QAbstractSlider::SliderPageStepAdd},
  }};
  const auto* found =
      std::find_if(kScrollKeys.begin(), kScrollKeys.end(),
                   [event](const KeyAction& row) { return row.key == event->key(); });
  if (found == kScrollKeys.end()) {
    QAbstractScrollArea::keyPressEvent(event);
    return;
  }
  // The caret moves by the rows the key scrolls, or by those it would scroll where the view can
  // go no further, and stays on a row in sight (a caret left out of sight by the scroll bar or
  // the wheel starts again from the top row in sight).
  const qsizetype in_sight = visibleRows();
  const qsizetype last = rowCount() - 1;
  qsizetype caret = caret_row_;
  if (caret < topRow() || caret >= topRow() + in_sight) {
    caret = topRow();
  }
  verticalScrollBar()->triggerAction(found->action);
  switch (found->action) {
    case QAbstractSlider::SliderSingleStepSub:
      caret -= 1;
      break;
    case QAbstractSlider::SliderSingleStepAdd:
      caret += 1;
      break;
    case QAbstractSlider::SliderPageStepSub:
      caret -= in_sight;
      break;
    default:  // SliderPageStepAdd
      caret += in_sight;
      break;
  }
  const qsizetype top = topRow();
  moveCaret(std::clamp(caret, top, std::min(top + in_sight - 1, last)));
  event->accept();
}

void ShowOutputColour(const OutputBox& box, OutputView& view, Contrast contrast) {
  QPalette colours = view.palette();
  colours.setColor(QPalette::Text, ColourOf(box.colour, contrast));
  view.setPalette(colours);
}

void ShowOutputBox(const OutputBox& box, OutputView& view, Contrast contrast) {
  ShowOutputColour(box, view, contrast);
  QFont face = view.font();
  face.setPointSizeF(box.point_size);
  view.setFont(face);
  view.setText(DisplayText(box.text));
}

QString ClipboardText(const OutputView& view) {
  QString text = view.text();
#ifdef Q_OS_WIN
  text.replace(u'\n', QStringLiteral("\r\n"));
#endif
  return text;
}

}  // namespace tallimere
