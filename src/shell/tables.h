// Shared name tables, month lengths, movable feasts and limits. They are compile-time
// constants, so there is nothing to fill at start-up and nothing any feature can change.
#pragma once

#include <array>
#include <cstdint>
#include <string_view>

#include "calendar/vocabulary.h"
#include "shell/text_columns.h"

namespace tallimere {

// The movable feasts in calendar order, as days after Easter Sunday (negative: before it).
inline constexpr std::size_t kFeastCount = 14;
inline constexpr std::array<std::int16_t, kFeastCount> FeastOffset{-47, -46, -42, -14, -7, -3, -2,
                                                                   0,   1,   35,  39,  49, 56, 60};
inline constexpr std::array<std::string_view, kFeastCount> FeastName{"Shrove Tuesday (Mardi Gras)",
                                                                     "Ash Wednesday",
                                                                     "First Sunday in Lent",
                                                                     "Fifth Sunday in Lent",
                                                                     "Palm Sunday",
                                                                     "Maundy Thursday",
                                                                     "Good Friday",
                                                                     "Easter Day",
                                                                     "Easter Monday",
                                                                     "Rogation Sunday",
                                                                     "Ascension Day",
                                                                     "Pentecost (Whit Sunday)",
                                                                     "Trinity Sunday",
                                                                     "Corpus Christi"};

// A colour of the output box: either a system colour number with the top bit set, or a plain
// value 0x00BBGGRR.
using Colour = std::uint32_t;
inline constexpr Colour NormalColour = 0x80000008;  // system colour 8: the window-text colour
inline constexpr Colour ErrorColour = 255;          // pure red

inline constexpr std::int16_t MinYear = 1753;
inline constexpr std::int16_t MaxYear = 9999;
inline constexpr std::int16_t HolidayTableYear = 1990;

// Font sizes of the output box, in points.
inline constexpr double kNormalPointSize = 12.0;
inline constexpr double kYearCalendarPointSize = 9.6;

namespace detail {
constexpr bool OffsetsRise() {
  for (std::size_t i = 1; i < kFeastCount; ++i) {
    if (FeastOffset[i] <= FeastOffset[i - 1]) {
      return false;
    }
  }
  return true;
}
}  // namespace detail

// The festival list merges the fixed feasts in by walking the movable ones in this order.
static_assert(detail::OffsetsRise());
static_assert(FeastName[7] == "Easter Day" && FeastOffset[7] == 0);

}  // namespace tallimere
