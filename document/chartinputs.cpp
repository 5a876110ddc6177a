#include "document/chartinputs.h"

#include <cstddef>

#include "document/documentstate.h"
#include "document/inputtransfer.h"
#include "engine/format.h"

namespace jyx {

SketchInput SketchInputOf(const DocumentState& s) {
  SketchInput in;
  // The borehole dialog's configuration and spacing, as the input transfer takes them (the
  // last run's may be others).
  const TInputDesign input = InputDesignOf(s);
  in.recNum = s.win.BoreHEForm.Config;
  in.spacing = ToDisplayLength(DisplayUnits(s.win.MainForm), input.design.bh.B);
  // The configuration's own record: its name with the grid and its number of boreholes
  // (the run's selection may be of another configuration).
  const TGfuncRecordTable& db = s.env.gf.GfuncDB;
  if (in.recNum >= 0 && in.recNum <= s.env.gf.GfuncLastRec &&
      static_cast<std::size_t>(in.recNum) < db.size()) {
    const TGfuncRecord& rec = db[static_cast<std::size_t>(in.recNum)];
    in.configName = rec.rName;
    in.numbh = rec.rNumberOfBoreholes;
  }
  return in;
}

HourlyLoadChartInput HourlyLoadChartInputOf(const DocumentState& s) {
  HourlyLoadChartInput in;
  in.solveHours = s.win.HourlyForm.CB_SolveHours;
  // The years the series was made for: those of the simulation period dialog, as the
  // check before the chart (and the transfer of a run) takes them.
  if (in.solveHours) in.years = InputDesignOf(s).design.sim.max_number_of_cycles;
  in.loads = s.loads.ifAny();
  in.unitPeakPower = s.env.units.UnitPeakPower;
  in.projectFileName = s.env.paths.ProjectFileName;
  in.moreDigits = s.win.MainForm.Showresultswithmoredigits1;
  in.decimalSeparator = s.env.numbers.DecimalSeparator;
  return in;
}

}  // namespace jyx
