// SPDX-FileCopyrightText: Tallimere developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "window/look/three_d_widgets.h"

#include <QEvent>
#include <QFocusEvent>
#include <QFontMetrics>
#include <QFontMetricsF>
#include <QPaintEvent>
#include <QPainter>
#include <QPen>
#include <QRect>
#include <QRectF>
#include <QStyle>
#include <QStyleOption>
#include <algorithm>
#include <array>
#include <cmath>
#include <utility>

#include "window/look/device_pixels.h"
#include "window/look/drawn_face.h"
#include "window/output/accessible_text.h"

namespace tallimere {
namespace {

// Builds the palette and fonts of the 3D look and paints its controls. The controls that draw
// their own text keep a resolved face in face_, set on construction and renewed on a font change,
// and they measure and draw with that same face so the two agree. Borders go through a short-lived
// DevicePixels, which switches the painter to device pixels and restores it when its scope ends;
// text and focus marks are drawn in logical pixels outside that scope.
constexpr QColor kFace{192, 192, 192};
constexpr QColor kMidlight{223, 223, 223};
constexpr QColor kMid{160, 160, 160};
constexpr QColor kDarkShadow{128, 128, 128};
constexpr QColor kBlack{0, 0, 0};
constexpr QColor kWhite{255, 255, 255};
constexpr QColor kNavy{0, 0, 128};           // the selection
constexpr QColor kBlue{0, 0, 255};           // links
constexpr QColor kPurple{128, 0, 128};       // visited links
constexpr QColor kTipYellow{255, 255, 225};  // tool tips

constexpr int kBevelWidth = 2;      // the button's highlight and shadow, in pixels
constexpr int kCaptionPadding = 6;  // blank space either side of the frame's caption
constexpr int kShadowDepth = 2;     // how far the caption's shadow reaches, in pixels
constexpr int kTextBoxBorder = 2;   // qDrawWinPanel draws two pixels
// Inside a text box's border, one pixel for the focus rectangle; the text's ink starts next to
// it (an 89-pixel clock box then holds "    23:59:59" in its bold italic Arial 12).
constexpr int kTextBoxFocusLine = 1;

}  // namespace

QPalette ThreeDPalette() {
  struct RoleColour {
    QPalette::ColorRole role;
    QColor colour;
  };
  // The size has to match the number of rows: with too few, the entries left over would be role 0,
  // WindowText, with an invalid colour, and would overwrite the first row.
  static constexpr std::array<RoleColour, 21> kRoles{{
      {QPalette::WindowText, kBlack},
      {QPalette::Button, kFace},
      {QPalette::Light, kWhite},
      {QPalette::Midlight, kMidlight},
      {QPalette::Dark, kDarkShadow},
      {QPalette::Mid, kMid},
      {QPalette::Text, kBlack},
      {QPalette::BrightText, kWhite},
      {QPalette::ButtonText, kBlack},
      {QPalette::Base, kWhite},
      {QPalette::Window, kFace},
      {QPalette::Shadow, kBlack},
      {QPalette::Highlight, kNavy},
      {QPalette::HighlightedText, kWhite},
      {QPalette::Link, kBlue},
      {QPalette::LinkVisited, kPurple},
      {QPalette::AlternateBase, kWhite},
      {QPalette::NoRole, kFace},
      {QPalette::ToolTipBase, kTipYellow},
      {QPalette::ToolTipText, kBlack},
      {QPalette::PlaceholderText, kDarkShadow},
  }};
  QPalette palette;
  // Both groups get the same colours, so a window looks no different when it loses activation.
  for (const QPalette::ColorGroup group : {QPalette::Active, QPalette::Inactive}) {
    for (const RoleColour& row : kRoles) {
      palette.setColor(group, row.role, row.colour);
    }
  }
  // Disabled text is dark grey; a disabled control keeps its faces.
  for (const RoleColour& row : kRoles) {
    // PlaceholderText needs no mention here, as the table already gives it the dark grey.
    const bool text = row.role == QPalette::WindowText || row.role == QPalette::Text ||
                      row.role == QPalette::ButtonText;
    palette.setColor(QPalette::Disabled, row.role, text ? kDarkShadow : row.colour);
  }
  return palette;
}

QFont DesignFont(const QString& family, double points, Slant slant) {
  QFont font(family);
  // The hint steers Qt's choice of a substitute when the family is missing; the name must match
  // exactly to count as fixed-width.
  font.setStyleHint(family == QStringLiteral("Courier New") ? QFont::TypeWriter : QFont::SansSerif);
  font.setPointSizeF(points);
  font.setBold(true);
  font.setItalic(slant == Slant::kItalic);
  return font;
}

QFont ArialFont(double points, Slant slant) {
  return DesignFont(QStringLiteral("Arial"), points, slant);
}

QFont DesignFont(const form::Font& font) {
  const QString family = font.face == form::Face::kCourierNew ? QStringLiteral("Courier New")
                                                              : QStringLiteral("Arial");
  return DesignFont(family, font.points, font.italic ? Slant::kItalic : Slant::kUpright);
}

void DrawFocusRectangle(QPainter& painter, const QRect& area, const QColor& colour) {
  QPen dotted(colour, 1);
  dotted.setDashPattern({1, 1});  // every other pixel
  painter.setPen(dotted);
  // Without this, a brush left on the painter would fill the area and cover what is in it. The pen
  // and brush set here stay on the painter afterwards.
  painter.setBrush(Qt::NoBrush);
  // A one-pixel pen paints one pixel beyond the rectangle's width and height, so an area 20 wide
  // needs a rectangle of 19 to end on its last pixel.
  painter.drawRect(area.adjusted(0, 0, -1, -1));
}

// With ink from -1.2 to 41.5 and an advance of 40, the width is 41.5 + 1.2 = 42.7, shown as 43. An
// empty text gives 0.
int ShownWidth(const QFontMetricsF& metrics, const QString& text) {
  const QRectF ink = metrics.boundingRect(text);
  const qreal start = std::min<qreal>(0, ink.left());
  const qreal end = std::max(metrics.horizontalAdvance(text), ink.right());
  constexpr qreal kRoundingSlack = 1e-6;  // a width of whole pixels stays that many
  return static_cast<int>(std::ceil(end - start - kRoundingSlack));
}

// The caption colour is taken from the palette once, here; a later palette change does not alter
// it, setCaptionColour does.
ThreeDFrame::ThreeDFrame(QString caption, QWidget* parent)
    : QWidget(parent),
      caption_(std::move(caption)),
      caption_colour_(palette().windowText().color()),
      face_(DrawnFace(font())) {
  setAutoFillBackground(true);
  setBackgroundRole(QPalette::Window);
}

void ThreeDFrame::changeEvent(QEvent* event) {
  QWidget::changeEvent(event);
  // font() already returns the new font when this event arrives. Without the refresh the caption
  // would still be measured and drawn in the old face.
  if (event->type() == QEvent::FontChange) {
    face_ = DrawnFace(font());
  }
}

void ThreeDFrame::setCaptionColour(const QColor& colour) {
  caption_colour_ = colour;
  update();
}

QRect ThreeDFrame::captionRect() const {
  // A caption 100 pixels wide gives 100 + 2 + 1 + 12 = 115, and in a frame of 300 it starts at 92.
  // If it is wider than the frame the left edge is negative, and the caption is cut off on both
  // sides.
  const QFontMetrics metrics(face_);
  // The bounding box covers the slant of an italic face; the shading needs room too.
  const int text_width = metrics.boundingRect(caption_).width() + kShadowDepth + 1;
  const int width = text_width + 2 * kCaptionPadding;
  return {(this->width() - width) / 2, 0, width, metrics.height() + kShadowDepth};
}

void ThreeDFrame::paintEvent(QPaintEvent* /*event*/) {
  QPainter painter(this);
  const QRect caption = captionRect();
  const int border_top = caption.center().y();
  {
    // The border starts at the caption's middle row, so its top line runs behind the text. The
    // scope ends before the next fill, which needs logical coordinates.
    DevicePixels device(painter);
    device.shadeRect(device.cover(QRect(0, border_top, width(), height() - border_top)), palette(),
                     /*sunken=*/true);
  }
  // This breaks the etched line behind the caption, so it has to follow the border and precede the
  // text.
  painter.fillRect(caption, palette().window());

  // Raised text: a highlight above and to the left, a deep shadow below and to the right, the
  // face on top.
  painter.setFont(face_);
  const auto draw_at = [&](const QColor& colour, int offset) {
    painter.setPen(colour);
    painter.drawText(caption.translated(offset, offset), Qt::AlignCenter, caption_);
  };
  // The text is drawn four times: dark at +2 and +1, light at -1, and its own colour at 0. Later
  // copies cover earlier ones, so the face has to be last.
  for (int depth = kShadowDepth; depth >= 1; --depth) {
    draw_at(palette().color(QPalette::Dark), depth);
  }
  draw_at(palette().color(QPalette::Light), -1);
  draw_at(caption_colour_, 0);
}

ThreeDButton::ThreeDButton(const QString& caption, QWidget* parent)
    : QPushButton(caption, parent), face_(DrawnFace(font())) {
  setAutoDefault(true);  // Enter presses the focused button, as Space does
}

void ThreeDButton::changeEvent(QEvent* event) {
  QPushButton::changeEvent(event);
  if (event->type() == QEvent::FontChange) {
    face_ = DrawnFace(font());
  }
}

void ThreeDButton::paintEvent(QPaintEvent* /*event*/) {
  QPainter painter(this);
  const QPalette& colours = palette();
  // A checkable button stays sunken for as long as it is checked.
  const bool down = isDown() || isChecked();

  {
    DevicePixels device(painter);
    const QRect whole = device.cover(rect());
    const int outline = device.lines(1);
    device.outline(whole, outline, colours.color(QPalette::Shadow));
    const QBrush fill = colours.button();
    device.shadePanel(whole.adjusted(outline, outline, -outline, -outline), colours,
                      /*sunken=*/down, device.lines(kBevelWidth), &fill);
  }
  const QRect face = rect().adjusted(1, 1, -1, -1);

  // Leaves out the bevel and one spare pixel: an 80 by 24 button has a face of 78 by 22 and a text
  // area of 72 by 16.
  QRect text_area =
      face.adjusted(kBevelWidth + 1, kBevelWidth + 1, -kBevelWidth - 1, -kBevelWidth - 1);
  if (down) {
    // The area moves without changing size, so the caption wraps the same way when pressed.
    text_area.translate(1, 1);
  }
  constexpr int kFlags = Qt::AlignCenter | Qt::TextWordWrap;
  painter.setFont(face_);
  painter.setPen(
      colours.color(isEnabled() ? QPalette::Active : QPalette::Disabled, QPalette::ButtonText));
  painter.drawText(text_area, kFlags, text());

  if (hasFocus()) {
    // Measured with the font and flags the text was drawn with, then widened a little; the
    // intersection keeps the mark off the bevel.
    const QRect around_text =
        painter.boundingRect(text_area, kFlags, text()).adjusted(-2, -1, 2, 1) & text_area;
    DrawFocusRectangle(painter, around_text, colours.color(QPalette::ButtonText));
  }
}

ThreeDTextBox::ThreeDTextBox(QWidget* parent) : QWidget(parent), face_(DrawnFace(font())) {
  InstallTextAccessibility();
  setCursor(Qt::IBeamCursor);  // the pointer a text box shows
}

void ThreeDTextBox::changeEvent(QEvent* event) {
  QWidget::changeEvent(event);
  if (event->type() == QEvent::FontChange) {
    face_ = DrawnFace(font());
  }
}

void ThreeDTextBox::showText(const QString& text) {
  // Setting the same text again causes no repaint.
  if (text != text_) {
    text_ = text;
    update();
  }
}

int ThreeDTextBox::innerWidth() const {
  // A box 89 pixels wide leaves 89 - 2 * 3 = 83. Below 6 pixels the result is negative, and then
  // fits() refuses even an empty text.
  return width() - 2 * (kTextBoxBorder + kTextBoxFocusLine);
}

bool ThreeDTextBox::fits(const QString& text) const {
  // ShownWidth counts ink that leans out to the left, which textOrigin makes room for by moving
  // the text right.
  return ShownWidth(QFontMetricsF(face_), text) <= innerWidth();
}

QPoint ThreeDTextBox::textOrigin() const {
  // From its first character, its leftmost ink next to the focus rectangle, centred in height.
  const QRect inside =
      rect().adjusted(kTextBoxBorder, kTextBoxBorder, -kTextBoxBorder, -kTextBoxBorder);
  const QFontMetrics metrics(face_);
  // If the ink starts at -2, the origin moves 2 to the right, to x = 5, and the ink begins at 3,
  // just past the border and focus line. Ink that starts right of the origin moves nothing.
  const int lean = std::max(0, -metrics.boundingRect(text_).left());
  return {inside.left() + kTextBoxFocusLine + lean,
          inside.top() + (inside.height() - metrics.height()) / 2 + metrics.ascent()};
}

QRect ThreeDTextBox::characterRect(qsizetype offset) const {
  const QFontMetrics metrics(face_);
  // A negative offset becomes 0 and one past the end becomes the text's length, which keeps
  // first() within its range; at the length itself, the width below is 0 and no character is read.
  const qsizetype at = std::clamp<qsizetype>(offset, 0, text_.size());
  const QPoint origin = textOrigin();
  const int left = origin.x() + metrics.horizontalAdvance(text_.first(at));
  const int width = at < text_.size() ? metrics.horizontalAdvance(text_.at(at)) : 0;
  return {left, origin.y() - metrics.ascent(), width, metrics.height()};
}

void ThreeDTextBox::focusInEvent(QFocusEvent* event) {
  QWidget::focusInEvent(event);
  // The dotted rectangle depends on the focus, so gaining or losing it asks for a repaint.
  update();
}

void ThreeDTextBox::focusOutEvent(QFocusEvent* event) {
  QWidget::focusOutEvent(event);
  update();
}

void ThreeDTextBox::paintEvent(QPaintEvent* /*event*/) {
  QPainter painter(this);
  const QPalette& colours = palette();
  painter.fillRect(rect(), colours.base());
  const QRect inside =
      rect().adjusted(kTextBoxBorder, kTextBoxBorder, -kTextBoxBorder, -kTextBoxBorder);

  // Until the clock's first tick the box is empty: nothing to lay out (nor its face to load).
  if (!text_.isEmpty()) {
    // The clip must not outlast the text: it would cut off the border and the focus rectangle
    // drawn afterwards.
    painter.save();
    painter.setClipRect(inside.adjusted(kTextBoxFocusLine, kTextBoxFocusLine, -kTextBoxFocusLine,
                                        -kTextBoxFocusLine));
    painter.setFont(face_);
    painter.setPen(colours.color(QPalette::Text));
    painter.drawText(textOrigin(), text_);
    painter.restore();
  }

  {
    DevicePixels device(painter);
    // With no inside brush the panel paints just its rings and leaves the text as it is.
    device.winPanel(device.cover(rect()), colours, /*sunken=*/true, nullptr);
  }
  if (hasFocus()) {
    DrawFocusRectangle(painter, inside, colours.color(QPalette::Text));
  }
}

FaceLabel::FaceLabel(QWidget* parent) : QLabel(parent), face_(DrawnFace(font())) {}

void FaceLabel::changeEvent(QEvent* event) {
  QLabel::changeEvent(event);
  if (event->type() == QEvent::FontChange) {
    face_ = DrawnFace(font());
  }
}

void FaceLabel::paintEvent(QPaintEvent* /*event*/) {
  // As QLabel paints a plain text without a frame, margin or indent: the style's item text in
  // the contents rectangle, in the text's own direction.
  QPainter painter(this);
  // The painter starts with the label's own font; replacing it here leaves font() reporting the
  // family that was asked for.
  painter.setFont(face_);
  QStyleOption option;
  option.initFrom(this);
  // The direction comes from the text rather than the widget's layout, so a left-aligned label
  // with right-to-left text is drawn at the right.
  const Qt::LayoutDirection direction = text().isRightToLeft() ? Qt::RightToLeft : Qt::LeftToRight;
  const int flags =
      static_cast<int>(QStyle::visualAlignment(direction, alignment()).toInt()) |
      (direction == Qt::LeftToRight ? Qt::TextForceLeftToRight : Qt::TextForceRightToLeft);
  style()->drawItemText(&painter, contentsRect(), flags, option.palette, isEnabled(), text(),
                        foregroundRole());
}

ThreeDEditField::ThreeDEditField(const QString& text, QWidget* parent) : QLineEdit(text, parent) {
  // The line edit's own frame is turned off, and the margins keep the text clear of the border
  // that paintEvent draws over the edges.
  setFrame(false);
  setTextMargins(kTextBoxBorder, kTextBoxBorder, kTextBoxBorder, kTextBoxBorder);
}

void ThreeDEditField::paintEvent(QPaintEvent* event) {
  // The field paints itself first, background included; a border drawn before it would be covered.
  QLineEdit::paintEvent(event);
  QPainter painter(this);
  DevicePixels device(painter);
  device.winPanel(device.cover(rect()), palette(), /*sunken=*/true, nullptr);
}

}  // namespace tallimere
