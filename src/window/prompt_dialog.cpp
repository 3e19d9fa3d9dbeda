// SPDX-FileCopyrightText: Tallimere developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "window/prompt_dialog.h"

#include <QGridLayout>
#include <QGuiApplication>
#include <QLabel>
#include <QLayout>
#include <QLineEdit>
#include <QPalette>
#include <QPushButton>
#include <QScreen>
#include <QVBoxLayout>
#include <utility>

#include "form/form_layout.h"
#include "qt/qt_text.h"
#include "window/form_geometry.h"
#include "window/look/contrast.h"
#include "window/look/three_d_widgets.h"

namespace tallimere {
namespace {

constexpr int kLeftTwips = form::kPromptLeft;
constexpr int kTopTwips = form::kPromptTop;
constexpr int kPromptWidthTwips = 4200;  // the prompt wraps at this width
constexpr int kFieldWidthTwips = 5700;
constexpr int kFieldHeightTwips = 375;
constexpr int kButtonWidthTwips = 1125;  // OK and Cancel
constexpr int kButtonHeightTwips = 375;
constexpr int kMarginTwips = 150;   // around the controls
constexpr int kSpacingTwips = 105;  // between them
constexpr double kPointSize = 9;    // every text of the dialog, as on the window's buttons

}  // namespace

PromptDialog::PromptDialog(const Texts& texts, QWidget* parent) : QDialog(parent) {
  setObjectName(QStringLiteral("PromptDialog"));
  setWindowTitle(texts.title);
  setModal(true);
  setAccessibleName(texts.title);
  setAccessibleDescription(texts.prompt);
  // The window's look, whatever the style and the desktop's palette.
  setPalette(ThreeDPalette());
  setFont(ArialFont(kPointSize));
  createControls(texts);
  // What the design leaves to the system, the desktop's own where it asks for more contrast:
  // the buttons' 3D look and the answer field's window colours (look/contrast.h).
  const QPalette desktop = QGuiApplication::palette();
  if (ContrastAskedBy(desktop) == Contrast::kMore) {
    ok_->setPalette(WithDesktopButtonColours(palette(), desktop));
    cancel_->setPalette(WithDesktopButtonColours(palette(), desktop));
    field_->setPalette(WithDesktopWindowColours(palette(), desktop));
  }
  // The size is fixed by the layout before the dialog is placed: fixing it after the dialog was
  // made would place its client area instead of its frame, and a window manager's title bar
  // would then push it up.
  layout()->activate();
  move(screenPosition(parent));
}

QPoint PromptDialog::screenPosition(const QWidget* parent) {
  const QScreen* screen = parent != nullptr && parent->screen() != nullptr
                              ? parent->screen()
                              : QGuiApplication::primaryScreen();
  const QPoint origin = screen != nullptr ? screen->geometry().topLeft() : QPoint();
  return origin + PixelPoint(kLeftTwips, kTopTwips);
}

void PromptDialog::createControls(const Texts& texts) {
  prompt_ = new QLabel(texts.prompt, this);
  prompt_->setObjectName(QStringLiteral("Prompt"));
  prompt_->setTextFormat(Qt::PlainText);
  prompt_->setWordWrap(true);
  prompt_->setFixedWidth(form::Pixels(kPromptWidthTwips));
  prompt_->setAlignment(Qt::AlignLeft | Qt::AlignTop);

  field_ = new ThreeDEditField(texts.default_text, this);
  field_->setObjectName(QStringLiteral("Answer"));
  field_->setMinimumWidth(form::Pixels(kFieldWidthTwips));
  field_->setFixedHeight(form::Pixels(kFieldHeightTwips));
  field_->setAccessibleName(tr("Answer"));
  field_->setAccessibleDescription(texts.prompt);
  prompt_->setBuddy(field_);

  const auto create_button = [this](const QString& name, const QString& caption) {
    auto* button = new ThreeDButton(caption, this);
    button->setObjectName(name);
    button->setFixedSize(PixelSize(kButtonWidthTwips, kButtonHeightTwips));
    return button;
  };
  ok_ = create_button(QStringLiteral("OK"), tr("OK"));
  cancel_ = create_button(QStringLiteral("Cancel"), tr("Cancel"));
  ok_->setDefault(true);
  connect(ok_, &QPushButton::clicked, this, &QDialog::accept);
  connect(cancel_, &QPushButton::clicked, this, &QDialog::reject);

  // The prompt at the top left, OK and Cancel beside it, the field across the bottom.
  auto* buttons = new QVBoxLayout;
  buttons->setSpacing(form::Pixels(kSpacingTwips));
  buttons->addWidget(ok_);
  buttons->addWidget(cancel_);
  buttons->addStretch();
  auto* layout = new QGridLayout(this);
  layout->setContentsMargins(form::Pixels(kMarginTwips), form::Pixels(kMarginTwips),
                             form::Pixels(kMarginTwips), form::Pixels(kMarginTwips));
  layout->setHorizontalSpacing(form::Pixels(kSpacingTwips));
  layout->setVerticalSpacing(form::Pixels(kSpacingTwips));
  layout->addWidget(prompt_, 0, 0);
  layout->addLayout(buttons, 0, 1);
  layout->addWidget(field_, 1, 0, 1, 2);
  layout->setRowStretch(0, 1);
  layout->setSizeConstraint(QLayout::SetFixedSize);

  field_->selectAll();
  field_->setFocus();
}

QString PromptDialog::answer() const {
  return result() == QDialog::Accepted ? field_->text() : QString();
}

QString PromptDialog::ask(const Texts& texts, QWidget* parent) {
  PromptDialog dialog(texts, parent);
  dialog.exec();
  return dialog.answer();
}

DialogPrompter::DialogPrompter(QWidget& window, std::function<void()> before_asking)
    : window_(window), before_asking_(std::move(before_asking)) {}

std::string DialogPrompter::AskText(std::string_view prompt, std::string_view title,
                                    std::string_view default_text) {
  if (before_asking_) {
    before_asking_();
  }
  return PromptDialog::ask({.title = ToQString(title),
                            .prompt = ToQString(prompt),
                            .default_text = ToQString(default_text)},
                           &window_)
      .toStdString();
}

}  // namespace tallimere
