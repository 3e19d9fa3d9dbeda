// SPDX-FileCopyrightText: Tallimere developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "cli/line_reader.h"

#include <algorithm>
#include <cstring>
#include <string>
#include <string_view>
#include <utility>

namespace tallimere {

LineReader::LineReader(std::streambuf* input, std::size_t longest,
                       std::function<void()> before_wait)
    : input_(input),
      longest_(longest),
      before_wait_(std::move(before_wait)),
      buffer_(std::min(longest, kBlockBytes) + kBlockBytes) {}

LineReader::Read LineReader::Next() {
  if (!started_) {
    SkipByteOrderMark();
  }
  for (;;) {
    if (scan_ < end_) {
      const auto* found =
          static_cast<const char*>(std::memchr(buffer_.data() + scan_, '\n', end_ - scan_));
      if (found != nullptr) {
        const auto feed = static_cast<std::size_t>(found - buffer_.data());
        const std::size_t begin = begin_;
        begin_ = scan_ = feed + 1;
        if (skipping_ || feed - begin > longest_) {
          skipping_ = false;
          return {Status::kTooLong, {}};
        }
        return {Status::kLine, std::string_view(buffer_.data() + begin, feed - begin)};
      }
      scan_ = end_;
    }
    if (!skipping_ && end_ - begin_ > longest_) {
      skipping_ = true;  // no more of this line is kept
    }
    if (skipping_) {
      begin_ = scan_ = end_ = 0;
    }
    if (ended_) {
      if (skipping_) {
        skipping_ = false;
        return {Status::kTooLong, {}};
      }
      if (begin_ < end_) {
        const std::size_t begin = std::exchange(begin_, end_);
        return {Status::kLine, std::string_view(buffer_.data() + begin, end_ - begin)};
      }
      return {Status::kEnd, {}};
    }
    // The start of the line moves to the front; the buffer grows only for a line longer than
    // what it holds, to at most the longest line and one block more.
    if (begin_ > 0) {
      std::memmove(buffer_.data(), buffer_.data() + begin_, end_ - begin_);
      end_ -= begin_;
      scan_ = end_;
      begin_ = 0;
    }
    if (buffer_.size() - end_ < kBlockBytes / 2 && buffer_.size() < longest_ + kBlockBytes) {
      buffer_.resize(std::min(buffer_.size() * 2, longest_ + kBlockBytes));
    }
    Fill();
  }
}

void LineReader::SkipByteOrderMark() {
  constexpr std::string_view kByteOrderMark = "\xef\xbb\xbf";
  for (;;) {
    const std::string_view start(buffer_.data(), end_);
    if (start.size() >= kByteOrderMark.size() || ended_ || !kByteOrderMark.starts_with(start)) {
      if (start.starts_with(kByteOrderMark)) {
        begin_ = scan_ = kByteOrderMark.size();
      }
      started_ = true;
      return;
    }
    Fill();
  }
}

void LineReader::Fill() {
  if (input_ == nullptr) {
    ended_ = true;
    return;
  }
  if (input_->in_avail() <= 0 && before_wait_) {
    before_wait_();
  }
  if (std::char_traits<char>::eq_int_type(input_->sgetc(), std::char_traits<char>::eof())) {
    ended_ = true;
    return;
  }
  const std::streamsize space = static_cast<std::streamsize>(buffer_.size() - end_);
  const std::streamsize ready = std::clamp<std::streamsize>(input_->in_avail(), 1, space);
  const std::streamsize count = input_->sgetn(buffer_.data() + end_, ready);
  end_ += static_cast<std::size_t>(count);
  bytes_read_ += static_cast<std::uint64_t>(count);
}

}  // namespace tallimere
