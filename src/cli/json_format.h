// SPDX-FileCopyrightText: Tallimere developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

// tallimere-cli --format json: a feature's value as one JSON object.
//
// Dates are ISO yyyy-mm-dd, weekdays and months their English names, numbers JSON numbers; a
// missing note is null. docs/json.md describes each feature's object and docs/json/ holds its
// JSON Schema. QJsonDocument writes the keys of an object in alphabetical order.
#pragma once

#include <string>

#include "features/catalog.h"

namespace tallimere {

// The object on one line, in UTF-8, ended by a line feed.
std::string JsonText(const FeatureValue& value);

}  // namespace tallimere
