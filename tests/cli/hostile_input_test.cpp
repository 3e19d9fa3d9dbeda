// SPDX-FileCopyrightText: Tallimere developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

// Hostile and odd input through tallimere-cli: every case ends in a clear one-line message on
// standard error, exit 1, nothing on standard output, and no crash or hang.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/cli.h"

namespace tallimere {
namespace {

using testing::ProcessResult;
using testing::RunCli;

struct HostileCase {
  const char* name;
  std::vector<std::string> args;  // after the program name
  std::string input;              // standard input
  const char* message;            // the whole of standard error, line feed included
};

constexpr const char* kInvalidDate = "Invalid date.\n";
constexpr const char* kNotNumeric = "Year value must be numeric.\n";
constexpr const char* kMonthNotNumeric = "Month value must be numeric.\n";

std::vector<HostileCase> Cases() {
  const std::string megabyte_letters(std::size_t{1} << 20, 'x');
  const std::string megabyte_digits(std::size_t{1} << 20, '9');
  // Arguments are limited to 128 KiB each by the kernel; bigger answers come on stdin.
  const std::string long_argument(100'000, '7');
  return {
      {"megabyte date on stdin", {"day-of-week"}, megabyte_letters + "\n", kInvalidDate},
      {"megabyte year on stdin", {"year"}, megabyte_letters + "\n", kNotNumeric},
      {"megabyte of digits", {"facts"}, megabyte_digits + "\n", "Year must not exceed 9999.\n"},
      {"long argument", {"festivals", long_argument}, "", "Year must not exceed 9999.\n"},
      {"second date of a megabyte",
       {"days-apart", "1/1/1998"},
       megabyte_letters + "\n",
       kInvalidDate},
      {"huge stdin without a line break",
       {"day-of-week"},
       std::string(std::size_t{5} << 20, '1'),
       "tallimere-cli: an answer on standard input is longer than 4194304 bytes.\n"},
      {"invalid UTF-8 argument", {"day-of-week", "\xff\xfe/12/1998"}, "", kInvalidDate},
      {"invalid UTF-8 on stdin", {"year"}, "\xc3\x28\xa0\xa1\n", kNotNumeric},
      {"NUL byte in a date", {"day-of-week"}, std::string("25/12/1998\0x\n", 13), kInvalidDate},
      {"NUL byte in a year",
       {"year"},
       std::string("19\0"
                   "98\n",
                   6),
       kNotNumeric},
      {"control characters", {"day-of-week"}, "25/12\x07/1998\x1b[2J\n", kInvalidDate},
      {"tab in a year", {"year", "\t1998"}, "", kNotNumeric},
      {"blanks only as a date", {"day-of-week", "     "}, "", kInvalidDate},
      {"blanks only as a year", {"facts", "     "}, "", kNotNumeric},
      {"blanks only as a month", {"month", "   /2000"}, "", kMonthNotNumeric},
      {"CR LF and a bad date", {"day-of-week"}, "31/2/2001\r\n", kInvalidDate},
      {"1e400", {"year", "1e400"}, "", "Year must not exceed 9999.\n"},
      {"-1e400", {"year", "-1e400"}, "", "Year must be greater than 1752.\n"},
      {"-0", {"year", "-0"}, "", "Year must be greater than 1752.\n"},
      {"NaN", {"year", "NaN"}, "", kNotNumeric},
      {"Infinity", {"facts", "Infinity"}, "", kNotNumeric},
      {"-inf", {"facts", "-inf"}, "", kNotNumeric},
      {"hexadecimal", {"festivals", "0x7D0"}, "", kNotNumeric},
      {"Arabic-Indic digits", {"year", "\xd9\xa2\xd9\xa0\xd9\xa0\xd9\xa0"}, "", kNotNumeric},
      {"full-width digits in a date",
       {"day-of-week", "\xef\xbc\x92\xef\xbc\x95/12/1998"},
       "",
       kInvalidDate},
      {"Devanagari month", {"month", "\xe0\xa5\xa8/2000"}, "", kMonthNotNumeric},
      {"format directives", {"day-of-week", "%s%n%x/%d/%p"}, "", kInvalidDate},
      {"huge month", {"month", "1e400/2000"}, "", "Invalid month value.\n"},
      {"month NaN", {"month", "NaN/2000"}, "", kMonthNotNumeric},
      {"year range backwards forever",
       {"friday-13th", "9999", "-1e400"},
       "",
       "Year must be greater than 1752.\n"},
  };
}

TEST(HostileInputTest, EveryCaseEndsInItsMessage) {
  for (const HostileCase& c : Cases()) {
    SCOPED_TRACE(c.name);
    const ProcessResult result =
        RunCli(c.args, c.input, {"LC_ALL=", "LC_TIME=", "LANG=en_GB.UTF-8"});
    EXPECT_FALSE(result.timed_out);
    EXPECT_EQ(result.exit_code, 1);
    EXPECT_EQ(result.out, "");
    EXPECT_EQ(result.err, c.message);
  }
}

// A valid answer padded with blanks is still read, however long the padding.
TEST(HostileInputTest, LongBlankPaddingIsStillADate) {
  const std::string padded = std::string(500'000, ' ') + "25/12/1998";
  const ProcessResult result = RunCli({"--locale", "en_GB", "day-of-week"}, padded + "\n");
  EXPECT_EQ(result.exit_code, 0);
  EXPECT_EQ(result.err, "");
  EXPECT_NE(result.out.find("25/12/1998 is a Friday.\n"), std::string::npos);
}

}  // namespace
}  // namespace tallimere
