#pragma once
/// @file textprint.h
/// @brief Printing the report text: the "Print" dialog with the printer choice, and the
/// printing itself on the program's current printer (no other program involved).

#include <QDialog>
#include <QString>

class QComboBox;
class QPrinter;

namespace jyx {

class FileDialogService;
class MessageUi;

/// @brief Prints plain text in a fixed-pitch font, page after page; false when the
/// printer could not be started.
bool PrintPlainText(const QString& text, QPrinter& printer);

/// "Print": a printer list (the installed printers, the current one selected, and last
/// kPdfFileEntry, selected when there is no printer), "Print" and "Cancel".
class PrintTextDialog : public QDialog {
  Q_OBJECT
 public:
  /// The list entry that prints into a PDF file chosen when "Print" is pressed.
  static constexpr const char* kPdfFileEntry = "PDF file";
  /// @param messages where a failure is said
  /// @param files where the PDF file is asked for
  /// @param printer the program's current printer
  PrintTextDialog(MessageUi& messages, FileDialogService& files, QPrinter& printer,
                  QWidget* parent = nullptr);
  /// @brief Makes the chosen printer the current one and prints the named text file on
  /// it (the PDF entry first asks for the file); false when cancelled, or with a message
  /// when the file cannot be read or printed.
  bool printDocument(const QString& fileName);
  /// The file "Print" prints ("Temp.txt", written by the output window).
  QString documentName = QStringLiteral("Temp.txt");

 private:
  MessageUi& messages_;
  FileDialogService& files_;
  QPrinter& printer_;
  QComboBox* printers_ = nullptr;
};

}  // namespace jyx
