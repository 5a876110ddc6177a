#pragma once
/// @file safefile.h
/// @brief Writing files in shared folders without following a symbolic link planted
/// under the target's name or the temporary name.

#include <string>
#include <string_view>

namespace jyx {

/// @brief A new, empty file next to path, created exclusively (never through a link).
/// @return its path, or empty when none could be created
std::string CreateSiblingTempFile(const std::string& path);

/// @brief Writes bytes to a fresh temporary file next to path and renames it over path;
/// a link at path is replaced, not followed.
/// @return true when path now holds exactly bytes
bool WriteFileReplacing(const std::string& path, std::string_view bytes);

}  // namespace jyx
