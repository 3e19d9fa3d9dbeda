// SPDX-FileCopyrightText: Tallimere developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "window/keep/result_printer.h"

#include <QDir>
#include <QFileInfo>
#include <QMarginsF>
#include <QMessageBox>
#include <QPageLayout>
#include <QPrintPreviewDialog>
#include <QPrinter>
#include <QScreen>
#include <QSize>
#include <QToolBar>
#include <QWidget>
#include <algorithm>

#include "qt/qt_text.h"
#include "window/keep/printed_result.h"
#include "window/output/row_wrapping.h"

namespace tallimere {
namespace {

// The margins of a printed page, in millimetres, until the page setup changes them.
constexpr qreal kPrintMargin = 20;

// The least size of the print preview, in pixels, and the room around its toolbar.
constexpr QSize kPreviewSize{720, 640};
constexpr int kPreviewFrame = 24;

}  // namespace

ResultPrinter::ResultPrinter() = default;
ResultPrinter::~ResultPrinter() = default;

void ResultPrinter::print(QWidget& window, const KeptResult& result, const QFont& face) {
  if (!printer_) {
    printer_ = std::make_unique<QPrinter>(QPrinter::HighResolution);
    printer_->setPageMargins(QMarginsF(kPrintMargin, kPrintMargin, kPrintMargin, kPrintMargin),
                             QPageLayout::Millimeter);
    printer_->setCreator(window.windowTitle());
  }
  const QString name =
      QFileInfo(ToQString(SuggestedFileName(result, SavedFormat::kText))).completeBaseName();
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
  QObject::connect(
      &preview, &QPrintPreviewDialog::paintRequested, &window,
      [&window, &printed](QPrinter* target) {
        if (!PrintResult(*target, printed)) {
          const QString where = target->outputFormat() == QPrinter::PdfFormat
                                    ? QDir::toNativeSeparators(target->outputFileName())
                                    : target->printerName();
          QMessageBox::warning(&window, tr("Print"),
                               tr("The result could not be printed to \"%1\".").arg(where));
        }
      });
  preview.exec();
}

}  // namespace tallimere
