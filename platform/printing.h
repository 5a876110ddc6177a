#pragma once
/// @file printing.h
/// @brief Printing where the system has no printer: every window that prints offers a PDF
/// file in its place, chosen through the program's file dialog service, as the desktops'
/// own "Print to file" does.

#include <string>

class QPrinter;
class QWidget;

namespace jyx {

class FileDialogService;

/// @brief True when the system knows at least one printer.
bool PrinterInstalled();

/// The title of the file dialog that asks for the PDF file to print to.
inline constexpr const char* kPrintToPdfTitle = "Print to PDF file";

/// @brief Makes printer a PDF printer without a file yet, when the system has no printer
/// and it is not one already: a page set-up then shows the paper of the PDF file.
void UsePdfWithoutPrinter(QPrinter& printer);

/// @brief Asks through files for the PDF file to print to (".pdf" added to a name
/// without it) and makes printer print into it.
/// @param suggested the path the dialog starts with; empty: the current folder
/// @return false when the user cancelled (printer unchanged)
bool ChoosePdfFile(QWidget* parent, FileDialogService& files, QPrinter& printer,
                   const std::string& suggested = {});

}  // namespace jyx
