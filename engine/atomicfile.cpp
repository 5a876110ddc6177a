#include "engine/atomicfile.h"

#include <cstdio>
#include <filesystem>
#include <random>
#include <system_error>

namespace jyx {

namespace fs = std::filesystem;

namespace {

/// The file a write to path lands in: the end of a chain of links, else path itself.
fs::path ResolveTarget(const fs::path& path) {
  std::error_code ec;
  fs::path p = path;
  for (int hops = 0; hops < 40 && fs::is_symlink(fs::symlink_status(p, ec)); ++hops) {
    fs::path next = fs::read_symlink(p, ec);
    if (ec) break;
    p = next.is_absolute() ? next : p.parent_path() / next;
  }
  return p;
}

}  // namespace

std::string WriteFileAtomic(const std::string& path, std::string_view bytes) {
  const fs::path target = ResolveTarget(fs::path(path));
  const fs::path folder = target.has_parent_path() ? target.parent_path() : fs::path(".");
  std::random_device seed;
  std::mt19937_64 rng((std::uint64_t(seed()) << 32) ^ seed());
  fs::path temp;
  std::FILE* out = nullptr;
  for (int attempt = 0; attempt < 100 && !out; ++attempt) {
    char tag[24];
    std::snprintf(tag, sizeof tag, ".%016llx~", static_cast<unsigned long long>(rng()));
    temp = folder / ("." + target.filename().string() + tag);
    out = std::fopen(temp.c_str(), "wbx");  // exclusive: fails on anything already there
  }
  if (!out) return "a temporary file cannot be created in " + folder.string();
  bool ok = bytes.empty() || std::fwrite(bytes.data(), 1, bytes.size(), out) == bytes.size();
  ok = (std::fflush(out) == 0) && ok;
  ok = (std::fclose(out) == 0) && ok;
  std::error_code ec;
  if (!ok) {
    fs::remove(temp, ec);
    return "the file cannot be written: " + target.string();
  }
  const fs::file_status old = fs::status(target, ec);
  if (!ec && fs::exists(old))
    fs::permissions(temp, old.permissions(), fs::perm_options::replace, ec);
  else
    fs::permissions(temp, fs::perms(0644), fs::perm_options::replace, ec);
  fs::rename(temp, target, ec);
  if (ec) {
    std::error_code ignore;
    fs::remove(temp, ignore);
    return "the file cannot be replaced: " + target.string() + " (" + ec.message() + ")";
  }
  return {};
}

}  // namespace jyx
