// SPDX-FileCopyrightText: Tallimere developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

// The window is designed in twips (1/1440 inch). At 96 dots per inch 15 twips are one pixel;
// Qt's device-independent pixels keep that ratio on every screen, so the design scales with the
// desktop's scale factor.
#pragma once

#include <QPoint>
#include <QRect>
#include <QSize>

namespace tallimere {

inline constexpr int kTwipsPerPixel = 15;

// Rounded to the nearest pixel, halves upwards; the design has no negative positions.
constexpr int Pixels(int twips) {
  return (2 * twips + kTwipsPerPixel) / (2 * kTwipsPerPixel);
}

static_assert(Pixels(240) == 16 && Pixels(1932) == 129 && Pixels(6672) == 445);

// A place and size in twips, as the design gives them.
struct TwipsRect {
  int left;
  int top;
  int width;
  int height;

  [[nodiscard]] QRect ToPixels() const {
    return {Pixels(left), Pixels(top), Pixels(width), Pixels(height)};
  }
};

inline QPoint PixelPoint(int left_twips, int top_twips) {
  return {Pixels(left_twips), Pixels(top_twips)};
}

inline QSize PixelSize(int width_twips, int height_twips) {
  return {Pixels(width_twips), Pixels(height_twips)};
}

}  // namespace tallimere
