// The 3D controls of the main window: a frame with a raised caption on its top edge, command
// buttons with bevels and sunken text boxes, all in the classic light-grey 3D look. They paint
// themselves with Qt's shading routines, so they look the same under every widget style.
#pragma once

#include <QColor>
#include <QLineEdit>
#include <QPalette>
#include <QPushButton>
#include <QString>
#include <QWidget>

namespace tallimere {

// The palette of the 3D look: light-grey faces, white highlights, dark-grey and black shadows,
// black button text. The other roles (text boxes, window text) keep the given palette's colours.
QPalette ThreeDPalette(QPalette palette);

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

 private:
  QString caption_;
  QColor caption_colour_;
};

// A command button with a black outline and a two-pixel bevel that sinks while it is pressed.
// Enter or Space presses it when it has the focus.
class ThreeDButton final : public QPushButton {
  Q_OBJECT

 public:
  explicit ThreeDButton(const QString& caption, QWidget* parent = nullptr);

 protected:
  void paintEvent(QPaintEvent* event) override;
};

// A single-line, read-only display box with a sunken border.
class ThreeDTextBox final : public QLineEdit {
  Q_OBJECT

 public:
  explicit ThreeDTextBox(QWidget* parent = nullptr);

  // Replaces the text and shows it from its first character.
  void showText(const QString& text);

 protected:
  void paintEvent(QPaintEvent* event) override;
};

}  // namespace tallimere
