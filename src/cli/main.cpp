// SPDX-FileCopyrightText: Tallimere developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include <sysexits.h>
#include <unistd.h>

#include <QCoreApplication>
#include <istream>
#include <ostream>
#include <system_error>

#include "cli/command_line.h"
#include "cli/standard_streams.h"

static_assert(tallimere::kExitIoError == EX_IOERR);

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
  int status = tallimere::RunCommandLine(QCoreApplication::arguments(),
                                         {in, out, err, isatty(STDIN_FILENO) == 1});
  // A failed write that only the close reveals is a write error too; one is reported once.
  if (const std::error_code closed = tallimere::CloseStandardOutput();
      closed && status != tallimere::kExitIoError) {
    err << "tallimere-cli: write error: " << closed.message() << "\n" << std::flush;
    status = tallimere::kExitIoError;
  }
  return status;
}
