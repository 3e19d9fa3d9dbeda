// SPDX-FileCopyrightText: Tallimere developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "window/keep/keep_menu.h"

#include <QAction>
#include <QClipboard>
#include <QGuiApplication>
#include <QKeySequence>
#include <QMenu>
#include <QPoint>
#include <QString>
#include <QWidget>
#include <utility>

#include "window/output/output_view.h"

namespace tallimere {

KeepMenu::KeepMenu(QWidget& window, const OutputView& output)
    : QObject(&window), window_(window), output_(output) {
  // The window's own actions, so their keys work wherever the focus is in it.
  const auto create = [this](const QString& name, const QString& text,
                             QKeySequence::StandardKey key, void (KeepMenu::*run)()) {
    auto* action = new QAction(text, &window_);
    action->setObjectName(name);
    action->setShortcut(key);
    action->setShortcutContext(Qt::WindowShortcut);
    connect(action, &QAction::triggered, this, run);
    window_.addAction(action);
    return action;
  };
  copy_ = create(QStringLiteral("Copy"), tr("&Copy"), QKeySequence::Copy, &KeepMenu::copy);
  print_ =
      create(QStringLiteral("Print"), tr("&Print\u2026"), QKeySequence::Print, &KeepMenu::print);
  save_ =
      create(QStringLiteral("SaveAs"), tr("Save &As\u2026"), QKeySequence::Save, &KeepMenu::save);

  menu_ = new QMenu(&window_);
  menu_->setObjectName(QStringLiteral("ResultMenu"));
  menu_->setAccessibleName(tr("Result"));
  menu_->setAccessibleDescription(tr("Copy, print or save the result"));
  menu_->addActions({copy_, print_, save_});
  keep(std::nullopt);
}

KeepMenu::~KeepMenu() = default;

void KeepMenu::keep(std::optional<KeptResult> result) {
  kept_ = std::move(result);
  // A message, the hint or a cancelled run has nothing to print or save.
  print_->setEnabled(kept_.has_value());
  save_->setEnabled(kept_.has_value());
}

void KeepMenu::popup(const QPoint& where) {
  if (!menu_->isVisible()) {  // a platform may send both the key and its menu event
    menu_->popup(where);
  }
}

void KeepMenu::copy() {
  QGuiApplication::clipboard()->setText(ClipboardText(output_));
}

void KeepMenu::print() {
  if (kept_) {
    printer_.print(window_, *kept_, output_.font(), folder_);
  }
}

void KeepMenu::save() {
  if (kept_) {
    saver_.save(window_, *kept_, folder_);
  }
}

}  // namespace tallimere
