#pragma once
/// @file keptrun.h
/// @brief What the program keeps of a run that ended whole: its result together with the
/// design, the run options and the environment it ran on. Everything that shows or exports
/// a run (the result charts, the output window's report and its exports) reads only this,
/// so that a dialog changed after the run, or a later run that did not end whole, cannot
/// mix into what is shown of it.

#include "engine/designdata.h"
#include "engine/format.h"
#include "engine/runcontext.h"
#include "engine/runoptions.h"
#include "engine/runresult.h"
#include "engine/texttables.h"

namespace jyx {

struct KeptRun {
  RunResult result;
  /// The design the run ran on, with the depth it settled on and the borehole resistances
  /// it used.
  TDesign design;
  TRunOptions opt;
  /// The environment it ran on (the g-function database aside, which nothing that shows a
  /// run reads): texts, unit labels, the project's paths and the number settings.
  TTextTables text;
  TUnitLabels units;
  TProjectPaths paths;
  TNumberSettings numbers;
};

/// @brief The run r as the program keeps it: with copies of the design it ran on (the
/// depth and the resistances of r in it), its options and its environment.
inline KeptRun KeepRun(RunResult r, const TDesign& design, const TRunOptions& options,
                       const TRunEnvironment& env) {
  KeptRun k{std::move(r), design, options, env.text, env.units, env.paths, env.numbers};
  k.design.bh.BHDepth = k.result.depth;
  k.design.bh.bore_rb = k.result.bore_rb;
  k.design.bh.bore_ra = k.result.bore_ra;
  return k;
}

}  // namespace jyx
