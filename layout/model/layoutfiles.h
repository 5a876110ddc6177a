#pragma once
/// @file layoutfiles.h
/// @brief Reading the files of the layout editor whole (drawing files, borehole and
/// coordinate lists, the text list, background pictures), each with a cap on its size
/// that is checked before anything is read.

#include <cstddef>
#include <optional>
#include <string>

namespace jyx::layout {

/// @brief Caps of the editor's files: a drawing may carry a background picture; a list
/// holds at most 1156 boreholes of two short lines each.
inline constexpr std::size_t MaxDrawingFileBytes = 64u * 1024u * 1024u;
inline constexpr std::size_t MaxPictureFileBytes = 64u * 1024u * 1024u;
inline constexpr std::size_t MaxListFileBytes = 4u * 1024u * 1024u;
inline constexpr std::size_t MaxTextListFileBytes = 1024u * 1024u;

/// @brief Reads a regular file of at most maxBytes whole (through ReadFileBytes, with the
/// editor's messages).
/// @param what what the file is read as, for the message ("a drawing")
/// @param error receives the message, naming the file, when nullopt is returned: the file
///   is missing, not a regular file, unreadable or larger than maxBytes (then nothing of
///   it was read)
std::optional<std::string> ReadFileCapped(const std::string& path, std::size_t maxBytes,
                                          const std::string& what, std::string& error);

}  // namespace jyx::layout
