#include "document/unitswitch.h"

#include <cmath>
#include <cstdint>
#include <limits>

#include "document/defaults.h"
#include "document/documentstate.h"
#include "engine/trace.h"
#include "engine/units.h"

namespace jyx {

namespace {

using LD = long double;
using Q = units::Quantity;

void Convert(double& x, Q q, bool toEnglish) {
  x = static_cast<double>(units::Switch(q, x, toEnglish));
}

void Convert(float& x, Q q, bool toEnglish) {
  const LD v = units::Switch(q, x, toEnglish);
  constexpr LD kMax = std::numeric_limits<float>::max();
  x = std::fabs(v) > kMax
          ? std::copysign(std::numeric_limits<float>::infinity(), static_cast<float>(v))
          : static_cast<float>(v);
}

void Convert(TMonthArray& a, Q q, bool toEnglish) {
  for (int m = 1; m <= 12; ++m) Convert(a[m], q, toEnglish);
}

/// A whole-number length: converted, rounded half to even and kept at least 1.
void ConvertWhole(std::int32_t& x, bool toEnglish) {
  const LD v = std::nearbyint(units::Switch(Q::Length, x, toEnglish));
  if (!(v >= 1))
    x = 1;
  else if (v > std::numeric_limits<std::int32_t>::max())
    x = std::numeric_limits<std::int32_t>::max();
  else
    x = static_cast<std::int32_t>(v);
}

void ConvertAll(DocumentState& s, bool e) {
  TWindowState& w = s.win;

  TGroundPropFormState& gp = w.GroundPropForm;
  Convert(gp.TC, Q::Conductivity, e);
  Convert(gp.VHC, Q::VolHeatCap, e);
  Convert(gp.GST, Q::Temperature, e);
  Convert(gp.GHF, Q::HeatFlux, e);

  TBoreHEFormState& bf = w.BoreHEForm;
  Convert(bf.Depth, Q::Length, e);
  Convert(bf.Space, Q::Length, e);
  for (double* d :
       {&bf.Diam, &bf.IPD, &bf.IPW, &bf.OPD, &bf.OPW, &bf.UPD, &bf.UPW, &bf.UPShankSpac})
    Convert(*d, Q::Diameter, e);
  for (double* k : {&bf.IPTC, &bf.OPTC, &bf.UPTC, &bf.FILLTC}) Convert(*k, Q::Conductivity, e);
  Convert(bf.Res, Q::Resistance, e);
  Convert(bf.VolFlow, Q::Flow, e);

  Convert(w.BTRForm.FG, Q::Resistance, e);
  Convert(w.BTRForm.Inter, Q::Resistance, e);

  THCFFormState& hf = w.HCFForm;
  Convert(hf.TC, Q::Conductivity, e);
  Convert(hf.SHC, Q::SpecificHeat, e);
  Convert(hf.Dens, Q::Density, e);
  Convert(hf.Visc, Q::Viscosity, e);
  Convert(hf.FP, Q::Temperature, e);

  Convert(w.FluidTconsForm.Tfluidmin, Q::Temperature, e);
  Convert(w.FluidTconsForm.Tfluidmax, Q::Temperature, e);

  TOptFormState& of = w.OptForm;
  for (double* l : {&of.Mywidth, &of.Myheight, &of.MyMinDepth, &of.MyMaxDepth})
    Convert(*l, Q::Length, e);
  ConvertWhole(of.MyMinSpacing, e);
  ConvertWhole(of.MyMaxSpacing, e);
  ConvertWhole(of.OvcNumericField_dec, e);

  TCostFormState& cf = w.CostForm;
  Convert(cf.Cost_Borrning_per_m, Q::PricePerLength, e);
  Convert(cf.Cost_JordBorr_per_m, Q::PricePerLength, e);
  Convert(cf.Cost_Dike_per_m, Q::PricePerLength, e);
  Convert(cf.L_JordBorr, Q::Length, e);

  TBaseLoadFormState& lf = w.BaseLoadForm;
  Convert(lf.AnnHeat, Q::Power, e);
  Convert(lf.AnnCool, Q::Power, e);
  Convert(lf.AnnDHW, Q::Power, e);
  Convert(lf.MonthlyHeatLoad, Q::Power, e);
  Convert(lf.MonthlyCoolLoad, Q::Power, e);
  Convert(lf.MonthlyGroundLoad, Q::Power, e);
  TPeakLoadFormState& pf = w.PeakForm;
  Convert(pf.MonthlyHeatPeakLoad, Q::Power, e);
  Convert(pf.MonthlyCoolPeakLoad, Q::Power, e);
}

void Announce(DocumentState& s) {
  s.flags.ProjectSaved = false;
  ApplyUnitLabels(s);
  s.ui->messages().inform("Units have been changed. Run simulation to update output values.");
}

void CheckUnits(TMainFormState& m, bool english) {
  m.Englishunits1 = english;
  m.SIunits1 = !english;
}

}  // namespace

void SetToEnglish(DocumentState& s) {
  Ds(*s.ui, "SetToEnglish values");
  ConvertAll(s, true);
}

void SetToSI(DocumentState& s) { ConvertAll(s, false); }

void ConvertInputAndChangeUnits(DocumentState& s) {
  if (s.win.MainForm.Englishunits1) {
    SetToSI(s);
    CheckUnits(s.win.MainForm, false);
    s.win.Testfm.RGConvert = 0;
  } else {
    SetToEnglish(s);
    CheckUnits(s.win.MainForm, true);
    s.win.Testfm.RGConvert = 1;
  }
  Announce(s);
}

void ChangeUnitsOnly(DocumentState& s) {
  CheckUnits(s.win.MainForm, !s.win.MainForm.Englishunits1);
  Announce(s);
}

}  // namespace jyx
