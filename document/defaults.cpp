#include "document/defaults.h"

#include <cstdint>
#include <utility>

#include "document/documentstate.h"
#include "document/inputtransfer.h"

namespace jyx {

void ApplyUnitLabels(DocumentState& s) {
  SetUnitLabels(s.env.units, s.win.MainForm.Englishunits1);
  s.win.BoreHEForm.Label22 = s.env.units.UnitFlow;
  s.ui->unitLabels().applyUnitLabels(s.env.units);
}

void SetHourlyWindowDefaults(DocumentState& s) {
  THourlyFormState& h = s.win.HourlyForm;
  const THourlyFormState fresh;
  h.Edit1 = h.Edit2 = h.Edit3 = h.Edit4 = "qtest.txt";
  h.Edit5 = "qxls.txt";
  h.CB_SolveHours = false;
  // base and peak loads, option A, heating and cooling
  h.CB_UseInitialBase = fresh.CB_UseInitialBase;
  h.CB_UseInitialPeak = fresh.CB_UseInitialPeak;
  h.CB_readqifile = fresh.CB_readqifile;
  h.CB_UseAnnualVariation = fresh.CB_UseAnnualVariation;
  h.RBGroup = fresh.RBGroup;
  h.CB_useheat = fresh.CB_useheat;
  h.CB_usecool = fresh.CB_usecool;
  h.CB_usedhw = fresh.CB_usedhw;
}

void SetDefaultInput(DocumentState& s) {
  TWindowState& w = s.win;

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
    o.MyMaxConfig = s.env.gf.GfuncLoaded ? s.env.gf.GfuncLastRec : 0;
  }
  s.ui->warningLines().warningClose();

  s.flags.ProjectSaved = true;
  s.flags.ShowChartsOnSolve = true;
  s.flags.OutputShown = false;

  s.ui->resultChart().clearResultChart();

  s.env.paths.PickListRow.fill(-1);
  for (int i = 1; i <= 5; ++i) s.env.paths.MemoNotes[i].TextLine.clear();

  // The design inputs: the initialisers of the design structs are the values of a new
  // project. The configuration's borehole count (from the database), the flow per
  // borehole (from the dialog) and the hourly window's files and load settings stay.
  const TDesign fresh;
  s.design.ground = fresh.ground;
  {
    TBoreholeDesign& bh = s.design.bh;
    const std::int32_t boreholes = bh.NumBoreholes;
    const float flow = bh.FlowPerBorehole;
    bh = fresh.bh;
    bh.NumBoreholes = boreholes;
    bh.FlowPerBorehole = flow;
  }
  s.design.fluid = fresh.fluid;
  s.design.load = fresh.load;
  {
    TSimSettings& sim = s.design.sim;
    TSimSettings keep = sim;
    sim = fresh.sim;
    sim.HourlyFileA = std::move(keep.HourlyFileA);
    sim.HourlyFileHeat = std::move(keep.HourlyFileHeat);
    sim.HourlyFileCool = std::move(keep.HourlyFileCool);
    sim.HourlyFileDHW = std::move(keep.HourlyFileDHW);
    sim.HourlyFileC = std::move(keep.HourlyFileC);
    sim.HourlyDir = std::move(keep.HourlyDir);
    sim.hourly = keep.hourly;
  }

  // A new project has no run yet: nothing of the last one is shown or exported.
  s.lastRun.reset();

  // The input dialogs, SI display units (diameters and walls in mm)
  w.GroundPropForm.TC = 3.5;
  w.GroundPropForm.VHC = 2.16;  // MJ/(m³·K)
  w.GroundPropForm.GST = 8;
  w.GroundPropForm.GHF = 0.06;

  TBoreHEFormState& f = w.BoreHEForm;
  f.Config = fresh.bh.RecNum;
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
  f.ComboBox1 = PipeTypeIndex(fresh.bh.PipeType);

  w.BTRForm.FG = 0.1;
  w.BTRForm.Inter = 0.5;
  w.BTRForm.RGGroup = fresh.bh.calculate_borehole_resistance ? 0 : 1;
  w.BTRForm.account = fresh.bh.internal_heat_transfer;

  w.HCFForm.TC = 0.48;
  w.HCFForm.SHC = 3795;
  w.HCFForm.Dens = 1052;
  w.HCFForm.Visc = 0.0052;
  w.HCFForm.FP = -14;

  w.BaseLoadForm.RadioGroup1 = 0;
  w.BaseLoadForm.AnnHeat = 16.2;
  w.BaseLoadForm.AnnCool = 0;
  w.BaseLoadForm.AnnDHW = 5;
  w.BaseLoadForm.CBDirectHeat = false;
  w.BaseLoadForm.CBDirectCool = false;
  w.BaseLoadForm.SPF_Heat = fresh.load.SPF_Heat;
  w.BaseLoadForm.SPF_Cool = fresh.load.SPF_Cool;
  w.BaseLoadForm.SPF_DHW = fresh.load.SPF_DHW;
  w.BaseLoadForm.MonthlyHeatFactor = fresh.load.MonthlyHeatFactor;
  w.BaseLoadForm.MonthlyCoolFactor = fresh.load.MonthlyCoolFactor;
  w.BaseLoadForm.MonthlyHeatLoad = fresh.load.MonthlyHeatLoad;
  w.BaseLoadForm.MonthlyCoolLoad = fresh.load.MonthlyCoolLoad;
  w.BaseLoadForm.MonthlyGroundLoad = fresh.load.MonthlyGroundLoad;

  w.PeakForm.MonthlyHeatPeakLoad = fresh.load.MonthlyHeatPeakLoad;
  w.PeakForm.MonthlyHeatDuration = fresh.load.MonthlyHeatDuration;
  w.PeakForm.MonthlyCoolPeakLoad = fresh.load.MonthlyCoolPeakLoad;
  w.PeakForm.MonthlyCoolDuration = fresh.load.MonthlyCoolDuration;

  w.FluidTconsForm.Tfluidmin = -5;
  w.FluidTconsForm.Tfluidmax = 15;
  w.FluidTconsForm.Includepeakloads = true;

  w.SimPeriodForm.Cycles = fresh.sim.max_number_of_cycles;
  w.SimPeriodForm.start = fresh.sim.start_month;
  w.SimPeriodForm.Startyear = fresh.sim.ShowResultsAfter;

  // Costs
  w.CostForm.CurrStr = "EUR";
  w.CostForm.Cost_fix = 0;
  w.CostForm.Cost_Fix_per_BH = 0;
  w.CostForm.Cost_Borrning_per_m = 0;
  w.CostForm.Cost_JordBorr_Fix_per_bh = 0;
  w.CostForm.Cost_JordBorr_per_m = 0;
  w.CostForm.L_JordBorr = 0;
  w.CostForm.Cost_Dike_per_m = 0;

  ApplyUnitLabels(s);
}

}  // namespace jyx
