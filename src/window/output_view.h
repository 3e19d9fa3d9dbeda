// SPDX-FileCopyrightText: Tallimere developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

// The window's output box: a read-only view of a result that keeps the text as it is and
// lays out and paints only the rows in sight. Showing the shell's output box in it, and taking
// its text back out.
#pragma once

#include <QAbstractScrollArea>
#include <QColor>
#include <QString>
#include <vector>

#include "shell/shell.h"
#include "window/row_wrapping.h"

namespace tallimere {

// The colour of a box: a system colour number from the window's 3D palette, or a plain red,
// green and blue value.
QColor ColourOf(Colour colour);

// A read-only, word-wrapping view of a plain text in a fixed-pitch font, in the palette's
// Text colour, with a 3D vertical scroll bar that moves it by rows. It keeps no text document:
// the lines are found once per text and the rows once per text and width, and a paint draws
// only the whole rows in sight, inside a margin that stays when it is scrolled. With the focus
// it shows a dotted rectangle inside its border.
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

 protected:
  void paintEvent(QPaintEvent* event) override;
  void focusInEvent(QFocusEvent* event) override;
  void focusOutEvent(QFocusEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;
  void changeEvent(QEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;

 private:
  [[nodiscard]] qsizetype visibleRows() const;
  void relayOut();
  void updateScrollRange();

  QString text_;
  std::vector<qsizetype> line_starts_{0};
  std::vector<Row> rows_{Row{}};
  qsizetype laid_out_columns_ = 0;  // the columns rows_ were wrapped at; 0 = none yet
};

// Copies the box into the view in one step: its text, text colour and point size. The face
// stays the view's own.
void ShowOutputBox(const OutputBox& box, OutputView& view);

// The view's whole text with the platform's line breaks, for the clipboard.
QString ClipboardText(const OutputView& view);

}  // namespace tallimere
