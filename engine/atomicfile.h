#pragma once
/// @file atomicfile.h
/// @brief The one way the program writes a whole file: to a fresh temporary file in the
/// target's folder, then renamed over the target, so that a reader sees the old file or
/// the new one and never half of one.

#include <string>
#include <string_view>

namespace jyx {

/// @brief Writes bytes to path atomically.
///
/// The temporary file has a unique name, is created exclusively (never through a link
/// planted under its name) in the target's folder, and is renamed over the target.
/// Writing over an existing file keeps its permission bits; a path that is a symbolic
/// link writes the file the link points to and the link stays.
/// @param path  the file to write
/// @param bytes its new content
/// @return empty on success, else a short text saying what failed (nothing changed then)
std::string WriteFileAtomic(const std::string& path, std::string_view bytes);

}  // namespace jyx
