#include "engine/rundriver.h"

#include <algorithm>
#include <atomic>
#include <cmath>
#include <map>
#include <utility>

#include "engine/depthsearch.h"
#include "engine/fieldcost.h"
#include "engine/format.h"
#include "engine/hourlyloads.h"
#include "engine/hourlysim.h"
#include "engine/resistance.h"
#include "engine/runvalues.h"
#include "engine/simulation.h"

namespace jyx {

const char* const kNonFiniteRunText =
    "Calculation stopped: no finite fluid temperature could be computed. Please check the input.";

const char* const kNoExtremesRunText =
    "Calculation stopped: the fluid temperatures of the last year lie beyond 1E6 °C, so no "
    "lowest or highest temperature could be found. Please check the input.";

namespace {

std::string LaminarQuestion(const RunContext& c, const RunWork& w) {
  return c.text.Out(Text::FlowNotTurbulent) + " Re=" + FormatNumber(w.rv.Reynolds, true) + ".";
}

/// Months of the simulated period that MonthlyTf holds (0 when the period does not fit).
int SimulatedMonths(const TSimSettings& sim) {
  const int n = 12 * sim.max_number_of_cycles;
  return n >= 1 && n <= TMonthlyTfArray::high ? n : 0;
}

/// True when every temperature of the simulated period is a finite number.
bool TemperaturesFinite(const TSimResults& res, const TSimSettings& sim) {
  const int n = SimulatedMonths(sim);
  for (int m = 1; m <= n; ++m) {
    if (!std::isfinite(res.MonthlyTf[m])) return false;
  }
  for (int c = 1; c <= 12; ++c) {
    if (!std::isfinite(res.PeakHeatDT[c]) || !std::isfinite(res.PeakCoolDT[c])) return false;
  }
  return true;
}

/// The three values of month m (1..12 of the year) of the year that ends with month n
/// that LastYearExtremesOf judges: base, base minus the heating peak, base plus the
/// cooling peak.
float LastYearValue(const TSimResults& r, int n, int m, int pass) {
  const float v = r.MonthlyTf[n - 12 + m];
  if (pass == 2) return static_cast<float>(static_cast<long double>(v) - r.PeakHeatDT[m]);
  if (pass == 3) return static_cast<float>(static_cast<long double>(v) + r.PeakCoolDT[m]);
  return v;
}

/// True when every pass over the last year has a value below the start value of the
/// minimum (1E6) and one above that of the maximum (-1E6), so that the report finds
/// both extremes and their months.
bool LastYearExtremesFound(const TSimResults& res, const TSimSettings& sim) {
  if (SimulatedMonths(sim) < 12) return true;
  const TLastYearExtremes x = LastYearExtremesOf(res, sim);
  return std::all_of(x.pass.begin(), x.pass.end(), [](const TLastYearExtremes::TPass& p) {
    return p.MinMonth != 0 && p.MaxMonth != 0;
  });
}

/// Records a case message: CaseWarning and SolveError set, the text kept as
/// FirstSolverMessage unless that already holds one.
void AddSolverMessage(TRunFlags& run, const std::string& text) {
  run.CaseWarning = true;
  if (run.FirstSolverMessage.empty()) run.FirstSolverMessage = text;
  run.SolveError = true;
}

/// Sets SolveError with the message the report gives for it.
void SetSolveError(TRunFlags& run, const std::string& text) {
  run.SolveError = true;
  run.SolveErrorMessage = text;
}

enum class SimEnd { Done, Stopped };

/// The full-period simulation of the current depth, monthly or hourly. Stopped: the
/// results are not numbers (the user has been told and SolveError is set).
SimEnd Simulate(const RunContext& c, RunWork& w) {
  w.rv.SimKind = c.opt.SolveHours ? 2 : 1;
  if (w.rv.SimKind == 2) return run_tfstep_hourly(c, w) ? SimEnd::Done : SimEnd::Stopped;
  if (!run_tfstep(c, w)) return SimEnd::Stopped;
  if (w.run.SolveCancelled) return SimEnd::Done;
  const char* fault = !TemperaturesFinite(w.res, c.sim)      ? kNonFiniteRunText
                      : !LastYearExtremesFound(w.res, c.sim) ? kNoExtremesRunText
                                                             : nullptr;
  if (fault != nullptr) {
    if (!c.optimising) c.ui.messages().inform(fault);
    SetSolveError(w.run, fault);
    return SimEnd::Stopped;
  }
  return SimEnd::Done;
}

/// Records the months (hours in an hourly run) of earlier years that leave the limits as the run's
/// warnings, in the warning window of a single run (emptied first when clearWindow) and as the case
/// message; then, as warnings that leave the case as it is, the months whose peak lies below their
/// mean load. With lastYearToo (a run at a given depth, where nothing made the last year meet
/// the limits) the months of the last year that leave them come first.
void RecordEarlierYearBreaches(const RunContext& c, RunWork& w, bool clearWindow,
                               bool lastYearToo) {
  std::vector<std::string> lines;
  if (lastYearToo)
    lines = w.rv.SimKind == 2 ? HourlyEarlierYearBreachTexts(c, w, true)
                              : LastYearBreachTexts(FindLastYearBreaches(w.res, c.sim), c.sim,
                                                    c.text, c.units, c.opt);
  for (std::string& line : w.rv.SimKind == 2
                               ? HourlyEarlierYearBreachTexts(c, w)
                               : EarlierYearBreachTexts(FindEarlierYearBreaches(w.res, c.sim),
                                                        c.sim, c.text, c.units, c.opt))
    lines.push_back(std::move(line));
  const std::vector<std::string> peakNotes = PeaksBelowMeanTexts(c);
  if (lines.empty() && peakNotes.empty()) return;
  if (clearWindow && !c.optimising) c.ui.warningLines().warningClear();
  for (const std::string& line : lines) {
    w.run.RunWarnings.push_back(line);
    if (!c.optimising) c.ui.warningLines().warningAdd(line);
  }
  for (const std::string& line : peakNotes) {
    w.run.RunWarnings.push_back(line);
    w.run.RunNotes.push_back(line);
    if (!c.optimising) c.ui.warningLines().noteAdd(line);
  }
  if (lines.empty()) return;
  w.run.CaseWarning = true;
  if (w.run.FirstSolverMessage.empty()) w.run.FirstSolverMessage = lines.front();
}

/// A stop with a message: a box in a single run, the case message while optimising.
void StopWithMessage(const RunContext& c, RunWork& w, const std::string& text) {
  if (!c.optimising) c.ui.messages().inform(text);
  AddSolverMessage(w.run, text);
  w.run.SolveErrorMessage = text;
}

/// The end of a run: SolveCancelled set when the run did not go on, and
/// the outcome. A run that stops without the user's Stop or No has failed, and so has one
/// whose search or simulation of the depth found failed (failed).
RunOutcome EndRun(TRunFlags& run, bool goOn, bool refused, bool failed = false) {
  const bool stopped = run.SolveCancelled;  // Stop pressed during the run
  if (!stopped) run.SolveCancelled = !goOn;

  RunOutcome o;
  if (stopped || refused)
    o.end = RunEnd::Cancelled;
  else if (!goOn || failed)
    o.end = RunEnd::Failed;
  if (!run.FirstSolverMessage.empty()) o.warnings.push_back(run.FirstSolverMessage);
  if (run.SolveError && !run.SolveErrorMessage.empty() &&
      run.SolveErrorMessage != run.FirstSolverMessage)
    o.warnings.push_back(run.SolveErrorMessage);
  auto in = [](const std::vector<std::string>& v, const std::string& t) {
    return std::find(v.begin(), v.end(), t) != v.end();
  };
  for (const std::string& w : run.RunWarnings) {
    std::vector<std::string>& into = in(run.RunNotes, w) ? o.notes : o.warnings;
    if (!in(into, w)) into.push_back(w);
  }
  if (o.end == RunEnd::Failed)
    o.message = !run.SolveErrorMessage.empty() ? run.SolveErrorMessage : run.FirstSolverMessage;
  return o;
}

}  // namespace

/// The progress piece of a run's working set: the caller's, with a Stop it reports after
/// the pending events have run kept as the run's SolveCancelled. (Outside the unnamed
/// namespace: CaseRunner's parts hold one.)
class RunStopWatch final : public ProgressUi {
 public:
  RunStopWatch(ProgressUi& progress, TRunFlags& run) : progress_(progress), run_(run) {}
  void setSolvePhase(const std::string& text) override { progress_.setSolvePhase(text); }
  void setSolveProgress(const std::string& text) override { progress_.setSolveProgress(text); }
  void setSolveCaption(const std::string& text) override { progress_.setSolveCaption(text); }
  void processEvents() override {
    progress_.processEvents();
    if (progress_.stopRequested()) {
      run_.SolveCancelled = true;
    }
  }
  bool stopRequested() override { return progress_.stopRequested(); }

 private:
  ProgressUi& progress_;
  TRunFlags& run_;
};

namespace {

/// The working set of a run: the caller's pieces, the progress watched for Stop.
EngineUi WorkingUi(const EngineUi& ui, RunStopWatch& progress) {
  return EngineUi(ui.messages(), progress, ui.traceLines(), ui.warningLines(), ui.statusLines(),
                  ui.depthChart(), ui.unitLabels(), ui.optimisation(), ui.resultChart());
}

/// The borehole resistances of the cases a runner has run, by everything they are computed
/// from: the configurations of an optimisation differ in their flow per borehole at most.
using ResistanceMemo = std::map<TResistanceKey, TBoreholeResistanceResult>;

RunOutcome SolveMeanFluidTemperatures(const RunContext& c, RunWork& w);
ResistanceStatus BoreholeResistancesOf(const RunContext& c, RunWork& w, ResistanceMemo* memo);
RunOutcome SolveRequiredLength(const RunContext& c, RunWork& w, ResistanceMemo* memo);

/// Runs mode in the context c on the work area w: every result of an earlier run in w
/// cleared (an hour series it holds is kept as a buffer), the carry taken, and the result
/// taken out.
RunResult RunIn(const RunContext& c, RunWork& w, RunMode mode, const TRunCarry& carry,
                ResistanceMemo* memo = nullptr) {
  w.depth = c.bh.BHDepth;
  w.bore_rb = c.bh.bore_rb;
  w.bore_ra = c.bh.bore_ra;
  w.gt = c.tables;
  static const TSimResults kNoResults;
  std::unique_ptr<THourlyResults> hours = w.res.takeHours();
  w.rv = TRunValues{};
  w.res = kNoResults;
  w.res.putHours(std::move(hours));
  w.run = TRunFlags{};
  w.run.SolveMode = mode == RunMode::MeanFluidTemperatures ? 1 : 2;
  w.run.FSIsSet = carry.FSIsSet;
  w.res.my_min = carry.my_min;
  w.res.my_max = carry.my_max;
  if (carry.ResistancesComputed) {
    w.run.ResistancesComputed = true;
    static_cast<TPipeResistances&>(w.rv) = carry.pipe;
    w.rv.ScratchValue = carry.ScratchValue;
    w.bore_rb = carry.bore_rb;
    w.bore_ra = carry.bore_ra;
  }

  c.ui.runProgress().processEvents();
  RunOutcome outcome;
  if (mode == RunMode::MeanFluidTemperatures) {
    c.ui.runProgress().setSolveCaption(c.text.Menu(MenuText::SolveMeanTemperatures));
    outcome = SolveMeanFluidTemperatures(c, w);
  } else {
    c.ui.runProgress().setSolveCaption(c.text.Menu(MenuText::SolveRequiredLength));
    outcome = SolveRequiredLength(c, w, memo);
  }
  const TSimResults& res = w.res;
  const TCaseSummary summary{res.MinTf,      res.MaxTf,       res.MinTfMonth, res.MaxTfMonth,
                             res.MinTfCheck, res.TotalLength, res.TotalCost};
  const TRunCarry carried{w.run.FSIsSet, res.my_min,        res.my_max, w.run.ResistancesComputed,
                          w.rv,          w.rv.ScratchValue, w.bore_rb,  w.bore_ra};
  // Made whole at once: the results are moved in, not cleared first and copied after.
  return RunResult{std::move(outcome), mode,    w.depth, w.bore_rb, w.bore_ra, w.rv,
                   std::move(w.res),   summary, w.run,   carried};
}

}  // namespace

RunResult Go(RunMode mode, const TDesign& design, const TGfuncTables& tables,
             const TRunOptions& options, const TRunEnvironment& env, EngineUi& ui,
             const THourlyLoads* loads) {
  const auto w = std::make_unique<RunWork>();
  RunStopWatch progress(ui.runProgress(), w->run);
  EngineUi set = WorkingUi(ui, progress);
  const RunContext c(design, tables, options, env, set, loads, mode == RunMode::OptimisationCase);
  return RunIn(c, *w, mode, TRunCarry{});
}

CaseInputs::CaseInputs(const TRunEnvironment& e, const THourlyLoads* l)
    : gf(e.gf),
      text(e.text),
      units(e.units),
      paths(e.paths),
      numbers(e.numbers),
      loads([l] {
        if (l == nullptr) return std::unique_ptr<THourlyLoads>();
        auto c = std::make_unique<THourlyLoads>();
        c->HourlyLoad = THourArray(l->HourlyLoad);  // the copy writes only the hours used
        c->LoadFileNotes = l->LoadFileNotes;
        c->LoadFileCalendarYear = l->LoadFileCalendarYear;
        return c;
      }()),
      loadsStamp([] {
        static std::atomic<std::uint64_t> next{1};
        return next.fetch_add(1, std::memory_order_relaxed);
      }()) {}

struct CaseRunner::Parts {
  Parts(std::shared_ptr<const CaseInputs> in, EngineUi& ui)
      : inputs(std::move(in)),
        work(std::make_unique<RunWork>()),
        progress(ui.runProgress(), work->run),
        set(WorkingUi(ui, progress)) {}
  std::shared_ptr<const CaseInputs> inputs;
  std::unique_ptr<RunWork> work;
  RunStopWatch progress;
  EngineUi set;
  ResistanceMemo resistances;
};

CaseRunner::CaseRunner(const TRunEnvironment& env, EngineUi& ui, const THourlyLoads* loads)
    : CaseRunner(std::make_shared<const CaseInputs>(env, loads), ui) {}

CaseRunner::CaseRunner(std::shared_ptr<const CaseInputs> inputs, EngineUi& ui)
    : parts_(std::make_unique<Parts>(std::move(inputs), ui)) {}

CaseRunner::~CaseRunner() = default;

RunResult CaseRunner::run(const TDesign& design, const TGfuncTables& tables,
                          const TRunOptions& options, const TRunCarry& carry) {
  const CaseInputs& in = *parts_->inputs;
  RunContext c(design, tables, options, in.env, parts_->set, in.loads.get(), true);
  c.keptLoads = in.loads ? in.loadsStamp : 0;
  RunResult r = RunIn(c, *parts_->work, RunMode::OptimisationCase, carry, &parts_->resistances);
  parts_->work->res.putHours(r.res.takeHours());  // the runner's buffer for the next case
  return r;
}

namespace {

RunOutcome SolveMeanFluidTemperatures(const RunContext& c, RunWork& w) {
  TRunFlags& run = w.run;
  run.RunWarnings.clear();
  run.RunNotes.clear();
  SetRunValuesByPipeType(c.bh, w.rv);
  bool goOn = true;
  bool refused = false;  // the user answered No to a question
  bool reportDue = false;
  if (c.bh.calculate_borehole_resistance) {
    const ResistanceStatus st = BoreholeResistancesOf(c, w, nullptr);
    if (st != ResistanceStatus::Ok) {
      c.ui.messages().inform(ResistanceStatusText(st));
      SetSolveError(run, ResistanceStatusText(st));
      goOn = false;
    } else if (!w.rv.Turbulent) {
      SetSolveError(run, c.text.Out(Text::FlowNotTurbulent));
      goOn = c.ui.messages().askYesNo(LaminarQuestion(c, w));
      refused = !goOn;
    }
  } else {
    w.bore_rb = c.bh.bore_rb_const;
    w.bore_ra = c.bh.bore_ra_const;
  }

  if (goOn) {
    w.rv.RbEffective = EffectiveBoreholeResistance(c, w, w.depth);
    if (Simulate(c, w) == SimEnd::Stopped) {
      goOn = false;
    } else if (!run.SolveCancelled) {
      RecordEarlierYearBreaches(c, w, true, true);
      // The temperatures of hours without any load are those of the undisturbed ground:
      // the run shows them, and says why.
      if (c.opt.SolveHours && !HourlyLoadCarried(c.loads, c.sim)) {
        // The first line of this run's warnings: none of an earlier run stays beside it.
        if (!c.optimising && run.RunWarnings.empty()) c.ui.warningLines().warningClear();
        run.RunWarnings.push_back(kNoHourlyLoadText);
        if (!c.optimising) c.ui.warningLines().warningAdd(kNoHourlyLoadText);
      }
      SummarizeCase(c, w);
      reportDue = true;
      if (w.res.MinTfCheck < c.fluid.hc_freeze) {
        c.ui.messages().inform(c.text.Out(Text::FluidBelowFreezing));
        SetSolveError(run, c.text.Out(Text::FluidBelowFreezing));
      }
    }
  }

  RunOutcome o = EndRun(run, goOn, refused);
  o.reportDue = reportDue;
  return o;
}

/// The borehole resistances of the run (BoreholeResistances), taken from the memo when it
/// holds them for the same inputs and kept there when it does not: the pipe-side values and
/// ScratchValue into w.rv once the inputs pass, bore_rb and bore_ra into w when all went well.
ResistanceStatus BoreholeResistancesOf(const RunContext& c, RunWork& w, ResistanceMemo* memo) {
  const TResistanceInputs in{c.ground, c.bh, c.fluid, w.rv};
  TBoreholeResistanceResult computed;
  const TBoreholeResistanceResult* r = &computed;
  if (memo == nullptr) {
    computed = BoreholeResistances(in, w.rv);
  } else {
    const TResistanceKey key = ResistanceKeyOf(in, w.rv);
    auto it = memo->find(key);
    if (it == memo->end()) it = memo->emplace(key, BoreholeResistances(in, w.rv)).first;
    r = &it->second;
  }
  if (r->pipeDone) {
    w.rv.ScratchValue = r->ScratchValue;
    static_cast<TPipeResistances&>(w.rv) = r->pipe;
  }
  if (r->status == ResistanceStatus::Ok) {
    w.bore_rb = r->bore_rb;
    w.bore_ra = r->bore_ra;
  }
  return r->status;
}

RunOutcome SolveRequiredLength(const RunContext& c, RunWork& w, ResistanceMemo* memo) {
  TRunFlags& run = w.run;
  const bool optimising = c.optimising;
  c.ui.warningLines().warningClose();
  run.CaseWarning = false;
  run.RunWarnings.clear();
  run.RunNotes.clear();
  SetRunValuesByPipeType(c.bh, w.rv);

  bool goOn = true;
  bool refused = false;  // the user answered No to a question
  bool reportDue = false;
  bool failed = false;    // the search or the simulation of its depth failed
  bool searched = false;  // the search's depth stands (see RunOutcome::depthSearched)
  if (c.opt.SolveHours && !HourlyLoadCarried(c.loads, c.sim)) {
    // No load, no depth to search: every depth would do, the shallowest first.
    if (optimising) {
      run.CaseWarning = true;
      run.FirstSolverMessage = kNoHourlyLoadText;
    } else {
      StopWithMessage(c, w, kNoHourlyLoadText);
    }
    goOn = false;
  } else if (c.sim.tfluid_min_required < c.fluid.hc_freeze) {
    if (optimising) {
      run.CaseWarning = true;
      run.FirstSolverMessage = c.text.Out(Text::MinFluidBelowFreezing);
      goOn = false;
    } else {
      goOn = c.ui.messages().askYesNo(c.text.Out(Text::MinFluidBelowFreezing));
      refused = !goOn;
    }
  }
  if (goOn && c.bh.calculate_borehole_resistance) {
    if (!run.ResistancesComputed) {
      const ResistanceStatus st = BoreholeResistancesOf(c, w, memo);
      if (st != ResistanceStatus::Ok) {
        StopWithMessage(c, w, ResistanceStatusText(st));
        goOn = false;
      } else {
        run.ResistancesComputed = true;
      }
    }
    if (goOn && !w.rv.Turbulent) {
      if (optimising) {
        run.CaseWarning = true;
        run.FirstSolverMessage = c.text.Out(Text::FlowNotTurbulent);
        goOn = c.opt.ListCasesWithWarnings;
      } else {
        goOn = c.ui.messages().askYesNo(LaminarQuestion(c, w));
        refused = !goOn;
      }
    }
  } else if (goOn) {
    w.bore_rb = c.bh.bore_rb_const;
    w.bore_ra = c.bh.bore_ra_const;
  }

  if (goOn) {
    if (!optimising) run.FSIsSet = false;
    w.rv.SimKind = c.opt.SolveHours ? 2 : 1;
    const bool warnedBefore = run.CaseWarning;
    const float depthBefore = w.depth;
    const DepthSearchEnd end = SolveBhLength(c, w);
    searched = end == DepthSearchEnd::Searched && !optimising;
    // A warning given before the search (laminar flow) stays with the case.
    if (warnedBefore) run.CaseWarning = true;
    if (end == DepthSearchEnd::NonFinite) {
      StopWithMessage(c, w, kNonFiniteRunText);
      failed = true;
    }

    if (!run.SolveCancelled) {
      // The temperatures of the depth found, for the case summary and the freezing check.
      bool simulated = false;
      if (end == DepthSearchEnd::Searched && run.SearchSolutionFound) {
        w.rv.RbEffective = EffectiveBoreholeResistance(c, w, w.depth);
        if (Simulate(c, w) == SimEnd::Stopped) {
          failed = true;
          // The depth found cannot be simulated: it is no result.
          run.SearchSolutionFound = false;
          w.depth = depthBefore;
          searched = false;
          AddSolverMessage(run, run.SolveErrorMessage);
        } else if (!run.SolveCancelled) {
          simulated = true;
        }
      }
      if (!run.SolveCancelled) {
        if (optimising && !run.CaseWarning) SummarizeCase(c, w);
        if (!optimising) c.ui.warningLines().warningClear();
        if (simulated) RecordEarlierYearBreaches(c, w, false, false);
        if (!optimising) {
          if (simulated) {
            SummarizeCase(c, w);
            if (run.MinAccuracyOK && w.res.MinTfCheck < c.fluid.hc_freeze) {
              c.ui.messages().inform(c.text.Out(Text::FluidBelowFreezing));
              c.ui.warningLines().warningAdd(c.text.Out(Text::FluidBelowFreezing));
              SetSolveError(run, c.text.Out(Text::FluidBelowFreezing));
              reportDue = true;
            }
          }
        }
        if (!run.SearchSolutionFound) run.HeatSolutionOK = false;
        if (!run.HeatSolutionOK) AddSolverMessage(run, NoSolutionText(c, w));
      }
    }
  }

  RunOutcome o = EndRun(run, goOn, refused, failed);
  o.reportDue = reportDue;
  o.depthFound = o.finished() && run.SearchSolutionFound && run.HeatSolutionOK;
  o.depthSearched = searched;
  return o;
}

}  // namespace

TLastYearExtremes LastYearExtremesOf(const TSimResults& r, const TSimSettings& sim) {
  TLastYearExtremes x;
  const int n = std::clamp(sim.max_number_of_cycles, 1, 100);
  for (int pass = 0; pass < 3; ++pass) {
    TLastYearExtremes::TPass& p = x.pass[static_cast<std::size_t>(pass)];
    for (int m = 1; m <= 12; ++m) {
      const int k = 12 * (n - 1) + m;
      if (!MonthInOperation(sim, k)) continue;  // before the start of operation
      const float t = LastYearValue(r, 12 * n, m, pass + 1);
      if (t > p.Max) {
        p.Max = t;
        p.MaxMonth = k;
      }
      if (!(t >= p.Min)) {
        p.Min = t;
        p.MinMonth = k;
      }
    }
    if (pass == 0 || p.Min < x.MinCheck) x.MinCheck = p.Min;
  }
  return x;
}

void SummarizeCase(const RunContext& c, RunWork& w) {
  TSimResults& r = w.res;
  r.TotalLength = static_cast<float>(static_cast<long double>(c.bh.NumBoreholes) * w.depth);
  r.TotalCost =
      FieldCost(c.opt.Cost, DisplayUnits(c.opt), r.TotalLength, c.bh.NumBoreholes, c.bh.B);
  w.rv.NumMonths = 12 * c.sim.max_number_of_cycles;
  r.LastYear = LastYearExtremesOf(r, c.sim);
  if (w.rv.SimKind == 2) return HourlyLastYearExtremes(r, c.sim);
  const TLastYearExtremes::TPass& last = r.LastYear.pass[2];
  r.MinTf = last.Min;
  r.MaxTf = last.Max;
  r.MinTfMonth = last.MinMonth;
  r.MaxTfMonth = last.MaxMonth;
  r.MinTfCheck = r.LastYear.MinCheck;
}

namespace {

/// The months first .. last of MonthlyTf outside the limits (see FindEarlierYearBreaches).
TEarlierYearBreaches BreachesOfMonths(const TSimResults& res, const TSimSettings& sim, int first,
                                      int last) {
  TEarlierYearBreaches b;
  const long double lowLimit = static_cast<long double>(sim.tfluid_min_required) - kLimitTolerance;
  const long double highLimit = static_cast<long double>(sim.tfluid_max_required) + kLimitTolerance;
  for (int k = first; k <= last; ++k) {
    const int m = (k - 1) % 12 + 1;
    const float base = res.MonthlyTf[k];
    const bool peaks = sim.include_peak_load;
    const float low =
        peaks ? static_cast<float>(static_cast<long double>(base) - res.PeakHeatDT[m]) : base;
    const float high =
        peaks ? static_cast<float>(static_cast<long double>(base) + res.PeakCoolDT[m]) : base;
    if (low < lowLimit) {
      if (b.low.months == 0 || low < b.low.T)
        b.low = {b.low.months, k, low, peaks && res.PeakHeatDT[m] != 0};
      ++b.low.months;
    }
    if (high > highLimit) {
      if (b.high.months == 0 || high > b.high.T)
        b.high = {b.high.months, k, high, peaks && res.PeakCoolDT[m] != 0};
      ++b.high.months;
    }
  }
  return b;
}

std::vector<std::string> BreachTexts(const TEarlierYearBreaches& b, const TSimSettings& sim,
                                     const TTextTables& text, const TUnitLabels& units,
                                     const TRunOptions& o, const std::string& when) {
  const units::System m = DisplayUnits(o);
  auto line = [&](const TLimitBreach& x, const std::string& limit, float required) {
    const int month = (x.month - 1) % 12 + 1;
    const int year = (x.month - 1) / 12 + 1;
    const auto [limitText, reached] = FormatResultsApart(
        o.MoreDigits, ToDisplayTemperature(m, required), ToDisplayTemperature(m, x.T));
    return limit + " " + limitText + " " + units.UnitTemp + " broken " + when + ": " + reached +
           " " + units.UnitTemp + (x.withPeak ? " with the peak load" : "") + " at end of " +
           text.MonthName[month] + " in year " + std::to_string(year) + " (" +
           std::to_string(x.months) + (x.months == 1 ? " month" : " months") + " in all).";
  };
  std::vector<std::string> lines;
  if (b.low.months > 0) lines.push_back(line(b.low, "Required minimum", sim.tfluid_min_required));
  if (b.high.months > 0) lines.push_back(line(b.high, "Required maximum", sim.tfluid_max_required));
  return lines;
}

}  // namespace

TEarlierYearBreaches FindEarlierYearBreaches(const TSimResults& res, const TSimSettings& sim) {
  const int years = sim.max_number_of_cycles;
  if (years < 2 || 12 * years > TMonthlyTfArray::high) return {};
  return BreachesOfMonths(res, sim, std::clamp(sim.start_month, 1, 13), 12 * (years - 1));
}

TEarlierYearBreaches FindLastYearBreaches(const TSimResults& res, const TSimSettings& sim) {
  const int years = sim.max_number_of_cycles;
  if (years < 1 || 12 * years > TMonthlyTfArray::high) return {};
  const int first = std::max(12 * (years - 1) + 1, std::clamp(sim.start_month, 1, 13));
  return BreachesOfMonths(res, sim, first, 12 * years);
}

std::vector<std::string> EarlierYearBreachTexts(const TEarlierYearBreaches& b,
                                                const TSimSettings& sim, const TTextTables& text,
                                                const TUnitLabels& units, const TRunOptions& o) {
  return BreachTexts(b, sim, text, units, o, "before the last year");
}

std::vector<std::string> LastYearBreachTexts(const TEarlierYearBreaches& b, const TSimSettings& sim,
                                             const TTextTables& text, const TUnitLabels& units,
                                             const TRunOptions& o) {
  return BreachTexts(b, sim, text, units, o, "in the last year");
}

}  // namespace jyx
