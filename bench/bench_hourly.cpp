// Hourly mode: the g-function at every hour of 20 and 100 years, full hourly runs of 25 and
// 100 years, an hourly required-depth search with and without the depth chart's scan, with
// the loads of the default design spread over the hours (few load changes) and with a load
// that changes every hour; and the reading of a load file at the size cap.
//
// The g-function records are synthetic but shaped like real ones (see bench_depthsearch).
#include <benchmark/benchmark.h>
#include <sys/resource.h>
#include <unistd.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "bench/benchmain.h"
#include "bench/documentinputs.h"
#include "bench/keep.h"
#include "bench/syntheticgfunc.h"
#include "document/defaults.h"
#include "document/documentstate.h"
#include "document/inputtransfer.h"
#include "engine/depthsearch.h"
#include "engine/gfuncdb.h"
#include "engine/hourlyfiles.h"
#include "engine/hourlyloads.h"
#include "engine/hourlysim.h"
#include "engine/rundriver.h"
#include "engine/simulation.h"
#include "engine/texttables.h"
#include "tests/support/kernelrun.h"

namespace {

using namespace jyx;

using jyx::bench::SyntheticRecord;

/// The default design in hourly mode over the given years; dense: a load that changes
/// every hour (a daily swing on top of the monthly loads) instead of the monthly steps. The
/// document makes the design from its windows; the run's inputs are taken from it.
std::unique_ptr<test::KernelRun> HourlyDesign(int years, bool dense) {
  auto s = std::make_unique<DocumentState>();
  LoadDefaultLangOut(s->env.text);
  LoadDefaultLangMenu(s->env.text);
  LoadDefaultLangIn(s->env.text);
  s->env.gf.GfuncDB = {SyntheticRecord("1:1x1, single", 1)};
  s->env.gf.GfuncLastRec = 0;
  s->env.gf.GfuncLoaded = true;
  SetDefaultInput(*s);
  s->win.HourlyForm.CB_SolveHours = true;
  s->win.HourlyForm.CB_UseInitialBase = true;
  s->win.HourlyForm.CB_UseInitialPeak = true;
  ComputeMonthlyNetLoads(*s);
  if (!GetInput(*s)) return nullptr;
  s->opt = RunOptionsOf(s->win);
  s->design.sim.max_number_of_cycles = years;
  s->design.bh.RecNum = 0;
  if (!LoadConfigGfunc(s->env.gf, s->design.bh, s->gt, s->ui->messages())) return nullptr;
  if (!BuildHourlyLoads(s->loads.get(), s->design.load, s->design.sim, RunOptionsOf(s->win),
                        *s->ui))
    return nullptr;
  if (dense)
    for (int a = 1; a <= 8760 * years; ++a)
      s->loads.get().HourlyLoad[a] += static_cast<float>(400 * std::sin(2 * M_PI * a / 24.0));
  return jyx::bench::HourlyKernelRunFrom(*s);
}

void FullRun(benchmark::State& state) {
  const int years = static_cast<int>(state.range(0));
  auto s = HourlyDesign(years, state.range(1) != 0);
  if (!s) return state.SkipWithError("design");
  for (auto _ : state) {
    if (!(*s)(run_tfstep_hourly)) return state.SkipWithError("run");
    jyx::bench::Keep(s->w.res.hours().HourlyTf[8760 * years - 1]);
  }
  rusage u{};
  getrusage(RUSAGE_SELF, &u);
  state.counters["peak_MB"] = static_cast<double>(u.ru_maxrss) / 1024.0;
  state.counters["hours"] = 8760.0 * years;
}
BENCHMARK(FullRun)->Args({25, 0})->Args({25, 1})->Args({100, 1})->Unit(benchmark::kMillisecond);

/// The g-function at every hour of 20 and 100 years (GfuncHourTable), which every full
/// hourly run and the window evaluation's tables start from: a field of 100 boreholes,
/// 150 m deep in ground of 1e-6 m²/s (ts = H²/9a, 79 years).
void GfuncTable(benchmark::State& state) {
  const int hours = 8760 * static_cast<int>(state.range(0));
  const TGfuncRecord r = SyntheticRecord("10:10x10, square", 100);
  TGfuncCurve g;
  g.n = r.rNumberOfGValues;
  for (std::size_t p = 0; p < static_cast<std::size_t>(g.n); ++p) {
    g.X[p] = r.rXvalue[p][4];
    g.G[p] = r.rGvalue[p][4] / (2 * 3.1415927f * 2.1f);
  }
  g.rbh = 0.055L / 150;
  g.k = 2.1L;
  g.ts = static_cast<float>(150.0 * 150.0 / (9 * 1e-6));
  std::vector<float> table(static_cast<std::size_t>(hours));
  for (auto _ : state) {
    GfuncHourTable(g, hours, table.data());
    jyx::bench::Keep(table[static_cast<std::size_t>(hours) - 1]);
  }
  state.counters["hours"] = hours;
}
BENCHMARK(GfuncTable)->Arg(20)->Arg(100)->Unit(benchmark::kMillisecond);

/// A required-length run (run mode 2) of 25 years; scan: with the depth chart's scan
/// (a single run), else quiet as the optimisation runs it.
void RequiredDepth(benchmark::State& state) {
  const bool dense = state.range(0) != 0, scan = state.range(1) != 0;
  auto s = HourlyDesign(25, dense);
  if (!s) return state.SkipWithError("design");
  const RunMode mode = scan ? RunMode::RequiredLength : RunMode::OptimisationCase;
  RunResult r;
  for (auto _ : state) {
    r = s->go(mode);
    if (!r.run.SearchSolutionFound) return state.SkipWithError("no depth");
  }
  state.counters["depth_m"] = r.depth;
}
BENCHMARK(RequiredDepth)
    ->Args({0, 0})
    ->Args({0, 1})
    ->Args({1, 0})
    ->Args({1, 1})
    ->Unit(benchmark::kMillisecond);

/// A type-1 load file just under the size cap, read from disk: short: one digit a line
/// (33 million lines, the most lines a file can hold), else a load with three decimals
/// and CR LF (8 million lines). Most values lie beyond the 100 years the array holds and
/// are read, checked and counted all the same. peak_MB is the process's peak, the file's
/// bytes included.
void ReadLoadFileAtTheCap(benchmark::State& state) {
  const bool shortLines = state.range(0) != 0;
  const std::filesystem::path dir =
      std::filesystem::temp_directory_path() / ("jyx_bench_loadfile_" + std::to_string(::getpid()));
  std::filesystem::create_directories(dir);
  {
    std::ofstream f(dir / "q.txt", std::ios::binary);
    std::string text = shortLines ? "1\n" : "1 1000 % kW\r\n";
    const std::size_t cap = static_cast<std::size_t>(kMaxLoadFileBytes) - 16;
    text.reserve(cap + 16);
    for (unsigned i = 0; text.size() < cap; ++i) {
      if (shortLines) {
        text += static_cast<char>('0' + i % 10);
        text += '\n';
      } else {
        text += "-2.";
        text += static_cast<char>('0' + i % 10);
        text += "75\r\n";
      }
    }
    f << text;
  }
  TLoadFileResult r;
  for (auto _ : state) {
    r = ReadLoadFile(dir.string() + "/", "q.txt", LoadFileKind::Type12, TLoadFileSettings{});
    if (!r.ok) return state.SkipWithError("read");
    jyx::bench::Keep(r.values[0][8760]);
  }
  std::filesystem::remove_all(dir);
  rusage u{};
  getrusage(RUSAGE_SELF, &u);
  state.counters["peak_MB"] = static_cast<double>(u.ru_maxrss) / 1024.0;
  state.counters["lines"] = static_cast<double>(r.count);
}
BENCHMARK(ReadLoadFileAtTheCap)->Arg(1)->Arg(0)->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace

JYX_BENCHMARK_MAIN()
