// A benchmark that ends with an error beside one that does not: the program must end with
// exit code 1 (the test benchmark_error_fails_its_program), as every benchmark program does
// when one of its benchmarks breaks.
#include <benchmark/benchmark.h>

#include "bench/benchmain.h"

namespace {

void BM_Fine(benchmark::State& state) {
  for (auto _ : state) benchmark::ClobberMemory();
}
BENCHMARK(BM_Fine);

void BM_FindsNoDepth(benchmark::State& state) {
  for (auto _ : state) benchmark::ClobberMemory();
  state.SkipWithError("no depth found");
}
BENCHMARK(BM_FindsNoDepth);

}  // namespace

JYX_BENCHMARK_MAIN()
