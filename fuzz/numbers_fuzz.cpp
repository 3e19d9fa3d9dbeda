// SPDX-FileCopyrightText: Tallimere developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

// Fuzzes the numeric test and ParseYear. A text that passes the test has a value (never NaN),
// and both readers of its digits (from_chars, and strtod, which the WebAssembly build uses)
// give that value to the bit; ParseYear either returns 0 with exactly one message line in the
// error colour at 12 points, or a year from 1753 to 9999 with the box untouched.
#include <bit>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "features/calendars/year_calendar.h"
#include "shell/messages.h"
#include "shell/numbers.h"
#include "shell/shell.h"

namespace {

class NoPrompter final : public tallimere::Prompter {
 public:
  std::string AskText(std::string_view, std::string_view, std::string_view) override { return {}; }
};

[[noreturn]] void Finding() {
  __builtin_trap();
}

bool IsYearMessage(const std::string& text) {
  for (const int code : {1, 5, 6, 8}) {
    if (text == tallimere::InputErrorMessage(static_cast<std::int16_t>(code))) {
      return true;
    }
  }
  return false;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  if (tallimere::IsNumberText(text)) {
    const double value = tallimere::NumberValue(text);
    if (std::isnan(value)) {
      Finding();
    }
    namespace detail = tallimere::detail;
    if constexpr (detail::kHasFloatFromChars) {
      const double portable = detail::NumberValueWith(text, detail::DecimalReader::kStrtod);
      if (std::bit_cast<std::uint64_t>(portable) != std::bit_cast<std::uint64_t>(value)) {
        Finding();
      }
    }
  }
  NoPrompter prompter;
  const tallimere::FixedClock clock(tallimere::DateTimeValue{});
  tallimere::Shell shell(prompter, clock, tallimere::DefaultDateSettings());
  const tallimere::OutputBox before{"before", tallimere::NormalColour,
                                    tallimere::kYearCalendarPointSize};
  shell.box = before;
  const std::int16_t year = tallimere::ParseYear(shell, text);
  if (year == 0) {
    if (shell.box.colour != tallimere::ErrorColour ||
        shell.box.point_size != tallimere::kNormalPointSize || !IsYearMessage(shell.box.text)) {
      Finding();
    }
  } else if (year < tallimere::MinYear || year > tallimere::MaxYear || !(shell.box == before)) {
    Finding();
  }
  return 0;
}
