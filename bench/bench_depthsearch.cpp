// Required-length searches: one search of the default design (with the depth chart
// scan of a single run), one of a 20 x 20 field, and searches in a row as the
// optimisation runs them (quiet, fast scan).
//
// The g-function records are synthetic but shaped like real ones: rising with ln(t/ts)
// and, in a field, the more the closer the boreholes.
#include <benchmark/benchmark.h>

#include <cmath>
#include <memory>

#include "bench/benchmain.h"
#include "bench/documentinputs.h"
#include "bench/keep.h"
#include "bench/syntheticgfunc.h"
#include "document/defaults.h"
#include "document/documentstate.h"
#include "document/inputtransfer.h"
#include "engine/depthsearch.h"
#include "engine/gfuncdb.h"
#include "engine/rundriver.h"
#include "engine/texttables.h"

namespace {

using namespace jyx;

using jyx::bench::SyntheticRecord;

std::unique_ptr<DocumentState> DefaultDesign(int config) {
  auto s = std::make_unique<DocumentState>();
  LoadDefaultLangOut(s->env.text);
  LoadDefaultLangMenu(s->env.text);
  LoadDefaultLangIn(s->env.text);
  s->env.gf.GfuncDB = {SyntheticRecord("1:1x1, single", 1),
                       SyntheticRecord("400:20x20, rectangle", 400)};
  s->env.gf.GfuncLastRec = 1;
  s->env.gf.GfuncLoaded = true;
  SetDefaultInput(*s);
  s->win.BoreHEForm.Config = config;
  if (config == 1) {
    s->win.BaseLoadForm.AnnHeat *= 400;  // the same load per borehole
    s->win.BaseLoadForm.AnnDHW *= 400;
  }
  ComputeMonthlyNetLoads(*s);
  if (!GetInput(*s)) return nullptr;
  s->opt = RunOptionsOf(s->win);
  s->design.bh.RecNum = config;  // as the solve command selects it
  if (!LoadConfigGfunc(s->env.gf, s->design.bh, s->gt, s->ui->messages())) return nullptr;
  return s;
}

/// The 20 x 20 field as the optimisation searches it: fast scan, depths 20 to 400 m.
/// Null (the benchmark skipped) when the design is not accepted.
std::unique_ptr<DocumentState> QuietFieldDesign(benchmark::State& state) {
  auto s = DefaultDesign(1);
  if (!s) {
    state.SkipWithError("design not accepted");
    return nullptr;
  }
  s->win.MainForm.CB_Fastscan = true;
  s->win.OptForm.MyMinDepth = 20;
  s->win.OptForm.MyMaxDepth = 400;
  s->opt = RunOptionsOf(s->win);
  return s;
}

void SingleRun(benchmark::State& state, int config) {
  auto s = DefaultDesign(config);
  if (!s) {
    state.SkipWithError("design not accepted");
    return;
  }
  s->design.bh.BHDepth = 110.0f;
  RunResult r;
  for (auto _ : state) {
    r = Go(RunMode::RequiredLength, s->design, s->gt, s->opt, RunEnvironmentOf(*s), *s->ui);
    jyx::bench::Keep(r.depth);
  }
  if (!r.run.SearchSolutionFound) return state.SkipWithError("no depth found");
  state.counters["depth_m"] = r.depth;
}

void BM_RequiredLengthDefaultDesign(benchmark::State& state) { SingleRun(state, 0); }
void BM_RequiredLength20x20(benchmark::State& state) { SingleRun(state, 1); }

/// 1000 quiet searches as the optimisation runs them, spacing varied from case to case.
void BM_Optimisation1000Searches(benchmark::State& state) {
  auto s = QuietFieldDesign(state);
  if (!s) return;
  CaseRunner runner(RunEnvironmentOf(*s), *s->ui);
  TDesign d = s->design;
  TRunCarry carry;
  int found = 0;
  for (auto _ : state) {
    carry.FSIsSet = false;
    found = 0;
    for (int i = 0; i < 1000; ++i) {
      d.bh.B = 4.0f + 0.01f * static_cast<float>(i);
      const RunResult r = runner.run(d, s->gt, s->opt, carry);
      carry = r.carry;
      d.bh.BHDepth = r.depth;
      found += r.run.SearchSolutionFound ? 1 : 0;
    }
  }
  if (found != 1000) return state.SkipWithError("a search found no depth");
  state.counters["per_search_us"] =
      benchmark::Counter(1000.0 * static_cast<double>(state.iterations()),
                         benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}

/// The quiet search alone (no resistances, no simulation at the depth found).
void BM_QuietSearchOnly(benchmark::State& state) {
  auto s = QuietFieldDesign(state);
  if (!s) return;
  // The resistances and the months of the extremes, as a case leaves them.
  RunResult first =
      Go(RunMode::OptimisationCase, s->design, s->gt, s->opt, RunEnvironmentOf(*s), *s->ui);
  if (!first.run.SearchSolutionFound) return state.SkipWithError("no depth found");
  auto k = jyx::bench::KernelRunFrom(*s);
  k->optimising = true;
  k->w.depth = first.depth;
  k->w.bore_rb = first.bore_rb;
  k->w.bore_ra = first.bore_ra;
  k->w.rv = first.rv;
  k->w.res = first.res;
  k->w.run = first.run;
  k->w.gt = s->gt;
  for (auto _ : state) {
    (*k)(SolveBhLength);
    jyx::bench::Keep(k->w.depth);
  }
  state.counters["depth_m"] = k->w.depth;
}

}  // namespace

BENCHMARK(BM_QuietSearchOnly)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_RequiredLengthDefaultDesign)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_RequiredLength20x20)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_Optimisation1000Searches)->Unit(benchmark::kMillisecond);
JYX_BENCHMARK_MAIN()
