#pragma once
/// @file documentstate.h
/// @brief The project document as the program holds it. It has:
///  - the design (`design`): the base `TDesign` (`ground`, `bh`, `fluid`, `load`, `sim`),
///    which the input transfer makes of the window fields (after a read, before a run); a
///    run that ended whole leaves its depth and resistances in it;
///  - the window fields (`win`), which the dialogs fill and the project file reads and
///    writes;
///  - the run options the windows fill before a run (`opt`);
///  - the program's environment (`env`: g-function database, texts, unit labels, paths,
///    number settings), which a run reads through RunEnvironmentOf;
///  - the hourly loads read from the load files and built for a run (`loads`, made only
///    when needed) and the g-function tables of the selected configuration (`gt`);
///  - the program's flags (`flags`: a run going on, windows shown, the project saved);
///  - the windows the engine talks to (`ui`);
///  - the last run that ended whole (`lastRun`), shared with the windows that show it: a
///    window that shows a run holds the run it shows, so that its redraws and exports stay
///    with that run when a later one becomes the last.
/// The application owns one; tests make as many as they like. The engine and the studies
/// see none of it: they are handed the values they read.
///
/// Beside it in this folder, all without Qt: the window fields (windowstate.h gathers the
/// forms, each window's form in a header of its own in forms/, which its dialog includes,
/// in display units), the one input transfer from the window fields (the hourly window's
/// included) to the design, the run options and the optimisation's constraints
/// (inputtransfer.h), the one table of the scalar inputs (inputtable.h: each input's form
/// field, design field, quantity, range, caption and project-file line, walked by the
/// transfer, the unit switch, the project file, the defaults and the run's refusal), the
/// one table of the ranges a real installation has (inputranges.h: used by the dialogs, the
/// project reader and the run step), the one preparation of a run and the one run step
/// (runstep.h: PrepareRun, RunPrepared, RunDocument), the defaults of a new project
/// (defaults.h), the unit switch, the language choice, the project file, the default input,
/// the property lists, the input dialogs' checks and context (dialogchecks.h,
/// dialogcontext.h) and the input of the charts that draw the document's input
/// (chartinputs.h: the configuration sketch, the hourly load chart). The project reader
/// fills the window fields; the transfer makes the design of them.

#include <memory>

#include "document/windowstate.h"
#include "engine/designdata.h"
#include "engine/engineui.h"
#include "engine/keptrun.h"
#include "engine/runcontext.h"
#include "engine/runoptions.h"

namespace jyx {

/// @brief The program's own flags, which no run writes.
struct TProgramFlags {
  bool Solving = false;              // the solve window runs a run
  bool OptimizationRunning = false;  // the optimisation window runs its search
  bool WriteDebugInfo = false;       // the main window's "Write debug info"
  bool ShowChartsOnSolve = true;     // the first run shows the result chart
  bool OutputShown = false;          // the output window has been shown
  bool ProjectSaved = true;          // no change since the project was last read or saved
};

struct DocumentState {
  TDesign design;
  TWindowState win;
  TRunOptions opt;
  TProgramEnvironment env;
  THourlyLoadStore loads;
  TGfuncTables gt;
  TProgramFlags flags;
  EngineUi* ui = &nullEngineUi();  // never null
  /// The last run that ended whole, with the design, options and environment it ran on;
  /// none after New or Open, and none before the first run.
  std::shared_ptr<const KeptRun> lastRun;
};

/// @brief The environment of the document s, for a run.
inline TRunEnvironment RunEnvironmentOf(const DocumentState& s) { return RunEnvironmentOf(s.env); }

}  // namespace jyx
