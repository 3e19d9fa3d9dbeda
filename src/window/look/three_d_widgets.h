// SPDX-FileCopyrightText: Tallimere developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

// The 3D controls of the main window and its prompt: a frame with a raised caption on its top
// edge, command buttons with bevels, sunken text boxes and edit fields, all in the classic
// light-grey 3D look, and the palette and faces they share. They paint themselves with Qt's
// shading routines and this palette, so they look the same under every widget style and
// whatever palette the desktop has.
#pragma once

#include <QColor>
#include <QFont>
#include <QLabel>
#include <QLineEdit>
#include <QPalette>
#include <QPoint>
#include <QPushButton>
#include <QRect>
#include <QString>
#include <QWidget>

#include "form/form_layout.h"

class QFontMetricsF;
class QPainter;

namespace tallimere {

// The palette of the 3D look, whole: light-grey faces, white highlights, dark-grey and black
// shadows, black text on white in text boxes, a navy selection. Every role of every colour
// group is set, so nothing of the desktop's palette (a dark one, say) shows through.
QPalette ThreeDPalette();

enum class Slant : bool { kUpright, kItalic };

// Every font of the window and its prompt is bold. Arial and Courier New are asked for by name;
// where they are missing, their metric-compatible stand-ins draw them (DrawnFace, drawn_face.h).
QFont DesignFont(const QString& family, double points, Slant slant = Slant::kUpright);
QFont ArialFont(double points, Slant slant = Slant::kUpright);
// A font of the design table.
QFont DesignFont(const form::Font& font);

// The period focus mark: a rectangle of every other pixel on the outermost pixels of the area.
void DrawFocusRectangle(QPainter& painter, const QRect& area, const QColor& colour);

// How wide a text shows in the font, in whole pixels: from the leftmost ink (an italic letter may
// lean out before its start) to the end of its advance or of its ink, whichever is further, as
// the glyphs are placed (at fractions of a pixel), rounded up.
int ShownWidth(const QFontMetricsF& metrics, const QString& text);

// A frame whose caption sits centred on its top edge, drawn as raised text with heavy shading,
// over an etched border.
class ThreeDFrame final : public QWidget {
  Q_OBJECT

 public:
  explicit ThreeDFrame(QString caption, QWidget* parent = nullptr);

  [[nodiscard]] const QString& caption() const { return caption_; }
  [[nodiscard]] QColor captionColour() const { return caption_colour_; }
  void setCaptionColour(const QColor& colour);

  // Where the caption is drawn, centred on the top edge.
  [[nodiscard]] QRect captionRect() const;

 protected:
  void paintEvent(QPaintEvent* event) override;
  void changeEvent(QEvent* event) override;

 private:
  QString caption_;
  QColor caption_colour_;
  QFont face_;  // the font's DrawnFace
};

// A command button with a black outline and a two-pixel bevel that sinks while it is pressed.
// Enter or Space presses it when it has the focus.
class ThreeDButton final : public QPushButton {
  Q_OBJECT

 public:
  explicit ThreeDButton(const QString& caption, QWidget* parent = nullptr);

 protected:
  void paintEvent(QPaintEvent* event) override;
  void changeEvent(QEvent* event) override;

 private:
  QFont face_;  // the font's DrawnFace
};

// A single-line, read-only display box with a sunken border, for the clock: it paints its
// text itself, from its first character, and has no caret, no selection and nothing to edit.
// With the focus it shows a dotted rectangle just inside its border instead. Keys do nothing in
// it, and shortcuts such as Ctrl+C go to the window. A new text is shown without telling
// assistive technology: a clock that spoke every second would drown everything else; the text is
// read when asked for (window/accessible_text.h).
class ThreeDTextBox final : public QWidget {
  Q_OBJECT

 public:
  explicit ThreeDTextBox(QWidget* parent = nullptr);

  // Replaces the text and shows it from its first character.
  void showText(const QString& text);
  [[nodiscard]] const QString& text() const { return text_; }

  // The width a text may take inside the border and the focus rectangle, in pixels.
  [[nodiscard]] int innerWidth() const;
  // Whether the whole text shows at the box's font, nothing of it cut off.
  [[nodiscard]] bool fits(const QString& text) const;
  // Where the character at the offset of the text is drawn (past the end: an empty place
  // after the last one).
  [[nodiscard]] QRect characterRect(qsizetype offset) const;

 protected:
  void focusInEvent(QFocusEvent* event) override;
  void focusOutEvent(QFocusEvent* event) override;
  void paintEvent(QPaintEvent* event) override;
  void changeEvent(QEvent* event) override;

 private:
  // Where the text's baseline starts.
  [[nodiscard]] QPoint textOrigin() const;

  QString text_;
  QFont face_;  // the font's DrawnFace
};

// A label of plain text, drawn as QLabel draws it but in its font's DrawnFace.
class FaceLabel final : public QLabel {
 public:
  explicit FaceLabel(QWidget* parent = nullptr);

 protected:
  void paintEvent(QPaintEvent* event) override;
  void changeEvent(QEvent* event) override;

 private:
  QFont face_;
};

// A single-line edit field with a sunken border, for typed answers.
class ThreeDEditField final : public QLineEdit {
  Q_OBJECT

 public:
  explicit ThreeDEditField(const QString& text, QWidget* parent = nullptr);

 protected:
  void paintEvent(QPaintEvent* event) override;
};

}  // namespace tallimere
