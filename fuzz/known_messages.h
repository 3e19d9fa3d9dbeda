// SPDX-FileCopyrightText: Tallimere developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

// The one-line messages a feature may end with, for the fuzz targets' checks.
#pragma once

#include <algorithm>
#include <cstdint>
#include <string>
#include <vector>

#include "shell/messages.h"

namespace tallimere::fuzzing {

// The message of every input error code and runtime error number, including the texts for a
// code or number without a message of its own.
inline std::vector<std::string> KnownMessages() {
  std::vector<std::string> messages;
  for (std::int16_t code = 0; code <= 10; ++code) {
    messages.push_back(InputErrorMessage(code));
  }
  for (const int number : {5, 6, 7, 11, 13}) {
    messages.push_back(RuntimeErrorMessage(static_cast<std::int16_t>(number)));
  }
  return messages;
}

inline bool IsKnownMessage(const std::string& text) {
  const std::vector<std::string> messages = KnownMessages();
  return std::find(messages.begin(), messages.end(), text) != messages.end();
}

}  // namespace tallimere::fuzzing
