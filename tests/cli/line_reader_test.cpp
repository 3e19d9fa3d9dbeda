// SPDX-FileCopyrightText: Tallimere developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

// The line reader of --each: lines across the reads that bring them, a last line without a
// line feed, lines too long to keep, the byte-order mark at the start of the input, and the
// call before every read that may wait.
#include "cli/line_reader.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstddef>
#include <string>
#include <vector>

namespace tallimere {
namespace {

// The input handed out `chunk` bytes at a time, as a pipe brings what its writer has written
// so far. Each read records whether the reader announced it first.
class ChunkedInput final : public std::streambuf {
 public:
  ChunkedInput(std::string text, std::size_t chunk) : text_(std::move(text)), chunk_(chunk) {}

  void Announce() {
    EXPECT_EQ(gptr(), egptr()) << "announced while bytes were still there";
    announced_ = true;
  }
  [[nodiscard]] int UnannouncedReads() const { return unannounced_reads_; }
  [[nodiscard]] std::size_t Size() const { return text_.size(); }

 protected:
  int_type underflow() override {
    if (gptr() < egptr()) {
      return traits_type::to_int_type(*gptr());
    }
    if (!announced_) {
      ++unannounced_reads_;
    }
    announced_ = false;
    if (next_ == text_.size()) {
      return traits_type::eof();
    }
    const std::size_t count = std::min(chunk_, text_.size() - next_);
    char* start = text_.data() + next_;
    setg(start, start, start + count);
    next_ += count;
    return traits_type::to_int_type(*start);
  }

 private:
  std::string text_;
  std::size_t chunk_;
  std::size_t next_ = 0;
  bool announced_ = false;
  int unannounced_reads_ = 0;
};

constexpr const char* kTooLong = "<too long>";

// Every line the reader of lines up to `longest` bytes gives, a line too long as kTooLong.
std::vector<std::string> LinesOf(ChunkedInput& input, std::size_t longest) {
  LineReader reader(&input, longest, [&input] { input.Announce(); });
  std::vector<std::string> lines;
  for (LineReader::Read read = reader.Next(); read.status != LineReader::Status::kEnd;
       read = reader.Next()) {
    lines.emplace_back(read.status == LineReader::Status::kTooLong ? std::string(kTooLong)
                                                                   : std::string(read.text));
  }
  EXPECT_EQ(reader.BytesRead(), input.Size());
  EXPECT_EQ(input.UnannouncedReads(), 0);
  return lines;
}

TEST(LineReaderTest, GivesEveryLineWhateverTheReadsBring) {
  const std::string big(150000, 'x');
  const std::string mark = "\xef\xbb\xbf";
  struct Case {
    const char* name;
    std::string text;
    std::size_t longest;
    std::vector<std::string> lines;
  };
  const Case kCases[] = {
      {"plain lines, an empty one, the last without a line feed",
       "a\nbb\n\nccc",
       10,
       {"a", "bb", "", "ccc"}},
      {"a last line feed ends the last line: no empty line after it", "a\n", 10, {"a"}},
      {"nothing at all", "", 10, {}},
      {"one empty line", "\n", 10, {""}},
      {"CR, tab and NUL stay in the line",
       std::string("a\tb\r\n\0c\n", 8),
       10,
       {"a\tb\r", std::string("\0c", 2)}},
      {"lines as long as the longest are kept", "1234\n123\n", 4, {"1234", "123"}},
      {"longer ones are skipped up to their line feed, the next read on",
       "12345\nabc\n123456789\n1234\nxyz12345",
       4,
       {kTooLong, "abc", kTooLong, "1234", kTooLong}},
      // However the reads split it, a byte-order mark at the start is no part of a line.
      {"a byte-order mark before the first line",
       mark + "a\n" + mark + "b\n",
       10,
       {"a", mark + "b"}},
      {"the mark alone: no line", mark, 10, {}},
      {"the mark and a line feed: one empty line", mark + "\n", 10, {""}},
      {"two bytes of the mark are no mark", mark.substr(0, 2), 10, {mark.substr(0, 2)}},
      {"the mark is not counted in a line's length", mark + "1234\n", 4, {"1234"}},
      {"a line longer than the reader's first buffer", big + "\ny", 200000, {big, "y"}},
      {"a line far longer than the longest, held no longer than that",
       big + big + "\ny\n",
       200000,
       {kTooLong, "y"}},
  };
  for (const Case& c : kCases) {
    for (const std::size_t chunk : {std::size_t{1}, std::size_t{3}, std::size_t{7},
                                    std::size_t{4096}, std::size_t{1} << 20}) {
      if (chunk < 7 && c.text.size() > 1000) {
        continue;  // byte by byte through 300 KB proves nothing the 7-byte reads do not
      }
      SCOPED_TRACE(std::string(c.name) + ", reads of " + std::to_string(chunk));
      ChunkedInput input(c.text, chunk);
      EXPECT_EQ(LinesOf(input, c.longest), c.lines);
    }
  }
}

// Before a read that may wait, and only then: a reader of a slow pipe gets the results of the
// lines that came so far, and a fast one is not interrupted between lines already read.
TEST(LineReaderTest, AnnouncesOnlyTheReadsThatMayWait) {
  std::string text;
  for (int line = 0; line < 1000; ++line) {
    text += "1998-12-25\n";
  }
  ChunkedInput input(text, 4096);
  int announced = 0;
  LineReader reader(&input, 100, [&] {
    input.Announce();
    ++announced;
  });
  int lines = 0;
  while (reader.Next().status == LineReader::Status::kLine) {
    ++lines;
  }
  EXPECT_EQ(lines, 1000);
  // 11,000 bytes in reads of 4096: three reads and the one that finds the end.
  EXPECT_EQ(announced, 4);
}

}  // namespace
}  // namespace tallimere
