// SPDX-FileCopyrightText: Tallimere developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "monkey_memory.h"

#include <cstddef>
#include <fstream>

#if defined(__SANITIZE_ADDRESS__)
#define TALLIMERE_MONKEY_ASAN 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define TALLIMERE_MONKEY_ASAN 1
#endif
#endif

#if defined(TALLIMERE_MONKEY_ASAN)
// The sanitizer's runtime counts what is allocated and not freed, quarantine aside. Declared
// here because GCC ships the sanitizer runtime without its interface headers.
extern "C" std::size_t __sanitizer_get_current_allocated_bytes();
#elif defined(__GLIBC__)
#include <malloc.h>
#endif
#include <unistd.h>

namespace tallimere::testing::monkey {

MemoryUse MeasureMemory() {
  MemoryUse use;
  std::ifstream statm("/proc/self/statm");
  long pages = 0;
  long resident = 0;
  if (statm >> pages >> resident) {
    use.resident_mb =
        static_cast<double>(resident) * static_cast<double>(sysconf(_SC_PAGESIZE)) / kMb;
  }
#if defined(TALLIMERE_MONKEY_ASAN)
  use.heap_mb = static_cast<double>(__sanitizer_get_current_allocated_bytes()) / kMb;
#elif defined(__GLIBC__)
  malloc_trim(0);  // hand freed pages back, so the resident size follows what is held
  const struct mallinfo2 info = mallinfo2();
  use.heap_mb = static_cast<double>(info.uordblks + info.hblkhd) / kMb;
#endif
  return use;
}

bool ResidentSizeCounts() {
#if defined(TALLIMERE_MONKEY_ASAN)
  return false;
#else
  return true;
#endif
}

}  // namespace tallimere::testing::monkey
