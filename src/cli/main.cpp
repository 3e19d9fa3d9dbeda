// SPDX-FileCopyrightText: Tallimere developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include <sys/stat.h>
#include <sysexits.h>
#include <unistd.h>

#include <QCoreApplication>
#include <cstdint>
#include <istream>
#include <optional>
#include <ostream>
#include <system_error>

#include "cli/command_line.h"
#include "cli/standard_streams.h"

static_assert(tallimere::kExitIoError == EX_IOERR);

namespace {

// The bytes standard input holds from here to its end when a progress line belongs on
// standard error: standard input is a regular file, so its size is known, and standard error
// is a terminal that standard output is not (results shown there say how far a run is).
std::optional<std::uint64_t> ProgressInputBytes() {
  struct stat input {};
  if (isatty(STDERR_FILENO) != 1 || isatty(STDOUT_FILENO) == 1 ||
      fstat(STDIN_FILENO, &input) != 0 || !S_ISREG(input.st_mode)) {
    return std::nullopt;
  }
  const off_t start = lseek(STDIN_FILENO, 0, SEEK_CUR);
  const off_t size = input.st_size;
  return static_cast<std::uint64_t>(start >= 0 && start <= size ? size - start : size);
}

}  // namespace

int main(int argc, char* argv[]) {
  // Before anything opens a file that could take a closed standard stream's number.
  tallimere::GuardStandardDescriptors();
  const QCoreApplication app(argc, argv);
  tallimere::FileInputBuffer in_buffer(STDIN_FILENO);
  tallimere::FileOutputBuffer out_buffer(STDOUT_FILENO);
  tallimere::FileOutputBuffer err_buffer(STDERR_FILENO);
  std::istream in(&in_buffer);
  std::ostream out(&out_buffer);
  std::ostream err(&err_buffer);
  int status =
      tallimere::RunCommandLine(QCoreApplication::arguments(),
                                {in, out, err, isatty(STDIN_FILENO) == 1, ProgressInputBytes()});
  // A failed write that only the close reveals is a write error too; one is reported once.
  if (const std::error_code closed = tallimere::CloseStandardOutput();
      closed && status != tallimere::kExitIoError) {
    err << "tallimere-cli: write error: " << closed.message() << "\n" << std::flush;
    status = tallimere::kExitIoError;
  }
  return status;
}
