#pragma once
/// @file langfile.h
/// @brief Language files: reading and writing their text, laying them over the text
/// tables, the language list "lang.txt" and finding a file name without regard to case.
///
/// A language file is UTF-16 text. Bytes FF FE begin little-endian text, FE FF big-endian
/// text; without a mark the text is little-endian. A file that begins with EF BB BF, or
/// that has no mark, no zero byte and is valid UTF-8, is read as UTF-8 (such files are
/// what plain editors write, and reading them as UTF-16 would turn every text into
/// noise). The text ends at the end of the file or at the first NUL; lines end with
/// CR LF, CR or LF.

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "engine/filereader.h"
#include "engine/textreader.h"
#include "engine/texttables.h"
#include "engine/textutil.h"

namespace jyx {

/// Largest language file that is read (the largest real one is a few kilobytes).
inline constexpr std::size_t kMaxLanguageFileBytes = 1024 * 1024;

enum class LangEncoding { Utf16LE, Utf16BE, Utf16LENoMark, Utf8, Utf8NoMark };

/// The three kinds of language file; the numbers are the editor's and the desktop's.
enum class LangKind { Out = 0, Menu = 1, In = 2 };

struct LangText {
  std::vector<std::string> lines;  // UTF-8, blanks kept
  LangEncoding encoding = LangEncoding::Utf16LE;
  /// False when the bytes did not decode cleanly: an odd byte count of UTF-16 text
  /// without a mark, an unpaired surrogate, bad UTF-8 after its mark, or a control
  /// character other than tab in a line. Such a file may be an 8-bit file chosen by
  /// mistake.
  bool clean = true;
  /// UTF-16 text with a byte-order mark and an odd byte count: the mark decides the
  /// encoding, the text is read and the last, stray byte is ignored.
  bool strayLastByte = false;
};

/// @brief Decodes the bytes of a language file.
/// @param bytes the whole file
LangText DecodeLanguageText(std::string_view bytes);

struct LangFileRead {
  bool ok = false;
  std::string message;  // why the file was not read (ok false)
  LangText text;
};

/// @brief Reads a language file. A missing or unreadable file, and one larger than
/// kMaxLanguageFileBytes, is not read and gets a message naming it.
LangFileRead ReadLanguageFile(const std::string& path);

/// @brief What the user is told when a file's stray last byte was ignored
/// (LangText::strayLastByte).
std::string StrayByteNotice(const std::string& path);

/// @brief The bytes the editor writes: FF FE, then the lines in UTF-16 little-endian
/// separated by CR LF (none after the last), characters below code 9 as blanks.
std::string EncodeLanguageText(const std::vector<std::string>& lines);

/// @brief Lays the lines of a file of the given kind over its table: the table is
/// emptied, gets its English defaults, then every non-empty line n sets entry n (for
/// output files lines 1..12 are the month abbreviations and are always taken, even
/// empty or missing, and line 12 + n is output text n). Lines beyond the table are
/// ignored.
void ApplyLanguageLines(TTextTables& t, LangKind kind, const std::vector<std::string>& lines);

/// @brief The English defaults of a table (not emptied first, so entries above the
/// built-in range keep what a file put there).
void LoadDefaultLang(TTextTables& t, LangKind kind);

/// @brief The lines of a table as a language file of that kind holds them (the
/// English reference files are written from these).
std::vector<std::string> LanguageLinesOf(const TTextTables& t, LangKind kind);

/// @brief The file in folder whose name equals name without regard to letter case
/// (an exact match first). @param folder with or without trailing separator
/// @return its full path, empty when there is none
std::string FindFileNoCase(const std::string& folder, const std::string& name);

/// @brief The non-empty lines of the language list "lang.txt" (8-bit text in the
/// Windows-1252 code page; a list with a byte-order mark, or in UTF-8 with letters beyond
/// ASCII, is read as such), returned as UTF-8. A list larger than kMaxLanguageFileBytes
/// is not read. @param fault receives why it was not read (when not null)
/// @return false when it cannot be read
bool ReadLanguageList(const std::string& path, std::vector<std::string>& names,
                      FileError* fault = nullptr);

/// @brief The first n characters (not bytes) of UTF-8 text.
std::string FirstCharacters(const std::string& utf8, std::size_t n);

}  // namespace jyx
