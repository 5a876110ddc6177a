// Writes the ".gfc" sources of the g-function database.
//
//   jyx_gfcgen OUTDIR [--threads N] [--records FIRST-LAST]

#include <malloc.h>

#include <charconv>
#include <chrono>
#include <cstdio>
#include <string>
#include <vector>

#include "engine/atomicfile.h"
#include "engine/processes.h"
#include "tools/gfcfiles.h"

namespace {

// Succeeds only when the whole string is a decimal integer that fits in int; an empty string or
// trailing characters fail.
bool ReadInt(const std::string& s, int& v) {
  auto r = std::from_chars(s.data(), s.data() + s.size(), v);
  return r.ec == std::errc() && r.ptr == s.data() + s.size();
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 2) {
    std::fputs("usage: jyx_gfcgen OUTDIR [--threads N] [--records FIRST-LAST]\n", stderr);
    return 2;
  }
  const std::string dir = argv[1];
  int threads = jyx::UsableCpus();
  const auto all = jyx::gfc::DatabaseConfigs();
  int first = 0, last = static_cast<int>(all.size()) - 1;
  // Options come in pairs; an option without a value gets an empty val, which fails to parse, and
  // any unknown option leaves ok false.
  for (int a = 2; a < argc; a += 2) {
    const std::string arg = argv[a];
    const std::string val = a + 1 < argc ? argv[a + 1] : "";
    bool ok = false;
    if (arg == "--threads") {
      ok = ReadInt(val, threads) && threads >= 1;
    } else if (arg == "--records") {
      const auto dash = val.find('-');
      // FIRST and LAST are inclusive and must lie within the record range, e.g. "10-20" selects 11
      // records; the split is at the first dash, so a negative FIRST fails.
      ok = dash != std::string::npos && ReadInt(val.substr(0, dash), first) &&
           ReadInt(val.substr(dash + 1), last) && 0 <= first && first <= last &&
           last < static_cast<int>(all.size());
    }
    if (!ok) {
      std::fprintf(stderr, "bad option %s %s\n", arg.c_str(), val.c_str());
      return 2;
    }
  }
  // Keep large matrices in the heap between fields instead of mapping and
  // faulting them in again for every one.
  mallopt(M_MMAP_THRESHOLD, 1 << 30);
  mallopt(M_TRIM_THRESHOLD, 1 << 30);

  // Record numbers equal indices into all, so the slice keeps each configuration's recNum and file
  // name.
  const std::vector<jyx::gfc::SourceConfig> configs(all.begin() + first, all.begin() + last + 1);
  bool failed = false;
  const auto start = std::chrono::steady_clock::now();
  jyx::gfc::ComputeSources(
      configs, threads, [&](const auto& c, const std::string& text, double sec) {
        // Runs under the lock in ComputeSources, so failed and standard output are touched by one
        // thread at a time.
        const std::string error = jyx::WriteFileAtomic(dir + "/" + c.fileName, text);
        if (!error.empty()) {
          std::fprintf(stderr, "cannot write %s/%s: %s\n", dir.c_str(), c.fileName.c_str(),
                       error.c_str());
          // A failed write does not stop the run; it only turns the exit status into 1.
          failed = true;
        }
        // The progress line is printed for every configuration, including those whose file could
        // not be written.
        std::printf("%4d %-12s %-32s %7.2f s\n", c.recNum, c.fileName.c_str(), c.name.c_str(), sec);
        std::fflush(stdout);
      });
  const double total =
      std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  std::printf("%zu files in %.1f s on %d threads\n", configs.size(), total, threads);
  return failed ? 1 : 0;
}
