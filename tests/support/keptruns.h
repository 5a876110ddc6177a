#pragma once
/// @file keptruns.h
/// @brief Runs as the program keeps them, made by the tests of the windows that show a
/// run (the charts, the report, the output window) from results they write themselves.

#include <utility>

#include "engine/keptrun.h"

namespace jyx::test {

/// @brief The result r kept as a run of the design d with the options o in the environment
/// env: the design's depth and borehole resistances are the ones the run settled on.
inline KeptRun KeptRunOn(RunResult r, const TDesign& d, const TRunOptions& o,
                         const TRunEnvironment& env) {
  r.depth = d.bh.BHDepth;
  r.bore_rb = d.bh.bore_rb;
  r.bore_ra = d.bh.bore_ra;
  return KeepRun(std::move(r), d, o, env);
}

}  // namespace jyx::test
