// Every depth the required-length search reports as found meets both limits over the
// whole last simulated year and lies within the table of ranges, so that a run takes it:
// a property over random designs drawn from a fixed seed (monthly and hourly, SI and
// English units, single runs and quiet optimisation cases, every kind of configuration,
// period, start month, load, limit and peak), run on the shipped g-function database and
// judged by a full simulation at the depth found. Designs with heavy loads and wide
// spacings need depths beyond the table: the search finds none there, and at the deepest
// depth a run takes a limit is indeed broken.
// One- and two-year designs with every start month are also judged against a scan of
// depths: the depth found is the shallowest that meets both limits, no depth meets them
// where none was found, and no extreme lies in a month before the start of operation
// (such a month carries no load and no peak).
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <random>
#include <sstream>
#include <string>
#include <vector>

#include "document/defaults.h"
#include "document/documentstate.h"
#include "document/inputranges.h"
#include "document/inputtransfer.h"
#include "engine/format.h"
#include "engine/gfuncdb.h"
#include "engine/hourlyloads.h"
#include "engine/rundriver.h"
#include "engine/simulation.h"
#include "engine/texttables.h"
#include "tests/support/kernelrun.h"
#include "tests/support/recordingui.h"

namespace jyx {
namespace {

constexpr int kHoursOfYear = 8760;
constexpr float kJudgeTolerance = 0.01f;  // K

/// A random source whose draws are the same on every standard library.
class Draw {
 public:
  explicit Draw(std::uint32_t seed) : g_(seed) {}
  double real(double lo, double hi) {
    return lo + (hi - lo) * (static_cast<double>(g_()) / 4294967296.0);
  }
  int integer(int lo, int hi) {  // lo..hi
    return lo + static_cast<int>(g_() % static_cast<std::uint32_t>(hi - lo + 1));
  }
  bool chance(double p) { return real(0, 1) < p; }

 private:
  std::mt19937 g_;
};

/// What kind of design is drawn. A start month from 1 on makes it a design of one or two
/// years starting in that month. With scan points, its depth is judged against a scan of
/// scanPoints + 1 depths. A deep design has loads several times as large and a spacing of
/// up to 100 m, so that many of them need more depth than a run takes. A single design is
/// one borehole (configuration 0) with loads 3 to 40 times those of the others,
/// many of which need more depth than the depth chart's 1000 m or than a run takes.
struct DesignKind {
  int startMonth = 0;
  int scanPoints = 0;
  bool deep = false;
  bool single = false;
};

/// One random design, described for the failure message.
struct RandomDesign {
  int index = 0;
  bool hourly = false, english = false, quiet = false, peaks = false;
  std::string text;
};

/// The lowest and highest fluid temperature of the last simulated year of the run just
/// made, judged as the search judges a month: the harder of its mean and its peak pass.
struct LastYear {
  float Tmin = 1e9f, Tmax = -1e9f;
  int minAt = 0, maxAt = 0;
};

LastYear LastYearOf(const test::KernelRun& k, const RunResult& run) {
  const TDesign& s = k.design;
  LastYear y;
  const int years = s.sim.max_number_of_cycles;
  if (k.opt.SolveHours) {
    const THourArray& tf = run.res.hoursIfAny()->HourlyTf;  // from hour 0
    // From the first hour of operation: 730 hours a month.
    const int first = std::max(kHoursOfYear * (years - 1), 730 * (s.sim.start_month - 1));
    for (int h = first; h < kHoursOfYear * years; ++h) {
      if (tf[h] < y.Tmin) y.Tmin = tf[h], y.minAt = h;
      if (tf[h] > y.Tmax) y.Tmax = tf[h], y.maxAt = h;
    }
    return y;
  }
  for (int k = 12 * (years - 1) + 1; k <= 12 * years; ++k) {
    if (k <= 12 && k < s.sim.start_month) continue;  // before the start of operation
    const int m = (k - 1) % 12 + 1;
    const float b = run.res.MonthlyTf[k];
    float lo = b, hi = b;
    if (s.sim.include_peak_load) {
      lo = std::min(lo, static_cast<float>(static_cast<long double>(b) - run.res.PeakHeatDT[m]));
      hi = std::max(hi, static_cast<float>(static_cast<long double>(b) + run.res.PeakCoolDT[m]));
    }
    if (lo < y.Tmin) y.Tmin = lo, y.minAt = k;
    if (hi > y.Tmax) y.Tmax = hi, y.maxAt = k;
  }
  return y;
}

class DepthFoundMeetsTheLimits : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    const std::string dir = JYX_TEST_BINARY_DIR "/data/folder/";
    if (!std::filesystem::exists(dir + "gfunc4.jyx")) return;
    test::RecordingUi ui;
    db_ = std::make_unique<TGfuncDatabase>(ReadGfuncDatabase(dir, ui.messages()));
    if (!db_->GfuncLoaded) db_.reset();
  }
  static void TearDownTestSuite() { db_.reset(); }
  static std::unique_ptr<TGfuncDatabase> db_;

  /// Draws design number i of the kind into the inputs of a fresh run k (its database,
  /// texts and windows set): the default input made into a design by the input transfer,
  /// then changed at random.
  RandomDesign drawDesign(Draw& r, int i, test::KernelRun& k, bool hourly, const DesignKind& kind) {
    const int startMonth = kind.startMonth;
    const bool deep = kind.deep;
    RandomDesign d;
    d.index = i;
    d.hourly = hourly;
    auto doc = std::make_unique<DocumentState>();
    doc->ui = k.ui;
    doc->env.gf = k.gf;
    doc->env.text = k.text;
    SetDefaultInput(*doc);
    doc->win.MainForm.CB_use_new_gfunc = r.chance(0.8);
    doc->win.MainForm.CB_Fastscan = r.chance(0.7);
    d.english = r.chance(0.3);
    doc->win.MainForm.SIunits1 = !d.english;
    doc->win.MainForm.Englishunits1 = d.english;
    doc->win.HourlyForm.CB_SolveHours = hourly;
    EXPECT_TRUE(GetInput(*doc));
    k.design = doc->design;
    TDesign& s = k.design;

    std::ostringstream t;
    const int last = k.gf.GfuncLastRec;
    s.bh.RecNum = kind.single || r.chance(0.1) ? 0 : r.integer(1, last);
    s.bh.B = static_cast<float>(r.real(3, 12));
    EXPECT_TRUE(k.loadTables()) << s.bh.RecNum;
    const int N = s.bh.NumBoreholes;
    s.ground.ThermCondGround = static_cast<float>(r.real(1.2, 4.5));
    s.ground.HeatCap = static_cast<float>(r.real(1.6e6, 3.0e6));
    s.ground.InitGroundSurfTemp = static_cast<float>(r.real(3, 14));
    s.ground.GeothermalHeatFlux = r.chance(0.2) ? 0.0f : static_cast<float>(r.real(0.02, 0.1));
    s.bh.calculate_borehole_resistance = false;
    s.bh.bore_rb_const = s.bh.bore_rb = static_cast<float>(r.real(0.05, 0.16));
    s.bh.bore_ra_const = s.bh.bore_ra = static_cast<float>(r.real(0.2, 0.6));
    s.bh.internal_heat_transfer = r.chance(0.3);
    s.fluid.hc_freeze = -30.0f;
    s.sim.max_number_of_cycles = hourly ? r.integer(1, 5) : r.integer(1, 30);
    s.sim.start_month = r.chance(0.4) ? 1 : r.integer(1, 12);
    if (startMonth > 0) {
      s.sim.max_number_of_cycles = r.integer(1, 2);
      s.sim.start_month = startMonth;
    }
    s.sim.tfluid_min_required = static_cast<float>(r.real(-5, 4));
    s.sim.tfluid_max_required = static_cast<float>(r.real(14, 35));

    // Monthly energies (MWh, or megaBtu in English units) of heating in winter and
    // cooling in summer, sized for the field, with a seasonal factor of each.
    const double unit = d.english ? 1 / 0.29307112 : 1.0;
    const double heatPerBh = r.real(0, 12) * unit, coolPerBh = r.real(0, 9) * unit;
    const double season = r.real(0.3, 1.0);
    s.load.baseloadenergy_mode = true;
    s.load.SPF_Heat = static_cast<float>(r.real(2.5, 5));
    s.load.SPF_Cool = static_cast<float>(r.real(2.5, 20));
    const bool heatOnly = r.chance(0.2), coolOnly = !heatOnly && r.chance(0.2);
    for (int m = 1; m <= 12; ++m) {
      const double c = std::cos((m - 1) * 3.14159265 / 6);  // 1 in January, -1 in July
      const double heat = heatPerBh * N / 12 * std::max(0.0, 1 + season * c + r.real(-0.2, 0.2));
      const double cool = coolPerBh * N / 12 * std::max(0.0, -c * 2 * season + r.real(-0.2, 0.2));
      s.load.MonthlyHeatLoad[m] = coolOnly ? 0.0f : static_cast<float>(heat);
      s.load.MonthlyCoolLoad[m] = heatOnly ? 0.0f : static_cast<float>(cool);
      s.load.MonthlyGroundLoad[m] =
          static_cast<float>(s.load.MonthlyHeatLoad[m] * (s.load.SPF_Heat - 1) / s.load.SPF_Heat -
                             s.load.MonthlyCoolLoad[m] * (s.load.SPF_Cool + 1) / s.load.SPF_Cool);
      // Peaks of the heat pump (kW, kBtu/h in English units) from a fifth of the month's
      // mean to several times it, some of them below the mean.
      const double meanHeatKw = s.load.MonthlyHeatLoad[m] * 1000 / 730;
      const double meanCoolKw = s.load.MonthlyCoolLoad[m] * 1000 / 730;
      const bool heatPeak = r.chance(0.6), coolPeak = r.chance(0.5);
      s.load.MonthlyHeatPeakLoad[m] =
          heatPeak ? static_cast<float>(meanHeatKw * r.real(0.2, 4)) : 0;
      s.load.MonthlyHeatDuration[m] = heatPeak ? static_cast<float>(r.real(0.5, 12)) : 0;
      s.load.MonthlyCoolPeakLoad[m] =
          coolPeak ? static_cast<float>(meanCoolKw * r.real(0.2, 4)) : 0;
      s.load.MonthlyCoolDuration[m] = coolPeak ? static_cast<float>(r.real(0.5, 12)) : 0;
    }
    if (deep) {
      const float scale = static_cast<float>(r.real(10, 60));
      for (int m = 1; m <= 12; ++m)
        for (TMonthArray* a :
             {&s.load.MonthlyHeatLoad, &s.load.MonthlyCoolLoad, &s.load.MonthlyGroundLoad,
              &s.load.MonthlyHeatPeakLoad, &s.load.MonthlyCoolPeakLoad})
          (*a)[m] *= scale;
      s.bh.B = static_cast<float>(r.real(20, 100));
      // Deep ground with little heat flux is cool enough for a cooling design.
      s.ground.GeothermalHeatFlux = r.chance(0.6) ? 0.0f : static_cast<float>(r.real(0.01, 0.03));
    }
    if (kind.single) {
      const float scale = static_cast<float>(r.real(3, 40));
      for (int m = 1; m <= 12; ++m)
        for (TMonthArray* a :
             {&s.load.MonthlyHeatLoad, &s.load.MonthlyCoolLoad, &s.load.MonthlyGroundLoad,
              &s.load.MonthlyHeatPeakLoad, &s.load.MonthlyCoolPeakLoad})
          (*a)[m] *= scale;
    }
    d.peaks = s.sim.include_peak_load = r.chance(0.7);
    s.sim.hourly.UseInitialBase = true;
    s.sim.hourly.UseInitialPeak = r.chance(0.7);
    s.sim.hourly.ReadFiles = false;
    s.sim.hourly.UseHeat = s.sim.hourly.UseCool = true;
    s.sim.hourly.UseDHW = false;

    d.quiet = r.chance(0.3);
    doc->win.OptForm.MyMinDepth = 0;
    doc->win.OptForm.MyMaxDepth = d.english ? 3000 : 1000;
    k.opt = RunOptionsOf(doc->win);
    k.opt.AnnualDHW = 0;
    if (hourly) {
      EXPECT_TRUE(BuildHourlyLoads(k.loads.get(), s.load, s.sim, k.opt, *k.ui));
    }

    t << "design " << i << (hourly ? " hourly" : " monthly") << (d.english ? " English" : " SI")
      << (d.quiet ? " quiet" : "") << (k.opt.FastScan ? " fast" : "") << " config " << s.bh.RecNum
      << " (" << N << " bh) B=" << s.bh.B << " years " << s.sim.max_number_of_cycles << " start "
      << s.sim.start_month << " limits " << s.sim.tfluid_min_required << ".."
      << s.sim.tfluid_max_required << (d.peaks ? " peaks" : "") << (deep ? " deep" : "")
      << (kind.single ? " single" : "");
    d.text = t.str();
    return d;
  }

  /// Whether simulated month k (from 1) of the run just made lies in operation (0: no
  /// month named).
  static bool InOperation(const TDesign& s, int k) {
    return k == 0 || k > 12 || k >= s.sim.start_month;
  }

  /// No extreme of the run just made lies in a month before the start of operation.
  static void ExpectExtremesInOperation(const test::KernelRun& k, const RunResult& run,
                                        const std::string& what) {
    const TDesign& s = k.design;
    const TSimResults& res = run.res;
    EXPECT_TRUE(InOperation(s, res.MinTfMonth) && InOperation(s, res.MaxTfMonth))
        << what << ": extremes in months " << res.MinTfMonth << " and " << res.MaxTfMonth;
    if (k.opt.SolveHours) return;
    for (const TLastYearExtremes::TPass& p : res.LastYear.pass)
      EXPECT_TRUE(InOperation(s, p.MinMonth) && InOperation(s, p.MaxMonth))
          << what << ": extremes of a pass in months " << p.MinMonth << " and " << p.MaxMonth;
  }

  /// The last year at depth H by a full simulation (run mode 1).
  static LastYear LastYearAt(test::KernelRun& k, float H) {
    k.design.bh.BHDepth = H;
    const RunResult run = k.go(RunMode::MeanFluidTemperatures);
    if (!run.finished()) return {};
    return LastYearOf(k, run);
  }

  /// A scan of the depths the search may choose from, by full simulations: none below the
  /// depth found (none at all when none was found) meets both limits.
  void scanDepths(test::KernelRun& k, const RandomDesign& d, bool depthFound, float D, int points) {
    const TDesign& s = k.design;
    const bool config0 = s.bh.RecNum == 0;
    float lo = config0 ? 10.0f : 2 * s.bh.B, hi = config0 ? k.opt.MaxBoreholeDepth : 50 * s.bh.B;
    if (d.quiet) {
      lo = std::max(lo, k.opt.OptMinDepth);
      hi = std::min(hi, k.opt.OptMaxDepth);
    }
    const float top = depthFound ? 0.999f * D : hi;
    std::vector<float> depths;
    for (int j = 0; j <= points; ++j) depths.push_back(lo + (hi - lo) * j / points);
    if (depthFound) depths.push_back(top);
    const float low = s.sim.tfluid_min_required, high = s.sim.tfluid_max_required;
    for (float H : depths) {
      if (H < lo || H > top) continue;
      const LastYear y = LastYearAt(k, H);
      if (y.Tmin > y.Tmax) continue;  // the run at H stopped: no depth to choose
      // Found: a shallower depth breaks a limit. None found: no depth meets both limits
      // with a margin.
      const bool meets = depthFound
                             ? y.Tmin >= low && y.Tmax <= high
                             : y.Tmin >= low + kJudgeTolerance && y.Tmax <= high - kJudgeTolerance;
      EXPECT_FALSE(meets) << d.text << ": "
                          << (depthFound ? "depth found " + std::to_string(D) + " m"
                                         : std::string("no depth found"))
                          << ", but " << H << " m meets both limits: last year " << y.Tmin
                          << " (at " << y.minAt << ") .. " << y.Tmax << " (at " << y.maxAt << ")";
      if (meets) return;
    }
  }

  /// Runs the required length of design i and judges the depth found; counts the designs
  /// with a depth and those whose depth breaks a limit. With scan points, the depth found
  /// (or none) is also judged against a scan of depths. Counts in beyond_ the designs whose
  /// depth needed lies beyond the deepest a run takes, and in deeperThanTheChart_ the
  /// depths found deeper than the depth chart's 1000 m.
  void checkDesign(Draw& r, int i, bool hourly, int& found, int& broken,
                   const DesignKind& kind = {}) {
    const int scanPoints = kind.scanPoints;
    auto owner = std::make_unique<test::KernelRun>();
    test::KernelRun& k = *owner;
    TDesign& s = k.design;
    test::RecordingUi ui;
    k.ui = &ui;
    k.gf = *db_;
    LoadDefaultLangOut(k.text);
    LoadDefaultLangMenu(k.text);
    LoadDefaultLangIn(k.text);
    const RandomDesign d = drawDesign(r, i, k, hourly, kind);
    // A quiet case starts as the optimisation's first case does: the months unknown.
    s.bh.BHDepth = 100;
    const RunResult res = k.go(d.quiet ? RunMode::OptimisationCase : RunMode::RequiredLength);
    if (res.finished() && res.run.SearchSolutionFound) ExpectExtremesInOperation(k, res, d.text);
    if (res.run.DepthBeyondRange > 0) {
      // No depth within the table of ranges would do: the deepest a run takes breaks a limit.
      ++beyond_;
      EXPECT_FALSE(res.run.SearchSolutionFound) << d.text;
      EXPECT_GT(res.run.DepthBeyondRange, k.opt.MaxBoreholeDepth) << d.text;
      const float deepest = k.opt.MaxBoreholeDepth;
      const LastYear y = LastYearAt(k, deepest);
      EXPECT_TRUE(y.Tmin < s.sim.tfluid_min_required + kJudgeTolerance ||
                  y.Tmax > s.sim.tfluid_max_required - kJudgeTolerance)
          << d.text << ": depth needed " << res.run.DepthBeyondRange << " m, but at " << deepest
          << " m the last year holds: " << y.Tmin << " .. " << y.Tmax;
      return;
    }
    if (!res.depthFound) {
      if (scanPoints > 0 && res.finished()) scanDepths(k, d, false, 0, scanPoints);
      return;
    }
    ++found;
    const float D = res.depth;
    if (D > 1000) ++deeperThanTheChart_;
    // A depth a run takes: within the table of ranges, in the display units of its design.
    EXPECT_TRUE(
        InInputRange(InputField::BoreholeDepth, ToDisplayLength(DisplayUnits(k.opt), D), d.english))
        << d.text << ": depth " << D << " m";
    // The temperatures of the depth found over the whole period, with the resistances the
    // search used.
    s.bh.BHDepth = D;
    s.bh.bore_rb = res.bore_rb;
    s.bh.bore_ra = res.bore_ra;
    const RunResult full = k.go(RunMode::MeanFluidTemperatures);
    ASSERT_TRUE(full.finished()) << d.text;
    ExpectExtremesInOperation(k, full, d.text);
    const LastYear y = LastYearOf(k, full);
    const bool ok = y.Tmin >= s.sim.tfluid_min_required - kJudgeTolerance &&
                    y.Tmax <= s.sim.tfluid_max_required + kJudgeTolerance;
    if (!ok) ++broken;
    EXPECT_TRUE(ok) << d.text << ": depth " << s.bh.BHDepth << " m, last year " << y.Tmin << " (at "
                    << y.minAt << ") .. " << y.Tmax << " (at " << y.maxAt << ")";
    if (scanPoints > 0) scanDepths(k, d, true, D, scanPoints);
  }

  int beyond_ = 0;              // designs whose depth needed lies beyond the deepest a run takes
  int deeperThanTheChart_ = 0;  // depths found deeper than 1000 m
};

std::unique_ptr<TGfuncDatabase> DepthFoundMeetsTheLimits::db_;

TEST_F(DepthFoundMeetsTheLimits, MonthlyDesigns) {
  if (!db_) GTEST_SKIP() << "no shipped g-function database";
  Draw r(20261214);
  int found = 0, broken = 0;
  for (int i = 0; i < 300; ++i) checkDesign(r, i, false, found, broken);
  EXPECT_GT(found, 100);
  RecordProperty("found", found);
  RecordProperty("broken", broken);
  std::printf("monthly: %d depths found, %d break a limit\n", found, broken);
}

TEST_F(DepthFoundMeetsTheLimits, HourlyDesigns) {
  if (!db_) GTEST_SKIP() << "no shipped g-function database";
  Draw r(31);
  int found = 0, broken = 0;
  for (int i = 0; i < 80; ++i) checkDesign(r, i, true, found, broken);
  EXPECT_GT(found, 10);
  std::printf("hourly: %d depths found, %d break a limit\n", found, broken);
}

TEST_F(DepthFoundMeetsTheLimits, ShortMonthlyDesignsEveryStartMonth) {
  if (!db_) GTEST_SKIP() << "no shipped g-function database";
  Draw r(20261215);
  int found = 0, broken = 0;
  for (int i = 0; i < 240; ++i) checkDesign(r, i, false, found, broken, {i % 12 + 1, 48});
  EXPECT_GT(found, 60);
  std::printf("short monthly: %d depths found, %d break a limit\n", found, broken);
}

TEST_F(DepthFoundMeetsTheLimits, ShortHourlyDesignsEveryStartMonth) {
  if (!db_) GTEST_SKIP() << "no shipped g-function database";
  Draw r(38);
  int found = 0, broken = 0;
  for (int i = 0; i < 36; ++i) checkDesign(r, i, true, found, broken, {i % 12 + 1, 12});
  EXPECT_GT(found, 6);
  std::printf("short hourly: %d depths found, %d break a limit\n", found, broken);
}

TEST_F(DepthFoundMeetsTheLimits, DeepMonthlyDesignsStayWithinTheRangeTable) {
  if (!db_) GTEST_SKIP() << "no shipped g-function database";
  Draw r(20261216);
  int found = 0, broken = 0;
  for (int i = 0; i < 400; ++i) checkDesign(r, i, false, found, broken, {.deep = true});
  EXPECT_GT(found, 100);
  EXPECT_GT(beyond_, 5);
  std::printf("deep monthly: %d depths found, %d break a limit, %d beyond the range table\n", found,
              broken, beyond_);
}

// The single borehole is searched down to the deepest depth a run takes, whichever limit
// decides: a depth found is the shallowest that meets both limits, none is found only where
// no depth down to the deepest meets them, and a depth needed beyond it is said.
TEST_F(DepthFoundMeetsTheLimits, SingleBoreholesDownToTheDeepestDepth) {
  if (!db_) GTEST_SKIP() << "no shipped g-function database";
  Draw r(20261217);
  int found = 0, broken = 0;
  for (int i = 0; i < 400; ++i)
    checkDesign(r, i, false, found, broken, {.scanPoints = 60, .single = true});
  EXPECT_GT(found, 150);
  EXPECT_GT(deeperThanTheChart_, 20);
  EXPECT_GT(beyond_, 5);
  std::printf(
      "single monthly: %d depths found (%d deeper than 1000 m), %d beyond the range table\n", found,
      deeperThanTheChart_, beyond_);
}

}  // namespace
}  // namespace jyx
