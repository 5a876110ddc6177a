#include "runwindows/solvecommands.h"

#include <QWidget>

#include "document/documentstate.h"
#include "document/inputtransfer.h"
#include "document/runstep.h"
#include "engine/format.h"
#include "engine/rundriver.h"
#include "forms/formhelpers.h"
#include "runwindows/depthchartwindow.h"
#include "runwindows/makegfuncwindow.h"
#include "runwindows/outputwindow.h"
#include "runwindows/solvewindow.h"
#include "runwindows/warningwindow.h"
#include "studies/reportfile.h"

namespace jyx {

SolveCommands::SolveCommands(DocumentState& s, const EngineUi& base, const Services& services,
                             ChartContext& charts, QWidget* mainWindow)
    : QObject(mainWindow), s_(s), previousUi_(s.ui), ui_(RunUiContextOf(s), base) {
  if (mainWindow == nullptr) ownedParent_ = std::make_unique<QWidget>();  // owns the windows
  QWidget* parent = mainWindow ? mainWindow : ownedParent_.get();
  solve_ = new SolveWindow({s.env.text, s.env.numbers, s.ui, s.flags.Solving}, parent);
  warning_ = new WarningWindow(parent);
  warning_->setWindowFlag(Qt::Window);
  chart_ = new DepthChartWindow(services, charts, parent);
  Ui::KeepInFrontOfParent(chart_);
  if (mainWindow) chart_->setHome(mainWindow);
  chart_->inform = [this](const QString& text) { ui_.messages().inform(text.toStdString()); };
  output_ =
      new OutputWindow({s.env.text, s.env.paths, s.ui}, ui_.messages(), services, charts, parent);
  Ui::KeepInFrontOfParent(output_);
  makeGfunc_ = new MakeGfuncWindow(s.env.paths.WorkDir, ui_.messages(), parent);
  connect(solve_, &SolveWindow::timeBarChanged, this, [this](const QString& text) {
    if (hooks.setTimeBar) hooks.setTimeBar(text);
  });
  ui_.setWindows(solve_, warning_, chart_);
  s_.ui = &ui_;
}

SolveCommands::~SolveCommands() {
  if (s_.ui == &ui_) s_.ui = previousUi_;
}

bool SolveCommands::databaseLoaded() {
  if (s_.env.gf.GfuncLoaded) return true;
  // A file that is there but could not be opened is named as the box at start-up named
  // it, with the system's reason; any other fault as a missing file.
  const std::string& fault = s_.env.gf.ReadFault;
  const std::string unreadable = "could not be read";
  ui_.messages().inform(s_.env.paths.WorkDir + "gfunc4.jyx" +
                        (fault.rfind(unreadable, 0) == 0 ? " " + fault + "!" : " not found!"));
  return false;
}

bool SolveCommands::hourlyFilesOk() { return !hooks.checkHourlyFiles || hooks.checkHourlyFiles(); }

const RunResult* SolveCommands::runStep(const PreparedRun& prepared, RunMode mode) {
  latest_ = &latestRun_.emplace(RunPrepared(prepared, mode, s_.env.paths.WorkDir));
  return latest_;
}

void SolveCommands::showOutput() {
  output_->show();
  s_.flags.OutputShown = true;
}

void SolveCommands::meanFluidTemperatures() {
  TProgramFlags& run = s_.flags;
  ui_.statusLines().setStatusMessage("");
  if (run.OptimizationRunning) return;  // the optimisation window's search holds the design
  if (!databaseLoaded()) return;
  if (!hourlyFilesOk()) return;
  // The one preparation of the run (it closes the warning window): refused input runs
  // nothing and leaves every window as it was.
  const std::optional<PreparedRun> prepared = PrepareRun(s_);
  if (!prepared) return;

  if (hooks.resultChartVisible && hooks.resultChartVisible()) {
    if (hooks.raiseResultChart) hooks.raiseResultChart();
  } else {
    if (!run.OutputShown) showOutput();
    if (hooks.showResultChart) hooks.showResultChart();
  }

  s_.env.paths.ReportPath.clear();  // set again only by a report written whole by this run
  latest_ = nullptr;
  solve_->setJob([this, &prepared]() -> RunOutcome {
    return *runStep(*prepared, RunMode::MeanFluidTemperatures);
  });
  solve_->exec();

  const RunOutcome& outcome = solve_->outcome();
  const int top = output_->topLine();
  // The report of a run that ended whole comes with the run it reports: the window's
  // exports write that run.
  if (outcome.finished() && !s_.env.paths.ReportPath.empty() &&
      output_->loadReport(QString::fromStdString(s_.env.paths.ReportPath), s_.lastRun)) {
    output_->setCaptionFor(ReportName(s_.env.paths.ProjectFileName, ".OUT"));
    if (top < output_->lineCount()) output_->scrollToLine(top);
  } else {
    // No report of this run: say what became of it rather than leave an older report
    // (perhaps another project's) on show under this project's name. A cancelled run
    // keeps this project's own last report below the line.
    if (outcome.cancelled()) {
      output_->showRunCancelled(QStringLiteral("Simulation cancelled."));
    } else {
      QString text;
      if (outcome.failed() && !outcome.message.empty())
        text = QString::fromStdString(outcome.message);
      else if (latest_ && !latest_->run.SolveErrorMessage.empty())
        text = QString::fromStdString(latest_->run.SolveErrorMessage);
      else
        text = QStringLiteral("No report was written by this run.");
      output_->showRunFailure(text);
    }
  }

  if (!run.OutputShown) showOutput();
  if (hooks.setTopWindows) hooks.setTopWindows();

  // The result charts show this run, hourly or monthly: an hourly chart drawn when it
  // opened before the run would otherwise keep the results of the run before. A run that
  // did not end whole draws nothing: the charts keep the curves (and the run) of the run
  // before.
  if (outcome.finished() && hooks.redrawResultCharts) hooks.redrawResultCharts(s_.lastRun);
  if (!s_.win.HourlyForm.CB_SolveHours) {
    if (run.ShowChartsOnSolve) {
      if (!(hooks.resultChartVisible && hooks.resultChartVisible()) && hooks.showResultChart)
        hooks.showResultChart();
      if (hooks.setTopWindows) hooks.setTopWindows();
    }
    run.ShowChartsOnSolve = false;
  }
  // The result of the run in front of the main window, as the depth chart after F10.
  const bool cancelled = latest_ == nullptr || latest_->run.SolveCancelled;
  if (!cancelled && hooks.resultChartVisible && hooks.resultChartVisible() &&
      hooks.raiseResultChart)
    hooks.raiseResultChart();
  // The warnings of this run in front of the chart, where they are read.
  if (warning_->isVisible()) {
    warning_->raise();
    warning_->activateWindow();
  }
}

const RunResult* SolveCommands::requiredBoreholeLength() {
  if (s_.flags.OptimizationRunning) return nullptr;
  if (!databaseLoaded()) return nullptr;
  if (!hourlyFilesOk()) return nullptr;
  // A refused run opens no chart: the depth chart comes up once the input is taken.
  const std::optional<PreparedRun> prepared = PrepareRun(s_);
  if (!prepared) return nullptr;
  showDepthChart();
  const RunResult* result = runRequiredLength(*prepared);
  if (s_.win.MainForm.CB_Writedebuginfo && hooks.restartTraceWindow) hooks.restartTraceWindow();
  // The chart with the depth found comes back in front once the solve window has gone.
  showDepthChart();
  if (hooks.raiseFluidLimits) hooks.raiseFluidLimits();
  return result;
}

void SolveCommands::showDepthChart() {
  chart_->show();
  chart_->raise();
  chart_->activateWindow();
}

void SolveCommands::toggleDepthChart() {
  if (chart_->isVisible())
    chart_->close();
  else
    showDepthChart();
}

const RunResult* SolveCommands::startRequiredBoreholeLength() {
  if (!databaseLoaded()) return nullptr;
  const std::optional<PreparedRun> prepared = PrepareRun(s_);
  if (!prepared) return nullptr;
  return runRequiredLength(*prepared);
}

const RunResult* SolveCommands::runRequiredLength(const PreparedRun& prepared) {
  solve_->setJob(
      [this, &prepared]() -> RunOutcome { return *runStep(prepared, RunMode::RequiredLength); });
  latest_ = nullptr;
  solve_->exec();
  const RunResult* result = latest_;
  ui_.flushChart();  // what a cancelled scan had found
  if (s_.flags.WriteDebugInfo) ui_.traceLines().traceLine("");
  return result;
}

void SolveCommands::optimization() {
  if (!databaseLoaded()) return;
  if (!GetInput(s_)) return;
  s_.flags.ProjectSaved = false;
  if (hooks.showOptimisation) hooks.showOptimisation();
}

void SolveCommands::showMakeGfunc() {
  makeGfunc_->setWindowModality(Qt::ApplicationModal);
  makeGfunc_->show();
  makeGfunc_->raise();
  makeGfunc_->activateWindow();
}

}  // namespace jyx
