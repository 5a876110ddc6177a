// The monthly simulation over a whole period: the superposition of every earlier month
// dominates, (12 Y)^2 / 2 multiply-adds.

#include <benchmark/benchmark.h>

#include <cmath>
#include <memory>

#include "bench/benchmain.h"
#include "bench/keep.h"
#include "engine/gfuncdb.h"
#include "engine/simulation.h"
#include "tests/support/kernelrun.h"

namespace {

using namespace jyx;

// Builds a one-borehole design on a hand-made g-function record, so the benchmark runs without the
// shipped database; years sets the number of yearly cycles simulated.
std::unique_ptr<test::KernelRun> MakeDesign(int years) {
  auto s = std::make_unique<test::KernelRun>();
  TGfuncRecord r;
  r.rName = "Single";
  r.rNumberOfBoreholes = 1;
  r.rNumberOfGValues = 27;
  for (int p = 0; p < 27; ++p) {
    // The 27 points are 0.44 apart; g rises with x, following a logistic curve toward about 6.8
    // plus a small linear term.
    const float x = -8.5f + 0.44f * float(p);  // ln(t/ts) from -8.5 to 3
    r.rXvalue[p][0] = x;
    r.rGvalue[p][0] = 6.8f / (1.0f + std::exp(-0.6f * x)) + 0.2f * float(p) / 27;
  }
  s->gf.GfuncDB = {r};
  s->gf.GfuncLastRec = 0;
  s->gf.GfuncLoaded = true;
  s->loadTables();
  s->w.rv.RbEffective = 0.1f;
  s->design.sim.max_number_of_cycles = years;
  s->design.sim.start_month = 9;
  const float load[12] = {3.1f, 2.8f, 2.4f, 1.6f, 0.9f, 0.4f, 0.3f, 0.4f, 0.9f, 1.6f, 2.3f, 2.9f};
  for (int m = 1; m <= 12; ++m) {
    s->design.load.MonthlyGroundLoad[m] = load[m - 1];
    s->design.load.MonthlyHeatPeakLoad[m] = 6;
    s->design.load.MonthlyHeatDuration[m] = 6;
  }
  return s;
}

void BM_run_tfstep(benchmark::State& state) {
  auto s = MakeDesign(static_cast<int>(state.range(0)));
  // The work area is started once, outside the timed loop, and each iteration reruns the
  // simulation on it.
  s->start();
  for (auto _ : state) {
    (*s)(run_tfstep);
    // Index 12 times years is the period's last month; keeping it stops the run from being
    // optimised away.
    jyx::bench::Keep(s->w.res.MonthlyTf[12 * static_cast<int>(state.range(0))]);
  }
}
// By the file's cost estimate, the 100-year case does about 16 times the multiply-adds of the
// 25-year case.
BENCHMARK(BM_run_tfstep)->Arg(25)->Arg(100)->Unit(benchmark::kMicrosecond);

void BM_run_tfstep_minmax(benchmark::State& state) {
  auto s = MakeDesign(25);
  const TEvalWindow w{289, 300, 300, 0.0227f, 7.7f, 1.0f, s->design.bh.B};
  TGfuncTables tables = s->gt;
  TMonthlyGArray G{};
  s->start();
  for (auto _ : state) {
    // The lambda is passed to the run object with a context and work area and returns the minimum
    // and maximum evaluation at a depth of 110.
    const TDepthEvaluation e = (*s)([&](const RunContext& c, const RunWork& rw) {
      return run_tfstep_minmax(c, rw, 110.0f, w, tables, G);
    });
    jyx::bench::Keep(e.Tmin);
  }
}
BENCHMARK(BM_run_tfstep_minmax)->Unit(benchmark::kMicrosecond);

}  // namespace

JYX_BENCHMARK_MAIN()
