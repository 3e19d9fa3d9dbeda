// SPDX-FileCopyrightText: Tallimere developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

// The monkey's allocator probes: how much the process holds, measured the same way before and
// after the presses.
#pragma once

namespace tallimere::testing::monkey {

inline constexpr double kMb = 1024.0 * 1024.0;

struct MemoryUse {
  double resident_mb = 0;
  double heap_mb = 0;  // held by the program: allocated and not yet freed
};

// The resident size and what the heap holds now. Under AddressSanitizer the heap is the
// sanitizer's count; with glibc, freed pages are handed back first.
MemoryUse MeasureMemory();

// Whether the resident size follows what the program holds: not under the sanitizer, which
// keeps freed memory in quarantine.
bool ResidentSizeCounts();

}  // namespace tallimere::testing::monkey
