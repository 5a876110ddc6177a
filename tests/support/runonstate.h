#pragma once
/// @file runonstate.h
/// @brief A run on the design and values a test has put into one state, as the solve
/// commands start it: the mode from s.run.SolveMode (1 or 2; 2 quiet while
/// s.run.OptimizationRunning), the result kept in s (StoreRunResult) and returned. A
/// result that calls for a report is handed to report first, as the solve commands write
/// it (none: no report).

#include <functional>

#include "engine/rundriver.h"

namespace jyx {

inline RunResult RunOnState(EngineState& s,
                            const std::function<void(const RunResult&)>& report = {}) {
  const RunMode mode = s.run.SolveMode == 1        ? RunMode::MeanFluidTemperatures
                       : s.run.OptimizationRunning ? RunMode::OptimisationCase
                                                   : RunMode::RequiredLength;
  RunResult r = Go(mode, s.design(), s.gt, s.opt, RunEnvironmentOf(s), *s.ui, s.res.takeHours());
  if (r.reportDue && report) report(r);
  StoreRunResult(s, r);
  return r;
}

}  // namespace jyx
