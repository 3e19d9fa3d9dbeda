// SPDX-FileCopyrightText: Tallimere developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

// The window's output box: a read-only view of a result that keeps the text as it is and
// lays out and paints only the rows in sight. Showing the shell's output box in it, and taking
// its text back out.
#pragma once

#include <QAbstractScrollArea>
#include <QColor>
#include <QFont>
#include <QPoint>
#include <QRect>
#include <QString>
#include <vector>

#include "shell/shell.h"
#include "window/look/contrast.h"
#include "window/output/row_wrapping.h"

namespace tallimere {

// The colour of a box's text: a system colour number (the window-text colour, NormalColour) from
// the window's 3D palette, or with more contrast from the desktop's palette; or a plain red,
// green and blue value, the design's red (ErrorColour) the one that stands out from the box's
// background with more contrast (contrast.h).
QColor ColourOf(Colour colour, Contrast contrast = Contrast::kDesign);

// A read-only, word-wrapping view of a plain text in a fixed-pitch font, in the palette's
// Text colour, with a 3D vertical scroll bar that moves it by rows. It keeps no text document:
// the lines are found once per text and the rows once per text and width, and a paint draws
// only the whole rows in sight, inside a margin that stays when it is scrolled. With the focus
// it shows a dotted rectangle inside its border.
//
// For assistive technology (window/accessible_text.h) it has a caret that nothing draws: at the
// start of a row in sight, on the first row of each new text. The keys that scroll move it by
// as many rows as they scroll (further down once the view is scrolled to its end, further up
// once it is at its top), so a screen reader reads the text row by row while the view scrolls
// exactly as it would without one. A new text is told as text replaced, the caret's moves as
// caret moves. Home and End (as Ctrl+Home and Ctrl+End) go to the first line and to the last
// one that holds text (the count at the end of a list, rather than the empty line after its
// line break), the caret on the line's first row; for Home and End the view hands the line to
// lineToSay instead of telling the caret's move, since a screen reader says only one character
// for those keys (the first, or a blank), and the line for the other two.
class OutputView final : public QAbstractScrollArea {
  Q_OBJECT

 public:
  explicit OutputView(QWidget* parent = nullptr);

  // Shows the text (lines separated by line feeds) from its top, in one step.
  void setText(QString text);
  [[nodiscard]] const QString& text() const { return text_; }

  [[nodiscard]] qsizetype lineCount() const { return static_cast<qsizetype>(line_starts_.size()); }
  // Rows at the present width.
  [[nodiscard]] qsizetype rowCount() const;
  // Characters that fit in a row at the present width and font; at least one.
  [[nodiscard]] qsizetype columns() const;

  // The rows, by number from 0: the row holding a character offset (an offset at or past the
  // end of the text: the last row), and where a row's text starts and ends, its line feed
  // included (the next row's start, or the end of the text).
  [[nodiscard]] qsizetype rowAt(qsizetype offset) const;
  [[nodiscard]] qsizetype rowStart(qsizetype row) const;
  [[nodiscard]] qsizetype rowEnd(qsizetype row) const;

  // The caret: the start of its row.
  [[nodiscard]] qsizetype caretOffset() const;
  // Puts the caret on the row holding the offset and scrolls that row into sight.
  void setCaretOffset(qsizetype offset);

  // Where a character is drawn, in the viewport's coordinates, whether in sight or not; and the
  // character drawn at a point of the viewport, or -1 where none is.
  [[nodiscard]] QRect characterRect(qsizetype offset) const;
  [[nodiscard]] qsizetype offsetAt(const QPoint& point) const;

 signals:
  // Home or End put the caret on this line: its text, without the blanks at its end.
  void lineToSay(const QString& line);

 protected:
  bool event(QEvent* event) override;
  void paintEvent(QPaintEvent* event) override;
  void focusInEvent(QFocusEvent* event) override;
  void focusOutEvent(QFocusEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;
  void changeEvent(QEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;

 private:
  [[nodiscard]] qsizetype visibleRows() const;
  [[nodiscard]] qsizetype topRow() const;
  void relayOut();
  void updateScrollRange();
  // Puts the caret on the row; tells assistive technology unless asked not to.
  void moveCaret(qsizetype row, bool tell = true);
  // Where the last line with a character other than a blank starts, or 0.
  [[nodiscard]] qsizetype lastLineWithText() const;

  QFont face_;  // the font's DrawnFace (window/look/drawn_face.h), which draws and measures
  QString text_;
  std::vector<qsizetype> line_starts_{0};
  std::vector<Row> rows_{Row{}};
  qsizetype laid_out_columns_ = 0;  // the columns rows_ were wrapped at; 0 = none yet
  qsizetype caret_row_ = 0;
};

// Copies the box into the view in one step: its text, text colour and point size. The face
// stays the view's own.
void ShowOutputBox(const OutputBox& box, OutputView& view, Contrast contrast = Contrast::kDesign);

// Gives the view the box's text colour again, with the contrast asked for now.
void ShowOutputColour(const OutputBox& box, OutputView& view, Contrast contrast);

// The view's whole text with the platform's line breaks, for the clipboard.
QString ClipboardText(const OutputView& view);

}  // namespace tallimere
