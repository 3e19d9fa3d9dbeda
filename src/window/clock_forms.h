// The forms of the clock boxes' texts: today's date and the time of day as the regional
// settings write them wherever that fits the box, and shorter forms of the same where it does
// not (a Korean date with its blanks, a 12-hour time with seconds and AM or PM are wider than
// the boxes at their font).
#pragma once

#include <QString>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "calendar/date_settings.h"

namespace tallimere {

// The date forms to try, in order, in the pattern letters of DateSettings: the settings' own
// short date; the same from its first field to its last without blanks; the numeric date in
// the settings' field order without leading zeros; and that with a two-digit year.
std::vector<std::string> ClockDateForms(const DateSettings& settings);

// The time forms to try, in order: the settings' own; for a 24-hour clock, the same from its
// first field to its last without blanks; then HH:mm:ss and HH:mm.
std::vector<std::string> ClockTimeForms(const DateSettings& settings);

// Whether a text shows whole in a box.
using FitsBox = std::function<bool(const QString& text)>;

// The settings with the first date form and the first time form whose texts fit their boxes on
// dates of every month and at every hour (the time after the given indent, as the box shows
// it); where none fits, the last, shortest one.
DateSettings ClockSettings(const DateSettings& settings, const FitsBox& date_fits,
                           std::string_view time_indent, const FitsBox& time_fits);

}  // namespace tallimere
