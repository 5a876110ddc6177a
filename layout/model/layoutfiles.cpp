/*
 * Wraps ReadFileBytes with the editor's messages. The bytes come back on success; each failure
 * kind becomes a message that names the path, and the caller gets nullopt.
 */
#include "layout/model/layoutfiles.h"

#include <filesystem>
#include <system_error>

#include "engine/filereader.h"

namespace jyx::layout {

namespace {

// Whole mebibytes are shown as MB, so 64 × 1024 × 1024 gives "64 MB" and 1000000 gives "1000000
// bytes".
std::string SizeText(std::size_t bytes) {
  constexpr std::size_t MB = 1024u * 1024u;
  if (bytes >= MB && bytes % MB == 0) return std::to_string(bytes / MB) + " MB";
  return std::to_string(bytes) + " bytes";
}

}  // namespace

std::optional<std::string> ReadFileCapped(const std::string& path, std::size_t maxBytes,
                                          const std::string& what, std::string& error) {
  std::string bytes;
  const FileError e = ReadFileBytes(path, maxBytes, bytes);
  switch (e.kind) {
    case FileErrorKind::None:
      return bytes;
    case FileErrorKind::Missing:
      error = "Could not read " + path + ": the file does not exist.";
      break;
    case FileErrorKind::TooLarge:
      error = "The file " + path + " is too large to be read as " + what + " (more than " +
              SizeText(maxBytes) + ").";
      break;
    case FileErrorKind::Unreadable:
    case FileErrorKind::Content: {
      // A device or a pipe has no size to check and may never end: it is not read.
      std::error_code ec;
      // The error_code overload does not throw. When the status cannot be read it returns false,
      // which gives the "not a regular file" message.
      error = std::filesystem::is_regular_file(path, ec)
                  ? "Could not read " + path + ": the file cannot be opened."
                  : "Could not read " + path + ": it is not a regular file.";
      break;
    }
  }
  return std::nullopt;
}

}  // namespace jyx::layout
