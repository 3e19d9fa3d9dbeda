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
#include <chrono>
#include <cstdio>
#include <string>
#include <string_view>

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

}  // namespace

int main(int argc, char** argv) {
  int first = 0;
  int last = 0;
  int year = 0;
  unsigned month = 0;
  unsigned day = 0;
  if (argc != 4 || std::sscanf(argv[1], "%d", &first) != 1 ||
      std::sscanf(argv[2], "%d", &last) != 1 ||
      std::sscanf(argv[3], "%d-%u-%u", &year, &month, &day) != 3) {
    std::fputs("usage: tallimere_bench_icalendar_limit FIRST LAST YYYY-MM-DD\n", stderr);
    return 2;
  }
  const chr::sys_seconds stamp{chr::sys_days{chr::year{year} / chr::month{month} / chr::day{day}}};
  try {
    return WriteAll(tallimere::bench::LibicalFridays(first, last, stamp)) ? 0 : 1;
  } catch (const std::exception& error) {
    std::fprintf(stderr, "tallimere_bench_icalendar_limit: %s\n", error.what());
    return 1;
  }
}
