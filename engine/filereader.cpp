/// @file filereader.cpp
/// @brief Reading a whole file under a size cap; the readers' one error value.

#include "engine/filereader.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <filesystem>
#include <memory>
#include <system_error>

#include "engine/ansitext.h"
#include "engine/textutil.h"

namespace jyx {

// Whole-file faults use fixed sentences; only Content builds the file, line, what and excerpt form
// below, and it leaves out the line part when line is 0.
std::string FileError::message() const {
  switch (kind) {
    case FileErrorKind::None:
      return {};
    case FileErrorKind::Missing:
    case FileErrorKind::Unreadable:
      return "The file " + file + " could not be read" + ReasonSuffix(*this) + ".";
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
  // An empty line text leaves the excerpt empty, so message() adds no quoted part.
  if (!lineText.empty()) e.excerpt = MessageExcerpt(lineText);
  return e;
}

std::string ReasonSuffix(const FileError& e) {
  return e.reason.empty() ? std::string() : " (" + e.reason + ")";
}

int OpenRegularFile(const std::string& path, FileError& error) {
  // Resets every field so nothing from an earlier failure survives; file is set even when the open
  // fails.
  error = FileError{};
  error.file = path;
  if (path.empty()) {
    error.kind = FileErrorKind::Missing;
    return -1;
  }
  // Non-blocking: opening a named pipe for reading would otherwise wait for a writer.
  int fd = -1;
  // Retries only when a signal interrupted the open; any other failure is reported.
  do {
    fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
  } while (fd < 0 && errno == EINTR);
  if (fd < 0) {
    const int e = errno;
    // ENOENT keeps reason empty, so the message reads just "could not be read"; other errors carry
    // errno's text.
    error.kind = e == ENOENT ? FileErrorKind::Missing : FileErrorKind::Unreadable;
    if (e != ENOENT) error.reason = std::generic_category().message(e);
    return -1;
  }
  struct stat st {};
  if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
    const int e = errno;
    ::close(fd);
    error.kind = FileErrorKind::Unreadable;
    // When fstat itself failed, st stays zeroed and errno's text is given; otherwise the file
    // opened but is not regular.
    error.reason = S_ISREG(st.st_mode) || st.st_mode == 0 ? std::generic_category().message(e)
                                                          : kNotRegularFileReason;
    return -1;
  }
  const int flags = ::fcntl(fd, F_GETFL);
  // Clears non-blocking once the file is known to be regular, so later reads wait normally; a
  // failed F_GETFL leaves the flags unchanged.
  if (flags >= 0) ::fcntl(fd, F_SETFL, flags & ~O_NONBLOCK);
  return fd;
}

FileError ReadFileBytes(const std::string& path, std::size_t maxBytes, std::string& bytes) {
  bytes.clear();
  FileError e;
  const int fd = OpenRegularFile(path, e);
  if (fd < 0) return e;
  // Once the FILE owns fd, fclose closes it; fd is closed by hand only when fdopen failed.
  const std::unique_ptr<std::FILE, int (*)(std::FILE*)> f(::fdopen(fd, "rb"), &std::fclose);
  if (!f) {
    e.kind = FileErrorKind::Unreadable;
    e.reason = std::generic_category().message(errno);
    ::close(fd);
    return e;
  }
  struct stat st {};
  if (::fstat(fd, &st) != 0) {
    e.kind = FileErrorKind::Unreadable;
    e.reason = std::generic_category().message(errno);
    return e;
  }
  const std::uintmax_t size = static_cast<std::uintmax_t>(st.st_size);
  // A 10-byte file with maxBytes 8 stops here with size 10 and cap 8, before any byte is read.
  if (size > maxBytes) {
    e.kind = FileErrorKind::TooLarge;
    e.size = static_cast<std::size_t>(size);
    e.maxBytes = maxBytes;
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
    // A short block means end of file or an error; ferror below tells them apart.
    if (n < sizeof block) break;
  }
  if (std::ferror(f.get())) {
    e.kind = FileErrorKind::Unreadable;
    e.reason = std::generic_category().message(errno);
    return e;
  }
  // bytes is filled only on success; every failure leaves it cleared as set at the start.
  bytes = std::move(out);
  return {};
}

}  // namespace jyx
