/*
 * Resets an EngineState to the defaults of a new project. It sets the engine-side ground,
 * borehole, fluid, load and simulation values, and the matching dialog fields in display units.
 * Each engine value and its dialog field are set side by side and must be kept equal when either
 * changes. SetDefaultInput also clears windows still showing the previous project through the UI
 * interface, and derives monthly heat loads from the annual one. It ends with ApplyUnitLabels.
 * SetHourlyWindowDefaults separately sets the hourly input file names and check boxes.
 */
#include "engine/defaults.h"

#include "engine/inputtransfer.h"

namespace jyx {

namespace {

// Monthly shares of the annual heating energy, January first; they sum to 1.
constexpr float kDefaultHeatFactor[12] = {0.155f, 0.148f, 0.125f, 0.099f, 0.064f, 0.0f,
                                          0.0f,   0.0f,   0.061f, 0.087f, 0.117f, 0.144f};

}  // namespace

void ApplyUnitLabels(EngineState& s) {
  // s.units is filled from the English-units flag first; the borehole dialog label and the UI then
  // copy from it, so this call must come first.
  SetUnitLabels(s.units, s.win.MainForm.Englishunits1);
  s.win.BoreHEForm.Label22 = s.units.UnitFlow;
  s.ui->unitLabels().applyUnitLabels(s.units);
}

void SetHourlyWindowDefaults(EngineState& s) {
  TSimSettings& sim = s.sim;
  THourlyFormState& h = s.win.HourlyForm;
  // The four heat-related inputs share one file name and C has its own; the Edit fields then copy
  // the settings so the window shows what the simulation will read.
  sim.HourlyFileA = sim.HourlyFileHeat = sim.HourlyFileCool = sim.HourlyFileDHW = "qtest.txt";
  sim.HourlyFileC = "qxls.txt";
  h.Edit1 = sim.HourlyFileA;
  h.Edit2 = sim.HourlyFileHeat;
  h.Edit3 = sim.HourlyFileCool;
  h.Edit4 = sim.HourlyFileDHW;
  h.Edit5 = sim.HourlyFileC;
  h.CB_SolveHours = false;
  h.CB_readqifile = false;
  h.CB_UseAnnualVariation = false;
  h.CB_UseInitialBase = true;
  h.CB_UseInitialPeak = true;
  h.FileOption = 0;
  h.CB_useheat = true;
  h.CB_usecool = true;
  h.CB_usedhw = false;
}

void SetDefaultInput(EngineState& s) {
  TWindowState& w = s.win;
  TBoreholeDesign& bh = s.bh;
  TLoadDesign& ld = s.load;
  TSimSettings& sim = s.sim;

  // Windows that still show the previous project
  w.HourlyForm.CB_SolveHours = false;
  s.ui->optimisation().resetOptimisationWindow();
  {
    // The optimisation window's reset: its default constraints, step 2 and the whole
    // configuration range of the database.
    const TOptFormState d;
    TOptFormState& o = w.OptForm;
    o.Mywidth = d.Mywidth;
    o.Myheight = d.Myheight;
    o.MyMinDepth = d.MyMinDepth;
    o.MyMaxDepth = d.MyMaxDepth;
    o.MyMinSpacing = d.MyMinSpacing;
    o.MyMaxSpacing = d.MyMaxSpacing;
    o.MyMaxBH = d.MyMaxBH;
    o.OvcNumericField_dec = d.OvcNumericField_dec;
    o.MyMinConfig = 0;
    o.MyMaxConfig = s.gf.GfuncLoaded ? s.gf.GfuncLastRec : 0;
  }
  s.ui->warningLines().warningClose();

  // The fresh defaults count as saved, so a new project does not prompt for saving.
  s.run.ProjectSaved = true;
  s.run.ShowChartsOnSolve = true;
  s.run.OutputShown = false;
  s.run.ResultChartShown = false;

  s.ui->resultChart().clearResultChart();

  // -1 marks every pick-list row as unpicked; memo notes use indices 1 to 5.
  s.paths.PickListRow.fill(-1);
  for (int i = 1; i <= 5; ++i) s.paths.MemoNotes[i].TextLine.clear();
  sim.MaxSpacing = 3.0f;

  // Ground
  s.ground.ThermCondGround = 3.5f;
  s.ground.InitGroundSurfTemp = 8.0f;
  // This is the same value as the dialog's 2.16 below; each ground field here must stay equal to
  // its dialog counterpart.
  s.ground.HeatCap = 2160000.0f;
  s.ground.GeothermalHeatFlux = 0.06f;
  w.GroundPropForm.TC = 3.5;
  w.GroundPropForm.VHC = 2.16;  // MJ/(m³·K)
  w.GroundPropForm.GST = 8;
  w.GroundPropForm.GHF = 0.06;

  // Borehole and heat exchanger
  bh.PipeType = "SINGLE-U";
  bh.BHDepth = 110.0f;
  bh.B = 10.0f;
  bh.PipeDiam = 0.05f;
  bh.PipeThick = 0.0046f;
  bh.PipeThCond = 0.22f;
  bh.LinOutDiam = 0.1f;
  bh.LinThick = 0.004f;
  bh.LinThCond = 0.4f;
  bh.mc = 0.0f;
  bh.BoreholeDiam = 0.11f;
  bh.UPipeDiam = 0.032f;
  bh.UPipeThick = 0.003f;
  bh.UPipeThCond = 0.42f;
  bh.UPipeShankSpace = 0.07f;
  bh.ThermCondFill = 0.6f;

  // Borehole dialog, SI display units (diameters and walls in mm)
  TBoreHEFormState& f = w.BoreHEForm;
  // Each field is the bh value above in display units, for example the 0.0046 m pipe wall shows as
  // 4.6.
  f.Depth = 110;
  f.Space = 10;
  f.IPD = 50;
  f.IPW = 4.6;
  f.IPTC = 0.22;
  f.OPD = 100;
  f.OPW = 4;
  f.OPTC = 0.4;
  f.Res = 0;
  f.Diam = 110;
  f.VolFlow = 2.0;
  f.VolFlowFac = 1;
  f.RGFlow = 1;  // per borehole
  f.UPD = 32;
  f.UPW = 3;
  f.UPTC = 0.42;
  f.UPShankSpac = 70;
  f.FILLTC = 0.6;

  // Borehole resistances
  bh.bore_rb = 0.05919f;
  bh.bore_ra = 0.1678f;
  bh.bore_rb_const = 0.1f;
  bh.bore_ra_const = 0.5f;
  w.BTRForm.FG = 0.1;
  w.BTRForm.Inter = 0.5;
  bh.RPipe = 0.05f;
  // This gives 0.055, the same value set again with the configuration defaults.
  bh.BHRadius = static_cast<float>(static_cast<long double>(bh.BoreholeDiam) / 2);
  bh.FlowPerPipe = 0.002f;

  // Heat carrier fluid
  s.fluid.hc_thermcond = 0.48f;
  s.fluid.hc_heatcap = 3795.0f;
  s.fluid.hc_dens = 1052.0f;
  s.fluid.hc_visc = 0.0052f;
  s.fluid.hc_freeze = -14.0f;
  w.HCFForm.TC = 0.48;
  w.HCFForm.SHC = 3795;
  w.HCFForm.Dens = 1052;
  w.HCFForm.Visc = 0.0052;
  w.HCFForm.FP = -14;

  bh.multipoles = 10;
  bh.calculate_borehole_resistance = true;
  bh.internal_heat_transfer = true;
  ld.baseloadenergy_mode = false;
  w.BaseLoadForm.RadioGroup1 = 0;

  // Loads
  ld.MonthlyCoolLoad.fill(0.0f);
  ld.annual_heat_load = 16.2f;
  ld.annual_cool_load = 0.0f;
  ld.AnnualDHW = 5.0f;
  w.BaseLoadForm.AnnHeat = 16.2;
  w.BaseLoadForm.AnnCool = 0;
  w.BaseLoadForm.AnnDHW = 5;
  // The load arrays are indexed 1 to 12 and the factor table 0 to 11. January gets 16.2 × 0.155 =
  // 2.511, and June to August get 0.
  for (int m = 1; m <= 12; ++m) {
    ld.MonthlyHeatFactor[m] = kDefaultHeatFactor[m - 1];
    ld.MonthlyHeatLoad[m] =
        static_cast<float>(static_cast<long double>(ld.annual_heat_load) * ld.MonthlyHeatFactor[m]);
  }
  ld.MonthlyCoolFactor.fill(0.0f);

  ld.SPF_Heat = 3.0f;
  ld.SPF_Cool = 3.0f;
  ld.SPF_DHW = 3.0f;
  w.BaseLoadForm.CBDirectHeat = false;
  w.BaseLoadForm.CBDirectCool = false;

  // This runs after the monthly factors, loads and SPF values are in place, so it sees the
  // complete load defaults in ld.
  NetGroundLoadsFromAnnual(ld, ld.annual_heat_load, ld.annual_cool_load, ld.AnnualDHW);

  ld.MonthlyHeatPeakLoad.fill(0.0f);
  ld.MonthlyHeatDuration.fill(0.0f);
  ld.MonthlyCoolPeakLoad.fill(0.0f);
  ld.MonthlyCoolDuration.fill(0.0f);

  // Configuration and simulation
  bh.ConfigName = "Single vertical borehole";
  // Record 0 is the single-borehole family in FamilyOfConfig, matching the name above.
  bh.RecNum = 0;
  sim.SimDepth = 110.0f;
  bh.BHRadius = 0.055f;
  sim.SimCond = 3.5f;
  sim.SimHeatCap = 2160000.0f;
  sim.SimTm = 8.0f;
  sim.SimRb = 0.1f;
  sim.ShowResultsAfter = 0;
  sim.StartYearIndex = 0;
  sim.max_number_of_cycles = 25;
  sim.start_month = 9;
  // This is 365 × 86400 seconds.
  sim.SecondsPerYear = 31536000.0f;

  // Fluid temperature limits
  sim.tfluid_min_required = -5.0f;
  sim.tfluid_max_required = 15.0f;
  sim.include_peak_load = true;
  w.FluidTconsForm.Tfluidmin = -5;
  w.FluidTconsForm.Tfluidmax = 15;
  w.FluidTconsForm.Includepeakloads = true;

  // Costs
  w.CostForm.CurrStr = "EUR";
  w.CostForm.Cost_fix = 0;
  w.CostForm.Cost_Fix_per_BH = 0;
  w.CostForm.Cost_Borrning_per_m = 0;
  w.CostForm.Cost_JordBorr_Fix_per_bh = 0;
  w.CostForm.Cost_JordBorr_per_m = 0;
  w.CostForm.L_JordBorr = 0;
  w.CostForm.Cost_Dike_per_m = 0;

  // Labels are applied last and follow the current English-units flag, which this function leaves
  // unchanged.
  ApplyUnitLabels(s);
}

}  // namespace jyx
