/// @file filereader.cpp
/// @brief Reading a whole file under a size cap; the readers' one error value.

#include "engine/filereader.h"

#include <cstdio>
#include <filesystem>
#include <memory>
#include <system_error>

#include "engine/ansitext.h"
#include "engine/textutil.h"

namespace jyx {

std::string FileError::message() const {
  switch (kind) {
    case FileErrorKind::None:
      return {};
    case FileErrorKind::Missing:
    case FileErrorKind::Unreadable:
      return "The file " + file + " could not be read.";
    case FileErrorKind::TooLarge:
      return "The file " + file + " is too large to be read (" +
             IntText(static_cast<std::int64_t>(size)) + " bytes; at most " +
             IntText(static_cast<std::int64_t>(maxBytes)) + ").";
    case FileErrorKind::Content:
      break;
  }
  std::string m = file;
  if (line > 0) m += ", line " + IntText(static_cast<std::int64_t>(line));
  m += ": " + what;
  if (!excerpt.empty()) m += " \"" + excerpt + "\"";
  return m;
}

FileError LineError(std::string_view file, std::size_t line, std::string_view what,
                    std::string_view lineText) {
  FileError e;
  e.kind = FileErrorKind::Content;
  e.file = std::string(file);
  e.line = line;
  e.what = std::string(what);
  if (!lineText.empty()) e.excerpt = MessageExcerpt(lineText);
  return e;
}

FileError ReadFileBytes(const std::string& path, std::size_t maxBytes, std::string& bytes) {
  namespace fs = std::filesystem;
  bytes.clear();
  FileError e;
  e.file = path;
  std::error_code ec;
  const fs::path p(path);
  const fs::file_status st = fs::status(p, ec);
  if (path.empty() || !fs::exists(st)) {
    e.kind = FileErrorKind::Missing;
    return e;
  }
  if (!fs::is_regular_file(st)) {  // a folder, a device or a pipe is no file to read
    e.kind = FileErrorKind::Unreadable;
    return e;
  }
  const std::uintmax_t size = fs::file_size(p, ec);
  if (ec) {
    e.kind = FileErrorKind::Unreadable;
    return e;
  }
  if (size > maxBytes) {
    e.kind = FileErrorKind::TooLarge;
    e.size = static_cast<std::size_t>(size);
    e.maxBytes = maxBytes;
    return e;
  }
  const std::unique_ptr<std::FILE, int (*)(std::FILE*)> f(std::fopen(p.c_str(), "rb"),
                                                          &std::fclose);
  if (!f) {
    e.kind = FileErrorKind::Unreadable;
    return e;
  }
  // The size may have changed since it was looked at: read in blocks and never more
  // than the cap allows.
  std::string out;
  out.reserve(static_cast<std::size_t>(size));
  char block[65536];
  while (true) {
    const std::size_t n = std::fread(block, 1, sizeof block, f.get());
    out.append(block, n);
    if (out.size() > maxBytes) {
      e.kind = FileErrorKind::TooLarge;
      e.size = out.size();
      e.maxBytes = maxBytes;
      return e;
    }
    if (n < sizeof block) break;
  }
  if (std::ferror(f.get())) {
    e.kind = FileErrorKind::Unreadable;
    return e;
  }
  bytes = std::move(out);
  return {};
}

}  // namespace jyx
