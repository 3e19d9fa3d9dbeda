// SPDX-FileCopyrightText: Tallimere developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

// The prompt dialog every feature asks its questions with, and the Prompter that shows it.
#pragma once

#include <QDialog>
#include <QString>
#include <functional>
#include <string>
#include <string_view>

#include "shell/shell.h"

class QLabel;
class QLineEdit;
class QPushButton;

namespace tallimere {

// A modal dialog with a title, the prompt text, one edit field holding the default answer, and
// OK and Cancel. The top-left corner of its frame stands at (6100, 1500) twips on the screen
// where the windowing system lets a program place its windows (X11). A Wayland compositor
// places every window itself: there the dialog is a transient child of the window it asks over
// (its parent), which the compositor keeps above that window and may centre over it (GNOME and
// KDE do; weston places it anywhere on the screen).
// OK or Enter accepts the field's text as typed; Cancel, Escape and closing the dialog answer
// the empty text. It has the window's 3D look under every style and palette: grey faces, the
// same 3D buttons and bold Arial, a sunken field, no icons.
class PromptDialog final : public QDialog {
  Q_OBJECT

 public:
  // Its three texts, each named where it is given ({.title = ..., .prompt = ...}).
  struct Texts {
    QString title;
    QString prompt;
    QString default_text{};  // none unless given
  };

  explicit PromptDialog(const Texts& texts, QWidget* parent = nullptr);

  // Shows the dialog and waits for the answer.
  static QString ask(const Texts& texts, QWidget* parent = nullptr);

  // Where the dialog's top-left corner goes on the given screen's coordinates.
  static QPoint screenPosition(const QWidget* parent);

  [[nodiscard]] QString answer() const;

 private:
  void createControls(const Texts& texts);

  QLabel* prompt_ = nullptr;
  QLineEdit* field_ = nullptr;
  QPushButton* ok_ = nullptr;
  QPushButton* cancel_ = nullptr;
};

// Asks through the prompt dialog over the given window. before_asking runs first each time, so
// the window can show the box the feature has just prepared while the dialog waits.
class DialogPrompter final : public Prompter {
 public:
  explicit DialogPrompter(QWidget& window, std::function<void()> before_asking = {});

  std::string AskText(std::string_view prompt, std::string_view title,
                      std::string_view default_text) override;

 private:
  QWidget& window_;
  std::function<void()> before_asking_;
};

}  // namespace tallimere
