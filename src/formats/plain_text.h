// SPDX-FileCopyrightText: Tallimere developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

// The output box's text as a plain text file holds it, which tallimere-cli writes without
// --raw and the window and the page save as text: each CR LF becomes the platform's line end
// (LF; CR LF on Windows), and a text that does not end with a line break gains one. A CR of
// its own stays, and the empty text stays empty.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace tallimere {

#ifdef _WIN32
inline constexpr std::string_view kLineEnd = "\r\n";
#else
inline constexpr std::string_view kLineEnd = "\n";
#endif

// Makes the text from `from` on plain in place, in one pass that copies the pieces between the
// CRs.
void MakePlainText(std::string& text, std::size_t from = 0);

// Appends the plain form of the text to `out`, in one pass over the text.
void AppendPlainText(std::string& out, std::string_view text);

}  // namespace tallimere
