#include "document/unitswitch.h"

#include <cmath>
#include <cstdint>
#include <limits>

#include "document/defaults.h"
#include "document/documentstate.h"
#include "document/inputtable.h"
#include "engine/trace.h"
#include "engine/units.h"

namespace jyx {

namespace {

using Q = units::Quantity;

void Convert(TMonthArray& a, Q q, bool toEnglish) {
  for (int m = 1; m <= 12; ++m) a[m] = SwitchFloat(q, a[m], toEnglish);
}

void ConvertAll(DocumentState& s, bool e) {
  TWindowState& w = s.win;
  // Every scalar input by its quantity; the monthly tables of the load dialogs by theirs.
  for (const InputRow& r : InputRows()) SwitchRow(r, w, e);
  TBaseLoadFormState& lf = w.BaseLoadForm;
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
