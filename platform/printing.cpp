/*
 * Lets a window print when the system lists no printer, by switching a QPrinter to PDF output. The
 * PDF file it writes to is picked through the program's file dialog service.
 */
#include "platform/printing.h"

#include <QPrinter>
#include <QPrinterInfo>

#include "platform/filedialogs.h"

namespace jyx {

bool PrinterInstalled() { return !QPrinterInfo::availablePrinters().isEmpty(); }

void UsePdfWithoutPrinter(QPrinter& printer) {
  if (!PrinterInstalled() && printer.outputFormat() != QPrinter::PdfFormat)
    printer.setOutputFormat(QPrinter::PdfFormat);
}

bool ChoosePdfFile(QWidget* parent, FileDialogService& files, QPrinter& printer,
                   const std::string& suggested) {
  FileDialogSpec spec;
  spec.title = kPrintToPdfTitle;
  spec.filter = "PDF file (*.pdf);;All files (*)";
  spec.defaultSuffix = "pdf";
  spec.directory = suggested;
  std::string chosen = files.saveFile(parent, spec);
  if (chosen.empty()) return false;
  const auto slash = chosen.find_last_of('/');
  const std::string name = slash == std::string::npos ? chosen : chosen.substr(slash + 1);
  // Only the last path part is checked for a dot, so "/a.b/report" becomes "/a.b/report.pdf",
  // while "report.v2" keeps its name unchanged.
  if (name.find('.') == std::string::npos) chosen += ".pdf";
  printer.setOutputFormat(QPrinter::PdfFormat);
  printer.setOutputFileName(QString::fromStdString(chosen));
  return true;
}

}  // namespace jyx
