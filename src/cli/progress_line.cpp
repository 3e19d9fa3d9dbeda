// SPDX-FileCopyrightText: Tallimere developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "cli/progress_line.h"

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <ostream>
#include <string>

namespace tallimere {

namespace chr = std::chrono;

// Draws a status line over itself and wipes it on Clear. shown_ ties the two together: Update
// holds back only while a line shows, so the first call, or one after Clear, draws at once
// whatever the interval.
void ProgressLine::Update(SoFar so_far) {
  const auto [bytes_read, lines] = so_far;
  const chr::steady_clock::time_point now = chr::steady_clock::now();
  if (shown_ && now - drawn_ < interval_) {
    return;
  }
  drawn_ = now;
  // 50 of 200 bytes give 25; the cap covers a file that grows while it is read, and an empty input
  // counts as done.
  const std::uint64_t percent =
      input_bytes_ == 0 ? 100 : std::min<std::uint64_t>(100, bytes_read * 100 / input_bytes_);
  const double seconds = chr::duration<double>(now - start_).count();
  const auto rate =
      static_cast<std::uint64_t>(seconds > 0 ? static_cast<double>(lines) / seconds : 0.0);
  std::string text = "\rtallimere-cli: ";
  text += std::to_string(percent);
  text += "% read, ";
  text += std::to_string(lines);
  text += lines == 1 ? " line, " : " lines, ";
  text += std::to_string(rate);
  text += " lines/s\x1b[K";  // the rest of an older, longer line erased
  err_ << text << std::flush;
  shown_ = true;
}

void ProgressLine::Clear() {
  if (shown_) {
    err_ << "\r\x1b[K" << std::flush;
    shown_ = false;
  }
}

}  // namespace tallimere
