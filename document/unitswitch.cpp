/*
 * Converts the document's input fields and monthly load tables between SI and English units and
 * switches the menu's unit check marks. SwitchUnits takes the target system as the opposite of the
 * current check mark. When asked, it converts every value through ConvertAll: scalar rows through
 * SwitchRow, and the five monthly tables through Convert. It then sets the check marks, clears
 * ProjectSaved, relabels the windows, runs the optional callback and shows the message.
 */
#include "document/unitswitch.h"

#include <cmath>
#include <cstdint>
#include <functional>
#include <limits>

#include "document/defaults.h"
#include "document/documentstate.h"
#include "document/inputtable.h"
#include "engine/trace.h"
#include "engine/units.h"

namespace jyx {

namespace {

using Q = units::Quantity;

// Only months 1 through 12 are converted; any other slot of the array is left as it is.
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

void SwitchUnits(DocumentState& s, bool convert, const std::function<void()>& showSwitched) {
  // Read before CheckUnits changes the mark, so each call flips the system: a main form showing SI
  // converts to English, and the next call converts back.
  const bool english = !s.win.MainForm.Englishunits1;
  if (convert) {
    english ? SetToEnglish(s) : SetToSI(s);
    s.win.Testfm.RGConvert = english ? 1 : 0;
  }
  CheckUnits(s.win.MainForm, english);
  s.flags.ProjectSaved = false;
  ApplyUnitLabels(s);
  // The open windows show the new units before the box that says so comes up over them.
  if (showSwitched) showSwitched();
  s.ui->messages().inform("Units have been changed. Run simulation to update output values.");
}

// An empty callback, so SwitchUnits skips the step between relabelling and the message.
void ConvertInputAndChangeUnits(DocumentState& s) { SwitchUnits(s, true, {}); }

void ChangeUnitsOnly(DocumentState& s) { SwitchUnits(s, false, {}); }

}  // namespace jyx
