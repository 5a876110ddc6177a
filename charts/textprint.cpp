/*
 * Prints a text file through a small dialog. The dialog lists the available printers plus a PDF
 * entry. On Print it reads the file named by documentName, points the shared QPrinter at the
 * choice, and hands the text to PrintPlainText, which lays it out in the system fixed-width font.
 * The dialog is accepted only when every step succeeds and is rejected otherwise. A read or print
 * failure is reported through the message service.
 */
#include "charts/textprint.h"

#include <QComboBox>
#include <QFile>
#include <QFileInfo>
#include <QFontDatabase>
#include <QHBoxLayout>
#include <QPainter>
#include <QPrinter>
#include <QPrinterInfo>
#include <QPushButton>
#include <QTextDocument>
#include <QVBoxLayout>

#include "charts/chartwindow.h"
#include "platform/filedialogs.h"
#include "platform/messageservice.h"
#include "platform/printing.h"

namespace jyx {

bool PrintPlainText(const QString& text, QPrinter& printer) {
  QTextDocument doc;
  doc.setDefaultFont(QFontDatabase::systemFont(QFontDatabase::FixedFont));
  doc.setPlainText(text);
  // A painter is opened on the printer first because QTextDocument::print reports no failure. If
  // begin fails, nothing is printed and false is returned.
  QPainter probe;
  if (!probe.begin(&printer)) return false;
  probe.end();
  doc.print(&printer);
  return true;
}

PrintTextDialog::PrintTextDialog(MessageUi& messages, FileDialogService& files, QPrinter& printer,
                                 QWidget* parent)
    : QDialog(parent), messages_(messages), files_(files), printer_(printer) {
  setObjectName("PrintTextForm");
  setWindowTitle("Print");
  auto* lay = new QVBoxLayout(this);
  printers_ = new QComboBox(this);
  printers_->setObjectName("cboPrinter");
  const QString current = printer_.printerName();
  for (const QPrinterInfo& p : QPrinterInfo::availablePrinters()) {
    printers_->addItem(p.printerName());
    // The printer the QPrinter already names is preselected; with no match, the combo keeps its
    // first item.
    if (p.printerName() == current) printers_->setCurrentIndex(printers_->count() - 1);
  }
  // A PDF file can always be printed to; it is the choice when there is no printer, or
  // when the current printer already prints to PDF.
  printers_->addItem(kPdfFileEntry);
  // The PDF entry is always the last item, which is how printDocument recognises it.
  if (printers_->count() == 1 || printer_.outputFormat() == QPrinter::PdfFormat)
    printers_->setCurrentIndex(printers_->count() - 1);
  lay->addWidget(printers_);
  auto* row = new QHBoxLayout;
  auto* print = new QPushButton("Print", this);
  print->setObjectName("Button1");
  auto* cancel = new QPushButton("Cancel", this);
  cancel->setObjectName("Button2");
  row->addStretch();
  row->addWidget(print);
  row->addWidget(cancel);
  lay->addLayout(row);
  // Print closes the dialog either way: accepted on success, rejected on a failure or a cancelled
  // PDF choice.
  connect(print, &QPushButton::clicked, this, [this] {
    if (printDocument(documentName))
      accept();
    else
      reject();
  });
  connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
}

bool PrintTextDialog::printDocument(const QString& fileName) {
  QPrinter& printer = printer_;
  QFile f(fileName);
  // The file is opened before any printer setting changes, so an unreadable file leaves the
  // printer as it was.
  if (!f.open(QIODevice::ReadOnly)) {
    messages_.messageBox(MsgKind::Warning, MsgButtons::Ok, "Cannot read " + fileName.toStdString());
    return false;
  }
  if (printers_->currentIndex() == printers_->count() - 1) {
    // The PDF entry: the file is asked for each time; a cancel leaves the printer as it was.
    const QString suggested = printer.outputFileName().isEmpty()
                                  ? QFileInfo(fileName).absolutePath() + "/Temp.pdf"
                                  : printer.outputFileName();
    // The last output file name is offered again, or else Temp.pdf in the text file's folder. A
    // cancel returns false without printing.
    if (!ChoosePdfFile(this, files_, printer, suggested.toStdString())) return false;
  } else {
    // Choosing a printer clears the PDF output file and format first, so an earlier PDF choice
    // does not carry over.
    printer.setOutputFileName({});
    printer.setOutputFormat(QPrinter::NativeFormat);
    printer.setPrinterName(printers_->currentText());
  }
  // The whole file is read at once and decoded as UTF-8.
  if (!PrintPlainText(QString::fromUtf8(f.readAll()), printer)) {
    messages_.messageBox(MsgKind::Warning, MsgButtons::Ok, "The text could not be printed.");
    return false;
  }
  return true;
}

}  // namespace jyx
