// SPDX-FileCopyrightText: Tallimere developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

// A feature's value as one JSON object: tallimere-cli's --format json, and what the window and
// the page save as JSON.
//
// Dates are ISO yyyy-mm-dd, weekdays and months their English names, numbers JSON numbers; a
// missing note is null. docs/json.md describes each feature's object and docs/json/ holds its
// JSON Schema. The keys of an object come in alphabetical order.
#pragma once

#include <string>

#include "features/catalog.h"

namespace tallimere {

// The object on one line, in UTF-8, ended by a line feed.
std::string JsonText(const FeatureValue& value);

// The same appended to `out`.
void AppendJsonText(const FeatureValue& value, std::string& out);

}  // namespace tallimere
