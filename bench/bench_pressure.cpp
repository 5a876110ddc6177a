// Pressure drop: one recalculation with 1156 boreholes on the two manifolds (the layout
// editor runs it on every step of a move), and the minimisation of a 1156-borehole manifold.

#include <benchmark/benchmark.h>

#include "bench/benchmain.h"
#include "bench/keep.h"
#include "layout/model/pressuredrop.h"

namespace {

using namespace jyx::layout;

// A 34 x 34 field at 5 m.
TBHList Field34() {
  TBHList list;
  int i = 0;
  for (int y = 0; y < 34; ++y)
    for (int x = 0; x < 34; ++x) {
      ++i;
      list.BHArray[static_cast<std::size_t>(i)].x1 = 5.0f * x;
      list.BHArray[static_cast<std::size_t>(i)].y1 = 5.0f * y;
    }
  list.BHCount = i;
  return list;
}

void BM_PressureRecalculation1156(benchmark::State& state) {
  const TBHList list = Field34();
  const std::vector<float> lengths(1156, 150.0f);
  TPressureFields f;
  f.NumBH = 1156;
  f.SS[0].BHList = "*";
  f.SS[1].BHList = "579-1156";
  f.SS[1].x = 80;
  f.SS[1].y = 120;
  TManifoldState st;
  for (auto _ : state) {
    TPressureFields g = f;
    CalcBHLengths(st, g, list, lengths);
    std::string error;
    const auto r = CalcPressureDrop(g, error);
    jyx::bench::Keep(r);
  }
}
BENCHMARK(BM_PressureRecalculation1156)->Unit(benchmark::kMicrosecond);

void BM_MinimiseManifold1156(benchmark::State& state) {
  const TBHList list = Field34();
  const std::vector<float> lengths(1156, 150.0f);
  TPressureFields f;
  f.NumBH = 1156;
  f.SS[0].BHList = "*";
  f.SS[0].x = -40;  // outside the field's corner
  f.SS[0].y = -40;
  for (auto _ : state) {
    TManifoldState st;
    TPressureFields g = f;
    CalcBHLengths(st, g, list, lengths);
    const bool back = MinimiseManifold(st, g, 0, list, true, jyx::nullEngineUi());
    jyx::bench::Keep(back);
  }
}
BENCHMARK(BM_MinimiseManifold1156)->Unit(benchmark::kMillisecond);

}  // namespace

JYX_BENCHMARK_MAIN()
