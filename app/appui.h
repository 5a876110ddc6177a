#pragma once
/// @file appui.h
/// @brief The main window's side of the engine's upward calls: the yield to the event
/// loop, trace lines into the trace window and the main window's status line and log; its
/// message boxes are the program's, the ones the windows get. The optimisation window and
/// the result charts are reached through the pieces the program's windows put in once they
/// exist; until then those calls show nothing. The main window shows no warning window or
/// depth chart of its own: those pieces of its set show nothing (the run windows bring
/// theirs).

#include <functional>
#include <string>

#include "engine/engineui.h"

namespace jyx {

class TraceWindow;

class AppUi : public ProgressUi,
              public TraceUi,
              public StatusUi,
              public OptimisationUi,
              public ResultChartUi,
              public EngineUi {
 public:
  explicit AppUi(MessageUi& messages);
  AppUi(const AppUi&) = delete;  // the set refers to this object's pieces
  AppUi& operator=(const AppUi&) = delete;

  void setSolvePhase(const std::string&) override {}
  void setSolveProgress(const std::string&) override {}
  void setSolveCaption(const std::string&) override {}
  void processEvents() override;
  bool stopRequested() override { return false; }
  void traceLine(const std::string& line) override;
  void traceClear() override;
  void traceShow() override;
  void showDateFormatHelp() override {
    if (onDateFormatHelp) onDateFormatHelp();
  }
  void logLine(const std::string& line) override;
  void setStatusMessage(const std::string& text) override;
  void setStatusText(Text lead, const std::string& leadText, const std::string& tail) override;
  void resetOptimisationWindow() override;
  void setOptimizationPhase(const std::string& text) override;
  void clearResultChart() override;
  void addResultSeries(const ResultSeries& series) override;

  TraceWindow* trace = nullptr;
  std::function<void(const std::string&)> onLogLine;
  std::function<void()> onDateFormatHelp;  // the hourly window's date-format help
  std::function<void(const std::string&)> onStatusMessage;
  /// A message led by an output text; unset: it goes to onStatusMessage as shown.
  std::function<void(Text lead, const std::string& tail)> onStatusText;
  /// The optimisation window and the result charts, once they exist (may stay null).
  OptimisationUi* optimisationWindow = nullptr;
  ResultChartUi* resultCharts = nullptr;
};

}  // namespace jyx
