#pragma once
/// @file enginestate.h
/// @brief The one current design with everything a run reads and what the windows show of
/// its result. The parts, by what they hold:
///  - the design inputs: the base `TDesign` (`ground`, `bh`, `fluid`, `load`, `sim`),
///    one copyable, comparable value (`design()`);
///  - the run options the windows fill before a run (`opt`): what a run reads besides
///    the design;
///  - the hourly loads read from the load files and built for a run (`loads`, made only when
///    needed): an input of an hourly run;
///  - the g-function tables of the selected configuration (`gt`);
///  - the program's own run flags (`run`: a run going on, windows shown, the project
///    saved). A run (Go) reads the state's values and writes none of them; the caller
///    keeps its result (the document keeps the last run that ended whole);
///  - the program's environment: the g-function database (loaded once; copies share its
///    records), text tables, unit labels, number settings, paths and upward calls.
/// The window fields live beside it, in the document's state (document/documentstate.h).

#include "engine/designdata.h"
#include "engine/engineui.h"
#include "engine/format.h"
#include "engine/gfuncdb.h"
#include "engine/runcontext.h"
#include "engine/runoptions.h"
#include "engine/runresult.h"
#include "engine/runvalues.h"
#include "engine/texttables.h"

namespace jyx {

struct EngineState : TDesign {
  TDesign& design() { return *this; }
  const TDesign& design() const { return *this; }

  TRunOptions opt;
  THourlyLoadStore loads;
  TGfuncTables gt;
  TRunState run;
  TProjectPaths paths;
  TGfuncDatabase gf;
  TTextTables text;
  TUnitLabels units;
  TNumberSettings numbers;         // set by the program from the user's regional settings
  EngineUi* ui = &nullEngineUi();  // never null
};

/// @brief The environment of a state (its database, texts, labels, paths and number
/// settings), for a run.
inline TRunEnvironment RunEnvironmentOf(const EngineState& s) {
  return {s.gf, s.text, s.units, s.paths, s.numbers};
}

}  // namespace jyx
