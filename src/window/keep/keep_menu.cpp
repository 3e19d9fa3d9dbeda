// SPDX-FileCopyrightText: Tallimere developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "window/keep/keep_menu.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QKeySequence>
#include <QList>
#include <QMenu>
#include <QMessageBox>
#include <QPoint>
#include <QProxyStyle>
#include <QString>
#include <QStyle>
#include <QStyleFactory>
#include <QWidget>
#include <utility>

#include "window/keep/keeping.h"
#include "window/output/output_view.h"

namespace tallimere {
namespace {

// The application's style, but that a disabled item of a menu can be its active one, as on a
// period desktop.
class ActiveDisabledStyle final : public QProxyStyle {
 public:
  explicit ActiveDisabledStyle(QStyle* base) : QProxyStyle(base) {}

  int styleHint(StyleHint hint, const QStyleOption* option, const QWidget* widget,
                QStyleHintReturn* data) const override {
    if (hint == SH_Menu_AllowActiveAndDisabled) {
      return 1;
    }
    return QProxyStyle::styleHint(hint, option, widget, data);
  }
};

// The output box's menu, as a period menu walks: Up and Down (Home and End) move over every
// item, a disabled one too, which shows grey and does nothing, so that a screen reader says
// each item, Print... and Save As... also while there is nothing to print or save.
class ResultMenu final : public QMenu {
 public:
  using QMenu::QMenu;

 protected:
  void keyPressEvent(QKeyEvent* event) override {
    QList<QAction*> items;
    for (QAction* action : actions()) {
      if (!action->isSeparator() && action->isVisible()) {
        items << action;
      }
    }
    const qsizetype at = items.indexOf(activeAction());
    const qsizetype count = items.size();
    qsizetype next = -1;
    if (event->modifiers() == Qt::NoModifier && count > 0) {
      switch (event->key()) {
        case Qt::Key_Down:
          next = at < 0 ? 0 : (at + 1) % count;
          break;
        case Qt::Key_Up:
          next = at < 0 ? count - 1 : (at + count - 1) % count;
          break;
        case Qt::Key_Home:
          next = 0;
          break;
        case Qt::Key_End:
          next = count - 1;
          break;
        default:
          break;
      }
    }
    if (next < 0) {
      QMenu::keyPressEvent(event);
      return;
    }
    setActiveAction(items[next]);
    event->accept();
  }
};

}  // namespace

KeepMenu::KeepMenu(QWidget& window, const OutputView& output, KeepingMaker make_keeping)
    : QObject(&window), window_(window), output_(output), make_keeping_(std::move(make_keeping)) {
  // The window's own actions, so their keys work wherever the focus is in it. The object's name
  // is Latin-1 and never shown; the text is the menu's, translated.
  const auto create = [this](QLatin1StringView name, const QString& text,
                             QKeySequence::StandardKey key, void (KeepMenu::*run)()) {
    auto* action = new QAction(text, &window_);
    action->setObjectName(name);
    action->setShortcut(key);
    action->setShortcutContext(Qt::WindowShortcut);
    connect(action, &QAction::triggered, this, run);
    window_.addAction(action);
    return action;
  };
  copy_ = create(QLatin1StringView("Copy"), tr("&Copy"), QKeySequence::Copy, &KeepMenu::copy);
  print_ =
      create(QLatin1StringView("Print"), tr("&Print\u2026"), QKeySequence::Print, &KeepMenu::print);
  save_ = create(QLatin1StringView("SaveAs"), tr("Save &As\u2026"), QKeySequence::Save,
                 &KeepMenu::save);

  menu_ = new ResultMenu(&window_);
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
    // In the application's style of the moment, which lets the arrows onto disabled items.
    const QString style = QApplication::style()->name();
    const auto* shown = qobject_cast<const QProxyStyle*>(menu_->style());
    if (shown == nullptr || shown->baseStyle()->name() != style) {
      auto* fresh = new ActiveDisabledStyle(QStyleFactory::create(style));
      fresh->setParent(menu_);
      QStyle* old = menu_->style();
      menu_->setStyle(fresh);
      if (old->parent() == menu_) {
        delete old;
      }
    }
    menu_->popup(where);
    // Open with its first item active, which a screen reader says at once (and which Enter
    // takes), as a menu opened from the keyboard does on other desktops.
    menu_->setActiveAction(copy_);
  }
}

void KeepMenu::copy() {
  QGuiApplication::clipboard()->setText(ClipboardText(output_));
}

Keeping* KeepMenu::keeping() {
  if (!keeping_) {
    QString reason;
    keeping_ = make_keeping_(reason);
    if (!keeping_) {
      QMessageBox message(QMessageBox::Warning, tr("Tallimere"),
                          tr("The result cannot be printed or saved: Tallimere's part that "
                             "prints and saves could not be loaded."),
                          QMessageBox::Ok, &window_);
      message.setObjectName(QStringLiteral("KeepingMissing"));
      message.setInformativeText(reason);
      message.exec();
    }
  }
  return keeping_.get();
}

void KeepMenu::print() {
  if (kept_) {
    if (Keeping* keeping = this->keeping()) {
      keeping->print(window_, *kept_, output_.font(), folder_);
    }
  }
}

void KeepMenu::save() {
  if (kept_) {
    if (Keeping* keeping = this->keeping()) {
      keeping->save(window_, *kept_, folder_);
    }
  }
}

}  // namespace tallimere
