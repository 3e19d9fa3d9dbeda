// SPDX-FileCopyrightText: Tallimere developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "window/main_window.h"

#include <QClipboard>
#include <QEvent>
#include <QFont>
#include <QGuiApplication>
#include <QKeySequence>
#include <QLabel>
#include <QScreen>
#include <QShortcut>
#include <QTimer>
#include <array>
#include <cstddef>
#include <initializer_list>
#include <string_view>
#include <utility>

#include "calendar/clock_forms.h"
#include "features/catalog.h"
#include "form/form_layout.h"
#include "qt/qt_text.h"
#include "window/announcer.h"
#include "window/contact_lines.h"
#include "window/form_geometry.h"
#include "window/output_view.h"
#include "window/three_d_widgets.h"
#include "window/window_icon.h"

namespace tallimere {
namespace {

static_assert(kFeatures.size() == kButtonCount && form::kButtons.size() == kButtonCount);

constexpr std::string_view kProductName = "Tallimere";
constexpr std::string_view kStartHint = "Left-click on any command button.";

constexpr QColor kBlue{0, 0, 255};
constexpr QColor kLightGrey{192, 192, 192};

// Where the window opens, in the coordinates of the primary screen.
QPoint OpeningPosition() {
  const QScreen* screen = QGuiApplication::primaryScreen();
  const QPoint origin = screen != nullptr ? screen->geometry().topLeft() : QPoint();
  return origin + PixelPoint(form::kWindowLeft, form::kWindowTop);
}

// The accessible description of a button: the feature's summary as a sentence.
QString FeatureDescription(std::string_view summary) {
  QString description = ToQString(summary);
  if (!description.isEmpty()) {
    description[0] = description[0].toUpper();
    description += u'.';
  }
  return description;
}

}  // namespace

MainWindow::MainWindow(const Clock& clock, DateSettings settings, QWidget* parent)
    : QWidget(parent),
      prompter_(*this, [this] { showOutputBox(shell_.box); }),
      shell_(prompter_, clock, std::move(settings)),
      contrast_(new ContrastWatch(this, [this](Contrast /*asked*/) { showContrast(); })) {
  setObjectName(QStringLiteral("Form1"));
  setWindowTitle(ToQString(kProductName));
  setWindowIcon(WindowIcon());
  setAccessibleName(ToQString(kProductName));
  setAccessibleDescription(tr("Calendar utility: eight calendar functions and their results"));
  // The period look whole, whatever palette the desktop has: a dark desktop gets the same grey
  // window with black text on white as a light one.
  setPalette(ThreeDPalette());
  resize(PixelSize(form::kClientWidth, form::kClientHeight));
  move(OpeningPosition());

  // The controls in the order of the design, which is also their stacking order.
  createFrame();
  createClockBoxes();
  createTimer();
  createButton(7);  // Year Calendar
  createButton(6);  // Month Calendar
  createOutputBox();
  for (const std::size_t feature : {0U, 5U, 4U, 3U, 2U, 1U}) {
    createButton(feature);
  }
  createContactLines();
  createTabOrder();
  createCopyShortcut();
  announcer_ = new Announcer(*this);
  startUp();
}

void MainWindow::createFrame() {
  frame_ = new ThreeDFrame(ToQString(kProductName), this);
  frame_->setObjectName(QStringLiteral("Frame3D1"));
  frame_->setGeometry(PixelRect(form::kFrame));  // taller than the client area
  frame_->setFont(ArialFont(24, Slant::kItalic));
  frame_->setCaptionColour(kBlue);
  frame_->setAccessibleName(ToQString(kProductName));
  frame_->setAccessibleDescription(tr("Frame holding every control of the window"));
}

void MainWindow::createClockBoxes() {
  const auto create = [this](const QString& name, const form::Place& place) {
    auto* box = new ThreeDTextBox(frame_);
    box->setObjectName(name);
    box->setGeometry(PixelRect(place));
    box->setFont(ArialFont(12, Slant::kItalic));
    QPalette colours = box->palette();
    colours.setColor(QPalette::Base, kLightGrey);
    colours.setColor(QPalette::Text, kBlue);
    box->setPalette(colours);
    // Displays only: Tab reaches them, a click hands the focus back to the first button.
    box->setFocusPolicy(Qt::TabFocus);
    box->setContextMenuPolicy(Qt::NoContextMenu);
    box->installEventFilter(this);
    return box;
  };
  date_box_ = create(QStringLiteral("Text3"), form::kDateBox);
  date_box_->setAccessibleName(tr("Today's date"));
  date_box_->setAccessibleDescription(tr("Today's date, brought up to date every second"));
  time_box_ = create(QStringLiteral("Text2"), form::kTimeBox);
  time_box_->setAccessibleName(tr("Current time"));
  time_box_->setAccessibleDescription(tr("The time of day, brought up to date every second"));
}

void MainWindow::createTimer() {
  timer_ = new QTimer(frame_);
  timer_->setObjectName(QStringLiteral("Timer1"));
  timer_->setInterval(form::kClockIntervalMs);
  timer_->setTimerType(Qt::PreciseTimer);  // a coarse timer may slip a tick past the second
  connect(timer_, &QTimer::timeout, this, &MainWindow::updateClock);
  timer_->start();
}

void MainWindow::createButton(std::size_t index) {
  const Feature& feature = kFeatures[index];
  auto* button = new ThreeDButton(ToQString(feature.caption), frame_);
  button->setObjectName(QStringLiteral("Command3D%1").arg(index + 1));
  button->setGeometry(PixelRect(form::kButtons[index]));
  button->setFont(ArialFont(9));
  button->setAccessibleName(ToQString(feature.caption));
  button->setAccessibleDescription(FeatureDescription(feature.summary));
  connect(button, &QPushButton::clicked, this, [this, index] { runFeature(index); });
  buttons_[index] = button;
}

void MainWindow::createOutputBox() {
  output_ = new OutputView(frame_);
  output_->setObjectName(QStringLiteral("Text1"));
  output_->setGeometry(PixelRect(form::kOutputBox));
  output_->setFont(DesignFont(QStringLiteral("Courier New"), kNormalPointSize, Slant::kUpright));
  output_->setFrameStyle(QFrame::WinPanel | QFrame::Sunken);
  output_->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
  output_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  output_->setFocusPolicy(Qt::TabFocus);
  output_->setContextMenuPolicy(Qt::NoContextMenu);
  // Clicks land on the viewport; the scroll bar is a widget of its own and keeps working.
  output_->viewport()->installEventFilter(this);
  output_->setAccessibleName(tr("Result"));
  output_->setAccessibleDescription(
      tr("The result of the last function, or its message; Ctrl+C copies all of it"));
}

void MainWindow::createContactLines() {
  const auto create = [this](const QString& name, const form::Place& place, std::string_view text) {
    auto* label = new QLabel(frame_);
    label->setObjectName(name);
    label->setTextFormat(Qt::PlainText);
    label->setText(ToQString(text));
    label->setGeometry(PixelRect(place));
    label->setFont(ArialFont(12));
    label->setAlignment(Qt::AlignCenter);
    label->setAccessibleName(ToQString(text));
    label->setAccessibleDescription(tr("How to reach the supplier of this program"));
    return label;
  };
  contact_lines_[1] = create(QStringLiteral("Label2"), form::kEmailLine, kContactLine2);
  contact_lines_[0] = create(QStringLiteral("Label1"), form::kContactLine, kContactLine1);
  showContrast();
}

void MainWindow::showContrast() {
  for (QLabel* label : contact_lines_) {
    QPalette colours = label->palette();
    colours.setColor(QPalette::WindowText, RedFor(contrast_->asked()));
    label->setPalette(colours);
  }
  if (output_ != nullptr) {
    ShowOutputColour(OutputBox{{}, shown_colour_, kNormalPointSize}, *output_, contrast_->asked());
  }
}

void MainWindow::createTabOrder() {
  // The buttons row by row, left to right, then the three boxes.
  QWidget* previous = buttons_[form::kButtonTabOrder[0]];
  for (std::size_t i = 1; i < form::kButtonTabOrder.size(); ++i) {
    QWidget::setTabOrder(previous, buttons_[form::kButtonTabOrder[i]]);
    previous = buttons_[form::kButtonTabOrder[i]];
  }
  for (QWidget* box : std::initializer_list<QWidget*>{date_box_, output_, time_box_}) {
    QWidget::setTabOrder(previous, box);
    previous = box;
  }
}

void MainWindow::createCopyShortcut() {
  auto* copy = new QShortcut(QKeySequence::Copy, this);
  connect(copy, &QShortcut::activated, this, &MainWindow::copyOutput);
}

void MainWindow::startUp() {
  shell_.box = OutputBox{std::string(kStartHint), NormalColour, kNormalPointSize};
  showOutputBox(shell_.box);
  buttons_[0]->setFocus();
}

void MainWindow::showOutputBox(const OutputBox& box) {
  shown_colour_ = box.colour;
  ShowOutputBox(box, *output_, contrast_->asked());
}

void MainWindow::runFeature(std::size_t feature) {
  kFeatures[feature].show(shell_);
  showOutputBox(shell_.box);
  // The result's first line, or the message, said once while the focus stays on the button.
  announcer_->announce(FirstLine(output_->text()));
}

void MainWindow::updateClock() {
  if (!clock_settings_) {
    // The regional settings' own forms where they fit the boxes, shorter ones where not: found
    // at the first tick, which shows the boxes' first texts, not on the way to the window's
    // first paint, where the boxes are still empty.
    clock_settings_ = ChooseClockForms(
        shell_.settings, [this](std::string_view text) { return date_box_->fits(ToQString(text)); },
        [this](std::string_view text) { return time_box_->fits(ToQString(text)); });
  }
  time_box_->showText(ToQString(CurrentTimeText(shell_.clock, *clock_settings_)));
  date_box_->showText(ToQString(CurrentDateText(shell_.clock, *clock_settings_)));
}

void MainWindow::returnFocus() {
  buttons_[0]->setFocus(Qt::MouseFocusReason);
}

void MainWindow::copyOutput() {
  QGuiApplication::clipboard()->setText(ClipboardText(*output_));
}

bool MainWindow::eventFilter(QObject* watched, QEvent* event) {
  const bool text_box =
      watched == date_box_ || watched == time_box_ || watched == output_->viewport();
  if (text_box &&
      (event->type() == QEvent::MouseButtonPress || event->type() == QEvent::MouseButtonDblClick)) {
    returnFocus();
    return true;  // the click changes nothing in the box
  }
  return QWidget::eventFilter(watched, event);
}

}  // namespace tallimere
