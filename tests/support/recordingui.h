#pragma once
// Every upward interface for tests, in one object that is also the set of its own
// pieces: it keeps every call and answers questions from a script, so no test ever blocks
// on a box. Install it with s.ui = &recorder.

#include <deque>
#include <functional>
#include <string>
#include <vector>

#include "engine/engineui.h"

namespace jyx::test {

class RecordingUi : public MessageUi,
                    public ProgressUi,
                    public TraceUi,
                    public WarningUi,
                    public StatusUi,
                    public DepthChartUi,
                    public UnitLabelsUi,
                    public OptimisationUi,
                    public ResultChartUi,
                    public EngineUi {
 public:
  RecordingUi() : EngineUi(*this, *this, *this, *this, *this, *this, *this, *this, *this) {}
  RecordingUi(const RecordingUi&) = delete;  // a copy would still refer to the original
  RecordingUi& operator=(const RecordingUi&) = delete;

  struct Box {
    MsgKind kind;
    MsgButtons buttons;
    std::string text;
  };

  std::vector<Box> boxes;
  std::vector<std::string> trace;
  std::vector<std::string> phases;
  std::vector<std::string> progress;
  std::vector<std::string> captions;
  std::vector<std::string> warnings;  // the warning window's lines, notes among them
  std::vector<std::string> notes;     // the lines of warnings that came as notes
  std::vector<std::string> log;
  std::vector<std::string> status;
  std::vector<std::string> optPhases;

  /// Depth chart: the calls in order, and the points and lines they carried.
  struct ChartPoint {
    float H, T;
  };
  struct ChartConstraint {
    float H1, H2, T;
  };
  struct ChartResult {
    bool found;
    float H, T1, T2;
  };
  bool chartVisible = false;
  bool chartLimitGraph = false;
  int chartClears = 0;
  std::vector<ChartPoint> chartMin, chartMax;
  std::vector<ChartConstraint> chartMinConstraints, chartMaxConstraints;
  std::vector<std::string> chartFoot;
  std::vector<ChartResult> chartResults;

  int eventsProcessed = 0;
  int warningCloses = 0;
  int unitLabelApplications = 0;
  std::string lastUnitFlowLabel;  // UnitFlow of the last applyUnitLabels
  int resultChartClears = 0;
  int optimisationResets = 0;
  std::vector<ResultSeries> resultSeries;

  /// Answers for the next questions, in order; when empty, questions get Yes.
  std::deque<MsgAnswer> answers;
  /// Called on every message box while it stands open (for example to move a test clock on).
  std::function<void()> onMessageBox;
  /// Called on every processEvents (for example to press Stop in the middle of a run).
  std::function<void()> onProcessEvents;
  /// Stop pressed: the run ends at its next cancel test.
  bool stopPressed = false;

  MsgAnswer messageBox(MsgKind kind, MsgButtons buttons, const std::string& text,
                       const std::string& caption = {}) override;
  void setSolvePhase(const std::string& t) override { phases.push_back(t); }
  void setSolveProgress(const std::string& t) override { progress.push_back(t); }
  void setSolveCaption(const std::string& t) override { captions.push_back(t); }
  void processEvents() override;
  bool stopRequested() override { return stopPressed; }
  void traceLine(const std::string& l) override { trace.push_back(l); }
  void traceClear() override { trace.clear(); }
  void traceShow() override { ++traceShows; }
  void showDateFormatHelp() override { ++dateHelps; }
  int traceShows = 0;
  int dateHelps = 0;
  void warningClose() override { ++warningCloses; }
  void warningClear() override {
    warnings.clear();
    notes.clear();
  }
  void warningAdd(const std::string& l) override { warnings.push_back(l); }
  void noteAdd(const std::string& l) override {
    warnings.push_back(l);
    notes.push_back(l);
  }
  void logLine(const std::string& l) override { log.push_back(l); }
  void setStatusMessage(const std::string& t) override { status.push_back(t); }
  void setStatusText(Text, const std::string& leadText, const std::string& tail) override {
    status.push_back(StatusTextShown(leadText, tail));
  }
  bool depthChartVisible() override { return chartVisible; }
  bool depthChartLimitGraph() override { return chartLimitGraph; }
  void depthChartClear() override;
  void depthChartAddMin(float H, float T) override { chartMin.push_back({H, T}); }
  void depthChartAddMax(float H, float T) override { chartMax.push_back({H, T}); }
  void depthChartAddMinConstraints(float H1, float H2, float T) override {
    chartMinConstraints.push_back({H1, H2, T});
  }
  void depthChartAddMaxConstraints(float H1, float H2, float T) override {
    chartMaxConstraints.push_back({H1, H2, T});
  }
  void depthChartAddText(const std::vector<std::string>& lines) override { chartFoot = lines; }
  void depthChartAddH(bool found, float H, float T1, float T2,
                      const std::vector<std::string>& lines) override;
  void setOptimizationPhase(const std::string& t) override { optPhases.push_back(t); }
  void applyUnitLabels(const TUnitLabels& labels) override;
  void clearResultChart() override;
  void addResultSeries(const ResultSeries& series) override { resultSeries.push_back(series); }
  void resetOptimisationWindow() override;

  /// Texts of all boxes shown so far.
  std::vector<std::string> boxTexts() const;
};

}  // namespace jyx::test
