// SPDX-FileCopyrightText: Tallimere developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

// The output box's text as tallimere-cli writes it without --raw: each CR LF becomes LF, and a
// text that does not end with a line break gains one. A CR of its own stays.
#pragma once

#include <string>
#include <string_view>

namespace tallimere {

// Makes the text plain in place, in one pass that copies the pieces between the CRs.
void MakePlainText(std::string& text);

// Appends the plain form of the text to `out`, in one pass over the text.
void AppendPlainText(std::string& out, std::string_view text);

}  // namespace tallimere
