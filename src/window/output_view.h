// The window's output box: a read-only view of a result that keeps the text as it is and
// lays out and paints only the rows in sight. Showing the shell's output box in it, and taking
// its text back out.
#pragma once

#include <QAbstractScrollArea>
#include <QColor>
#include <QString>
#include <QStringView>
#include <string_view>
#include <vector>

#include "shell/shell.h"

namespace tallimere {

// The text of a result for the view: CR LF line breaks (and any lone CR) become line feeds.
QString DisplayText(std::string_view text);

// The colour of a box: a system colour number from the application's palette, or a plain
// red, green and blue value.
QColor ColourOf(Colour colour);

// Where each line of the text starts: the first at 0, and one after every line feed (so a
// text ending in a line feed has an empty last line).
std::vector<qsizetype> LineStarts(QStringView text);

// One row of the view: the characters of a line from start, length of them.
struct Row {
  qsizetype start = 0;
  qsizetype length = 0;
  friend bool operator==(const Row&, const Row&) = default;
};

// Appends the rows of one line (the characters from line_start, line_length of them, without
// its line feed) wrapped at columns characters, as a text layout wraps at word boundaries or
// anywhere in a fixed-pitch face: a row breaks after the blanks that follow a word, and the
// blanks at the end of a row may run past its width. A word that fits on no row, or that does
// not fit after the blanks a line starts with, is cut at the width (keeping at least one of its
// characters on the row). An empty line is one empty row.
void AppendRows(QStringView text, qsizetype line_start, qsizetype line_length, qsizetype columns,
                std::vector<Row>& rows);

// The rows of a whole text, given where its lines start.
std::vector<Row> WrapRows(QStringView text, const std::vector<qsizetype>& line_starts,
                          qsizetype columns);

// A read-only, word-wrapping view of a plain text in a fixed-pitch font, in the palette's
// Text colour, with a vertical scroll bar that moves it by rows. It keeps no text document:
// the lines are found once per text and the rows once per text and width, and a paint draws
// only the rows in sight.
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
