// SPDX-FileCopyrightText: Tallimere developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

// Handles the modal dialogs that open while a test acts, one scripted step each, in the order
// they open: a step gets the dialog and does what a user would (chooses a file and accepts,
// answers a question, reads what it shows). A step runs from the event loop after the dialog
// is found, so whatever dialog it opens in turn is found and handled the same way. Once the
// steps run out every further dialog is rejected, so a test never hangs on one it did not
// expect; the count of dialogs seen tells it that it came.
#pragma once

#include <QApplication>
#include <QDialog>
#include <QPointer>
#include <QTimer>
#include <QWidget>
#include <algorithm>
#include <functional>
#include <utility>
#include <vector>

namespace tallimere::testing {

class ModalDriver {
 public:
  using Step = std::function<void(QWidget& dialog)>;

  explicit ModalDriver(std::vector<Step> steps) : steps_(std::move(steps)) {
    timer_.setInterval(0);
    QObject::connect(&timer_, &QTimer::timeout, [this] { poll(); });
    timer_.start();
  }

  ModalDriver(const ModalDriver&) = delete;
  ModalDriver& operator=(const ModalDriver&) = delete;

  // The dialogs that opened, in order, scripted or not.
  [[nodiscard]] std::size_t seen() const { return seen_.size(); }

 private:
  void poll() {
    QWidget* dialog = QApplication::activeModalWidget();
    if (dialog == nullptr || !dialog->isVisible() ||
        std::find(seen_.begin(), seen_.end(), dialog) != seen_.end()) {
      return;
    }
    seen_.emplace_back(dialog);
    const std::size_t step = seen_.size() - 1;
    QPointer<QWidget> target(dialog);
    QTimer::singleShot(0, dialog, [this, step, target] {
      if (target.isNull()) {
        return;
      }
      if (step < steps_.size()) {
        steps_[step](*target);
      } else if (auto* unexpected = qobject_cast<QDialog*>(target.data())) {
        unexpected->reject();
      } else {
        target->close();
      }
    });
  }

  std::vector<Step> steps_;
  std::vector<QPointer<QWidget>> seen_;
  QTimer timer_;
};

}  // namespace tallimere::testing
