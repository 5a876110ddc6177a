#include "layout/model/layoutfiles.h"

#include <filesystem>
#include <fstream>
#include <system_error>

namespace jyx::layout {

namespace {

std::string SizeText(std::size_t bytes) {
  constexpr std::size_t MB = 1024u * 1024u;
  if (bytes >= MB && bytes % MB == 0) return std::to_string(bytes / MB) + " MB";
  return std::to_string(bytes) + " bytes";
}

}  // namespace

std::optional<std::string> ReadFileCapped(const std::string& path, std::size_t maxBytes,
                                          const std::string& what, std::string& error) {
  namespace fs = std::filesystem;
  const fs::path p(path);
  std::error_code ec;
  const fs::file_status st = fs::status(p, ec);
  if (ec || !fs::exists(st)) {
    error = "Could not read " + path + ": the file does not exist.";
    return std::nullopt;
  }
  // A device or a pipe has no size to check and may never end.
  if (!fs::is_regular_file(st)) {
    error = "Could not read " + path + ": it is not a regular file.";
    return std::nullopt;
  }
  const std::uintmax_t size = fs::file_size(p, ec);
  const auto tooLarge = [&] {
    error = "The file " + path + " is too large to be read as " + what + " (more than " +
            SizeText(maxBytes) + ").";
    return std::nullopt;
  };
  if (!ec && size > maxBytes) return tooLarge();
  std::ifstream in(p, std::ios::binary);
  if (!in.is_open()) {
    error = "Could not read " + path + ": the file cannot be opened.";
    return std::nullopt;
  }
  // Read to the end, but never more than the cap (the file may have grown since).
  std::string bytes;
  if (!ec) bytes.reserve(static_cast<std::size_t>(size));
  char buf[1 << 16];
  while (in) {
    in.read(buf, sizeof buf);
    bytes.append(buf, static_cast<std::size_t>(in.gcount()));
    if (bytes.size() > maxBytes) return tooLarge();
  }
  if (in.bad()) {
    error = "Could not read " + path + ": a read error occurred.";
    return std::nullopt;
  }
  return bytes;
}

}  // namespace jyx::layout
