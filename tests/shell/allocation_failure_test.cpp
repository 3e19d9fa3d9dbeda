// SPDX-FileCopyrightText: Tallimere developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

// Runs in which memory fails: the trap of a run when an allocation fails anywhere in a
// handler, and when even the message cannot be allocated. This program replaces the global
// operator new and delete with ones that can be told to fail, so it is a test program of its
// own.
#include <gtest/gtest.h>

#include <atomic>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <new>
#include <stdexcept>
#include <string>
#include <vector>

#include "calendar/runtime_error.h"
#include "features/calendars/year_calendar.h"
#include "features/queries/day_of_week.h"
#include "features/queries/days_apart.h"
#include "shell/shell.h"
#include "support/test_shell.h"

namespace {

// How many allocations succeed before the failing ones, or kNoFailure; and whether one failed.
// The replaced operator new can read no other state than this, so it lives at namespace scope
// and is changed only through FailingAllocations.
constexpr long kNoFailure = -1;
constinit std::atomic<long> allocations_to_fail_after{kNoFailure};
constinit std::atomic<bool> every_later_one_fails{false};
constinit std::atomic<bool> an_allocation_failed{false};

void* Allocate(std::size_t size) {
  const long left = allocations_to_fail_after.load();
  if (left == 0) {
    an_allocation_failed = true;
    if (!every_later_one_fails) {
      allocations_to_fail_after = kNoFailure;
    }
    throw std::bad_alloc();
  }
  if (left > 0) {
    allocations_to_fail_after = left - 1;
  }
  void* memory = std::malloc(size == 0 ? 1 : size);
  if (memory == nullptr) {
    throw std::bad_alloc();
  }
  return memory;
}

}  // namespace

// The replaceable allocation functions, without alignment (the project allocates no
// over-aligned type); each delete frees what its new allocated.
void* operator new(std::size_t size) {
  return Allocate(size);
}
void* operator new[](std::size_t size) {
  return Allocate(size);
}
void* operator new(std::size_t size, const std::nothrow_t& /*tag*/) noexcept {
  try {
    return Allocate(size);
  } catch (const std::bad_alloc&) {
    return nullptr;
  }
}
void* operator new[](std::size_t size, const std::nothrow_t& /*tag*/) noexcept {
  try {
    return Allocate(size);
  } catch (const std::bad_alloc&) {
    return nullptr;
  }
}
void operator delete(void* memory) noexcept {
  std::free(memory);
}
void operator delete[](void* memory) noexcept {
  std::free(memory);
}
void operator delete(void* memory, std::size_t /*size*/) noexcept {
  std::free(memory);
}
void operator delete[](void* memory, std::size_t /*size*/) noexcept {
  std::free(memory);
}
void operator delete(void* memory, const std::nothrow_t& /*tag*/) noexcept {
  std::free(memory);
}
void operator delete[](void* memory, const std::nothrow_t& /*tag*/) noexcept {
  std::free(memory);
}

namespace tallimere {
namespace {

using testing::HandlerRun;

// Makes allocations fail, from Start on until the end of its lifetime: the allocation after
// the first `succeed` ones, only that one or every one from it on. A run started inside its
// lifetime keeps failing through the trap, however the failure unwinds.
class FailingAllocations {
 public:
  enum class Mode : std::uint8_t { kOnlyThatOne, kEveryOneFromItOn };

  FailingAllocations() { an_allocation_failed = false; }
  FailingAllocations(long succeed, Mode mode) : FailingAllocations() { Start(succeed, mode); }
  FailingAllocations(const FailingAllocations&) = delete;
  FailingAllocations& operator=(const FailingAllocations&) = delete;
  ~FailingAllocations() { allocations_to_fail_after = kNoFailure; }

  static void Start(long succeed, Mode mode) {
    every_later_one_fails = mode == Mode::kEveryOneFromItOn;
    allocations_to_fail_after = succeed;
  }
  [[nodiscard]] static bool Failed() { return an_allocation_failed; }
};

// The box a run leaves when even its message could not be allocated: empty, red, 12 points,
// and a message by its outcome, so that the command line still exits with a failure.
OutputBox EmptyMessageBox() {
  return OutputBox{std::string{}, ErrorColour, kNormalPointSize, Outcome::kMessage};
}

TEST(AllocationFailureTest, MessageThatCannotBeAllocatedLeavesAnEmptyRedBox) {
  struct Case {
    const char* name;
    void (*fail)();
    std::int16_t number;
  };
  constexpr auto kNoMemory = FailingAllocations::Mode::kEveryOneFromItOn;
  // Each body has built part of a result before memory runs out; each exception is made
  // without memory or before memory fails, so that the trap sees it as it is.
  const Case kCases[] = {
      {"anything",
       [] {
         FailingAllocations::Start(0, kNoMemory);
         throw 42;
       },
       51},
      {"overflow",
       [] {
         const std::overflow_error error("x");
         FailingAllocations::Start(0, kNoMemory);
         // Made before memory fails, so not a temporary; the copy shares the text.
         // NOLINTNEXTLINE(cert-err09-cpp,cert-err61-cpp,misc-throw-by-value-catch-by-reference)
         throw error;
       },
       6},
      {"division",
       [] {
         FailingAllocations::Start(0, kNoMemory);
         throw RuntimeError(RuntimeErrorNumber::kDivisionByZero);  // takes no memory
       },
       11},
      {"memory",
       [] {
         FailingAllocations::Start(0, kNoMemory);
         static_cast<void>(std::string(100, 'x'));
       },
       7},
  };
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.name);
    HandlerRun run({});
    {
      const FailingAllocations no_memory;
      RunFeature(run.shell, kYearCalendarPointSize, [&run, &c] {
        ShowResult(run.shell, std::string(100, 'x'));
        c.fail();
      });
      EXPECT_TRUE(FailingAllocations::Failed());
    }
    EXPECT_EQ(run.shell.box, EmptyMessageBox());
    EXPECT_EQ(run.shell.err_code, c.number);
  }
}

// Real handlers with the k-th allocation of the run failing, for every k up to the run's last
// allocation: when only that allocation fails, the run ends with the result (k past the last)
// or with the trapped failure's message; when every allocation from it on fails, with the
// result or the empty red box. Never a part of the result, never a crash.
TEST(AllocationFailureTest, EveryAllocationOfAHandlerMayFail) {
  struct Case {
    const char* name;
    void (*show)(Shell&);
    std::vector<std::string> answers;
  };
  const std::vector<Case> cases{
      {"day of the week", &ShowDayOfWeek, {"25/12/1998"}},
      {"days apart", &ShowDaysApart, {"1/1/1998", "25/12/1998"}},
      {"year calendar", &ShowYearCalendar, {"2000"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    HandlerRun reference(c.answers);
    c.show(reference.shell);
    ASSERT_EQ(reference.shell.box.outcome, Outcome::kResult);

    for (const FailingAllocations::Mode mode :
         {FailingAllocations::Mode::kOnlyThatOne, FailingAllocations::Mode::kEveryOneFromItOn}) {
      const bool only_one = mode == FailingAllocations::Mode::kOnlyThatOne;
      SCOPED_TRACE(only_one ? "only that allocation fails" : "every one from it on fails");
      bool failed = true;
      long succeed = 0;
      for (; failed; ++succeed) {
        HandlerRun run(c.answers);
        {
          const FailingAllocations no_memory(succeed, mode);
          c.show(run.shell);
          failed = FailingAllocations::Failed();
        }
        if (!failed) {
          EXPECT_EQ(run.shell.box, reference.shell.box);
          break;
        }
        const OutputBox expected =
            only_one ? testing::MessageBox("Unknown VB error.") : EmptyMessageBox();
        if (run.shell.box != expected || run.shell.err_code != 7) {
          ADD_FAILURE() << "allocation " << succeed
                        << " failing: " << ::testing::PrintToString(run.shell.box) << ", error "
                        << run.shell.err_code;
          break;
        }
      }
      EXPECT_GT(succeed, 0);  // the handler allocates at all
    }
  }
}

}  // namespace
}  // namespace tallimere
