#pragma once
/// @file runonstate.h
/// @brief A run on the design and values a test has put into one state, as the solve
/// commands start it: the mode from s.run.SolveMode (1 or 2; 2 quiet while
/// s.run.OptimizationRunning), the result kept in s (StoreRunResult) and returned.

#include "engine/rundriver.h"

namespace jyx {

inline RunResult RunOnState(DocumentState& s) {
  const RunMode mode = s.run.SolveMode == 1        ? RunMode::MeanFluidTemperatures
                       : s.run.OptimizationRunning ? RunMode::OptimisationCase
                                                   : RunMode::RequiredLength;
  RunResult r =
      Go(mode, s.design(), s.gt, s.opt, RunEnvironmentOf(s), *s.ui, s.report, s.res.takeHours());
  StoreRunResult(s, r);
  return r;
}

}  // namespace jyx
