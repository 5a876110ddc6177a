#pragma once
/// @file benchmain.h
/// @brief The benchmarks' main: runs the benchmarks the command line selects and ends with
/// exit code 1 when one of them ended with an error (`state.SkipWithError`: a design that
/// was not accepted, a search that found no depth, a missing database) or when none was
/// selected, so that a brief run of every benchmark (`--brief --benchmark_min_time=0`, the
/// CTest test of each program) fails as a test does.

namespace jyx::bench {

/// Runs the selected benchmarks with the library's reporter (`--benchmark_format` and
/// `--benchmark_out` as usual). Returns 0 when each ran without an error, else 1; an
/// unknown argument is 1 too. `--brief` sets Brief().
int RunBenchmarks(int argc, char** argv);

/// Whether the run only checks that every benchmark still works (`--brief`): the few that
/// take minutes (the whole g-function database, the hourly optimisations) then run a
/// small part of their work.
bool Brief();

}  // namespace jyx::bench

/// In place of BENCHMARK_MAIN(): the same, with the exit code of RunBenchmarks.
#define JYX_BENCHMARK_MAIN() \
  int main(int argc, char** argv) { return jyx::bench::RunBenchmarks(argc, argv); }
