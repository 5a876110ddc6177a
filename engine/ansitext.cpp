/*
 * Converts text between Windows-1252 bytes and UTF-8 and trims UTF-8 text for messages. Only bytes
 * 0x80 to 0x9F differ from the first 256 code points, so kHigh maps just those, and
 * CodePointToByte searches it backwards. Utf8ToAnsi decodes each sequence of up to four bytes. A
 * malformed sequence is replaced one byte at a time, and a code point the page lacks becomes one
 * '?'.
 */
#include "engine/ansitext.h"

#include <array>
#include <cstdint>

namespace jyx {
namespace {

// Unicode code points of the bytes 0x80 .. 0x9F; the rest of the code page equals
// the first 256 code points.
constexpr std::array<char32_t, 32> kHigh = {
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021,  // 80-87
    0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0x008D, 0x017D, 0x008F,  // 88-8F
    0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,  // 90-97
    0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178,  // 98-9F
};

char32_t ByteToCodePoint(unsigned char b) {
  return (b >= 0x80 && b <= 0x9F) ? kHigh[b - 0x80] : char32_t(b);
}

int CodePointToByte(char32_t c) {
  // Code points 0x80 to 0x9F go through the table, so U+0081 gives 0x81 while U+0080 gives -1.
  if (c < 0x80 || (c >= 0xA0 && c <= 0xFF)) return int(c);
  for (int i = 0; i < 32; ++i)
    if (kHigh[std::size_t(i)] == c) return 0x80 + i;
  return -1;
}

// Three bytes suffice because the largest code point of the table is U+2122. For example, U+20AC
// becomes E2 82 AC.
void AppendUtf8(std::string& out, char32_t c) {
  if (c < 0x80) {
    out += char(c);
  } else if (c < 0x800) {
    out += char(0xC0 | (c >> 6));
    out += char(0x80 | (c & 0x3F));
  } else {
    out += char(0xE0 | (c >> 12));
    out += char(0x80 | ((c >> 6) & 0x3F));
    out += char(0x80 | (c & 0x3F));
  }
}

}  // namespace

std::string AnsiToUtf8(std::string_view ansi) {
  std::string out;
  out.reserve(ansi.size());
  for (char ch : ansi) AppendUtf8(out, ByteToCodePoint(static_cast<unsigned char>(ch)));
  return out;
}

std::string Utf8ToAnsi(std::string_view s) {
  std::string out;
  out.reserve(s.size());
  std::size_t i = 0;
  while (i < s.size()) {
    const auto b = static_cast<unsigned char>(s[i]);
    int len = 0;
    char32_t c = 0;
    if (b < 0x80) {
      len = 1;
      c = b;
    } else if ((b & 0xE0) == 0xC0) {
      len = 2;
      c = b & 0x1F;
    } else if ((b & 0xF0) == 0xE0) {
      len = 3;
      c = b & 0x0F;
    } else if ((b & 0xF8) == 0xF0) {
      len = 4;
      c = b & 0x07;
    }
    // A sequence cut off by the end of the text, or a lead byte of no known form, fails here. Only
    // that byte is replaced, so each following continuation byte gets a '?' of its own.
    bool ok = len > 0 && i + std::size_t(len) <= s.size();
    for (int k = 1; ok && k < len; ++k) {
      const auto cb = static_cast<unsigned char>(s[i + std::size_t(k)]);
      if ((cb & 0xC0) != 0x80)
        ok = false;
      else
        c = (c << 6) | (cb & 0x3F);
    }
    if (!ok) {  // a stray byte: replace it and go on with the next one
      out += '?';
      ++i;
      continue;
    }
    const int byte = CodePointToByte(c);
    // A four-byte sequence decodes above U+FFFF, which neither the table nor Latin-1 holds, so it
    // always becomes '?'.
    out += byte < 0 ? '?' : char(byte);
    i += std::size_t(len);
  }
  return out;
}

std::string MessageExcerpt(std::string_view utf8, std::size_t maxChars) {
  std::size_t chars = 0;
  for (std::size_t i = 0; i < utf8.size(); ++i) {
    if ((static_cast<unsigned char>(utf8[i]) & 0xC0) == 0x80) continue;  // continuation byte
    // Continuation bytes are not counted. With maxChars 2, "aéb" (61 C3 A9 62) stops at 62 and
    // gives "aé...". A text of exactly maxChars characters comes back whole, with no "...".
    if (chars == maxChars) return std::string(utf8.substr(0, i)) + "...";
    ++chars;
  }
  return std::string(utf8);
}

}  // namespace jyx
