/// @file textreader.cpp
/// @brief Reading line-oriented text files: size cap, encoding, line ends, messages.

#include "engine/textreader.h"

#include <filesystem>
#include <fstream>
#include <iterator>
#include <system_error>

#include "engine/ansitext.h"
#include "engine/textutil.h"

namespace jyx {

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
    ++i;
    return false;
  }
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
    c = (c << 6) | (b & 0x3F);
  }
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

std::vector<std::string> SplitLines(std::string_view t) {
  std::vector<std::string> lines;
  std::size_t start = 0;
  for (std::size_t i = 0; i < t.size(); ++i) {
    if (t[i] != '\r' && t[i] != '\n') continue;
    lines.emplace_back(t.substr(start, i - start));
    if (t[i] == '\r' && i + 1 < t.size() && t[i + 1] == '\n') ++i;
    start = i + 1;
  }
  if (start < t.size()) lines.emplace_back(t.substr(start));
  return lines;
}

std::string LineMessage(std::string_view file, std::size_t lineNumber, std::string_view what,
                        std::string_view lineText) {
  std::string m(file);
  m += ", line " + IntText(static_cast<std::int64_t>(lineNumber)) + ": ";
  m += what;
  if (!lineText.empty()) m += " \"" + MessageExcerpt(lineText) + "\"";
  return m;
}

TextLineReader::TextLineReader(const std::string& path, std::size_t maxBytes) : path_(path) {
  namespace fs = std::filesystem;
  std::error_code ec;
  const fs::path p(path);
  if (!fs::is_regular_file(p, ec)) {
    error_ = "The file " + path + " could not be read.";
    return;
  }
  const auto size = fs::file_size(p, ec);
  if (ec) {
    error_ = "The file " + path + " could not be read.";
    return;
  }
  if (size > maxBytes) {
    error_ = "The file " + path + " is too large to be read (" +
             IntText(static_cast<std::int64_t>(size)) + " bytes; at most " +
             IntText(static_cast<std::int64_t>(maxBytes)) + ").";
    return;
  }
  std::ifstream in(p, std::ios::binary);
  std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  if (!in.is_open() || in.bad() || bytes.size() > maxBytes) {
    error_ = "The file " + path + " could not be read.";
    return;
  }
  lines_ = SplitLines(DecodeText(bytes, &encoding_));
}

TextLineReader TextLineReader::FromBytes(std::string name, std::string_view bytes) {
  TextLineReader r;
  r.path_ = std::move(name);
  r.lines_ = SplitLines(DecodeText(bytes, &r.encoding_));
  return r;
}

bool TextLineReader::next(std::string& line) {
  if (pos_ >= lines_.size()) return false;
  line = lines_[pos_++];
  return true;
}

std::string TextLineReader::lineMessage(std::string_view what) const {
  const std::string_view text =
      pos_ >= 1 && pos_ <= lines_.size() ? std::string_view(lines_[pos_ - 1]) : std::string_view();
  return LineMessage(path_, pos_, what, text);
}

}  // namespace jyx
