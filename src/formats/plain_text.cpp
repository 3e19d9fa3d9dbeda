// SPDX-FileCopyrightText: Tallimere developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "formats/plain_text.h"

#include <cstddef>
#include <cstring>

namespace tallimere {

namespace {

// The line end is a LF or a CR LF: a CR LF loses its CR, or stays as it is.
static_assert(kLineEnd == "\n" || kLineEnd == "\r\n");
constexpr bool kCrLfStays = kLineEnd.size() == 2;

// Writes [next, end) at `kept` with each CR LF as the line end; a CR of its own stays. `kept`
// is at or before `next` (the text in place) or in other memory. Gives the end of what it
// wrote.
char* WithLineEnds(char* kept, const char* next, const char* const end) {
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
      if (kCrLfStays || next == end || *next != '\n') {
        *kept++ = '\r';  // a CR of its own stays; the LF after one goes with the next piece
      }
    }
  }
  return kept;
}

// Where the text [begin, kept) needs a line end after it: it is not empty and does not end
// with a line feed.
bool WantsLineEnd(const char* begin, const char* kept) {
  return kept != begin && kept[-1] != '\n';
}

}  // namespace

void MakePlainText(std::string& text, std::size_t from) {
  char* const begin = text.data() + from;
  char* const kept = WithLineEnds(begin, begin, text.data() + text.size());
  const bool wants_end = WantsLineEnd(begin, kept);
  text.resize(static_cast<std::size_t>(kept - text.data()));
  if (wants_end) {
    text += kLineEnd;
  }
}

void AppendPlainText(std::string& out, std::string_view text) {
  if (text.empty()) {
    return;
  }
  // Room for the text and a line end, filled from the front and cut to what was written.
  const std::size_t start = out.size();
  out.resize(start + text.size() + kLineEnd.size());
  char* const begin = out.data() + start;
  char* kept = WithLineEnds(begin, text.data(), text.data() + text.size());
  if (WantsLineEnd(begin, kept)) {
    std::memcpy(kept, kLineEnd.data(), kLineEnd.size());
    kept += kLineEnd.size();
  }
  out.resize(static_cast<std::size_t>(kept - out.data()));
}

}  // namespace tallimere
