// SPDX-FileCopyrightText: Tallimere developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

// Answers the prompt dialogs that open while a test presses a button: it watches for the active
// modal dialog, notes what the dialog showed, types the next scripted answer and closes the
// dialog the scripted way. Once the script runs out it cancels, so a test never hangs on a
// dialog it did not expect.
#pragma once

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPoint>
#include <QPushButton>
#include <QString>
#include <QTest>
#include <QTimer>
#include <functional>
#include <optional>
#include <utility>
#include <vector>

#include "window/output/output_view.h"
#include "window/prompt_dialog.h"

namespace tallimere::testing {

enum class Finish { kOk, kEnter, kCancel, kEscape, kClose };

struct Answer {
  std::optional<QString> typed;  // typed into the emptied field; nullopt leaves the field as is
  Finish finish = Finish::kOk;
};

inline Answer Typed(QString text, Finish finish = Finish::kOk) {
  return Answer{std::move(text), finish};
}
inline Answer Cancelled() {
  return Answer{std::nullopt, Finish::kCancel};
}

// What one dialog showed when it opened.
struct SeenDialog {
  QString title;
  QString prompt;
  QString default_text;
  QPoint position;
  bool application_modal = false;
  QString output_meanwhile;  // the watched output box's text while the dialog was open
};

class DialogDriver {
 public:
  explicit DialogDriver(std::vector<Answer> answers, const OutputView* output = nullptr)
      : answers_(std::move(answers)), output_(output) {
    timer_.setInterval(0);
    QObject::connect(&timer_, &QTimer::timeout, [this] { poll(); });
    timer_.start();
  }

  DialogDriver(const DialogDriver&) = delete;
  DialogDriver& operator=(const DialogDriver&) = delete;

  // Runs with each dialog just before it is answered.
  void onOpen(std::function<void(PromptDialog&)> hook) { on_open_ = std::move(hook); }

  [[nodiscard]] const std::vector<SeenDialog>& seen() const { return seen_; }

 private:
  void poll() {
    auto* dialog = qobject_cast<PromptDialog*>(QApplication::activeModalWidget());
    if (dialog == nullptr || !dialog->isVisible()) {
      return;
    }
    auto* field = dialog->findChild<QLineEdit*>(QStringLiteral("Answer"));
    const auto* prompt = dialog->findChild<QLabel*>(QStringLiteral("Prompt"));
    seen_.push_back(SeenDialog{dialog->windowTitle(),
                               prompt != nullptr ? prompt->text() : QString(),
                               field != nullptr ? field->text() : QString(), dialog->pos(),
                               dialog->windowModality() == Qt::ApplicationModal,
                               output_ != nullptr ? output_->text() : QString()});
    if (on_open_) {
      on_open_(*dialog);
    }
    const Answer answer =
        next_ < answers_.size() ? answers_[next_++] : Answer{std::nullopt, Finish::kCancel};
    if (answer.typed.has_value() && field != nullptr) {
      field->clear();
      QTest::keyClicks(field, *answer.typed);
    }
    switch (answer.finish) {
      case Finish::kOk:
        QTest::mouseClick(dialog->findChild<QPushButton*>(QStringLiteral("OK")), Qt::LeftButton);
        break;
      case Finish::kEnter:
        QTest::keyClick(field, Qt::Key_Return);
        break;
      case Finish::kCancel:
        QTest::mouseClick(dialog->findChild<QPushButton*>(QStringLiteral("Cancel")),
                          Qt::LeftButton);
        break;
      case Finish::kEscape:
        QTest::keyClick(dialog, Qt::Key_Escape);
        break;
      case Finish::kClose:
        dialog->close();
        break;
    }
    if (dialog->isVisible()) {
      dialog->reject();  // whatever the script did, never leave a dialog waiting
    }
  }

  std::vector<Answer> answers_;
  std::size_t next_ = 0;
  const OutputView* output_;
  std::function<void(PromptDialog&)> on_open_;
  std::vector<SeenDialog> seen_;
  QTimer timer_;
};

// Opens the prompt as Day of the Week asks, with nothing typed, over no window; a DialogDriver
// answers it.
inline QString AskAsDayOfTheWeek() {
  return PromptDialog::ask(
      {.title = QStringLiteral("Day of the Week"),
       .prompt = QStringLiteral(
           "Input a date in your national short date format (e.g. d/m/y in the UK)")});
}

}  // namespace tallimere::testing
