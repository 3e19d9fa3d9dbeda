// SPDX-FileCopyrightText: Tallimere developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "support/expected_output.h"

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>

namespace tallimere::testing {

std::string ExpectedOutput(std::string_view path) {
  const std::string file_name = std::string(TALLIMERE_EXPECTED_DIR) + "/" + std::string(path);
  // Binary mode rules out any newline translation, so the CR LF endings of texts/ reach the caller
  // as stored.
  std::ifstream file(file_name, std::ios::binary);
  if (!file) {
    // ADD_FAILURE is non-fatal: the test is marked failed but runs on, so a value must still be
    // returned.
    ADD_FAILURE() << "cannot read " << file_name;
    return {};
  }
  return {std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
}

}  // namespace tallimere::testing
