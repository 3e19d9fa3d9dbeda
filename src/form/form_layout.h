// SPDX-FileCopyrightText: Tallimere developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

// Form1, the main window, as it was designed: the place and size of each control in twips
// (1/1440 inch) from the top-left corner of the client area, where the prompt dialog opens, and
// how often the clock ticks. The window and the browser page both lay themselves out from this
// table, at 15 twips to the (device-independent or CSS) pixel.
#pragma once

#include <algorithm>
#include <array>
#include <cstddef>
#include <numeric>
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

// The controls with a place, by their design names, in the order the design creates them.
struct Control {
  std::string_view name;
  Place place;
};
inline constexpr std::array<Control, 14> kControls{{
    {"Frame3D1", kFrame},
    {"Text3", kDateBox},
    {"Text2", kTimeBox},
    {"Command3D8", kButtons[7]},
    {"Command3D7", kButtons[6]},
    {"Text1", kOutputBox},
    {"Command3D1", kButtons[0]},
    {"Command3D6", kButtons[5]},
    {"Command3D5", kButtons[4]},
    {"Command3D4", kButtons[3]},
    {"Command3D3", kButtons[2]},
    {"Command3D2", kButtons[1]},
    {"Label2", kEmailLine},
    {"Label1", kContactLine},
}};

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
