// SPDX-FileCopyrightText: Tallimere developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

// The clock a run of tallimere-cli sees, one run or one a line: with --today, noon of that day;
// else the system's.
#pragma once

#include <chrono>
#include <memory>
#include <optional>

#include "calendar/date_services.h"

namespace tallimere {

inline std::unique_ptr<Clock> RunClock(const std::optional<DateValue>& today) {
  if (today) {
    return std::make_unique<FixedClock>(DateTimeValue{*today} + std::chrono::hours{12});
  }
  return std::make_unique<SystemClock>();
}

}  // namespace tallimere
