// SPDX-FileCopyrightText: Tallimere developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

// The forms of the clock boxes' texts: today's date and the time of day as the regional
// settings write them wherever that fits the box, and shorter forms of the same where it does
// not (a Korean date with its blanks, a 12-hour time with seconds and AM or PM are wider than
// the boxes at their font). The chains of forms and the choice among them are plain text work;
// each front end measures the texts with its own font (Qt's font metrics in the window, the
// browser's canvas in the page).
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "calendar/date_settings.h"

namespace tallimere {

// The time box shows four blanks before the time, as designed, where they fit; fewer where
// only that keeps the regional settings' own form of the time.
inline constexpr std::string_view kClockTimeIndent = "    ";

enum class ClockBox : std::uint8_t { kDate, kTime };

// The date forms to try, in order, in the pattern letters of DateSettings: the settings' own
// short date; the same from its first field to its last without blanks; the numeric date in
// the settings' field order without leading zeros; and that with a two-digit year.
std::vector<std::string> ClockDateForms(const DateSettings& settings);

// The time forms to try, in order: the settings' own; for a 24-hour clock, the same from its
// first field to its last without blanks; then HH:mm:ss and HH:mm. Each is tried after the four
// blanks of kClockTimeIndent, then after three, two, one and none, before the next: the blanks
// go before the form changes (a 12-hour time with seconds and AM or PM fits the box only
// without them). The blanks are part of the form, as literal text before its first field.
std::vector<std::string> ClockTimeForms(const DateSettings& settings);

// The forms of the box's text to try, in order: ClockDateForms or ClockTimeForms.
std::vector<std::string> ClockForms(const DateSettings& settings, ClockBox box);

// The texts the box shows in the given form at the moments that take the most room: the date
// on a one-digit and a two-digit day of every month, in a year of four wide digits; the time
// (with the blanks of its form) at a narrow and a wide minute and second of every hour.
std::vector<std::string> ClockSampleTexts(const DateSettings& settings, ClockBox box,
                                          std::string_view form);

// Whether a box holds every sample text of a form: the form number `index` of the box's chain,
// `form`.
using ClockFormFits = std::function<bool(ClockBox box, std::size_t index, std::string_view form)>;

// The settings with, for each box, the first form of its chain that fits, or the last, shortest
// one where none does.
DateSettings WithFittingClockForms(const DateSettings& settings, const ClockFormFits& fits);

// Whether a text (UTF-8) shows whole in a box.
using FitsClockBox = std::function<bool(std::string_view text)>;

// The same for boxes that hold the texts date_fits and time_fits accept (the time with its
// blanks, as the box shows it).
DateSettings ChooseClockForms(const DateSettings& settings, const FitsClockBox& date_fits,
                              const FitsClockBox& time_fits);

}  // namespace tallimere
