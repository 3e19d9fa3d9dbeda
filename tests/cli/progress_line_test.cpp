// SPDX-FileCopyrightText: Tallimere developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

// The progress line of --each on its own: the share read and the lines in the words of a worked
// example ("1 line", "2 lines"), drawn over itself, not more often than asked, and cleared.
#include "cli/progress_line.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstdint>
#include <sstream>
#include <string>
#include <string_view>

namespace tallimere {
namespace {

using std::chrono::hours;
using std::chrono::milliseconds;

// The line drawn, with the rate (which depends on the clock) checked for digits and left out:
// "tallimere-cli: 25% read, 1 line, " for "\rtallimere-cli: 25% read, 1 line, 96 lines/s\x1b[K".
std::string WithoutRate(std::string_view drawn) {
  constexpr std::string_view kEnd = " lines/s\x1b[K";
  EXPECT_TRUE(drawn.starts_with('\r') && drawn.ends_with(kEnd)) << drawn;
  drawn.remove_prefix(1);
  drawn.remove_suffix(kEnd.size());
  const std::size_t rate = drawn.find_last_not_of("0123456789") + 1;
  EXPECT_LT(rate, drawn.size()) << drawn;
  return std::string(drawn.substr(0, rate));
}

TEST(ProgressLineTest, SaysTheShareReadAndTheLinesSoFar) {
  struct Case {
    std::uint64_t input_bytes;
    std::uint64_t bytes_read;
    std::uint64_t lines;
    const char* drawn;
  };
  constexpr Case kCases[] = {
      {400, 0, 0, "tallimere-cli: 0% read, 0 lines, "},
      {400, 100, 1, "tallimere-cli: 25% read, 1 line, "},
      {400, 399, 2, "tallimere-cli: 99% read, 2 lines, "},  // not 100% before the end
      {400, 400, 1000, "tallimere-cli: 100% read, 1000 lines, "},
      {400, 800, 11, "tallimere-cli: 100% read, 11 lines, "},  // a file that grew meanwhile
      {0, 0, 1, "tallimere-cli: 100% read, 1 line, "},         // an empty file is all read
  };
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.drawn);
    std::ostringstream err;
    ProgressLine line(err, c.input_bytes, milliseconds{0});
    line.Update({.bytes_read = c.bytes_read, .lines = c.lines});
    EXPECT_EQ(WithoutRate(err.str()), c.drawn);
  }
}

TEST(ProgressLineTest, DrawnNoMoreOftenThanAskedAndCleared) {
  std::ostringstream err;
  ProgressLine line(err, 100, hours{1});
  line.Clear();  // nothing shown yet: nothing to erase
  EXPECT_EQ(err.str(), "");
  line.Update({.bytes_read = 10, .lines = 1});
  const std::string first = err.str();
  EXPECT_EQ(WithoutRate(first), "tallimere-cli: 10% read, 1 line, ");
  line.Update({.bytes_read = 20, .lines = 2});  // within the hour: not drawn again
  EXPECT_EQ(err.str(), first);
  line.Clear();
  EXPECT_EQ(err.str(), first + "\r\x1b[K");
  line.Clear();  // once cleared, nothing more
  EXPECT_EQ(err.str(), first + "\r\x1b[K");
  line.Update({.bytes_read = 30, .lines = 3});  // drawn again after a clear, as after a message
  EXPECT_EQ(WithoutRate(err.str().substr(first.size() + 4)), "tallimere-cli: 30% read, 3 lines, ");
}

}  // namespace
}  // namespace tallimere
