// SPDX-FileCopyrightText: Tallimere developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

// A feature of the catalog by its name on the command line, for tests that name the feature
// they run.
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <string_view>

#include "features/catalog.h"

namespace tallimere::testing {

// The feature named `command`; a name the catalog does not have fails the test.
inline const Feature& FeatureNamed(std::string_view command) {
  const auto* found = std::find_if(kFeatures.begin(), kFeatures.end(),
                                   [command](const Feature& f) { return f.command == command; });
  EXPECT_NE(found, kFeatures.end()) << command;
  return found == kFeatures.end() ? kFeatures.front() : *found;
}

}  // namespace tallimere::testing
