/*
 * Both functions create a uniquely named file beside path with mkstemp on path + ".XXXXXX", which
 * fails rather than open an existing name. CreateSiblingTempFile closes it at once and returns its
 * name. WriteFileReplacing writes the bytes, closes the file, widens its mode and renames it over
 * path, so path holds either its old content or all the new bytes.
 */
#include "app/safefile.h"

#include <fcntl.h>
#include <stdlib.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <filesystem>
#include <vector>

namespace jyx {

std::string CreateSiblingTempFile(const std::string& path) {
  std::string pattern = path + ".XXXXXX";
  std::vector<char> buf(pattern.begin(), pattern.end());
  buf.push_back('\0');
  const int fd = ::mkstemp(buf.data());  // O_CREAT | O_EXCL: never opens through a link
  if (fd < 0) return {};
  ::close(fd);
  return std::string(buf.data());
}

bool WriteFileReplacing(const std::string& path, std::string_view bytes) {
  std::string pattern = path + ".XXXXXX";
  std::vector<char> buf(pattern.begin(), pattern.end());
  buf.push_back('\0');
  const int fd = ::mkstemp(buf.data());
  if (fd < 0) return false;
  const std::string tmp(buf.data());
  bool ok = true;
  std::size_t done = 0;
  while (ok && done < bytes.size()) {
    const ssize_t n = ::write(fd, bytes.data() + done, bytes.size() - done);
    // A write interrupted by a signal is retried; zero or any other error ends the loop as a
    // failure.
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0)
      ok = false;
    else
      done += static_cast<std::size_t>(n);
  }
  // A failed close counts as a failed write.
  if (::close(fd) != 0) ok = false;
  std::error_code ec;
  if (ok) {
    // mkstemp creates the file readable only by its owner; 0644 is set before it takes path's
    // place.
    std::filesystem::permissions(tmp, std::filesystem::perms(0644), ec);
    std::filesystem::rename(tmp, path, ec);  // replaces a link at path, never its target
    ok = !ec;
  }
  // On any failure the temporary is removed and path is left as it was.
  if (!ok) std::filesystem::remove(tmp, ec);
  return ok;
}

}  // namespace jyx
