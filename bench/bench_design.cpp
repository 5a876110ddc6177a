// Copying a design: what the optimisation and the field searches do once per case or
// worker. The design inputs are a plain value (no hour arrays, no results), so a copy
// costs microseconds and allocates only its few strings.
#include <benchmark/benchmark.h>

#include <memory>

#include "bench/benchmain.h"
#include "bench/keep.h"
#include "document/defaults.h"
#include "document/documentstate.h"
#include "engine/gfuncdb.h"
#include "engine/texttables.h"

namespace {

using namespace jyx;

std::unique_ptr<DocumentState> NewProject() {
  auto s = std::make_unique<DocumentState>();
  SetDefaultInput(*s);
  s->design.bh.ConfigName = "400:20x20, rectangle, a name longer than the small-string buffer";
  s->design.sim.HourlyFileA = "a longer hourly load file name than the small-string buffer.txt";
  return s;
}

void BM_CopyDesign(benchmark::State& state) {
  const auto s = NewProject();
  for (auto _ : state) {
    TDesign d = s->design;
    jyx::bench::Keep(d);
  }
  state.counters["bytes"] = sizeof(TDesign);
  state.counters["hour_series"] = s->lastRun && s->lastRun->result.res.hoursIfAny() != nullptr;
}
BENCHMARK(BM_CopyDesign)->Unit(benchmark::kMicrosecond);

void BM_AssignDesignToAWorker(benchmark::State& state) {
  const auto s = NewProject();
  auto worker = std::make_unique<DocumentState>();
  for (auto _ : state) {
    worker->design = s->design;
    jyx::bench::Keep(worker->design.bh.BHDepth);
  }
  state.counters["hour_series"] =
      worker->lastRun && worker->lastRun->result.res.hoursIfAny() != nullptr;
}
BENCHMARK(BM_AssignDesignToAWorker)->Unit(benchmark::kMicrosecond);

void BM_CompareDesigns(benchmark::State& state) {
  const auto s = NewProject();
  const TDesign d = s->design;
  for (auto _ : state) jyx::bench::Keep(d == s->design);
}
BENCHMARK(BM_CompareDesigns)->Unit(benchmark::kMicrosecond);

/// The program's state as a run sees it: the shipped database and the texts loaded.
std::unique_ptr<DocumentState> LoadedProject() {
  auto s = NewProject();
  LoadDefaultLangOut(s->env.text);
  LoadDefaultLangMenu(s->env.text);
  LoadDefaultLangIn(s->env.text);
  s->env.gf = ReadGfuncDatabase(JYX_DATA_DIR, s->ui->messages());
  return s;
}

/// What an optimisation copies for its cases: the whole state it is given.
void BM_CopyLoadedState(benchmark::State& state) {
  const auto s = LoadedProject();
  if (!s->env.gf.GfuncLoaded) {
    state.SkipWithError("no g-function database in " JYX_DATA_DIR);
    return;
  }
  for (auto _ : state) {
    auto copy = std::make_unique<DocumentState>(*s);
    jyx::bench::Keep(copy->design.bh.BHDepth);
  }
  state.counters["records"] = s->env.gf.GfuncLastRec + 1;
}
BENCHMARK(BM_CopyLoadedState)->Unit(benchmark::kMicrosecond);

}  // namespace

JYX_BENCHMARK_MAIN()
