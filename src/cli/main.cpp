#include <QCoreApplication>
#include <iostream>
#include <unistd.h>

#include "cli/command_line.h"

int main(int argc, char* argv[]) {
  const QCoreApplication app(argc, argv);
  return tallimere::RunCommandLine(
      QCoreApplication::arguments(),
      {std::cin, std::cout, std::cerr, isatty(STDIN_FILENO) == 1});
}
