/// @file langfile.cpp
/// @brief Reading, writing and applying language files.

#include "engine/langfile.h"

#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <system_error>

#include "engine/ansitext.h"
#include "engine/filereader.h"
#include "engine/textreader.h"

namespace jyx {

namespace {

void AppendUtf8(std::string& out, char32_t c) {
  if (c < 0x80) {
    out += static_cast<char>(c);
  } else if (c < 0x800) {
    out += static_cast<char>(0xC0 | (c >> 6));
    out += static_cast<char>(0x80 | (c & 0x3F));
  } else if (c < 0x10000) {
    out += static_cast<char>(0xE0 | (c >> 12));
    out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (c & 0x3F));
  } else {
    out += static_cast<char>(0xF0 | (c >> 18));
    out += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
    out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (c & 0x3F));
  }
}

constexpr char32_t kReplacement = 0xFFFD;

/// A character that has no place in a text line: a control character other than tab
/// and the line ends, or an 8-bit line end (CR LF, LF CR) read as one 16-bit unit.
bool Suspicious(char32_t c) {
  if (c == U'\t' || c == U'\r' || c == U'\n') return false;
  return c < 0x20 || (c >= 0x7F && c <= 0x9F) || c == 0x0A0D || c == 0x0D0A || c == 0xFFFE;
}

/// UTF-8 text up to the first NUL, re-encoded (bad sequences as U+FFFD).
std::string Utf8Text(std::string_view s, bool& clean) {
  s = s.substr(0, std::min(s.size(), s.find('\0')));
  std::string out;
  out.reserve(s.size());
  std::size_t i = 0;
  while (i < s.size()) {
    char32_t c = 0;
    if (!NextUtf8(s, i, c)) {
      clean = false;
      c = kReplacement;
    }
    if (Suspicious(c)) clean = false;
    AppendUtf8(out, c);
  }
  return out;
}

/// UTF-16 units from byte offset `from` to the first zero unit, as UTF-8.
std::string Utf16Text(std::string_view s, std::size_t from, bool bigEndian, bool& clean) {
  const std::size_t units = (s.size() - from) / 2;
  auto unit = [&](std::size_t k) -> char16_t {
    const auto a = static_cast<unsigned char>(s[from + 2 * k]);
    const auto b = static_cast<unsigned char>(s[from + 2 * k + 1]);
    return static_cast<char16_t>(bigEndian ? (a << 8) | b : (b << 8) | a);
  };
  std::string out;
  out.reserve(units);
  for (std::size_t k = 0; k < units; ++k) {
    const char16_t u = unit(k);
    if (u == 0) break;
    char32_t c = u;
    if (u >= 0xD800 && u <= 0xDBFF && k + 1 < units && unit(k + 1) >= 0xDC00 &&
        unit(k + 1) <= 0xDFFF) {
      c = 0x10000 + ((static_cast<char32_t>(u) - 0xD800) << 10) + (unit(k + 1) - 0xDC00);
      ++k;
    } else if (u >= 0xD800 && u <= 0xDFFF) {
      clean = false;
      c = kReplacement;
    }
    if (Suspicious(c)) clean = false;
    AppendUtf8(out, c);
  }
  return out;
}

/// Whether little-endian units without a mark look like text rather than 8-bit bytes
/// paired up: real text of a language file is mostly Latin letters, digits, blanks and
/// line ends, whose high byte is zero; two 8-bit characters read as one unit are
/// mostly ideographs and other far-off characters.
bool PlausibleUtf16Le(std::string_view s) {
  std::size_t units = 0, latin = 0;
  for (std::size_t k = 0; 2 * k + 1 < s.size(); ++k) {
    const auto lo = static_cast<unsigned char>(s[2 * k]);
    const auto hi = static_cast<unsigned char>(s[2 * k + 1]);
    const char16_t u = static_cast<char16_t>((hi << 8) | lo);
    if (u == 0) break;  // the text ends here
    ++units;
    // Latin (up to Latin Extended-B), general punctuation and currency signs.
    if (u < 0x0250 || (u >= 0x2000 && u <= 0x20CF)) ++latin;
  }
  return 2 * latin > units;
}

std::string ToUpperAscii(std::string s) {
  for (char& ch : s)
    if (ch >= 'a' && ch <= 'z') ch = static_cast<char>(ch - 'a' + 'A');
  return s;
}

}  // namespace

LangText DecodeLanguageText(std::string_view bytes) {
  LangText r;
  std::string text;
  const auto b = [&](std::size_t i) { return static_cast<unsigned char>(bytes[i]); };
  if (bytes.size() >= 3 && b(0) == 0xEF && b(1) == 0xBB && b(2) == 0xBF) {
    r.encoding = LangEncoding::Utf8;
    text = Utf8Text(bytes.substr(3), r.clean);
  } else if (bytes.size() >= 2 && b(0) == 0xFF && b(1) == 0xFE) {
    r.encoding = LangEncoding::Utf16LE;
    text = Utf16Text(bytes, 2, false, r.clean);
  } else if (bytes.size() >= 2 && b(0) == 0xFE && b(1) == 0xFF) {
    r.encoding = LangEncoding::Utf16BE;
    text = Utf16Text(bytes, 2, true, r.clean);
  } else if (bytes.find('\0') == std::string_view::npos && IsValidUtf8(bytes)) {
    r.encoding = LangEncoding::Utf8NoMark;
    text = Utf8Text(bytes, r.clean);
  } else {
    r.encoding = LangEncoding::Utf16LENoMark;
    text = Utf16Text(bytes, 0, false, r.clean);
    // Without a mark nothing says the bytes are UTF-16: an 8-bit file of even size
    // decodes "cleanly" into noise.
    if (!PlausibleUtf16Le(bytes)) r.clean = false;
  }
  // An odd byte count of UTF-16 text: the last byte is dropped. With a byte-order mark
  // the mark has said what the text is, and the stray byte is only noted; without one
  // the odd count is one more sign of an 8-bit file (see LangText::clean).
  if (bytes.size() % 2 != 0) {
    if (r.encoding == LangEncoding::Utf16LE || r.encoding == LangEncoding::Utf16BE)
      r.strayLastByte = true;
    else if (r.encoding == LangEncoding::Utf16LENoMark)
      r.clean = false;
  }
  r.lines = SplitLines(text);
  return r;
}

LangFileRead ReadLanguageFile(const std::string& path) {
  LangFileRead r;
  std::string bytes;
  if (const FileError e = ReadFileBytes(path, kMaxLanguageFileBytes, bytes)) {
    r.message = e.kind == FileErrorKind::TooLarge
                    ? "The language file " + path +
                          " is larger than 1 MB and is not read. Language files hold a few "
                          "hundred lines of text."
                    : "Could not read the language file " + path + ReasonSuffix(e);
    return r;
  }
  r.text = DecodeLanguageText(bytes);
  r.ok = true;
  return r;
}

std::string StrayByteNotice(const std::string& path) {
  return "The language file " + path +
         " is UTF-16 text with one stray byte at its end (an odd number of bytes). The "
         "text is read as its byte-order mark says; the last byte is ignored.";
}

std::string EncodeLanguageText(const std::vector<std::string>& lines) {
  std::string out = "\xFF\xFE";
  auto put = [&out](char16_t u) {
    out += static_cast<char>(u & 0xFF);
    out += static_cast<char>(u >> 8);
  };
  for (std::size_t n = 0; n < lines.size(); ++n) {
    if (n > 0) {
      put(u'\r');
      put(u'\n');
    }
    const std::string& s = lines[n];
    std::size_t i = 0;
    while (i < s.size()) {
      char32_t c = 0;
      if (!NextUtf8(s, i, c)) c = kReplacement;
      if (c < 9) c = U' ';
      if (c >= 0x10000) {
        put(static_cast<char16_t>(0xD800 + ((c - 0x10000) >> 10)));
        put(static_cast<char16_t>(0xDC00 + ((c - 0x10000) & 0x3FF)));
      } else {
        put(static_cast<char16_t>(c));
      }
    }
  }
  return out;
}

void LoadDefaultLang(TTextTables& t, LangKind kind) {
  switch (kind) {
    case LangKind::Out:
      LoadDefaultLangOut(t);
      break;
    case LangKind::Menu:
      LoadDefaultLangMenu(t);
      break;
    case LangKind::In:
      LoadDefaultLangIn(t);
      break;
  }
}

void ApplyLanguageLines(TTextTables& t, LangKind kind, const std::vector<std::string>& lines) {
  const auto line = [&lines](std::size_t n) -> const std::string& {  // n from 1
    static const std::string empty;
    return n <= lines.size() ? lines[n - 1] : empty;
  };
  auto lay = [&](auto& table, std::size_t offset) {
    table.fill(std::string());
    LoadDefaultLang(t, kind);
    for (int n = table.low; n <= table.high; ++n)
      if (const std::string& s = line(static_cast<std::size_t>(n) + offset); !s.empty())
        table[n] = s;
  };
  switch (kind) {
    case LangKind::Out:
      lay(t.LangOut, 12);
      for (int m = 1; m <= 12; ++m) t.MonthName[m] = line(static_cast<std::size_t>(m));
      break;
    case LangKind::Menu:
      lay(t.LangMenu, 0);
      break;
    case LangKind::In:
      lay(t.LangIn, 0);
      break;
  }
}

std::vector<std::string> LanguageLinesOf(const TTextTables& t, LangKind kind) {
  std::vector<std::string> lines;
  auto take = [&lines](const auto& table) {
    for (int n = table.low; n <= table.high; ++n) lines.push_back(table[n]);
  };
  switch (kind) {
    case LangKind::Out:
      take(t.MonthName);
      take(t.LangOut);
      break;
    case LangKind::Menu:
      take(t.LangMenu);
      break;
    case LangKind::In:
      take(t.LangIn);
      break;
  }
  // Trailing empty entries (those the defaults leave empty) are not written.
  while (!lines.empty() && lines.back().empty()) lines.pop_back();
  return lines;
}

std::string FindFileNoCase(const std::string& folder, const std::string& name) {
  namespace fs = std::filesystem;
  std::error_code ec;
  // A bare name only: nothing outside the folder is ever found.
  if (name.empty() || name.find_first_of("/\\") != std::string::npos || name == "." || name == "..")
    return {};
  const fs::path dir = folder.empty() ? fs::path(".") : fs::path(folder);
  if (fs::is_regular_file(dir / name, ec)) return (dir / name).string();
  const std::string want = ToUpperAscii(name);
  std::string found;
  for (fs::directory_iterator it(dir, ec), end; !ec && it != end; it.increment(ec)) {
    if (!it->is_regular_file(ec)) continue;
    if (ToUpperAscii(it->path().filename().string()) != want) continue;
    // Several names that differ only in case: the first in name order, so the choice
    // does not depend on the order of the folder listing.
    const std::string p = it->path().string();
    if (found.empty() || p < found) found = p;
  }
  return found;
}

bool ReadLanguageList(const std::string& path, std::vector<std::string>& names, FileError* fault) {
  std::string bytes;
  const FileError e = ReadFileBytes(path, kMaxLanguageFileBytes, bytes);
  if (fault) *fault = e;
  if (e) return false;
  // The list is 8-bit text; one saved with a byte-order mark, or as UTF-8 (valid UTF-8
  // with letters beyond ASCII is not what an 8-bit editor writes), is read as such.
  const auto b = [&](std::size_t i) { return static_cast<unsigned char>(bytes[i]); };
  const bool marked =
      bytes.size() >= 2 && ((b(0) == 0xFF && b(1) == 0xFE) || (b(0) == 0xFE && b(1) == 0xFF) ||
                            (bytes.size() >= 3 && b(0) == 0xEF && b(1) == 0xBB && b(2) == 0xBF));
  const bool ascii = std::all_of(bytes.begin(), bytes.end(),
                                 [](char c) { return static_cast<unsigned char>(c) < 0x80; });
  std::vector<std::string> lines;
  if (marked || (!ascii && bytes.find('\0') == std::string::npos && IsValidUtf8(bytes)))
    lines = DecodeLanguageText(bytes).lines;
  else
    lines = SplitLines(AnsiToUtf8(bytes.substr(0, bytes.find('\0'))));
  names.clear();
  for (const std::string& l : lines)
    if (!l.empty()) names.push_back(l);
  return true;
}

std::string FirstCharacters(const std::string& utf8, std::size_t n) {
  std::size_t i = 0;
  for (std::size_t k = 0; k < n && i < utf8.size(); ++k) {
    char32_t c = 0;
    NextUtf8(utf8, i, c);
  }
  return utf8.substr(0, i);
}

}  // namespace jyx
