/// @file textutil.cpp
/// @brief Small text helpers shared by the readers, writers and reports.

#include "engine/textutil.h"

#include <charconv>

namespace jyx {

namespace {

// Casting to unsigned char keeps UTF-8 bytes (128 to 255) non-blank, so only control bytes and the
// space are trimmed.
bool IsBlank(char c) { return static_cast<unsigned char>(c) <= ' '; }

}  // namespace

std::string_view TrimView(std::string_view s) {
  // The second loop stops at b, so an empty or all-blank input yields an empty view rather than
  // crossing the ends.
  std::size_t b = 0, e = s.size();
  while (b < e && IsBlank(s[b])) ++b;
  while (e > b && IsBlank(s[e - 1])) --e;
  return s.substr(b, e - b);
}

std::string Trim(std::string_view s) { return std::string(TrimView(s)); }

std::string IntText(std::int64_t i) {
  // 24 bytes hold the 20 characters of the smallest int64 with its sign, so to_chars cannot run
  // out of room.
  char buf[24];
  const auto r = std::to_chars(buf, buf + sizeof buf, i);
  return std::string(buf, r.ptr);
}

std::string UpperFileName(std::string_view path) {
  // Without a separator the whole path is the name, and a trailing separator yields an empty name.
  const auto slash = path.find_last_of("/\\");
  std::string name(slash == std::string_view::npos ? path : path.substr(slash + 1));
  for (char& c : name)
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
  return name;
}

}  // namespace jyx
