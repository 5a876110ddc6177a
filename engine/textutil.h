#pragma once
/// @file textutil.h
/// @brief Small text helpers shared by the readers, writers and reports.

#include <cstdint>
#include <string>
#include <string_view>

namespace jyx {

/// @brief The text without the blanks and control characters (every byte up to and
/// including the space) at either end.
std::string Trim(std::string_view s);

/// @brief Trim without a copy: the view of s without those characters at either end.
std::string_view TrimView(std::string_view s);

/// @brief An integer as decimal text: a minus sign when negative, no blanks, no
/// thousands separators.
std::string IntText(std::int64_t i);

/// @brief The file-name part of a path (after the last '/' or '\\') with the letters
/// a..z in upper case; other characters, UTF-8 included, are kept as they are.
std::string UpperFileName(std::string_view path);

}  // namespace jyx
