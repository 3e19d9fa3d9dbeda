// SPDX-FileCopyrightText: Tallimere developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

// The command line's floor: the least a Qt Core program can do, start a QCoreApplication and
// print one number, built with the same compiler, flags and toolkit as tallimere-cli.
#include <QCoreApplication>
#include <iostream>

int main(int argc, char* argv[]) {
  const QCoreApplication app(argc, argv);
  std::cout << QCoreApplication::arguments().size() << '\n';
  return 0;
}
