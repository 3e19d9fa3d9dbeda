#include "window/prompt_dialog.h"

#include <QDialogButtonBox>
#include <QGridLayout>
#include <QGuiApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScreen>
#include <utility>

#include "features/form_layout.h"
#include "window/twips.h"

namespace tallimere {
namespace {

constexpr int kLeftTwips = form::kPromptLeft;
constexpr int kTopTwips = form::kPromptTop;
constexpr int kPromptWidthTwips = 4200;  // the prompt wraps at this width
constexpr int kFieldWidthTwips = 5700;

QString FromUtf8(std::string_view text) {
  return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

}  // namespace

PromptDialog::PromptDialog(const QString& title, const QString& prompt, const QString& default_text,
                           QWidget* parent)
    : QDialog(parent) {
  setObjectName(QStringLiteral("PromptDialog"));
  setWindowTitle(title);
  setModal(true);
  setAccessibleName(title);
  setAccessibleDescription(prompt);
  createControls(prompt, default_text);
  move(screenPosition(parent));
}

QPoint PromptDialog::screenPosition(const QWidget* parent) {
  const QScreen* screen = parent != nullptr && parent->screen() != nullptr
                              ? parent->screen()
                              : QGuiApplication::primaryScreen();
  const QPoint origin = screen != nullptr ? screen->geometry().topLeft() : QPoint();
  return origin + PixelPoint(kLeftTwips, kTopTwips);
}

void PromptDialog::createControls(const QString& prompt, const QString& default_text) {
  prompt_ = new QLabel(prompt, this);
  prompt_->setObjectName(QStringLiteral("Prompt"));
  prompt_->setWordWrap(true);
  prompt_->setFixedWidth(Pixels(kPromptWidthTwips));
  prompt_->setAlignment(Qt::AlignLeft | Qt::AlignTop);

  field_ = new QLineEdit(default_text, this);
  field_->setObjectName(QStringLiteral("Answer"));
  field_->setMinimumWidth(Pixels(kFieldWidthTwips));
  field_->setAccessibleName(tr("Answer"));
  field_->setAccessibleDescription(prompt);
  prompt_->setBuddy(field_);

  auto* buttons =
      new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, Qt::Vertical, this);
  ok_ = buttons->button(QDialogButtonBox::Ok);
  cancel_ = buttons->button(QDialogButtonBox::Cancel);
  ok_->setObjectName(QStringLiteral("OK"));
  cancel_->setObjectName(QStringLiteral("Cancel"));
  ok_->setDefault(true);
  connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
  connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);

  // The prompt at the top left, OK and Cancel beside it, the field across the bottom.
  auto* layout = new QGridLayout(this);
  layout->addWidget(prompt_, 0, 0);
  layout->addWidget(buttons, 0, 1, Qt::AlignTop);
  layout->addWidget(field_, 1, 0, 1, 2);
  layout->setRowStretch(0, 1);
  layout->setSizeConstraint(QLayout::SetFixedSize);

  field_->selectAll();
  field_->setFocus();
}

QString PromptDialog::answer() const {
  return result() == QDialog::Accepted ? field_->text() : QString();
}

QString PromptDialog::ask(const QString& title, const QString& prompt, const QString& default_text,
                          QWidget* parent) {
  PromptDialog dialog(title, prompt, default_text, parent);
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
  return PromptDialog::ask(FromUtf8(title), FromUtf8(prompt), FromUtf8(default_text), &window_)
      .toStdString();
}

}  // namespace tallimere
