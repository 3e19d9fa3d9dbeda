// SPDX-FileCopyrightText: Tallimere developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

// The design's twips (form/form_layout.h) as Qt's device-independent pixels, converted here and
// nowhere else in the window; and its colours as Qt's.
#pragma once

#include <QColor>
#include <QPoint>
#include <QRect>
#include <QSize>

#include "form/form_layout.h"

namespace tallimere {

inline QRect PixelRect(const form::Place& place) {
  return {form::Pixels(place.left), form::Pixels(place.top), form::Pixels(place.width),
          form::Pixels(place.height)};
}

inline QPoint PixelPoint(int left_twips, int top_twips) {
  return {form::Pixels(left_twips), form::Pixels(top_twips)};
}

inline QSize PixelSize(int width_twips, int height_twips) {
  return {form::Pixels(width_twips), form::Pixels(height_twips)};
}

inline QColor DesignColour(const form::Rgb& colour) {
  return {colour.red, colour.green, colour.blue};
}

}  // namespace tallimere
