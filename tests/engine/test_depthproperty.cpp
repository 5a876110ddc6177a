// Every depth the required-length search reports as found meets both limits over the
// whole last simulated year: a property over random designs drawn from a fixed seed
// (monthly and hourly, SI and English units, single runs and quiet optimisation cases,
// every kind of configuration, period, start month, load, limit and peak), run on the
// shipped g-function database and judged by a full simulation at the depth found.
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
#include "document/inputtransfer.h"
#include "engine/gfuncdb.h"
#include "engine/hourlyloads.h"
#include "engine/rundriver.h"
#include "engine/simulation.h"
#include "engine/texttables.h"
#include "tests/support/recordingui.h"
#include "tests/support/runonstate.h"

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

LastYear LastYearOf(const DocumentState& s) {
  LastYear y;
  const int years = s.design.sim.max_number_of_cycles;
  if (s.opt.SolveHours) {
    const THourArray& tf = LastRunOf(s).res.hoursIfAny()->HourlyTf;  // from hour 0
    // From the first hour of operation: 730 hours a month.
    const int first = std::max(kHoursOfYear * (years - 1), 730 * (s.design.sim.start_month - 1));
    for (int h = first; h < kHoursOfYear * years; ++h) {
      if (tf[h] < y.Tmin) y.Tmin = tf[h], y.minAt = h;
      if (tf[h] > y.Tmax) y.Tmax = tf[h], y.maxAt = h;
    }
    return y;
  }
  for (int k = 12 * (years - 1) + 1; k <= 12 * years; ++k) {
    if (k <= 12 && k < s.design.sim.start_month) continue;  // before the start of operation
    const int m = (k - 1) % 12 + 1;
    const float b = LastRunOf(s).res.MonthlyTf[k];
    float lo = b, hi = b;
    if (s.design.sim.include_peak_load) {
      lo = std::min(
          lo, static_cast<float>(static_cast<long double>(b) - LastRunOf(s).res.PeakHeatDT[m]));
      hi = std::max(
          hi, static_cast<float>(static_cast<long double>(b) + LastRunOf(s).res.PeakCoolDT[m]));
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
    db_ = std::make_unique<DocumentState>();
    test::RecordingUi ui;
    db_->ui = &ui;
    db_->env.gf = ReadGfuncDatabase(dir, db_->ui->messages());
    db_->ui = nullptr;
    if (!db_->env.gf.GfuncLoaded) db_.reset();
  }
  static void TearDownTestSuite() { db_.reset(); }
  static std::unique_ptr<DocumentState> db_;

  /// Draws design number i into a fresh state s; a start month from 1 on makes it a
  /// design of one or two years starting in that month.
  RandomDesign drawDesign(Draw& r, int i, DocumentState& s, bool hourly, int startMonth = 0) {
    RandomDesign d;
    d.index = i;
    d.hourly = hourly;
    SetDefaultInput(s);
    s.win.MainForm.CB_use_new_gfunc = r.chance(0.8);
    s.win.MainForm.CB_Fastscan = r.chance(0.7);
    d.english = r.chance(0.3);
    s.win.MainForm.SIunits1 = !d.english;
    s.win.MainForm.Englishunits1 = d.english;
    s.win.HourlyForm.CB_SolveHours = hourly;
    EXPECT_TRUE(GetInput(s));

    std::ostringstream t;
    const int last = s.env.gf.GfuncLastRec;
    s.design.bh.RecNum = r.chance(0.1) ? 0 : r.integer(1, last);
    s.design.bh.B = static_cast<float>(r.real(3, 12));
    EXPECT_TRUE(LoadConfigGfunc(s.env.gf, s.design.bh, s.gt, s.ui->messages()))
        << s.design.bh.RecNum;
    const int N = s.design.bh.NumBoreholes;
    s.design.ground.ThermCondGround = static_cast<float>(r.real(1.2, 4.5));
    s.design.ground.HeatCap = static_cast<float>(r.real(1.6e6, 3.0e6));
    s.design.ground.InitGroundSurfTemp = static_cast<float>(r.real(3, 14));
    s.design.ground.GeothermalHeatFlux =
        r.chance(0.2) ? 0.0f : static_cast<float>(r.real(0.02, 0.1));
    s.design.bh.calculate_borehole_resistance = false;
    s.design.bh.bore_rb_const = s.design.bh.bore_rb = static_cast<float>(r.real(0.05, 0.16));
    s.design.bh.bore_ra_const = s.design.bh.bore_ra = static_cast<float>(r.real(0.2, 0.6));
    s.design.bh.internal_heat_transfer = r.chance(0.3);
    s.design.fluid.hc_freeze = -30.0f;
    s.design.sim.max_number_of_cycles = hourly ? r.integer(1, 5) : r.integer(1, 30);
    s.design.sim.start_month = r.chance(0.4) ? 1 : r.integer(1, 12);
    if (startMonth > 0) {
      s.design.sim.max_number_of_cycles = r.integer(1, 2);
      s.design.sim.start_month = startMonth;
    }
    s.design.sim.tfluid_min_required = static_cast<float>(r.real(-5, 4));
    s.design.sim.tfluid_max_required = static_cast<float>(r.real(14, 35));

    // Monthly energies (MWh, or megaBtu in English units) of heating in winter and
    // cooling in summer, sized for the field, with a seasonal factor of each.
    const double unit = d.english ? 1 / 0.29307112 : 1.0;
    const double heatPerBh = r.real(0, 12) * unit, coolPerBh = r.real(0, 9) * unit;
    const double season = r.real(0.3, 1.0);
    s.design.load.baseloadenergy_mode = true;
    s.design.load.SPF_Heat = static_cast<float>(r.real(2.5, 5));
    s.design.load.SPF_Cool = static_cast<float>(r.real(2.5, 20));
    const bool heatOnly = r.chance(0.2), coolOnly = !heatOnly && r.chance(0.2);
    for (int m = 1; m <= 12; ++m) {
      const double c = std::cos((m - 1) * 3.14159265 / 6);  // 1 in January, -1 in July
      const double heat = heatPerBh * N / 12 * std::max(0.0, 1 + season * c + r.real(-0.2, 0.2));
      const double cool = coolPerBh * N / 12 * std::max(0.0, -c * 2 * season + r.real(-0.2, 0.2));
      s.design.load.MonthlyHeatLoad[m] = coolOnly ? 0.0f : static_cast<float>(heat);
      s.design.load.MonthlyCoolLoad[m] = heatOnly ? 0.0f : static_cast<float>(cool);
      s.design.load.MonthlyGroundLoad[m] = static_cast<float>(
          s.design.load.MonthlyHeatLoad[m] * (s.design.load.SPF_Heat - 1) / s.design.load.SPF_Heat -
          s.design.load.MonthlyCoolLoad[m] * (s.design.load.SPF_Cool + 1) / s.design.load.SPF_Cool);
      // Peaks of the heat pump (kW, kBtu/h in English units) from a fifth of the month's
      // mean to several times it, some of them below the mean.
      const double meanHeatKw = s.design.load.MonthlyHeatLoad[m] * 1000 / 730;
      const double meanCoolKw = s.design.load.MonthlyCoolLoad[m] * 1000 / 730;
      const bool heatPeak = r.chance(0.6), coolPeak = r.chance(0.5);
      s.design.load.MonthlyHeatPeakLoad[m] =
          heatPeak ? static_cast<float>(meanHeatKw * r.real(0.2, 4)) : 0;
      s.design.load.MonthlyHeatDuration[m] = heatPeak ? static_cast<float>(r.real(0.5, 12)) : 0;
      s.design.load.MonthlyCoolPeakLoad[m] =
          coolPeak ? static_cast<float>(meanCoolKw * r.real(0.2, 4)) : 0;
      s.design.load.MonthlyCoolDuration[m] = coolPeak ? static_cast<float>(r.real(0.5, 12)) : 0;
    }
    d.peaks = s.design.sim.include_peak_load = r.chance(0.7);
    s.design.sim.hourly.UseInitialBase = true;
    s.design.sim.hourly.UseInitialPeak = r.chance(0.7);
    s.design.sim.hourly.ReadFiles = false;
    s.design.sim.hourly.UseHeat = s.design.sim.hourly.UseCool = true;
    s.design.sim.hourly.UseDHW = false;

    d.quiet = r.chance(0.3);
    s.win.OptForm.MyMinDepth = 0;
    s.win.OptForm.MyMaxDepth = d.english ? 3000 : 1000;
    s.opt = RunOptionsOf(s.win);
    s.opt.AnnualDHW = 0;
    if (hourly) {
      EXPECT_TRUE(BuildHourlyLoads(s.loads.get(), s.design.load, s.design.sim, s.opt, *s.ui));
    }

    t << "design " << i << (hourly ? " hourly" : " monthly") << (d.english ? " English" : " SI")
      << (d.quiet ? " quiet" : "") << (s.opt.FastScan ? " fast" : "") << " config "
      << s.design.bh.RecNum << " (" << N << " bh) B=" << s.design.bh.B << " years "
      << s.design.sim.max_number_of_cycles << " start " << s.design.sim.start_month << " limits "
      << s.design.sim.tfluid_min_required << ".." << s.design.sim.tfluid_max_required
      << (d.peaks ? " peaks" : "");
    d.text = t.str();
    return d;
  }

  /// Whether simulated month k (from 1) of the run just made lies in operation (0: no
  /// month named).
  static bool InOperation(const DocumentState& s, int k) {
    return k == 0 || k > 12 || k >= s.design.sim.start_month;
  }

  /// No extreme of the run just made lies in a month before the start of operation.
  static void ExpectExtremesInOperation(const DocumentState& s, const std::string& what) {
    const TSimResults& res = LastRunOf(s).res;
    EXPECT_TRUE(InOperation(s, res.MinTfMonth) && InOperation(s, res.MaxTfMonth))
        << what << ": extremes in months " << res.MinTfMonth << " and " << res.MaxTfMonth;
    if (s.opt.SolveHours) return;
    for (const TLastYearExtremes::TPass& p : res.LastYear.pass)
      EXPECT_TRUE(InOperation(s, p.MinMonth) && InOperation(s, p.MaxMonth))
          << what << ": extremes of a pass in months " << p.MinMonth << " and " << p.MaxMonth;
  }

  /// The last year at depth H by a full simulation (run mode 1).
  static LastYear LastYearAt(DocumentState& s, float H) {
    s.design.bh.BHDepth = H;
    s.flags.OptimizationRunning = false;
    LastRunOf(s).run.SolveMode = 1;
    if (!RunOnState(s).finished()) return {};
    return LastYearOf(s);
  }

  /// A scan of the depths the search may choose from, by full simulations: none below the
  /// depth found (none at all when none was found) meets both limits.
  void scanDepths(DocumentState& s, const RandomDesign& d, bool depthFound, float D, int points) {
    const bool config0 = s.design.bh.RecNum == 0;
    float lo = config0 ? 10.0f : 2 * s.design.bh.B, hi = config0 ? 1000.0f : 50 * s.design.bh.B;
    if (d.quiet) {
      lo = std::max(lo, s.opt.OptMinDepth);
      hi = std::min(hi, s.opt.OptMaxDepth);
    }
    const float top = depthFound ? 0.999f * D : hi;
    std::vector<float> depths;
    for (int j = 0; j <= points; ++j) depths.push_back(lo + (hi - lo) * j / points);
    if (depthFound) depths.push_back(top);
    const float low = s.design.sim.tfluid_min_required, high = s.design.sim.tfluid_max_required;
    for (float H : depths) {
      if (H < lo || H > top) continue;
      const LastYear y = LastYearAt(s, H);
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
  /// with a depth and those whose depth breaks a limit. With a start month, a design of
  /// one or two years from that month whose depth is also judged against a scan of
  /// depths (scanPoints + 1 of them).
  void checkDesign(Draw& r, int i, bool hourly, int& found, int& broken, int startMonth = 0,
                   int scanPoints = 0) {
    auto owner = std::make_unique<DocumentState>();
    DocumentState& s = *owner;
    test::RecordingUi ui;
    s.ui = &ui;
    s.env.gf = db_->env.gf;
    LoadDefaultLangOut(s.env.text);
    LoadDefaultLangMenu(s.env.text);
    LoadDefaultLangIn(s.env.text);
    const RandomDesign d = drawDesign(r, i, s, hourly, startMonth);
    // A quiet case starts as the optimisation's first case does: the months unknown.
    LastRunOf(s).run = TRunFlags{};
    LastRunOf(s).run.SolveMode = 2;
    s.flags.OptimizationRunning = d.quiet;
    s.design.bh.BHDepth = 100;
    const RunResult res = RunOnState(s);
    if (res.finished() && res.run.SearchSolutionFound) ExpectExtremesInOperation(s, d.text);
    if (!res.depthFound) {
      if (startMonth > 0 && res.finished()) scanDepths(s, d, false, 0, scanPoints);
      return;
    }
    ++found;
    const float D = res.depth;
    // The temperatures of the depth found over the whole period.
    s.flags.OptimizationRunning = false;
    LastRunOf(s).run.SolveMode = 1;
    ASSERT_TRUE(RunOnState(s).finished()) << d.text;
    ExpectExtremesInOperation(s, d.text);
    const LastYear y = LastYearOf(s);
    const bool ok = y.Tmin >= s.design.sim.tfluid_min_required - kJudgeTolerance &&
                    y.Tmax <= s.design.sim.tfluid_max_required + kJudgeTolerance;
    if (!ok) ++broken;
    EXPECT_TRUE(ok) << d.text << ": depth " << s.design.bh.BHDepth << " m, last year " << y.Tmin
                    << " (at " << y.minAt << ") .. " << y.Tmax << " (at " << y.maxAt << ")";
    if (startMonth > 0) scanDepths(s, d, true, D, scanPoints);
  }
};

std::unique_ptr<DocumentState> DepthFoundMeetsTheLimits::db_;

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
  for (int i = 0; i < 240; ++i) checkDesign(r, i, false, found, broken, i % 12 + 1, 48);
  EXPECT_GT(found, 60);
  std::printf("short monthly: %d depths found, %d break a limit\n", found, broken);
}

TEST_F(DepthFoundMeetsTheLimits, ShortHourlyDesignsEveryStartMonth) {
  if (!db_) GTEST_SKIP() << "no shipped g-function database";
  Draw r(38);
  int found = 0, broken = 0;
  for (int i = 0; i < 36; ++i) checkDesign(r, i, true, found, broken, i % 12 + 1, 12);
  EXPECT_GT(found, 6);
  std::printf("short hourly: %d depths found, %d break a limit\n", found, broken);
}

}  // namespace
}  // namespace jyx
