#pragma once
/// @file kernelrun.h
/// @brief The inputs of one run and its work area, owned by a test or a benchmark of the
/// kernels: the design, the configuration's tables, the run options, the environment (the
/// g-function database, texts, unit labels, paths and number settings), the hourly loads and
/// the windows the run talks to. A kernel runs on the context made of them and on the work
/// area `w`, which the test sets up as a previous run would have left it (depth, borehole
/// resistances, run values, results, flags) and reads back directly. `go` runs the whole
/// run driver on the same inputs.

#include "engine/designdata.h"
#include "engine/engineui.h"
#include "engine/format.h"
#include "engine/gfuncdb.h"
#include "engine/rundriver.h"
#include "engine/runoptions.h"
#include "engine/runresult.h"
#include "engine/texttables.h"

namespace jyx::test {

struct KernelRun {
  TDesign design;
  TGfuncTables gt;  ///< the configuration's tables as loaded: the context's
  TRunOptions opt;
  THourlyLoadStore loads;
  TGfuncDatabase gf;
  TTextTables text;
  TUnitLabels units;
  TProjectPaths paths;
  TNumberSettings numbers;
  EngineUi* ui = &nullEngineUi();  ///< never null
  bool optimising = false;         ///< a quiet case of the optimisation
  /// The work area the kernels run in.
  RunWork w;

  TRunEnvironment env() const { return {gf, text, units, paths, numbers}; }

  /// @brief Loads the tables of the design's configuration (LoadConfigGfunc) and starts the
  /// work area with them, as a run starts.
  bool loadTables() {
    if (!LoadConfigGfunc(gf, design.bh, gt, ui->messages())) return false;
    w.gt = gt;
    return true;
  }
  /// @brief Starts the work area from the design's depth and resistances and the tables,
  /// as the run driver starts a run.
  void start() {
    w.depth = design.bh.BHDepth;
    w.bore_rb = design.bh.bore_rb;
    w.bore_ra = design.bh.bore_ra;
    w.gt = gt;
  }

  /// @brief Runs the kernel f(context, work area) on these inputs and the work area w.
  template <class Kernel>
  decltype(auto) operator()(Kernel&& f) {
    const TRunEnvironment e = env();
    const RunContext c(design, gt, opt, e, *ui, loads.ifAny(), optimising);
    return f(c, w);
  }

  /// @brief The whole run of mode on these inputs (the run driver's Go); w is not touched.
  RunResult go(RunMode mode) const { return Go(mode, design, gt, opt, env(), *ui, loads.ifAny()); }
};

}  // namespace jyx::test
