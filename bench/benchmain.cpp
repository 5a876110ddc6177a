/*
 * Runs the benchmarks through Google Benchmark with two additions: a `--brief` flag that is
 * removed from the command line before the library sees it, and a reporter that collects every run
 * ending in an error. The process exits 1 when any run failed, when no benchmark was selected or
 * when an argument is unknown.
 */
#include "bench/benchmain.h"

#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

namespace jyx::bench {

namespace {

// Set only by RunBenchmarks when `--brief` is on the command line and read through Brief().
bool brief = false;

/// The library's display reporter, with the names of the runs that ended with an error.
class ErrorListingReporter : public benchmark::BenchmarkReporter {
 public:
  // Takes ownership of the display reporter and hands each call on to it.
  explicit ErrorListingReporter(benchmark::BenchmarkReporter* display) : display_(display) {}

  bool ReportContext(const Context& context) override { return display_->ReportContext(context); }
  void ReportRuns(const std::vector<Run>& runs) override {
    // Keeps the name and message of each run that ended with an error before the display prints
    // the runs.
    for (const Run& r : runs)
      if (r.error_occurred) failed_.push_back(r.benchmark_name() + ": " + r.error_message);
    display_->ReportRuns(runs);
  }
  void Finalize() override { display_->Finalize(); }

  const std::vector<std::string>& failed() const { return failed_; }

 private:
  std::unique_ptr<benchmark::BenchmarkReporter> display_;
  std::vector<std::string> failed_;
};

}  // namespace

bool Brief() { return brief; }

int RunBenchmarks(int argc, char** argv) {
  for (int i = 1; i < argc; ++i)
    if (std::strcmp(argv[i], "--brief") == 0) {
      brief = true;
      // Shifts the rest down by one, null terminator included, and `--i` then checks the entry
      // moved into slot i, so repeated `--brief` flags are all removed.
      for (int j = i; j < argc; ++j) argv[j] = argv[j + 1];  // argv[argc] is null
      --argc;
      --i;
    }
  benchmark::Initialize(&argc, argv);
  // Any argument the library did not take ends the program with 1 before a benchmark runs.
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  ErrorListingReporter reporter(benchmark::CreateDefaultDisplayReporter());
  const std::size_t selected = benchmark::RunSpecifiedBenchmarks(&reporter);
  benchmark::Shutdown();
  // An empty selection counts as a failure even though no run reported an error.
  if (selected == 0) {
    std::fprintf(stderr, "%s: no benchmark selected\n", argv[0]);
    return 1;
  }
  for (const std::string& f : reporter.failed()) std::fprintf(stderr, "failed: %s\n", f.c_str());
  return reporter.failed().empty() ? 0 : 1;
}

}  // namespace jyx::bench
