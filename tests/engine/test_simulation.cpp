#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/format.h"
#include "engine/rundriver.h"
#include "engine/simulation.h"
#include "engine/texttables.h"
#include "tests/engine/gfunctestdb.h"
#include "tests/support/kernelrun.h"
#include "tests/support/recordingui.h"

namespace jyx {
namespace {

using test::RecordingUi;

constexpr double kPi = 3.1415927;
constexpr double kS = 1.0 / (2 * kPi * 3.5);        // 1/(2 pi k) of the default ground
constexpr double kTm = 8.0 + 0.06 / 3.5 * 110 / 2;  // undisturbed temperature at 110 m
constexpr double kRb = 0.1;                         // (m·K)/W
constexpr double kX = 3.6e9 / (2628000.0 * 110);    // W/m per MWh of a month, one borehole
constexpr double kA = 2 * kS;                       // response after 1 month
constexpr double kB = 4 * kS;                       // response after 2 and more months

// A single borehole of 110 m in the default ground whose g-function is 2 for the first
// month and 4 from the second month on (rb/H = 0.0005, so no radius correction).
struct Sim {
  std::unique_ptr<test::KernelRun> s = std::make_unique<test::KernelRun>();
  RunResult last;  // the result of the last whole run
  RecordingUi ui;

  explicit Sim(int years = 1, int startMonth = 1) {
    s->ui = &ui;
    const double ts = 110.0 * 110 / (9 * (3.5 / 2160000.0));
    const double l1 = std::log(2628000.0 / ts);  // ln(t/ts) after one month; two months: + 0.69
    TGfuncRecord r = test::SampleRecord("1", 1, 4);
    const double x[4] = {l1 - 0.1, l1 + 0.1, l1 + 0.5, l1 + 0.6};
    const float g[4] = {2, 2, 4, 4};
    for (int p = 0; p < 4; ++p) {
      r.rXvalue[p][0] = float(x[p]);
      r.rGvalue[p][0] = g[p];
    }
    s->gf.GfuncDB = {r};
    s->gf.GfuncLastRec = 0;
    s->gf.GfuncLoaded = true;
    s->design.bh.RecNum = 0;
    EXPECT_TRUE(s->loadTables());
    s->design.bh.BHDepth = 110;
    s->w.rv.BHRadius = 0.055f;
    s->w.rv.RbEffective = float(kRb);
    s->design.sim.max_number_of_cycles = years;
    s->design.sim.start_month = startMonth;
    s->design.sim.include_peak_load = false;
    s->design.load.MonthlyGroundLoad.fill(0);
    s->design.load.MonthlyHeatDuration.fill(0);
    s->design.load.MonthlyCoolDuration.fill(0);
    s->w.res.MonthlyTf.fill(-99);
    s->start();
  }
  float tf(int k) const { return s->w.res.MonthlyTf[k]; }
};

TEST(Simulation, NoLoadGivesTheUndisturbedGroundTemperature) {
  Sim f(25, 9);
  ASSERT_TRUE((*f.s)(run_tfstep));
  EXPECT_NEAR(f.s->w.rv.SimTm, 8.943, 5e-4);
  for (int k = 1; k <= 300; ++k) ASSERT_EQ(f.tf(k), f.s->w.rv.SimTm) << k;
  EXPECT_EQ(f.tf(301), -99.0f);
  EXPECT_TRUE(f.ui.boxes.empty());
}

TEST(Simulation, MonthsBeforeTheStartCarryNoLoad) {
  Sim f(2, 9);
  for (int m = 1; m <= 12; ++m) f.s->design.load.MonthlyGroundLoad[m] = float(m);  // MWh
  ASSERT_TRUE((*f.s)(run_tfstep));
  auto q = [](int m) { return kX * m; };  // calendar month m
  for (int k = 1; k <= 8; ++k) EXPECT_EQ(f.tf(k), f.s->w.rv.SimTm) << k;
  // Tf(k) = Tm - A (q_k - q_k-1) - B q_k-1 - Rb q_k, with q_8 = 0 in the first year.
  auto expected = [&](double qk, double qprev) {
    return kTm - kA * (qk - qprev) - kB * qprev - kRb * qk;
  };
  EXPECT_NEAR(f.tf(9), expected(q(9), 0), 1e-4);
  EXPECT_NEAR(f.tf(10), expected(q(10), q(9)), 1e-4);
  EXPECT_NEAR(f.tf(12), expected(q(12), q(11)), 1e-4);
  EXPECT_NEAR(f.tf(13), expected(q(1), q(12)), 1e-4);  // January of the second year
  EXPECT_NEAR(f.tf(21), expected(q(9), q(8)), 1e-4);   // September: the second year has every month
}

TEST(Simulation, SuperpositionOfEveryEarlierMonth) {
  // A g-function that grows over the whole period, against the sum written out.
  Sim f(4, 3);
  auto& db = f.s->gt;
  for (int p = 1; p <= 4; ++p) {
    db.CurXvalue[p][1] = db.CurXvalue[1][1] + 1.2f * float(p - 1);
    db.CurGvalue[p][1] = 1.0f + float(p * p);
  }
  f.s->w.gt = db;  // the tables the run starts with
  for (int m = 1; m <= 12; ++m) f.s->design.load.MonthlyGroundLoad[m] = float(std::cos(m) * 3 + 1);
  ASSERT_TRUE((*f.s)(run_tfstep));
  const auto& G = f.s->w.res.GMonthly;
  const auto& L = f.s->w.res.LoadPerMetre;
  EXPECT_LT(G[0], G[10]);
  EXPECT_LT(G[10], G[47]);
  for (int k = 1; k <= 48; ++k) {
    float sum = 0, prev = 0;
    for (int j = 1; j <= k; ++j) {
      if (j < 3) continue;
      const float q = L[(j - 1) % 12 + 1];
      sum = static_cast<float>(sum + (static_cast<long double>(q) - prev) * G[k - j]);
      prev = q;
    }
    const float want = static_cast<float>(static_cast<long double>(f.s->w.rv.SimTm) - sum -
                                          static_cast<long double>(f.s->w.rv.SimRb) * prev);
    ASSERT_EQ(f.tf(k), want) << k;
  }
}

TEST(Simulation, PeakTemperatureChanges) {
  struct Case {
    const char* what;
    bool english;
    float heatHours, coolHours;
    float heatPeak;  // kW or kBtu/h; 5 lies below the month's mean extraction
  };
  const Case cases[] = {
      {"half an hour: no peak", false, 0.5f, 0.5f, 12},
      {"one hour", false, 1.0f, 1.0f, 12},
      {"six hours, English units", true, 6.0f, 2.0f, 12},
      {"heating peak below the mean", false, 6.0f, 2.0f, 5},
      {"heating peak below the mean, English units", true, 6.0f, 2.0f, 5},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Sim f;
    f.s->opt.EnglishUnits = c.english;
    f.s->opt.SIUnits = !c.english;
    f.s->design.load.MonthlyGroundLoad[2] = 3;  // MWh or megaBtu
    f.s->design.load.MonthlyHeatPeakLoad[2] = c.heatPeak;
    f.s->design.load.MonthlyHeatDuration[2] = c.heatHours;
    f.s->design.load.MonthlyCoolPeakLoad[2] = 4;
    f.s->design.load.MonthlyCoolDuration[2] = c.coolHours;
    ASSERT_TRUE((*f.s)(run_tfstep));
    const double E = c.english ? 0.29307112 : 1.0;
    const double q = kX * E * 3;
    EXPECT_NEAR(f.s->w.res.LoadPerMetre[2], q, 1e-4);
    EXPECT_EQ(f.s->w.res.LoadPerMetre[0], 0.0f);
    // Line source over t hours plus Rb, times the peak's load per metre beyond the mean;
    // a peak below the mean leaves the month at its mean.
    const double l = 1 / (4 * kPi * 3.5);
    const double rr = 4 * (3.5 / 2160000.0) * 3600 / (0.055 * 0.055);
    auto pulse = [&](double h) { return l * (std::log(rr * h) - 0.57722) + kRb; };
    const double fh = (3.0 - 1) * 1000 / (110 * 3.0), fc = (3.0 + 1) * 1000 / (110 * 3.0);
    const double beyond = fh * c.heatPeak * E - q;
    const double heat = c.heatHours < 1 ? 0 : pulse(c.heatHours) * std::max(0.0, beyond);
    const double cool = c.coolHours < 1 ? 0 : pulse(c.coolHours) * (q + fc * 4 * E);
    EXPECT_NEAR(f.s->w.res.PeakHeatDT[2], heat, 1e-4);
    EXPECT_NEAR(f.s->w.res.PeakCoolDT[2], cool, 1e-4);
    EXPECT_EQ(f.s->w.res.PeakHeatDT[3], 0.0f);
    // The months whose peak lies below the mean, named in the run's warnings.
    LoadDefaultLangOut(f.s->text);
    f.s->design.sim.include_peak_load = true;
    const TPeaksBelowMean below = PeaksBelowMean(f.s->design.load, E);
    EXPECT_EQ(below.heat[2], c.heatHours >= 1 && beyond < 0);
    EXPECT_FALSE(below.cool[2]);
    const std::vector<std::string> texts =
        (*f.s)([](const RunContext& c, RunWork&) { return PeaksBelowMeanTexts(c); });
    if (below.heat[2])
      EXPECT_EQ(texts, std::vector<std::string>{
                           "Peak heat load below the mean load of its month in FEB: the month is "
                           "judged by its mean load."});
    else
      EXPECT_TRUE(texts.empty());
  }
}

TEST(Simulation, YieldsOncePerYearAndStopsAfterTheCancelledMonth) {
  Sim f(3);
  ASSERT_TRUE((*f.s)(run_tfstep));
  EXPECT_EQ(f.ui.eventsProcessed, 3);
  EXPECT_EQ(f.ui.phases, std::vector<std::string>{"Solving year:"});
  EXPECT_EQ(f.ui.progress, (std::vector<std::string>{"1 / 3", "2 / 3", "3 / 3"}));
  EXPECT_EQ(f.ui.trace, std::vector<std::string>{"run_tfstep H:" + FormatNumber(110, true)});

  Sim c(3);
  c.s->optimising = true;
  c.s->opt.WriteDebugInfo = false;
  c.ui.onProcessEvents = [&] { c.s->w.run.SolveCancelled = true; };
  ASSERT_TRUE((*c.s)(run_tfstep));
  EXPECT_EQ(c.ui.eventsProcessed, 1);
  EXPECT_TRUE(c.ui.phases.empty());  // no labels while optimising
  EXPECT_TRUE(c.ui.progress.empty());
  EXPECT_EQ(c.ui.trace.size(), 1u);  // the depth line is always written
  EXPECT_NE(c.tf(12), -99.0f);
  EXPECT_EQ(c.tf(13), -99.0f);
}

TEST(Simulation, NonFiniteValuesStopTheRunWithAMessage) {
  struct Case {
    const char* what;
    std::function<void(test::KernelRun&)> spoil;
    const char* expected;
  };
  const Case cases[] = {
      {"no boreholes",
       [](test::KernelRun& s) {
         s.gf.GfuncDB.edit(0).rNumberOfBoreholes = 0;
         s.loadTables();
       },
       "load per metre"},
      {"NaN load", [](test::KernelRun& s) { s.design.load.MonthlyGroundLoad[4] = std::nanf(""); },
       "load per metre"},
      {"infinite resistance", [](test::KernelRun& s) { s.w.rv.RbEffective = INFINITY; },
       "borehole resistance"},
      {"huge load", [](test::KernelRun& s) { s.design.load.MonthlyGroundLoad[4] = 3e38f; },
       "load per metre"},
      {"no heat capacity", [](test::KernelRun& s) { s.design.ground.HeatCap = std::nanf(""); },
       "g-function"},
      {"period too long", [](test::KernelRun& s) { s.design.sim.max_number_of_cycles = 102; },
       "too long"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Sim f(2);
    c.spoil(*f.s);
    EXPECT_FALSE((*f.s)(run_tfstep));
    EXPECT_TRUE(f.s->w.run.SolveError);
    ASSERT_EQ(f.ui.boxes.size(), 1u);
    EXPECT_NE(f.ui.boxes[0].text.find(c.expected), std::string::npos) << f.ui.boxes[0].text;
    for (int k = 1; k <= 24; ++k) ASSERT_EQ(f.tf(k), -99.0f);
  }
}

// The caller's report: only keeps the run's warnings as the report would write them.
struct WarningsOfTheReport {
  int writes = 0;
  std::vector<std::string> warnings;
  void operator()(const RunResult& r) {
    ++writes;
    warnings = r.run.RunWarnings;
  }
};

// 4.2 MWh extracted in January, 1.5 MWh injected in December, three years from January,
// limits `minimum` .. 16 °C, a constant borehole resistance; run as the solve commands run
// it: the report is written when the run says it is due.
struct JanuaryAndDecemberRuns {
  Sim f{3, 1};
  WarningsOfTheReport report;
  explicit JanuaryAndDecemberRuns(float minimum) {
    LoadDefaultLangOut(f.s->text);
    SetUnitLabels(f.s->units, false);
    f.s->design.bh.calculate_borehole_resistance = false;
    f.s->design.bh.bore_rb_const = float(kRb);
    f.s->design.bh.internal_heat_transfer = false;
    f.s->design.sim.tfluid_min_required = minimum;
    f.s->design.sim.tfluid_max_required = 16;
    f.s->design.load.MonthlyGroundLoad[1] = 4.2f;
    f.s->design.load.MonthlyGroundLoad[12] = -1.5f;
  }
  void run() {
    f.last = f.s->go(RunMode::MeanFluidTemperatures);
    if (f.last.reportDue) report(f.last);
  }
};

TEST(RunDriver, DesignColdestInItsFirstJanuaryIsReportedWithAWarning) {
  // 4.2 MWh extracted in January, 1.5 MWh injected in December, three years, limits
  // 0 .. 16 °C. The first January has no December before it:
  //   Tf(1)  = Tm - (A + Rb) x 4.2 = 8.94286 - 0.190946 · 52.3039 = -1.0443 °C,
  // while every later January is warmed by the December before it:
  //   Tf(13) = Tf(1) + (B - A) x 1.5 = -1.0443 + 0.090946 · 18.6800 = 0.6545 °C.
  // The last year meets the limits; the first does not.
  JanuaryAndDecemberRuns runs(0);
  Sim& f = runs.f;
  const WarningsOfTheReport& report = runs.report;
  auto run = [&] { runs.run(); };
  run();
  ASSERT_EQ(report.writes, 1);
  EXPECT_NEAR(f.last.res.MonthlyTf[1], kTm - (kA + kRb) * kX * 4.2, 1e-4);
  EXPECT_NEAR(f.last.res.MonthlyTf[25], kTm - (kA + kRb) * kX * 4.2 + (kB - kA) * kX * 1.5, 1e-4);
  EXPECT_GT(f.last.res.MonthlyTf[25], 0.0f);
  const std::string w =
      "Required minimum 0 °C broken before the last year: -1.04 °C at end of JAN in year 1 "
      "(1 month in all).";
  EXPECT_EQ(f.last.run.RunWarnings, std::vector<std::string>{w});
  EXPECT_EQ(report.warnings, std::vector<std::string>{w});  // known when the report is written
  EXPECT_EQ(f.ui.warnings, std::vector<std::string>{w});    // the warning window
  EXPECT_EQ(f.last.run.FirstSolverMessage, w);
  EXPECT_FALSE(f.last.run.SolveError);  // a warning, not a failure
  EXPECT_TRUE(f.ui.boxes.empty());

  // The next run starts without them.
  f.s->design.load.MonthlyGroundLoad[1] = 1.0f;
  run();
  EXPECT_TRUE(f.last.run.RunWarnings.empty());
  EXPECT_TRUE(report.warnings.empty());
}

TEST(RunDriver, ALastYearOutsideTheLimitsIsReportedAsSuch) {
  // The design above with a lower limit of 1 °C: every January (-1.04, 0.65, 0.65 °C)
  // breaks it, the last one too; the warnings say so before naming the earlier years.
  JanuaryAndDecemberRuns runs(1);
  Sim& f = runs.f;
  const WarningsOfTheReport& report = runs.report;
  auto run = [&] { runs.run(); };
  run();
  const std::vector<std::string> w = {
      "Required minimum 1 °C broken in the last year: 0.65 °C at end of JAN in year 3 "
      "(1 month in all).",
      "Required minimum 1 °C broken before the last year: -1.04 °C at end of JAN in year 1 "
      "(2 months in all)."};
  EXPECT_EQ(report.warnings, w);
  EXPECT_EQ(f.ui.warnings, w);  // the warning window
  EXPECT_EQ(f.last.run.FirstSolverMessage, w[0]);
  EXPECT_FALSE(f.last.run.SolveError);

  // A single year from December, above the upper limit: one line, for the last year.
  f.s->design.sim.max_number_of_cycles = 1;
  f.s->design.sim.tfluid_min_required = -5;
  f.s->design.sim.tfluid_max_required = 9;
  f.s->design.load.MonthlyGroundLoad[1] = 0;
  f.s->design.load.MonthlyGroundLoad[12] = -1.5f;
  f.s->design.sim.start_month = 12;
  run();
  ASSERT_EQ(f.ui.warnings.size(), 1u);
  EXPECT_EQ(f.ui.warnings[0].rfind("Required maximum 9 °C broken in the last year: ", 0), 0u)
      << f.ui.warnings[0];
}

// The window evaluation at the run's depth, with the search's constants.
struct Window : Sim {
  using Sim::Sim;
  float Tmin = 0, Tmax = 0;
  std::int32_t minMonth = -1, maxMonth = -1;
  TDepthEvaluation e;
  TDepthEvaluation at(int i1, int i2, float H = 110) {
    const float l = float(1 / (4 * kPi * 3.5));
    const float rr = float(4 * (3.5 / 2160000.0) * 3600 / (0.055 * 0.055));
    const TEvalWindow w{
        i1, i2, 12 * s->design.sim.max_number_of_cycles, l, rr, 1.0f, s->design.bh.B};
    TGfuncTables tables = s->gt;
    TMonthlyGArray G{};
    return (*s)([&](const RunContext& c, RunWork& rw) {
      return run_tfstep_minmax(c, rw, H, w, tables, G);
    });
  }
  void eval(int i1, int i2) {
    s->design.bh.internal_heat_transfer = false;
    s->w.bore_rb = float(kRb);
    e = at(i1, i2);
    Tmin = e.Tmin;
    Tmax = e.Tmax;
    minMonth = e.TminAt;
    maxMonth = e.TmaxAt;
  }
};

TEST(SimulationWindow, NarrowWindowAndTies) {
  Window f(2);
  f.eval(1, 1);  // months 1..3, all at the undisturbed temperature: ties go to the later month
  EXPECT_FLOAT_EQ(f.Tmin, float(kTm));
  EXPECT_FLOAT_EQ(f.Tmax, float(kTm));
  EXPECT_EQ(f.minMonth, 3);
  EXPECT_EQ(f.maxMonth, 3);
  f.eval(24, 24);  // months 22..24 (not beyond the period)
  EXPECT_EQ(f.minMonth, 24);
}

TEST(SimulationWindow, FindsTheExtremesOfTheWindowLikeTheFullRun) {
  Window f(2, 1);
  // Tf(k) = Tm - x ((A + Rb) q_k + (B - A) q_k-1): November lowest, June highest.
  const float loads[12] = {6, 5, 3, 1, -2, -4, -1, -1, 1, 3, 10, 2};
  for (int m = 1; m <= 12; ++m) f.s->design.load.MonthlyGroundLoad[m] = loads[m - 1];
  f.s->design.load.MonthlyHeatPeakLoad[11] = 40;
  f.s->design.load.MonthlyHeatDuration[11] = 4;
  f.s->design.load.MonthlyCoolPeakLoad[6] = 6;
  f.s->design.load.MonthlyCoolDuration[6] = 4;
  ASSERT_TRUE((*f.s)(run_tfstep));
  f.eval(13, 24);
  EXPECT_EQ(f.minMonth, 23);  // November: the largest extraction
  EXPECT_EQ(f.maxMonth, 18);  // June: the largest injection
  EXPECT_EQ(f.Tmin, f.tf(23));
  EXPECT_EQ(f.Tmax, f.tf(18));

  f.s->design.sim.include_peak_load = true;
  f.eval(13, 24);
  EXPECT_NEAR(f.Tmin, f.tf(23) - f.s->w.res.PeakHeatDT[11], 1e-5);
  EXPECT_NEAR(f.Tmax, f.tf(18) + f.s->w.res.PeakCoolDT[6], 1e-5);
  EXPECT_GT(f.s->w.res.PeakHeatDT[11], 0.0f);
  // The evaluation returns what it computed at its depth: the same loads and peak
  // changes as the full run at that depth.
  EXPECT_EQ(f.e.LoadPerMetre, f.s->w.res.LoadPerMetre);
  EXPECT_EQ(f.e.peaks.PeakHeatDT, f.s->w.res.PeakHeatDT);
  EXPECT_EQ(f.e.peaks.PeakCoolDT, f.s->w.res.PeakCoolDT);
  EXPECT_TRUE(f.e.finite);
}

TEST(SimulationWindow, EffectiveResistanceAndNonFiniteResults) {
  Window f(1);
  f.s->design.bh.FlowPerBorehole = 0.0005f;
  f.s->design.bh.internal_heat_transfer = true;
  const TRunValues rvBefore = f.s->w.rv;
  const TSimResults resBefore = f.s->w.res;
  for (const float H : {110.0f, 220.0f}) {
    const TDepthEvaluation e = f.at(1, 12, H);
    // Rb + (H / (rho c V))^2 / (3 Ra), at the depth asked for
    const double t = H / (1052.0 * 3795 * 0.0005);
    EXPECT_NEAR(e.RbEffective, 0.05919 + t * t / (3 * 0.1678), 1e-6) << H;
    EXPECT_FLOAT_EQ(e.Tm, float(8.0 + 0.06 / 3.5 * H / 2)) << H;
    EXPECT_TRUE(e.finite);
  }
  // The evaluation writes nothing into the state it reads.
  EXPECT_EQ(f.s->w.rv.RbEffective, rvBefore.RbEffective);
  EXPECT_EQ(f.s->w.rv.SimRb, rvBefore.SimRb);
  EXPECT_EQ(f.s->w.rv.SimDepth, rvBefore.SimDepth);
  EXPECT_EQ(f.s->w.res.LoadPerMetre, resBefore.LoadPerMetre);
  EXPECT_EQ(f.s->w.res.PeakHeatDT, resBefore.PeakHeatDT);
  EXPECT_EQ(f.s->w.res.GMonthly, resBefore.GMonthly);

  f.s->design.bh.FlowPerBorehole = 0;
  const TDepthEvaluation bad = f.at(1, 12);
  EXPECT_TRUE(std::isnan(bad.Tmin));
  EXPECT_TRUE(std::isnan(bad.Tmax));
  EXPECT_FALSE(bad.finite);
  EXPECT_TRUE(f.ui.boxes.empty());  // the search decides what to say
}

}  // namespace
}  // namespace jyx
