/*
 * Converts the engine's input values between SI and English units in place and switches the unit
 * checks of the main window. Each conversion is a factor and an offset held in a Conv constant.
 * Apply runs it forward or backward, and the Convert overloads write the result back into double,
 * float, monthly and whole-number fields. ConvertAll walks the window states and the load tables
 * in one pass. The two public commands either convert and flip the checks or flip them alone, and
 * both end in Announce.
 */
#include "engine/unitswitch.h"

#include <cmath>
#include <cstdint>
#include <limits>

#include "engine/defaults.h"
#include "engine/trace.h"
#include "engine/units.h"

namespace jyx {

namespace {

using LD = long double;

/// One conversion, SI to English as a factor and an offset: e = si x mul + add.
struct Conv {
  LD mul;
  LD add = 0;
};

constexpr Conv kCond{1 / units::kConductivity};
constexpr Conv kResist{units::kConductivity};
constexpr Conv kVolHeatCap{1000000 / units::kVolHeatCap};
constexpr Conv kTemp{units::kFahrenheitPerKelvin, units::kFahrenheitAtZero};
constexpr Conv kHeatFlux{units::kHeatFlux};
constexpr Conv kLength{1 / units::kFoot};
constexpr Conv kPerLength{units::kFoot};  // a price per metre to a price per foot
constexpr Conv kDiam{1 / units::kInch};
constexpr Conv kFlow{units::kGallonsPerMinute};
constexpr Conv kSpecHeat{units::kSpecificHeat};
constexpr Conv kDensity{units::kDensity};
constexpr Conv kVisc{units::kViscosity};
constexpr Conv kEnergy{units::kBtuPerWatt};

// Forward and backward use the same pair, so a round trip gives back the input up to rounding;
// with add = 0 the backward step is a plain division.
LD Apply(const Conv& c, LD x, bool toEnglish) {
  // The inverse divides where the forward step multiplies: (x - add) / mul.
  return toEnglish ? x * c.mul + c.add : (x - c.add) / c.mul;
}

void Convert(double& x, const Conv& c, bool toEnglish) {
  // The arithmetic runs in long double, and only the final result is narrowed to double.
  x = static_cast<double>(Apply(c, x, toEnglish));
}

void Convert(float& x, const Conv& c, bool toEnglish) {
  const LD v = Apply(c, x, toEnglish);
  constexpr LD kMax = std::numeric_limits<float>::max();
  // A magnitude beyond the largest float is stored as infinity with the sign of v rather than
  // narrowed.
  x = std::fabs(v) > kMax
          ? std::copysign(std::numeric_limits<float>::infinity(), static_cast<float>(v))
          : static_cast<float>(v);
}

void Convert(TMonthArray& a, const Conv& c, bool toEnglish) {
  // Only indices 1 through 12 are converted, one per month.
  for (int m = 1; m <= 12; ++m) Convert(a[m], c, toEnglish);
}

/// A whole-number length: converted, rounded half to even and kept at least 1.
void ConvertWhole(std::int32_t& x, bool toEnglish) {
  const LD v = std::nearbyint(Apply(kLength, x, toEnglish));
  // The negated test also catches NaN. For example, a result of 0.4 rounds to 0 and is stored as
  // 1, and 2.5 rounds to 2 under the default rounding mode.
  if (!(v >= 1))
    x = 1;
  else if (v > std::numeric_limits<std::int32_t>::max())
    x = std::numeric_limits<std::int32_t>::max();
  else
    x = static_cast<std::int32_t>(v);
}

// e is the direction: true converts SI to English, false converts English to SI. Whole-number
// fields are rounded on each pass, so switching back and forth need not restore them exactly.
void ConvertAll(EngineState& s, bool e) {
  TWindowState& w = s.win;

  TGroundPropFormState& gp = w.GroundPropForm;
  Convert(gp.TC, kCond, e);
  Convert(gp.VHC, kVolHeatCap, e);
  Convert(gp.GST, kTemp, e);
  Convert(gp.GHF, kHeatFlux, e);

  TBoreHEFormState& bf = w.BoreHEForm;
  Convert(bf.Depth, kLength, e);
  Convert(bf.Space, kLength, e);
  for (double* d :
       {&bf.Diam, &bf.IPD, &bf.IPW, &bf.OPD, &bf.OPW, &bf.UPD, &bf.UPW, &bf.UPShankSpac})
    Convert(*d, kDiam, e);
  for (double* k : {&bf.IPTC, &bf.OPTC, &bf.UPTC, &bf.FILLTC}) Convert(*k, kCond, e);
  Convert(bf.Res, kResist, e);
  Convert(bf.VolFlow, kFlow, e);

  Convert(w.BTRForm.FG, kResist, e);
  Convert(w.BTRForm.Inter, kResist, e);

  THCFFormState& hf = w.HCFForm;
  Convert(hf.TC, kCond, e);
  Convert(hf.SHC, kSpecHeat, e);
  Convert(hf.Dens, kDensity, e);
  Convert(hf.Visc, kVisc, e);
  Convert(hf.FP, kTemp, e);

  Convert(w.FluidTconsForm.Tfluidmin, kTemp, e);
  Convert(w.FluidTconsForm.Tfluidmax, kTemp, e);

  TOptFormState& of = w.OptForm;
  for (double* l : {&of.Mywidth, &of.Myheight, &of.MyMinDepth, &of.MyMaxDepth})
    Convert(*l, kLength, e);
  ConvertWhole(of.MyMinSpacing, e);
  ConvertWhole(of.MyMaxSpacing, e);
  ConvertWhole(of.OvcNumericField_dec, e);

  TCostFormState& cf = w.CostForm;
  // Prices per length use the reciprocal of the length factor, so a price times a converted length
  // gives the same total.
  Convert(cf.Cost_Borrning_per_m, kPerLength, e);
  Convert(cf.Cost_JordBorr_per_m, kPerLength, e);
  Convert(cf.Cost_Dike_per_m, kPerLength, e);
  Convert(cf.L_JordBorr, kLength, e);

  TBaseLoadFormState& lf = w.BaseLoadForm;
  Convert(lf.AnnHeat, kEnergy, e);
  Convert(lf.AnnCool, kEnergy, e);
  Convert(lf.AnnDHW, kEnergy, e);
  // The monthly load tables are held outside the window state and use the same energy factor as
  // the annual totals.
  TLoadDesign& ld = s.load;
  Convert(ld.MonthlyHeatLoad, kEnergy, e);
  Convert(ld.MonthlyCoolLoad, kEnergy, e);
  Convert(ld.MonthlyGroundLoad, kEnergy, e);
  Convert(ld.MonthlyHeatPeakLoad, kEnergy, e);
  Convert(ld.MonthlyCoolPeakLoad, kEnergy, e);
}

void Announce(EngineState& s) {
  // The project is marked unsaved because its values or their meaning changed; the labels are
  // refreshed before the message is shown.
  s.run.ProjectSaved = false;
  ApplyUnitLabels(s);
  s.ui->messages().inform("Units have been changed. Run simulation to update output values.");
}

void CheckUnits(TMainFormState& m, bool english) {
  // The two checks are kept opposite, so exactly one unit system is marked.
  m.Englishunits1 = english;
  m.SIunits1 = !english;
}

}  // namespace

void SetToEnglish(EngineState& s) {
  // Only the SI-to-English direction writes to the trace window.
  Ds(*s.ui, "SetToEnglish values");
  ConvertAll(s, true);
}

void SetToSI(EngineState& s) { ConvertAll(s, false); }

void ConvertInputAndChangeUnits(EngineState& s) {
  // The current check picks the direction. Values are converted away from the checked system, the
  // other system is then checked, and RGConvert records 0 for English to SI or 1 for SI to
  // English.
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

void ChangeUnitsOnly(EngineState& s) {
  // Flips the checked system without touching any value.
  CheckUnits(s.win.MainForm, !s.win.MainForm.Englishunits1);
  Announce(s);
}

}  // namespace jyx
