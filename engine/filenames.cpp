/*
 * Resolves a data file's name in a folder without regard to ASCII letter case. An exact-path hit
 * is returned at once; otherwise the folder is listed, and the alphabetically first regular file
 * whose name matches ignoring case is used. A folder that cannot be listed, or no match, falls
 * back to the exact path, so callers always get a path to try.
 */
#include "engine/filenames.h"

#include <algorithm>
#include <filesystem>
#include <system_error>
#include <vector>

namespace jyx {

namespace {

char LowerAscii(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; }

bool SameIgnoringCase(const std::string& a, const std::string& b) {
  return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
           return LowerAscii(x) == LowerAscii(y);
         });
}

// The error_code form makes a missing or unreadable path read as false instead of throwing.
bool IsRegularFile(const std::filesystem::path& p) {
  std::error_code ec;
  return std::filesystem::is_regular_file(p, ec);
}

}  // namespace

std::string FindFileAnyCase(const std::string& folder, const std::string& name) {
  namespace fs = std::filesystem;
  const std::string exact = folder + name;
  if (IsRegularFile(fs::path(exact))) return exact;
  const fs::path dir = folder.empty() ? fs::path(".") : fs::path(folder);
  std::error_code ec;
  fs::directory_iterator it(dir, ec);
  if (ec) return exact;
  std::vector<std::string> matches;
  for (const fs::directory_entry& e : it) {
    const std::string entry = e.path().filename().string();
    if (SameIgnoringCase(entry, name) && IsRegularFile(e.path())) matches.push_back(entry);
  }
  if (matches.empty()) return exact;
  std::sort(matches.begin(), matches.end());
  return folder + matches.front();
}

bool FileExistsAnyCase(const std::string& folder, const std::string& name) {
  return IsRegularFile(std::filesystem::path(FindFileAnyCase(folder, name)));
}

}  // namespace jyx
