// The optimisation of configuration and spacing over the whole database (798
// configurations, automatic step, detailed pass) for the default design: the default
// land of 30 x 20 m, a large one of 300 x 200 m and one of 1 km x 1 km, the large one also
// with a given borehole resistance (0.2 (m·K)/W, no internal heat transfer) in place of the
// computed one, monthly; and the same design solved for hours (its monthly loads spread over
// the hours) on lands of 100 x 100 m and 300 x 200 m. Each on every core (threads:0), on
// two and on one (threads:1, the cases one after the other). Needs the shipped g-function
// database.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <memory>

#include "bench/benchmain.h"
#include "bench/keep.h"
#include "document/defaultinput.h"
#include "document/defaults.h"
#include "document/documentstate.h"
#include "document/inputtransfer.h"
#include "document/runstep.h"
#include "engine/gfuncdb.h"
#include "engine/hourlyloads.h"
#include "engine/texttables.h"
#include "studies/casepool.h"
#include "studies/optimisation.h"

namespace {

using namespace jyx;

/// The default design; givenRb > 0: with that borehole resistance given, (m·K)/W; hourly:
/// solved for hours.
std::unique_ptr<DocumentState> DefaultDesign(double givenRb, bool hourly) {
  auto s = std::make_unique<DocumentState>();
  LoadDefaultLangOut(s->env.text);
  LoadDefaultLangMenu(s->env.text);
  LoadDefaultLangIn(s->env.text);
  s->env.paths.WorkDir = JYX_DATA_DIR;
  s->env.gf = ReadGfuncDatabase(JYX_DATA_DIR, s->ui->messages());
  if (!s->env.gf.GfuncLoaded) return nullptr;
  ApplyProgramSettings(*s);
  SetHourlyWindowDefaults(*s);
  SetDefaultInput(*s);
  if (givenRb > 0) {
    s->win.BTRForm.RGGroup = 1;
    s->win.BTRForm.FG = givenRb;
    s->win.BTRForm.account = false;
  }
  if (hourly) {
    s->win.HourlyForm.CB_SolveHours = true;
    s->win.HourlyForm.CB_UseInitialBase = true;
    s->win.HourlyForm.CB_UseInitialPeak = true;
    ComputeMonthlyNetLoads(*s);
  }
  if (!GetInput(*s) || !LoadConfigGfunc(s->env.gf, s->design.bh, s->gt, s->ui->messages()))
    return nullptr;
  s->opt = RunOptionsOf(s->win);
  if (hourly && !BuildHourlyLoads(s->loads.get(), s->design.load, s->design.sim, s->opt, *s->ui))
    return nullptr;
  return s;
}

void Optimise(benchmark::State& state, double width, double height, double givenRb = 0,
              bool hourly = false) {
  // As the program does: the search's threads are made while the database is read.
  CasePool::makeThreads(OptWorkers(static_cast<int>(state.range(0))));
  auto s = DefaultDesign(givenRb, hourly);
  if (!s) {
    state.SkipWithError("no g-function database in " JYX_DATA_DIR);
    return;
  }
  OptConstraints c = OptConstraintsOf(s->win);
  c.minConfig = 0;
  c.maxConfig = s->env.gf.GfuncLastRec;
  if (hourly && jyx::bench::Brief()) c.maxConfig = 39;  // the first 40 configurations
  c.landWidth = width;
  c.landHeight = height;
  OptimisationSink sink;
  long cases = 0;
  OptResult r;
  for (auto _ : state) {
    r = RunOptimisation(OptInputOf(*s), c, sink, static_cast<int>(state.range(0)));
    cases += r.casesTried;
    jyx::bench::Keep(r.best);
  }
  if (r.best < 0) return state.SkipWithError("no best case");
  state.counters["cases"] = r.casesTried;
  state.counters["rows"] = static_cast<double>(r.rows.size());
  state.counters["workers"] = r.workers;
  // The cases run, those the search did not use included.
  state.counters["evaluated"] = static_cast<double>(r.casesRun);
  state.counters["cases_per_s"] =
      benchmark::Counter(static_cast<double>(cases), benchmark::Counter::kIsRate);
}

void BM_OptimiseDefaultLand(benchmark::State& state) { Optimise(state, 30, 20); }
void BM_OptimiseLargeLand(benchmark::State& state) { Optimise(state, 300, 200); }
void BM_OptimiseLand1km(benchmark::State& state) { Optimise(state, 1000, 1000); }
void BM_OptimiseLargeLandGivenResistance(benchmark::State& state) {
  Optimise(state, 300, 200, 0.2);
}
void BM_OptimiseHourly100x100(benchmark::State& state) { Optimise(state, 100, 100, 0, true); }
void BM_OptimiseHourly300x200(benchmark::State& state) { Optimise(state, 300, 200, 0, true); }

/// Every core (0), two, then one thread.
void ThreadCounts(benchmark::internal::Benchmark* b) {
  b->ArgName("threads")->Arg(0)->Arg(2)->Arg(1)->Unit(benchmark::kMillisecond);
}

BENCHMARK(BM_OptimiseDefaultLand)->Apply(ThreadCounts);
BENCHMARK(BM_OptimiseLargeLand)->Apply(ThreadCounts)->Iterations(1);
BENCHMARK(BM_OptimiseLand1km)->Apply(ThreadCounts)->Iterations(1);
BENCHMARK(BM_OptimiseLargeLandGivenResistance)->Apply(ThreadCounts)->Iterations(1);
BENCHMARK(BM_OptimiseHourly100x100)->Apply(ThreadCounts)->Iterations(1);
BENCHMARK(BM_OptimiseHourly300x200)->Apply(ThreadCounts)->Iterations(1);

}  // namespace

JYX_BENCHMARK_MAIN()
