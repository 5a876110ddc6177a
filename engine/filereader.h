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
  /// Missing, Unreadable: the system's reason when it is more than "no such file" (the
  /// text of errno, or "not a regular file"); empty otherwise
  std::string reason;

  explicit operator bool() const { return kind != FileErrorKind::None; }
  /// "<file>, line <n>: <what> "<excerpt>"" for a line; for the file as a whole
  /// "The file <file> could not be read." (with " (<reason>)" before the period when
  /// there is one) or "The file <file> is too large to be read (<size> bytes; at most
  /// <cap>)."
  std::string message() const;
};

/// @brief A fault in a line: the excerpt is cut from lineText (UTF-8).
FileError LineError(std::string_view file, std::size_t line, std::string_view what,
                    std::string_view lineText = {});

/// @brief Reads the whole file into bytes when it is a regular file of at most maxBytes.
/// The file is opened without waiting (a named pipe or a device never blocks the
/// reader) and looked at through what was opened, so that nothing swapped in under the
/// name between a look and the opening is read.
/// @return no error on success; otherwise Missing, Unreadable or TooLarge (bytes empty)
FileError ReadFileBytes(const std::string& path, std::size_t maxBytes, std::string& bytes);

/// The text FileError::reason gives for what is not a regular file.
inline constexpr const char* kNotRegularFileReason = "not a regular file";

/// @brief Opens path for reading when it is a regular file, without ever waiting on a
/// named pipe or a device: opened non-blocking and checked through the descriptor.
/// @param error receives Missing or Unreadable with its reason when it fails
/// @return the open descriptor (blocking again), or -1
int OpenRegularFile(const std::string& path, FileError& error);

/// @brief " (<reason>)" of a Missing or Unreadable error, empty without a reason: what a
/// message adds after its own text so that it names the system's cause.
std::string ReasonSuffix(const FileError& e);

}  // namespace jyx
