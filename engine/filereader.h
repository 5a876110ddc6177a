#pragma once
/// @file filereader.h
/// @brief The one way the program reads a whole file, the counterpart of the atomic
/// writer: the size is checked before anything is read, and the reading stops at the
/// cap even when the file grows meanwhile. Every reader reports what went wrong as a
/// FileError: the file, the line, an excerpt of it, and what is wrong.

#include <cstddef>
#include <string>
#include <string_view>

namespace jyx {

/// Why a file or a line of it was refused; no kind (None) means no error.
enum class FileErrorKind {
  None,
  Missing,     ///< no such file
  Unreadable,  ///< it exists but is not a regular file or cannot be read
  TooLarge,    ///< larger than the reader's cap
  Content      ///< a line holds what the reader cannot take
};

/// @brief What a reader refused. For a fault of the file as a whole `line` is 0.
struct FileError {
  FileErrorKind kind = FileErrorKind::None;
  std::string file;          ///< the path (or the name messages use)
  std::size_t line = 0;      ///< 1-based line of a content fault, else 0
  std::string excerpt;       ///< the line's text, cut to a message excerpt
  std::string what;          ///< what is wrong
  std::size_t size = 0;      ///< TooLarge: the file's size
  std::size_t maxBytes = 0;  ///< TooLarge: the cap

  explicit operator bool() const { return kind != FileErrorKind::None; }
  /// "<file>, line <n>: <what> "<excerpt>"" for a line; for the file as a whole
  /// "The file <file> could not be read." or "The file <file> is too large to be
  /// read (<size> bytes; at most <cap>)."
  std::string message() const;
};

/// @brief A fault in a line: the excerpt is cut from lineText (UTF-8).
FileError LineError(std::string_view file, std::size_t line, std::string_view what,
                    std::string_view lineText = {});

/// @brief Reads the whole file into bytes when it is a regular file of at most maxBytes.
/// @return no error on success; otherwise Missing, Unreadable or TooLarge (bytes empty)
FileError ReadFileBytes(const std::string& path, std::size_t maxBytes, std::string& bytes);

}  // namespace jyx
