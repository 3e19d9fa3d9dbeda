// SPDX-FileCopyrightText: Tallimere developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

// Printing a kept result: Qt's print preview over the window's one printer, whose print dialog
// prints the result on paper or to a PDF file.
#pragma once

#include <QCoreApplication>
#include <QFont>
#include <memory>

#include "window/keep/saved_formats.h"

class QPrinter;
class QWidget;

namespace tallimere {

class ResultPrinter {
  Q_DECLARE_TR_FUNCTIONS(ResultPrinter)

 public:
  ResultPrinter();
  ~ResultPrinter();
  ResultPrinter(const ResultPrinter&) = delete;
  ResultPrinter& operator=(const ResultPrinter&) = delete;

  // Opens the print preview of the result over the window, its text in the face (the output
  // box's, at the result's point size). A printer that does not start, or a PDF file that is
  // not written whole, is reported in a message box.
  void print(QWidget& window, const KeptResult& result, const QFont& face);

 private:
  std::unique_ptr<QPrinter> printer_;  // made at the first print; keeps its settings until closed
};

}  // namespace tallimere
