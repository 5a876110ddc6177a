#pragma once
/// @file runcontext.h
/// @brief What the kernels of a run work with: the run's inputs, which no kernel writes
/// (RunContext), and the run's own work area, which the kernels fill and the run driver
/// hands back as the run's result (RunWork).

#include <cstdint>

#include "engine/designdata.h"
#include "engine/engineui.h"
#include "engine/format.h"
#include "engine/gfuncdb.h"
#include "engine/runoptions.h"
#include "engine/runvalues.h"
#include "engine/texttables.h"

namespace jyx {

/// @brief What a run reads besides the design, its tables and its options: the program's
/// environment, shared and never written by a run.
struct TRunEnvironment {
  const TGfuncDatabase& gf;
  const TTextTables& text;
  const TUnitLabels& units;
  const TProjectPaths& paths;
  const TNumberSettings& numbers;
};

/// @brief The program's environment as it holds it: the g-function database (loaded once;
/// copies share its records), the text tables, the unit labels, the project's paths and
/// the number settings (set by the program from the user's regional settings).
struct TProgramEnvironment {
  TProjectPaths paths;
  TGfuncDatabase gf;
  TTextTables text;
  TUnitLabels units;
  TNumberSettings numbers;
};

/// @brief The environment e as a run reads it.
inline TRunEnvironment RunEnvironmentOf(const TProgramEnvironment& e) {
  return {e.gf, e.text, e.units, e.paths, e.numbers};
}

/// @brief The inputs of one run, read and never written by it: the design, the
/// configuration's g-function tables, the run options, the environment, the hourly loads
/// and the windows it talks to. The parts of the design and of the environment are named
/// for short.
struct RunContext {
  RunContext(const TDesign& d, const TGfuncTables& t, const TRunOptions& o,
             const TRunEnvironment& e, EngineUi& u, const THourlyLoads* l = nullptr,
             bool quiet = false)
      : design(d),
        tables(t),
        opt(o),
        env(e),
        ui(u),
        loads(l),
        optimising(quiet),
        ground(d.ground),
        bh(d.bh),
        fluid(d.fluid),
        load(d.load),
        sim(d.sim),
        text(e.text),
        units(e.units) {}

  const TDesign& design;
  const TGfuncTables& tables;  ///< the configuration's tables as loaded (LoadConfigGfunc)
  const TRunOptions& opt;
  const TRunEnvironment& env;
  EngineUi& ui;               ///< the run's windows; its Stop ends the run
  const THourlyLoads* loads;  ///< the hourly loads (HourlyLoad built); null: none
  bool optimising;            ///< a quiet case of the optimisation: no window, no question
  /// Nonzero: the loads never change while this number names them (CaseInputs::loadsStamp),
  /// so the sums the depth search builds from them are kept from one run to the next.
  std::uint64_t keptLoads = 0;

  const TGroundProps& ground;
  const TBoreholeDesign& bh;
  const TFluidProps& fluid;
  const TLoadDesign& load;
  const TSimSettings& sim;
  const TTextTables& text;
  const TUnitLabels& units;
};

/// @brief The work area of a run: the values it settles on (the depth, the borehole
/// resistances and the run values), the results it builds and its flags, and the tables
/// it prepares for each depth. The run driver returns them as the run's result.
struct RunWork {
  float depth = 0;                 ///< m, the depth simulated: the design's, or the one found
  float bore_rb = 0, bore_ra = 0;  ///< (m·K)/W, the borehole resistances used
  TRunValues rv;
  TSimResults res;
  /// SolveMode, SolveCancelled (the user's Stop), SolveError, CaseWarning, the messages and
  /// warnings, ResistancesComputed, SearchSolutionFound, MinAccuracyOK, HeatSolutionOK, FSIsSet.
  TRunFlags run;
  TGfuncTables gt;  ///< the context's tables, prepared for the depth simulated
};

}  // namespace jyx
