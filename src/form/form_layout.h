// SPDX-FileCopyrightText: Tallimere developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

// Form1, the main window, as it was designed: its controls in the order they are made, each
// with its place and size in twips (1/1440 inch) from the top-left corner of the client area,
// its font and its own colours; where the prompt dialog opens, and how often the clock ticks.
// The window and the browser page both lay themselves out from this table, at 15 twips to the
// (device-independent or CSS) pixel, and take their fonts and colours from it.
#pragma once

#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdint>
#include <numeric>
#include <optional>
#include <string_view>

namespace tallimere::form {

// The design's unit: 15 twips are one pixel at 96 dots per inch. Qt's device-independent pixels
// and CSS pixels keep that ratio on every screen, so the design scales with the desktop's or
// the browser's scale factor.
inline constexpr int kTwipsPerPixel = 15;

// Twips to the nearest pixel, halves upwards; the design has no negative positions.
constexpr int Pixels(int twips) {
  return (2 * twips + kTwipsPerPixel) / (2 * kTwipsPerPixel);
}
static_assert(Pixels(240) == 16 && Pixels(1932) == 129 && Pixels(6672) == 445);

struct Place {
  int left;
  int top;
  int width;
  int height;

  friend constexpr bool operator==(const Place&, const Place&) = default;
};

inline constexpr int kClientWidth = 9252;
inline constexpr int kClientHeight = 6672;
inline constexpr int kWindowLeft = 2112;  // where the window opens on the screen
inline constexpr int kWindowTop = 1188;

inline constexpr Place kFrame{0, 0, 9255, 8295};  // taller than the client area
inline constexpr Place kDateBox{240, 360, 1332, 420};
inline constexpr Place kTimeBox{7680, 360, 1332, 420};
inline constexpr Place kOutputBox{240, 3000, 8775, 2655};
inline constexpr Place kEmailLine{240, 6120, 8775, 495};
inline constexpr Place kContactLine{240, 5760, 8775, 375};

// Command3D1 to Command3D8, in the order of the features: two rows of four.
inline constexpr std::array<Place, 8> kButtons{{
    {240, 840, 1932, 852},    // Day of the Week
    {2520, 840, 1932, 852},   // Days Apart
    {4800, 840, 1932, 852},   // Friday the 13th.
    {7080, 840, 1932, 852},   // Religious Festivals
    {2520, 1920, 1932, 852},  // Calendar Facts
    {240, 1920, 1932, 852},   // This is Your Life
    {4800, 1920, 1932, 852},  // Month Calendar
    {7080, 1920, 1932, 852},  // Year Calendar
}};

// The buttons in keyboard focus order (as indices of kButtons): row by row, left to right.
inline constexpr std::array<std::size_t, 8> kButtonTabOrder{0, 1, 2, 3, 5, 4, 6, 7};

// Timer1, which rewrites the clock boxes: its interval in milliseconds.
inline constexpr int kClockIntervalMs = 1000;

// The prompt dialog's top-left corner, on the screen (the window) or the page (the browser).
inline constexpr int kPromptLeft = 6100;
inline constexpr int kPromptTop = 1500;

// The design's faces, Arial and Courier New, in which every text of the form is bold.
enum class Face : std::uint8_t { kArial, kCourierNew };

struct Font {
  Face face;
  double points;
  bool italic;
};

inline constexpr Font kCaptionFont{Face::kArial, 24, true};       // Frame3D1's caption
inline constexpr Font kClockFont{Face::kArial, 12, true};         // Text3 and Text2
inline constexpr Font kButtonFont{Face::kArial, 9, false};        // Command3D1 to Command3D8
inline constexpr Font kOutputFont{Face::kCourierNew, 12, false};  // Text1, at its normal size
inline constexpr Font kContactFont{Face::kArial, 12, false};      // Label1 and Label2

// A colour of the design, as red, green and blue.
struct Rgb {
  std::uint8_t red;
  std::uint8_t green;
  std::uint8_t blue;

  friend constexpr bool operator==(const Rgb&, const Rgb&) = default;
};

inline constexpr Rgb kBlue{0, 0, 255};           // the caption and the clock boxes' text
inline constexpr Rgb kLightGrey{192, 192, 192};  // the clock boxes' background
inline constexpr Rgb kRed{255, 0, 0};            // the contact lines

// A control's own colours. Where the design gives none, the control has the system's colours
// for its kind: a button the platform's 3D look, the output box the window colours.
struct Colours {
  std::optional<Rgb> text;
  std::optional<Rgb> background;
};

// What a control is, which says what the window makes of it.
enum class Kind : std::uint8_t {
  kFrame3D,      // the 3D frame the other controls lie on, its caption the product name
  kDateDisplay,  // the clock box with today's date
  kTimeDisplay,  // the clock box with the time of day
  kTimer,        // the clock's timer, which has no place
  kButton,       // a feature's command button
  kOutput,       // the output box
  kContact,      // the contact line with the publisher's name, telephone and fax
  kEmail,        // the contact line with the publisher's e-mail
};

// The controls by their design names, in the order the design creates them, which is also
// their stacking order.
struct Control {
  std::string_view name;
  Kind kind;
  std::optional<Place> place;  // none for the timer
  std::optional<Font> font;    // none for the timer
  Colours colours;
  std::size_t button = 0;  // a button's place in kButtons, which is its feature's in the catalog
};
inline constexpr std::array<Control, 15> kControls{{
    {"Frame3D1", Kind::kFrame3D, kFrame, kCaptionFont, {kBlue, {}}},
    {"Text3", Kind::kDateDisplay, kDateBox, kClockFont, {kBlue, kLightGrey}},
    {"Text2", Kind::kTimeDisplay, kTimeBox, kClockFont, {kBlue, kLightGrey}},
    {"Timer1", Kind::kTimer, {}, {}, {}},
    {"Command3D8", Kind::kButton, kButtons[7], kButtonFont, {}, 7},
    {"Command3D7", Kind::kButton, kButtons[6], kButtonFont, {}, 6},
    {"Text1", Kind::kOutput, kOutputBox, kOutputFont, {}},
    {"Command3D1", Kind::kButton, kButtons[0], kButtonFont, {}, 0},
    {"Command3D6", Kind::kButton, kButtons[5], kButtonFont, {}, 5},
    {"Command3D5", Kind::kButton, kButtons[4], kButtonFont, {}, 4},
    {"Command3D4", Kind::kButton, kButtons[3], kButtonFont, {}, 3},
    {"Command3D3", Kind::kButton, kButtons[2], kButtonFont, {}, 2},
    {"Command3D2", Kind::kButton, kButtons[1], kButtonFont, {}, 1},
    {"Label2", Kind::kEmail, kEmailLine, kContactFont, {kRed, {}}},
    {"Label1", Kind::kContact, kContactLine, kContactFont, {kRed, {}}},
}};

// The frame comes first: every other control lies on it. Every button is there once, under the
// name of its number, at its place in kButtons; every control but the timer has a place and a
// font.
static_assert(kControls.front().kind == Kind::kFrame3D);
static_assert([] {
  std::array<int, kButtons.size()> seen{};
  for (const Control& control : kControls) {
    if (control.place.has_value() != (control.kind != Kind::kTimer) ||
        control.font.has_value() != control.place.has_value()) {
      return false;
    }
    if (control.kind == Kind::kButton) {
      const bool named = control.name.size() == 10 && control.name.starts_with("Command3D") &&
                         control.name[9] == static_cast<char>('1' + control.button);
      if (control.button >= kButtons.size() || !named ||
          *control.place != kButtons[control.button]) {
        return false;
      }
      ++seen[control.button];
    }
  }
  return std::all_of(seen.begin(), seen.end(), [](int count) { return count == 1; });
}());

// The clock boxes stand 240 twips in from either side of the client area.
static_assert(kDateBox.left == 240 && kTimeBox.left + kTimeBox.width == kClientWidth - 240);
static_assert(kFrame.height > kClientHeight);
// The focus order holds every button once: the page writes its buttons in this order, so a
// button missing from it would be missing from the page.
static_assert([] {
  std::array<std::size_t, kButtons.size()> in_design_order{};
  std::iota(in_design_order.begin(), in_design_order.end(), std::size_t{0});
  return kButtonTabOrder.size() == kButtons.size() &&
         std::is_permutation(kButtonTabOrder.begin(), kButtonTabOrder.end(),
                             in_design_order.begin());
}());

}  // namespace tallimere::form
