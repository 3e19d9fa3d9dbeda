// SPDX-FileCopyrightText: Tallimere developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

// A feature's value as JSON, made with QJsonDocument: the bytes JsonText must write.
#pragma once

#include <string>

#include "features/catalog.h"

namespace tallimere {

// The object on one line, in QJsonDocument's compact form, ended by a line feed.
std::string QtJsonText(const FeatureValue& value);

}  // namespace tallimere
