#include "shell/shell.h"

#include <gtest/gtest.h>

#include <new>
#include <stdexcept>
#include <string>

#include "calendar/runtime_error.h"
#include "support/test_shell.h"

namespace tallimere {
namespace {

using testing::HandlerRun;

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
    run.shell.box = OutputBox{"old text", NormalColour, kYearCalendarPointSize};
    ShowInputError(run.shell, c.code);
    EXPECT_EQ(run.shell.box, (OutputBox{c.message, ErrorColour, kNormalPointSize})) << c.code;
  }
}

TEST(MessagesTest, EveryRuntimeErrorNumber) {
  struct Case {
    std::int16_t number;
    const char* message;
  };
  constexpr Case kCases[] = {{5, "VB illegal function call."},   {6, "VB overflow error."},
                             {11, "VB division by zero error."}, {13, "Invalid date."},
                             {7, "Unknown VB error."},           {0, "Unknown VB error."},
                             {51, "Unknown VB error."}};
  for (const Case& c : kCases) {
    HandlerRun run({});
    ShowRuntimeError(run.shell, c.number);
    EXPECT_EQ(run.shell.box, (OutputBox{c.message, ErrorColour, kNormalPointSize})) << c.number;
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
  const Case kCases[] = {
      {"invalid date", [] { throw RuntimeError(RuntimeErrorNumber::kTypeMismatch); }, 13,
       "Invalid date."},
      {"overflow", [] { throw std::overflow_error("x"); }, 6, "VB overflow error."},
      {"out of range", [] { throw std::out_of_range("x"); }, 5, "VB illegal function call."},
      {"division", [] { throw RuntimeError(RuntimeErrorNumber::kDivisionByZero); }, 11,
       "VB division by zero error."},
      {"memory", [] { throw std::bad_alloc(); }, 7, "Unknown VB error."},
      {"anything", [] { throw 42; }, 51, "Unknown VB error."},
  };
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.name);
    HandlerRun run({});
    RunFeature(run.shell, kYearCalendarPointSize, [&] {
      run.shell.box.text = "half a result";
      c.fail();
    });
    EXPECT_EQ(run.shell.err_code, c.number);
    EXPECT_EQ(run.shell.box, (OutputBox{c.message, ErrorColour, kNormalPointSize}));
  }
}

TEST(RunFeatureTest, PreparesTheBoxAndKeepsTheLastErrorNumber) {
  HandlerRun run({});
  run.shell.box = OutputBox{"old", ErrorColour, kNormalPointSize};
  run.shell.err_code = 13;
  RunFeature(run.shell, kYearCalendarPointSize, [] {});
  EXPECT_EQ(run.shell.box, (OutputBox{"", NormalColour, kYearCalendarPointSize}));
  EXPECT_EQ(run.shell.err_code, 13);  // never reset
}

TEST(AskTextTest, AsksWithAnEmptyDefault) {
  HandlerRun run({" typed "});
  EXPECT_EQ(AskText(run.shell, "Prompt", "Title"), " typed ");
  ASSERT_EQ(run.prompter.Asked().size(), 1U);
  EXPECT_EQ(run.prompter.Asked()[0].prompt, "Prompt");
  EXPECT_EQ(run.prompter.Asked()[0].title, "Title");
  EXPECT_EQ(run.prompter.Asked()[0].default_text, "");
}

}  // namespace
}  // namespace tallimere
