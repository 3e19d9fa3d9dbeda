// SPDX-FileCopyrightText: Tallimere developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "shell/shell.h"

#include <gtest/gtest.h>

#include <new>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "calendar/runtime_error.h"
#include "support/test_shell.h"

namespace tallimere {
namespace {

using testing::HandlerRun;

// Codes 1 to 9 have their own messages. 0, 10 and -1 lie just outside that range and must give the
// unknown-error text.
TEST(MessagesTest, EveryInputErrorCode) {
  struct Case {
    std::int16_t code;
    const char* message;
  };
  constexpr Case kCases[] = {
      {1, "Year must be greater than 1752."}, {2, "Your date of birth cannot be in the future!"},
      {3, "Missing / between m and y."},      {4, "Invalid month value."},
      {5, "Year must not exceed 9999."},      {6, "Year must be an integer value."},
      {7, "Month must be an integer value."}, {8, "Year value must be numeric."},
      {9, "Month value must be numeric."},    {0, "Unknown internal error."},
      {10, "Unknown internal error."},        {-1, "Unknown internal error."},
  };
  for (const Case& c : kCases) {
    HandlerRun run({});
    // The box starts with old contents, so anything ShowInputError left behind would show when the
    // whole box is compared.
    run.shell.box = OutputBox{"old text", NormalColour, kYearCalendarPointSize};
    ShowInputError(run.shell, c.code);
    EXPECT_EQ(run.shell.box, testing::MessageBox(c.message)) << c.code;
  }
}

TEST(MessagesTest, EveryRuntimeErrorNumber) {
  struct Case {
    std::int16_t number;
    const char* message;
  };
  // Only 5, 6, 11 and 13 have a message of their own. 7, 0 and 51 share the general one.
  constexpr Case kCases[] = {{5, "VB illegal function call."},   {6, "VB overflow error."},
                             {11, "VB division by zero error."}, {13, "Invalid date."},
                             {7, "Unknown VB error."},           {0, "Unknown VB error."},
                             {51, "Unknown VB error."}};
  for (const Case& c : kCases) {
    HandlerRun run({});
    ShowRuntimeError(run.shell, c.number);
    EXPECT_EQ(run.shell.box, testing::MessageBox(c.message)) << c.number;
  }
}

// The trap turns every failure into its number and one message line, whatever the body had
// built or shown before it failed.
TEST(RunFeatureTest, TrapsEveryFailure) {
  struct Case {
    const char* name;
    void (*fail)();
    std::int16_t number;
    const char* message;
  };
  // The standard exceptions fall into groups: overflow_error and range_error give 6, while
  // out_of_range, length_error and invalid_argument give 5. bad_alloc gives 7. The thrown int is
  // not a std::exception, so it needs a catch-all handler, which gives 51. The lambdas capture
  // nothing, so they convert to the plain function pointer in Case.
  const Case kCases[] = {
      {"invalid date", [] { throw RuntimeError(RuntimeErrorNumber::kTypeMismatch); }, 13,
       "Invalid date."},
      {"overflow", [] { throw std::overflow_error("x"); }, 6, "VB overflow error."},
      {"out of range", [] { throw std::out_of_range("x"); }, 5, "VB illegal function call."},
      {"length", [] { throw std::length_error("x"); }, 5, "VB illegal function call."},
      {"invalid argument", [] { throw std::invalid_argument("x"); }, 5,
       "VB illegal function call."},
      {"range", [] { throw std::range_error("x"); }, 6, "VB overflow error."},
      {"division", [] { throw RuntimeError(RuntimeErrorNumber::kDivisionByZero); }, 11,
       "VB division by zero error."},
      {"memory", [] { throw std::bad_alloc(); }, 7, "Unknown VB error."},
      {"anything", [] { throw 42; }, 51, "Unknown VB error."},
  };
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.name);
    HandlerRun run({});
    // The body writes to the box before it fails, so the comparison below proves that the partial
    // text is replaced. The expected box does not depend on the point size passed here.
    RunFeature(run.shell, kYearCalendarPointSize, [&] {
      run.shell.box.text = "half a result";
      c.fail();
    });
    EXPECT_EQ(run.shell.err_code, c.number);
    EXPECT_EQ(run.shell.box, testing::MessageBox(c.message));
  }
}

TEST(RunFeatureTest, PreparesTheBoxAndKeepsTheLastErrorNumber) {
  HandlerRun run({});
  run.shell.box = OutputBox{"old", ErrorColour, kNormalPointSize};
  run.shell.err_code = 13;
  // The body does nothing, so the box afterwards is just what RunFeature prepared: the old text,
  // colour and size are gone, and it equals the box of a cancelled run.
  RunFeature(run.shell, kYearCalendarPointSize, [] {});
  EXPECT_EQ(run.shell.box, testing::CancelledBox(kYearCalendarPointSize));
  // A run that succeeds leaves the earlier 13 in place, so err_code alone does not tell whether
  // the latest run failed.
  EXPECT_EQ(run.shell.err_code, 13);  // never reset
}

// The opening every handler shares. Each case starts from an earlier result in the box, so
// what the ask changes shows: nothing for an accepted answer, the outcome for an empty one, the
// whole box for a rejected one.
TEST(AskYearTest, GivesTheYearOrStopsTheRun) {
  struct Case {
    const char* answer;
    std::optional<std::int16_t> year;
    OutputBox box;
  };
  const OutputBox before = testing::ResultBox("before", kYearCalendarPointSize);
  // Spaces around the number and an exponent are accepted, so " 2e3 " gives 2000. 1752 and 10000
  // are the nearest whole years outside the range. "1995.5" is numeric but not whole, so its
  // message differs from that of "abc". An empty answer keeps the text "before".
  const Case kCases[] = {
      {"1998", 1998, before},
      {" 2e3 ", 2000, before},
      {"9999", 9999, before},
      {"", std::nullopt, testing::CancelledBox(kYearCalendarPointSize, "before")},
      {"abc", std::nullopt, testing::MessageBox("Year value must be numeric.")},
      {"1995.5", std::nullopt, testing::MessageBox("Year must be an integer value.")},
      {"1752", std::nullopt, testing::MessageBox("Year must be greater than 1752.")},
      {"10000", std::nullopt, testing::MessageBox("Year must not exceed 9999.")},
  };
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.answer);
    HandlerRun run({c.answer});
    run.shell.box = before;
    EXPECT_EQ(AskYear(run.shell, "Input a year (yyyy)", "Title"), c.year);
    EXPECT_EQ(run.shell.box, c.box);
    // Exactly one prompt is recorded in every case, so a rejected year is not asked for again
    // within the same call.
    EXPECT_EQ(run.prompter.Asked(),
              (std::vector<AskedPrompt>{{"Input a year (yyyy)", "Title", ""}}));
  }
}

TEST(AskDateTest, GivesTheTypedTextAndItsDateOrStopsTheRun) {
  struct Case {
    const char* answer;
    std::optional<DateValue> date;
    OutputBox box;
  };
  const OutputBox before = testing::ResultBox("before");
  // The day comes before the month in the numeric forms. 31/12/1752 is the day before the earliest
  // accepted date, 1/1/1753, and gets the same message as a year that is too early.
  const Case kCases[] = {
      {"25/12/1998", testing::Date(1998, 12, 25), before},
      {" 1-1-1753 ", testing::Date(1753, 1, 1), before},
      {"Dec 31, 9999", testing::Date(9999, 12, 31), before},
      {"", std::nullopt, testing::CancelledBox(kNormalPointSize, "before")},
      {"31/12/1752", std::nullopt, testing::MessageBox("Year must be greater than 1752.")},
      {"1/1/0001", std::nullopt, testing::MessageBox("Year must be greater than 1752.")},
  };
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.answer);
    HandlerRun run({c.answer});
    run.shell.box = before;
    const std::optional<TypedDate> typed = AskDate(run.shell, "Input a date", "Title");
    // This must stop the test on a mismatch, because the code below reads *c.date whenever typed
    // has a value.
    ASSERT_EQ(typed.has_value(), c.date.has_value());
    if (typed) {
      // For " 1-1-1753 " the spaces stay in the typed text although the date is still recognised.
      EXPECT_EQ(typed->typed, c.answer);  // exactly as typed
      EXPECT_EQ(typed->date, *c.date);
    }
    EXPECT_EQ(run.shell.box, c.box);
    EXPECT_EQ(run.prompter.Asked().size(), 1U);
  }
}

// A text that is no date is a runtime error, left to the trap of the run.
TEST(AskDateTest, TextThatIsNoDateReachesTheTrap) {
  // 31/2/2001 names a day that does not exist. 12/25/1998 would need a month 25, and the day and
  // month are not swapped to make it fit.
  for (const char* answer : {"hello", "31/2/2001", "12/25/1998"}) {
    SCOPED_TRACE(answer);
    HandlerRun run({answer});
    RunFeature(run.shell, kNormalPointSize, [&run] {
      // The return value can be ignored because the call has to throw. If it returned instead,
      // ShowResult would run and the box would hold "not reached".
      AskDate(run.shell, "Input a date", "Title");
      ShowResult(run.shell, "not reached");
    });
    EXPECT_EQ(run.shell.box, testing::MessageBox("Invalid date."));
    EXPECT_EQ(run.shell.err_code, 13);
  }
}

TEST(ShowResultTest, KeepsTheColourAndSizeTheRunPrepared) {
  HandlerRun run({});
  // ShowResult is given only the text, so the calendar point size in the expected box must come
  // from RunFeature. The line breaks are kept as they are.
  RunFeature(run.shell, kYearCalendarPointSize, [&run] { ShowResult(run.shell, "a\r\nb\r\n"); });
  EXPECT_EQ(run.shell.box, testing::ResultBox("a\r\nb\r\n", kYearCalendarPointSize));
}

TEST(AskTextTest, AsksWithAnEmptyDefault) {
  HandlerRun run({" typed "});
  // The spaces around the answer come back untouched, so a caller that wants them gone has to trim
  // the text itself.
  EXPECT_EQ(AskText(run.shell, "Prompt", "Title"), " typed ");
  EXPECT_EQ(run.prompter.Asked(), testing::AskedOnce("Prompt", "Title"));
}

}  // namespace
}  // namespace tallimere
