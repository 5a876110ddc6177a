/*
 * Tests the input transfer, which turns the dialogs' window state into the stored design and its
 * derived labels. A fixture builds a fresh document over a three-record borehole database and
 * records every message box in `ui.boxes`, so a test can check what was shown.
 * `UpdateFlowPerBoreholeLabel`, `UpdateConfigLabel` and `ComputeMonthlyNetLoads` only rewrite
 * dialog fields. `InputDesignOf` computes the design without writing anything, and `GetInput`
 * stores that same design or shows one box and changes nothing. The range table and
 * `CheckDesignRanges` then judge a finished design in the unit system the fields show.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <functional>
#include <limits>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "document/defaults.h"
#include "document/documentstate.h"
#include "document/inputranges.h"
#include "document/inputtransfer.h"
#include "document/unitswitch.h"
#include "tests/support/recordingui.h"

namespace jyx {
namespace {

// A new project over a small database: 0 single borehole, 1 a line of three,
// 2 a damaged record with no borehole count.
class InputTransfer : public ::testing::Test {
 protected:
  // The state lives on the heap behind a reference, so a test can reset it with `s =
  // DocumentState{}` while `s` stays bound to the same object.
  std::unique_ptr<DocumentState> st = std::make_unique<DocumentState>();
  DocumentState& s = *st;
  // Records each message box the code under test shows. Tests read its text, kind and buttons, or
  // expect it to be empty.
  test::RecordingUi ui;

  // Records 0 to 2 are filled so that `GfuncLastRec` (2) is the last valid configuration index.
  // Boxes raised while the defaults are set are cleared, so each test starts with none.
  void SetUp() override {
    s.ui = &ui;
    s.env.gf.GfuncDB.resize(3);
    // The leading spaces and trailing tab let the configuration label test check that the name is
    // trimmed.
    s.env.gf.GfuncDB.edit(0).rName = "  1 : 1x1, single borehole \t";
    s.env.gf.GfuncDB.edit(0).rNumberOfBoreholes = 1;
    s.env.gf.GfuncDB.edit(1).rName = "3 : 3x1, line";
    s.env.gf.GfuncDB.edit(1).rNumberOfBoreholes = 3;
    s.env.gf.GfuncDB.edit(2).rName = "";
    // A record with a count of 0; the flow test expects it to be taken as one borehole.
    s.env.gf.GfuncDB.edit(2).rNumberOfBoreholes = 0;
    s.env.gf.GfuncLastRec = 2;
    s.env.gf.GfuncLoaded = true;
    SetDefaultInput(s);
    ui.boxes.clear();
  }

  // Both menu flags are set, so they never contradict each other. `ApplyUnitLabels` is called so
  // that the fields are then read and labelled in English units.
  void UseEnglishUnits() {
    s.win.MainForm.SIunits1 = false;
    s.win.MainForm.Englishunits1 = true;
    ApplyUnitLabels(s);
  }
};

// ---------------------------------------------------------------------------
// Flow per borehole

TEST_F(InputTransfer, FlowPerBoreholeFromTheDialogsFlowFields) {
  // `rgflow` 0 means the flow is for the whole system and 1 means per borehole. `fac` is the
  // series factor. `numBoreholes` and `flow` are what `GetInput` must store, and `label` is the
  // text both calls must leave.
  struct Case {
    const char* name;
    std::int32_t config, rgflow, fac;
    double volflow;  // l/s
    std::int32_t numBoreholes;
    float flow;  // m³/s
    const char* label;
  };
  // Worked values: 1.2 l/s over 3 boreholes with factor 1 gives 0.4 l/s, or 0.0004 m³/s. Factor 2
  // gives Nbh/fac = 1.5 and so 0.8 l/s. Factor 5 is clamped to the count 3, giving Nbh/fac = 1 and
  // 1.2 l/s.
  const Case cases[] = {
      {"whole system, factor 1", 1, 0, 1, 1.2, 3, 0.0004f, "Qbh=Q/(Nbh/fac)=0.4 l/s"},
      {"whole system, factor 2", 1, 0, 2, 1.2, 3, 0.0008f, "Qbh=Q/(Nbh/fac)=0.8 l/s"},
      {"factor above the count acts as the count", 1, 0, 5, 1.2, 3, 0.0012f,
       "Qbh=Q/(Nbh/fac)=1.2 l/s"},
      {"per borehole ignores the count", 1, 1, 1, 2.0, 3, 0.002f, "Qbh=Q=2 l/s"},
      {"record without a count holds one borehole", 2, 0, 1, 1.2, 1, 0.0012f,
       "Qbh=Q/(Nbh/fac)=1.2 l/s"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    s.win.BoreHEForm.Config = c.config;
    s.win.BoreHEForm.RGFlow = c.rgflow;
    s.win.BoreHEForm.VolFlowFac = c.fac;
    s.win.BoreHEForm.VolFlow = c.volflow;
    // The label follows the fields at once; the design only through the transfer.
    s.design.bh.NumBoreholes = -7;
    s.design.bh.FlowPerBorehole = -1;
    UpdateFlowPerBoreholeLabel(s);
    EXPECT_EQ(s.win.BoreHEForm.LabelQbh, c.label);
    EXPECT_EQ(s.design.bh.NumBoreholes, -7);
    EXPECT_EQ(s.design.bh.FlowPerBorehole, -1);
    // On failure the last box's text is printed, so the refusal's reason shows in the test output.
    ASSERT_TRUE(GetInput(s)) << (ui.boxes.empty() ? "" : ui.boxes.back().text);
    EXPECT_EQ(s.design.bh.NumBoreholes, c.numBoreholes);
    EXPECT_FLOAT_EQ(s.design.bh.FlowPerBorehole, c.flow);
    // `GetInput` recomputes the label and must leave the same text the label update wrote.
    EXPECT_EQ(s.win.BoreHEForm.LabelQbh, c.label);
  }
}

TEST_F(InputTransfer, FlowInGallonsPerMinuteIsStoredInCubicMetresPerSecond) {
  UseEnglishUnits();
  s.win.BoreHEForm.VolFlow = 15.8503231;  // US gal/min = 1 l/s
  s.win.BoreHEForm.RGFlow = 1;
  UpdateFlowPerBoreholeLabel(s);
  EXPECT_EQ(s.win.BoreHEForm.LabelQbh, "Qbh=Q=15.85 US gal/min");
  ASSERT_TRUE(GetInput(s)) << (ui.boxes.empty() ? "" : ui.boxes.back().text);
  EXPECT_FLOAT_EQ(s.design.bh.FlowPerBorehole, 0.001f);
}

// First a valid transfer stores 0.0004 m³/s, so that a later series factor of 0 has an earlier
// flow to keep.
TEST_F(InputTransfer, SeriesFactorZeroOrUnknownConfigurationKeepTheFlow) {
  s.win.BoreHEForm.Config = 1;
  s.win.BoreHEForm.RGFlow = 0;
  s.win.BoreHEForm.VolFlow = 1.2;
  ASSERT_TRUE(GetInput(s));
  ASSERT_FLOAT_EQ(s.design.bh.FlowPerBorehole, 0.0004f);

  // With factor 0 the label is emptied and the transfer still succeeds. It keeps 0.0004 m³/s
  // rather than deriving a value from the new 6 l/s.
  s.win.BoreHEForm.VolFlow = 6;
  s.win.BoreHEForm.VolFlowFac = 0;
  UpdateFlowPerBoreholeLabel(s);
  EXPECT_EQ(s.win.BoreHEForm.LabelQbh, "");
  ASSERT_TRUE(GetInput(s));
  EXPECT_FLOAT_EQ(s.design.bh.FlowPerBorehole, 0.0004f);

  s.win.BoreHEForm.VolFlowFac = 1;
  s.win.BoreHEForm.LabelQbh = "old";
  // Configurations outside 0..2 leave the label as it was, and the transfer is refused without
  // touching the stored count or flow.
  for (std::int32_t config : {-1, 3}) {
    s.win.BoreHEForm.Config = config;
    UpdateFlowPerBoreholeLabel(s);
    EXPECT_EQ(s.win.BoreHEForm.LabelQbh, "old");
    EXPECT_FALSE(GetInput(s));  // refused: the design keeps its configuration and flow
    EXPECT_EQ(s.design.bh.NumBoreholes, 3);
    EXPECT_FLOAT_EQ(s.design.bh.FlowPerBorehole, 0.0004f);
  }
}

// ---------------------------------------------------------------------------
// Configuration label

TEST_F(InputTransfer, ConfigurationLabelShowsNumberAndTrimmedNameOrDash) {
  // Each label is the index, then the trimmed record name in quotes. An index outside
  // 0..`GfuncLastRec` shows "-". The empty name of record 2 shows as an empty pair of quotes.
  struct Case {
    std::int32_t config;
    const char* label;
  };
  const Case cases[] = {
      {0, "0 (\"1 : 1x1, single borehole\")"},
      {1, "1 (\"3 : 3x1, line\")"},
      {2, "2 (\"\")"},
      {3, "-"},  // GfuncLastRec + 1
      {-1, "-"},
  };
  for (const Case& c : cases) {
    s.win.BoreHEForm.Config = c.config;
    UpdateConfigLabel(s);
    EXPECT_EQ(s.win.BoreHEForm.LabelConfig, c.label) << c.config;
    // The same text must also reach the graph form's copy of the label.
    EXPECT_EQ(s.win.GraphConFormLabelConfig, c.label) << c.config;
  }
}

// ---------------------------------------------------------------------------
// Monthly ground loads

TEST_F(InputTransfer, NetGroundLoadsFromAnnualEnergiesOfTheDialog) {
  // `RadioGroup1` 0 selects annual energies. The stored mode and annual heat are set to contrary
  // values to prove that only the dialog is read.
  s.win.BaseLoadForm.RadioGroup1 = 0;
  s.design.load.baseloadenergy_mode = true;  // the dialog's mode counts, not the stored one
  s.design.load.annual_heat_load = 500;      // the dialog's fields count, not the stored values
  s.win.BaseLoadForm.AnnHeat = 10;
  s.win.BaseLoadForm.AnnCool = 6;
  s.win.BaseLoadForm.AnnDHW = 12;
  // Cooling is spread only to month 7, so every other month's expected value has no cooling term.
  s.win.BaseLoadForm.MonthlyCoolFactor.fill(0.0f);
  s.win.BaseLoadForm.MonthlyCoolFactor[7] = 0.5f;
  s.win.BaseLoadForm.SPF_Heat = 3;
  s.win.BaseLoadForm.SPF_Cool = 4;
  s.win.BaseLoadForm.SPF_DHW = kDirectSPF;
  ComputeMonthlyNetLoads(s);
  // Expected monthly DHW share: 12/12 of the annual energy times (SPF−1)/SPF, using the direct SPF
  // constant.
  const double dhw = 1.0 * 99998.0 / 99999.0;  // 12/12 × (SPF - 1)/SPF
  // Heating draws from the ground as energy × (SPF−1)/SPF, so SPF 3 gives 2/3. Cooling injects as
  // energy × (SPF+1)/SPF, so SPF 4 gives 5/4, and its sign is negative.
  EXPECT_NEAR(s.win.BaseLoadForm.MonthlyGroundLoad[1], 10 * 0.155 * 2 / 3 + dhw, 2e-6);
  EXPECT_NEAR(s.win.BaseLoadForm.MonthlyGroundLoad[7], -6 * 0.5 * 5 / 4 + dhw,
              2e-6);  // cooling injects
  // Month 6 is expected to hold only the DHW share.
  EXPECT_NEAR(s.win.BaseLoadForm.MonthlyGroundLoad[6], dhw, 1e-6);
}

// Monthly mode: 3 units of heat each month × 2/3. The 6 units of annual DHW give 0.5 a month × 2/3
// at SPF 3. Month 8 also subtracts 1.2 × 5/4 = 1.5 of injected cooling.
TEST_F(InputTransfer, NetGroundLoadsFromMonthlyEnergies) {
  s.win.BaseLoadForm.RadioGroup1 = 1;
  s.win.BaseLoadForm.MonthlyHeatLoad.fill(3.0f);
  s.win.BaseLoadForm.MonthlyCoolLoad.fill(0.0f);
  s.win.BaseLoadForm.MonthlyCoolLoad[8] = 1.2f;
  s.win.BaseLoadForm.SPF_Heat = 3;
  s.win.BaseLoadForm.SPF_Cool = 4;
  s.win.BaseLoadForm.SPF_DHW = 3;
  s.win.BaseLoadForm.AnnDHW = 6;
  ComputeMonthlyNetLoads(s);
  EXPECT_NEAR(s.win.BaseLoadForm.MonthlyGroundLoad[1], 3.0 * 2 / 3 + 0.5 * 2 / 3, 1e-6);
  EXPECT_NEAR(s.win.BaseLoadForm.MonthlyGroundLoad[8], 3.0 * 2 / 3 - 1.2 * 5 / 4 + 0.5 * 2 / 3,
              1e-6);
}

// The hourly series checked before a run is made from what the dialogs hold, as the run's
// transfer will take it: the base-load dialog's mode, the peak-load dialog's peaks and the
// simulation period's years, not the design's of the transfer before. It equals the series
// of a design that holds them already.
TEST_F(InputTransfer, HourlySeriesBeforeARunIsMadeFromTheDialogsModePeaksAndPeriod) {
  // Shared setup for both states: hours are solved from the initial base and peak loads, with one
  // January peak of 40 for 6 hours. The design's monthly heat loads are set to 1..12 with equal
  // factors, so only the mode, peaks and period can differ between the states.
  auto hourlyOnBaseLoads = [](DocumentState& d) {
    d.win.HourlyForm.CB_SolveHours = true;
    d.win.HourlyForm.CB_UseInitialBase = true;
    d.win.HourlyForm.CB_UseInitialPeak = true;
    d.win.PeakForm.MonthlyHeatPeakLoad[1] = 40;
    d.win.PeakForm.MonthlyHeatDuration[1] = 6;
    for (int m = 1; m <= 12; ++m) {
      d.design.load.MonthlyHeatLoad[m] = static_cast<float>(m);
      d.design.load.MonthlyHeatFactor[m] = 1.0f / 12;
    }
  };
  hourlyOnBaseLoads(s);
  // The dialogs ask for monthly energies and 30 years. The asserts below pin the design's older
  // mode, its 25 cycles and its empty January peak, so that a series built from the design would
  // differ.
  s.win.BaseLoadForm.RadioGroup1 = 1;  // monthly energies
  s.win.SimPeriodForm.Cycles = 30;
  ASSERT_FALSE(s.design.load.baseloadenergy_mode);
  ASSERT_EQ(s.design.sim.max_number_of_cycles, 25);
  ASSERT_EQ(s.design.load.MonthlyHeatPeakLoad[1], 0.0f);
  ASSERT_TRUE(CheckHourlyInput(s)) << (ui.boxes.empty() ? "" : ui.boxes.back().text);

  // A second document whose design already holds the dialog values, giving the series the first
  // must match.
  DocumentState held;
  held.ui = &ui;
  SetDefaultInput(held);
  hourlyOnBaseLoads(held);
  held.win.BaseLoadForm.RadioGroup1 = 1;
  held.win.SimPeriodForm.Cycles = 30;
  held.design.load.baseloadenergy_mode = true;
  held.design.sim.max_number_of_cycles = 30;
  held.design.load.MonthlyHeatPeakLoad = held.win.PeakForm.MonthlyHeatPeakLoad;
  held.design.load.MonthlyHeatDuration = held.win.PeakForm.MonthlyHeatDuration;
  ASSERT_TRUE(CheckHourlyInput(held));

  // The hourly series is read from the loads that `CheckHourlyInput` produced.
  const THourArray& got = s.loads.get().HourlyLoad;
  const THourArray& want = held.loads.get().HourlyLoad;
  // The series is indexed from hour 1, so hour 30 × 8760 is the last hour of year 30. Hours 1..744
  // are January's 31 days.
  const int lastHour = 30 * 8760;
  EXPECT_NE(want[lastHour], 0.0f);  // the 30th year is loaded
  EXPECT_NE(want[1], want[8760]);   // January's energy is not December's
  EXPECT_GT(*std::max_element(want.data() + 1, want.data() + 745),
            *std::min_element(want.data() + 1, want.data() + 745));  // January's peak
  // The sampled hours straddle the end of year 25, where a series cut at the design's old period
  // would stop.
  for (int h : {1, 730, 8760, 25 * 8760, 25 * 8760 + 1, lastHour})
    EXPECT_EQ(got[h], want[h]) << "hour " << h;
  // The whole series is compared, including index 0.
  EXPECT_TRUE(std::equal(got.data(), got.data() + lastHour + 1, want.data()));
  EXPECT_TRUE(ui.boxes.empty());
}

// ---------------------------------------------------------------------------
// GetInput

TEST_F(InputTransfer, GetInputCopiesSIFieldsAndLeavesTheRest) {
  TWindowState& w = s.win;
  // Ground properties are given as conductivity, volumetric heat capacity in MJ/(m³·K) (2.4
  // becomes 2400000), surface temperature and heat flux.
  w.GroundPropForm = {2.5, 2.4, 7, 0.05};
  // A depth of exactly 0 is stored as 0.001 m.
  w.BoreHEForm.Depth = 0;  // exactly 0 is taken as 1 mm
  w.BoreHEForm.Space = 6;
  // Borehole and pipe sizes are read in millimetres and stored in metres, for example 140 → 0.14
  // and 3.7 → 0.0037.
  w.BoreHEForm.Diam = 140;
  w.BoreHEForm.UPD = 40;
  w.BoreHEForm.UPW = 3.7;
  w.BoreHEForm.UPShankSpac = 80;
  w.BoreHEForm.FILLTC = 1.5;
  w.BoreHEForm.Res = 0.01;
  w.BoreHEForm.Config = 1;
  w.BoreHEForm.RGFlow = 0;
  w.BoreHEForm.VolFlow = 1.2;
  // The two fields are the borehole resistance and the internal resistance, stored as
  // `bore_rb_const` and `bore_ra_const`.
  w.BTRForm = {0.08, 0.3};
  w.HCFForm = {0.6, 4180, 998, 0.001, 0};
  w.BaseLoadForm.AnnHeat = 40;
  w.BaseLoadForm.AnnCool = 3;
  w.BaseLoadForm.AnnDHW = 2;
  // Minimum and maximum mean fluid temperature, and whether the peak load is included.
  w.FluidTconsForm = {-3, 18, false};
  {
    // A kept run whose result must survive the transfer untouched.
    auto kept = std::make_shared<KeptRun>();  // a run kept
    kept->result.res.MinTfCheck = -7;
    kept->result.run.ResistancesComputed = true;
    s.lastRun = kept;
  }
  // Stale stored values: `Config` 1 must replace `RecNum`, and `ComboBox1` 2 must give "DOUBLE-U".
  // Index 0 is "COAXIAL", as the coaxial refusals elsewhere show.
  s.design.bh.RecNum = 2;            // the dialog's configuration replaces it
  s.design.bh.PipeType = "COAXIAL";  // and its pipe type
  w.BoreHEForm.ComboBox1 = 2;
  w.BaseLoadForm.RadioGroup1 = 1;
  w.SimPeriodForm.Cycles = 40;
  s.win.BaseLoadForm.MonthlyHeatLoad[1] = 123;
  // The base-load columns are copied as the dialog holds them, not recomputed.
  s.win.BaseLoadForm.MonthlyGroundLoad[2] = 45.5f;  // the dialog's column as it holds it

  ASSERT_TRUE(GetInput(s));
  EXPECT_TRUE(ui.boxes.empty());
  // The transfer makes the design; the last run keeps what it found.
  ASSERT_TRUE(s.lastRun);
  EXPECT_EQ(s.lastRun->result.res.MinTfCheck, -7.0f);
  EXPECT_FLOAT_EQ(s.design.sim.tfluid_min_required, -3);
  EXPECT_FLOAT_EQ(s.design.sim.tfluid_max_required, 18);
  EXPECT_FALSE(s.design.sim.include_peak_load);
  EXPECT_FLOAT_EQ(s.design.ground.ThermCondGround, 2.5f);
  EXPECT_FLOAT_EQ(s.design.ground.HeatCap, 2400000.0f);
  EXPECT_FLOAT_EQ(s.design.ground.InitGroundSurfTemp, 7);
  EXPECT_FLOAT_EQ(s.design.ground.GeothermalHeatFlux, 0.05f);
  EXPECT_FLOAT_EQ(s.design.bh.BHDepth, 0.001f);
  EXPECT_FLOAT_EQ(s.design.bh.B, 6);
  EXPECT_FLOAT_EQ(s.design.bh.BoreholeDiam, 0.14f);
  EXPECT_FLOAT_EQ(s.design.bh.UPipeDiam, 0.04f);
  EXPECT_FLOAT_EQ(s.design.bh.UPipeThick, 0.0037f);
  EXPECT_FLOAT_EQ(s.design.bh.UPipeShankSpace, 0.08f);
  EXPECT_FLOAT_EQ(s.design.bh.ThermCondFill, 1.5f);
  EXPECT_FLOAT_EQ(s.design.bh.mc, 0.01f);
  // The inner pipe diameter and thickness come from fields this test leaves at their defaults.
  EXPECT_FLOAT_EQ(s.design.bh.PipeDiam, 0.05f);
  EXPECT_FLOAT_EQ(s.design.bh.PipeThick, 0.0046f);
  EXPECT_EQ(s.design.bh.NumBoreholes, 3);
  EXPECT_FLOAT_EQ(s.design.bh.FlowPerBorehole, 0.0004f);
  EXPECT_EQ(w.BoreHEForm.LabelQbh, "Qbh=Q/(Nbh/fac)=0.4 l/s");
  EXPECT_FLOAT_EQ(s.design.bh.bore_rb_const, 0.08f);
  EXPECT_FLOAT_EQ(s.design.bh.bore_ra_const, 0.3f);
  EXPECT_FLOAT_EQ(s.design.fluid.hc_thermcond, 0.6f);
  EXPECT_FLOAT_EQ(s.design.fluid.hc_heatcap, 4180);
  EXPECT_FLOAT_EQ(s.design.fluid.hc_dens, 998);
  EXPECT_FLOAT_EQ(s.design.fluid.hc_visc, 0.001f);
  EXPECT_FLOAT_EQ(s.design.fluid.hc_freeze, 0);
  EXPECT_FLOAT_EQ(s.design.load.annual_heat_load, 40);
  EXPECT_FLOAT_EQ(s.design.load.annual_cool_load, 3);
  EXPECT_FLOAT_EQ(s.design.load.AnnualDHW, 2);
  EXPECT_EQ(s.design.sim.max_number_of_cycles, 40);
  EXPECT_EQ(s.design.bh.RecNum, 1);
  EXPECT_EQ(s.design.bh.PipeType, "DOUBLE-U");
  EXPECT_TRUE(s.design.load.baseloadenergy_mode);
  // The base-load dialog's columns and performance factors as they stand
  EXPECT_EQ(s.design.load.MonthlyHeatLoad[1], 123.0f);
  EXPECT_EQ(s.design.load.MonthlyGroundLoad[2], 45.5f);
  EXPECT_EQ(s.design.load.SPF_Heat, 3.0f);
}

TEST_F(InputTransfer, GetInputInEnglishUnitsStoresEverythingInSI) {
  UseEnglishUnits();
  TWindowState& w = s.win;
  // Given in English units: 2.0 Btu/(h·ft·°F) × 1.73073 W/(m·K), 46.4 °F = 8 °C, and 32.2
  // Btu/(ft³·°F) × 67065.6 J/(m³·K).
  w.GroundPropForm = {2.0, 32.2, 46.4, 0.01902};  // Btu/(h·ft·°F), Btu/(ft³·°F), °F, Btu/(h·ft²)
  // 360.9 ft × 0.3048 = 110.00232 m. 32.8084 ft gives 10 m, and 4.331 inch × 0.0254 gives
  // 0.1100074 m.
  w.BoreHEForm.Depth = 360.9;                     // ft
  w.BoreHEForm.Space = 32.8084;
  w.BoreHEForm.Diam = 4.331;  // inch
  w.BoreHEForm.IPD = 1.9685;
  w.BoreHEForm.IPW = 0.1811;
  w.BoreHEForm.OPD = 3.937;
  w.BoreHEForm.OPW = 0.15748;
  w.BoreHEForm.UPD = 1.26;
  w.BoreHEForm.UPW = 0.1181;
  w.BoreHEForm.UPShankSpac = 2.756;
  w.BoreHEForm.IPTC = 0.5;  // Btu/(h·ft·°F)
  w.BoreHEForm.OPTC = 0.25;
  w.BoreHEForm.UPTC = 0.2;
  w.BoreHEForm.FILLTC = 1.0;
  w.BoreHEForm.Res = 0.173073;        // (h·ft·°F)/Btu
  // 31.7006462 US gal/min per borehole is 2 l/s, stored as 0.002 m³/s.
  w.BoreHEForm.VolFlow = 31.7006462;  // US gal/min per borehole
  w.BoreHEForm.RGFlow = 1;
  w.BTRForm = {0.173073, 0.865365};
  w.HCFForm = {0.277, 0.9064, 65.68, 0.0034944, 6.8};
  // 34.12141 megaBtu is stored as 10, and the cooling and DHW energies scale the same way, to 2
  // and 5.
  w.BaseLoadForm.AnnHeat = 34.12141;  // megaBtu
  w.BaseLoadForm.AnnCool = 6.824282;
  w.BaseLoadForm.AnnDHW = 17.060705;
  // 23 °F and 59 °F are stored as −5 °C and 15 °C.
  w.FluidTconsForm = {23, 59, true};  // °F

  ASSERT_TRUE(GetInput(s));
  struct Row {
    const char* name;
    float actual;
    double expected;  // hand-converted
  };
  const Row rows[] = {
      {"ThermCondGround", s.design.ground.ThermCondGround, 2.0 * 1.73073},
      {"HeatCap", s.design.ground.HeatCap, 32.2 * 67065.6},
      {"InitGroundSurfTemp", s.design.ground.InitGroundSurfTemp, 8},
      {"GeothermalHeatFlux", s.design.ground.GeothermalHeatFlux, 0.06},
      {"BHDepth", s.design.bh.BHDepth, 110.00232},
      {"B", s.design.bh.B, 10.0000003},
      {"BoreholeDiam", s.design.bh.BoreholeDiam, 0.1100074},
      {"PipeDiam", s.design.bh.PipeDiam, 0.0499999},
      {"PipeThick", s.design.bh.PipeThick, 0.00459994},
      {"LinOutDiam", s.design.bh.LinOutDiam, 0.0999998},
      {"LinThick", s.design.bh.LinThick, 0.003999992},
      {"UPipeDiam", s.design.bh.UPipeDiam, 0.032004},
      {"UPipeThick", s.design.bh.UPipeThick, 0.00299974},
      {"UPipeShankSpace", s.design.bh.UPipeShankSpace, 0.0700024},
      {"PipeThCond", s.design.bh.PipeThCond, 0.865365},
      {"LinThCond", s.design.bh.LinThCond, 0.4326825},
      {"UPipeThCond", s.design.bh.UPipeThCond, 0.346146},
      {"ThermCondFill", s.design.bh.ThermCondFill, 1.73073},
      {"mc", s.design.bh.mc, 0.1},
      {"FlowPerBorehole", s.design.bh.FlowPerBorehole, 0.002},
      {"bore_rb_const", s.design.bh.bore_rb_const, 0.1},
      {"bore_ra_const", s.design.bh.bore_ra_const, 0.5},
      {"hc_thermcond", s.design.fluid.hc_thermcond, 0.277 * 1.73073},
      {"hc_heatcap", s.design.fluid.hc_heatcap, 3795.00921},
      {"hc_dens", s.design.fluid.hc_dens, 1052.0583},
      {"hc_visc", s.design.fluid.hc_visc, 0.0052},
      {"hc_freeze", s.design.fluid.hc_freeze, -14},
      {"annual_heat_load", s.design.load.annual_heat_load, 10},
      {"annual_cool_load", s.design.load.annual_cool_load, 2},
      {"AnnualDHW", s.design.load.AnnualDHW, 5},
      {"tfluid_min_required", s.design.sim.tfluid_min_required, -5},
      {"tfluid_max_required", s.design.sim.tfluid_max_required, 15},
  };
  // A relative tolerance of 2e-6 allows for float rounding of each converted value.
  for (const Row& r : rows)
    EXPECT_NEAR(r.actual, r.expected, 2e-6 * std::abs(r.expected)) << r.name;
  // A looser absolute check confirms the depth lands within 5 mm of 110 m.
  EXPECT_NEAR(s.design.bh.BHDepth, 110.0, 0.005);
  EXPECT_EQ(s.win.BoreHEForm.LabelQbh, "Qbh=Q=31.701 US gal/min");
}

// The zero-depth substitute is 1 mm in the field's unit: 0.001 ft × 0.3048 = 0.0003048 m.
TEST_F(InputTransfer, ZeroDepthInFeetIsAMillimetreOfAFoot) {
  UseEnglishUnits();
  s.win.BoreHEForm.Depth = 0;
  ASSERT_TRUE(GetInput(s));
  EXPECT_FLOAT_EQ(s.design.bh.BHDepth, 0.0003048f);
}

// The ground and the depth a study reads from the dialogs are those a run gets: the same
// stored floats in either unit system.
TEST_F(InputTransfer, GroundAndDepthInputAreWhatGetInputStores) {
  // Both unit systems run in turn. The English pass keeps the same field values but reads them in
  // English units.
  for (bool english : {false, true}) {
    SCOPED_TRACE(english);
    if (english) UseEnglishUnits();
    s.win.GroundPropForm = {1.9, 2.3, 47.3, 0.021};
    // The ground values are computed from the dialog before any transfer, and the stored design
    // ground serves as the base.
    const TGroundProps g = GroundInputOf(s.win, s.design.ground);
    // 1e-50 becomes 0 when converted to float, so it too must get the positive zero-depth
    // substitute. 123.4 checks an ordinary depth.
    for (double depth : {0.0, 1e-50, 123.4}) {
      s.win.BoreHEForm.Depth = depth;
      const float d = BoreholeDepthInputOf(s.win);
      ASSERT_TRUE(GetInput(s));
      EXPECT_EQ(d, s.design.bh.BHDepth) << depth;
      EXPECT_GT(d, 0) << depth;
    }
    ASSERT_TRUE(GetInput(s));
    EXPECT_EQ(g.ThermCondGround, s.design.ground.ThermCondGround);
    EXPECT_EQ(g.HeatCap, s.design.ground.HeatCap);
    EXPECT_EQ(g.InitGroundSurfTemp, s.design.ground.InitGroundSurfTemp);
    EXPECT_EQ(g.GeothermalHeatFlux, s.design.ground.GeothermalHeatFlux);
  }
}

// A name without an extension gets ".txt", a name with one keeps it, and an empty name stays
// empty.
TEST(HourlyFileRules, FileNamesAndFolders) {
  EXPECT_EQ(HourlyFileName("loads"), "loads.txt");
  EXPECT_EQ(HourlyFileName("loads.dat"), "loads.dat");
  EXPECT_EQ(HourlyFileName(""), "");

  const std::filesystem::path work =
      std::filesystem::path(::testing::TempDir()) / "jyx_hourlyfolder_rule";
  // The subfolder is created so that the relative name "loads" refers to a real folder under the
  // work folder.
  std::filesystem::create_directories(work / "loads");
  const std::string w = work.string() + "/";
  struct Case {
    std::string edit, folder;
  };
  // An empty edit gives the work folder. A relative name resolves under it. Repeated trailing
  // separators collapse to one. Any other path gets a trailing separator of the kind it already
  // uses.
  const Case cases[] = {
      {"", w},                                   // the work folder
      {"loads", w + "loads/"},                   // a subfolder by its name
      {w + "loads//", w + "loads/"},             // one trailing separator
      {"/no/such/folder", "/no/such/folder/"},   // any other folder by its path
      {"C:\\data\\loads", "C:\\data\\loads\\"},  // its own kind of separator
  };
  for (const Case& c : cases) EXPECT_EQ(HourlyFolder(c.edit, w), c.folder) << c.edit;
}

// The hourly window's file names and folder reach the design through the transfer.
TEST_F(InputTransfer, GetInputTakesTheHourlyFileNamesAndFolder) {
  // `Edit1` to `Edit5` map to the A, heat, cool, DHW and C files. The stale stored names and
  // folder show that each is replaced, including by an empty name.
  s.env.paths.WorkDir = "/work/folder/";
  THourlyFormState& h = s.win.HourlyForm;
  h.Edit1 = "a";
  h.Edit2 = "heat.dat";
  h.Edit3 = "";
  h.Edit4 = "dhw";
  h.Edit5 = "c.txt";
  h.EditDir = "/loads";
  s.design.sim.HourlyFileA = s.design.sim.HourlyFileHeat = s.design.sim.HourlyFileCool =
      "stale.txt";
  s.design.sim.HourlyDir = "/stale/";
  ASSERT_TRUE(GetInput(s));
  EXPECT_EQ(s.design.sim.HourlyFileA, "a.txt");
  EXPECT_EQ(s.design.sim.HourlyFileHeat, "heat.dat");
  EXPECT_EQ(s.design.sim.HourlyFileCool, "");
  EXPECT_EQ(s.design.sim.HourlyFileDHW, "dhw.txt");
  EXPECT_EQ(s.design.sim.HourlyFileC, "c.txt");
  EXPECT_EQ(s.design.sim.HourlyDir, "/loads/");
}

// Every field moved away from what the design holds, so that anything stored
// before a refusal would show.
class RefusedInput : public InputTransfer {
 protected:
  // Every field is moved away from the stored design, so that any write before a refusal would
  // change `Stored()`.
  void SetUp() override {
    InputTransfer::SetUp();
    TWindowState& w = s.win;
    w.GroundPropForm = {2.5, 2.4, 7, 0.05};
    w.BoreHEForm.Depth = 150;
    w.BoreHEForm.Space = 6;
    w.BoreHEForm.Diam = 140;
    w.BoreHEForm.FILLTC = 1.5;
    w.BoreHEForm.Config = 1;
    w.BoreHEForm.RGFlow = 0;
    w.BoreHEForm.VolFlow = 1.2;
    w.BTRForm = {0.08, 0.3};
    w.HCFForm = {0.6, 4180, 998, 0.001, 0};
    w.BaseLoadForm.AnnHeat = 40;
    w.FluidTconsForm = {-3, 18, false};
    auto kept = std::make_shared<KeptRun>();  // a run kept
    kept->result.res.MinTfCheck = -7;
    kept->result.run.ResistancesComputed = true;
    s.lastRun = kept;
    // A stored flow and count of 0 leave a series factor of 0 no earlier flow to keep, so that
    // case is refused here.
    s.design.bh.FlowPerBorehole = 0;  // as after start-up: no flow known yet
    s.design.bh.NumBoreholes = 0;
    s.win.BoreHEForm.LabelQbh = "before";
    // Snapshot that every refusal must leave unchanged.
    before = Stored();
  }

  // Everything the input transfer may write.
  std::vector<std::string> Stored() const {
    std::vector<std::string> v;
    auto f = [&](float x) { v.push_back(std::to_string(x)); };
    f(s.design.sim.tfluid_min_required);
    f(s.design.sim.tfluid_max_required);
    v.push_back(s.design.sim.include_peak_load ? "peak" : "no peak");
    f(s.design.ground.ThermCondGround);
    f(s.design.ground.HeatCap);
    f(s.design.ground.InitGroundSurfTemp);
    f(s.design.ground.GeothermalHeatFlux);
    for (float x :
         {s.design.bh.BHDepth, s.design.bh.B, s.design.bh.PipeDiam, s.design.bh.PipeThick,
          s.design.bh.PipeThCond, s.design.bh.LinOutDiam, s.design.bh.LinThick,
          s.design.bh.LinThCond, s.design.bh.mc, s.design.bh.BoreholeDiam, s.design.bh.UPipeDiam,
          s.design.bh.UPipeThick, s.design.bh.UPipeThCond, s.design.bh.UPipeShankSpace,
          s.design.bh.ThermCondFill, s.design.bh.bore_rb_const, s.design.bh.bore_ra_const,
          s.design.bh.FlowPerBorehole})
      f(x);
    v.push_back(std::to_string(s.design.bh.NumBoreholes));
    for (float x :
         {s.design.fluid.hc_thermcond, s.design.fluid.hc_heatcap, s.design.fluid.hc_dens,
          s.design.fluid.hc_visc, s.design.fluid.hc_freeze, s.design.load.annual_heat_load,
          s.design.load.annual_cool_load, s.design.load.AnnualDHW})
      f(x);
    v.push_back(s.lastRun->result.run.ResistancesComputed ? "computed" : "not computed");
    v.push_back(s.win.BoreHEForm.LabelQbh);
    return v;
  }

  std::vector<std::string> before;
};

// Accepting the fixture's input changes the snapshot, so an unchanged snapshot in the refusal
// tests is meaningful.
TEST_F(RefusedInput, TheUntouchedFixtureIsAccepted) {
  ASSERT_TRUE(GetInput(s));
  EXPECT_NE(Stored(), before);
}

// What the transfer makes of the forms is known before a run, without a box and without
// writing the document: GetInput then stores exactly that design. A refused value is named
// as GetInput names it.
TEST_F(RefusedInput, TheDesignOfTheFormsIsWhatGetInputStoresAndWritesNothing) {
  // The English pass starts from the design stored by the SI pass, so each pass checks one more
  // transfer.
  for (bool english : {false, true}) {
    SCOPED_TRACE(english ? "English" : "SI");
    if (english) UseEnglishUnits();
    const TDesign was = s.design;
    const std::vector<std::string> stored = Stored();
    // `InputDesignOf` must succeed without writing the design, the snapshot or a box. Its design
    // must differ from the stored one, and `GetInput` must then store exactly that design and
    // label.
    const TInputDesign in = InputDesignOf(s);
    EXPECT_TRUE(in.ok()) << in.problem;
    EXPECT_TRUE(s.design == was);
    EXPECT_EQ(Stored(), stored);
    EXPECT_FALSE(in.design == was);
    ASSERT_TRUE(GetInput(s));
    EXPECT_TRUE(s.design == in.design);
    EXPECT_EQ(s.win.BoreHEForm.LabelQbh, in.LabelQbh);
  }
  EXPECT_TRUE(ui.boxes.empty());

  // A spacing of 0: `InputDesignOf` reports the problem text without a box, and `GetInput` shows
  // exactly that text as its one box.
  s.win.BoreHEForm.Space = 0;
  const TDesign was = s.design;
  const TInputDesign refused = InputDesignOf(s);
  EXPECT_EQ(refused.problem, "Borehole spacing must be larger than 0: 0");
  EXPECT_TRUE(ui.boxes.empty());
  EXPECT_TRUE(s.design == was);
  EXPECT_FALSE(GetInput(s));
  ASSERT_EQ(ui.boxes.size(), 1u);
  EXPECT_EQ(ui.boxes[0].text, refused.problem);
}

TEST_F(RefusedInput, LimitsOutOfOrderStopTheRun) {
  for (bool english : {false, true}) {
    SCOPED_TRACE(english ? "English" : "SI");
    if (english) UseEnglishUnits();
    // Boxes from the SI pass are cleared so each pass counts its own single box.
    ui.boxes.clear();
    // Equal limits are refused; the maximum must be strictly larger.
    s.win.FluidTconsForm.Tfluidmin = 40;
    s.win.FluidTconsForm.Tfluidmax = 40;
    EXPECT_FALSE(GetInput(s));
    ASSERT_EQ(ui.boxes.size(), 1u);
    EXPECT_EQ(ui.boxes[0].text, "Tmax must be larger than Tmin");
    EXPECT_EQ(ui.boxes[0].kind, MsgKind::Information);
    EXPECT_EQ(ui.boxes[0].buttons, MsgButtons::Ok);
    EXPECT_EQ(Stored(), before);
    // The stored limits stay at their defaults, −5 and 15.
    EXPECT_FLOAT_EQ(s.design.sim.tfluid_min_required, -5);
    EXPECT_FLOAT_EQ(s.design.sim.tfluid_max_required, 15);
  }
}

TEST_F(RefusedInput, ValuesALaterStepCannotUseStopTheRunAndChangeNothing) {
  const double nan = std::numeric_limits<double>::quiet_NaN();
  const double inf = std::numeric_limits<double>::infinity();
  struct Case {
    std::function<void(DocumentState&)> edit;
    const char* message;
  };
  // Each case makes one value unusable and expects one information box naming it in this exact
  // form. NaN and infinity print as "NaN" and "INF".
  const Case cases[] = {
      {[](DocumentState& e) { e.win.BoreHEForm.VolFlow = 0; }, "Flow must be larger than 0: 0"},
      {[](DocumentState& e) { e.win.BoreHEForm.VolFlow = -1.5; },
       "Flow must be larger than 0: -1.5"},
      {[](DocumentState& e) { e.win.BoreHEForm.VolFlowFac = -2; },
       "Series factor must be larger than 0: -2"},
      {[](DocumentState& e) { e.win.BoreHEForm.VolFlowFac = 0; },  // no earlier flow to keep
       "Series factor must be larger than 0: 0"},
      {[](DocumentState& e) { e.win.BoreHEForm.Space = 0; },
       "Borehole spacing must be larger than 0: 0"},
      {[](DocumentState& e) { e.win.BoreHEForm.Space = 1e-60; },  // 0 once stored
       "Borehole spacing must be larger than 0: 1e-60"},
      {[](DocumentState& e) { e.win.BoreHEForm.Diam = -110; },
       "Borehole diameter must be larger than 0: -110"},
      {[](DocumentState& e) { e.win.BoreHEForm.Depth = -5; },
       "Borehole depth must not be negative: -5"},
      {[](DocumentState& e) { e.win.BoreHEForm.Depth = 1e300; },  // beyond a stored float
       "Borehole depth is not a valid number: 1e+300"},
      {[](DocumentState& e) { e.win.GroundPropForm.TC = 0; },
       "Ground thermal conductivity must be larger than 0: 0"},
      {[](DocumentState& e) { e.win.GroundPropForm.VHC = 0; },
       "Ground volumetric heat capacity must be larger than 0: 0"},
      {[nan](DocumentState& e) { e.win.GroundPropForm.GST = nan; },
       "Ground surface temperature is not a valid number: NaN"},
      {[](DocumentState& e) { e.win.BoreHEForm.FILLTC = -0.6; },
       "Filling thermal conductivity must be larger than 0: -0.6"},
      {[](DocumentState& e) { e.win.BoreHEForm.UPTC = 0; },
       "U-pipe wall conductivity must be larger than 0: 0"},
      {[](DocumentState& e) { e.win.BoreHEForm.UPW = 16; },
       "U-pipe wall thickness must be less than half its diameter: 16"},
      {[](DocumentState& e) { e.win.BoreHEForm.UPShankSpac = 0; },
       "Shank spacing must be larger than 0: 0"},
      {[](DocumentState& e) {
         // Selecting the coaxial type makes the inner pipe fields the ones that are checked.
         e.win.BoreHEForm.ComboBox1 = 0;
         e.win.BoreHEForm.IPTC = 0;
       },
       "Inner pipe wall conductivity must be larger than 0: 0"},
      {[](DocumentState& e) {
         e.win.BoreHEForm.ComboBox1 = 0;
         e.win.BoreHEForm.IPD = 95;
       },
       "The inner pipe must fit inside the outer pipe: 95"},
      {[](DocumentState& e) { e.win.HCFForm.TC = 0; },
       "Fluid thermal conductivity must be larger than 0: 0"},
      {[](DocumentState& e) { e.win.HCFForm.SHC = 0; },
       "Fluid specific heat capacity must be larger than 0: 0"},
      {[](DocumentState& e) { e.win.HCFForm.Dens = 0; }, "Fluid density must be larger than 0: 0"},
      {[](DocumentState& e) { e.win.HCFForm.Visc = -0.001; },
       "Fluid viscosity must be larger than 0: -0.001"},
      {[inf](DocumentState& e) { e.win.BaseLoadForm.AnnHeat = inf; },
       "Annual heating energy is not a valid number: INF"},
      {[](DocumentState& e) { e.win.BaseLoadForm.SPF_Heat = 0; },
       "SPF heating must be larger than 0: 0"},
      {[](DocumentState& e) {
         // `RGGroup` 1 makes the given internal resistance count, so a value of 0 is checked and
         // refused.
         e.win.BTRForm.RGGroup = 1;
         e.win.BTRForm.Inter = 0;
       },
       "Internal resistance Ra must be larger than 0: 0"},
      {[](DocumentState& e) { e.win.BoreHEForm.Config = 3; }, "Config must be between 0 and 2: 3"},
      {[](DocumentState& e) { e.win.BoreHEForm.Config = -1; },
       "Config must be between 0 and 2: -1"},
      {[](DocumentState& e) { e.win.BoreHEForm.ComboBox1 = 4; },
       "Pipe type must be COAXIAL, SINGLE-U, DOUBLE-U or TRIPLE-U: 4"},
      {[](DocumentState& e) { e.win.BoreHEForm.ComboBox1 = -1; },
       "Pipe type must be COAXIAL, SINGLE-U, DOUBLE-U or TRIPLE-U: -1"},
      {[](DocumentState& e) { e.design.bh.multipoles = 11; },
       "Multipoles must be between 0 and 10: 11"},
      {[](DocumentState& e) { e.design.bh.multipoles = -1; },
       "Multipoles must be between 0 and 10: -1"},
      {[](DocumentState& e) { e.win.SimPeriodForm.Cycles = 0; },
       "Simulation period must be between 1 and 100 years: 0"},
      {[](DocumentState& e) { e.win.SimPeriodForm.Cycles = 101; },
       "Simulation period must be between 1 and 100 years: 101"},
      {[](DocumentState& e) { e.win.SimPeriodForm.start = 0; },
       "Start month must be between 1 and 12: 0"},
      {[](DocumentState& e) { e.win.SimPeriodForm.start = 13; },
       "Start month must be between 1 and 12: 13"},
      {[nan](DocumentState& e) { e.win.FluidTconsForm.Tfluidmax = nan; },
       "Maximum mean fluid temperature is not a valid number: NaN"},
      {[](DocumentState& e) {
         // An empty g-function database is refused before any configuration can be looked up.
         e.env.gf.GfuncDB.clear();
         e.env.gf.GfuncLastRec = -1;
       },
       "No borehole configurations are loaded (g-function database)"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.message);
    // Each case starts over: the state is reset in place and `SetUp` rebuilds the fixture, clears
    // the boxes and retakes the snapshot.
    s = DocumentState{};
    SetUp();
    c.edit(s);
    EXPECT_FALSE(GetInput(s));
    ASSERT_EQ(ui.boxes.size(), 1u);
    EXPECT_EQ(ui.boxes[0].text, c.message);
    EXPECT_EQ(ui.boxes[0].kind, MsgKind::Information);
    EXPECT_EQ(Stored(), before);
  }
}

// Each input field has its own row of ranges, a real range in both unit systems; a field
// without a row is refused loudly, never answered with another field's range.
TEST(InputRanges, EveryFieldHasItsOwnRowAndAFieldWithoutOneIsRefused) {
  // Every field below `End` must find a row that names that same field and spans a non-empty range
  // in both unit systems.
  for (int i = 0; i < static_cast<int>(InputField::End); ++i) {
    SCOPED_TRACE(i);
    const auto f = static_cast<InputField>(i);
    const InputRange& r = RangeOf(f);
    EXPECT_EQ(r.field, f);
    EXPECT_LT(r.siMin, r.siMax);
    EXPECT_LT(r.engMin, r.engMax);
  }
  // `End` and −1 have no row, and each lookup throws `std::logic_error` instead of returning
  // another row.
  for (const auto f : {InputField::End, static_cast<InputField>(-1)}) {
    EXPECT_THROW(RangeOf(f), std::logic_error);
    EXPECT_THROW(InputRangeText(f, false), std::logic_error);
    EXPECT_THROW(InInputRange(f, 0, true), std::logic_error);
  }
}

// The check before a run judges the design the transfer made by the same table as the
// dialogs, in the unit system the fields show: each value outside its range named with
// its range; the bounds themselves pass, also after the conversion from English units.
TEST(DesignRanges, EveryValueOutsideTheTableIsNamed) {
  // A default design passes in both unit systems. `CheckDesignRanges` returns an empty string when
  // nothing lies out of range.
  TDesign d;
  EXPECT_TRUE(DesignValuesOutOfRange(d, false).empty());
  EXPECT_TRUE(DesignValuesOutOfRange(d, true).empty());
  EXPECT_TRUE(CheckDesignRanges(d, false).empty());

  struct Case {
    std::function<void(TDesign&)> set;
    bool english;
    std::string named;  // empty: within the range
  };
  // Each value is named in the field's unit with its range. For example, 25 W/(m·K) shows as
  // 14.4448 Btu/(h·ft·°F) against 11.6, and 400000 passes in SI but shows as 1364860 megaBtu in
  // English units.
  const Case cases[] = {
      {[](TDesign& x) { x.ground.ThermCondGround = 98765; }, false,
       "ground thermal conductivity 98765 W/(m\u00b7K) (0 to 20 W/(m\u00b7K))"},
      {[](TDesign& x) { x.ground.ThermCondGround = 20; }, false, ""},
      // 11.6 Btu/(h·ft·°F), the English bound, lies beyond 20 W/(m·K).
      {[](TDesign& x) { x.ground.ThermCondGround = static_cast<float>(11.6 * 1.73073); }, true, ""},
      {[](TDesign& x) { x.ground.ThermCondGround = 25; }, true,
       "ground thermal conductivity 14.4448 Btu/(h\u00b7ft\u00b7\u00b0F) (0 to 11.6 "
       "Btu/(h\u00b7ft\u00b7\u00b0F))"},
      {[](TDesign& x) { x.ground.HeatCap = 2.0e7f; }, false,
       "ground volumetric heat capacity 20 MJ/(m\u00b3\u00b7K) (0 to 10 MJ/(m\u00b3\u00b7K))"},
      {[](TDesign& x) { x.bh.BoreholeDiam = 1.5f; }, false,
       "borehole diameter 1500 mm (0 to 1000 mm)"},
      {[](TDesign& x) { x.fluid.hc_dens = 50; }, false,
       "fluid density 50 kg/m\u00b3 (100 to 3000 kg/m\u00b3)"},
      {[](TDesign& x) { x.sim.tfluid_max_required = 150; }, false,
       "maximum mean fluid temperature 150 \u00b0C (-60 to 100 \u00b0C)"},
      // Each pipe named as its dialog names it; a pipe of the heat exchanger not in use
      // is not checked.
      {[](TDesign& x) {
         x.bh.PipeType = "COAXIAL";
         x.bh.PipeDiam = 0.6f;
       },
       false, "inner pipe outer diameter 600 mm (0 to 500 mm)"},
      {[](TDesign& x) {
         x.bh.PipeType = "COAXIAL";
         x.bh.LinThick = 0.2f;
       },
       false, "outer pipe wall thickness 200 mm (0 to 100 mm)"},
      {[](TDesign& x) { x.bh.LinThick = 0.2f; }, false, ""},
      {[](TDesign& x) {
         x.bh.PipeType = "COAXIAL";
         x.bh.UPipeShankSpace = 2;
       },
       false, ""},
      {[](TDesign& x) { x.bh.UPipeThCond = 600; }, false,
       "U-pipe wall conductivity 600 W/(m\u00b7K) (0 to 500 W/(m\u00b7K))"},
      // An annual energy as its field shows it: megaBtu in English units.
      {[](TDesign& x) { x.load.annual_heat_load = 400000; }, false, ""},
      {[](TDesign& x) { x.load.annual_heat_load = 400000; }, true,
       "annual heating energy 1364860 megaBtu (0 to 1000000 megaBtu)"},
      {[](TDesign& x) { x.load.MonthlyCoolPeakLoad[8] = 2e6f; }, false,
       "peak power 2000000 kW (0 to 1000000 kW)"},
      {[](TDesign& x) { x.load.MonthlyHeatDuration[1] = 200; }, true,
       "peak duration 200 h (0 to 169 h)"},
      {[](TDesign& x) { x.ground.InitGroundSurfTemp = std::nanf(""); }, false,
       "ground surface temperature nan \u00b0C (-50 to 50 \u00b0C)"},
  };
  for (const Case& c : cases) {
    // A fresh default design for each case, so exactly one value is off.
    TDesign x;
    c.set(x);
    const std::vector<std::string> out = DesignValuesOutOfRange(x, c.english);
    if (c.named.empty()) {
      EXPECT_TRUE(out.empty()) << out.front();
      continue;
    }
    ASSERT_EQ(out.size(), 1u) << c.named;
    EXPECT_EQ(out[0], c.named);
    // The refusal wraps the named lines in a fixed opening and closing text, with blank lines
    // between them.
    EXPECT_EQ(CheckDesignRanges(x, c.english),
              "The run is refused: a value lies outside the range a real installation can "
              "have.\n\n" +
                  c.named + "\n\nPlease correct it before a run.");
  }
}

// "Change units only" on a new project reads the pipes' millimetres as inches: the
// refusal names each pipe field of the heat exchanger in use as the borehole dialog does,
// so that the user finds which to correct, and none of the other heat exchanger.
TEST_F(InputTransfer, RefusalAfterChangeUnitsOnlyNamesEachPipeFieldInUse) {
  // After `ChangeUnitsOnly`, the new project's millimetre pipe sizes are read as inches, so each
  // pipe field exceeds its inch range.
  const std::vector<std::string> coaxial = {
      "\ninner pipe outer diameter 50 inch (0 to 19.7 inch)\n",
      "\nouter pipe outer diameter 100 inch (0 to 19.7 inch)\n",
      "\ninner pipe wall thickness 4.6 inch (0 to 3.94 inch)\n",
      "\nouter pipe wall thickness 4 inch (0 to 3.94 inch)\n"};
  const std::vector<std::string> upipe = {"\nU-pipe outer diameter 32 inch (0 to 19.7 inch)\n"};
  ChangeUnitsOnly(s);
  // Type 0 is coaxial: only its four pipe lines may appear, and the U-pipe line must not. Types 1
  // to 3 show the reverse.
  for (int type : {0, 1, 2, 3}) {
    s.win.BoreHEForm.ComboBox1 = type;
    // The design that `InputDesignOf` makes from the forms is checked in English units, as the
    // fields now show.
    const std::string refusal = CheckDesignRanges(InputDesignOf(s).design, true);
    for (const std::string& line : coaxial)
      EXPECT_EQ(refusal.find(line) != std::string::npos, type == 0) << line << "in\n" << refusal;
    for (const std::string& line : upipe)
      EXPECT_EQ(refusal.find(line) != std::string::npos, type != 0) << line << "in\n" << refusal;
    // No line may use the bare name "pipe"; each field is named as the borehole dialog names it.
    EXPECT_EQ(refusal.find("\npipe "), std::string::npos) << refusal;
  }
}

}  // namespace
}  // namespace jyx
