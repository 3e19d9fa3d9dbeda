// SPDX-FileCopyrightText: Tallimere developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

// More contrast where the desktop asks for it. The window keeps its 3D look and the design's
// colours whatever the desktop's palette, but a desktop in a high-contrast theme gets the
// colours the design leaves to the system from that theme, as the design means them to follow
// the desktop: the output box (and the prompt's answer field) its window colours, text in its
// window-text colour, and the buttons its button colours for their face, caption and bevels.
// The design's own colours stay: the caption's and the clock boxes' blue on grey, and the red
// of the contact lines and the messages, which becomes a darker red where that stands out more
// (the design's red on the grey face is 2.2:1, on white 4.0:1, short of the 4.5:1 that text
// needs to be read by everyone).
#pragma once

#include <QColor>
#include <QObject>
#include <QPalette>
#include <functional>

namespace tallimere {

enum class Contrast : bool { kDesign, kMore };

// The contrast ratio of two colours, 1 to 21 (WCAG 2, from their relative luminance).
double ContrastRatio(const QColor& a, const QColor& b);

// Whether a desktop's palette asks for more contrast. Qt has no setting of its own for it, so
// the palette says it: a high-contrast theme gives its windows pure black on white, white on
// black or yellow on black, 19.5:1 and more between window text and window, where ordinary
// light and dark themes stay well below 19 (Qt's Fusion palette 18.3, its Windows palette 13.7,
// Breeze 13.3, Adwaita 11.6, Adwaita dark 10.6).
Contrast ContrastAskedBy(const QPalette& desktop);
inline constexpr double kHighContrastThemeRatio = 19.0;

// The design's red, (255, 0, 0), as text on the background; with more contrast, whichever of it
// and the dark red of the 16-colour palette, (128, 0, 0), stands out more from the background:
// the dark red on the grey face (6.0:1) and on white (10.9:1), the design's on black (5.3:1).
QColor RedOn(const QColor& background, Contrast contrast);

// The 3D look's palette with the desktop's colours for a button: its face, caption and the
// bevels' light and shadows, in every colour group.
QPalette WithDesktopButtonColours(const QPalette& look, const QPalette& desktop);

// The 3D look's palette with the desktop's window colours for a text box: its background, its
// text and its selection.
QPalette WithDesktopWindowColours(const QPalette& look, const QPalette& desktop);

// Follows the desktop's palette (the application's, which Qt takes from the desktop) and calls
// back when the contrast it asks for changes: a high-contrast theme turned on or off.
class ContrastWatch final : public QObject {
  Q_OBJECT

 public:
  ContrastWatch(QObject* parent, std::function<void(Contrast)> changed);

  // The contrast the desktop asks for now.
  [[nodiscard]] Contrast asked() const { return asked_; }

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  std::function<void(Contrast)> changed_;
  Contrast asked_;
};

}  // namespace tallimere
