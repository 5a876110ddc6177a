#include "charts/textprint.h"

#include <QComboBox>
#include <QFile>
#include <QFontDatabase>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPrinter>
#include <QPrinterInfo>
#include <QPushButton>
#include <QTextDocument>
#include <QVBoxLayout>

#include "charts/chartwindow.h"
#include "platform/messageservice.h"

namespace jyx {

bool PrintPlainText(const QString& text, QPrinter& printer) {
  QTextDocument doc;
  doc.setDefaultFont(QFontDatabase::systemFont(QFontDatabase::FixedFont));
  doc.setPlainText(text);
  QPainter probe;
  if (!probe.begin(&printer)) return false;
  probe.end();
  doc.print(&printer);
  return true;
}

PrintTextDialog::PrintTextDialog(MessageUi& messages, QPrinter& printer, QWidget* parent)
    : QDialog(parent), messages_(messages), printer_(printer) {
  setObjectName("PrintTextForm");
  setWindowTitle("Print");
  auto* lay = new QVBoxLayout(this);
  printers_ = new QComboBox(this);
  printers_->setObjectName("cboPrinter");
  const QString current = printer_.printerName();
  for (const QPrinterInfo& p : QPrinterInfo::availablePrinters()) {
    printers_->addItem(p.printerName());
    if (p.printerName() == current) printers_->setCurrentIndex(printers_->count() - 1);
  }
  lay->addWidget(printers_);
  // Nothing to print on: said at once, and "Print" cannot be pressed in vain.
  const bool usable = printers_->count() > 0 || PrinterUsable(printer_);
  auto* none = new QLabel("No printer is installed.", this);
  none->setObjectName("NoPrinter");
  none->setVisible(!usable);
  lay->addWidget(none);
  auto* row = new QHBoxLayout;
  auto* print = new QPushButton("Print", this);
  print->setObjectName("Button1");
  print->setEnabled(usable);
  auto* cancel = new QPushButton("Cancel", this);
  cancel->setObjectName("Button2");
  row->addStretch();
  row->addWidget(print);
  row->addWidget(cancel);
  lay->addLayout(row);
  connect(print, &QPushButton::clicked, this, [this] {
    printDocument(documentName);
    accept();
  });
  connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
}

bool PrintTextDialog::printDocument(const QString& fileName) {
  QPrinter& printer = printer_;
  // A PDF printer with its file prints as it is; any other needs a printer of the list.
  // Without one the printer is left untouched, so that later prints still work.
  if (printer.outputFormat() != QPrinter::PdfFormat || printer.outputFileName().isEmpty()) {
    if (printers_->count() == 0) {
      messages_.messageBox(MsgKind::Information, MsgButtons::Ok, "No printer is installed.");
      return false;
    }
    printer.setOutputFormat(QPrinter::NativeFormat);
    printer.setPrinterName(printers_->currentText());
  }
  QFile f(fileName);
  if (!f.open(QIODevice::ReadOnly)) {
    messages_.messageBox(MsgKind::Warning, MsgButtons::Ok, "Cannot read " + fileName.toStdString());
    return false;
  }
  return PrintPlainText(QString::fromUtf8(f.readAll()), printer);
}

}  // namespace jyx
