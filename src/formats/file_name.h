// SPDX-FileCopyrightText: Tallimere developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

// The name a file of a result is offered under, in the window's Save As and by the page's Keep
// menu alike, which says what it holds: the feature's caption and its answers, as in
// "religious-festivals-2027.ics" or "days-apart-1998-01-01-1998-12-25.txt".
#pragma once

#include <string>
#include <string_view>

#include "features/catalog.h"
#include "formats/renderings.h"

namespace tallimere {

// "Friday the 13th." as "friday-the-13th": its ASCII letters and digits in lower case, each run
// of anything else one hyphen between them.
std::string FileNamePart(std::string_view caption);

// The caption's part, then the answers as the value holds them in the order they were asked
// (dates in ISO form, years as numbers, a month as yyyy-mm), each after a hyphen, then the
// rendering's extension.
std::string SavedFileName(const Feature& feature, const FeatureValue& value,
                          const Rendering& rendering);

}  // namespace tallimere
