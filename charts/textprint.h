#pragma once
/// @file textprint.h
/// @brief Printing the report text: the "Print" dialog with the printer choice, and the
/// printing itself on the program's current printer (no other program involved).

#include <QDialog>
#include <QString>

class QComboBox;
class QPrinter;

namespace jyx {

class MessageUi;

/// @brief Prints plain text in a fixed-pitch font, page after page; false when the
/// printer could not be started.
bool PrintPlainText(const QString& text, QPrinter& printer);

/// "Print": a printer list (the installed printers, the current one selected), "Print"
/// and "Cancel".
class PrintTextDialog : public QDialog {
  Q_OBJECT
 public:
  /// @param messages where a failure is said
  /// @param printer the program's current printer
  PrintTextDialog(MessageUi& messages, QPrinter& printer, QWidget* parent = nullptr);
  /// @brief Makes the chosen printer the current one and prints the named text file on
  /// it; a message when no printer is installed or the file cannot be read.
  bool printDocument(const QString& fileName);
  /// The file "Print" prints ("Temp.txt", written by the output window).
  QString documentName = QStringLiteral("Temp.txt");

 private:
  MessageUi& messages_;
  QPrinter& printer_;
  QComboBox* printers_ = nullptr;
};

}  // namespace jyx
