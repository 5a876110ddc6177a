#pragma once
/// @file xlsxreport.h
/// @brief The report's CSV form as a spreadsheet workbook (.xlsx).

#include <string>

namespace jyx {

/// @brief The sheet name a spreadsheet accepts for name: brackets, colon, asterisk,
/// question mark and both slashes replaced by '_', cut to 31 characters, a quote at
/// either end replaced by '_', "Sheet1" when nothing is left.
std::string SpreadsheetSheetName(const std::string& name);

/// @brief Writes a workbook at path with one worksheet sheetName holding the lines of
/// csvText (CR LF or LF line ends, a leading byte-order mark skipped) split at separator.
/// Cells that read as a number with decimalSeparator are stored as numbers. Rows 1-4 are bold blue,
/// rows 4-200 left aligned, column A is 70 characters wide and columns B-E 15. The file is written
/// through the atomic writer (a link at path writes the file it points to).
/// @return true when the workbook was written
bool WriteReportWorkbook(const std::string& csvText, const std::string& separator,
                         char decimalSeparator, const std::string& sheetName,
                         const std::string& path);

}  // namespace jyx
