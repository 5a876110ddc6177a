#include "document/runstep.h"

#include "document/documentstate.h"
#include "document/inputranges.h"
#include "document/inputtransfer.h"
#include "engine/gfuncdb.h"
#include "studies/designreport.h"

namespace jyx {

std::optional<PreparedRun> PrepareRun(DocumentState& s) {
  TDesign before = s.design;
  if (!GetInput(s) || !DesignRangesAccepted(s)) return std::nullopt;
  s.ui->warningLines().warningClose();
  s.opt = RunOptionsOf(s.win);
  if (!LoadConfigGfunc(s.env.gf, s.design.bh, s.gt, s.ui->messages())) return std::nullopt;
  return PreparedRun(s, std::move(before));
}

RunResult RunPrepared(const PreparedRun& p, RunMode mode, const std::string& reportFolder) {
  DocumentState& s = p.document();
  const TRunEnvironment env = RunEnvironmentOf(s);
  RunResult r = Go(mode, s.design, s.gt, s.opt, env, *s.ui, s.loads.ifAny());
  // The report of this run, or none: an older report is not presented as this run's.
  s.env.paths.ReportPath =
      r.reportDue ? WriteReport(r, s.design, s.opt, env, *s.ui, reportFolder).path : std::string();
  if (!r.finished()) return r;
  s.lastRun = std::make_shared<const KeptRun>(KeepRun(r, s.design, s.opt, env));
  // A search that found no depth leaves the project as it was: the dialog's depth as
  // typed (not its float), the resistances of the last run that settled a design.
  if (mode != RunMode::MeanFluidTemperatures && !r.depthFound) {
    s.design = p.designBefore();
    return r;
  }
  if (r.depthSearched)
    s.win.BoreHEForm.Depth = ToDisplayLength(DisplayUnits(s.win.MainForm), r.depth);
  s.design.bh = s.lastRun->design.bh;
  return r;
}

std::optional<RunResult> RunDocument(DocumentState& s, RunMode mode,
                                     const std::string& reportFolder) {
  const std::optional<PreparedRun> p = PrepareRun(s);
  if (!p) return std::nullopt;
  return RunPrepared(*p, mode, reportFolder);
}

OptInput OptInputOf(const DocumentState& s) {
  return {s.design, s.opt, RunEnvironmentOf(s), s.opt.SolveHours ? s.loads.ifAny() : nullptr};
}

}  // namespace jyx
