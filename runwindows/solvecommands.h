#pragma once
/// @file solvecommands.h
/// @brief The Solve menu: the mean fluid temperatures (F9), the required borehole length
/// (F10) and the optimisation (F11), with every check before a run, and the windows of
/// a run (solve window, warning window, depth chart, output window) and the g-function
/// database builder.

#include <QObject>
#include <QString>
#include <functional>
#include <memory>
#include <optional>

#include "document/runstep.h"
#include "engine/engineui.h"
#include "engine/rundriver.h"
#include "runwindows/runui.h"
#include "studies/designreport.h"

class QWidget;

namespace jyx {

struct DocumentState;
struct KeptRun;

class ChartContext;
struct Services;

class DepthChartWindow;
class MakeGfuncWindow;
class OutputWindow;
class SolveWindow;
class WarningWindow;

/// What the commands ask of the main window's other windows; an unset hook does nothing
/// (a check that is not set passes).
struct SolveHooks {
  std::function<bool()> checkHourlyFiles;    // the hourly files in hourly mode; false stops
  std::function<bool()> resultChartVisible;  // the result chart is on screen
  std::function<void()> raiseResultChart;    // brings the result chart to the front
  std::function<void()> showResultChart;     // shows the result chart
  // Hands the run that ended whole to the fluid temperature chart and the result chart,
  // which draw it when visible and keep it for their redraws.
  std::function<void(const std::shared_ptr<const KeptRun>&)> redrawResultCharts;
  std::function<void()> setTopWindows;       // brings the small windows to the front
  std::function<void()> restartTraceWindow;  // closes and shows the trace window again
  std::function<void()> raiseFluidLimits;    // the fluid temperature limits dialog, when visible
  std::function<void()> showOptimisation;    // the optimisation window
  std::function<void(const QString&)> setTimeBar;  // the status bar's time line
};

class SolveCommands : public QObject {
  Q_OBJECT
 public:
  /// Creates the run windows as children of mainWindow and makes s.ui the run's set:
  /// the run windows' pieces over base's (restored when the commands are destroyed).
  SolveCommands(DocumentState& s, const EngineUi& base, const Services& services,
                ChartContext& charts, QWidget* mainWindow = nullptr);
  ~SolveCommands() override;

  /// "Solve mean fluid temperatures".
  void meanFluidTemperatures();
  /// "Solve required borehole length".
  /// @return the result of its run; null when the command ran nothing
  const RunResult* requiredBoreholeLength();
  /// The required-length run itself, in the solve window, after the database check and the
  /// preparation of the run.
  /// @return the result of its run; null when nothing ran
  const RunResult* startRequiredBoreholeLength();
  /// "Solve required borehole length - Optimization".
  void optimization();
  /// "Make Gfunc": shows the database builder, modal over the program.
  void showMakeGfunc();
  /// Shows the depth chart in front of the main window and activates it.
  void showDepthChart();
  /// "Plot fluid temperatures - depth": closes a visible depth chart, else shows it.
  void toggleDepthChart();

  SolveHooks hooks;

  SolveWindow& solveWindow() { return *solve_; }
  WarningWindow& warningWindow() { return *warning_; }
  DepthChartWindow& depthChart() { return *chart_; }
  OutputWindow& outputWindow() { return *output_; }
  MakeGfuncWindow& makeGfuncWindow() { return *makeGfunc_; }
  RunUi& ui() { return ui_; }

 private:
  /// The database check of every command: the message when it is not loaded.
  bool databaseLoaded();
  bool hourlyFilesOk();
  /// One run of the prepared document (RunPrepared) with its report in the work folder.
  /// @return the result of the run
  const RunResult* runStep(const PreparedRun& prepared, RunMode mode);
  /// The required-length run of the prepared document in the solve window.
  const RunResult* runRequiredLength(const PreparedRun& prepared);
  void showOutput();

  DocumentState& s_;
  EngineUi* previousUi_;
  RunUi ui_;
  /// The result of the latest run, whether it ended whole or not (the document keeps only
  /// a run that ended whole); null when the latest command ran nothing.
  const RunResult* latest_ = nullptr;
  std::optional<RunResult> latestRun_;
  SolveWindow* solve_;
  WarningWindow* warning_;
  DepthChartWindow* chart_;
  OutputWindow* output_;
  MakeGfuncWindow* makeGfunc_;
  std::unique_ptr<QWidget> ownedParent_;  // when there is no main window
};

}  // namespace jyx
