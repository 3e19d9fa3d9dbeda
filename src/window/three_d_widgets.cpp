#include "window/three_d_widgets.h"

#include <qdrawutil.h>

#include <QFontMetrics>
#include <QPaintEvent>
#include <QPainter>
#include <QPen>
#include <utility>

namespace tallimere {
namespace {

constexpr QColor kFace{192, 192, 192};
constexpr QColor kHighlight{255, 255, 255};
constexpr QColor kMidlight{223, 223, 223};
constexpr QColor kMid{160, 160, 160};
constexpr QColor kDarkShadow{128, 128, 128};
constexpr QColor kBlack{0, 0, 0};

constexpr int kBevelWidth = 2;      // the button's highlight and shadow, in pixels
constexpr int kCaptionPadding = 6;  // blank space either side of the frame's caption
constexpr int kShadowDepth = 2;     // how far the caption's shadow reaches, in pixels
constexpr int kTextBoxBorder = 2;   // qDrawWinPanel draws two pixels

}  // namespace

QPalette ThreeDPalette(QPalette palette) {
  palette.setColor(QPalette::Window, kFace);
  palette.setColor(QPalette::Button, kFace);
  palette.setColor(QPalette::Light, kHighlight);
  palette.setColor(QPalette::Midlight, kMidlight);
  palette.setColor(QPalette::Mid, kMid);
  palette.setColor(QPalette::Dark, kDarkShadow);
  palette.setColor(QPalette::Shadow, kBlack);
  palette.setColor(QPalette::ButtonText, kBlack);
  palette.setColor(QPalette::Disabled, QPalette::ButtonText, kDarkShadow);
  return palette;
}

ThreeDFrame::ThreeDFrame(QString caption, QWidget* parent)
    : QWidget(parent),
      caption_(std::move(caption)),
      caption_colour_(palette().windowText().color()) {
  setAutoFillBackground(true);
  setBackgroundRole(QPalette::Window);
}

void ThreeDFrame::setCaptionColour(const QColor& colour) {
  caption_colour_ = colour;
  update();
}

QRect ThreeDFrame::captionRect() const {
  const QFontMetrics metrics(font());
  // The bounding box covers the slant of an italic face; the shading needs room too.
  const int text_width = metrics.boundingRect(caption_).width() + kShadowDepth + 1;
  const int width = text_width + 2 * kCaptionPadding;
  return {(this->width() - width) / 2, 0, width, metrics.height() + kShadowDepth};
}

void ThreeDFrame::paintEvent(QPaintEvent* /*event*/) {
  QPainter painter(this);
  const QRect caption = captionRect();
  const int border_top = caption.center().y();
  qDrawShadeRect(&painter, QRect(0, border_top, width(), height() - border_top), palette(),
                 /*sunken=*/true, /*lineWidth=*/1, /*midLineWidth=*/0);
  painter.fillRect(caption, palette().window());

  // Raised text: a highlight above and to the left, a deep shadow below and to the right, the
  // face on top.
  painter.setFont(font());
  const auto draw_at = [&](const QColor& colour, int offset) {
    painter.setPen(colour);
    painter.drawText(caption.translated(offset, offset), Qt::AlignCenter, caption_);
  };
  for (int depth = kShadowDepth; depth >= 1; --depth) {
    draw_at(palette().color(QPalette::Dark), depth);
  }
  draw_at(palette().color(QPalette::Light), -1);
  draw_at(caption_colour_, 0);
}

ThreeDButton::ThreeDButton(const QString& caption, QWidget* parent) : QPushButton(caption, parent) {
  setAutoDefault(true);  // Enter presses the focused button, as Space does
}

void ThreeDButton::paintEvent(QPaintEvent* /*event*/) {
  QPainter painter(this);
  const QPalette& colours = palette();
  const bool down = isDown() || isChecked();

  painter.setPen(colours.color(QPalette::Shadow));
  painter.setBrush(Qt::NoBrush);
  painter.drawRect(rect().adjusted(0, 0, -1, -1));
  const QRect face = rect().adjusted(1, 1, -1, -1);
  const QBrush fill = colours.button();
  qDrawShadePanel(&painter, face, colours, /*sunken=*/down, kBevelWidth, &fill);

  QRect text_area =
      face.adjusted(kBevelWidth + 1, kBevelWidth + 1, -kBevelWidth - 1, -kBevelWidth - 1);
  if (down) {
    text_area.translate(1, 1);
  }
  constexpr int kFlags = Qt::AlignCenter | Qt::TextWordWrap;
  painter.setFont(font());
  painter.setPen(
      colours.color(isEnabled() ? QPalette::Active : QPalette::Disabled, QPalette::ButtonText));
  painter.drawText(text_area, kFlags, text());

  if (hasFocus()) {
    const QRect around_text =
        painter.boundingRect(text_area, kFlags, text()).adjusted(-2, -1, 2, 1) & text_area;
    painter.setPen(QPen(colours.color(QPalette::ButtonText), 1, Qt::DotLine));
    painter.drawRect(around_text.adjusted(0, 0, -1, -1));
  }
}

ThreeDTextBox::ThreeDTextBox(QWidget* parent) : QLineEdit(parent) {
  setFrame(false);
  setReadOnly(true);
  setTextMargins(kTextBoxBorder, kTextBoxBorder, kTextBoxBorder, kTextBoxBorder);
}

void ThreeDTextBox::showText(const QString& text) {
  setText(text);
  setCursorPosition(0);
}

void ThreeDTextBox::paintEvent(QPaintEvent* event) {
  QLineEdit::paintEvent(event);
  QPainter painter(this);
  qDrawWinPanel(&painter, rect(), palette(), /*sunken=*/true, nullptr);
}

}  // namespace tallimere
