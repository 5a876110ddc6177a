#include "engine/rundriver.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <utility>

#include "engine/depthsearch.h"
#include "engine/fieldcost.h"
#include "engine/format.h"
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

std::string LaminarQuestion(const EngineState& s) {
  return s.text.Out(Text::FlowNotTurbulent) + " Re=" + FormatNumber(s.rv.Reynolds, true) + ".";
}

/// Months of the simulated period that MonthlyTf holds (0 when the period does not fit).
int SimulatedMonths(const EngineState& s) {
  const int n = 12 * s.sim.max_number_of_cycles;
  return n >= 1 && n <= TMonthlyTfArray::high ? n : 0;
}

/// True when every temperature of the simulated period is a finite number.
bool TemperaturesFinite(const EngineState& s) {
  const int n = SimulatedMonths(s);
  for (int m = 1; m <= n; ++m) {
    if (!std::isfinite(s.res.MonthlyTf[m])) return false;
  }
  for (int c = 1; c <= 12; ++c) {
    if (!std::isfinite(s.res.PeakHeatDT[c]) || !std::isfinite(s.res.PeakCoolDT[c])) return false;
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
bool LastYearExtremesFound(const EngineState& s) {
  if (SimulatedMonths(s) < 12) return true;
  const TLastYearExtremes x = LastYearExtremesOf(s.res, s.sim);
  return std::all_of(x.pass.begin(), x.pass.end(), [](const TLastYearExtremes::TPass& p) {
    return p.MinMonth != 0 && p.MaxMonth != 0;
  });
}

/// Records a case message: CaseWarning and SolveError set, the text kept as
/// FirstSolverMessage unless that already holds one.
void AddSolverMessage(EngineState& s, const std::string& text) {
  s.run.CaseWarning = true;
  if (s.run.FirstSolverMessage.empty()) s.run.FirstSolverMessage = text;
  s.run.SolveError = true;
}

/// Sets SolveError with the message the report gives for it.
void SetSolveError(EngineState& s, const std::string& text) {
  s.run.SolveError = true;
  s.run.SolveErrorMessage = text;
}

enum class SimEnd { Done, Stopped };

/// The full-period simulation of the current depth, monthly or hourly. Stopped: the
/// results are not numbers (the user has been told and SolveError is set).
SimEnd Simulate(EngineState& s) {
  s.rv.SimKind = s.opt.SolveHours ? 2 : 1;
  if (s.rv.SimKind == 2) return run_tfstep_hourly(s) ? SimEnd::Done : SimEnd::Stopped;
  if (!run_tfstep(s)) return SimEnd::Stopped;
  if (s.run.SolveCancelled) return SimEnd::Done;
  const char* fault = !TemperaturesFinite(s)      ? kNonFiniteRunText
                      : !LastYearExtremesFound(s) ? kNoExtremesRunText
                                                  : nullptr;
  if (fault != nullptr) {
    if (!s.run.OptimizationRunning) s.ui->messages().inform(fault);
    SetSolveError(s, fault);
    return SimEnd::Stopped;
  }
  return SimEnd::Done;
}

/// Records the months (hours in an hourly run) of earlier years that leave the limits as the run's
/// warnings, in the warning window of a single run (emptied first when clearWindow) and as the case
/// message; then, as warnings that leave the case as it is, the months whose peak lies below their
/// mean load. With lastYearToo (a run at a given depth, where nothing made the last year meet
/// the limits) the months of the last year that leave them come first.
void RecordEarlierYearBreaches(EngineState& s, bool clearWindow, bool lastYearToo) {
  std::vector<std::string> lines;
  if (lastYearToo)
    lines = s.rv.SimKind == 2 ? HourlyEarlierYearBreachTexts(s, true)
                              : LastYearBreachTexts(FindLastYearBreaches(s.res, s.sim), s.sim,
                                                    s.text, s.units, s.opt);
  for (std::string& line : s.rv.SimKind == 2
                               ? HourlyEarlierYearBreachTexts(s)
                               : EarlierYearBreachTexts(FindEarlierYearBreaches(s.res, s.sim),
                                                        s.sim, s.text, s.units, s.opt))
    lines.push_back(std::move(line));
  const std::vector<std::string> peakNotes = PeaksBelowMeanTexts(s);
  if (lines.empty() && peakNotes.empty()) return;
  if (clearWindow && !s.run.OptimizationRunning) s.ui->warningLines().warningClear();
  for (const std::vector<std::string>* group : {&std::as_const(lines), &peakNotes})
    for (const std::string& line : *group) {
      s.run.RunWarnings.push_back(line);
      if (!s.run.OptimizationRunning) s.ui->warningLines().warningAdd(line);
    }
  if (lines.empty()) return;
  s.run.CaseWarning = true;
  if (s.run.FirstSolverMessage.empty()) s.run.FirstSolverMessage = lines.front();
}

/// A stop with a message: a box in a single run, the case message while optimising.
void StopWithMessage(EngineState& s, const std::string& text) {
  if (!s.run.OptimizationRunning) s.ui->messages().inform(text);
  AddSolverMessage(s, text);
  s.run.SolveErrorMessage = text;
}

/// The end of a run: Solving cleared, SolveCancelled set when the run did not go on, and
/// the outcome. A run that stops without the user's Stop or No has failed, and so has one
/// whose search or simulation of the depth found failed (failed).
RunOutcome EndRun(EngineState& s, bool goOn, bool refused, bool failed = false) {
  TRunState& run = s.run;
  const bool stopped = run.SolveCancelled;  // Stop pressed during the run
  run.Solving = false;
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
  for (const std::string& w : run.RunWarnings)
    if (std::find(o.warnings.begin(), o.warnings.end(), w) == o.warnings.end())
      o.warnings.push_back(w);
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
  RunStopWatch(ProgressUi& progress, TRunState& run) : progress_(progress), run_(run) {}
  void setSolvePhase(const std::string& text) override { progress_.setSolvePhase(text); }
  void setSolveProgress(const std::string& text) override { progress_.setSolveProgress(text); }
  void setSolveCaption(const std::string& text) override { progress_.setSolveCaption(text); }
  void processEvents() override {
    progress_.processEvents();
    if (progress_.stopRequested()) {
      run_.Solving = false;
      run_.SolveCancelled = true;
    }
  }
  bool stopRequested() override { return progress_.stopRequested(); }

 private:
  ProgressUi& progress_;
  TRunState& run_;
};

namespace {

/// The working set of a run: the caller's pieces, the progress watched for Stop.
EngineUi WorkingUi(const EngineUi& ui, RunStopWatch& progress) {
  return EngineUi(ui.messages(), progress, ui.traceLines(), ui.warningLines(), ui.statusLines(),
                  ui.depthChart(), ui.unitLabels(), ui.optimisation(), ui.resultChart());
}

/// A working state with copies of the environment (the database's records are shared).
std::unique_ptr<EngineState> WorkingState(const TRunEnvironment& env) {
  auto w = std::make_unique<EngineState>();
  w->gf = env.gf;
  w->text = env.text;
  w->units = env.units;
  w->paths = env.paths;
  w->numbers = env.numbers;
  return w;
}

/// The borehole resistances of the cases a runner has run, by everything they are computed
/// from: the configurations of an optimisation differ in their flow per borehole at most.
using ResistanceMemo = std::map<TResistanceKey, TBoreholeResistanceResult>;

RunOutcome SolveMeanFluidTemperatures(EngineState& s);
RunOutcome SolveRequiredLength(EngineState& s, ResistanceMemo* memo);

/// Runs mode in the working state w (its environment in place, ui set): the
/// design, tables and options put in, every result of an earlier run cleared, the carry
/// taken, and the result taken out.
RunResult RunIn(EngineState& w, RunMode mode, const TDesign& design, const TGfuncTables& tables,
                const TRunOptions& options, const TRunCarry& carry,
                std::unique_ptr<THourlySeries> hours, ResistanceMemo* memo = nullptr) {
  w.design() = design;
  w.opt = options;
  w.gt = tables;
  static const TSimResults kNoResults;
  w.rv = TRunValues{};
  w.res = kNoResults;
  w.res.putHours(std::move(hours));
  w.run = TRunState{};
  w.run.SolveMode = mode == RunMode::MeanFluidTemperatures ? 1 : 2;
  w.run.OptimizationRunning = mode == RunMode::OptimisationCase;
  w.run.WriteDebugInfo = options.WriteDebugInfo;
  w.run.FSIsSet = carry.FSIsSet;
  w.res.my_min = carry.my_min;
  w.res.my_max = carry.my_max;
  if (carry.ResistancesComputed) {
    w.run.ResistancesComputed = true;
    static_cast<TPipeResistances&>(w.rv) = carry.pipe;
    w.rv.ScratchValue = carry.ScratchValue;
    w.bh.bore_rb = carry.bore_rb;
    w.bh.bore_ra = carry.bore_ra;
  }

  w.ui->runProgress().processEvents();
  w.run.Solving = true;
  RunOutcome outcome;
  if (mode == RunMode::MeanFluidTemperatures) {
    w.ui->runProgress().setSolveCaption(w.text.Menu(MenuText::SolveMeanTemperatures));
    outcome = SolveMeanFluidTemperatures(w);
  } else {
    w.ui->runProgress().setSolveCaption(w.text.Menu(MenuText::SolveRequiredLength));
    outcome = SolveRequiredLength(w, memo);
  }
  const TSimResults& res = w.res;
  const TCaseSummary summary{res.MinTf,      res.MaxTf,       res.MinTfMonth, res.MaxTfMonth,
                             res.MinTfCheck, res.TotalLength, res.TotalCost};
  const TRunCarry carried{w.run.FSIsSet, res.my_min,        res.my_max,   w.run.ResistancesComputed,
                          w.rv,          w.rv.ScratchValue, w.bh.bore_rb, w.bh.bore_ra};
  // Made whole at once: the results are moved in, not cleared first and copied after.
  return RunResult{std::move(outcome), mode,    w.bh.BHDepth, w.bh.bore_rb, w.bh.bore_ra, w.rv,
                   std::move(w.res),   summary, w.run,        carried};
}

}  // namespace

TRunEnvironment RunEnvironmentOf(const EngineState& s) {
  return {s.gf, s.text, s.units, s.paths, s.numbers};
}

RunResult Go(RunMode mode, const TDesign& design, const TGfuncTables& tables,
             const TRunOptions& options, const TRunEnvironment& env, EngineUi& ui,
             std::unique_ptr<THourlySeries> hours) {
  const std::unique_ptr<EngineState> w = WorkingState(env);
  RunStopWatch progress(ui.runProgress(), w->run);
  EngineUi set = WorkingUi(ui, progress);
  w->ui = &set;
  return RunIn(*w, mode, design, tables, options, TRunCarry{}, std::move(hours));
}

struct CaseRunner::Parts {
  Parts(const TRunEnvironment& env, EngineUi& ui, std::unique_ptr<THourlySeries> h)
      : work(WorkingState(env)),
        progress(ui.runProgress(), work->run),
        set(WorkingUi(ui, progress)),
        hours(std::move(h)) {
    work->ui = &set;
  }
  std::unique_ptr<EngineState> work;
  RunStopWatch progress;
  EngineUi set;
  std::unique_ptr<THourlySeries> hours;
  ResistanceMemo resistances;
};

CaseRunner::CaseRunner(const TRunEnvironment& env, EngineUi& ui,
                       std::unique_ptr<THourlySeries> hours)
    : parts_(std::make_unique<Parts>(env, ui, std::move(hours))) {}

CaseRunner::~CaseRunner() = default;

RunResult CaseRunner::run(const TDesign& design, const TGfuncTables& tables,
                          const TRunOptions& options, const TRunCarry& carry) {
  RunResult r = RunIn(*parts_->work, RunMode::OptimisationCase, design, tables, options, carry,
                      std::move(parts_->hours), &parts_->resistances);
  parts_->hours = r.res.takeHours();
  return r;
}

void StoreRunResult(EngineState& s, RunResult& r) {
  s.bh.BHDepth = r.depth;
  s.bh.bore_rb = r.bore_rb;
  s.bh.bore_ra = r.bore_ra;
  s.rv = r.rv;
  s.res = std::move(r.res);
  r.res = TSimResults{};
  TRunState& run = s.run;
  run.SolveMode = r.run.SolveMode;
  run.Solving = false;
  run.SolveCancelled = r.run.SolveCancelled;
  run.SolveError = r.run.SolveError;
  run.CaseWarning = r.run.CaseWarning;
  run.FirstSolverMessage = r.run.FirstSolverMessage;
  run.SolveErrorMessage = r.run.SolveErrorMessage;
  run.RunWarnings = r.run.RunWarnings;
  run.ResistancesComputed = r.run.ResistancesComputed;
  run.SearchSolutionFound = r.run.SearchSolutionFound;
  run.MinAccuracyOK = r.run.MinAccuracyOK;
  run.HeatSolutionOK = r.run.HeatSolutionOK;
  run.FSIsSet = r.run.FSIsSet;
}

namespace {

RunOutcome SolveMeanFluidTemperatures(EngineState& s) {
  TRunState& run = s.run;
  run.RunWarnings.clear();
  SetRunValuesByPipeType(s);
  bool goOn = true;
  bool refused = false;  // the user answered No to a question
  bool reportDue = false;
  if (s.bh.calculate_borehole_resistance) {
    const ResistanceStatus st = CalcBoreholeResistances(s);
    if (st != ResistanceStatus::Ok) {
      s.ui->messages().inform(ResistanceStatusText(st));
      SetSolveError(s, ResistanceStatusText(st));
      goOn = false;
    } else if (!s.rv.Turbulent) {
      SetSolveError(s, s.text.Out(Text::FlowNotTurbulent));
      goOn = s.ui->messages().askYesNo(LaminarQuestion(s));
      refused = !goOn;
    }
  } else {
    s.bh.bore_rb = s.bh.bore_rb_const;
    s.bh.bore_ra = s.bh.bore_ra_const;
  }

  if (goOn) {
    s.rv.RbEffective = EffectiveBoreholeResistance(s, s.bh.BHDepth);
    if (Simulate(s) == SimEnd::Stopped) {
      goOn = false;
    } else if (!run.SolveCancelled) {
      RecordEarlierYearBreaches(s, true, true);
      SummarizeCase(s);
      reportDue = true;
      if (s.res.MinTfCheck < s.fluid.hc_freeze) {
        s.ui->messages().inform(s.text.Out(Text::FluidBelowFreezing));
        SetSolveError(s, s.text.Out(Text::FluidBelowFreezing));
      }
    }
  }

  RunOutcome o = EndRun(s, goOn, refused);
  o.reportDue = reportDue;
  return o;
}

/// CalcBoreholeResistances, taking a result memo holds for the same inputs and keeping a
/// new one there.
ResistanceStatus BoreholeResistancesOf(EngineState& s, ResistanceMemo* memo) {
  if (memo == nullptr) return CalcBoreholeResistances(s);
  const TResistanceInputs in = ResistanceInputsOf(s);
  const TResistanceKey key = ResistanceKeyOf(in, s.rv);
  auto it = memo->find(key);
  if (it == memo->end()) it = memo->emplace(key, BoreholeResistances(in, s.rv)).first;
  const TBoreholeResistanceResult& r = it->second;
  if (r.pipeDone) {
    s.rv.ScratchValue = r.ScratchValue;
    static_cast<TPipeResistances&>(s.rv) = r.pipe;
  }
  if (r.status == ResistanceStatus::Ok) {
    s.bh.bore_rb = r.bore_rb;
    s.bh.bore_ra = r.bore_ra;
  }
  return r.status;
}

RunOutcome SolveRequiredLength(EngineState& s, ResistanceMemo* memo) {
  TRunState& run = s.run;
  const bool optimising = run.OptimizationRunning;
  s.ui->warningLines().warningClose();
  run.CaseWarning = false;
  run.RunWarnings.clear();
  SetRunValuesByPipeType(s);

  bool goOn = true;
  bool refused = false;  // the user answered No to a question
  bool reportDue = false;
  bool failed = false;    // the search or the simulation of its depth failed
  bool searched = false;  // the search's depth stands (see RunOutcome::depthSearched)
  if (s.sim.tfluid_min_required < s.fluid.hc_freeze) {
    if (optimising) {
      run.CaseWarning = true;
      run.FirstSolverMessage = s.text.Out(Text::MinFluidBelowFreezing);
      goOn = false;
    } else {
      goOn = s.ui->messages().askYesNo(s.text.Out(Text::MinFluidBelowFreezing));
      refused = !goOn;
    }
  }
  if (goOn && s.bh.calculate_borehole_resistance) {
    if (!run.ResistancesComputed) {
      const ResistanceStatus st = BoreholeResistancesOf(s, memo);
      if (st != ResistanceStatus::Ok) {
        StopWithMessage(s, ResistanceStatusText(st));
        goOn = false;
      } else {
        run.ResistancesComputed = true;
      }
    }
    if (goOn && !s.rv.Turbulent) {
      if (optimising) {
        run.CaseWarning = true;
        run.FirstSolverMessage = s.text.Out(Text::FlowNotTurbulent);
        goOn = s.opt.ListCasesWithWarnings;
      } else {
        goOn = s.ui->messages().askYesNo(LaminarQuestion(s));
        refused = !goOn;
      }
    }
  } else if (goOn) {
    s.bh.bore_rb = s.bh.bore_rb_const;
    s.bh.bore_ra = s.bh.bore_ra_const;
  }

  if (goOn) {
    if (!optimising) run.FSIsSet = false;
    s.rv.SimKind = s.opt.SolveHours ? 2 : 1;
    const bool warnedBefore = run.CaseWarning;
    const float depthBefore = s.bh.BHDepth;
    const DepthSearchEnd end = SolveBhLength(s);
    searched = end == DepthSearchEnd::Searched && !optimising;
    // A warning given before the search (laminar flow) stays with the case.
    if (warnedBefore) run.CaseWarning = true;
    if (end == DepthSearchEnd::NonFinite) {
      StopWithMessage(s, kNonFiniteRunText);
      failed = true;
    }

    if (!run.SolveCancelled) {
      // The temperatures of the depth found, for the case summary and the freezing check.
      bool simulated = false;
      if (end == DepthSearchEnd::Searched && run.SearchSolutionFound) {
        s.rv.RbEffective = EffectiveBoreholeResistance(s, s.bh.BHDepth);
        if (Simulate(s) == SimEnd::Stopped) {
          failed = true;
          // The depth found cannot be simulated: it is no result.
          run.SearchSolutionFound = false;
          s.bh.BHDepth = depthBefore;
          searched = false;
          AddSolverMessage(s, run.SolveErrorMessage);
        } else if (!run.SolveCancelled) {
          simulated = true;
        }
      }
      if (!run.SolveCancelled) {
        if (optimising && !run.CaseWarning) SummarizeCase(s);
        if (!optimising) s.ui->warningLines().warningClear();
        if (simulated) RecordEarlierYearBreaches(s, false, false);
        if (!optimising) {
          if (simulated) {
            SummarizeCase(s);
            if (run.MinAccuracyOK && s.res.MinTfCheck < s.fluid.hc_freeze) {
              s.ui->messages().inform(s.text.Out(Text::FluidBelowFreezing));
              s.ui->warningLines().warningAdd(s.text.Out(Text::FluidBelowFreezing));
              SetSolveError(s, s.text.Out(Text::FluidBelowFreezing));
              reportDue = true;
            }
          }
        }
        if (!run.SearchSolutionFound) run.HeatSolutionOK = false;
        if (!run.HeatSolutionOK) AddSolverMessage(s, s.text.Out(Text::NoSolutionFound));
      }
    }
  }

  RunOutcome o = EndRun(s, goOn, refused, failed);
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

void SummarizeCase(EngineState& s) {
  TSimResults& r = s.res;
  r.TotalLength = static_cast<float>(static_cast<long double>(s.bh.NumBoreholes) * s.bh.BHDepth);
  r.TotalCost =
      FieldCost(s.opt.Cost, DisplayUnits(s.opt), r.TotalLength, s.bh.NumBoreholes, s.bh.B);
  s.rv.NumMonths = 12 * s.sim.max_number_of_cycles;
  r.LastYear = LastYearExtremesOf(r, s.sim);
  if (s.rv.SimKind == 2) return HourlyLastYearExtremes(s);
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
  auto temperature = [&](float t) {
    return FormatResult(o.MoreDigits, ToDisplayTemperature(m, t)) + " " + units.UnitTemp;
  };
  auto line = [&](const TLimitBreach& x, const std::string& limit, float required) {
    const int month = (x.month - 1) % 12 + 1;
    const int year = (x.month - 1) / 12 + 1;
    return limit + " " + temperature(required) + " broken " + when + ": " + temperature(x.T) +
           (x.withPeak ? " with the peak load" : "") + " at end of " + text.MonthName[month] +
           " in year " + std::to_string(year) + " (" + std::to_string(x.months) +
           (x.months == 1 ? " month" : " months") + " in all).";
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
