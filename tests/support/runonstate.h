#pragma once
/// @file runonstate.h
/// @brief Runs on the design and values a test has put into one state.
///
/// RunOnState: a whole run, as the solve commands start it: the mode from s.flags.SolveMode
/// (1 or 2; 2 quiet while s.flags.OptimizationRunning), the design keeping the depth and the
/// resistances the run settled on and the result kept as the state's last run (whether it
/// ended whole or not, so that a test reads every run's flags there). A result that calls
/// for a report is handed to report first, as the solve commands write it (none: no report).
///
/// StateRun: one kernel of a run on a state, for the tests of the kernels: the run's
/// context from the state's design, tables, options, environment, hourly loads and windows,
/// and a work area that starts from the state's depth, resistances, tables, last run values
/// and results and the run flags the test set (s.flags); back() puts the work area into the
/// state again, the flags the kernel left as the last run's (s.lastRun.run), so that a test
/// reads every run's flags in one place.

#include <functional>

#include "document/documentstate.h"
#include "document/inputtransfer.h"
#include "engine/rundriver.h"

namespace jyx {

/// @brief The result of the run a test keeps in s, made empty when s keeps none yet (a
/// test sets up the values a kernel starts from there).
inline RunResult& LastRunOf(DocumentState& s) {
  if (!s.lastRun) s.lastRun.emplace();
  return s.lastRun->result;
}
/// @brief The result of the run s keeps; an empty one when it keeps none.
inline const RunResult& LastRunOf(const DocumentState& s) {
  static const RunResult none;
  return s.lastRun ? s.lastRun->result : none;
}

/// @brief The run as the program keeps it, made of what a test put into s: the results of
/// LastRunOf(s) with the design of s (its depth and resistances as the test set them), the
/// run options of its windows and its environment.
inline KeptRun KeptRunOf(const DocumentState& s) {
  KeptRun k = KeepRun(LastRunOf(s), s.design, RunOptionsOf(s.win), RunEnvironmentOf(s));
  k.design.bh = s.design.bh;
  return k;
}
/// @brief Keeps that run as the last run of s, for the windows that show it.
inline void KeepTestRun(DocumentState& s) { s.lastRun = KeptRunOf(s); }

inline RunResult RunOnState(DocumentState& s,
                            const std::function<void(const RunResult&)>& report = {}) {
  const RunMode mode = LastRunOf(s).run.SolveMode == 1 ? RunMode::MeanFluidTemperatures
                       : s.flags.OptimizationRunning   ? RunMode::OptimisationCase
                                                       : RunMode::RequiredLength;
  RunResult r = Go(mode, s.design, s.gt, s.opt, RunEnvironmentOf(s), *s.ui, s.loads.ifAny());
  if (r.reportDue && report) report(r);
  s.design.bh.BHDepth = r.depth;
  s.design.bh.bore_rb = r.bore_rb;
  s.design.bh.bore_ra = r.bore_ra;
  s.lastRun = KeepRun(r, s.design, s.opt, RunEnvironmentOf(s));
  return r;
}

struct StateRun {
  explicit StateRun(DocumentState& state)
      : s(state),
        env(RunEnvironmentOf(state)),
        c(state.design, state.gt, state.opt, env, *state.ui, state.loads.ifAny(),
          state.flags.OptimizationRunning) {
    w.depth = s.design.bh.BHDepth;
    w.bore_rb = s.design.bh.bore_rb;
    w.bore_ra = s.design.bh.bore_ra;
    w.gt = s.gt;
    w.rv = LastRunOf(s).rv;
    w.res = LastRunOf(s).res;
    w.run = LastRunOf(s).run;
  }
  /// Puts the work area into the state.
  void back() {
    s.design.bh.BHDepth = w.depth;
    s.design.bh.bore_rb = w.bore_rb;
    s.design.bh.bore_ra = w.bore_ra;
    s.gt = w.gt;
    LastRunOf(s).rv = w.rv;
    LastRunOf(s).res = std::move(w.res);
    LastRunOf(s).run = w.run;
  }

  DocumentState& s;
  const TRunEnvironment env;
  const RunContext c;
  RunWork w;
};

/// @brief A kernel f(context, work area) run on the state s, the work area put back after.
template <class Kernel>
auto OnState(DocumentState& s, Kernel&& f) {
  StateRun r(s);
  if constexpr (std::is_void_v<decltype(f(r.c, r.w))>) {
    f(r.c, r.w);
    r.back();
  } else {
    auto out = f(r.c, r.w);
    r.back();
    return out;
  }
}

}  // namespace jyx
