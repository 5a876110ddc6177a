/*
 * Copies the settings of the program's windows into the options of a run, and back again for the
 * unit display. RunOptionsOf gathers the main form's unit and switch flags with the hourly,
 * optimisation, base-load and cost windows' entries into one TRunOptions. DisplayUnitsOf does the
 * reverse for the three unit fields only.
 */
#include "engine/runoptions.h"

#include "engine/format.h"
#include "document/windowstate.h"

namespace jyx {

TRunOptions RunOptionsOf(const TWindowState& w) {
  const TMainFormState& m = w.MainForm;
  TRunOptions o;
  o.SIUnits = m.SIunits1;
  o.EnglishUnits = m.Englishunits1;
  o.MoreDigits = m.Showresultswithmoredigits1;
  o.SolveHours = w.HourlyForm.CB_SolveHours;
  o.NewGfuncInterpolation = m.CB_use_new_gfunc;
  o.FastScan = m.CB_Fastscan;
  o.WriteDebugInfo = m.CB_Writedebuginfo;
  // The optimisation window holds depths in the display unit; FromDisplayLength converts them by
  // the main form's unit flags into metres.
  o.OptMinDepth = FromDisplayLength(m, static_cast<float>(w.OptForm.MyMinDepth));
  o.OptMaxDepth = FromDisplayLength(m, static_cast<float>(w.OptForm.MyMaxDepth));
  o.ListCasesWithWarnings = w.OptForm.ListSolutionsWithWarnings;
  o.DirectHeat = w.BaseLoadForm.CBDirectHeat;
  o.DirectCool = w.BaseLoadForm.CBDirectCool;
  o.AnnualHeat = w.BaseLoadForm.AnnHeat;
  o.AnnualCool = w.BaseLoadForm.AnnCool;
  o.AnnualDHW = w.BaseLoadForm.AnnDHW;
  o.Cost = w.CostForm;
  o.LoadFileDateFormat = w.HourlyForm.SystemDateFormat;
  o.LoadFileDateSeparator = w.HourlyForm.SystemDateSeparator;
  o.LoadFileDecimalSeparator = w.HourlyForm.SystemDecimalSeparator;
  o.LoadFileDebug = w.HourlyForm.CBDebug;
  return o;
}

TMainFormState DisplayUnitsOf(const TRunOptions& o) {
  TMainFormState m;
  // Only these three fields are set; every other field keeps its default.
  m.SIunits1 = o.SIUnits;
  m.Englishunits1 = o.EnglishUnits;
  m.Showresultswithmoredigits1 = o.MoreDigits;
  return m;
}

}  // namespace jyx
