// SPDX-FileCopyrightText: Tallimere developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include <unistd.h>

#include <QCoreApplication>
#include <iostream>

#include "cli/command_line.h"

int main(int argc, char* argv[]) {
  const QCoreApplication app(argc, argv);
  return tallimere::RunCommandLine(QCoreApplication::arguments(),
                                   {std::cin, std::cout, std::cerr, isatty(STDIN_FILENO) == 1});
}
