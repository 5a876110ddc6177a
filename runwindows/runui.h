#pragma once
/// @file runui.h
/// @brief The upward calls of a run as the run windows answer them: the solve window's
/// labels and Stop, the warning window and the depth chart. The set of a run holds these
/// pieces and, for every other call (message boxes, trace, status line, ...), the pieces
/// of the main window's set.

#include <QElapsedTimer>

#include "engine/engineui.h"
#include "runwindows/depthchartwindow.h"

namespace jyx {

struct DocumentState;
struct TMainFormState;
struct TTextTables;
struct TUnitLabels;

/// What the depth chart's titles and points read of the project: the unit system, the
/// texts and the unit labels.
struct RunUiContext {
  const TMainFormState& mainForm;
  const TTextTables& text;
  const TUnitLabels& units;
};

/// @brief The context of document s (refers to s).
RunUiContext RunUiContextOf(const DocumentState& s);

class SolveWindow;
class WarningWindow;

class RunUi : public ProgressUi, public WarningUi, public DepthChartUi, public EngineUi {
 public:
  /// @param base the set below the run windows: every piece but the progress, the
  /// warnings and the depth chart is base's; progress and warnings reach base as well.
  /// context: the unit system, texts and unit labels of the depth chart (read only)
  RunUi(const RunUiContext& context, const EngineUi& base)
      : EngineUi(base.messages(), *this, base.traceLines(), *this, base.statusLines(), *this,
                 base.unitLabels(), base.optimisation(), base.resultChart()),
        context_(context),
        base_(base) {}
  RunUi(const RunUi&) = delete;  // the set refers to this object's pieces
  RunUi& operator=(const RunUi&) = delete;

  void setWindows(SolveWindow* solve, WarningWindow* warning, DepthChartWindow* chart) {
    solve_ = solve;
    warning_ = warning;
    chart_ = chart;
  }
  const EngineUi& base() const { return base_; }

  void setSolvePhase(const std::string& text) override;
  void setSolveProgress(const std::string& text) override;
  void setSolveCaption(const std::string& text) override;
  void processEvents() override;
  /// The solve window's Stop, or the set below's.
  bool stopRequested() override;
  void warningClose() override;
  void warningClear() override;
  void warningAdd(const std::string& line) override;
  void noteAdd(const std::string& line) override;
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

  /// @brief Draws the points added since the depth chart was last drawn.
  void flushChart();

 private:
  /// A line in the warning window, which comes up with its first line.
  void showInWarningWindow(const std::string& line);
  QPointF point(float H, float T) const;
  /// The scan adds its points one by one, some hundred of them: the chart is drawn
  /// with what came at most every kChartEveryMs while the run lets events in, and
  /// whole at its end (the result, the foot text, or the run's end).
  void updateChart();
  static constexpr int kChartEveryMs = 100;

  RunUiContext context_;
  EngineUi base_;
  SolveWindow* solve_ = nullptr;
  WarningWindow* warning_ = nullptr;
  DepthChartWindow* chart_ = nullptr;
  DepthChartData chartData_;
  bool chartPending_ = false;
  QElapsedTimer chartDrawn_;
};

}  // namespace jyx
