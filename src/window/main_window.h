// SPDX-FileCopyrightText: Tallimere developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

// The main window, Form1: the 3D frame with the product name, the date and time boxes, the
// eight feature buttons, the output box and the two contact lines; and the output box's menu,
// which copies, prints and saves the last result.
#pragma once

#include <QString>
#include <QWidget>
#include <array>
#include <cstddef>
#include <memory>
#include <optional>
#include <string>

#include "calendar/date_services.h"
#include "shell/shell.h"
#include "window/keep/printed_result.h"
#include "window/keep/saved_formats.h"
#include "window/look/contrast.h"
#include "window/prompt_dialog.h"

class QAction;
class QLabel;
class QMenu;
class QPrinter;
class QTimer;

namespace tallimere {

class Announcer;
class OutputView;
class ThreeDButton;
class ThreeDFrame;
class ThreeDTextBox;

inline constexpr std::size_t kButtonCount = 8;

class MainWindow final : public QWidget {
  Q_OBJECT

 public:
  // The clock boxes read the clock; dates are read and shown in the given regional settings.
  // The clock must outlive the window.
  MainWindow(const Clock& clock, DateSettings settings, QWidget* parent = nullptr);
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
  void createFrame();
  void createClockBoxes();
  void createTimer();
  void createButton(std::size_t index);  // of the feature in the catalog
  void createOutputBox();
  void createContactLines();
  void createTabOrder();
  void createKeepActions();
  void startUp();

  void runFeature(std::size_t feature);
  void updateClock();
  void returnFocus();
  void copyOutput();
  void showContrast();  // the reds, as the desktop asks

  // The output box's menu, at a point on the screen: Copy, Print..., Save As..., the last two
  // only while the box holds a result.
  void showKeepMenu(const QPoint& where);
  void updateKeepActions();
  void printOutput();
  void saveOutput();
  [[nodiscard]] PrintedResult printedResult() const;
  // Writes the file through a temporary one that replaces it only once complete; a failure is
  // shown in a message box and leaves what was there.
  void writeFile(const QString& path, const std::string& bytes);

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

  std::optional<KeptResult> kept_;  // the last run's, while the box shows it
  QMenu* keep_menu_ = nullptr;
  QAction* copy_ = nullptr;
  QAction* print_ = nullptr;
  QAction* save_ = nullptr;
  std::unique_ptr<QPrinter> printer_;  // made at the first print; keeps its settings until closed
  QString save_folder_;                // where the last file was saved
};

}  // namespace tallimere
