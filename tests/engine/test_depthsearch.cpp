// The required depth search and the run driver around it.
//
// The g-function database is a small one written here: every column of every record
// holds the same g value and every simulated month lies beyond the last tabulated
// time, so the prepared g-function is the constant (g - ln(rb / (0.0005 H))) / (2 π k).
// With no geothermal flux, no peak loads and the same ground load in every month, the
// mean fluid temperature of every month after the first is then
//   T(H) = T0 - q(H) (G(H) + Rb),   q(H) = 3.6e9 Q / (N 2 628 000 H)  [W/m],
// and the depth that meets a limit follows from this formula alone.
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <bit>
#include <cmath>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <memory>
#include <optional>
#include <random>
#include <string>
#include <vector>

#include "document/defaults.h"
#include "document/documentstate.h"
#include "document/inputtransfer.h"
#include "document/runstep.h"
#include "engine/depthsearch.h"
#include "engine/format.h"
#include "engine/gfuncdb.h"
#include "engine/hourlyloads.h"
#include "engine/hourlysim.h"
#include "engine/rundriver.h"
#include "engine/texttables.h"
#include "tests/support/breachingfield.h"
#include "tests/support/deepfield.h"
#include "tests/support/kernelrun.h"
#include "tests/support/recordingui.h"

namespace jyx {
namespace {

constexpr float kG = 7.0f;   // tabulated g value
constexpr float kRb = 0.1f;  // (m·K)/W, given borehole resistance
constexpr float kT0 = 8.0f;  // °C, ground surface temperature
constexpr long double kPiF = 3.1415927L;

TGfuncRecord FlatRecord(const std::string& name, int boreholes) {
  TGfuncRecord r;
  r.rName = name;
  r.rNumberOfBoreholes = boreholes;
  r.rBHValue = {0.01f, 0.02f, 0.05f, 0.1f, 0.2f, 0.3f, 0.4f, 0.5f};
  r.rNumberOfGValues = 2;
  for (int c = 0; c < kGfuncColumns; ++c) {
    r.rXvalue[0][c] = -40.0f;
    r.rXvalue[1][c] = -30.0f;
    r.rGvalue[0][c] = kG;
    r.rGvalue[1][c] = kG;
  }
  return r;
}

/// The mean fluid temperature at depth H of the flat database, °C.
long double FlatTemperature(long double H, long double Q, int N, long double k = 3.5L,
                            long double rb = 0.055L) {
  const long double q = 3.6e9L * Q / (N * 2628000.0L * H);
  const long double G = (kG - std::log(rb / (0.0005L * H))) / (2.0L * kPiF * k);
  return kT0 - q * (G + kRb);
}

/// Depth where FlatTemperature equals limit, by bisection between lo and hi (m).
long double FlatDepth(long double limit, long double Q, int N, long double lo = 5,
                      long double hi = 2000) {
  const bool rising = FlatTemperature(hi, Q, N) > FlatTemperature(lo, Q, N);
  for (int i = 0; i < 200; ++i) {
    const long double mid = (lo + hi) / 2;
    if ((FlatTemperature(mid, Q, N) < limit) == rising)
      lo = mid;
    else
      hi = mid;
  }
  return (lo + hi) / 2;
}

/// The caller's report: counts the results that call for one and keeps the run's
/// warnings of the last one.
struct RecordingReport {
  int writes = 0;
  std::vector<std::string> warningsSeen;  // the run's warnings of the result reported
  void operator()(const RunResult& r) {
    ++writes;
    warningsSeen = r.run.RunWarnings;
  }
};

class DepthSearchTest : public ::testing::Test {
 protected:
  std::unique_ptr<test::KernelRun> owner = std::make_unique<test::KernelRun>();
  test::KernelRun& k = *owner;
  TDesign& d = k.design;
  TWindowState win;   // the windows the run options come from
  int solveMode = 2;  // 1 mean fluid temperatures, 2 required length
  RunResult last;     // the result of the last whole run
  test::RecordingUi ui;
  RecordingReport report;

  /// The runs start as the program's commands start them: with the run options the windows
  /// hold; the report written by the caller when the result calls for one.
  const RunResult& goFromWindows() {
    k.opt = RunOptionsOf(win);
    last = k.go(solveMode == 1 ? RunMode::MeanFluidTemperatures
                : k.optimising ? RunMode::OptimisationCase
                               : RunMode::RequiredLength);
    if (last.reportDue) report(last);
    return last;
  }
  /// The depth search alone, in the work area k.w.
  DepthSearchEnd searchFromWindows() {
    k.opt = RunOptionsOf(win);
    return k(SolveBhLength);
  }

  void SetUp() override {
    k.ui = &ui;
    LoadDefaultLangOut(k.text);
    LoadDefaultLangMenu(k.text);
    LoadDefaultLangIn(k.text);
    SetUnitLabels(k.units, false);
    k.gf.GfuncDB = {FlatRecord("1:1x1, single", 1), FlatRecord("2:2x1, line", 2)};
    k.gf.GfuncLastRec = 1;
    k.gf.GfuncLoaded = true;
    d.ground.GeothermalHeatFlux = 0.0f;
    d.ground.InitGroundSurfTemp = kT0;
    d.sim.max_number_of_cycles = 2;
    d.sim.start_month = 1;
    d.sim.include_peak_load = false;
    d.bh.calculate_borehole_resistance = false;
    d.bh.bore_rb_const = kRb;
    d.bh.bore_rb = kRb;
    d.bh.internal_heat_transfer = false;
    k.w.rv.BHRadius = 0.055f;
    d.bh.BHDepth = 110.0f;
    k.w.depth = 110.0f;
    k.w.bore_rb = kRb;
    win.BoreHEForm.Depth = 110.0;
    configure(0, 7.0f);
    load(3.0f);
  }

  void configure(int recnum, float B) {
    d.bh.RecNum = recnum;
    d.bh.B = B;
    ASSERT_TRUE(k.loadTables());
  }
  void load(float Q) { d.load.MonthlyGroundLoad.fill(Q); }

  /// Starts a required-length run as the solve command does.
  void requiredLength() {
    solveMode = 2;
    goFromWindows();
  }
};

TEST_F(DepthSearchTest, HeatingDesignMeetsTheLowerLimitAndRestoresTheSingleBoreholeSpacing) {
  // 3 MWh extracted every month from one borehole; -5 °C needs about 130 m.
  const long double expected = FlatDepth(-5.0L, 3.0L, 1);
  ASSERT_EQ(searchFromWindows(), DepthSearchEnd::Searched);
  EXPECT_TRUE(k.w.run.SearchSolutionFound);
  EXPECT_TRUE(k.w.run.HeatSolutionOK);
  EXPECT_FALSE(k.w.run.SolveError);
  EXPECT_NEAR(k.w.depth, expected, 0.05);
  EXPECT_EQ(d.bh.B, 7.0f);
  EXPECT_EQ(win.BoreHEForm.Depth, 110.0);  // the search leaves the dialog to its caller

  // The chart of the single borehole: 10 .. 1000 m in steps of 10 m, then the result.
  ASSERT_EQ(ui.chartMin.size(), 100u);
  ASSERT_EQ(ui.chartMax.size(), 100u);
  EXPECT_EQ(ui.chartMin.front().H, 10.0f);
  EXPECT_EQ(ui.chartMax.back().H, 1000.0f);
  EXPECT_NEAR(ui.chartMin[9].T, FlatTemperature(100, 3, 1), 1e-3);
  ASSERT_EQ(ui.chartMinConstraints.size(), 1u);
  EXPECT_EQ(ui.chartMinConstraints[0].H1, 10.0f);
  EXPECT_EQ(ui.chartMinConstraints[0].H2, 1000.0f);
  EXPECT_EQ(ui.chartMinConstraints[0].T, -5.0f);
  ASSERT_EQ(ui.chartResults.size(), 1u);
  EXPECT_TRUE(ui.chartResults[0].found);
  EXPECT_NEAR(ui.chartResults[0].T1, -5.0, 1e-3);
  ASSERT_FALSE(ui.chartFoot.empty());
  EXPECT_EQ(ui.chartFoot[0], "Monthly simulation: UNTITLED.DAT");
  EXPECT_EQ(ui.chartFoot[2], "Configuration: 0 (\"1:1x1 single\")");
  ASSERT_EQ(ui.chartFoot.size(), 5u);  // no spacing line for the single borehole
  EXPECT_EQ(ui.chartFoot[3].rfind("Calculated depth D: 1", 0), 0u);
  EXPECT_EQ(ui.chartFoot[4].rfind("Tf min: -5", 0), 0u);
  EXPECT_EQ(ui.status,
            std::vector<std::string>{
                "Press F9 to calculate yearly mean fluid temperatures for calculated depth"});
}

TEST_F(DepthSearchTest, LimitGraphDrawsOnlyPointsNearTheLimits) {
  ui.chartLimitGraph = true;
  searchFromWindows();
  // Single borehole: Tmin points within [min - 10, max], Tmax points within [min, max + 10].
  std::size_t lows = 0, highs = 0;
  for (int i = 1; i <= 100; ++i) {
    const long double T = FlatTemperature(10.0L * i, 3, 1);
    lows += (T >= -15 && T <= 15) ? 1 : 0;
    highs += (T >= -5 && T <= 25) ? 1 : 0;
  }
  ASSERT_GT(lows, highs);  // the curve starts far below the lower limit
  EXPECT_EQ(ui.chartMin.size(), lows);
  EXPECT_EQ(ui.chartMax.size(), highs);
}

TEST_F(DepthSearchTest, CoolingDesignMeetsTheUpperLimitWithinTheSpacingBounds) {
  configure(1, 5.0f);
  load(-3.0f);  // heat injected: the fluid is warmer than the ground
  const long double expected = FlatDepth(15.0L, -3.0L, 2);
  ASSERT_GT(expected, 10.0L);
  ASSERT_LT(expected, 250.0L);
  ASSERT_EQ(searchFromWindows(), DepthSearchEnd::Searched);
  EXPECT_TRUE(k.w.run.SearchSolutionFound);
  EXPECT_NEAR(k.w.depth, expected, 0.05);
  EXPECT_EQ(d.bh.B, 5.0f);

  // A field of several boreholes is scanned from 2B to 50B in steps of B/2.
  ASSERT_EQ(ui.chartMax.size(), 97u);
  EXPECT_EQ(ui.chartMax.front().H, 10.0f);
  EXPECT_EQ(ui.chartMax.back().H, 250.0f);
  EXPECT_EQ(ui.chartMaxConstraints[0].H2, 250.0f);
  EXPECT_EQ(ui.chartFoot[3], "Spacing B: 5 m ");
}

TEST_F(DepthSearchTest, CoolingDesignWhoseWinterNeedsMoreDepthSearchesOnFromTheCoolingDepth) {
  // Heat injected from July to December sets the design at first; the extraction from
  // January to June then needs more depth. With the flat g-function every month's
  // temperature depends on its own load only.
  configure(1, 5.0f);
  for (int m = 1; m <= 12; ++m) d.load.MonthlyGroundLoad[m] = m <= 6 ? 6.0f : -2.0f;
  const long double cooling = FlatDepth(15.0L, -2.0L, 2);
  const long double heating = FlatDepth(-5.0L, 6.0L, 2);
  ASSERT_LT(cooling, heating);
  win.MainForm.CB_Writedebuginfo = true;
  ASSERT_EQ(searchFromWindows(), DepthSearchEnd::Searched);
  EXPECT_TRUE(k.w.run.SearchSolutionFound);
  EXPECT_NEAR(k.w.depth, heating, 0.05);
  bool cool = false, loop = false;
  for (const auto& l : ui.trace) {
    cool = cool || l == "Mode=2 cooling";
    loop = loop || l.rfind("Iter=1 SECANT Min test: P2:", 0) == 0;
  }
  EXPECT_TRUE(cool);
  EXPECT_TRUE(loop);
}

// The coldest month moves with the depth: July's heating peak (9.28 kW for 6 h, 2 MWh in
// the month) makes July the coldest month at 100 m, where the search finds the months of
// the extremes; January's larger mean load (3 MWh, no peak) weighs more where the
// g-function grows with the depth. July alone meets 1.76 °C at about 300 m, where
// January is about 0.1 K colder (figures by hand from the flat g-function; the other
// months carry 0.5 MWh). The depth found meets the limit in January, the month the
// whole last year shows there, with and without the fast scan.
TEST_F(DepthSearchTest, AColderMonthAtTheDepthFoundIsSearchedAgain) {
  for (int m = 1; m <= 12; ++m) d.load.MonthlyGroundLoad[m] = 0.5f;
  d.load.MonthlyGroundLoad[1] = 3.0f;
  d.load.MonthlyGroundLoad[7] = 2.0f;
  d.load.SPF_Heat = 3.0f;
  d.load.MonthlyHeatPeakLoad[7] = 9.28f;
  d.load.MonthlyHeatDuration[7] = 6.0f;
  d.sim.include_peak_load = true;
  d.sim.tfluid_min_required = 1.76f;
  d.sim.tfluid_max_required = 30.0f;
  d.fluid.hc_freeze = -20.0f;
  for (bool fast : {false, true}) {
    SCOPED_TRACE(fast ? "fast scan" : "no fast scan");
    win.MainForm.CB_Fastscan = fast;
    d.bh.BHDepth = 110.0f;
    requiredLength();
    ASSERT_TRUE(last.run.SearchSolutionFound);
    EXPECT_GT(last.depth, 250.0f);
    EXPECT_LT(last.depth, 450.0f);
    // The whole last year at the depth found: January decides, at the limit.
    const int lastYear = 12 * (d.sim.max_number_of_cycles - 1);
    float coldest = 1000;
    int coldestMonth = 0;
    for (int m = 1; m <= 12; ++m) {
      const float t = std::min(last.res.MonthlyTf[lastYear + m],
                               last.res.MonthlyTf[lastYear + m] - last.res.PeakHeatDT[m]);
      if (t < coldest) coldest = t, coldestMonth = m;
    }
    EXPECT_EQ(coldestMonth, 1);
    EXPECT_NEAR(coldest, 1.76f, 0.005f);
    EXPECT_EQ(last.res.my_min, lastYear + 1);
  }
}

TEST_F(DepthSearchTest, NoDepthIsEnoughLeavesTheDepthAndSaysSo) {
  load(200.0f);  // even 3000 m stays far below -5 °C
  requiredLength();
  EXPECT_FALSE(last.run.SolveCancelled);
  EXPECT_FALSE(last.run.SearchSolutionFound);
  EXPECT_FALSE(last.run.HeatSolutionOK);
  EXPECT_TRUE(last.run.SolveError);
  EXPECT_TRUE(last.run.CaseWarning);
  const std::string said = "No solution found! Depth not changed.";
  const std::string why = ", exceeds the deepest the program takes, 3000 m.";
  EXPECT_EQ(last.run.FirstSolverMessage.rfind(said + " The depth needed, ", 0), 0u);
  EXPECT_NE(last.run.FirstSolverMessage.find(why), std::string::npos);
  EXPECT_EQ(last.depth, 110.0f);
  EXPECT_EQ(d.bh.B, 7.0f);
  EXPECT_EQ(win.BoreHEForm.Depth, 110.0);
  ASSERT_EQ(ui.chartResults.size(), 1u);
  EXPECT_FALSE(ui.chartResults[0].found);
  ASSERT_GE(ui.chartFoot.size(), 2u);
  EXPECT_EQ(ui.chartFoot[ui.chartFoot.size() - 2], "***" + said + "***");
  // The status line says so, instead of inviting a run at a depth that was not found.
  ASSERT_FALSE(ui.status.empty());
  EXPECT_EQ(ui.status.back(), last.run.FirstSolverMessage);
  EXPECT_EQ(report.writes, 0);
}

// A depth deeper than a run takes (the run options' MaxBoreholeDepth, which the windows
// take from the table of ranges: 3000 m, 9850 ft) is no solution: the search says why and
// keeps the depth, where it once reported the depth and the run at it was then refused.
// The single borehole and a field (50B = 5000 m), cooling and heating designs, SI and
// English units; by the bound alone, a depth just within it is found. The single borehole
// is searched down to that bound whichever limit decides.
TEST_F(DepthSearchTest, ADepthDeeperThanARunTakesIsNoSolution) {
  struct Case {
    int recnum;
    float B;
    float Q;  // monthly ground load, MWh (megaBtu in English units)
    bool english;
    const char* deepest;
  } cases[] = {{0, 7, -60, false, "3000 m"},
               {0, 7, 120, false, "3000 m"},
               {1, 100, -70, false, "3000 m"},
               {1, 100, 150, false, "3000 m"},
               {0, 7, -250, true, "9850 ft"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.recnum) + " " + std::to_string(c.Q) +
                 (c.english ? " English" : " SI"));
    win.MainForm.SIunits1 = !c.english;
    win.MainForm.Englishunits1 = c.english;
    SetUnitLabels(k.units, c.english);
    configure(c.recnum, c.B);
    load(c.Q);
    d.sim.tfluid_min_required = -5;
    const long double Q = c.english ? c.Q * 0.29307112L : c.Q;
    const long double needed =
        FlatDepth(c.Q < 0 ? 15.0L : -5.0L, Q, c.recnum == 0 ? 1 : 2, 10, 100000);
    const float deepest = RunOptionsOf(win).MaxBoreholeDepth;
    ASSERT_GT(needed, deepest + 10);
    if (c.recnum != 0) {
      ASSERT_LT(needed, 50 * c.B);
    }
    ui.status.clear();
    d.bh.BHDepth = 110.0f;
    requiredLength();
    EXPECT_FALSE(last.run.SolveCancelled);
    EXPECT_FALSE(last.run.SearchSolutionFound);
    EXPECT_FALSE(last.depthFound);
    EXPECT_TRUE(last.run.CaseWarning);
    EXPECT_EQ(last.depth, 110.0f);
    EXPECT_EQ(win.BoreHEForm.Depth, 110.0);
    EXPECT_NEAR(last.run.DepthBeyondRange, needed, 1e-3 * needed);
    const std::string why =
        "The depth needed, " +
        FormatNumber(ToDisplayLength(c.english ? units::System::English : units::System::SI,
                                     last.run.DepthBeyondRange),
                     true) +
        (c.english ? " ft" : " m") + ", exceeds the deepest the program takes, " + c.deepest + ".";
    EXPECT_EQ(last.run.FirstSolverMessage, "No solution found! Depth not changed. " + why);
    ASSERT_GE(ui.chartFoot.size(), 2u);
    EXPECT_EQ(ui.chartFoot[ui.chartFoot.size() - 2], "***No solution found! Depth not changed.***");
    EXPECT_EQ(ui.chartFoot.back(), why);
    ASSERT_FALSE(ui.status.empty());
    EXPECT_EQ(ui.status.back(), "No solution found! Depth not changed. " + why);
    EXPECT_EQ(report.writes, 0);

    // The bound alone decides: just beyond the depth needed it is found.
    for (const float bound : {static_cast<float>(needed) + 1, static_cast<float>(needed) - 1}) {
      k.opt = RunOptionsOf(win);
      k.opt.MaxBoreholeDepth = bound;
      const RunResult r = k.go(RunMode::RequiredLength);
      EXPECT_EQ(r.run.SearchSolutionFound, bound > needed) << bound;
      if (bound > needed) {
        EXPECT_NEAR(r.depth, needed, 1e-3 * needed);
      }
      EXPECT_EQ(r.run.DepthBeyondRange > 0, bound < needed) << bound;
    }
  }
}

// A worker searches on its own copy of the design: it finds the same depth as the
// original, and neither run creates the hour series.
TEST_F(DepthSearchTest, SearchOnACopyOfTheDesignFindsTheSameDepth) {
  configure(1, 6.0f);
  load(6.0f);
  const TDesign before = d;
  auto worker = std::make_unique<test::KernelRun>();
  worker->design = before;
  EXPECT_TRUE(worker->design == d);
  worker->text = k.text;
  worker->units = k.units;
  worker->gf = k.gf;
  worker->opt = RunOptionsOf(win);
  test::RecordingUi workerUi;
  worker->ui = &workerUi;
  ASSERT_TRUE(worker->loadTables());

  requiredLength();
  const RunResult workerRun = worker->go(RunMode::RequiredLength);
  ASSERT_TRUE(last.run.SearchSolutionFound);
  ASSERT_TRUE(workerRun.run.SearchSolutionFound);
  EXPECT_NE(last.depth, before.bh.BHDepth);  // a depth was searched
  EXPECT_EQ(workerRun.depth, last.depth);
  EXPECT_TRUE(worker->design == d);
  EXPECT_EQ(last.res.hoursIfAny(), nullptr);
  EXPECT_EQ(workerRun.res.hoursIfAny(), nullptr);
}

struct MinimumDepthCase {
  const char* name;
  int recnum;
  float B;  // m
  bool optimising;
  double myMinDepth;  // m or ft, optimisation window
  float depth;        // m, expected
  bool english = false;
};

class MinimumDepth : public DepthSearchTest,
                     public ::testing::WithParamInterface<MinimumDepthCase> {};

TEST_P(MinimumDepth, IsTheDepthFoundWhenItMeetsBothLimits) {
  const MinimumDepthCase& c = GetParam();
  configure(c.recnum, c.B);
  load(0.001f);  // the fluid stays within 0.05 K of the ground
  k.optimising = c.optimising;
  win.OptForm.MyMinDepth = c.myMinDepth;
  win.OptForm.MyMaxDepth = 1000;
  win.MainForm.Englishunits1 = c.english;
  win.MainForm.SIunits1 = !c.english;
  k.w.run.SolveError = true;  // left as it was on this path
  k.w.run.CaseWarning = true;
  ASSERT_EQ(searchFromWindows(), DepthSearchEnd::Searched);
  EXPECT_TRUE(k.w.run.SearchSolutionFound);
  EXPECT_EQ(k.w.depth, c.depth);
  EXPECT_EQ(d.bh.B, c.B);
  EXPECT_TRUE(k.w.run.SolveError);
  EXPECT_TRUE(k.w.run.CaseWarning);
  EXPECT_EQ(win.BoreHEForm.Depth, 110.0);  // the search leaves the dialog to its caller
  if (c.optimising) {
    EXPECT_TRUE(ui.chartResults.empty());
  }
}

INSTANTIATE_TEST_SUITE_P(
    Cases, MinimumDepth,
    ::testing::Values(MinimumDepthCase{"SingleBorehole", 0, 7.0f, false, 0, 10.0f},
                      MinimumDepthCase{"TwiceTheSpacing", 1, 8.0f, false, 0, 16.0f},
                      MinimumDepthCase{"OptimisationMinimum", 1, 8.0f, true, 40, 40.0f},
                      MinimumDepthCase{"OptimisationMinimumBelow2B", 1, 8.0f, true, 12, 16.0f},
                      MinimumDepthCase{"SingleBoreholeOptimising", 0, 7.0f, true, 30, 30.0f},
                      // 100 ft = 30.48 m
                      MinimumDepthCase{"OptimisationMinimumInFeet", 1, 8.0f, true, 100, 30.48f,
                                       true},
                      MinimumDepthCase{"DialogInFeet", 1, 8.0f, false, 0, 16.0f, true}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(DepthSearchTest, CancelBeforeTheSearchLeavesTheDesignAsItWas) {
  k.w.run.SolveCancelled = true;
  EXPECT_EQ(searchFromWindows(), DepthSearchEnd::Cancelled);
  EXPECT_EQ(d.bh.B, 7.0f);  // was 1.0 for the search of the single borehole
  EXPECT_EQ(k.w.depth, 110.0f);
  EXPECT_TRUE(ui.chartResults.empty());

  // Stop pressed while the run starts: the search ends, nothing is reported.
  k.w.run.SolveCancelled = false;
  ui.onProcessEvents = [&] { ui.stopPressed = true; };
  requiredLength();
  EXPECT_TRUE(last.run.SolveCancelled);
  EXPECT_EQ(d.bh.B, 7.0f);
  EXPECT_EQ(last.depth, 110.0f);
  EXPECT_TRUE(last.run.FirstSolverMessage.empty());
  EXPECT_TRUE(ui.boxes.empty());
}

TEST_F(DepthSearchTest, LaminarFlowQuestionAnsweredNoEndsTheRunAsCancelled) {
  d.bh.calculate_borehole_resistance = true;
  d.bh.FlowPerBorehole = 1e-5f;  // 0.01 l/s: far below turbulence
  ui.answers = {MsgAnswer::No};
  requiredLength();
  ASSERT_EQ(ui.boxes.size(), 1u);
  EXPECT_EQ(ui.boxes[0].buttons, MsgButtons::YesNo);
  EXPECT_EQ(ui.boxes[0].text.rfind("Warning! Flow is not turbulent. Continue? Re=", 0), 0u);
  EXPECT_EQ(ui.boxes[0].text.back(), '.');
  EXPECT_TRUE(last.run.SolveCancelled);
  EXPECT_EQ(ui.chartClears, 0);  // no search
  EXPECT_EQ(last.depth, 110.0f);

  // While optimising the case is skipped quietly unless cases with warnings are listed.
  ui.boxes.clear();
  k.optimising = true;
  k.w.run.ResistancesComputed = false;
  k.w.run.FirstSolverMessage.clear();
  requiredLength();
  EXPECT_TRUE(ui.boxes.empty());
  EXPECT_TRUE(last.run.CaseWarning);
  EXPECT_EQ(last.run.FirstSolverMessage, "Warning! Flow is not turbulent. Continue?");
  EXPECT_EQ(last.depth, 110.0f);

  // Listed with its warning: the depth is searched and the warning stays.
  win.OptForm.ListSolutionsWithWarnings = true;
  win.OptForm.MyMaxDepth = 1000;
  requiredLength();
  EXPECT_TRUE(last.run.SearchSolutionFound);
  EXPECT_TRUE(last.run.CaseWarning);
  EXPECT_NE(last.depth, 110.0f);
}

TEST_F(DepthSearchTest, RequiredMinimumBelowFreezingAsksAndWarnsOfFreezing) {
  d.fluid.hc_freeze = -3.0f;  // the limit of -5 °C lies below it
  ui.answers = {MsgAnswer::No};
  requiredLength();
  ASSERT_EQ(ui.boxTexts(),
            std::vector<std::string>{"Required min. fluid temp. below freezing point. Continue?"});
  EXPECT_TRUE(last.run.SolveCancelled);
  EXPECT_EQ(last.depth, 110.0f);

  // Yes: the depth for -5 °C is found, and the fluid at that depth freezes.
  ui.boxes.clear();
  ui.answers = {MsgAnswer::Yes};
  requiredLength();
  EXPECT_FALSE(last.run.SolveCancelled);
  EXPECT_NEAR(last.depth, FlatDepth(-5.0L, 3.0L, 1), 0.05);
  EXPECT_NEAR(last.res.MinTfCheck, -5.0, 0.01);
  ASSERT_EQ(ui.boxes.size(), 2u);
  EXPECT_EQ(ui.boxes[1].text, "Fluid temperature below freezing point!");
  EXPECT_EQ(ui.boxes[1].kind, MsgKind::Information);
  EXPECT_EQ(ui.warnings, std::vector<std::string>{"Fluid temperature below freezing point!"});
  EXPECT_TRUE(last.run.SolveError);
  EXPECT_EQ(report.writes, 1);

  // While optimising the case is skipped with the message and no question.
  ui.boxes.clear();
  k.optimising = true;
  k.w.run.FirstSolverMessage.clear();
  requiredLength();
  EXPECT_TRUE(ui.boxes.empty());
  EXPECT_TRUE(last.run.CaseWarning);
  EXPECT_EQ(last.run.FirstSolverMessage,
            "Required min. fluid temp. below freezing point. Continue?");
}

TEST_F(DepthSearchTest, OptimisationCaseSummaryDescribesTheDepthFound) {
  configure(1, 6.0f);
  k.optimising = true;
  win.OptForm.MyMinDepth = 0;
  win.OptForm.MyMaxDepth = 1000;
  d.sim.include_peak_load = true;
  d.load.MonthlyHeatPeakLoad.fill(0.0f);
  d.load.MonthlyCoolPeakLoad.fill(0.0f);
  // Cost: 1000 per borehole, 1 per metre drilled and 1 per metre of ditch.
  win.CostForm = TCostFormState{};
  win.CostForm.Cost_Fix_per_BH = 1000;
  win.CostForm.Cost_Borrning_per_m = 1;
  win.CostForm.Cost_Dike_per_m = 1;
  last.res.MonthlyTf.fill(99.0f);  // a previous run's temperatures must not be summarised
  requiredLength();
  ASSERT_TRUE(last.run.SearchSolutionFound);
  EXPECT_FALSE(last.run.CaseWarning);
  const long double expected = FlatDepth(-5.0L, 3.0L, 2);
  EXPECT_NEAR(last.depth, expected, 0.05);
  EXPECT_FLOAT_EQ(last.res.TotalLength, 2.0f * last.depth);
  EXPECT_FLOAT_EQ(last.res.TotalCost, 2000.0f + 6.0f + last.res.TotalLength);
  EXPECT_EQ(last.rv.NumMonths, 24);
  EXPECT_NEAR(last.res.MinTf, -5.0, 0.01);
  EXPECT_NEAR(last.res.MinTfCheck, -5.0, 0.01);
  EXPECT_EQ(last.res.MinTfMonth, 13);  // equal months: the earliest stays
  EXPECT_TRUE(ui.chartResults.empty());
  EXPECT_TRUE(ui.phases.empty());
  EXPECT_EQ(report.writes, 0);
}

TEST_F(DepthSearchTest, TraceWritesOnlyTheSettingTimeLineWithoutDebugInfo) {
  searchFromWindows();
  ASSERT_EQ(ui.trace.size(), 1u);
  EXPECT_EQ(ui.trace[0].rfind("No FS Setting Time my_min: ", 0), 0u);
  EXPECT_NE(ui.trace[0].find(" B=1"),
            std::string::npos);  // the single borehole searches with B = 1

  ui.trace.clear();
  win.MainForm.CB_Writedebuginfo = true;
  searchFromWindows();
  EXPECT_EQ(ui.trace[1], "Solving BH length:");
  EXPECT_EQ(ui.trace[2], "First:    Int1=13 Int2=24");
  bool secant = false;
  for (const auto& l : ui.trace) secant = secant || l.rfind("SECANT Min: P2:", 0) == 0;
  EXPECT_TRUE(secant);
}

TEST_F(DepthSearchTest, FastScanReusesTheMonthsOfTheFirstCase) {
  win.MainForm.CB_Fastscan = true;
  k.optimising = true;
  win.OptForm.MyMaxDepth = 1000;
  k.w.run.FSIsSet = false;
  ASSERT_EQ(searchFromWindows(), DepthSearchEnd::Searched);
  EXPECT_TRUE(k.w.run.FSIsSet);
  EXPECT_EQ(ui.optPhases, (std::vector<std::string>{"Optimization", "Config"}));
  const float first = k.w.depth;
  EXPECT_NEAR(first, FlatDepth(-5.0L, 3.0L, 1), 0.05);

  k.w.depth = 110.0f;  // the next case starts with the flag the first one left in the work area
  ASSERT_EQ(searchFromWindows(), DepthSearchEnd::Searched);
  EXPECT_EQ(ui.optPhases.size(), 2u);  // months known: no new scan of the year
  EXPECT_NEAR(k.w.depth, first, 0.05);
}

TEST_F(DepthSearchTest, TemperatureThatIsNotANumberStopsTheRunWithAMessage) {
  d.ground.ThermCondGround = 0.0f;  // 0/0 in the ground's mean temperature
  requiredLength();
  ASSERT_FALSE(ui.boxes.empty());
  EXPECT_EQ(ui.boxes[0].text, kNonFiniteRunText);
  EXPECT_FALSE(last.run.SearchSolutionFound);
  EXPECT_EQ(last.run.FirstSolverMessage, kNonFiniteRunText);
  EXPECT_EQ(last.depth, 110.0f);
  EXPECT_EQ(d.bh.B, 7.0f);

  // A series without loads: there is no depth to search (every depth keeps the fluid at
  // the ground's temperature); the run is refused with the message that says so.
  d.ground.ThermCondGround = 3.5f;
  win.HourlyForm.CB_SolveHours = true;
  ui.boxes.clear();
  k.w.run.FirstSolverMessage.clear();
  requiredLength();
  EXPECT_EQ(ui.boxTexts(), std::vector<std::string>{kNoHourlyLoadText});
  EXPECT_FALSE(last.run.SearchSolutionFound);
  EXPECT_EQ(last.depth, 110.0f);
  win.HourlyForm.CB_SolveHours = false;
  d.ground.ThermCondGround = 0.0f;

  ui.boxes.clear();
  solveMode = 1;
  goFromWindows();
  ASSERT_EQ(ui.boxes.size(), 1u);  // one message, from the simulation itself
  EXPECT_NE(ui.boxes[0].text.find("not a finite number"), std::string::npos);
  EXPECT_TRUE(last.run.SolveError);
  EXPECT_EQ(report.writes, 0);
  EXPECT_TRUE(last.run.SolveCancelled);
}

TEST_F(DepthSearchTest, MeanFluidTemperaturesWriteTheReportAndCheckFreezing) {
  solveMode = 1;
  d.bh.BHDepth = 200.0f;  // about -1.5 °C: above the freezing point of -14 °C
  goFromWindows();
  EXPECT_FALSE(last.run.SolveCancelled);
  EXPECT_FALSE(last.run.SolveError);
  EXPECT_EQ(report.writes, 1);
  EXPECT_NEAR(last.res.MonthlyTf[24], FlatTemperature(200, 3, 1), 1e-3);
  EXPECT_EQ(ui.captions, std::vector<std::string>{"Solve mean fluid temperatures"});

  d.bh.BHDepth = 50.0f;  // about -23 °C
  goFromWindows();
  EXPECT_EQ(ui.boxTexts(), std::vector<std::string>{"Fluid temperature below freezing point!"});
  EXPECT_TRUE(last.run.SolveError);
  EXPECT_EQ(report.writes, 2);  // one report, written with the warning

  // Stop pressed at the end of the first simulated year: no report.
  d.bh.BHDepth = 200.0f;
  ui.boxes.clear();
  const int before = ui.eventsProcessed;  // Go yields once, then once per simulated year
  ui.onProcessEvents = [&] {
    if (ui.eventsProcessed == before + 2) ui.stopPressed = true;
  };
  goFromWindows();
  EXPECT_TRUE(last.run.SolveCancelled);
  EXPECT_EQ(report.writes, 2);
  EXPECT_TRUE(ui.boxes.empty());
  ui.onProcessEvents = nullptr;

  // Laminar flow refused: no report, a cancelled run with an error.
  ui.boxes.clear();
  k.w.run.SolveError = false;
  d.bh.calculate_borehole_resistance = true;
  d.bh.FlowPerBorehole = 1e-5f;
  ui.answers = {MsgAnswer::No};
  goFromWindows();
  EXPECT_EQ(ui.boxes.size(), 1u);
  EXPECT_TRUE(last.run.SolveCancelled);
  EXPECT_TRUE(last.run.SolveError);
  EXPECT_EQ(report.writes, 2);
}

// A run is a function of its values: it writes nothing of its caller's, and equal values
// give equal results whatever ran before, in a single run as in the optimisation's cases.
TEST_F(DepthSearchTest, ARunWritesNothingOfItsCallerAndDependsOnlyOnItsValues) {
  k.opt = RunOptionsOf(win);
  const TDesign design = d;
  const TMonthlyTfArray tfBefore = k.w.res.MonthlyTf;
  const TRunValues rvBefore = k.w.rv;
  auto go = [&](RunMode mode, const TDesign& dd) { return Go(mode, dd, k.gt, k.opt, k.env(), ui); };
  const RunResult first = go(RunMode::RequiredLength, design);
  ASSERT_TRUE(first.depthFound);
  EXPECT_NEAR(first.depth, FlatDepth(-5.0L, 3.0L, 1), 0.05);
  EXPECT_EQ(first.summary.TotalLength, first.depth);  // one borehole
  EXPECT_TRUE(d == design);
  EXPECT_EQ(k.w.res.MonthlyTf, tfBefore);
  EXPECT_EQ(k.w.rv.RbEffective, rvBefore.RbEffective);
  EXPECT_FALSE(k.w.run.SearchSolutionFound);

  // Other values in between, then the first ones again.
  TDesign heavier = design;
  heavier.load.MonthlyGroundLoad.fill(6.0f);
  const RunResult other = go(RunMode::RequiredLength, heavier);
  EXPECT_GT(other.depth, first.depth);
  go(RunMode::MeanFluidTemperatures, heavier);
  const RunResult again = go(RunMode::RequiredLength, design);
  EXPECT_EQ(again.depth, first.depth);
  EXPECT_EQ(again.res.MonthlyTf, first.res.MonthlyTf);
  EXPECT_EQ(again.summary.MinTf, first.summary.MinTf);
  EXPECT_EQ(again.summary.MinTfMonth, first.summary.MinTfMonth);

  // The hourly loads are an input of a run: it reads them where they lie and changes
  // nothing of them; its hour results are its own.
  THourlyLoads& loads = k.loads.get();
  for (int h = 1; h <= 8760; ++h) loads.HourlyLoad[h] = h % 24 < 8 ? 3000.0f : 1000.0f;
  const auto before = std::make_unique<THourlyLoads>(loads);
  TRunOptions hourly = k.opt;
  hourly.SolveHours = true;
  TDesign oneYear = design;
  oneYear.sim.max_number_of_cycles = 1;
  const RunResult withLoads =
      Go(RunMode::MeanFluidTemperatures, oneYear, k.gt, hourly, k.env(), ui, &loads);
  ASSERT_TRUE(withLoads.finished());
  ASSERT_NE(withLoads.res.hoursIfAny(), nullptr);
  EXPECT_TRUE(std::equal(loads.HourlyLoad.data(), loads.HourlyLoad.data() + THourArray::count,
                         before->HourlyLoad.data()));
  // The last day of the year: 3000 W in its first eight hours, 1000 W after.
  const THourArray& tf = withLoads.res.hoursIfAny()->HourlyTf;
  EXPECT_LT(tf[8760 - 24 + 4], tf[8760 - 24 + 14]);

  // The cases of the optimisation share one work area: a case before with other
  // values leaves nothing behind, and a case is what a quiet run of its values is.
  const std::size_t boxes = ui.boxes.size();
  CaseRunner runner(k.env(), ui);
  const RunResult alone = go(RunMode::OptimisationCase, design);
  runner.run(heavier, k.gt, k.opt, {});
  const RunResult next = runner.run(design, k.gt, k.opt, {});
  EXPECT_EQ(next.depth, alone.depth);
  EXPECT_EQ(next.res.MonthlyTf, alone.res.MonthlyTf);
  EXPECT_EQ(next.run.CaseWarning, alone.run.CaseWarning);
  EXPECT_EQ(next.run.SearchSolutionFound, alone.run.SearchSolutionFound);
  EXPECT_EQ(ui.boxes.size(), boxes);  // quiet
}

// The optimisation's hourly cases read one copy of the loads that never changes: the
// window sums of their depth searches are built once for all the cases of the thread, and
// a case is what a runner of its own gives. Another copy of the loads (the next search),
// or a run outside the optimisation (its loads may change between runs), builds them again.
TEST_F(DepthSearchTest, HourlyCasesKeepTheWindowSumsOfTheirLoads) {
  THourlyLoads& loads = k.loads.get();
  for (int h = 1; h <= 2 * 8760; ++h)
    loads.HourlyLoad[h] =
        static_cast<float>(3000 + 1500 * std::cos(2 * M_PI * h / 8760) + (h % 24 < 8 ? 800 : 0));
  win.MainForm.CB_Fastscan = true;
  TRunOptions hourly = RunOptionsOf(win);
  hourly.SolveHours = true;
  hourly.OptMinDepth = 20;
  hourly.OptMaxDepth = 1000;
  CaseRunner runner(k.env(), ui, &loads);
  const RunResult first = runner.run(d, k.gt, hourly, {});
  ASSERT_TRUE(first.run.SearchSolutionFound);
  ASSERT_TRUE(first.carry.FSIsSet);
  const std::uint64_t built = HourlyWindowSumsBuilt();
  const RunResult again = runner.run(d, k.gt, hourly, first.carry);
  EXPECT_EQ(HourlyWindowSumsBuilt(), built);
  CaseRunner other(k.env(), ui, &loads);
  const RunResult alone = other.run(d, k.gt, hourly, first.carry);
  EXPECT_GT(HourlyWindowSumsBuilt(), built);
  EXPECT_EQ(again.depth, alone.depth);
  EXPECT_EQ(again.res.MinTf, alone.res.MinTf);
  EXPECT_EQ(again.res.MaxTf, alone.res.MaxTf);
  EXPECT_EQ(again.carry.my_min, alone.carry.my_min);
  EXPECT_EQ(again.carry.my_max, alone.carry.my_max);
  EXPECT_NEAR(again.depth, first.depth, 0.05);
  const std::uint64_t before = HourlyWindowSumsBuilt();
  TDesign single = d;
  single.sim.max_number_of_cycles = 2;
  ASSERT_TRUE(Go(RunMode::RequiredLength, single, k.gt, hourly, k.env(), ui, &loads).finished());
  EXPECT_GT(HourlyWindowSumsBuilt(), before);
}

TEST_F(DepthSearchTest, ARunReturnsHowItEnded) {
  solveMode = 1;
  d.bh.BHDepth = 200.0f;
  RunOutcome o = goFromWindows();
  EXPECT_TRUE(o.finished());
  EXPECT_TRUE(o.warnings.empty());

  d.bh.BHDepth = 50.0f;  // below the freezing point: finished, with the warning
  o = goFromWindows();
  EXPECT_TRUE(o.finished());
  EXPECT_NE(
      std::find(o.warnings.begin(), o.warnings.end(), "Fluid temperature below freezing point!"),
      o.warnings.end());

  k.w.run.SolveError = false;
  d.bh.BHDepth = 200.0f;
  ui.onProcessEvents = [&] { ui.stopPressed = true; };  // Stop pressed
  EXPECT_TRUE(goFromWindows().cancelled());
  ui.onProcessEvents = nullptr;
  ui.stopPressed = false;

  d.ground.ThermCondGround = 0.0f;    // temperatures that are not numbers
  k.w.run.SolveErrorMessage.clear();  // as the commands start a run
  k.w.run.FirstSolverMessage.clear();
  o = goFromWindows();
  EXPECT_TRUE(o.failed());
  EXPECT_NE(o.message.find("not a finite number"), std::string::npos);
  solveMode = 2;
  k.w.run.FirstSolverMessage.clear();
  o = goFromWindows();
  EXPECT_TRUE(o.failed());
  EXPECT_EQ(o.message, kNonFiniteRunText);
  EXPECT_FALSE(o.depthFound);
  d.ground.ThermCondGround = 3.5f;

  k.w.run.FirstSolverMessage.clear();
  k.w.run.SolveError = false;
  o = goFromWindows();
  EXPECT_TRUE(o.finished());
  EXPECT_TRUE(o.depthFound);
  EXPECT_TRUE(o.warnings.empty());

  // Laminar flow refused: cancelled, not failed.
  solveMode = 1;
  d.bh.calculate_borehole_resistance = true;
  d.bh.FlowPerBorehole = 1e-5f;
  ui.answers = {MsgAnswer::No};
  EXPECT_TRUE(goFromWindows().cancelled());
}

// ---------------------------------------------------------------------------------
// Input found by fuzzing

TEST_F(DepthSearchTest, UpwardScanOfAHugeSpacingEndsAtTheSecantsDepthLimit) {
  // A cooling design whose lower limit needs more depth than 2B: the heating depth is
  // searched upwards from 2B in steps of 100 m. At a spacing of 1e6 m that took 480 000
  // secant solves; from about 1.1e9 m a step of 100 m no longer changed the float depth
  // and the scan never ended. No depth beyond the secant's 100 000 m can be accepted, so
  // one try is all there is.
  for (const float B : {1e6f, 1e9f}) {
    SCOPED_TRACE(B);
    configure(1, B);
    // Extraction from January to June far below -5 °C, injection from July to December
    // warmer than the ground but within 15 °C, at any depth from 2B (the load scales
    // with the depth range).
    for (int m = 1; m <= 12; ++m) d.load.MonthlyGroundLoad[m] = m <= 6 ? 0.1f * B : -0.01f * B;
    win.MainForm.CB_Writedebuginfo = true;
    ui.trace.clear();
    ASSERT_EQ(searchFromWindows(), DepthSearchEnd::Searched);
    EXPECT_FALSE(k.w.run.SearchSolutionFound);
    EXPECT_EQ(k.w.depth, 110.0f);
    int tries = 0;
    bool cooling = false;
    for (const auto& l : ui.trace) {
      tries += l.rfind("Iter=", 0) == 0 ? 1 : 0;
      cooling = cooling || l == "Mode=2 cooling";
    }
    EXPECT_TRUE(cooling);
    EXPECT_EQ(tries, 1);
  }
}

TEST_F(DepthSearchTest, DepthWhereTheGfunctionIsNotPositiveIsRefusedNamingIt) {
  // A depth of 0 is taken as 0.001 m; there the radius correction of the 55 mm borehole
  // (ln(0.055 / 0.0005e-3) = 11.6 > g = 7) turns the g-function negative, and the
  // extraction once warmed the fluid to some 200 000 °C with "status OK".
  d.bh.BHDepth = 0.001f;
  solveMode = 1;
  goFromWindows();
  ASSERT_EQ(ui.boxes.size(), 1u);
  EXPECT_NE(ui.boxes[0].text.find("at a depth of 0.001 m the g-function is not positive"),
            std::string::npos)
      << ui.boxes[0].text;
  EXPECT_TRUE(last.run.SolveError);
  EXPECT_EQ(report.writes, 0);

  // A required length whose depth cannot be simulated is no result: with a borehole of
  // 100 m diameter the minimum depth of 10 m meets the limits in the search (g = 7 -
  // ln(50 / 0.005) < 0 makes the fluid as warm as the ground), but is refused after it.
  ui.boxes.clear();
  k.w.run.FirstSolverMessage.clear();
  d.bh.BHDepth = 110.0f;
  d.bh.BoreholeDiam = 100.0f;
  requiredLength();
  ASSERT_EQ(ui.boxes.size(), 1u);
  EXPECT_NE(ui.boxes[0].text.find("at a depth of 10 m the g-function is not positive"),
            std::string::npos)
      << ui.boxes[0].text;
  EXPECT_FALSE(last.run.SearchSolutionFound);
  EXPECT_TRUE(last.run.CaseWarning);
  EXPECT_EQ(last.run.FirstSolverMessage, ui.boxes[0].text);
  EXPECT_EQ(last.depth, 110.0f);  // "Depth not changed" holds
  EXPECT_EQ(win.BoreHEForm.Depth, 110.0);
}

TEST_F(DepthSearchTest, RunWhoseExtremesAreNeverFoundIsAFailure) {
  // At 1e9 m the undisturbed ground is 8 + 1e9 · 0.06 / 3.5 / 2 = 8.6e6 °C: every
  // temperature lies above the report's start value of the minimum (1E6), which once
  // gave "1E6 °C at end of" without a month and "status OK".
  d.ground.GeothermalHeatFlux = 0.06f;
  d.bh.BHDepth = 1e9f;
  solveMode = 1;
  goFromWindows();
  EXPECT_EQ(ui.boxTexts(), std::vector<std::string>{kNoExtremesRunText});
  EXPECT_TRUE(last.run.SolveError);
  EXPECT_EQ(last.run.SolveErrorMessage, kNoExtremesRunText);
  EXPECT_EQ(report.writes, 0);
  EXPECT_TRUE(last.run.SolveCancelled);
}

// ---------------------------------------------------------------------------------
// A design that breaks its limits before the last year

TEST(EarlierYearBreaches, WorstMonthOfEachSideBeforeTheLastYear) {
  TTextTables text;
  TUnitLabels units;
  TWindowState win;
  LoadDefaultLangOut(text);
  SetUnitLabels(units, false);
  TSimSettings sim;
  const auto results = std::make_unique<TSimResults>();
  TSimResults& r = *results;
  sim.max_number_of_cycles = 3;
  sim.start_month = 3;
  sim.include_peak_load = true;
  sim.tfluid_min_required = 0.0f;
  sim.tfluid_max_required = 16.0f;
  for (int k = 1; k <= 36; ++k) r.MonthlyTf[k] = 8.0f;
  r.PeakHeatDT.fill(0.0f);
  r.PeakCoolDT.fill(0.0f);
  r.MonthlyTf[1] = -3.0f;  // before the start of operation: not judged
  r.MonthlyTf[2] = 20.0f;
  r.MonthlyTf[8] = 17.2f;  // year 1, August: 17.2 + 1.5 = 18.7 with the peak
  r.PeakCoolDT[8] = 1.5f;
  r.MonthlyTf[20] = 16.6f;    // year 2, August: 18.1 with the peak
  r.MonthlyTf[19] = 16.005f;  // year 2, July: within the tolerance
  r.MonthlyTf[13] = -0.5f;    // year 2, January: -0.5 - 0.25 = -0.75 with the peak
  r.PeakHeatDT[1] = 0.25f;
  r.MonthlyTf[14] = -0.005f;  // within the tolerance
  r.MonthlyTf[32] = 30.0f;    // the last year: the search's own business
  r.MonthlyTf[25] = -30.0f;

  TEarlierYearBreaches b = FindEarlierYearBreaches(r, sim);
  EXPECT_EQ(b.high.months, 2);
  EXPECT_EQ(b.high.month, 8);
  EXPECT_FLOAT_EQ(b.high.T, 18.7f);
  EXPECT_TRUE(b.high.withPeak);
  EXPECT_EQ(b.low.months, 1);
  EXPECT_EQ(b.low.month, 13);
  EXPECT_FLOAT_EQ(b.low.T, -0.75f);
  EXPECT_EQ(EarlierYearBreachTexts(b, sim, text, units, RunOptionsOf(win)),
            (std::vector<std::string>{
                "Required minimum 0 °C broken before the last year: -0.75 °C with the peak load "
                "at end of JAN in year 2 (1 month in all).",
                "Required maximum 16 °C broken before the last year: 18.7 °C with the peak load "
                "at end of AUG in year 1 (2 months in all)."}));

  // Without the peaks the base temperatures are judged.
  sim.include_peak_load = false;
  b = FindEarlierYearBreaches(r, sim);
  EXPECT_EQ(b.high.months, 2);
  EXPECT_FLOAT_EQ(b.high.T, 17.2f);
  EXPECT_FALSE(b.high.withPeak);
  EXPECT_FLOAT_EQ(b.low.T, -0.5f);
  EXPECT_EQ(EarlierYearBreachTexts(b, sim, text, units, RunOptionsOf(win))[1],
            "Required maximum 16 °C broken before the last year: 17.2 °C at end of AUG in year 1 "
            "(2 months in all).");

  // English units: 16 °C = 60.8 °F, 17.2 °C = 62.96 °F.
  win.MainForm.SIunits1 = false;
  win.MainForm.Englishunits1 = true;
  SetUnitLabels(units, true);
  EXPECT_EQ(EarlierYearBreachTexts(b, sim, text, units, RunOptionsOf(win))[1],
            "Required maximum 60.8 °F broken before the last year: 63 °F at end of AUG in year 1 "
            "(2 months in all).");

  // A one-year run has no earlier year.
  sim.max_number_of_cycles = 1;
  b = FindEarlierYearBreaches(r, sim);
  EXPECT_EQ(b.low.months + b.high.months, 0);
}

const std::string kShippedData = JYX_TEST_BINARY_DIR "/data/folder/";

/// A new project on the shipped database, as the program starts (the new g-function
/// interpolation, the fast scan), talking to ui; none when the build has no database.
std::unique_ptr<DocumentState> ShippedProject(test::RecordingUi& ui) {
  if (!std::filesystem::exists(kShippedData + "gfunc4.jyx")) return nullptr;
  auto s = std::make_unique<DocumentState>();
  s->ui = &ui;
  LoadDefaultLangOut(s->env.text);
  LoadDefaultLangMenu(s->env.text);
  LoadDefaultLangIn(s->env.text);
  s->env.gf = ReadGfuncDatabase(kShippedData, s->ui->messages());
  SetDefaultInput(*s);
  s->win.MainForm.CB_use_new_gfunc = true;
  s->win.MainForm.CB_Fastscan = true;
  return s;
}

// The case that showed it: a 12 x 10 field at 6 m spacing, limits 0 .. 16 °C, heating
// dominated (575 MWh heating, 5 MWh hot water, 165 MWh cooling from June to August,
// from January). The last year sets the depth at about 45.5 m, while the ground is still
// warm in the first summer: about 18.7 °C at the end of the first August. Figures from
// the fault report; the run uses the shipped database.
TEST(EarlierYearBreaches, FieldWhoseFirstSummerIsTheHardestIsReportedWithTheDepthFound) {
  test::RecordingUi ui;
  const std::unique_ptr<DocumentState> owner = ShippedProject(ui);
  if (!owner) GTEST_SKIP() << "no database in " << kShippedData;
  DocumentState& s = *owner;
  ASSERT_TRUE(s.env.gf.GfuncLoaded);
  s.win.SimPeriodForm.start = 1;
  test::TypeFieldWarmestInItsFirstSummer(s);

  // The runs as the solve commands run them.
  const std::filesystem::path folder =
      std::filesystem::path(::testing::TempDir()) / ("jyx_breaches_" + std::to_string(::getpid()));
  std::filesystem::create_directories(folder);
  const std::optional<RunResult> found = RunDocument(s, RunMode::RequiredLength, folder.string());
  ASSERT_TRUE(found);
  ASSERT_EQ(s.design.bh.ConfigName, "120:12x10 rectangle");
  EXPECT_TRUE(s.env.paths.ReportPath.empty());  // a search writes no report
  ASSERT_TRUE(found->run.SearchSolutionFound);
  EXPECT_NEAR(found->depth, 45.5, 0.5);
  ASSERT_EQ(found->run.RunWarnings.size(), 1u);
  const std::string w = found->run.RunWarnings[0];  // the next run replaces the last
  EXPECT_EQ(w.rfind("Required maximum 16 °C broken before the last year: 18.", 0), 0u) << w;
  EXPECT_NE(w.find(" °C at end of AUG in year 1 ("), std::string::npos) << w;
  const float aug1 = found->res.MonthlyTf[8] + found->res.PeakCoolDT[8];
  EXPECT_NEAR(aug1, 18.7, 0.1);
  EXPECT_EQ(ui.warnings, std::vector<std::string>{w});  // the warning window
  EXPECT_TRUE(found->run.CaseWarning);
  EXPECT_EQ(found->run.FirstSolverMessage, w);

  // The mean fluid temperatures of the depth found: the report carries the warning.
  ui.warnings.clear();
  const std::optional<RunResult> mean =
      RunDocument(s, RunMode::MeanFluidTemperatures, folder.string());
  ASSERT_TRUE(mean && mean->finished());
  EXPECT_EQ(mean->depth, found->depth);
  EXPECT_EQ(mean->run.RunWarnings, std::vector<std::string>{w});
  ASSERT_FALSE(s.env.paths.ReportPath.empty());
  std::ifstream in(s.env.paths.ReportPath, std::ios::binary);
  const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  EXPECT_NE(text.find(w), std::string::npos) << text;
  EXPECT_EQ(ui.warnings, std::vector<std::string>{w});
  std::filesystem::remove_all(folder);
}

// The single borehole cooled beyond the deepest depth a run takes (3218 m needed, the table
// of ranges ends at 3000 m), run as the solve commands run it: F10 once wrote 3218.51 m into
// the borehole dialog and F9 was then refused until the user edited it. Now F10 finds no
// depth and says why, the dialog keeps its depth, and F9 runs at it.
TEST(DepthBeyondTheRangeTable, TheDialogKeepsItsDepthAndTheNextRunGoes) {
  test::RecordingUi ui;
  const std::unique_ptr<DocumentState> owner = ShippedProject(ui);
  if (!owner) GTEST_SKIP() << "no database in " << kShippedData;
  DocumentState& s = *owner;
  ASSERT_TRUE(s.env.gf.GfuncLoaded);
  test::TypeSingleBoreholeCooledBeyondTheDeepestDepth(s);
  ASSERT_EQ(s.win.BoreHEForm.Depth, 110.0);

  const std::filesystem::path folder =
      std::filesystem::path(::testing::TempDir()) / ("jyx_deepest_" + std::to_string(::getpid()));
  std::filesystem::create_directories(folder);
  const std::optional<RunResult> search = RunDocument(s, RunMode::RequiredLength, folder.string());
  ASSERT_TRUE(search);
  EXPECT_TRUE(search->finished());
  EXPECT_FALSE(search->run.SearchSolutionFound);
  EXPECT_FALSE(search->depthFound);
  EXPECT_GT(search->run.DepthBeyondRange, 3000.0f);
  EXPECT_LT(search->run.DepthBeyondRange, 3300.0f);
  const std::string& message = search->run.FirstSolverMessage;
  EXPECT_EQ(message.rfind("No solution found! Depth not changed. The depth needed, 32", 0), 0u)
      << message;
  EXPECT_NE(message.find(" m, exceeds the deepest the program takes, 3000 m."), std::string::npos)
      << message;
  EXPECT_EQ(s.win.BoreHEForm.Depth, 110.0);
  EXPECT_EQ(s.design.bh.BHDepth, 110.0f);

  // F9 at the depth the dialog kept: nothing refused, the report written.
  ui.boxes.clear();
  const std::optional<RunResult> mean =
      RunDocument(s, RunMode::MeanFluidTemperatures, folder.string());
  ASSERT_TRUE(mean) << (ui.boxes.empty() ? std::string() : ui.boxes[0].text);
  EXPECT_TRUE(mean->finished());
  EXPECT_EQ(mean->depth, 110.0f);
  EXPECT_FALSE(s.env.paths.ReportPath.empty());
  for (const std::string& box : ui.boxTexts())
    EXPECT_EQ(box.find("The run is refused"), std::string::npos) << box;
  std::filesystem::remove_all(folder);
}

// A search judges one depth over several windows and keeps its g values between them; with
// debug information on, every evaluation prepares them anew. Both give the same search, bit
// for bit, over random designs on a database whose columns differ (so that the spacing
// matters as well as the depth).
TEST_F(DepthSearchTest, KeptGValuesGiveTheSearchOfFreshOnes) {
  for (TGfuncRecord& r : k.gf.GfuncDB.edit())
    for (int p = 0; p < r.rNumberOfGValues; ++p)
      for (int c = 0; c < kGfuncColumns; ++c) r.rGvalue[p][c] = kG - 0.3f * static_cast<float>(c);
  std::mt19937 rng(31);
  auto uniform = [&](float lo, float hi) {
    return std::uniform_real_distribution<float>(lo, hi)(rng);
  };
  for (int trial = 0; trial < 24; ++trial) {
    configure(static_cast<int>(rng() % 2), uniform(3, 12));
    for (int m = 1; m <= 12; ++m) d.load.MonthlyGroundLoad[m] = uniform(-4, 6);
    d.sim.include_peak_load = trial % 3 == 0;
    d.load.MonthlyHeatPeakLoad.fill(uniform(0, 5));
    d.load.MonthlyHeatDuration.fill(uniform(0, 8));
    d.sim.tfluid_min_required = uniform(-6, 0);
    d.sim.tfluid_max_required = uniform(14, 30);
    d.sim.max_number_of_cycles = 1 + static_cast<int>(rng() % 4);
    std::array<std::unique_ptr<test::KernelRun>, 2> runs = {std::make_unique<test::KernelRun>(k),
                                                            std::make_unique<test::KernelRun>(k)};
    for (int debug = 0; debug < 2; ++debug) {
      test::KernelRun& r = *runs[static_cast<std::size_t>(debug)];
      r.opt = RunOptionsOf(win);
      r.opt.WriteDebugInfo = debug == 1;
      r.opt.FastScan = trial % 2 == 0;
      ASSERT_EQ(r(SolveBhLength), DepthSearchEnd::Searched) << "trial " << trial;
    }
    const RunWork& a = runs[0]->w;
    const RunWork& b = runs[1]->w;
    EXPECT_EQ(std::bit_cast<std::uint32_t>(a.depth), std::bit_cast<std::uint32_t>(b.depth))
        << "trial " << trial << ": " << a.depth << " " << b.depth;
    EXPECT_EQ(a.run.SearchSolutionFound, b.run.SearchSolutionFound) << "trial " << trial;
    EXPECT_EQ(a.run.HeatSolutionOK, b.run.HeatSolutionOK) << "trial " << trial;
    EXPECT_EQ(a.res.my_min, b.res.my_min) << "trial " << trial;
    EXPECT_EQ(a.res.my_max, b.res.my_max) << "trial " << trial;
  }
}

}  // namespace
}  // namespace jyx
