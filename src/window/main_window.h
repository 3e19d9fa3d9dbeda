// SPDX-FileCopyrightText: Tallimere developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

// The main window, Form1: the 3D frame with the product name, the date and time boxes and their
// clock, the eight feature buttons, the output box and the two contact lines, made from the
// design table (form/form_layout.h); and the output box's menu (window/keep/keep_menu.h), which
// copies, prints and saves the last result.
#pragma once

#include <QString>
#include <QWidget>
#include <array>
#include <cstddef>
#include <optional>
#include <string_view>

#include "calendar/date_services.h"
#include "form/form_layout.h"
#include "shell/shell.h"
#include "window/keep/keeping.h"
#include "window/look/contrast.h"
#include "window/prompt_dialog.h"

class QLabel;
class QTimer;

namespace tallimere {

class Announcer;
class KeepMenu;
class OutputView;
class ThreeDButton;
class ThreeDFrame;
class ThreeDTextBox;

inline constexpr std::size_t kButtonCount = 8;

class MainWindow final : public QWidget {
  Q_OBJECT

 public:
  // The clock boxes read the clock; dates are read and shown in the given regional settings.
  // The clock must outlive the window. The output box's menu prints and saves through what
  // `make_keeping` makes at the first Print... or Save As...: the window program's loads its
  // module, the tests' and benchmarks' (the default) are linked in.
  MainWindow(const Clock& clock, DateSettings settings, QWidget* parent = nullptr,
             KeepingMaker make_keeping = LinkedKeeping);
  ~MainWindow() override;
  MainWindow(const MainWindow&) = delete;
  MainWindow& operator=(const MainWindow&) = delete;

  // Copies the shell's output box into the output box, Text1: text, colour and point size.
  void showOutputBox(const OutputBox& box);

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;
  void contextMenuEvent(QContextMenuEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;

 private:
  // The control of a row of the design table, of its kind, at its place, in its font and
  // colours.
  void createControl(const form::Control& control);
  void createFrame(const form::Control& control);
  ThreeDTextBox* createClockBox(const form::Control& control);
  void createTimer(const form::Control& control);
  void createButton(const form::Control& control);
  void createOutputBox(const form::Control& control);
  QLabel* createContactLine(const form::Control& control, std::string_view text);
  void createTabOrder();
  void startUp();

  void runFeature(std::size_t feature);
  void updateClock();
  void returnFocus();
  void showContrast();  // the reds, as the desktop asks
  // The output box's menu at the output box, for the keyboard.
  void showKeepMenuAtTheBox();

  DialogPrompter prompter_;
  Shell shell_;
  // The shell's settings with the clock's forms that fit their boxes, from the first tick on.
  std::optional<DateSettings> clock_settings_;
  ContrastWatch* contrast_ = nullptr;   // what the desktop's palette asks for
  Colour shown_colour_ = NormalColour;  // of the box in the output box

  ThreeDFrame* frame_ = nullptr;                       // Frame3D1
  ThreeDTextBox* date_box_ = nullptr;                  // Text3
  ThreeDTextBox* time_box_ = nullptr;                  // Text2
  QTimer* timer_ = nullptr;                            // Timer1
  OutputView* output_ = nullptr;                       // Text1
  std::array<ThreeDButton*, kButtonCount> buttons_{};  // Command3D1 to Command3D8
  std::array<QLabel*, 2> contact_lines_{};             // Label1, Label2
  Announcer* announcer_ = nullptr;                     // says each run's first line

  KeepMenu* keep_ = nullptr;  // Copy, Print..., Save As...
};

}  // namespace tallimere
