// SPDX-FileCopyrightText: Tallimere developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "window/look/contrast.h"

#include <QCoreApplication>
#include <QEvent>
#include <QGuiApplication>
#include <algorithm>
#include <cmath>
#include <initializer_list>
#include <utility>

namespace tallimere {
namespace {

// Measures how far apart two colours are in luminance, and from that decides whether the desktop's
// palette asks for more contrast and which red to draw. ContrastWatch takes a first answer when it
// is made, then works it out again at each palette change of the application and reports only a
// different one. The palette functions replace chosen roles in a copy of the look, leaving both
// arguments as they were.
constexpr QColor kDesignRed{255, 0, 0};
constexpr QColor kDarkRed{128, 0, 0};

// WCAG 2's relative luminance: each channel made linear, weighted for the eye.
double RelativeLuminance(const QColor& colour) {
  const auto linear = [](int channel) {
    const double value = channel / 255.0;
    // Dark channels follow a straight line, the others a power curve: 128 gives 0.502, then about
    // 0.216.
    return value <= 0.03928 ? value / 12.92 : std::pow((value + 0.055) / 1.055, 2.4);
  };
  return 0.2126 * linear(colour.red()) + 0.7152 * linear(colour.green()) +
         0.0722 * linear(colour.blue());
}

}  // namespace

double ContrastRatio(const QColor& a, const QColor& b) {
  const double lighter = std::max(RelativeLuminance(a), RelativeLuminance(b));
  const double darker = std::min(RelativeLuminance(a), RelativeLuminance(b));
  // The 0.05 keeps the divisor above zero: white on black gives 1.05 / 0.05 = 21, equal colours 1.
  return (lighter + 0.05) / (darker + 0.05);
}

Contrast ContrastAskedBy(const QPalette& desktop) {
  const double ratio = ContrastRatio(desktop.color(QPalette::Active, QPalette::WindowText),
                                     desktop.color(QPalette::Active, QPalette::Window));
  return ratio >= kHighContrastThemeRatio ? Contrast::kMore : Contrast::kDesign;
}

QColor RedOn(const QColor& background, Contrast contrast) {
  if (contrast == Contrast::kDesign) {
    return kDesignRed;
  }
  // A tie goes to the dark red. On black it reaches only about 1.9 against 5.3, so the design's
  // red is kept there.
  return ContrastRatio(kDarkRed, background) >= ContrastRatio(kDesignRed, background) ? kDarkRed
                                                                                      : kDesignRed;
}

namespace {

QPalette WithDesktopRoles(QPalette palette, const QPalette& desktop,
                          std::initializer_list<QPalette::ColorRole> roles) {
  for (const QPalette::ColorGroup group :
       {QPalette::Active, QPalette::Inactive, QPalette::Disabled}) {
    for (const QPalette::ColorRole role : roles) {
      palette.setColor(group, role, desktop.color(group, role));
    }
  }
  return palette;
}

}  // namespace

QPalette WithDesktopButtonColours(const QPalette& look, const QPalette& desktop) {
  return WithDesktopRoles(look, desktop,
                          {QPalette::Button, QPalette::ButtonText, QPalette::Light,
                           QPalette::Midlight, QPalette::Mid, QPalette::Dark, QPalette::Shadow});
}

QPalette WithDesktopWindowColours(const QPalette& look, const QPalette& desktop) {
  return WithDesktopRoles(
      look, desktop,
      {QPalette::Base, QPalette::Text, QPalette::Highlight, QPalette::HighlightedText});
}

ContrastWatch::ContrastWatch(QObject* parent, std::function<void(Contrast)> changed)
    : QObject(parent),
      changed_(std::move(changed)),
      asked_(ContrastAskedBy(QGuiApplication::palette())) {
  // Only the application hears of a new desktop palette: widgets with a palette of their own,
  // as every widget of the window has, are not told.
  QCoreApplication::instance()->installEventFilter(this);
}

bool ContrastWatch::eventFilter(QObject* watched, QEvent* event) {
  // An event filter on the application sees the events of its other objects too, hence the test of
  // watched.
  if (event->type() == QEvent::ApplicationPaletteChange &&
      watched == QCoreApplication::instance()) {
    const Contrast asked = ContrastAskedBy(QGuiApplication::palette());
    if (asked != asked_) {
      // Stored before the call, so that asked() already gives the new answer inside the callback.
      asked_ = asked;
      changed_(asked);
    }
  }
  return QObject::eventFilter(watched, event);
}

}  // namespace tallimere
