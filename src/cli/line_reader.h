// SPDX-FileCopyrightText: Tallimere developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

// Standard input line by line for tallimere-cli --each: read in blocks, each line handed out
// as a view into the block, so that a line costs a search for its line feed and nothing more.
// A UTF-8 byte-order mark at the very start, which some editors write, is no part of the
// first line: an input of the mark alone holds no line, as the empty input does.
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <streambuf>
#include <string_view>
#include <vector>

namespace tallimere {

class LineReader {
 public:
  enum class Status : std::uint8_t {
    kLine,     // `text` is the next line, without its line feed
    kTooLong,  // the next line is longer than the longest taken: skipped up to its line feed
    kEnd,      // no more input
  };
  struct Read {
    Status status;
    std::string_view text;  // valid until the next call of Next
  };

  // `longest` bounds the bytes of a line (its line feed not counted) and with it the memory
  // held. `before_wait`, when given, is called whenever the input holds nothing more that is
  // already read, right before the read that may wait for more: the writer empties its
  // buffers there, so that output never waits for input that is slow to come.
  LineReader(std::streambuf* input, std::size_t longest, std::function<void()> before_wait = {});

  // The next line, or why there is none. A last line without a line feed is a line. A failed
  // read throws the stream buffer's exception (std::system_error for FileInputBuffer).
  Read Next();

  // The bytes taken from the input so far.
  [[nodiscard]] std::uint64_t BytesRead() const { return bytes_read_; }

 private:
  // Reads what the input has (at least one byte unless it has ended) after end_.
  void Fill();
  // Skips a byte-order mark at the start of the input, reading as much of it as it takes.
  void SkipByteOrderMark();

  static constexpr std::size_t kBlockBytes = 65536;
  std::streambuf* input_;
  std::size_t longest_;
  std::function<void()> before_wait_;
  std::vector<char> buffer_;
  std::size_t begin_ = 0;  // the first byte of the line being read
  std::size_t scan_ = 0;   // the first byte not yet searched for a line feed
  std::size_t end_ = 0;    // the end of what was read
  bool ended_ = false;
  bool skipping_ = false;  // inside a line that is too long
  bool started_ = false;   // the start of the input has been looked at for a byte-order mark
  std::uint64_t bytes_read_ = 0;
};

}  // namespace tallimere
