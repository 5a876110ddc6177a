// Borehole resistances as the optimisation computes them once per configuration:
// pipe-side heat transfer plus two multipole calculations of order 10.

#include <benchmark/benchmark.h>

#include <memory>

#include "bench/benchmain.h"
#include "bench/keep.h"
#include "engine/designdata.h"
#include "engine/resistance.h"
#include "engine/runvalues.h"

namespace {

void BM_BoreholeResistances(benchmark::State& state, const char* type) {
  auto d = std::make_unique<jyx::TDesign>();
  d->bh.PipeType = type;
  d->bh.FlowPerBorehole = 0.002f;
  jyx::TRunValues rv;
  jyx::SetRunValuesByPipeType(d->bh, rv);
  const jyx::TResistanceInputs in{d->ground, d->bh, d->fluid, rv};
  for (auto _ : state) {
    const jyx::TBoreholeResistanceResult r = jyx::BoreholeResistances(in, rv);
    jyx::bench::Keep(r.bore_rb);
  }
}

BENCHMARK_CAPTURE(BM_BoreholeResistances, coaxial, "COAXIAL");
BENCHMARK_CAPTURE(BM_BoreholeResistances, single_u, "SINGLE-U");
BENCHMARK_CAPTURE(BM_BoreholeResistances, double_u, "DOUBLE-U");
BENCHMARK_CAPTURE(BM_BoreholeResistances, triple_u, "TRIPLE-U");

}  // namespace

JYX_BENCHMARK_MAIN()
