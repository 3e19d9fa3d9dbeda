// SPDX-FileCopyrightText: Tallimere developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

// A result the window keeps from its last run, and the files it can be saved as: the rows of the
// table of renderings (formats/renderings.h) in their order, its text first, byte for byte as
// tallimere-cli writes them. The one place in the window that reaches the renderings.
#pragma once

#include <chrono>
#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "features/catalog.h"
#include "formats/renderings.h"
#include "shell/shell.h"

namespace tallimere {

// The result of one run that ended in a result: the feature (its place in kFeatures), the value
// it computed, the box it showed and the regional settings its text was made in.
struct KeptResult {
  std::size_t feature = 0;
  FeatureValue value;
  OutputBox box;
  DateSettings settings;
};

// A file type: a row of kRenderings.
using SavedFormat = const Rendering*;

// The file type of the text, which the window prints under its name too.
inline constexpr SavedFormat kSavedText = &kRenderings.front();

// The formats the result can be saved in, in the table's order: each whose rendering has
// something to write for its value (a calendar where the value holds events).
std::vector<SavedFormat> SavedFormatsOf(const KeptResult& result);

// "txt", "json", "ics".
std::string_view FileExtension(SavedFormat format);

// The save dialog's name filter of the format: "Text (*.txt)".
std::string NameFilterText(SavedFormat format);

// The file's bytes, the rendering of the result's value: the text with the platform's line
// ends, as tallimere-cli writes it without --raw; the iCalendar events carry `stamp` (UTC) as
// their DTSTAMP.
std::string SavedBytes(const KeptResult& result, SavedFormat format,
                       std::chrono::sys_seconds stamp);

// The name a file of the result is offered under (formats/file_name.h).
std::string SuggestedFileName(const KeptResult& result, SavedFormat format);

}  // namespace tallimere
