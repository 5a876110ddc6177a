/*
 * Checks that SetDefaultInput returns a DocumentState to the values of a new project. The fixture
 * owns one state wired to a recording UI, and Disturb first pushes the design structs, dialog
 * fields, flags, path lists and kept run away from their defaults. Each test then resets the state
 * and compares the design, the dialog fields and the UI calls it records. A few things survive the
 * reset: the debug switch, hourly files, unit system, language text, borehole count and flow per
 * borehole. The last tests tie the reset to the design structs' own initialisers and to
 * NetGroundLoadsFromAnnual.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "document/defaults.h"
#include "document/documentstate.h"
#include "document/inputtransfer.h"
#include "tests/support/recordingui.h"

namespace jyx {
namespace {

class Defaults : public ::testing::Test {
 protected:
  // st is declared before s, and members are initialised in that order, so s binds to an object
  // that already exists; swapping the two lines would dereference an empty pointer.
  std::unique_ptr<DocumentState> st = std::make_unique<DocumentState>();
  DocumentState& s = *st;
  // Counts what SetDefaultInput asks of the user interface, so tests can check how often each
  // window action happens.
  test::RecordingUi ui;

  // Every test starts with SetDefaultInput reporting to this recorder; the unit-label test swaps
  // in a new recorder on each pass.
  void SetUp() override { s.ui = &ui; }

  // A project that was edited and run: every value differs from a new project's.
  void Disturb() {
    s.design.ground = {1.1f, 1.0e6f, 3.0f, 0.1f};
    s.design.bh.PipeType = "COAXIAL";
    s.design.bh.BHDepth = 250.0f;
    s.design.bh.B = 6.0f;
    s.design.bh.BoreholeDiam = 0.14f;
    s.design.bh.UPipeDiam = 0.04f;
    s.design.bh.ThermCondFill = 2.0f;
    s.design.bh.mc = 0.01f;
    s.design.bh.bore_rb = 0.2f;
    s.design.bh.bore_ra_const = 0.9f;
    s.design.bh.multipoles = 3;
    s.design.bh.calculate_borehole_resistance = false;
    s.design.bh.internal_heat_transfer = false;
    s.design.bh.RecNum = 42;
    s.design.bh.ConfigName = "42: 6x7, rectangle";
    // A kept run gives the reset something to drop, and DesignDataGoBackToANewProject checks that
    // lastRun ends up empty.
    auto kept = std::make_shared<KeptRun>();  // a run kept
    kept->result.rv.BHRadius = 0.07f;
    kept->result.rv.StartYearIndex = 4;
    s.lastRun = kept;
    s.design.fluid = {0.6f, 4180.0f, 998.0f, 0.001f, 0.0f};
    s.design.load.baseloadenergy_mode = true;
    s.design.load.annual_heat_load = 99.0f;
    s.design.load.annual_cool_load = 7.0f;
    s.design.load.AnnualDHW = 1.0f;
    // All three SPFs get kDirectSPF, so a reset that misses any one of them fails the expected SPF
    // of 3.
    s.design.load.SPF_Heat = s.design.load.SPF_Cool = s.design.load.SPF_DHW = kDirectSPF;
    s.design.load.MonthlyCoolFactor.fill(0.5f);
    s.design.load.MonthlyCoolLoad.fill(4.0f);
    s.design.load.MonthlyHeatPeakLoad.fill(30.0f);
    s.design.load.MonthlyCoolDuration.fill(6.0f);
    s.win.PeakForm.MonthlyHeatPeakLoad.fill(30.0f);
    s.win.BaseLoadForm.SPF_Heat = kDirectSPF;
    s.win.BaseLoadForm.MonthlyCoolFactor.fill(0.5f);
    s.win.BaseLoadForm.MonthlyCoolLoad.fill(4.0f);
    s.win.PeakForm.MonthlyCoolDuration.fill(6.0f);
    s.design.sim.max_number_of_cycles = 50;
    s.design.sim.start_month = 1;
    s.design.sim.ShowResultsAfter = 10;
    s.design.sim.tfluid_min_required = -2.0f;
    s.design.sim.include_peak_load = false;
    s.design.sim.MaxSpacing = 12.0f;
    s.flags.ProjectSaved = false;
    s.flags.ShowChartsOnSolve = false;
    s.flags.OutputShown = true;
    // Row 4 and note 2 are single entries that the reset must restore to -1 and an empty line.
    s.env.paths.PickListRow[4] = 7;
    s.env.paths.MemoNotes[2].TextLine = "note";
    TWindowState& w = s.win;
    w.HourlyForm.CB_SolveHours = true;
    w.GroundPropForm = {2.0, 1.5, 10, 0.08};
    w.BoreHEForm.Depth = 300;
    w.BoreHEForm.Diam = 152;
    w.BoreHEForm.VolFlow = 9;
    w.BoreHEForm.VolFlowFac = 3;
    w.BoreHEForm.RGFlow = 0;
    w.BoreHEForm.UPShankSpac = 80;
    // The reset must put this back to 1, the single-U entry.
    w.BoreHEForm.ComboBox1 = 0;  // coaxial
    w.BTRForm = {0.3, 0.7, 1, false};
    w.SimPeriodForm = {50, 1, 10};
    w.HCFForm = {0.6, 4180, 998, 0.001, 0};
    w.BaseLoadForm.AnnHeat = 40;
    w.BaseLoadForm.RadioGroup1 = 1;
    w.BaseLoadForm.CBDirectHeat = w.BaseLoadForm.CBDirectCool = true;
    w.FluidTconsForm = {-1, 25, false};
    w.CostForm.CurrStr = "SEK";
    w.CostForm.Cost_Borrning_per_m = 250;
    w.CostForm.L_JordBorr = 4;
  }
};

// Each month's ground load is annual heat × that month's heat share × (SPF - 1)/SPF, plus
// AnnualDHW/12 × (SPF - 1)/SPF, with SPF 3 and no cooling.
TEST_F(Defaults, GroundLoadOfANewProjectFollowsTheDefaultHeatingProfile) {
  Disturb();
  SetDefaultInput(s);
  // 16.2 MWh × 0.155 × (3 - 1)/3 + 5/12 × 2/3 = 1.6740 + 0.2778
  EXPECT_NEAR(s.design.load.MonthlyGroundLoad[1], 1.9518f, 5e-5);
  // June has no heating: hot water alone
  EXPECT_NEAR(s.design.load.MonthlyGroundLoad[6], 0.27778f, 5e-6);
  // December: 16.2 × 0.144 × 2/3 + 0.27778
  EXPECT_NEAR(s.design.load.MonthlyGroundLoad[12], 1.83298f, 5e-5);
  EXPECT_NEAR(s.design.load.MonthlyHeatLoad[1], 2.511f, 1e-6);
  // Months run from index 1 to 12, and the twelve heat shares of the default profile must add up
  // to one.
  double shares = 0;
  for (int m = 1; m <= 12; ++m) {
    shares += s.design.load.MonthlyHeatFactor[m];
    EXPECT_EQ(s.design.load.MonthlyCoolFactor[m], 0.0f);
    EXPECT_EQ(s.design.load.MonthlyCoolLoad[m], 0.0f);
    EXPECT_EQ(s.design.load.MonthlyHeatPeakLoad[m], 0.0f);
    EXPECT_EQ(s.design.load.MonthlyCoolDuration[m], 0.0f);
    EXPECT_EQ(s.win.PeakForm.MonthlyHeatPeakLoad[m], 0.0f);
    EXPECT_EQ(s.win.BaseLoadForm.MonthlyCoolFactor[m], 0.0f);
    EXPECT_EQ(s.win.BaseLoadForm.MonthlyCoolLoad[m], 0.0f);
    // After the reset, the dialog copies of the heat shares and ground loads match the design
    // values exactly, not just nearly.
    EXPECT_EQ(s.win.BaseLoadForm.MonthlyHeatFactor[m], s.design.load.MonthlyHeatFactor[m]);
    EXPECT_EQ(s.win.BaseLoadForm.MonthlyGroundLoad[m], s.design.load.MonthlyGroundLoad[m]);
    EXPECT_EQ(s.win.PeakForm.MonthlyCoolDuration[m], 0.0f);
  }
  EXPECT_NEAR(shares, 1.0, 1e-6);
}

TEST_F(Defaults, DesignDataGoBackToANewProject) {
  Disturb();
  SetDefaultInput(s);
  EXPECT_FALSE(s.lastRun);  // a new project has no run to show or export
  // Each row carries its field name, so a failed check in the loop shows which field is wrong.
  struct Row {
    const char* name;
    double actual, expected;
  };
  const Row rows[] = {
      {"ThermCondGround", s.design.ground.ThermCondGround, 3.5},
      {"HeatCap", s.design.ground.HeatCap, 2160000},
      {"InitGroundSurfTemp", s.design.ground.InitGroundSurfTemp, 8},
      {"GeothermalHeatFlux", s.design.ground.GeothermalHeatFlux, 0.06},
      {"BHDepth", s.design.bh.BHDepth, 110},
      {"B", s.design.bh.B, 10},
      {"BoreholeDiam", s.design.bh.BoreholeDiam, 0.11},
      {"UPipeDiam", s.design.bh.UPipeDiam, 0.032},
      {"ThermCondFill", s.design.bh.ThermCondFill, 0.6},
      {"mc", s.design.bh.mc, 0},
      {"bore_rb", s.design.bh.bore_rb, 0.05919},
      {"bore_ra", s.design.bh.bore_ra, 0.1678},
      {"bore_ra_const", s.design.bh.bore_ra_const, 0.5},
      {"multipoles", double(s.design.bh.multipoles), 10},
      {"hc_thermcond", s.design.fluid.hc_thermcond, 0.48},
      {"hc_heatcap", s.design.fluid.hc_heatcap, 3795},
      {"hc_dens", s.design.fluid.hc_dens, 1052},
      {"hc_visc", s.design.fluid.hc_visc, 0.0052},
      {"hc_freeze", s.design.fluid.hc_freeze, -14},
      {"annual_heat_load", s.design.load.annual_heat_load, 16.2},
      {"annual_cool_load", s.design.load.annual_cool_load, 0},
      {"AnnualDHW", s.design.load.AnnualDHW, 5},
      {"SPF_Heat", s.design.load.SPF_Heat, 3},
      {"SPF_DHW", s.design.load.SPF_DHW, 3},
      {"SPF_Heat field", s.win.BaseLoadForm.SPF_Heat, 3},
      {"max_number_of_cycles", double(s.design.sim.max_number_of_cycles), 25},
      {"start_month", double(s.design.sim.start_month), 9},
      {"ShowResultsAfter", double(s.design.sim.ShowResultsAfter), 0},
      {"tfluid_min_required", s.design.sim.tfluid_min_required, -5},
      {"tfluid_max_required", s.design.sim.tfluid_max_required, 15},
      {"MaxSpacing", s.design.sim.MaxSpacing, 3},
      {"SecondsPerYear", s.design.sim.SecondsPerYear, 31536000},
  };
  // The tolerance grows with the size of the value. For HeatCap 2160000 it allows about 2.16,
  // which fits float storage; for values near zero it stays about 1e-6.
  for (const Row& r : rows)
    EXPECT_NEAR(r.actual, r.expected, 1e-6 * (1 + std::abs(r.expected))) << r.name;
  EXPECT_EQ(s.design.bh.PipeType, "SINGLE-U");
  EXPECT_TRUE(s.design.bh.calculate_borehole_resistance);
  EXPECT_TRUE(s.design.bh.internal_heat_transfer);
  EXPECT_FALSE(s.design.load.baseloadenergy_mode);
  EXPECT_TRUE(s.design.sim.include_peak_load);
  EXPECT_TRUE(s.flags.ProjectSaved);
  EXPECT_TRUE(s.flags.ShowChartsOnSolve);
  EXPECT_FALSE(s.flags.OutputShown);
  EXPECT_EQ(s.env.paths.PickListRow[4], -1);
  EXPECT_EQ(s.env.paths.MemoNotes[2].TextLine, "");
}

// The dialogs hold display units rather than the design's SI base units. Borehole diameter 0.11 m
// shows as 110 mm, and HeatCap 2160000 shows as VHC 2.16, which is the same value divided by 1e6.
TEST_F(Defaults, DialogFieldsShowANewProjectInSIDisplayUnits) {
  Disturb();
  SetDefaultInput(s);
  const TWindowState& w = s.win;
  EXPECT_EQ(w.BoreHEForm.Diam, 110);   // mm
  EXPECT_EQ(w.BoreHEForm.Depth, 110);  // m
  EXPECT_EQ(w.BoreHEForm.VolFlow, 2.0);
  EXPECT_EQ(w.BoreHEForm.VolFlowFac, 1);
  EXPECT_EQ(w.BoreHEForm.RGFlow, 1);  // per borehole
  EXPECT_EQ(w.BoreHEForm.UPShankSpac, 70);
  EXPECT_DOUBLE_EQ(w.GroundPropForm.VHC, 2.16);
  EXPECT_EQ(w.GroundPropForm.GST, 8);
  EXPECT_EQ(w.BTRForm.FG, 0.1);
  EXPECT_EQ(w.BTRForm.Inter, 0.5);
  EXPECT_EQ(w.BTRForm.RGGroup, 0);  // calculated resistances
  EXPECT_TRUE(w.BTRForm.account);
  EXPECT_EQ(w.SimPeriodForm.Cycles, 25);
  EXPECT_EQ(w.SimPeriodForm.start, 9);
  EXPECT_EQ(w.SimPeriodForm.Startyear, 0);
  EXPECT_EQ(w.HCFForm.SHC, 3795);
  EXPECT_EQ(w.HCFForm.FP, -14);
  EXPECT_EQ(w.BaseLoadForm.AnnHeat, 16.2);
  EXPECT_EQ(w.BaseLoadForm.RadioGroup1, 0);
  EXPECT_EQ(w.BoreHEForm.ComboBox1, 1);  // single-U
  EXPECT_FALSE(w.BaseLoadForm.CBDirectHeat);
  EXPECT_FALSE(w.BaseLoadForm.CBDirectCool);
  EXPECT_EQ(w.FluidTconsForm.Tfluidmin, -5);
  EXPECT_EQ(w.FluidTconsForm.Tfluidmax, 15);
  EXPECT_TRUE(w.FluidTconsForm.Includepeakloads);
  EXPECT_FALSE(w.HourlyForm.CB_SolveHours);
  EXPECT_EQ(w.CostForm.CurrStr, "EUR");
  EXPECT_EQ(w.CostForm.Cost_Borrning_per_m, 0);
  EXPECT_EQ(w.CostForm.L_JordBorr, 0);
}

// The database holds three records, the last record index is 2, record 0 is named differently and
// the dialog points at 2. The reset still picks record 0 under its own fixed name.
TEST_F(Defaults, ConfigurationIsTheSingleBoreholeWhateverTheDatabaseHolds) {
  s.env.gf.GfuncDB.resize(3);
  s.env.gf.GfuncDB.edit(0).rName = "1 : 1x1, single";
  s.env.gf.GfuncLastRec = 2;
  Disturb();
  s.win.BoreHEForm.Config = 2;
  SetDefaultInput(s);
  EXPECT_EQ(s.design.bh.RecNum, 0);
  EXPECT_EQ(s.design.bh.ConfigName, "Single vertical borehole");
  EXPECT_EQ(s.win.BoreHEForm.Config, 0);  // the dialog's field, from which a run takes it
}

// Each of these values is set away from normal before the reset, so an unchanged value shows that
// SetDefaultInput left it alone.
TEST_F(Defaults, LeavesDebugSwitchHourlyFilesAndUnitSystem) {
  Disturb();
  s.flags.WriteDebugInfo = true;
  s.design.sim.HourlyFileHeat = "heat.txt";
  s.win.HourlyForm.Edit2 = "heat.txt";
  s.win.MainForm.SIunits1 = false;
  s.win.MainForm.Englishunits1 = true;
  s.env.text.LangOut[3] = "Text";
  SetDefaultInput(s);
  EXPECT_TRUE(s.flags.WriteDebugInfo);
  EXPECT_EQ(s.design.sim.HourlyFileHeat, "heat.txt");
  EXPECT_EQ(s.win.HourlyForm.Edit2, "heat.txt");
  EXPECT_TRUE(s.win.MainForm.Englishunits1);
  EXPECT_FALSE(s.win.MainForm.SIunits1);
  EXPECT_EQ(s.env.text.LangOut[3], "Text");
}

TEST_F(Defaults, ClearsTheWindowsOfThePreviousProjectAndRelabelsUnits) {
  // A new recorder on each pass makes each count cover a single reset. Each window action should
  // happen exactly once, and the flow and length labels should follow the unit system chosen for
  // that pass.
  for (bool english : {false, true}) {
    SCOPED_TRACE(english ? "English" : "SI");
    test::RecordingUi rec;
    s.ui = &rec;
    s.win.MainForm.SIunits1 = !english;
    s.win.MainForm.Englishunits1 = english;
    SetDefaultInput(s);
    EXPECT_EQ(rec.resultChartClears, 1);
    EXPECT_EQ(rec.optimisationResets, 1);
    EXPECT_EQ(rec.warningCloses, 1);
    EXPECT_EQ(rec.unitLabelApplications, 1);
    const std::string flow = english ? "US gal/min" : "l/s";
    EXPECT_EQ(rec.lastUnitFlowLabel, flow);
    EXPECT_EQ(s.env.units.UnitFlow, flow);
    EXPECT_EQ(s.win.BoreHEForm.Label22, flow);
    EXPECT_EQ(s.env.units.UnitLength, english ? "ft" : "m");
    // The reset shows no message box in either unit system.
    EXPECT_TRUE(rec.boxes.empty());
  }
}

// A default-constructed design is a new project: the one place that defines a new
// project's values is the design structs' initialisers, and SetDefaultInput puts them
// back, keeping only the borehole count, the flow per borehole and the hourly files.
TEST_F(Defaults, ADefaultConstructedDesignIsANewProject) {
  // A state built from scratch and then reset must equal a default-constructed TDesign field for
  // field.
  DocumentState fresh;
  SetDefaultInput(fresh);
  EXPECT_TRUE(fresh.design == TDesign{});

  Disturb();
  // These three values are meant to survive, so the expected design is a default one with only
  // these three set.
  s.design.bh.NumBoreholes = 9;
  s.design.bh.FlowPerBorehole = 0.0015f;
  s.design.sim.HourlyFileHeat = "heat.txt";
  SetDefaultInput(s);
  TDesign want;
  want.bh.NumBoreholes = 9;
  want.bh.FlowPerBorehole = 0.0015f;
  want.sim.HourlyFileHeat = "heat.txt";
  EXPECT_TRUE(s.design == want);
  // Clearing the kept hourly file breaks the equality, which shows that operator== compares that
  // field too.
  s.design.sim.HourlyFileHeat.clear();
  EXPECT_FALSE(s.design == want);
}

// The monthly loads of a new project agree with its annual loads. By hand: January
// heating 16.2 MWh · 0.155 = 2.511 MWh; ground load 2.511 · (3 - 1) / 3 + 5 / 12 · (3 - 1) / 3
// = 1.674 + 0.27778 = 1.95178 MWh; June has no heating, only hot water: 0.27778 MWh.
TEST_F(Defaults, MonthlyLoadsOfANewProjectFollowFromItsAnnualLoads) {
  // A default-constructed TLoadDesign already carries monthly loads derived from its annual
  // figures, with no call needed.
  const TLoadDesign ld;
  EXPECT_NEAR(ld.MonthlyHeatLoad[1], 2.511, 1e-6);
  EXPECT_NEAR(ld.MonthlyGroundLoad[1], 1.951778, 1e-6);
  EXPECT_NEAR(ld.MonthlyGroundLoad[6], 0.277778, 1e-6);
  float sum = 0;
  for (int m = 1; m <= 12; ++m) sum += ld.MonthlyHeatFactor[m];
  EXPECT_NEAR(sum, 1.0, 1e-6);

  // Rebuilds the monthly loads from the annual ones and requires exact equality with the defaults.
  // Each heat load is annual heat × share, formed in long double and rounded once to float, so the
  // rounding must match the way the defaults were derived.
  TLoadDesign derived = ld;
  derived.MonthlyHeatLoad.fill(0);
  derived.MonthlyGroundLoad.fill(0);
  for (int m = 1; m <= 12; ++m)
    derived.MonthlyHeatLoad[m] =
        static_cast<float>(static_cast<long double>(ld.annual_heat_load) * ld.MonthlyHeatFactor[m]);
  // Fills the monthly ground loads from the monthly heat loads set just above, so those heat loads
  // must be in place before this call.
  NetGroundLoadsFromAnnual(derived, ld.annual_heat_load, ld.annual_cool_load, ld.AnnualDHW);
  EXPECT_TRUE(derived == ld);
}

}  // namespace
}  // namespace jyx
