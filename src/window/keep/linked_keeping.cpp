// SPDX-FileCopyrightText: Tallimere developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include <QFont>
#include <QString>
#include <QWidget>
#include <memory>

#include "window/keep/keeping.h"
#include "window/keep/last_folder.h"
#include "window/keep/result_printer.h"
#include "window/keep/result_saver.h"
#include "window/keep/saved_formats.h"

namespace tallimere {
namespace {

class PrinterAndSaver final : public Keeping {
 public:
  void print(QWidget& window, const KeptResult& result, const QFont& face,
             LastFolder& folder) override {
    printer_.print(window, result, face, folder);
  }
  void save(QWidget& window, const KeptResult& result, LastFolder& folder) override {
    saver_.save(window, result, folder);
  }

 private:
  ResultPrinter printer_;  // keeps the printer's settings from one print to the next
  ResultSaver saver_;      // keeps the format chosen last
};

}  // namespace

std::unique_ptr<Keeping> LinkedKeeping(QString& /*reason*/) {
  return std::make_unique<PrinterAndSaver>();
}

}  // namespace tallimere
