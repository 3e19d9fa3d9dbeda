// tallimere-cli seen from outside: the festival list and the facts reports byte for byte, and
// their input errors.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/run_process.h"
#include "yearfacts/holiday_table_1990.h"

namespace {

using tallimere::testing::ProcessResult;
using tallimere::testing::RunProcess;

ProcessResult RunCli(std::vector<std::string> arguments) {
  arguments.insert(arguments.begin(), TALLIMERE_CLI);
  return RunProcess(arguments);
}

TEST(YearFactsCliTest, WorkedExamplesByteForByte) {
  struct Case {
    std::vector<std::string> arguments;
    std::string out;
  };
  const std::string facts_1990_start =
      "The year 1990 is not a leap year.\r\n"
      "The first day of the year is a Monday.\r\n"
      "Christmas Day occurs on a Tuesday.\r\n"
      "Dominical Letter is G.\r\n"
      "\r\n"
      "Julian Period   = 6703\r\n"
      "Golden Number   =   15\r\n"
      "Solar Cycle     =   11\r\n"
      "Roman Indiction =   13\r\n"
      "\r\n";
  const std::vector<Case> cases{
      {{"festivals", "1996"},
       "Religious Festivals in 1996\r\n"
       "\r\n"
       "Epiphany                      January   6\r\n"
       "Shrove Tuesday (Mardi Gras)   February 20\r\n"
       "Ash Wednesday                 February 21\r\n"
       "First Sunday in Lent          February 25\r\n"
       "St. David's Day               March     1\r\n"
       "St. Patrick's Day             March    17\r\n"
       "Fifth Sunday in Lent          March    24\r\n"
       "The Annunciation              March    25\r\n"
       "Palm Sunday                   March    31\r\n"
       "Maundy Thursday               April     4\r\n"
       "Good Friday                   April     5\r\n"
       "Easter Day                    April     7\r\n"
       "Easter Monday                 April     8\r\n"
       "St. George's Day              April    23\r\n"
       "Rogation Sunday               May      12\r\n"
       "Ascension Day                 May      16\r\n"
       "Pentecost (Whit Sunday)       May      26\r\n"
       "Trinity Sunday                June      2\r\n"
       "Corpus Christi                June      6\r\n"
       "Assumption Day                August   15\r\n"
       "All Saints' Day               November  1\r\n"
       "All Souls' Day                November  2\r\n"
       "St. Andrew's Day              November 30\r\n"
       "Advent Sunday                 December  1\r\n"
       "Immaculate Conception         December  8\r\n"
       "Christmas Day                 December 25\r\n"
       "St. Stephen's Day             December 26"},
      {{"facts", "1989"},
       "The year 1989 is not a leap year.\r\n"
       "The first day of the year is a Sunday.\r\n"
       "Christmas Day occurs on a Monday.\r\n"
       "Dominical Letter is A.\r\n"
       "\r\n"
       "Julian Period   = 6702\r\n"
       "Golden Number   =   14\r\n"
       "Solar Cycle     =   10\r\n"
       "Roman Indiction =   12\r\n"},
      {{"facts", "1990"}, facts_1990_start + std::string(tallimere::testing::kHolidayTable1990)},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.arguments.front() + " " + c.arguments.back());
    std::vector<std::string> arguments{"--raw", "--locale", "en_GB"};
    arguments.insert(arguments.end(), c.arguments.begin(), c.arguments.end());
    const ProcessResult result = RunCli(arguments);
    EXPECT_EQ(result.exit_code, 0);
    EXPECT_EQ(result.err, "");
    EXPECT_EQ(result.out, c.out);
  }
}

TEST(YearFactsCliTest, InputErrorsGoToStandardErrorWithExitOne) {
  struct Case {
    std::vector<std::string> arguments;
    std::string message;
  };
  const std::vector<Case> cases{
      {{"festivals", "Easter"}, "Year value must be numeric."},
      {{"festivals", "1752"}, "Year must be greater than 1752."},
      {{"facts", "1990.5"}, "Year must be an integer value."},
      {{"facts", "10000"}, "Year must not exceed 9999."},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.arguments.front() + " " + c.arguments.back());
    std::vector<std::string> arguments{"--raw", "--locale", "en_GB"};
    arguments.insert(arguments.end(), c.arguments.begin(), c.arguments.end());
    const ProcessResult result = RunCli(arguments);
    EXPECT_EQ(result.exit_code, 1);
    EXPECT_EQ(result.out, "");
    EXPECT_EQ(result.err, c.message + "\n");
  }
}

}  // namespace
