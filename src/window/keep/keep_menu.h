// SPDX-FileCopyrightText: Tallimere developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

// The output box's menu and the window's three actions on what the box shows: Copy, Print...
// and Save As..., whose keys work wherever the focus is in the window; the last two only while
// the box shows a result.
#pragma once

#include <QObject>
#include <memory>
#include <optional>

#include "window/keep/keeping.h"
#include "window/keep/last_folder.h"
#include "window/keep/saved_formats.h"

class QAction;
class QMenu;
class QPoint;
class QWidget;

namespace tallimere {

class OutputView;

class KeepMenu final : public QObject {
  Q_OBJECT

 public:
  // The actions become the window's; Copy copies the output box's text, and a print has the
  // box's face. Both must outlive the menu. The printing and saving are made at the first
  // Print... or Save As...; where they cannot be, a message box says why, and the next one
  // tries again.
  KeepMenu(QWidget& window, const OutputView& output, KeepingMaker make_keeping);
  ~KeepMenu() override;
  KeepMenu(const KeepMenu&) = delete;
  KeepMenu& operator=(const KeepMenu&) = delete;

  // The result the box shows now, or nothing (a message, the hint, a cancelled run, a run going
  // on): Print... and Save As... are for a result only.
  void keep(std::optional<KeptResult> result);

  // Opens the menu at a point on the screen, unless it is open already.
  void popup(const QPoint& where);

 private:
  void copy();
  void print();
  void save();
  // The printing and saving, made now if they are not yet; nullptr when they cannot be.
  Keeping* keeping();

  QWidget& window_;
  const OutputView& output_;
  std::optional<KeptResult> kept_;  // the last run's, while the box shows it
  QMenu* menu_ = nullptr;
  QAction* copy_ = nullptr;
  QAction* print_ = nullptr;
  QAction* save_ = nullptr;
  LastFolder folder_;  // where Save As and a print to a file offer to put the next file
  KeepingMaker make_keeping_;
  std::unique_ptr<Keeping> keeping_;  // kept from the first print or save to the last
};

}  // namespace tallimere
