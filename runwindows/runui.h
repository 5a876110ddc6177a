#pragma once
/// @file runui.h
/// @brief The upward calls of a run as the windows answer them: the solve window's
/// labels and Stop, the warning window, the depth chart and the cost of a field. Every
/// other call (message boxes, trace, status line, ...) goes on to the main window's own
/// implementation.

#include "engine/enginestate.h"
#include "runwindows/depthchartwindow.h"

namespace jyx {

class SolveWindow;
class WarningWindow;

class RunUi : public EngineUi {
 public:
  /// @param base the main window's implementation, which gets every other call
  RunUi(EngineState& s, EngineUi& base) : s_(s), base_(base) {}

  void setWindows(SolveWindow* solve, WarningWindow* warning, DepthChartWindow* chart) {
    solve_ = solve;
    warning_ = warning;
    chart_ = chart;
  }
  EngineUi& base() { return base_; }

  MsgAnswer messageBox(MsgKind kind, MsgButtons buttons, const std::string& text,
                       const std::string& caption = {}) override {
    return base_.messageBox(kind, buttons, text, caption);
  }
  void setSolvePhase(const std::string& text) override;
  void setSolveProgress(const std::string& text) override;
  void setSolveCaption(const std::string& text) override;
  void processEvents() override;
  void traceLine(const std::string& line) override { base_.traceLine(line); }
  void traceClear() override { base_.traceClear(); }
  void warningClose() override;
  void warningClear() override;
  void warningAdd(const std::string& line) override;
  void logLine(const std::string& line) override { base_.logLine(line); }
  void setStatusMessage(const std::string& text) override { base_.setStatusMessage(text); }
  bool depthChartVisible() override;
  bool depthChartLimitGraph() override;
  void depthChartClear() override;
  void depthChartAddMin(float H, float T) override;
  void depthChartAddMax(float H, float T) override;
  void depthChartAddMinConstraints(float H1, float H2, float T) override;
  void depthChartAddMaxConstraints(float H1, float H2, float T) override;
  void depthChartAddText(const std::vector<std::string>& lines) override;
  void depthChartAddH(bool found, float H, float T1, float T2,
                      const std::vector<std::string>& lines) override;
  void setOptimizationPhase(const std::string& text) override { base_.setOptimizationPhase(text); }
  void calcCosts(EngineState& s, std::int32_t config, std::int32_t numbh, float thisB) override;
  void applyUnitLabels(const TUnitLabels& labels) override { base_.applyUnitLabels(labels); }
  void clearResultChart() override { base_.clearResultChart(); }
  void resetOptimisationWindow() override { base_.resetOptimisationWindow(); }

 private:
  QPointF point(float H, float T) const;
  void updateChart();

  EngineState& s_;
  EngineUi& base_;
  SolveWindow* solve_ = nullptr;
  WarningWindow* warning_ = nullptr;
  DepthChartWindow* chart_ = nullptr;
  DepthChartData chartData_;
};

}  // namespace jyx
