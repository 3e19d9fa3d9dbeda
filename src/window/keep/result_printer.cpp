// SPDX-FileCopyrightText: Tallimere developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "window/keep/result_printer.h"

#include <QAction>
#include <QBuffer>
#include <QByteArray>
#include <QDialog>
#include <QDir>
#include <QEvent>
#include <QFileInfo>
#include <QKeyEvent>
#include <QKeySequence>
#include <QLineEdit>
#include <QMarginsF>
#include <QMessageBox>
#include <QObject>
#include <QPageLayout>
#include <QPdfWriter>
#include <QPrintDialog>
#include <QPrintPreviewDialog>
#include <QPrinter>
#include <QScreen>
#include <QSize>
#include <QTimer>
#include <QToolBar>
#include <QToolButton>
#include <QWidget>
#include <algorithm>
#include <optional>
#include <string_view>

#include "qt/qt_text.h"
#include "window/keep/file_writing.h"
#include "window/keep/last_folder.h"
#include "window/keep/printed_result.h"
#include "window/output/row_wrapping.h"

namespace tallimere {
namespace {

// The margins of a printed page, in millimetres, until the page setup changes them.
constexpr qreal kPrintMargin = 20;

// The least size of the print preview, in pixels, and the room around its toolbar.
constexpr QSize kPreviewSize{720, 640};
constexpr int kPreviewFrame = 24;

// The preview's actions, by the texts Qt gives them.
QAction* PreviewAction(const QPrintPreviewDialog& preview, QStringView text) {
  for (QAction* action : preview.findChildren<QAction*>()) {
    if (action->text() == text) {
      return action;
    }
  }
  return nullptr;
}

// Enter or Return on a tool button presses it, as on a push button (a tool button takes only
// Space).
class EnterPresses final : public QObject {
 public:
  using QObject::QObject;

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (event->type() == QEvent::KeyPress) {
      const auto* key = static_cast<QKeyEvent*>(event);
      if ((key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter) &&
          key->modifiers() == Qt::NoModifier) {
        if (auto* button = qobject_cast<QToolButton*>(watched)) {
          button->click();
          return true;
        }
      }
    }
    return QObject::eventFilter(watched, event);
  }
};

// The preview's toolbar buttons take the focus with Tab, as a dialog's buttons do, and the
// focus starts on Print; Ctrl+P prints there too.
void OpenToTheKeyboard(QPrintPreviewDialog& preview, QAction& print) {
  auto* toolbar = preview.findChild<QToolBar*>();
  if (toolbar == nullptr) {
    return;
  }
  auto* enter = new EnterPresses(&preview);
  for (QToolButton* button : toolbar->findChildren<QToolButton*>()) {
    if (button->defaultAction() != nullptr) {
      button->setFocusPolicy(Qt::TabFocus);
      button->installEventFilter(enter);
    }
  }
  print.setShortcut(QKeySequence::Print);
  print.setShortcutContext(Qt::WindowShortcut);
  // Once shown: the preview gives the focus to its pages when it opens.
  if (QWidget* button = toolbar->widgetForAction(&print)) {
    QTimer::singleShot(0, button, [button] { button->setFocus(Qt::OtherFocusReason); });
  }
}

// The print dialog's file name, for a print to a file: the document's name in the folder.
void SuggestFile(QPrintDialog& dialog, const QString& path) {
  auto* field = dialog.findChild<QLineEdit*>(QStringLiteral("filename"));
  if (field != nullptr) {
    field->setText(QDir::toNativeSeparators(path));
  }
}

// The result as a PDF file of the printer's settings (page layout, resolution, names), made in
// memory; empty where it could not be made whole.
QByteArray PdfOf(const QPrinter& printer, const PrintedResult& printed) {
  QByteArray pdf;
  QBuffer buffer(&pdf);
  buffer.open(QIODevice::WriteOnly);
  {
    QPdfWriter writer(&buffer);
    writer.setPdfVersion(printer.pdfVersion());
    writer.setResolution(printer.resolution());
    writer.setPageLayout(printer.pageLayout());
    writer.setTitle(printer.docName());
    writer.setCreator(printer.creator());
    if (!PrintResult(writer, printed)) {
      return {};
    }
  }
  // A PDF ends with its end-of-file marker.
  constexpr std::string_view kEnd = "%%EOF";
  return pdf.trimmed().endsWith(QByteArrayView(kEnd.data(), static_cast<qsizetype>(kEnd.size())))
             ? pdf
             : QByteArray();
}

}  // namespace

ResultPrinter::ResultPrinter() = default;
ResultPrinter::~ResultPrinter() = default;

void ResultPrinter::print(QWidget& window, const KeptResult& result, const QFont& face,
                          LastFolder& folder) {
  if (!printer_) {
    printer_ = std::make_unique<QPrinter>(QPrinter::HighResolution);
    printer_->setPageMargins(QMarginsF(kPrintMargin, kPrintMargin, kPrintMargin, kPrintMargin),
                             QPageLayout::Millimeter);
    printer_->setCreator(window.windowTitle());
  }
  const QString name =
      QFileInfo(ToQString(SuggestedFileName(result, kSavedText))).completeBaseName();
  printer_->setDocName(name);
  QPrintPreviewDialog preview(printer_.get(), &window);
  preview.setObjectName(QStringLiteral("PrintPreview"));
  // Wide enough for its whole toolbar, whose last button prints, and tall enough to read a
  // page, within the screen.
  QSize size = preview.sizeHint().expandedTo(kPreviewSize);
  if (const auto* toolbar = preview.findChild<QToolBar*>()) {
    size.setWidth(std::max(size.width(), toolbar->sizeHint().width() + kPreviewFrame));
  }
  if (const QScreen* shown_on = window.screen()) {
    size = size.boundedTo(shown_on->availableGeometry().size());
  }
  preview.resize(size);
  QFont printed_face = face;
  printed_face.setPointSizeF(result.box.point_size);
  const PrintedResult printed{DisplayText(result.box.text), printed_face,
                              LinesKeptTogether(result.value)};
  // The preview's pages.
  QObject::connect(&preview, &QPrintPreviewDialog::paintRequested, &preview,
                   [&printed](QPrinter* target) { PrintResult(*target, printed); });
  // Its Print button opens the print dialog here, so that a PDF file is written whole.
  if (QAction* print = PreviewAction(preview, u"Print")) {
    QObject::disconnect(print, &QAction::triggered, nullptr, nullptr);
    QObject::connect(print, &QAction::triggered, &preview,
                     [this, &preview, &printed, &folder] { printFrom(preview, printed, folder); });
    OpenToTheKeyboard(preview, *print);
  }
  preview.exec();
}

void ResultPrinter::printFrom(QPrintPreviewDialog& preview, const PrintedResult& printed,
                              LastFolder& folder) {
  QPrintDialog dialog(printer_.get(), &preview);
  SuggestFile(dialog, QDir(folder.path()).filePath(printer_->docName() + QStringLiteral(".pdf")));
  if (dialog.exec() != QDialog::Accepted) {
    return;  // back to the preview
  }
  const bool to_file = printer_->outputFormat() == QPrinter::PdfFormat;
  const QString where = to_file ? printer_->outputFileName() : printer_->printerName();
  std::optional<QString> failure;
  bool file_was_there = false;
  if (to_file) {
    file_was_there = QFileInfo::exists(where);
    const QByteArray pdf = PdfOf(*printer_, printed);
    failure = pdf.isEmpty()
                  ? std::optional(tr("The PDF could not be made"))
                  : WriteFileWhole(where, std::string_view(pdf.constData(),
                                                           static_cast<std::size_t>(pdf.size())));
    if (!failure) {
      folder.remember(where);
    }
  } else if (!PrintResult(*printer_, printed)) {
    failure = tr("The printer did not start or took no page");
  }
  if (failure) {
    QMessageBox message(QMessageBox::Warning, tr("Print"),
                        tr("The result could not be printed to \"%1\".")
                            .arg(to_file ? QDir::toNativeSeparators(where) : where),
                        QMessageBox::Ok, &preview);
    message.setObjectName(QStringLiteral("PrintFailed"));
    message.setInformativeText(to_file ? WriteFailureDetail(*failure, file_was_there)
                                       : *failure + u'.');
    message.exec();
  }
  preview.accept();  // printed, or tried: as Qt's own print does
}

}  // namespace tallimere
