// SPDX-FileCopyrightText: Tallimere developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "formats/plain_text.h"

#include <cstddef>
#include <cstring>

namespace tallimere {

namespace {

// Writes [next, end) at `kept` with each CR LF as an LF; a CR of its own stays. `kept` is at
// or before `next` (the text in place) or in other memory. Gives the end of what it wrote.
char* WithLineFeeds(char* kept, const char* next, const char* const end) {
  while (next != end) {
    const auto* found =
        static_cast<const char*>(std::memchr(next, '\r', static_cast<std::size_t>(end - next)));
    const char* piece_end = found == nullptr ? end : found;
    const auto length = static_cast<std::size_t>(piece_end - next);
    if (kept != next) {
      std::memmove(kept, next, length);
    }
    kept += length;
    next = piece_end;
    if (found != nullptr) {
      ++next;
      if (next == end || *next != '\n') {
        *kept++ = '\r';  // a CR of its own stays
      }
    }
  }
  return kept;
}

}  // namespace

void MakePlainText(std::string& text) {
  char* const begin = text.data();
  char* const kept = WithLineFeeds(begin, begin, begin + text.size());
  text.resize(static_cast<std::size_t>(kept - begin));
  if (!text.empty() && text.back() != '\n') {
    text += '\n';
  }
}

void AppendPlainText(std::string& out, std::string_view text) {
  if (text.empty()) {
    return;
  }
  // Room for the text and a line break, filled from the front and cut to what was written.
  const std::size_t start = out.size();
  out.resize(start + text.size() + 1);
  char* kept = WithLineFeeds(out.data() + start, text.data(), text.data() + text.size());
  if (kept[-1] != '\n') {
    *kept++ = '\n';
  }
  out.resize(static_cast<std::size_t>(kept - out.data()));
}

}  // namespace tallimere
