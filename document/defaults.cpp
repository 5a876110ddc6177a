#include "document/defaults.h"

#include <cstdint>
#include <utility>

#include "document/documentstate.h"
#include "document/inputtable.h"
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

TWindowState NewProjectForms(const TGfuncDatabase& gf) {
  TWindowState w;
  w.OptForm.MyMaxConfig = gf.GfuncLoaded ? gf.GfuncLastRec : 0;
  return w;
}

void SetDefaultInput(DocumentState& s) {
  TWindowState& w = s.win;

  // Windows that still show the previous project
  w.HourlyForm.CB_SolveHours = false;
  s.ui->optimisation().resetOptimisationWindow();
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

  // Every scalar input of the dialogs and windows at its default (SI display units,
  // diameters and walls in mm).
  const TWindowState start = NewProjectForms(s.env.gf);
  for (const InputRow& r : InputRows()) SetRowDefault(r, start, w, units::System::SI);
  w.CostForm.CurrStr = start.CostForm.CurrStr;

  TBoreHEFormState& f = w.BoreHEForm;
  f.Config = fresh.bh.RecNum;
  f.VolFlowFac = start.BoreHEForm.VolFlowFac;
  f.RGFlow = start.BoreHEForm.RGFlow;  // per borehole
  f.ComboBox1 = PipeTypeIndex(fresh.bh.PipeType);

  w.BTRForm.RGGroup = fresh.bh.calculate_borehole_resistance ? 0 : 1;
  w.BTRForm.account = fresh.bh.internal_heat_transfer;

  TBaseLoadFormState& b = w.BaseLoadForm;
  b.RadioGroup1 = 0;
  b.CBDirectHeat = false;
  b.CBDirectCool = false;
  b.MonthlyHeatFactor = fresh.load.MonthlyHeatFactor;
  b.MonthlyCoolFactor = fresh.load.MonthlyCoolFactor;
  b.MonthlyHeatLoad = fresh.load.MonthlyHeatLoad;
  b.MonthlyCoolLoad = fresh.load.MonthlyCoolLoad;
  b.MonthlyGroundLoad = fresh.load.MonthlyGroundLoad;

  w.PeakForm.MonthlyHeatPeakLoad = fresh.load.MonthlyHeatPeakLoad;
  w.PeakForm.MonthlyHeatDuration = fresh.load.MonthlyHeatDuration;
  w.PeakForm.MonthlyCoolPeakLoad = fresh.load.MonthlyCoolPeakLoad;
  w.PeakForm.MonthlyCoolDuration = fresh.load.MonthlyCoolDuration;

  w.FluidTconsForm.Includepeakloads = true;

  ApplyUnitLabels(s);
}

}  // namespace jyx
