// SPDX-FileCopyrightText: Tallimere developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

// The expected outputs in tests/expected/, which the unit tests, the end-to-end runs of
// tallimere-cli and the Debian package's tests all read: texts/ the output box's texts (CR LF),
// renderings/ the JSON and iCalendar files, cli/ what tallimere-cli writes.
#pragma once

#include <string>
#include <string_view>

namespace tallimere::testing {

// The bytes of the file at `path` under tests/expected/ ("texts/festivals-1996.txt"); a file
// that cannot be read fails the test and gives the empty text.
std::string ExpectedOutput(std::string_view path);

}  // namespace tallimere::testing
