#pragma once
/// @file enginestate.h
/// @brief The one current design with everything a run reads and what the windows show of
/// its result. The parts, by what they hold:
///  - the design inputs: the base `TDesign` (`ground`, `bh`, `fluid`, `load`, `sim`),
///    one copyable, comparable value (`design()`);
///  - the run options the windows fill before a run (`opt`): what a run reads besides
///    the design;
///  - the g-function tables of the selected configuration (`gt`), and what the windows show
///    of the last run: its run values (`rv`), results (`res`, whose hour series are created
///    only when needed; they also hold the hourly loads) and flags (`run`). A run (Go)
///    reads the state's values and writes none of them; the caller keeps what it shows
///    (StoreRunResult). Inside a run the driver works on a state of its own;
///  - the program's environment: the g-function database (loaded once; copies share its
///    records), text tables, unit labels, number settings, paths and upward calls.
/// The window fields live beside it, in the document's state (document/documentstate.h).

#include "engine/designdata.h"
#include "engine/engineui.h"
#include "engine/format.h"
#include "engine/gfuncdb.h"
#include "engine/runoptions.h"
#include "engine/runvalues.h"
#include "engine/texttables.h"

namespace jyx {

struct EngineState : TDesign {
  TDesign& design() { return *this; }
  const TDesign& design() const { return *this; }

  TRunOptions opt;
  TRunValues rv;
  TGfuncTables gt;
  TSimResults res;
  TRunState run;
  TProjectPaths paths;
  TGfuncDatabase gf;
  TTextTables text;
  TUnitLabels units;
  TNumberSettings numbers;         // set by the program from the user's regional settings
  EngineUi* ui = &nullEngineUi();  // never null
};

}  // namespace jyx
