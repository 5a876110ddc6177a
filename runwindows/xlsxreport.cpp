/*
 * Turns the report's CSV text into a one-sheet .xlsx workbook. Lines are split at LF with a
 * trailing CR dropped, and cells are split at the separator. Cells that parse as numbers are
 * stored as numbers, and the first rows get their formats. The library writes into a private
 * temporary folder; the finished bytes are then read back and written to path through the atomic
 * writer. Once the folder exists, it is removed on every way out.
 */
#include "runwindows/xlsxreport.h"

#include <xlsxwriter.h>

#include <charconv>
#include <cmath>
#include <filesystem>
#include <string_view>
#include <vector>

#include "engine/atomicfile.h"
#include "engine/filereader.h"
#include "engine/textreader.h"
#include "engine/textutil.h"

namespace jyx {

namespace {

// Rows count from 1 here: rows 1-3 get head, row 4 gets headLeft (bold blue and left aligned), and
// rows 5-200 get left.
constexpr int kHeadRows = 4;        // rows 1..4 bold blue
constexpr int kAlignedRows = 200;   // rows 4..200 left aligned
constexpr int kFormattedCols = 27;  // columns A..AA

// Adjacent or trailing separators give empty pieces, so "a;;b;" with ";" gives "a", "", "b", "".
// The views point into text, which must outlive them.
std::vector<std::string_view> Split(std::string_view text, std::string_view sep) {
  std::vector<std::string_view> out;
  if (sep.empty()) {
    out.push_back(text);
    return out;
  }
  std::size_t start = 0;
  for (;;) {
    const std::size_t at = text.find(sep, start);
    if (at == std::string_view::npos) {
      out.push_back(text.substr(start));
      return out;
    }
    out.push_back(text.substr(start, at - start));
    start = at + sep.size();
  }
}

// With ',' as the separator, "1,5" becomes 1.5 but "1.5" is refused. The whole trimmed text must
// parse and be finite, so "12abc" and "inf" stay strings.
bool AsNumber(std::string_view cell, char decimalSeparator, double& v) {
  std::string t(Trim(cell));
  if (t.empty()) return false;
  if (decimalSeparator != '.') {
    if (t.find('.') != std::string::npos) return false;  // not a number of this locale
    for (char& c : t)
      if (c == decimalSeparator) c = '.';
  }
  const char* end = t.data() + t.size();
  const auto r = std::from_chars(t.data(), end, v);
  return r.ec == std::errc() && r.ptr == end && std::isfinite(v);
}

// Succeeds when ReadFileBytes returns a value that converts to false, reading at most
// kMaxTextFileBytes.
bool ReadWholeFile(const std::filesystem::path& path, std::string& out) {
  return !ReadFileBytes(path.string(), kMaxTextFileBytes, out);
}

}  // namespace

std::string SpreadsheetSheetName(const std::string& name) {
  static constexpr std::string_view kRefused = "[]:*?/\\";
  std::string out;
  int chars = 0;
  std::size_t i = 0;
  while (i < name.size() && chars < 31) {
    const unsigned char c = static_cast<unsigned char>(name[i]);
    // The length of a UTF-8 character comes from its lead byte, so the limit is 31 characters, not
    // bytes. A character cut off by the end of name stops the loop.
    const std::size_t len = c < 0x80 ? 1 : (c >> 5) == 6 ? 2 : (c >> 4) == 14 ? 3 : 4;
    if (i + len > name.size()) break;
    if (len == 1 && kRefused.find(name[i]) != std::string_view::npos)
      out.push_back('_');
    else
      out.append(name, i, len);
    i += len;
    ++chars;
  }
  if (Trim(out).empty()) return "Sheet1";
  if (out.front() == '\'') out.front() = '_';
  if (out.back() == '\'') out.back() = '_';
  return out;
}

bool WriteReportWorkbook(const std::string& csvText, const std::string& separator,
                         char decimalSeparator, const std::string& sheetName,
                         const std::string& path) {
  std::string_view text = csvText;
  // A UTF-8 byte-order mark is skipped, and a final newline adds no empty last row.
  if (text.substr(0, 3) == "\xEF\xBB\xBF") text.remove_prefix(3);
  std::vector<std::string_view> lines = Split(text, "\n");
  if (!lines.empty() && lines.back().empty()) lines.pop_back();

  // The library writes to a name of its own: it gets a folder nobody else can write in,
  // and the finished workbook goes to path through the atomic writer.
  std::string error;
  const std::string folder = CreatePrivateTempFolder(path, error);
  if (folder.empty()) return false;
  const std::filesystem::path tmp = std::filesystem::path(folder) / "book.xlsx";
  lxw_workbook* wb = workbook_new(tmp.c_str());
  if (wb == nullptr) {
    RemovePrivateTempFolder(folder);
    return false;
  }
  lxw_worksheet* ws = workbook_add_worksheet(wb, SpreadsheetSheetName(sheetName).c_str());
  // If the library refuses the name, a sheet with its default name is used instead.
  if (ws == nullptr) ws = workbook_add_worksheet(wb, nullptr);

  lxw_format* head = workbook_add_format(wb);
  format_set_bold(head);
  format_set_font_color(head, 0x0000FF);
  lxw_format* headLeft = workbook_add_format(wb);
  format_set_bold(headLeft);
  format_set_font_color(headLeft, 0x0000FF);
  format_set_align(headLeft, LXW_ALIGN_LEFT);
  lxw_format* left = workbook_add_format(wb);
  format_set_align(left, LXW_ALIGN_LEFT);

  bool ok = ws != nullptr;
  for (std::size_t r = 0; ok && r < lines.size(); ++r) {
    std::string_view line = lines[r];
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    // The format choice uses the 1-based row, while the writes below use the 0-based r.
    const int row = static_cast<int>(r) + 1;  // 1-based as the spreadsheet counts
    const std::vector<std::string_view> cells = Split(line, separator);
    for (std::size_t c = 0; ok && c < cells.size(); ++c) {
      lxw_format* fmt = nullptr;
      if (static_cast<int>(c) < kFormattedCols) {
        if (row < kHeadRows)
          fmt = head;
        else if (row == kHeadRows)
          fmt = headLeft;
        else if (row <= kAlignedRows)
          fmt = left;
      }
      std::string_view cell = cells[c];
      while (!cell.empty() && cell.back() == ' ') cell.remove_suffix(1);
      // Blank cells, including those holding only spaces, are left unwritten.
      if (cell.empty()) continue;
      double v = 0;
      lxw_error e;
      if (AsNumber(cell, decimalSeparator, v))
        e = worksheet_write_number(ws, static_cast<lxw_row_t>(r), static_cast<lxw_col_t>(c), v,
                                   fmt);
      else
        e = worksheet_write_string(ws, static_cast<lxw_row_t>(r), static_cast<lxw_col_t>(c),
                                   std::string(cell).c_str(), fmt);
      ok = e == LXW_NO_ERROR;
    }
  }
  if (ok) {
    // Column A is 70 wide and columns B-E are 15. These widths are only set when every cell was
    // written.
    worksheet_set_column(ws, 0, 0, 70, nullptr);
    worksheet_set_column(ws, 1, 4, 15, nullptr);
  }
  lxw_doc_properties props{};
  char title[] = "Exported from JYX";
  props.title = title;
  workbook_set_properties(wb, &props);
  // Closing writes the file and frees wb, so it runs even after a failed write.
  if (workbook_close(wb) != LXW_NO_ERROR) ok = false;
  std::string bytes;
  // WriteFileAtomic reports success with an empty error text.
  if (ok) ok = ReadWholeFile(tmp, bytes) && WriteFileAtomic(path, bytes).empty();
  RemovePrivateTempFolder(folder);
  return ok;
}

}  // namespace jyx
