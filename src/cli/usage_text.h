// SPDX-FileCopyrightText: Tallimere developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

// What tallimere-cli says about its use: the text of --help, whose lists of features and of
// formats come from the catalog and the table of renderings, and the lines of a usage error.
#pragma once

#include <iosfwd>
#include <string>
#include <string_view>

namespace tallimere {

std::string UsageText();

// The problem ("unknown feature \"x\""), then the short usage and where to find more.
void WriteUsageError(std::ostream& err, std::string_view problem);

}  // namespace tallimere
