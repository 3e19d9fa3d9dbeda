// SPDX-FileCopyrightText: Tallimere developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "window/look/three_d_scroll_bar.h"

#include <QCommonStyle>
#include <QPaintEvent>
#include <QPainter>
#include <QPalette>
#include <QPoint>
#include <QPolygon>
#include <QRect>
#include <QStyle>
#include <QStyleOptionSlider>
#include <algorithm>

#include "window/look/device_pixels.h"
#include "window/look/three_d_widgets.h"

namespace tallimere {
namespace {

// Paints a scroll bar on rectangles that a common style computes. paintEvent asks that style where
// each part lies and which one is pressed, then lays track, page shading, arrow buttons and thumb
// over one another. Boxes are drawn in device pixels, arrow heads in logical ones. The object owns
// the style, which has to be taken off the widget before it is destroyed.
constexpr int kBevelWidth = 2;  // the highlight and shadow of the buttons and the thumb

enum class Pointing : unsigned char { kUp, kDown, kLeft, kRight };

// A raised box with a black outline, as the command buttons are; sunken while pressed.
void DrawBox(QPainter& painter, const QRect& box, const QPalette& colours, bool sunken) {
  // Until this returns, the painter works in device pixels; its destructor restores the painter,
  // so the arrow drawn next is in logical coordinates again.
  DevicePixels device(painter);
  const QRect whole = device.cover(box);
  const int outline = device.lines(1);
  device.outline(whole, outline, colours.color(QPalette::Shadow));
  const QBrush& fill = colours.button();
  // The panel starts inside the outline. At a scale of 1.5 a 16-pixel box covers 24 device pixels:
  // outline 2, raised bevel 3, leaving a face of 14.
  device.shadePanel(whole.adjusted(outline, outline, -outline, -outline), colours, sunken,
                    device.lines(sunken ? 1 : kBevelWidth), &fill);
}

// A solid arrow head in the middle of the box: rows of 1, 3, 5, 7 pixels on a 16-pixel box.
void DrawArrow(QPainter& painter, const QRect& box, Pointing pointing, const QColor& colour,
               bool sunken) {
  // 16 / 5 gives 3, so the widest row is 3 + 1 + 3 = 7 pixels; a side below 15 gives the minimum
  // of 2.
  const int half_base = std::max(2, std::min(box.width(), box.height()) / 5);
  const QPoint centre = box.center() + (sunken ? QPoint(1, 1) : QPoint(0, 0));
  const int back = (half_base + 1) / 2;  // from the centre to the tip
  QPolygon head;
  switch (pointing) {
    case Pointing::kUp: {
      const QPoint tip = centre - QPoint(0, back);
      head << tip << tip + QPoint(-half_base, half_base) << tip + QPoint(half_base, half_base);
      break;
    }
    case Pointing::kDown: {
      const QPoint tip = centre + QPoint(0, back);
      head << tip << tip + QPoint(-half_base, -half_base) << tip + QPoint(half_base, -half_base);
      break;
    }
    case Pointing::kLeft: {
      const QPoint tip = centre - QPoint(back, 0);
      head << tip << tip + QPoint(half_base, -half_base) << tip + QPoint(half_base, half_base);
      break;
    }
    case Pointing::kRight: {
      const QPoint tip = centre + QPoint(back, 0);
      head << tip << tip + QPoint(-half_base, -half_base) << tip + QPoint(-half_base, half_base);
      break;
    }
  }
  // The pen paints the polygon's edge as well; a fill alone would leave out pixels along the right
  // and bottom.
  painter.setPen(colour);
  painter.setBrush(colour);
  painter.drawPolygon(head);
}

}  // namespace

ThreeDScrollBar::ThreeDScrollBar(Qt::Orientation orientation, QWidget* parent)
    : QScrollBar(orientation, parent), layout_style_(std::make_unique<QCommonStyle>()) {
  // setStyle takes no ownership, hence the member that keeps the style alive.
  setStyle(layout_style_.get());
}

ThreeDScrollBar::~ThreeDScrollBar() {
  setStyle(nullptr);  // the widget must not outlive the style it was given
}

void ThreeDScrollBar::paintEvent(QPaintEvent* /*event*/) {
  QStyleOptionSlider option;
  initStyleOption(&option);
  const auto place = [&](QStyle::SubControl control) {
    return style()->subControlRect(QStyle::CC_ScrollBar, &option, control, this);
  };
  const auto pressed = [&](QStyle::SubControl control) {
    // A part that the mouse merely hovers over can be active too, so the sunken state is needed as
    // well.
    return (option.activeSubControls & control) != 0 && (option.state & QStyle::State_Sunken) != 0;
  };
  const QPalette colours = ThreeDPalette();
  // This palette is not the widget's and does not follow its enabled state, so the group is named
  // here.
  const QColor arrows =
      colours.color(isEnabled() ? QPalette::Active : QPalette::Disabled, QPalette::ButtonText);
  const bool vertical = orientation() == Qt::Vertical;

  QPainter painter(this);
  painter.fillRect(rect(), colours.window());
  for (const QStyle::SubControl page : {QStyle::SC_ScrollBarSubPage, QStyle::SC_ScrollBarAddPage}) {
    if (pressed(page)) {
      painter.fillRect(place(page), colours.dark());
    }
  }
  const QRect sub_line = place(QStyle::SC_ScrollBarSubLine);
  // The box fills its inside, so it has to come before its arrow.
  DrawBox(painter, sub_line, colours, pressed(QStyle::SC_ScrollBarSubLine));
  DrawArrow(painter, sub_line, vertical ? Pointing::kUp : Pointing::kLeft, arrows,
            pressed(QStyle::SC_ScrollBarSubLine));
  const QRect add_line = place(QStyle::SC_ScrollBarAddLine);
  DrawBox(painter, add_line, colours, pressed(QStyle::SC_ScrollBarAddLine));
  DrawArrow(painter, add_line, vertical ? Pointing::kDown : Pointing::kRight, arrows,
            pressed(QStyle::SC_ScrollBarAddLine));
  if (minimum() < maximum()) {
    DrawBox(painter, place(QStyle::SC_ScrollBarSlider), colours, /*sunken=*/false);
  }
}

}  // namespace tallimere
