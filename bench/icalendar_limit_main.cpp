// SPDX-FileCopyrightText: Tallimere developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

// The whole-process limit of `tallimere-cli --format ics --today TODAY friday-13th FIRST LAST`:
// the same calendar written through libical alone (icalendar_limit.h), stamped at midnight
// UTC of TODAY, as --today stamps it, and written to standard output in one piece.
//
//   tallimere_bench_icalendar_limit FIRST LAST YYYY-MM-DD > OUTPUT
#include <unistd.h>

#include <cerrno>
#include <charconv>
#include <chrono>
#include <cstdio>
#include <exception>
#include <optional>
#include <string>
#include <string_view>
#include <system_error>

#include "icalendar_limit.h"

namespace {

namespace chr = std::chrono;

bool WriteAll(std::string_view bytes) {
  while (!bytes.empty()) {
    const ssize_t written = write(STDOUT_FILENO, bytes.data(), bytes.size());
    if (written < 0 && errno == EINTR) {
      continue;
    }
    if (written <= 0) {
      return false;
    }
    bytes.remove_prefix(static_cast<std::size_t>(written));
  }
  return true;
}

// The whole argument as a number, or nothing.
template <typename Number>
std::optional<Number> NumberOf(std::string_view text) {
  Number number{};
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), number);
  if (error != std::errc() || end != text.data() + text.size()) {
    return std::nullopt;
  }
  return number;
}

}  // namespace

int main(int argc, char** argv) {
  const std::string_view today = argc == 4 ? argv[3] : "";
  const auto first = argc == 4 ? NumberOf<int>(argv[1]) : std::nullopt;
  const auto last = argc == 4 ? NumberOf<int>(argv[2]) : std::nullopt;
  const auto year = today.size() == 10 ? NumberOf<int>(today.substr(0, 4)) : std::nullopt;
  const auto month = today.size() == 10 ? NumberOf<unsigned>(today.substr(5, 2)) : std::nullopt;
  const auto day = today.size() == 10 ? NumberOf<unsigned>(today.substr(8, 2)) : std::nullopt;
  if (!first || !last || !year || !month || !day) {
    static_cast<void>(
        std::fputs("usage: tallimere_bench_icalendar_limit FIRST LAST YYYY-MM-DD\n", stderr));
    return 2;
  }
  const chr::sys_seconds stamp{
      chr::sys_days{chr::year{*year} / chr::month{*month} / chr::day{*day}}};
  try {
    return WriteAll(tallimere::bench::LibicalFridays(*first, *last, stamp)) ? 0 : 1;
  } catch (const std::exception& error) {
    static_cast<void>(std::fprintf(stderr, "tallimere_bench_icalendar_limit: %s\n", error.what()));
    return 1;
  }
}
