// Fuzzes the reading of typed dates under each field order. The first byte picks the order;
// the rest is the typed text. A text is either refused with the invalid-date error or read as
// a real date of years 1 to 9999 that reads back from its own ISO form.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "calendar/date_services.h"
#include "calendar/runtime_error.h"

namespace {

using tallimere::DateSettings;
using tallimere::FieldOrder;

DateSettings SettingsFor(std::uint8_t selector) {
  switch (selector % 4) {
    case 0:
      return {FieldOrder::kDayMonthYear, "dd/MM/yyyy", "/", "HH:mm:ss"};
    case 1:
      return {FieldOrder::kMonthDayYear, "M/d/yyyy", "/", "h:mm:ss AP"};
    case 2:
      return {FieldOrder::kYearMonthDay, "yyyy-MM-dd", "-", "HH:mm:ss"};
    default:
      // Hungarian: a full stop and a blank between the fields, a full stop after the last.
      return tallimere::DateSettingsFromPatterns("yyyy. MM. dd.", "H:mm");
  }
}

[[noreturn]] void Finding() {
  __builtin_trap();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size == 0) {
    return 0;
  }
  const DateSettings settings = SettingsFor(data[0]);
  const std::string_view text(reinterpret_cast<const char*>(data + 1), size - 1);
  try {
    const tallimere::DateValue date = tallimere::ReadDate(text, settings);
    const std::int16_t year = tallimere::YearOf(date);
    if (year < 1 || year > 9999) {
      Finding();
    }
    const DateSettings iso{FieldOrder::kYearMonthDay, "yyyy-MM-dd", "-", "HH:mm:ss"};
    if (tallimere::ReadDate(tallimere::ShortDateText(date, iso), iso) != date) {
      Finding();
    }
  } catch (const tallimere::RuntimeError& error) {
    if (error.Number() != tallimere::RuntimeErrorNumber::kTypeMismatch) {
      Finding();
    }
  }
  return 0;
}
