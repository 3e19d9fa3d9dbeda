// SPDX-FileCopyrightText: Tallimere developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

// The one line on standard error that tells how far a long tallimere-cli --each over a file has
// come: the share of the input read, the lines so far and the rate, drawn over itself and
// cleared at the end.
#pragma once

#include <chrono>
#include <cstdint>
#include <iosfwd>

namespace tallimere {

class ProgressLine {
 public:
  // `input_bytes` is what the input holds; the line is drawn again at most once an `interval`.
  ProgressLine(std::ostream& err, std::uint64_t input_bytes, std::chrono::milliseconds interval)
      : err_(err), input_bytes_(input_bytes), interval_(interval) {}

  // How far the run has come, each count named where it is given.
  struct SoFar {
    std::uint64_t bytes_read;
    std::uint64_t lines;
  };
  void Update(SoFar so_far);

  // Erases the line, where it shows.
  void Clear();

 private:
  std::ostream& err_;
  std::uint64_t input_bytes_;
  std::chrono::milliseconds interval_;
  std::chrono::steady_clock::time_point start_ = std::chrono::steady_clock::now();
  std::chrono::steady_clock::time_point drawn_;
  bool shown_ = false;
};

}  // namespace tallimere
