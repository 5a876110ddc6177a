// The hourly load series and the hourly simulation: agreement with the monthly engine
// at every month end, with a brute-force superposition sum, and an hourly depth search
// confirmed by a full hourly run.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "engine/depthsearch.h"
#include "engine/format.h"
#include "engine/gfuncdb.h"
#include "engine/hourlyloads.h"
#include "engine/hourlysim.h"
#include "engine/rundriver.h"
#include "engine/simulation.h"
#include "engine/texttables.h"
#include "tests/engine/gfunctestdb.h"
#include "tests/support/kernelrun.h"
#include "tests/support/recordingui.h"

namespace jyx {
namespace {

constexpr int kYear = 8760;

/// A single-borehole record shaped like the real ones: ln(t/ts) from -8 to 3, g rising
/// from the line-source value at the first point and levelling off.
TGfuncRecord RealisticRecord() {
  TGfuncRecord r = test::SampleRecord("1:1x1, single", 1, 12);
  const float g[12] = {2.905f, 3.405f, 3.905f, 4.405f, 4.905f, 5.405f,
                       5.905f, 6.3f,   6.55f,  6.7f,   6.78f,  6.8f};
  for (int p = 0; p < 12; ++p)
    for (int c = 0; c < kGfuncColumns; ++c) {
      r.rXvalue[p][c] = static_cast<float>(p - 8);
      r.rGvalue[p][c] = g[p] + 0.2f * static_cast<float>(c);
    }
  return r;
}

struct HourlyDesign {
  std::unique_ptr<test::KernelRun> owner = std::make_unique<test::KernelRun>();
  test::KernelRun& k = *owner;
  TDesign& s = k.design;
  test::RecordingUi ui;
  RunResult last;  // the result of the last whole run

  /// A whole run of the design, as the run driver runs it.
  const RunResult& go(RunMode mode) {
    last = k.go(mode);
    return last;
  }

  explicit HourlyDesign(int years) {
    k.ui = &ui;
    LoadDefaultLangOut(k.text);
    LoadDefaultLangMenu(k.text);
    LoadDefaultLangIn(k.text);
    k.gf.GfuncDB = {RealisticRecord()};
    k.gf.GfuncLastRec = 0;
    k.gf.GfuncLoaded = true;
    s.bh.RecNum = 0;
    EXPECT_TRUE(k.loadTables());
    s.bh.BHDepth = 110;
    k.w.rv.BHRadius = 0.055f;
    k.w.rv.RbEffective = 0.1f;
    s.sim.max_number_of_cycles = years;
    s.sim.start_month = 9;
    s.sim.include_peak_load = false;
    s.load.MonthlyHeatDuration.fill(0);
    s.load.MonthlyCoolDuration.fill(0);
    k.opt.SolveHours = true;
    k.start();
  }
  /// Monthly ground loads (MWh) with heating in winter and cooling in summer, and the
  /// same loads spread evenly over every hour of each 730-hour month.
  void monthlyLoads() {
    const float Q[12] = {4.1f, 3.6f, 3.0f, 1.9f, 0.6f, -1.2f, -2.5f, -2.1f, 0.4f, 1.8f, 3.0f, 3.9f};
    for (int m = 1; m <= 12; ++m) s.load.MonthlyGroundLoad[m] = Q[m - 1];
    const int hours = kYear * s.sim.max_number_of_cycles;
    for (int a = 1; a <= hours; ++a)
      k.loads.get().HourlyLoad[a] = Q[((a - 1) / 730) % 12] * 1e6f / 730;
  }
};

TEST(HourlySimulation, MonthEndsEqualTheMonthlyEngine) {
  HourlyDesign d(25);
  d.monthlyLoads();
  ASSERT_TRUE(d.k(run_tfstep));
  const TMonthlyTfArray monthly = d.k.w.res.MonthlyTf;
  d.k.w.res.MonthlyTf.fill(-99);
  ASSERT_TRUE(d.k(run_tfstep_hourly));
  EXPECT_TRUE(d.ui.boxes.empty());
  for (int k = 1; k <= 300; ++k) {
    ASSERT_NEAR(d.k.w.res.hours().HourlyTf[730 * k - 1], monthly[k], 1e-4) << "month " << k;
    ASSERT_EQ(d.k.w.res.MonthlyTf[k], d.k.w.res.hours().HourlyTf[730 * k - 1]) << "month " << k;
  }
  // Months before the start carry no load.
  for (int i = 0; i < 730 * 8; ++i) ASSERT_EQ(d.k.w.res.hours().HourlyTf[i], d.k.w.rv.SimTm) << i;
  EXPECT_EQ(d.k.w.res.BeginHour, 0);
  EXPECT_EQ(d.k.w.res.EndHour, 25 * kYear - 1);
  EXPECT_TRUE(d.k.w.res.HourlyResultsReady);
  EXPECT_FALSE(d.k.w.res.SimulationNotFinished);
  EXPECT_EQ(d.k.w.res.PeakHeatDT[1], 0.0f);
  EXPECT_FLOAT_EQ(d.k.w.res.hours().LoadPerMetre[8 * 730 + 1], 0.4e6f / 730 / 110);
  EXPECT_EQ(d.ui.progress.back(), "25 / 25");

  // In English units the energies are million Btu and the hourly loads Btu/h.
  d.k.opt.EnglishUnits = true;
  d.k.opt.SIUnits = false;
  ASSERT_TRUE(d.k(run_tfstep));
  const TMonthlyTfArray english = d.k.w.res.MonthlyTf;
  ASSERT_TRUE(d.k(run_tfstep_hourly));
  for (int k = 1; k <= 300; ++k)
    ASSERT_NEAR(d.k.w.res.hours().HourlyTf[730 * k - 1], english[k], 1e-4) << "month " << k;
  EXPECT_NE(english[12], monthly[12]);
}

TEST(HourlySimulation, FftRunAgreesWithTheBruteForceSum) {
  HourlyDesign d(2);
  d.s.sim.start_month = 1;
  // A load that changes every hour: a daily and a yearly swing with a few spikes.
  for (int a = 1; a <= 2 * kYear; ++a) {
    const double day = std::sin(2 * M_PI * a / 24.0), year = std::cos(2 * M_PI * a / kYear);
    d.k.loads.get().HourlyLoad[a] =
        static_cast<float>(1500 * year + 600 * day + (a % 97 == 0 ? 4000 : 0));
  }
  ASSERT_TRUE(d.k(run_tfstep_hourly));
  const TGfuncCurve g = d.k([](const RunContext& c, RunWork& w) { return GfuncCurveOf(c, w); });
  const int n = 2 * kYear;
  std::vector<long double> G(n + 1), q(n + 1, 0);
  for (int L = 1; L <= n; ++L) G[L] = GfuncAtHours(g, L);
  for (int a = 1; a <= n; ++a) q[a] = d.k.w.res.hours().LoadPerMetre[a];
  double worst = 0;
  for (int h = 1; h <= n; h += 7) {
    long double sum = 0;
    for (int j = 1; j <= h; ++j) sum += (q[j] - q[j - 1]) * G[h - j + 1];
    const long double tf = d.k.w.rv.SimTm - sum - d.k.w.rv.SimRb * q[h];
    worst = std::max(worst, std::fabs(static_cast<double>(tf - d.k.w.res.hours().HourlyTf[h - 1])));
  }
  EXPECT_LT(worst, 1e-6);
  // The window evaluation gives the same temperatures.
  THourlySimInput in;
  std::vector<float> qf(n + 1);
  for (int a = 0; a <= n; ++a) qf[a] = static_cast<float>(q[a]);
  in.q = qf.data();
  in.hours = n;
  in.tm = d.k.w.rv.SimTm;
  in.rb = d.k.w.rv.SimRb;
  in.g = g;
  for (int lo : {1, 5000, n - 4}) {
    const THourlyWindowResult w = HourlyWindowExtremes(in, lo, lo + 4);
    const auto* tf = d.k.w.res.hours().HourlyTf.data() + lo - 1;
    EXPECT_NEAR(w.Tmin, *std::min_element(tf, tf + 5), 1e-5) << lo;
    EXPECT_NEAR(w.Tmax, *std::max_element(tf, tf + 5), 1e-5) << lo;
  }
}

TEST(HourlySimulation, WindowEvaluationAtManyDepthsAgreesWithFullRuns) {
  // The depth search's window of five hours, evaluated by the running sums of the load
  // steps, against full runs: shallow depths (most lags on the tabulated points), deep
  // ones (most on the line source), and the first hours of the period. The full run
  // rounds ln(t/ts) of every lag to a float, the sums take it exact: 1e-4 K apart at most.
  HourlyDesign d(3);
  TDesign& s = d.s;
  s.sim.start_month = 3;
  d.k.w.bore_rb = 0.1f;  // the resistance of the full runs, at every depth
  s.bh.internal_heat_transfer = false;
  for (int a = 1; a <= 3 * kYear; ++a)
    d.k.loads.get().HourlyLoad[a] =
        static_cast<float>(2000 * std::cos(2 * M_PI * a / kYear) +
                           700 * std::sin(2 * M_PI * a / 24.0) + (a % 131 == 0 ? -5000 : 0));
  HourlyWindowCacheClear();
  for (const int hour : {1462, 20000, 3 * kYear - 1}) {
    for (const float H : {12.0f, 60.0f, 150.0f, 600.0f}) {
      d.k.w.depth = H;
      ASSERT_TRUE(d.k(run_tfstep_hourly));
      const THourArray& full = d.k.w.res.hours().HourlyTf;
      const std::vector<float> hours(full.data(), full.data() + 3 * kYear);
      const float* tf = hours.data();
      // The hours before the start of operation (March: hour 1461) carry no load and are
      // left out of the window.
      const int lo = std::max(hour - 2, 2 * 730 + 1), hi = std::min(hour + 2, 3 * kYear);
      TEvalWindow w;
      w.Int1 = w.Int2 = hour;
      w.B = s.bh.B;
      TGfuncTables t = d.k.gt;
      const TDepthEvaluation e = d.k(
          [&](const RunContext& c, RunWork& rw) { return HourlyWindowEvaluation(c, rw, H, w, t); });
      ASSERT_TRUE(e.finite);
      const float Tmin = e.Tmin, Tmax = e.Tmax;
      const std::int32_t at1 = e.TminAt, at2 = e.TmaxAt;
      EXPECT_NEAR(Tmin, *std::min_element(tf + lo - 1, tf + hi), 1e-4) << hour << " " << H;
      EXPECT_NEAR(Tmax, *std::max_element(tf + lo - 1, tf + hi), 1e-4) << hour << " " << H;
      EXPECT_NEAR(tf[at1 - 1], Tmin, 1e-4);
      EXPECT_NEAR(tf[at2 - 1], Tmax, 1e-4);
    }
  }
}

TEST(HourlySimulation, GfunctionAtHoursMatchesTheMonthlyTable) {
  HourlyDesign d(3);
  d.monthlyLoads();
  ASSERT_TRUE(d.k(run_tfstep));  // fills GMonthly with the same prepared g-function
  const TGfuncCurve g = d.k([](const RunContext& c, RunWork& w) { return GfuncCurveOf(c, w); });
  std::vector<float> table(36 * 730);
  GfuncHourTable(g, 36 * 730, table.data());
  for (int i = 0; i < 36; ++i) {
    EXPECT_EQ(GfuncAtHours(g, 730LL * (i + 1)), d.k.w.res.GMonthly[i]) << i;
    EXPECT_EQ(table[730 * (i + 1) - 1], d.k.w.res.GMonthly[i]) << i;
  }
  for (int L : {1, 2, 50, 333, 5000}) EXPECT_EQ(table[L - 1], GfuncAtHours(g, L)) << L;
  EXPECT_GT(GfuncAtHours(g, 1), 0.0f);  // a single hour uses the line source
}

TEST(HourlySimulation, StopAfterAYearKeepsTheHoursSoFar) {
  HourlyDesign d(5);
  d.monthlyLoads();
  d.k.w.res.hours().HourlyTf.fill(-99);
  d.ui.onProcessEvents = [&] { d.k.w.run.SolveCancelled = true; };
  ASSERT_TRUE(d.k(run_tfstep_hourly));
  EXPECT_TRUE(d.k.w.res.SimulationNotFinished);
  EXPECT_EQ(d.k.w.res.EndHour, kYear - 1);
  EXPECT_EQ(d.k.w.res.hours().HourlyTf[kYear], -99.0f);
}

TEST(HourlySimulation, RunDriverFindsAHourlyDepthThatAFullRunConfirms) {
  HourlyDesign d(10);
  TDesign& s = d.s;
  s.bh.calculate_borehole_resistance = false;
  s.bh.bore_rb_const = 0.1f;
  s.bh.bore_ra_const = 0.5f;
  s.bh.internal_heat_transfer = false;
  s.ground.GeothermalHeatFlux = 0.0f;
  s.sim.start_month = 1;
  s.sim.tfluid_min_required = -2.0f;
  s.sim.tfluid_max_required = 30.0f;
  s.fluid.hc_freeze = -20.0f;
  // Base loads from monthly energies and a 6-hour heating peak of 8 kW in January.
  s.load.baseloadenergy_mode = true;
  s.load.SPF_Heat = s.load.SPF_Cool = s.load.SPF_DHW = 3.0f;
  const float heat[12] = {4, 3.5f, 3, 2, 1, 0.3f, 0.2f, 0.2f, 0.8f, 2, 3, 3.8f};
  for (int m = 1; m <= 12; ++m) {
    s.load.MonthlyHeatLoad[m] = heat[m - 1];
    s.load.MonthlyCoolLoad[m] = 0;
  }
  s.load.MonthlyHeatPeakLoad[1] = 8.0f;
  s.load.MonthlyHeatDuration[1] = 6.0f;
  s.sim.hourly.UseInitialBase = true;
  s.sim.hourly.UseInitialPeak = true;
  d.k.opt.AnnualDHW = 0;
  ASSERT_TRUE(BuildHourlyLoads(d.k.loads.get(), s.load, s.sim, d.k.opt, *d.k.ui));

  d.go(RunMode::RequiredLength);
  ASSERT_FALSE(d.last.run.SolveCancelled);
  ASSERT_TRUE(d.last.run.SearchSolutionFound) << (d.ui.boxes.empty() ? "" : d.ui.boxes[0].text);
  const float depth = d.last.depth;
  EXPECT_GT(depth, 20.0f);
  // The minimum lies in the January peak of the last year.
  EXPECT_GE(d.last.res.my_min, 9 * kYear + 725);
  EXPECT_LE(d.last.res.my_min, 9 * kYear + 730);

  s.bh.BHDepth = depth;  // the depth found
  d.go(RunMode::MeanFluidTemperatures);
  ASSERT_TRUE(d.last.res.HourlyResultsReady);
  const float* last = d.last.res.hours().HourlyTf.data() + 9 * kYear;
  EXPECT_NEAR(*std::min_element(last, last + kYear), -2.0f, 0.01f);
  EXPECT_NEAR(d.last.res.MinTfCheck, -2.0f, 0.01f);
}

TEST(HourlySimulation, FreezingCheckFiresOnTheHourlyMinimum) {
  HourlyDesign d(2);
  TDesign& s = d.s;
  s.bh.calculate_borehole_resistance = false;
  s.bh.bore_rb_const = 0.1f;
  s.bh.internal_heat_transfer = false;
  s.sim.start_month = 1;
  s.fluid.hc_freeze = 5.0f;
  for (int a = 1; a <= 2 * kYear; ++a)
    d.k.loads.get().HourlyLoad[a] = a % kYear == 100 ? 30000.0f : 0.0f;
  d.go(RunMode::MeanFluidTemperatures);
  EXPECT_LT(d.last.res.MinTfCheck, 5.0f);
  EXPECT_GT(d.last.res.hours().HourlyTf[kYear + 200], 5.0f);
  EXPECT_TRUE(d.last.run.SolveError);
  EXPECT_EQ(d.ui.boxes.back().text, d.k.text.LangOut[112]);
}

/// The design of HourlyDesign run as the mean fluid temperature command runs it.
RunOutcome MeanFluidRun(HourlyDesign& d) {
  TDesign& s = d.s;
  s.bh.calculate_borehole_resistance = false;
  s.bh.bore_rb_const = 0.1f;
  s.bh.internal_heat_transfer = false;
  s.sim.start_month = 1;
  s.fluid.hc_freeze = -50.0f;
  return d.go(RunMode::MeanFluidTemperatures);
}

TEST(HourlySimulation, EveryHourOfEarlierYearsIsJudgedAndNamed) {
  // Heat injected for three hours in the middle of an August day of year 1: no month
  // end comes near the limit, the hours do.
  HourlyDesign d(3);
  TDesign& s = d.s;
  for (int a = 5342; a <= 5344; ++a) d.k.loads.get().HourlyLoad[a] = -20000.0f;
  s.sim.tfluid_min_required = -50.0f;
  s.sim.tfluid_max_required = 1000.0f;
  ASSERT_TRUE(MeanFluidRun(d).warnings.empty());
  const float* tf = d.last.res.hours().HourlyTf.data();
  const float peak = *std::max_element(tf, tf + kYear);
  ASSERT_EQ(std::max_element(tf, tf + kYear) - tf, 5343);  // hour 5344
  s.sim.tfluid_max_required = peak - 0.5f * (peak - d.last.rv.SimTm);
  int over = 0;
  for (int i = 0; i < 2 * kYear; ++i) over += tf[i] > s.sim.tfluid_max_required + 0.01f ? 1 : 0;
  ASSERT_GT(over, 1);
  for (int m = 1; m <= 24; ++m) ASSERT_LT(tf[730 * m - 1], s.sim.tfluid_max_required);

  const RunOutcome o = MeanFluidRun(d);
  ASSERT_EQ(o.warnings.size(), 1u);
  const std::string& w = o.warnings[0];
  EXPECT_EQ(w.rfind("Required maximum ", 0), 0u) << w;
  EXPECT_NE(w.find(" broken before the last year: "), std::string::npos) << w;
  // Without a dated load file the hour is named in years of 8760 hours.
  const std::string rest = " (hour 5344 of the run; " + std::to_string(over) + " hours in all).";
  EXPECT_NE(w.find(" at hour 5344 of year 1" + rest), std::string::npos) << w;
  EXPECT_EQ(d.last.run.RunWarnings, o.warnings);  // the report lists them too

  // Hours filled by a dated file are named by its calendar: 5343 hours after 1 January
  // 2010 00:00 are 222 days and 15 hours (Jan 31 + Feb 28 + Mar 31 + Apr 30 + May 31 +
  // Jun 30 + Jul 31 = 212 days to 1 August), 11 August 15:00; a leap year one day
  // earlier. Files not read: no calendar.
  struct Calendar {
    std::int32_t year;
    bool readFiles;
    std::string name;
  };
  for (const Calendar& c : {Calendar{2010, true, "2010-08-11 15:00-16:00"},
                            Calendar{2012, true, "2012-08-10 15:00-16:00"},
                            Calendar{2010, false, "hour 5344 of year 1"}}) {
    d.k.loads.get().LoadFileCalendarYear = c.year;
    s.sim.hourly.ReadFiles = c.readFiles;
    const RunOutcome dated = MeanFluidRun(d);
    ASSERT_EQ(dated.warnings.size(), 1u);
    EXPECT_NE(dated.warnings[0].find(" at " + c.name + rest), std::string::npos)
        << dated.warnings[0];
  }
  d.k.loads.get().LoadFileCalendarYear = 0;
  s.sim.hourly.ReadFiles = false;

  // The ground's own temperature is no break of a lower limit at it.
  s.sim.tfluid_max_required = 1000.0f;
  s.sim.tfluid_min_required = d.last.rv.SimTm + 0.001f;
  const RunOutcome cold = MeanFluidRun(d);
  EXPECT_TRUE(cold.warnings.empty());  // the ground's own temperature is no break
}

// An hour just beyond the limit reads apart from it: the limit and the temperature get the
// digits it takes to differ ("60.8 °F broken ...: 60.8 °F" said nothing).
TEST(HourlySimulation, AnHourJustBeyondTheLimitReadsApartFromIt) {
  HourlyDesign d(3);
  SetUnitLabels(d.k.units, false);
  TDesign& s = d.s;
  for (int a = 5342; a <= 5344; ++a) d.k.loads.get().HourlyLoad[a] = -20000.0f;
  s.sim.tfluid_min_required = -50.0f;
  s.sim.tfluid_max_required = 1000.0f;
  ASSERT_TRUE(MeanFluidRun(d).warnings.empty());
  const float* tf = d.last.res.hours().HourlyTf.data();
  const float peak = *std::max_element(tf, tf + kYear);
  s.sim.tfluid_max_required = peak - 0.015f;
  ASSERT_EQ(FormatResult(false, s.sim.tfluid_max_required), FormatResult(false, peak));

  const RunOutcome o = MeanFluidRun(d);
  ASSERT_EQ(o.warnings.size(), 1u);
  const std::string& w = o.warnings[0];
  const auto [limit, reached] = FormatResultsApart(false, s.sim.tfluid_max_required, peak);
  EXPECT_EQ(w.rfind("Required maximum " + limit + " °C broken before the last year: " + reached +
                        " °C at hour 5344 of year 1",
                    0),
            0u)
      << w;
  EXPECT_LT(std::stod(limit), std::stod(reached)) << w;
}

TEST(HourlySimulation, HoursAreNamedByTheCalendarOfTheirLoads) {
  // In years of 8760 hours no hour is named by a month of 730 hours ("FEB, day 31"):
  // hour 1451 was the 31st day of the second such month.
  struct Case {
    std::int64_t hour;
    std::int32_t year;
    const char* name;
  };
  const Case cases[] = {
      {1, 0, "hour 1 of year 1"},
      {1451, 0, "hour 1451 of year 1"},
      {8760, 0, "hour 8760 of year 1"},
      {8761, 0, "hour 1 of year 2"},
      {876000, 0, "hour 8760 of year 100"},
      {1, 2010, "2010-01-01 00:00-01:00"},
      {1451, 2010, "2010-03-02 10:00-11:00"},  // 60 days and 10 hours: 1 March + 1 day
      {1451, 2012, "2012-03-01 10:00-11:00"},  // 29 February in between
      {8760, 2010, "2010-12-31 23:00-24:00"},
      {8761, 2012, "2012-12-31 00:00-01:00"},  // 366 days in 2012
      {8785, 2012, "2013-01-01 00:00-01:00"},
  };
  for (const Case& c : cases)
    EXPECT_EQ(HourlyHourName(c.hour, c.year), c.name) << c.hour << " " << c.year;
}

TEST(HourlySimulation, WhatTheLoadFilesLeftOutGoesWithTheRunsWarnings) {
  HourlyDesign d(1);
  d.k.loads.get().LoadFileNotes = {"Load file q.txt, line 2: 5 hour(s) left out."};
  // A small load in every hour (hours without any would be warned of too).
  for (int a = 1; a <= kYear; ++a) d.k.loads.get().HourlyLoad[a] = 100.0f;
  d.s.sim.hourly.ReadFiles = true;
  RunOutcome o = MeanFluidRun(d);
  ASSERT_TRUE(o.finished());
  EXPECT_EQ(o.warnings, d.k.loads.get().LoadFileNotes);
  EXPECT_EQ(d.ui.warnings, d.k.loads.get().LoadFileNotes);
  d.s.sim.hourly.ReadFiles = false;  // files not used: nothing to say
  EXPECT_TRUE(MeanFluidRun(d).warnings.empty());
}

TEST(HourlySimulation, RunWithoutExtremesStopsAsTheMonthlyRunDoes) {
  // Temperatures beyond -1E6 °C in every hour of the last year.
  HourlyDesign d(1);
  for (int a = 1; a <= kYear; ++a) d.k.loads.get().HourlyLoad[a] = 1e9f;
  const RunOutcome o = MeanFluidRun(d);
  EXPECT_TRUE(o.failed());
  EXPECT_EQ(o.message, kNoExtremesRunText);
  ASSERT_FALSE(d.ui.boxes.empty());
  EXPECT_EQ(d.ui.boxes.back().text, kNoExtremesRunText);
  EXPECT_TRUE(d.last.run.SolveError);
}

/// The hour (from 1) of the lowest temperature of the last year of a full run at depth H.
int ColdestHour(HourlyDesign& d, float H) {
  d.k.w.depth = H;
  EXPECT_TRUE(d.k(run_tfstep_hourly));
  const int years = d.s.sim.max_number_of_cycles;
  const float* last = d.k.w.res.hours().HourlyTf.data() + kYear * (years - 1);
  return static_cast<int>(std::min_element(last, last + kYear) - last) + kYear * (years - 1) + 1;
}

TEST(HourlyDepthSearch, SingleSearchFindsTheExtremeHoursAtOneHundredMetres) {
  // A short strong extraction in spring and a long moderate one in autumn: at 2 m the
  // short one is the coldest hour, at 100 m the long one.
  HourlyDesign d(2);
  TDesign& s = d.s;
  s.sim.start_month = 1;
  for (int a = 1; a <= 2 * kYear; ++a) {
    const int h = (a - 1) % kYear + 1;
    d.k.loads.get().HourlyLoad[a] = h >= 1000 && h < 1006   ? 4350.0f
                                    : h >= 5000 && h < 5730 ? 3000.0f
                                                            : 0.0f;
  }
  const int at2 = ColdestHour(d, 2.0f), at100 = ColdestHour(d, 100.0f);
  ASSERT_EQ(at2, kYear + 1005);
  ASSERT_EQ(at100, kYear + 5729);

  s.bh.BHDepth = 110.0f;
  s.sim.tfluid_min_required = -2.0f;
  s.sim.tfluid_max_required = 30.0f;
  s.bh.calculate_borehole_resistance = false;
  s.bh.bore_rb_const = 0.1f;
  s.bh.internal_heat_transfer = false;
  s.fluid.hc_freeze = -20.0f;
  d.k.opt.WriteDebugInfo = true;
  ASSERT_TRUE(d.go(RunMode::RequiredLength).finished());
  EXPECT_NE(std::find(d.ui.trace.begin(), d.ui.trace.end(), "H set to 100"), d.ui.trace.end());
  const std::string found = "Setting Time my_min: " + std::to_string(at100) + " ";
  EXPECT_TRUE(std::any_of(d.ui.trace.begin(), d.ui.trace.end(), [&](const std::string& l) {
    return l.find(found) != std::string::npos;
  }));
}

TEST(HourlyDepthSearch, QuietAndFullSearchesFindTheDepthAFullRunJustMeets) {
  // The coldest hour moves with the depth (see above): the optimisation's quiet search
  // starts at 2 m, where the spring extraction is the coldest, the single search at
  // 100 m; near the depth that meets 0 °C the autumn extraction is the coldest.
  HourlyDesign d(2);
  TDesign& s = d.s;
  s.sim.start_month = 1;
  for (int a = 1; a <= 2 * kYear; ++a) {
    const int h = (a - 1) % kYear + 1;
    d.k.loads.get().HourlyLoad[a] = h >= 1000 && h < 1006   ? 4350.0f
                                    : h >= 5000 && h < 5730 ? 3000.0f
                                                            : 0.0f;
  }
  s.bh.calculate_borehole_resistance = false;
  s.bh.bore_rb_const = 0.1f;
  s.bh.internal_heat_transfer = false;
  s.fluid.hc_freeze = -20.0f;
  s.sim.tfluid_min_required = 0.0f;
  s.sim.tfluid_max_required = 30.0f;
  float depth[2] = {};
  for (int quiet = 0; quiet <= 1; ++quiet) {
    s.bh.BHDepth = 110.0f;
    ASSERT_TRUE(d.go(quiet == 1 ? RunMode::OptimisationCase : RunMode::RequiredLength).finished());
    ASSERT_TRUE(d.last.run.SearchSolutionFound) << quiet;
    depth[quiet] = d.last.depth;
  }
  EXPECT_NEAR(depth[1], depth[0], 0.0005 * depth[0]);

  // A full run at the depth found just meets the limit, in the autumn.
  for (float H : {depth[0], depth[1]}) {
    EXPECT_EQ(ColdestHour(d, H), kYear + 5729);
    const float* last = d.k.w.res.hours().HourlyTf.data() + kYear;
    EXPECT_NEAR(*std::min_element(last, last + kYear), 0.0f, 2e-4f) << H;
  }
}

// ---------------------------------------------------------------------------------
// The hourly load series

struct Series {
  TLoadDesign ld;
  THourlyLoadSwitches sw;
  THourlyLoadFiles files;
  THourArray out;
  Series() {
    ld.SPF_Heat = ld.SPF_Cool = ld.SPF_DHW = 3.0f;
    ld.baseloadenergy_mode = true;
    // Start from no load at all, not from a new project's monthly loads.
    for (TMonthArray* a : {&ld.MonthlyHeatFactor, &ld.MonthlyCoolFactor, &ld.MonthlyHeatLoad,
                           &ld.MonthlyCoolLoad, &ld.MonthlyGroundLoad})
      a->fill(0.0f);
  }
  THourlyLoadBuild build(int years) {
    return BuildHourlyLoadSeries(ld, sw, files, years, out.data());
  }
};

TEST(HourlyLoadSeries, NothingTickedGivesZero) {
  Series t;
  t.out.fill(5);
  ASSERT_TRUE(t.build(2).ok);
  for (int a = 1; a <= 2 * kYear; ++a) ASSERT_EQ(t.out[a], 0.0f) << a;
  EXPECT_EQ(t.out[2 * kYear + 1], 5.0f);
  EXPECT_FALSE(t.build(101).ok);
  EXPECT_FALSE(t.build(0).ok);
}

TEST(HourlyLoadSeries, BaseLoadsOfEachMonthAndTheirGroundShares) {
  Series t;
  t.sw.useBase = true;
  t.sw.annDhw = 7.3;                // MWh a year: 7.3e6/12/730 = 833.33 W
  t.ld.MonthlyHeatLoad[2] = 7.3f;   // MWh: 10 kW over 730 h
  t.ld.MonthlyCoolLoad[7] = 3.65f;  // 5 kW
  ASSERT_TRUE(t.build(2).ok);
  const double w = 7.3e6 / 12 / 730 * 2 / 3;
  EXPECT_NEAR(t.out[731], 10000.0 * 2 / 3 + w, 0.01);
  EXPECT_NEAR(t.out[kYear + 1460], 10000.0 * 2 / 3 + w, 0.01);
  EXPECT_NEAR(t.out[6 * 730 + 1], -5000.0 * 4 / 3 + w, 0.01);
  EXPECT_NEAR(t.out[1], w, 0.01);
  t.sw.directHeat = true;
  ASSERT_TRUE(t.build(1).ok);
  EXPECT_NEAR(t.out[731], 10000.0 + w, 0.01);
}

TEST(HourlyLoadSeries, PeaksFillTheLastHoursOfTheirMonth) {
  Series t;
  t.sw.usePeak = true;
  t.ld.MonthlyHeatPeakLoad[1] = 50;  // kW
  t.ld.MonthlyHeatDuration[1] = 6;
  t.ld.MonthlyHeatPeakLoad[2] = 50;
  t.ld.MonthlyHeatDuration[2] = 0.4f;  // rounds to 0 hours: nothing
  t.ld.MonthlyCoolPeakLoad[12] = 20;
  t.ld.MonthlyCoolDuration[12] = 1;
  ASSERT_TRUE(t.build(2).ok);
  for (int y = 0; y < 2; ++y) {
    EXPECT_EQ(t.out[y * kYear + 724], 0.0f);
    for (int h = 725; h <= 730; ++h) EXPECT_NEAR(t.out[y * kYear + h], 50000.0 * 2 / 3, 0.01) << h;
    EXPECT_EQ(t.out[y * kYear + 1460], 0.0f);
    EXPECT_NEAR(t.out[y * kYear + 8760], -20000.0 * 4 / 3, 0.01);
    EXPECT_EQ(t.out[y * kYear + 8759], 0.0f);
  }
  // A duration longer than its month stays within the month, with a note.
  t.ld.MonthlyHeatDuration[1] = 5000;
  const THourlyLoadBuild b = t.build(1);
  ASSERT_TRUE(b.ok);
  EXPECT_NEAR(t.out[1], 50000.0 * 2 / 3, 0.01);
  EXPECT_EQ(t.out[731], 0.0f);
  ASSERT_EQ(b.trace.size(), 1u);
}

TEST(HourlyLoadSeries, PeakBelowBasePlusHotWaterLeavesTheBase) {
  Series t;
  t.sw.useBase = t.sw.usePeak = true;
  t.ld.MonthlyHeatLoad[1] = 14.6f;  // 20 kW
  t.ld.MonthlyHeatPeakLoad[1] = 15;
  t.ld.MonthlyHeatDuration[1] = 2;
  ASSERT_TRUE(t.build(1).ok);
  EXPECT_NEAR(t.out[730], 20000.0 * 2 / 3, 0.01);
  t.ld.MonthlyHeatPeakLoad[1] = 30;
  ASSERT_TRUE(t.build(1).ok);
  EXPECT_NEAR(t.out[730], 30000.0 * 2 / 3, 0.01);
  EXPECT_NEAR(t.out[728], 20000.0 * 2 / 3, 0.01);
}

TEST(HourlyLoadSeries, FileValuesReplaceBaseAndPeak) {
  Series t;
  t.sw.useBase = t.sw.readFiles = t.sw.useHeat = true;
  t.sw.option = 1;
  t.ld.MonthlyHeatLoad[1] = 7.3f;
  THourArray qh;
  qh.fill(kMissingHour);
  qh[2] = -3000;  // heating is negative in the files
  qh[3] = 0;      // present: overrides
  t.files.qh = qh.data();
  ASSERT_TRUE(t.build(1).ok);
  EXPECT_NEAR(t.out[1], 10000.0 * 2 / 3, 0.01);
  EXPECT_NEAR(t.out[2], 3000.0 * 2 / 3, 0.01);
  EXPECT_EQ(t.out[3], 0.0f);

  // Option A: a year of net values; only year 1 unless the same variation repeats it.
  Series a;
  a.sw.useBase = a.sw.readFiles = true;
  a.sw.option = 0;
  a.ld.MonthlyHeatLoad[1] = 7.3f;
  THourArray q;
  q.fill(kMissingHour);
  for (int i = 1; i <= kYear; ++i) q[i] = -100;
  a.files.q = q.data();
  a.files.qCount = kYear;
  ASSERT_TRUE(a.build(3).ok);
  EXPECT_EQ(a.out[1], 100.0f);
  EXPECT_NEAR(a.out[kYear + 1], 10000.0 * 2 / 3, 0.01);
  a.sw.annualVariation = true;
  ASSERT_TRUE(a.build(3).ok);
  EXPECT_EQ(a.out[2 * kYear + 1], 100.0f);
  // A count beyond the array reads no further than the period.
  a.files.qCount = 2000000;
  EXPECT_TRUE(a.build(3).ok);
}

}  // namespace
}  // namespace jyx
