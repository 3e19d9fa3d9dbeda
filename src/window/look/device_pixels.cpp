// SPDX-FileCopyrightText: Tallimere developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "window/look/device_pixels.h"

#include <QBrush>
#include <QColor>
#include <QPainter>
#include <QPalette>
#include <QRectF>
#include <algorithm>
#include <cmath>

namespace tallimere {
namespace {

// What a device coordinate may be off by after the painter's arithmetic.
constexpr qreal kSlack = 1e-6;

}  // namespace

DevicePixels::DevicePixels(QPainter& painter)
    : painter_(painter), to_device_(painter.deviceTransform()) {
  painter_.save();
  // The painter's device transform is the whole way from its coordinates to the device's (the
  // world transform, the screen's scale, the widget's place in the window); a world transform
  // that undoes the rest of it leaves the device's pixels as the coordinates.
  painter_.setWorldTransform(to_device_.inverted() * painter_.worldTransform());
  painter_.setRenderHint(QPainter::Antialiasing, false);
}

DevicePixels::~DevicePixels() {
  painter_.restore();
}

QRect DevicePixels::cover(const QRect& logical) const {
  const QRectF device = to_device_.mapRect(QRectF(logical));
  // Rounded as Qt rounds a widget's place for its background and its clip: a half up.
  const auto edge = [](qreal at) { return static_cast<int>(std::floor(at + 0.5 + kSlack)); };
  const int left = edge(device.left());
  const int top = edge(device.top());
  return {left, top, edge(device.right()) - left, edge(device.bottom()) - top};
}

int DevicePixels::lines(int logical) const {
  return std::max(1, static_cast<int>(std::lround(logical * to_device_.m11())));
}

void DevicePixels::fill(int left, int top, int right, int bottom, const QBrush& brush) {
  if (right > left && bottom > top) {
    painter_.fillRect(QRect(left, top, right - left, bottom - top), brush);
  }
}

void DevicePixels::fill(int left, int top, int right, int bottom, const QColor& colour) {
  if (right > left && bottom > top) {
    painter_.fillRect(QRect(left, top, right - left, bottom - top), colour);
  }
}

void DevicePixels::outline(const QRect& device, int width, const QColor& colour) {
  const int l = device.left();
  const int t = device.top();
  const int r = l + device.width();
  const int b = t + device.height();
  fill(l, t, r, t + width, colour);
  fill(l, b - width, r, b, colour);
  fill(l, t + width, l + width, b - width, colour);
  fill(r - width, t + width, r, b - width, colour);
}

void DevicePixels::shadePanel(const QRect& device, const QPalette& colours, bool sunken, int width,
                              const QBrush* inside) {
  QColor shade = colours.dark().color();
  QColor light = colours.light().color();
  if (inside != nullptr) {
    // As Qt's: a face of the shade's or the light's colour takes the next one out.
    if (inside->color() == shade) {
      shade = colours.shadow().color();
    }
    if (inside->color() == light) {
      light = colours.midlight().color();
    }
  }
  const QColor& above = sunken ? shade : light;
  const QColor& below = sunken ? light : shade;
  const int l = device.left();
  const int t = device.top();
  const int r = l + device.width();
  const int b = t + device.height();
  // Row i of the top and column i of the left edge, then row i of the bottom and column i of
  // the right edge over them: the corners top right and bottom left step diagonally.
  for (int i = 0; i < width; ++i) {
    fill(l, t + i, r - 1 - i, t + i + 1, above);
    fill(l + i, t + width - i, l + i + 1, b - 1, above);
  }
  for (int i = 0; i < width; ++i) {
    fill(l + i, b - 1 - i, r, b - i, below);
    fill(r - 1 - i, t + i, r - i, b - width, below);
  }
  if (inside != nullptr) {
    fill(l + width, t + width, r - width, b - width, *inside);
  }
}

void DevicePixels::winPanel(const QRect& device, const QPalette& colours, bool sunken,
                            const QBrush* inside) {
  const int room = lines(2);
  winPanel(device, device.adjusted(room, room, -room, -room), colours, sunken, inside);
}

void DevicePixels::winPanel(const QRect& device, const QRect& inner, const QPalette& colours,
                            bool sunken, const QBrush* inside) {
  // The outer ring's top-left and bottom-right colours, then the inner ring's.
  const QColor outer_above = sunken ? colours.dark().color() : colours.light().color();
  const QColor outer_below = sunken ? colours.light().color() : colours.shadow().color();
  const QColor inner_above = sunken ? colours.shadow().color() : colours.midlight().color();
  const QColor inner_below = sunken ? colours.midlight().color() : colours.dark().color();
  const int l = device.left();
  const int t = device.top();
  const int r = l + device.width();
  const int b = t + device.height();
  // The room on each side, and the outer ring's share of it.
  const int room_l = std::max(0, inner.left() - l);
  const int room_t = std::max(0, inner.top() - t);
  const int room_r = std::max(0, r - (inner.left() + inner.width()));
  const int room_b = std::max(0, b - (inner.top() + inner.height()));
  const auto outer = [](int room) { return (room + 1) / 2; };
  const int ol = outer(room_l);
  const int ot = outer(room_t);
  const int orr = outer(room_r);
  const int ob = outer(room_b);
  if (r - l < ol + orr || b - t < ot + ob) {
    return;
  }
  fill(l, t, l + ol, b - ob, outer_above);
  fill(l + ol, t, r - orr, t + ot, outer_above);
  fill(l, b - ob, r, b, outer_below);
  fill(r - orr, t, r, b - ob, outer_below);
  // Qt's panel leaves out the inner ring of a box of four pixels or less.
  if (r - l > room_l + room_r && b - t > room_t + room_b) {
    const int il = l + room_l;
    const int it = t + room_t;
    const int ir = r - room_r;
    const int ib = b - room_b;
    fill(l + ol, t + ot, il, ib, inner_above);
    fill(il, t + ot, ir, it, inner_above);
    fill(l + ol, ib, r - orr, b - ob, inner_below);
    fill(ir, t + ot, r - orr, ib, inner_below);
    if (inside != nullptr) {
      fill(il, it, ir, ib, *inside);
    }
  }
}

void DevicePixels::shadeRect(const QRect& device, const QPalette& colours, bool sunken) {
  const QColor groove = sunken ? colours.dark().color() : colours.light().color();
  const QColor ridge = sunken ? colours.light().color() : colours.dark().color();
  const int n = lines(1);
  const int l = device.left();
  const int t = device.top();
  const int r = l + device.width();
  const int b = t + device.height();
  // A rectangle of the first colour a line short of the right and bottom edges, and one of the
  // second colour a line inside it and along those edges.
  outline(QRect(l, t, r - n - l, b - n - t), n, groove);
  fill(l + n, t + n, r - 2 * n, t + 2 * n, ridge);
  fill(l + n, t + 2 * n, l + 2 * n, b - 2 * n, ridge);
  fill(l, b - n, r, b, ridge);
  fill(r - n, t, r, b - n, ridge);
}

}  // namespace tallimere
