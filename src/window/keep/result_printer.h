// SPDX-FileCopyrightText: Tallimere developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

// Printing a kept result: Qt's print preview over the window's one printer, whose print dialog
// prints the result on paper or to a PDF file. The preview is for the keyboard too: it opens with
// the focus on its Print button, whose Enter or Ctrl+P opens the print dialog, and Tab walks its
// other buttons (Page setup just before Print).
#pragma once

#include <QCoreApplication>
#include <QFont>
#include <memory>

#include "window/keep/saved_formats.h"

class QPrintPreviewDialog;
class QPrinter;
class QWidget;

namespace tallimere {

class LastFolder;
struct PrintedResult;

class ResultPrinter {
  Q_DECLARE_TR_FUNCTIONS(ResultPrinter)

 public:
  ResultPrinter();
  ~ResultPrinter();
  ResultPrinter(const ResultPrinter&) = delete;
  ResultPrinter& operator=(const ResultPrinter&) = delete;

  // Opens the print preview of the result over the window, its text in the face (the output
  // box's, at the result's point size). Printed to a file, the PDF is made whole first and then
  // written as a saved file is (window/keep/file_writing.h), where the print dialog offers the
  // folder the last file went to. A printer that does not start, or a file that cannot be
  // written, is reported in a message box with the reason.
  void print(QWidget& window, const KeptResult& result, const QFont& face, LastFolder& folder);

 private:
  // The print dialog over the preview, and the print it asks for.
  void printFrom(QPrintPreviewDialog& preview, const PrintedResult& printed, LastFolder& folder);

  std::unique_ptr<QPrinter> printer_;  // made at the first print; keeps its settings until closed
};

}  // namespace tallimere
