// Irregular fields: a 1156-borehole field matched against every configuration of the
// shipped database with 1000 to 1300 boreholes, on all threads and on one.

#include <benchmark/benchmark.h>

#include <cmath>
#include <filesystem>

#include "bench/benchmain.h"
#include "bench/keep.h"
#include "engine/gfuncdb.h"
#include "studies/irregularfield.h"

namespace {

using namespace jyx;

// A 34 x 34 grid at 5 m with every borehole moved by up to 1 m (a fixed pattern).
std::vector<BoreholePos> IrregularField() {
  // 34 columns at 5 m in x and 34 rows at 6.5 m (5 x 1.3) in y make 1156 boreholes; each is moved
  // by a sine and a cosine in [-1, 1] m, so i = 0, j = 0 lands at (0, 1).
  std::vector<BoreholePos> bh;
  for (int i = 0; i < 34; ++i)
    for (int j = 0; j < 34; ++j) {
      const float jx = static_cast<float>(std::sin(i * 12.9898 + j * 78.233));
      const float jy = static_cast<float>(std::cos(i * 39.346 + j * 11.135));
      bh.push_back({i * 5.0f + jx, j * 5.0f * 1.3f + jy});
    }
  return bh;
}

const std::vector<IrregularConfig>* Database() {
  static std::vector<IrregularConfig> db;
  // Set before reading, so a failed read is not retried: db stays empty and every later call
  // returns null too.
  static bool loaded = false;
  if (!loaded) {
    loaded = true;
    TGfuncDatabase gf;
    const std::string path = JYX_BENCH_DATA_DIR "/gfunc4.jyx";
    // A missing file or a non-empty string from the reader means the benchmark is skipped.
    if (!std::filesystem::exists(path) || !ReadGfuncDatabaseFile(path, gf).empty()) return nullptr;
    for (std::size_t i = 0; i < gf.GfuncDB.size(); ++i)
      db.push_back({static_cast<int>(i), gf.GfuncDB[i].rName, gf.GfuncDB[i].rNumberOfBoreholes});
  }
  return db.empty() ? nullptr : &db;
}

void BM_FindAll1156(benchmark::State& state) {
  const std::vector<IrregularConfig>* db = Database();
  if (!db) {
    state.SkipWithError("no database");
    return;
  }
  const IrregularGround g{3.5, 2.16e6};
  const std::vector<BoreholePos> field = IrregularField();
  // The field's F and K are worked out once, outside the timed loop, so only the matching is
  // measured.
  const double F = InterferenceF(field, g).F;
  const float K = ExtentOf(field).K;
  int rows = 0, tried = 0;
  for (auto _ : state) {
    const FindAllResult r =
        FindAllRegular(*db, 1150, 150, F, K, g, static_cast<int>(state.range(0)));
    rows = static_cast<int>(r.rows.size());
    tried = r.tried;
    jyx::bench::Keep(r.best);
  }
  // rows and tried hold the last iteration's counts; when nothing matches, an error is reported
  // instead of counters.
  if (rows == 0) return state.SkipWithError("no configuration matches");
  state.counters["configs"] = tried;
  state.counters["solutions"] = rows;
}
BENCHMARK(BM_FindAll1156)
    ->Arg(0)
    ->Arg(1)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime()
    ->Iterations(1);

// Times the interference measure of the same field alone, the value FindAllRegular gets as F.
void BM_InterferenceF1156(benchmark::State& state) {
  const IrregularGround g{3.5, 2.16e6};
  const std::vector<BoreholePos> field = IrregularField();
  for (auto _ : state) jyx::bench::Keep(InterferenceF(field, g).F);
}
BENCHMARK(BM_InterferenceF1156)->Unit(benchmark::kMillisecond);

}  // namespace

JYX_BENCHMARK_MAIN()
