#pragma once
/// @file textreader.h
/// @brief Reading the program's line-oriented text files (drawing, coordinate, climate,
/// hourly-load, heat-pump and language files): the size cap, the encoding, the line
/// ends, and messages that name the file, the line and the offending text.
///
/// Encodings: UTF-8 with or without a byte-order mark; text that is not valid UTF-8
/// is Windows-1252 (the 8-bit files of the program's platform). Line ends: CR LF, LF
/// or a lone CR. A line end at the very end does not start another line.

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "engine/filereader.h"

namespace jyx {

/// Largest text file a reader takes unless it asks for another cap.
inline constexpr std::size_t kMaxTextFileBytes = 64u * 1024u * 1024u;

enum class TextEncoding { Utf8, Utf8Bom, Ansi };

/// @brief Decodes one UTF-8 sequence at s[i] and advances i. False (one byte
/// consumed) on a malformed sequence, an overlong form, a surrogate or a code point
/// beyond U+10FFFF.
bool NextUtf8(std::string_view s, std::size_t& i, char32_t& c);

/// @brief Whether the bytes are valid UTF-8 throughout.
bool IsValidUtf8(std::string_view s);

/// @brief The bytes of a text file as UTF-8: a leading UTF-8 byte-order mark is
/// dropped; text that is not valid UTF-8 (after the mark, if any) is read as
/// Windows-1252 and the encoding says Ansi.
std::string DecodeText(std::string_view bytes, TextEncoding* encoding = nullptr);

/// Which characters end a line.
enum class LineEnds {
  Any,     ///< CR LF, LF or a lone CR
  CrLfLf,  ///< CR LF, LF or a CR at the very end; any other CR stays in its line as a blank
};

/// @brief Splits text into lines; the line ends are not kept. A line end at the very
/// end does not start another line; an empty text has no line.
std::vector<std::string> SplitLines(std::string_view text, LineEnds ends = LineEnds::Any);

/// @brief The message for a fault in a line: "<file>, line <n>: <what>" followed by
/// the line's text (an excerpt, see MessageExcerpt) in quotes when it is not empty.
std::string LineMessage(std::string_view file, std::size_t lineNumber, std::string_view what,
                        std::string_view lineText = {});

/// @brief A text file read whole and split into lines, walked line by line.
class TextLineReader {
 public:
  /// @brief Reads path. On failure (missing, unreadable, larger than maxBytes)
  /// ok() is false and fault() says why, naming the file.
  explicit TextLineReader(const std::string& path, std::size_t maxBytes = kMaxTextFileBytes,
                          LineEnds ends = LineEnds::Any);
  /// @brief Text already in memory (UTF-8 or 8-bit bytes, decoded as a file is);
  /// name is what messages call it.
  static TextLineReader FromBytes(std::string name, std::string_view bytes,
                                  LineEnds ends = LineEnds::Any);

  bool ok() const { return !fault_; }
  const FileError& fault() const { return fault_; }
  std::string error() const { return fault_.message(); }
  const std::string& path() const { return path_; }
  TextEncoding encoding() const { return encoding_; }
  const std::vector<std::string>& lines() const { return lines_; }

  /// @brief The next line into line; false at the end of the file.
  bool next(std::string& line);
  /// @brief Number (from 1) of the line next() returned last; 0 before the first.
  std::size_t lineNumber() const { return pos_; }
  bool atEnd() const { return pos_ >= lines_.size(); }
  /// @brief A message about the line next() returned last (see LineMessage).
  std::string lineMessage(std::string_view what) const;
  /// @brief The error value for the line next() returned last.
  FileError lineError(std::string_view what) const;

 private:
  TextLineReader() = default;
  std::string path_;
  FileError fault_;
  TextEncoding encoding_ = TextEncoding::Utf8;
  std::vector<std::string> lines_;
  std::size_t pos_ = 0;
};

}  // namespace jyx
