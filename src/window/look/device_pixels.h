// SPDX-FileCopyrightText: Tallimere developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

// The 3D look's lines in whole device pixels, whatever the screen's scale. The design draws its
// outlines and bevels in logical pixels; on a screen scaled by 1.5 a widget can start or end
// half-way through a device pixel, and Qt's shading routines then lose a line to rounding or
// leave a gap between two. Here a widget takes the device pixels Qt gives it (its edges rounded
// to the nearest device pixel, as for its background and its clip), every line is its logical
// width times the scale, rounded (at least one device pixel), and the lines are laid from the
// widget's device edges inwards, so they meet whole. At a scale of 1 the pixels are exactly those
// of Qt's qDrawShadePanel, qDrawWinPanel and qDrawShadeRect.
#pragma once

#include <QRect>
#include <QTransform>

class QBrush;
class QColor;
class QPainter;
class QPalette;

namespace tallimere {

// For its lifetime, a painter that draws in the device's pixels.
class DevicePixels {
 public:
  explicit DevicePixels(QPainter& painter);
  DevicePixels(const DevicePixels&) = delete;
  DevicePixels& operator=(const DevicePixels&) = delete;
  ~DevicePixels();

  // The device pixels of a rectangle of the painter's logical pixels, its edges rounded.
  [[nodiscard]] QRect cover(const QRect& logical) const;
  // How many device pixels a line of so many logical pixels takes.
  [[nodiscard]] int lines(int logical) const;

  // The drawings, on rectangles of device pixels: a plain outline of the given width inside the
  // rectangle; a shaded panel (light above and left, dark below and right, the other way round
  // when sunken, and diagonal corners) of the given width, filled inside; the two-ring sunken or
  // raised panel of text boxes, two logical pixels wide, or filling the room between the
  // rectangle and what lies inside it (the outer ring the wider where the room is odd); and an
  // etched rectangle (a groove, or a ridge when raised), each line lines(1) wide.
  void outline(const QRect& device, int width, const QColor& colour);
  void shadePanel(const QRect& device, const QPalette& colours, bool sunken, int width,
                  const QBrush* fill);
  void winPanel(const QRect& device, const QPalette& colours, bool sunken, const QBrush* fill);
  void winPanel(const QRect& device, const QRect& inside, const QPalette& colours, bool sunken,
                const QBrush* fill);
  void shadeRect(const QRect& device, const QPalette& colours, bool sunken);

 private:
  // Fills the device pixels from (left, top) up to (right, bottom), those excluded.
  void fill(int left, int top, int right, int bottom, const QBrush& brush);
  // The same in a plain colour, without making a brush of it.
  void fill(int left, int top, int right, int bottom, const QColor& colour);

  QPainter& painter_;
  QTransform to_device_;  // from the painter's logical pixels
};

}  // namespace tallimere
