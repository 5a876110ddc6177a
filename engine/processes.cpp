/// @file processes.cpp
/// @brief Reading the processes from a /proc tree; counting the usable CPUs.

#include "engine/processes.h"

#include <sched.h>

#include <algorithm>
#include <cctype>
#include <charconv>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <sstream>
#include <system_error>
#include <thread>

namespace jyx {

namespace {

std::string ReadSmallFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  // A file that cannot be opened yields an empty string, which the callers' parsing then rejects.
  if (!in) return {};
  std::string s;
  // /proc files report size 0; a few kilobytes hold every line that is read here.
  char buf[4096];
  // A short final block fails read() but still leaves gcount() > 0, so it is appended. Reading
  // stops once more than 64 KiB have been collected.
  while (in.read(buf, sizeof buf) || in.gcount() > 0) {
    s.append(buf, static_cast<std::size_t>(in.gcount()));
    if (s.size() > 65536) break;
  }
  return s;
}

bool ParseU64(std::string_view t, std::uint64_t& v) {
  const auto r = std::from_chars(t.data(), t.data() + t.size(), v);
  // The whole token must be digits: an empty token, a sign or trailing text is rejected.
  return r.ec == std::errc() && r.ptr == t.data() + t.size();
}

std::vector<std::string_view> Fields(std::string_view s) {
  std::vector<std::string_view> f;
  std::size_t i = 0;
  while (i < s.size()) {
    while (i < s.size() && (s[i] == ' ' || s[i] == '\t' || s[i] == '\n')) ++i;
    const std::size_t b = i;
    while (i < s.size() && s[i] != ' ' && s[i] != '\t' && s[i] != '\n') ++i;
    if (i > b) f.push_back(s.substr(b, i - b));
  }
  return f;
}

std::string Upper(std::string s) {
  for (char& c : s) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  return s;
}

}  // namespace

bool ProcFsTable::processIds(std::vector<std::uint32_t>& ids) {
  std::error_code ec;
  std::filesystem::directory_iterator it(root_, ec), end;
  if (ec) return false;
  // Only entries whose names are all digits count. An error partway through ends the loop but
  // still returns true with the identifiers gathered so far.
  for (; !ec && it != end; it.increment(ec)) {
    const std::string n = it->path().filename().string();
    std::uint32_t pid = 0;
    const auto r = std::from_chars(n.data(), n.data() + n.size(), pid);
    if (r.ec == std::errc() && r.ptr == n.data() + n.size()) ids.push_back(pid);
  }
  return true;
}

bool ProcFsTable::systemTimes(TSystemTimesRec& t) {
  const std::string s = ReadSmallFile(root_ + "/stat");
  const std::string_view line = std::string_view(s).substr(0, s.find('\n'));
  const auto f = Fields(line);
  // cpu user nice system idle iowait irq softirq steal ...
  if (f.size() < 5 || f[0] != "cpu") return false;
  std::uint64_t v[8] = {};
  // Reads at most eight values; any the line lacks stay 0.
  for (std::size_t i = 1; i < f.size() && i <= 8; ++i)
    if (!ParseU64(f[i], v[i - 1])) return false;
  // For "cpu 10 2 5 100 3 0 1 0", UserTime is 12 and KernelTime is 109.
  t.UserTime = v[0] + v[1];
  t.KernelTime = v[2] + v[3] + v[4] + v[5] + v[6] + v[7];
  return true;
}

bool ProcFsTable::processTimes(std::uint32_t pid, TProcessTimesRec& t) {
  const std::string s = ReadSmallFile(root_ + "/" + std::to_string(pid) + "/stat");
  // The name in parentheses may hold blanks and parentheses: the fields follow the last ")".
  const std::size_t close = s.rfind(')');
  if (close == std::string::npos) return false;
  const auto f = Fields(std::string_view(s).substr(close + 1));
  // f[0] is field 3 (state); utime is field 14, stime field 15.
  if (f.size() < 13) return false;
  // f[11] and f[12] are fields 14 and 15.
  return ParseU64(f[11], t.UserTime) && ParseU64(f[12], t.KernelTime);
}

std::vector<std::string> ProcFsTable::processNames(std::uint32_t pid) {
  std::vector<std::string> names;
  const std::string dir = root_ + "/" + std::to_string(pid);
  const std::string stat = ReadSmallFile(dir + "/stat");
  // The short name lies between the first "(" and the last ")".
  const std::size_t open = stat.find('('), close = stat.rfind(')');
  if (open != std::string::npos && close != std::string::npos && close > open)
    names.push_back(stat.substr(open + 1, close - open - 1));
  const std::string cmd = ReadSmallFile(dir + "/cmdline");
  // cmdline separates arguments with NUL bytes; the text before the first one is the program path.
  const std::string argv0 = cmd.substr(0, cmd.find('\0'));
  if (!argv0.empty()) names.push_back(argv0);
  return names;
}

int CountProcessesNamed(ProcessTable& procs, const std::string& name) {
  std::vector<std::uint32_t> ids;
  if (!procs.processIds(ids)) return 0;
  const std::string want = Upper(name);
  int count = 0;
  for (std::uint32_t pid : ids) {
    for (const std::string& n : procs.processNames(pid)) {
      // Both "/" and "\" count as path separators.
      const std::size_t cut = n.find_last_of("/\\");
      const std::string bare = cut == std::string::npos ? n : n.substr(cut + 1);
      if (Upper(bare) == want || Upper(n) == want) {
        // The break counts a process once even when both of its names match.
        ++count;
        break;
      }
    }
  }
  return count;
}

int UsableCpus() {
  cpu_set_t set;
  CPU_ZERO(&set);
  // max guards against a count of 0, which hardware_concurrency() may also return.
  if (sched_getaffinity(0, sizeof set, &set) == 0) return std::max(1, CPU_COUNT(&set));
  return std::max(1, static_cast<int>(std::thread::hardware_concurrency()));
}

}  // namespace jyx
