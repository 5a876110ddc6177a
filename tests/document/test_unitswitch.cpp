/*
 * Tests for switching a project between SI and English units. SetToEnglish and SetToSI convert
 * every dialog value that carries a unit, and the tests check each field against a factor-derived
 * number and again after the return trip. Further cases pin the rounding of whole-metre fields,
 * show that the input transfer and the cost total come out the same in both systems, and cover the
 * convert command against ChangeUnitsOnly. The fixture fills each form with its own values over a
 * two-record database and clears the recording UI, so each test sees only its own messages. A
 * final test runs the depth search in SI, in English and back, and needs a built database.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <memory>
#include <string>

#include "document/defaults.h"
#include "document/documentstate.h"
#include "document/inputtransfer.h"
#include "document/runstep.h"
#include "document/unitswitch.h"
#include "engine/gfuncdb.h"
#include "engine/rundriver.h"
#include "engine/texttables.h"
#include "studies/costs.h"
#include "tests/support/recordingui.h"

namespace jyx {
namespace {

// A project with a value of its own in every converted field, over a database of one
// single borehole and one line of four.
class UnitSwitch : public ::testing::Test {
 protected:
  std::unique_ptr<DocumentState> st = std::make_unique<DocumentState>();
  DocumentState& s = *st;
  // The recording UI collects message boxes and trace lines. SetUp clears both at its end, so only
  // the test's own calls remain in them.
  test::RecordingUi ui;

  // Record 0 has one borehole and record 1 has four. Config 1 below selects the line of four.
  void SetUp() override {
    s.ui = &ui;
    s.env.gf.GfuncDB.resize(2);
    s.env.gf.GfuncDB.edit(0).rNumberOfBoreholes = 1;
    s.env.gf.GfuncDB.edit(1).rNumberOfBoreholes = 4;
    s.env.gf.GfuncLastRec = 1;
    s.env.gf.GfuncLoaded = true;
    SetDefaultInput(s);

    TWindowState& w = s.win;
    // The aggregate order is TC, VHC, GST, GHF, as the field table reads them. Likewise HCFForm is
    // TC, SHC, Dens, Visc, FP and BTRForm is FG, Inter.
    w.GroundPropForm = {2.7, 2.4, 9.5, 0.07};
    TBoreHEFormState& b = w.BoreHEForm;
    b.Depth = 152.5;
    b.Space = 7.5;
    b.IPD = 40;
    b.IPW = 3.7;
    b.IPTC = 0.2;
    b.OPD = 110;
    b.OPW = 6.3;
    b.OPTC = 0.45;
    b.Res = 0.01;
    b.Diam = 115;
    b.VolFlow = 0.6;
    b.UPD = 40;
    b.UPW = 2.4;
    b.UPTC = 0.4;
    b.UPShankSpac = 75;
    b.FILLTC = 1.5;
    b.Config = 1;
    w.HCFForm = {0.44, 3840, 1060, 0.0066, -21};
    w.BTRForm = {0.08, 0.35};
    w.FluidTconsForm.Tfluidmin = -3.5;
    w.FluidTconsForm.Tfluidmax = 18;
    w.OptForm.Mywidth = 42;
    w.OptForm.Myheight = 25.5;
    w.OptForm.MyMinDepth = 60;
    w.OptForm.MyMaxDepth = 250;
    w.OptForm.MyMinSpacing = 3;
    w.OptForm.MyMaxSpacing = 30;
    w.OptForm.OvcNumericField_dec = 1;
    w.CostForm.Cost_fix = 5000;
    w.CostForm.Cost_Fix_per_BH = 1000;
    w.CostForm.Cost_Borrning_per_m = 50;
    w.CostForm.Cost_JordBorr_Fix_per_bh = 200;
    w.CostForm.Cost_JordBorr_per_m = 20;
    w.CostForm.L_JordBorr = 30;
    w.CostForm.Cost_Dike_per_m = 100;
    w.BaseLoadForm.AnnHeat = 120;
    w.BaseLoadForm.AnnCool = 40;
    w.BaseLoadForm.AnnDHW = 12;
    // Months run from 1 to 12. January heat is 11, and the ground load turns negative from month 8
    // on, so a sign is carried through the conversion.
    for (int m = 1; m <= 12; ++m) {
      s.win.BaseLoadForm.MonthlyHeatLoad[m] = 10.0f + static_cast<float>(m);
      s.win.BaseLoadForm.MonthlyCoolLoad[m] = static_cast<float>(m) / 4;
      s.win.BaseLoadForm.MonthlyGroundLoad[m] = 7.5f - static_cast<float>(m);
      s.win.PeakForm.MonthlyHeatPeakLoad[m] = 35.0f + static_cast<float>(m);
      s.win.PeakForm.MonthlyCoolPeakLoad[m] = 12.5f;
      s.win.PeakForm.MonthlyHeatDuration[m] = 6;
      s.win.PeakForm.MonthlyCoolDuration[m] = 8;
    }
    ui.boxes.clear();
    ui.trace.clear();
  }

  // Besides converting the values, the helper sets both unit menu flags, which GetInput and the
  // dialog checks read.
  void ToEnglish() {
    SetToEnglish(s);
    s.win.MainForm.SIunits1 = false;
    s.win.MainForm.Englishunits1 = true;
  }
};

// Every converted field, read through a pointer to member so that one table covers both
// directions; expected English values by hand from the conversion factors.
TEST_F(UnitSwitch, ConvertsEveryFieldToEnglishAndBack) {
  const DocumentState before = s;
  struct Field {
    const char* name;
    // Captureless lambdas convert to this plain function pointer, so one row reads its field from
    // either the current state or the snapshot.
    double (*get)(const DocumentState&);
    double english;
    double tol;
  };
  // Worked values: 9.5·9/5+32 = 49.1; 0.07·0.317 = 0.02219; 152.5/0.3048 = 500.328; 0.01·1.73073
  // for Res; 3840·2.3884e-4 = 0.9171456; 1060·0.06243 = 66.1758; -21 °C gives -5.8; 0.6·15.8503 =
  // 9.5102 for the flow; 50·0.3048 = 15.24 per foot; 11·3.41214 = 37.5336 for the January heat
  // load.
  const Field fields[] = {
      {"ground TC", [](const DocumentState& x) { return x.win.GroundPropForm.TC; }, 2.7 / 1.73073,
       1e-12},
      {"VHC", [](const DocumentState& x) { return x.win.GroundPropForm.VHC; }, 2.4e6 / 67065.6,
       1e-10},
      {"GST", [](const DocumentState& x) { return x.win.GroundPropForm.GST; }, 49.1, 1e-12},
      {"GHF", [](const DocumentState& x) { return x.win.GroundPropForm.GHF; }, 0.02219, 1e-12},
      {"Depth", [](const DocumentState& x) { return x.win.BoreHEForm.Depth; }, 500.3280839895,
       1e-9},
      {"Space", [](const DocumentState& x) { return x.win.BoreHEForm.Space; }, 24.6062992126, 1e-9},
      {"Diam", [](const DocumentState& x) { return x.win.BoreHEForm.Diam; }, 115 / 25.4, 1e-12},
      {"IPD", [](const DocumentState& x) { return x.win.BoreHEForm.IPD; }, 40 / 25.4, 1e-12},
      {"IPW", [](const DocumentState& x) { return x.win.BoreHEForm.IPW; }, 3.7 / 25.4, 1e-12},
      {"OPD", [](const DocumentState& x) { return x.win.BoreHEForm.OPD; }, 110 / 25.4, 1e-12},
      {"OPW", [](const DocumentState& x) { return x.win.BoreHEForm.OPW; }, 6.3 / 25.4, 1e-12},
      {"UPD", [](const DocumentState& x) { return x.win.BoreHEForm.UPD; }, 40 / 25.4, 1e-12},
      {"UPW", [](const DocumentState& x) { return x.win.BoreHEForm.UPW; }, 2.4 / 25.4, 1e-12},
      {"UPShankSpac", [](const DocumentState& x) { return x.win.BoreHEForm.UPShankSpac; },
       75 / 25.4, 1e-12},
      {"IPTC", [](const DocumentState& x) { return x.win.BoreHEForm.IPTC; }, 0.2 / 1.73073, 1e-12},
      {"OPTC", [](const DocumentState& x) { return x.win.BoreHEForm.OPTC; }, 0.45 / 1.73073, 1e-12},
      {"UPTC", [](const DocumentState& x) { return x.win.BoreHEForm.UPTC; }, 0.4 / 1.73073, 1e-12},
      {"FILLTC", [](const DocumentState& x) { return x.win.BoreHEForm.FILLTC; }, 1.5 / 1.73073,
       1e-12},
      {"Res", [](const DocumentState& x) { return x.win.BoreHEForm.Res; }, 0.0173073, 1e-12},
      {"VolFlow", [](const DocumentState& x) { return x.win.BoreHEForm.VolFlow; }, 9.51019386,
       1e-9},
      {"FG", [](const DocumentState& x) { return x.win.BTRForm.FG; }, 0.1384584, 1e-12},
      {"Inter", [](const DocumentState& x) { return x.win.BTRForm.Inter; }, 0.6057555, 1e-12},
      {"fluid TC", [](const DocumentState& x) { return x.win.HCFForm.TC; }, 0.44 / 1.73073, 1e-12},
      {"SHC", [](const DocumentState& x) { return x.win.HCFForm.SHC; }, 0.91714560, 1e-12},
      {"Dens", [](const DocumentState& x) { return x.win.HCFForm.Dens; }, 66.1758, 1e-10},
      {"Visc", [](const DocumentState& x) { return x.win.HCFForm.Visc; }, 0.0044352, 1e-14},
      {"FP", [](const DocumentState& x) { return x.win.HCFForm.FP; }, -5.8, 1e-12},
      {"Tfluidmin", [](const DocumentState& x) { return x.win.FluidTconsForm.Tfluidmin; }, 25.7,
       1e-12},
      {"Tfluidmax", [](const DocumentState& x) { return x.win.FluidTconsForm.Tfluidmax; }, 64.4,
       1e-12},
      {"Mywidth", [](const DocumentState& x) { return x.win.OptForm.Mywidth; }, 137.7952755906,
       1e-9},
      {"Myheight", [](const DocumentState& x) { return x.win.OptForm.Myheight; }, 83.6614173228,
       1e-9},
      {"MyMinDepth", [](const DocumentState& x) { return x.win.OptForm.MyMinDepth; },
       196.8503937008, 1e-9},
      {"MyMaxDepth", [](const DocumentState& x) { return x.win.OptForm.MyMaxDepth; },
       820.2099737533, 1e-9},
      {"AnnHeat", [](const DocumentState& x) { return x.win.BaseLoadForm.AnnHeat; }, 409.45692,
       1e-9},
      {"AnnCool", [](const DocumentState& x) { return x.win.BaseLoadForm.AnnCool; }, 136.48564,
       1e-9},
      {"AnnDHW", [](const DocumentState& x) { return x.win.BaseLoadForm.AnnDHW; }, 40.945692, 1e-9},
      // Cost prices per length follow the length unit (float fields)
      {"drilling per length",
       [](const DocumentState& x) { return double{x.win.CostForm.Cost_Borrning_per_m}; }, 15.24,
       1e-5},
      {"soil per length",
       [](const DocumentState& x) { return double{x.win.CostForm.Cost_JordBorr_per_m}; }, 6.096,
       1e-5},
      {"ditch per length",
       [](const DocumentState& x) { return double{x.win.CostForm.Cost_Dike_per_m}; }, 30.48, 1e-5},
      {"soil depth", [](const DocumentState& x) { return double{x.win.CostForm.L_JordBorr}; },
       98.425197, 1e-4},
      // Monthly tables (float): energies and peak powers
      {"heat load Jan",
       [](const DocumentState& x) { return double{x.win.BaseLoadForm.MonthlyHeatLoad[1]}; },
       37.533551, 1e-5},
      {"cool load Dec",
       [](const DocumentState& x) { return double{x.win.BaseLoadForm.MonthlyCoolLoad[12]}; },
       10.236423, 1e-5},
      {"ground load Dec",
       [](const DocumentState& x) { return double{x.win.BaseLoadForm.MonthlyGroundLoad[12]}; },
       -15.354635, 1e-5},
      {"heat peak Jun",
       [](const DocumentState& x) { return double{x.win.PeakForm.MonthlyHeatPeakLoad[6]}; },
       139.897781, 1e-4},
      {"cool peak Mar",
       [](const DocumentState& x) { return double{x.win.PeakForm.MonthlyCoolPeakLoad[3]}; },
       42.6517625, 1e-4},
  };

  ToEnglish();
  // Double fields are compared to 1e-12, while float fields get 1e-5 or 1e-4 because their larger
  // values carry fewer digits.
  for (const Field& f : fields) EXPECT_NEAR(f.get(s), f.english, f.tol) << f.name;

  // After the return to SI, each field must match its snapshot within 1e-6 relative, which allows
  // for the digits float fields lose on the trip.
  SetToSI(s);
  for (const Field& f : fields) {
    const double was = f.get(before);
    EXPECT_NEAR(f.get(s), was, std::fabs(was) * 1e-6 + 1e-12) << f.name;
  }
  // Everything not in the table came through untouched.
  EXPECT_EQ(s.win.BaseLoadForm.MonthlyHeatFactor, before.win.BaseLoadForm.MonthlyHeatFactor);
  EXPECT_EQ(s.win.PeakForm.MonthlyHeatDuration, before.win.PeakForm.MonthlyHeatDuration);
  EXPECT_EQ(s.win.PeakForm.MonthlyCoolDuration, before.win.PeakForm.MonthlyCoolDuration);
  EXPECT_EQ(s.win.BaseLoadForm.SPF_Heat, before.win.BaseLoadForm.SPF_Heat);
  EXPECT_EQ(s.win.BoreHEForm.Config, 1);
  EXPECT_EQ(s.win.CostForm.Cost_fix, 5000);
  EXPECT_EQ(s.win.CostForm.Cost_Fix_per_BH, 1000);
  EXPECT_EQ(s.win.CostForm.Cost_JordBorr_Fix_per_bh, 200);
  EXPECT_EQ(s.win.OptForm.MyMaxBH, before.win.OptForm.MyMaxBH);
}

// Whole-metre fields are rounded to whole feet and back to whole metres. A result below 1 is
// raised to 1, which also covers 0 and negative input.
TEST_F(UnitSwitch, WholeMetreFieldsAreRoundedEachWayAndNeverBelowOne) {
  struct Case {
    std::int32_t metres, feet, back;
  };
  // 3 m = 9.84 ft -> 10 ft -> 3.048 m -> 3; 1 m = 3.28 ft -> 3 ft -> 0.91 m -> 1;
  // 0 m -> 1 ft -> 0.30 m -> 0, kept at 1; 100 m = 328.08 ft -> 328 ft -> 99.97 m -> 100.
  const Case cases[] = {{3, 10, 3}, {1, 3, 1}, {0, 1, 1}, {-4, 1, 1}, {100, 328, 100}};
  for (const Case& c : cases) {
    s.win.OptForm.MyMinSpacing = c.metres;
    s.win.OptForm.MyMaxSpacing = c.metres;
    s.win.OptForm.OvcNumericField_dec = c.metres;
    // Each case converts from freshly set metre values, so no earlier case's rounding carries
    // over.
    SetToEnglish(s);
    EXPECT_EQ(s.win.OptForm.MyMinSpacing, c.feet) << c.metres;
    EXPECT_EQ(s.win.OptForm.MyMaxSpacing, c.feet) << c.metres;
    EXPECT_EQ(s.win.OptForm.OvcNumericField_dec, c.feet) << c.metres;
    SetToSI(s);
    EXPECT_EQ(s.win.OptForm.MyMinSpacing, c.back) << c.metres;
    EXPECT_EQ(s.win.OptForm.OvcNumericField_dec, c.back) << c.metres;
  }
}

// The design is always held in SI. GetInput on English input converts back, so each design value
// must match the SI run.
TEST_F(UnitSwitch, InputTransferGivesTheSameDesignInBothSystems) {
  ASSERT_TRUE(GetInput(s));
  const DocumentState si = s;
  ToEnglish();
  // On refusal, the first message box shows why the input was rejected.
  ASSERT_TRUE(GetInput(s)) << (ui.boxes.empty() ? "" : ui.boxes[0].text);

  // The relative tolerance of 2e-6 lets the two paths differ by a few float steps, no more.
  auto same = [](float a, float b, const char* name) {
    EXPECT_NEAR(a, b, std::fabs(b) * 2e-6f) << name;
  };
  same(s.design.ground.ThermCondGround, si.design.ground.ThermCondGround, "ThermCondGround");
  same(s.design.ground.HeatCap, si.design.ground.HeatCap, "HeatCap");
  same(s.design.ground.InitGroundSurfTemp, si.design.ground.InitGroundSurfTemp,
       "InitGroundSurfTemp");
  same(s.design.ground.GeothermalHeatFlux, si.design.ground.GeothermalHeatFlux,
       "GeothermalHeatFlux");
  same(s.design.bh.BHDepth, si.design.bh.BHDepth, "BHDepth");
  same(s.design.bh.B, si.design.bh.B, "B");
  same(s.design.bh.BoreholeDiam, si.design.bh.BoreholeDiam, "BoreholeDiam");
  same(s.design.bh.PipeDiam, si.design.bh.PipeDiam, "PipeDiam");
  same(s.design.bh.PipeThick, si.design.bh.PipeThick, "PipeThick");
  same(s.design.bh.PipeThCond, si.design.bh.PipeThCond, "PipeThCond");
  same(s.design.bh.LinOutDiam, si.design.bh.LinOutDiam, "LinOutDiam");
  same(s.design.bh.LinThick, si.design.bh.LinThick, "LinThick");
  same(s.design.bh.LinThCond, si.design.bh.LinThCond, "LinThCond");
  same(s.design.bh.UPipeDiam, si.design.bh.UPipeDiam, "UPipeDiam");
  same(s.design.bh.UPipeThick, si.design.bh.UPipeThick, "UPipeThick");
  same(s.design.bh.UPipeThCond, si.design.bh.UPipeThCond, "UPipeThCond");
  same(s.design.bh.UPipeShankSpace, si.design.bh.UPipeShankSpace, "UPipeShankSpace");
  same(s.design.bh.ThermCondFill, si.design.bh.ThermCondFill, "ThermCondFill");
  same(s.design.bh.mc, si.design.bh.mc, "mc");
  same(s.design.bh.bore_rb_const, si.design.bh.bore_rb_const, "bore_rb_const");
  same(s.design.bh.bore_ra_const, si.design.bh.bore_ra_const, "bore_ra_const");
  same(s.design.bh.FlowPerBorehole, si.design.bh.FlowPerBorehole, "FlowPerBorehole");
  same(s.design.fluid.hc_thermcond, si.design.fluid.hc_thermcond, "hc_thermcond");
  same(s.design.fluid.hc_heatcap, si.design.fluid.hc_heatcap, "hc_heatcap");
  same(s.design.fluid.hc_dens, si.design.fluid.hc_dens, "hc_dens");
  same(s.design.fluid.hc_visc, si.design.fluid.hc_visc, "hc_visc");
  same(s.design.fluid.hc_freeze, si.design.fluid.hc_freeze, "hc_freeze");
  same(s.design.sim.tfluid_min_required, si.design.sim.tfluid_min_required, "tfluid_min_required");
  same(s.design.sim.tfluid_max_required, si.design.sim.tfluid_max_required, "tfluid_max_required");
  same(s.design.load.annual_heat_load, si.design.load.annual_heat_load, "annual_heat_load");
  same(s.design.load.annual_cool_load, si.design.load.annual_cool_load, "annual_cool_load");
  same(s.design.load.AnnualDHW, si.design.load.AnnualDHW, "AnnualDHW");
}

TEST_F(UnitSwitch, TotalCostIsTheSameInBothSystems) {
  // 4 boreholes, 400 m in all, 10 m apart: 50 x 400 + (1000 x 4 + 5000) + 4 x 200
  // + 4 x (30 x 20) + 100 x 10 x 3 = 35200.
  s.opt = RunOptionsOf(s.win);
  EXPECT_FLOAT_EQ(CalcCosts(s.opt, 400, 1, 4, 10), 35200);
  ToEnglish();
  s.opt = RunOptionsOf(s.win);
  // The call arguments are unchanged while the prices per length are now per foot and held as
  // floats, so the total is allowed to drift by 0.05.
  EXPECT_NEAR(CalcCosts(s.opt, 400, 1, 4, 10), 35200, 0.05);
}

// The convert command converts the values, flips the unit flags, sets RGConvert, updates the unit
// labels, marks the project unsaved and shows one information box.
TEST_F(UnitSwitch, ConvertCommandSwitchesTheSystemAndTellsTheUser) {
  const double depth = s.win.BoreHEForm.Depth;
  ConvertInputAndChangeUnits(s);
  EXPECT_TRUE(s.win.MainForm.Englishunits1);
  EXPECT_FALSE(s.win.MainForm.SIunits1);
  EXPECT_EQ(s.win.Testfm.RGConvert, 1);
  EXPECT_FALSE(s.flags.ProjectSaved);
  EXPECT_EQ(s.env.units.UnitLength, "ft");
  EXPECT_EQ(s.win.BoreHEForm.Label22, "US gal/min");
  EXPECT_NEAR(s.win.BoreHEForm.Depth, depth / 0.3048, 1e-9);
  ASSERT_FALSE(ui.trace.empty());
  // The first trace entry shows that the conversion of values ran first.
  EXPECT_EQ(ui.trace.front(), "SetToEnglish values");
  ASSERT_EQ(ui.boxes.size(), 1u);
  EXPECT_EQ(ui.boxes[0].kind, MsgKind::Information);
  EXPECT_EQ(ui.boxes[0].text, "Units have been changed. Run simulation to update output values.");

  // The project is marked saved here to show that the return switch clears the flag again.
  s.flags.ProjectSaved = true;
  ConvertInputAndChangeUnits(s);
  EXPECT_TRUE(s.win.MainForm.SIunits1);
  EXPECT_FALSE(s.win.MainForm.Englishunits1);
  EXPECT_EQ(s.win.Testfm.RGConvert, 0);
  EXPECT_FALSE(s.flags.ProjectSaved);
  EXPECT_EQ(s.env.units.UnitLength, "m");
  EXPECT_NEAR(s.win.BoreHEForm.Depth, depth, 1e-9);
  // Each switch adds exactly one box.
  EXPECT_EQ(ui.boxes.size(), 2u);
}

// ChangeUnitsOnly relabels the units and flips the flags but converts no value and traces nothing.
TEST_F(UnitSwitch, ChangeUnitsOnlyKeepsEveryValue) {
  const DocumentState before = s;
  // RGConvert is set to 2 beforehand to show that this path leaves it untouched.
  s.win.Testfm.RGConvert = 2;
  ChangeUnitsOnly(s);
  EXPECT_TRUE(s.win.MainForm.Englishunits1);
  EXPECT_FALSE(s.win.MainForm.SIunits1);
  EXPECT_EQ(s.env.units.UnitEnergy, "megaBtu");
  EXPECT_EQ(s.win.Testfm.RGConvert, 2);
  EXPECT_FALSE(s.flags.ProjectSaved);
  EXPECT_EQ(s.win.BoreHEForm.Depth, before.win.BoreHEForm.Depth);
  EXPECT_EQ(s.win.GroundPropForm.GST, before.win.GroundPropForm.GST);
  EXPECT_EQ(s.win.OptForm.MyMinSpacing, before.win.OptForm.MyMinSpacing);
  EXPECT_EQ(s.win.BaseLoadForm.MonthlyHeatLoad, before.win.BaseLoadForm.MonthlyHeatLoad);
  EXPECT_EQ(s.win.CostForm.Cost_Borrning_per_m, before.win.CostForm.Cost_Borrning_per_m);
  EXPECT_EQ(ui.boxes.size(), 1u);
  EXPECT_TRUE(ui.trace.empty());
}

}  // namespace
}  // namespace jyx

namespace jyx {
namespace {

// A design solved before and after a round trip through English units needs the same
// depth: the switch converts every input the search reads, and back.
TEST(UnitRoundTrip, RequiredDepthIsTheSameInBothSystemsAndAfterTheTrip) {
  const std::string folder = std::string(JYX_TEST_BINARY_DIR) + "/data/folder/";
  // The test reads the database from the build tree and is skipped when it has not been built.
  if (!std::filesystem::exists(folder + "gfunc4.jyx")) GTEST_SKIP() << "no database built";
  auto st = std::make_unique<DocumentState>();
  DocumentState& s = *st;
  test::RecordingUi ui;
  s.ui = &ui;
  LoadDefaultLangOut(s.env.text);
  LoadDefaultLangMenu(s.env.text);
  LoadDefaultLangIn(s.env.text);
  s.env.gf = ReadGfuncDatabase(folder, s.ui->messages());
  ASSERT_TRUE(s.env.gf.GfuncLoaded);
  SetDefaultInput(s);
  // The form and the design both name record 240.
  s.design.bh.RecNum = 240;  // a small rectangle
  s.win.BoreHEForm.Config = 240;
  s.win.BoreHEForm.Space = 6;
  s.win.BaseLoadForm.AnnHeat = 400;  // MWh: enough to need more than the minimum depth
  // The monthly net loads are derived from the annual figures before any run reads them.
  ComputeMonthlyNetLoads(s);

  // The run as the solve command runs it: the input transfer, the tables, the search.
  auto requiredDepth = [&] {
    const std::optional<RunResult> r =
        RunDocument(s, RunMode::RequiredLength, ::testing::TempDir());
    EXPECT_TRUE(r && r->run.SearchSolutionFound)
        << (r ? r->run.FirstSolverMessage : std::string("input refused"));
    // A failed run returns 0, so the EXPECT_GT on si also fails when the SI run had no solution.
    return r ? r->depth : 0.0f;
  };
  const float si = requiredDepth();
  ConvertInputAndChangeUnits(s);
  ASSERT_TRUE(s.win.MainForm.Englishunits1);
  const float english = requiredDepth();
  ConvertInputAndChangeUnits(s);
  ASSERT_TRUE(s.win.MainForm.SIunits1);
  const float back = requiredDepth();
  // A depth above 20 shows that the search found a real solution and not a trivial one.
  EXPECT_GT(si, 20.0f);
  // The depth comes back on the same scale in all three runs, so it is compared directly within
  // 0.1 %.
  EXPECT_NEAR(english, si, 1e-3f * si);
  EXPECT_NEAR(back, si, 1e-3f * si);
}

}  // namespace
}  // namespace jyx
