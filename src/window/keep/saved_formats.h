// SPDX-FileCopyrightText: Tallimere developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

// A result the window keeps from its last run, and the files it can be saved as: its text, and
// the JSON and iCalendar renderings of its value, byte for byte as tallimere-cli writes them.
// The one place in the window that reaches the renderings.
#pragma once

#include <chrono>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "features/catalog.h"
#include "shell/shell.h"

namespace tallimere {

// The result of one run that ended in a result: the feature (its place in kFeatures), the value
// it computed and the box it showed.
struct KeptResult {
  std::size_t feature = 0;
  FeatureValue value;
  OutputBox box;
};

enum class SavedFormat : std::uint8_t {
  kText,       // the box's text with the platform's line ends
  kJson,       // tallimere-cli --format json
  kICalendar,  // tallimere-cli --format ics
};

// The formats the result can be saved in, the text first: JSON for every value, iCalendar for a
// value that holds events.
std::vector<SavedFormat> SavedFormatsOf(const KeptResult& result);

// "txt", "json", "ics".
std::string_view FileExtension(SavedFormat format);

// The file's bytes. The text is the box's with each CR LF made the platform's line end (LF, or
// CR LF on Windows) and one at its end, as tallimere-cli writes it without --raw; the iCalendar
// events carry `stamp` (UTC) as their DTSTAMP.
std::string SavedBytes(const KeptResult& result, SavedFormat format,
                       std::chrono::sys_seconds stamp);

// The name a file of the result is offered under, which says what it holds: the feature's
// caption and its answers, as in "religious-festivals-2027.ics" or
// "days-apart-1998-01-01-1998-12-25.txt" (dates in ISO form, in the order they were asked).
std::string SuggestedFileName(const KeptResult& result, SavedFormat format);

}  // namespace tallimere
