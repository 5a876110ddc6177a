/// @file textreader.cpp
/// @brief Reading line-oriented text files: size cap, encoding, line ends, messages.

#include "engine/textreader.h"

#include <algorithm>

#include "engine/ansitext.h"
#include "engine/textutil.h"

namespace jyx {

// Reads s[i] without a bounds check, so i must be below s.size(); IsValidUtf8 keeps to this. Every
// failure advances i by exactly one byte, so a scan always makes progress.
bool NextUtf8(std::string_view s, std::size_t& i, char32_t& c) {
  const auto b0 = static_cast<unsigned char>(s[i]);
  int len = 0;
  char32_t min = 0;
  if (b0 < 0x80) {
    c = b0;
    ++i;
    return true;
  } else if ((b0 & 0xE0) == 0xC0) {
    len = 2, c = b0 & 0x1F, min = 0x80;
  } else if ((b0 & 0xF0) == 0xE0) {
    len = 3, c = b0 & 0x0F, min = 0x800;
  } else if ((b0 & 0xF8) == 0xF0) {
    len = 4, c = b0 & 0x07, min = 0x10000;
  } else {
    // A continuation byte (10xxxxxx) or a byte from 0xF8 to 0xFF cannot begin a sequence.
    ++i;
    return false;
  }
  // A sequence cut off by the end of the text fails here, before any byte past the end is read.
  if (i + static_cast<std::size_t>(len) > s.size()) {
    ++i;
    return false;
  }
  for (int k = 1; k < len; ++k) {
    const auto b = static_cast<unsigned char>(s[i + static_cast<std::size_t>(k)]);
    if ((b & 0xC0) != 0x80) {
      ++i;
      return false;
    }
    // Each continuation byte adds six payload bits. For example, C3 A9 starts as 0x03, then (0x03
    // << 6) | 0x29 = 0xE9.
    c = (c << 6) | (b & 0x3F);
  }
  // The min check rejects overlong forms. For example, C0 80 decodes to 0, which is below the
  // minimum of 0x80.
  if (c < min || c > 0x10FFFF || (c >= 0xD800 && c <= 0xDFFF)) {
    ++i;
    return false;
  }
  i += static_cast<std::size_t>(len);
  return true;
}

bool IsValidUtf8(std::string_view s) {
  std::size_t i = 0;
  char32_t c = 0;
  while (i < s.size())
    if (!NextUtf8(s, i, c)) return false;
  return true;
}

std::string DecodeText(std::string_view bytes, TextEncoding* encoding) {
  TextEncoding e = TextEncoding::Utf8;
  // The mark is stripped before the validity test, so a marked file with invalid bytes still loses
  // the mark and reports Ansi. Empty input counts as valid and reports Utf8.
  if (bytes.size() >= 3 && static_cast<unsigned char>(bytes[0]) == 0xEF &&
      static_cast<unsigned char>(bytes[1]) == 0xBB &&
      static_cast<unsigned char>(bytes[2]) == 0xBF) {
    e = TextEncoding::Utf8Bom;
    bytes.remove_prefix(3);
  }
  std::string text;
  if (IsValidUtf8(bytes)) {
    text = std::string(bytes);
  } else {
    e = TextEncoding::Ansi;
    text = AnsiToUtf8(bytes);
  }
  if (encoding) *encoding = e;
  return text;
}

std::vector<std::string> SplitLines(std::string_view t, LineEnds ends) {
  std::vector<std::string> lines;
  std::size_t start = 0;
  for (std::size_t i = 0; i < t.size(); ++i) {
    // For example, with CrLfLf the text "a\rb\n" gives one line, "a b"; with Any it gives two
    // lines, "a" and "b".
    const bool crlf = t[i] == '\r' && i + 1 < t.size() && t[i + 1] == '\n';
    // A CR ends a line anywhere (Any), else only before an LF or at the very end.
    const bool cr = t[i] == '\r' && (crlf || ends == LineEnds::Any || i + 1 == t.size());
    if (t[i] != '\n' && !cr) continue;
    lines.emplace_back(t.substr(start, i - start));
    // Skips the LF of a CR LF pair so that it does not end an extra empty line.
    if (crlf) ++i;
    start = i + 1;
  }
  // Adds any text after the last line end. For example, "a\n" yields only "a", and "a\nb" yields
  // "a" and "b".
  if (start < t.size()) lines.emplace_back(t.substr(start));
  if (ends == LineEnds::CrLfLf)
    for (std::string& l : lines) std::replace(l.begin(), l.end(), '\r', ' ');
  return lines;
}

std::string LineMessage(std::string_view file, std::size_t lineNumber, std::string_view what,
                        std::string_view lineText) {
  return LineError(file, lineNumber, what, lineText).message();
}

TextLineReader::TextLineReader(const std::string& path, std::size_t maxBytes, LineEnds ends)
    : path_(path) {
  std::string bytes;
  fault_ = ReadFileBytes(path, maxBytes, bytes);
  // On a read fault, lines_ stays empty, so next() returns false at once.
  if (!fault_) lines_ = SplitLines(DecodeText(bytes, &encoding_), ends);
}

TextLineReader TextLineReader::FromBytes(std::string name, std::string_view bytes, LineEnds ends) {
  TextLineReader r;
  r.path_ = std::move(name);
  r.lines_ = SplitLines(DecodeText(bytes, &r.encoding_), ends);
  return r;
}

bool TextLineReader::next(std::string& line) {
  // pos_ counts the lines already handed out, so lineNumber() and lineError() can use it directly
  // as the 1-based number of the last line returned.
  if (pos_ >= lines_.size()) return false;
  line = lines_[pos_++];
  return true;
}

FileError TextLineReader::lineError(std::string_view what) const {
  const std::string_view text =
      pos_ >= 1 && pos_ <= lines_.size() ? std::string_view(lines_[pos_ - 1]) : std::string_view();
  return LineError(path_, pos_, what, text);
}

std::string TextLineReader::lineMessage(std::string_view what) const {
  return lineError(what).message();
}

}  // namespace jyx
