// SPDX-FileCopyrightText: Tallimere developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "cli/checked_output.h"

#include <ios>
#include <optional>
#include <ostream>
#include <streambuf>
#include <string>
#include <string_view>
#include <system_error>

#include "cli/standard_streams.h"

namespace tallimere {

std::optional<WriteError> WriteAll(std::ostream& out, std::string_view text) {
  std::string reason;
  try {
    std::streambuf* buffer = out.rdbuf();
    const auto size = static_cast<std::streamsize>(text.size());
    if (buffer != nullptr && out.good() && buffer->sputn(text.data(), size) == size &&
        buffer->pubsync() == 0) {
      return std::nullopt;
    }
  } catch (const std::system_error& error) {
    reason = ": " + error.code().message();
  }
  return WriteError{reason};
}

std::optional<WriteError> CheckStillRead(std::ostream& out) {
  auto* file = dynamic_cast<FileOutputBuffer*>(out.rdbuf());
  if (file == nullptr) {
    return std::nullopt;  // no descriptor: a string, which has no reader to lose
  }
  try {
    file->CheckReader();
  } catch (const std::system_error& error) {
    return WriteError{": " + error.code().message()};
  }
  return std::nullopt;
}

std::string WriteErrorLine(const WriteError& error) {
  return "tallimere-cli: write error" + error.reason + "\n";
}

std::string ReadErrorLine(const std::system_error& error) {
  return "tallimere-cli: read error: " + error.code().message() + "\n";
}

}  // namespace tallimere
