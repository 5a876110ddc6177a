// The optimisation of configuration and spacing over the whole database (798
// configurations, automatic step, detailed pass) for the default design: the default
// land of 30 x 20 m and a large one of 300 x 200 m, the large one also with a given
// borehole resistance (0.2 (m·K)/W, no internal heat transfer) in place of the computed
// one. Needs the shipped g-function database.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <memory>

#include "bench/keep.h"
#include "document/defaultinput.h"
#include "document/defaults.h"
#include "document/documentstate.h"
#include "document/inputtransfer.h"
#include "engine/gfuncdb.h"
#include "engine/texttables.h"
#include "studies/optimisation.h"

namespace {

using namespace jyx;

/// The default design; givenRb > 0: with that borehole resistance given, (m·K)/W.
std::unique_ptr<DocumentState> DefaultDesign(double givenRb = 0) {
  auto s = std::make_unique<DocumentState>();
  LoadDefaultLangOut(s->text);
  LoadDefaultLangMenu(s->text);
  LoadDefaultLangIn(s->text);
  s->paths.WorkDir = JYX_DATA_DIR;
  s->gf = ReadGfuncDatabase(JYX_DATA_DIR, s->ui->messages());
  if (!s->gf.GfuncLoaded) return nullptr;
  ApplyProgramSettings(*s);
  SetHourlyWindowDefaults(*s);
  SetDefaultInput(*s);
  if (givenRb > 0) {
    s->win.BTRForm.RGGroup = 1;
    s->win.BTRForm.FG = givenRb;
    s->win.BTRForm.account = false;
  }
  if (!GetInput(*s) || !LoadConfigGfunc(s->gf, s->bh, s->gt, s->ui->messages())) return nullptr;
  s->opt = RunOptionsOf(s->win);
  return s;
}

void Optimise(benchmark::State& state, double width, double height, double givenRb = 0) {
  auto s = DefaultDesign(givenRb);
  if (!s) {
    state.SkipWithError("no g-function database in " JYX_DATA_DIR);
    return;
  }
  OptConstraints c = OptConstraintsOf(s->win);
  c.minConfig = 0;
  c.maxConfig = s->gf.GfuncLastRec;
  c.landWidth = width;
  c.landHeight = height;
  OptimisationSink sink;
  long cases = 0;
  OptResult r;
  for (auto _ : state) {
    r = RunOptimisation(*s, c, sink);
    cases += r.casesTried;
    jyx::bench::Keep(r.best);
  }
  state.counters["cases"] = r.casesTried;
  state.counters["rows"] = static_cast<double>(r.rows.size());
  state.counters["cases_per_s"] =
      benchmark::Counter(static_cast<double>(cases), benchmark::Counter::kIsRate);
}

void BM_OptimiseDefaultLand(benchmark::State& state) { Optimise(state, 30, 20); }
void BM_OptimiseLargeLand(benchmark::State& state) { Optimise(state, 300, 200); }
void BM_OptimiseLargeLandGivenResistance(benchmark::State& state) {
  Optimise(state, 300, 200, 0.2);
}

BENCHMARK(BM_OptimiseDefaultLand)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_OptimiseLargeLand)->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK(BM_OptimiseLargeLandGivenResistance)->Unit(benchmark::kMillisecond)->Iterations(1);

}  // namespace

BENCHMARK_MAIN();
