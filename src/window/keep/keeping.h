// SPDX-FileCopyrightText: Tallimere developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

// Printing and saving a kept result: what Print... and Save As... of the output box's menu do.
// They need Qt's printing and the renderings of src/formats (libical), which the rest of the
// window does not: the window program loads them as a module of their own at the first Print...
// or Save As... (window/keep/keeping_module.h), so that those libraries are not loaded, nor
// their symbols bound, on the way to the window's first frame.
#pragma once

#include <QString>
#include <functional>
#include <memory>

class QFont;
class QWidget;

namespace tallimere {

class LastFolder;
struct KeptResult;

class Keeping {
 public:
  Keeping() = default;
  virtual ~Keeping() = default;
  Keeping(const Keeping&) = delete;
  Keeping& operator=(const Keeping&) = delete;
  Keeping(Keeping&&) = delete;
  Keeping& operator=(Keeping&&) = delete;

  // As ResultPrinter::print and ResultSaver::save (window/keep/result_printer.h, result_saver.h).
  virtual void print(QWidget& window, const KeptResult& result, const QFont& face,
                     LastFolder& folder) = 0;
  virtual void save(QWidget& window, const KeptResult& result, LastFolder& folder) = 0;
};

// Makes the printing and saving, or gives nothing and puts in `reason` why it cannot.
using KeepingMaker = std::function<std::unique_ptr<Keeping>(QString& reason)>;

// The printing and saving linked into the program itself (the library tallimere_window_keep),
// as the tests and the benchmarks have them. Never fails.
std::unique_ptr<Keeping> LinkedKeeping(QString& reason);

}  // namespace tallimere
