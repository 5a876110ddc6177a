#pragma once
/// @file ansitext.h
/// @brief The 8-bit text of the project, default-input and desktop files and of the
/// configuration names in the g-function database: the Windows-1252 code page on
/// disk, UTF-8 in memory.

#include <cstddef>
#include <string>
#include <string_view>

namespace jyx {

/// @brief UTF-8 text to Windows-1252 bytes; a character the code page lacks, and a
/// byte that is not valid UTF-8, becomes "?".
std::string Utf8ToAnsi(std::string_view utf8);

/// @brief Windows-1252 bytes to UTF-8. The five bytes the code page leaves
/// undefined (0x81, 0x8D, 0x8F, 0x90, 0x9D) map to the control characters of the
/// same number, as Windows does.
std::string AnsiToUtf8(std::string_view ansi);

/// Characters of file text that a message quotes at most.
inline constexpr std::size_t kMessageExcerptChars = 80;

/// @brief Text read from a file as a message quotes it: the first maxChars characters
/// of the UTF-8 text (a character is never cut apart), followed by "..." when the text
/// was longer. Every reader that names the offending text in a message goes through
/// this, so a damaged file with a huge line gives a message of normal size.
std::string MessageExcerpt(std::string_view utf8, std::size_t maxChars = kMessageExcerptChars);

}  // namespace jyx
