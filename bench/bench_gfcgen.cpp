// Generation time of the g-function database sources: the largest field
// alone, and all 798 configurations on every CPU the process may use.

#include <benchmark/benchmark.h>
#include <malloc.h>

#include <algorithm>
#include <utility>

#include "bench/benchmain.h"
#include "bench/keep.h"
#include "engine/processes.h"
#include "tools/gfcfiles.h"

namespace {

void BM_LargestRecord(benchmark::State& state) {
  const auto all = jyx::gfc::DatabaseConfigs();
  // The most cells wins, the earlier on a tie; all[0] assumes a non-empty list.
  const jyx::gfc::SourceConfig* largest = &all[0];
  for (const auto& c : all)
    if (c.cells.size() > largest->cells.size()) largest = &c;
  for (auto _ : state) jyx::bench::Keep(jyx::gfc::ComputeGValues(*largest));
  state.SetLabel(largest->name);
}
BENCHMARK(BM_LargestRecord)->Unit(benchmark::kSecond)->Iterations(1)->UseRealTime();

void BM_SmallRectangle(benchmark::State& state) {
  const auto all = jyx::gfc::DatabaseConfigs();
  // A fixed index: the list needs at least 301 configurations.
  for (auto _ : state) jyx::bench::Keep(jyx::gfc::ComputeGValues(all[300]));
  state.SetLabel(all[300].name);
}
BENCHMARK(BM_SmallRectangle)->Unit(benchmark::kMillisecond);

void BM_WholeDatabase(benchmark::State& state) {
  auto all = jyx::gfc::DatabaseConfigs();
  // Keeps indices 0, 50, 100 and so on: of 798 configurations, the 16 from 0 to 750.
  if (jyx::bench::Brief()) {  // every 50th configuration
    decltype(all) some;
    for (std::size_t i = 0; i < all.size(); i += 50) some.push_back(all[i]);
    all = std::move(some);
  }
  const int threads = jyx::UsableCpus();
  for (auto _ : state) {
    size_t bytes = 0;
    // Only the generated texts' sizes are summed; the total is kept so the work counts as used.
    jyx::gfc::ComputeSources(
        all, threads, [&](const auto&, const std::string& text, double) { bytes += text.size(); });
    jyx::bench::Keep(bytes);
  }
  state.counters["threads"] = threads;
  state.counters["records"] = static_cast<double>(all.size());
}
BENCHMARK(BM_WholeDatabase)->Unit(benchmark::kSecond)->Iterations(1)->UseRealTime();

}  // namespace

int main(int argc, char** argv) {
  // Raising both glibc thresholds to 1 GiB serves blocks below that size from the heap rather than
  // from fresh mappings, and keeps freed memory in the process instead of trimming it back.
  mallopt(M_MMAP_THRESHOLD, 1 << 30);
  mallopt(M_TRIM_THRESHOLD, 1 << 30);
  return jyx::bench::RunBenchmarks(argc, argv);
}
