#pragma once
/// @file engineui.h
/// @brief What the engine asks of the windows, in small interfaces by purpose: message
/// and question boxes, the progress of a run and its cancel point, trace lines, the
/// warning window, the main window's log and status lines, the depth chart's points, the
/// unit captions of the dialogs, the optimisation window's rows and the result chart's
/// series. The application implements them with Qt; tests record the calls.
///
/// `EngineUi` is the set of implementations a run talks to: one reference per interface,
/// all of them given when the set is made. A window that takes over some of the calls
/// (the run windows take the progress, the warnings and the depth chart) makes a new set
/// from its own pieces and the pieces of the set below it, so no call is passed on by
/// hand and a missing piece does not compile.
///
/// The interfaces have no defaults: an implementation that leaves out a method does not
/// compile. `NullUi` is the implementation that shows nothing.

#include <string>
#include <vector>

#include "engine/textids.h"

namespace jyx {

struct TUnitLabels;

enum class MsgKind { Information, Warning, Confirmation, Plain };
enum class MsgButtons { Ok, YesNo, YesCancel, YesNoCancel };
enum class MsgAnswer { Ok, Yes, No, Cancel };

/// @brief Message and question boxes: the one interface through which the engine and the
/// windows show them (platform/messageservice.h has the program's and the tests' scripted
/// implementation; the windows get theirs through their constructors).
class MessageUi {
 public:
  virtual ~MessageUi() = default;
  /// @brief Shows a message box and returns the button the user pressed.
  virtual MsgAnswer messageBox(MsgKind kind, MsgButtons buttons, const std::string& text,
                               const std::string& caption = {}) = 0;

  /// @brief Information box with OK.
  void inform(const std::string& text) { messageBox(MsgKind::Information, MsgButtons::Ok, text); }
  /// @brief Confirmation box with Yes and No; true when the answer is Yes.
  bool askYesNo(const std::string& text) {
    return messageBox(MsgKind::Confirmation, MsgButtons::YesNo, text) == MsgAnswer::Yes;
  }
};

/// @brief The progress of a run (the solve window's labels) and its cancel point: pending
/// window events run, so a Stop button may cancel the run.
class ProgressUi {
 public:
  virtual ~ProgressUi() = default;
  /// @brief The phase label (the solve window's "Year" label).
  virtual void setSolvePhase(const std::string& text) = 0;
  /// @brief The progress label (the solve window's "YearCount" label).
  virtual void setSolveProgress(const std::string& text) = 0;
  /// @brief The solve window's caption.
  virtual void setSolveCaption(const std::string& text) = 0;
  /// @brief Lets pending window events run (a Stop button may be pressed).
  virtual void processEvents() = 0;
  /// @brief Whether Stop has been pressed since the run began: the run ends at its next
  /// cancel test.
  virtual bool stopRequested() = 0;
};

/// @brief The trace window ("Message window") and the help a load-file reader points to.
class TraceUi {
 public:
  virtual ~TraceUi() = default;
  /// @brief Appends one line.
  virtual void traceLine(const std::string& line) = 0;
  /// @brief Removes all lines.
  virtual void traceClear() = 0;
  /// @brief Shows the trace window (a load file stopped on an error in debug mode).
  virtual void traceShow() = 0;
  /// @brief Shows the help on the date formats of the hourly load files (a load file's
  /// date could not be read).
  virtual void showDateFormatHelp() = 0;
};

/// @brief The warning window of a run.
class WarningUi {
 public:
  virtual ~WarningUi() = default;
  virtual void warningClose() = 0;
  virtual void warningClear() = 0;
  virtual void warningAdd(const std::string& line) = 0;
  /// @brief A note among the warnings: it tells the user something of the run (a peak
  /// below its month's mean load) without a warning of the run.
  virtual void noteAdd(const std::string& line) = 0;
};

/// @brief The main window's log memo and status bar message.
class StatusUi {
 public:
  virtual ~StatusUi() = default;
  /// @brief A line in the log memo.
  virtual void logLine(const std::string& line) = 0;
  /// @brief The status bar message (MessBar).
  virtual void setStatusMessage(const std::string& text) = 0;
  /// @brief A status bar message led by output text `lead` (leadText: that text in the
  /// language of the run) and, after a blank, `tail` when it is not empty. A window that
  /// knows the language in force writes it again after a change of language.
  virtual void setStatusText(Text lead, const std::string& leadText, const std::string& tail) = 0;
};

/// @brief The status bar message of setStatusText as it reads: lead, then tail after a blank.
inline std::string StatusTextShown(const std::string& leadText, const std::string& tail) {
  return tail.empty() ? leadText : leadText + " " + tail;
}

/// @brief The depth chart ("Chart T(D)"). Depths in m and temperatures in °C; the chart
/// converts them to display units.
class DepthChartUi {
 public:
  virtual ~DepthChartUi() = default;
  /// @brief Whether the depth chart window is visible.
  virtual bool depthChartVisible() = 0;
  /// @brief Whether the chart's "Limit graph" item is ticked.
  virtual bool depthChartLimitGraph() = 0;
  /// @brief Empties the five series and the foot text and sets the axis titles.
  virtual void depthChartClear() = 0;
  /// @brief One (depth, lowest temperature) point of the scan.
  virtual void depthChartAddMin(float H, float T) = 0;
  /// @brief One (depth, highest temperature) point of the scan.
  virtual void depthChartAddMax(float H, float T) = 0;
  /// @brief The lower limit drawn from depth H1 to H2.
  virtual void depthChartAddMinConstraints(float H1, float H2, float T) = 0;
  /// @brief The upper limit drawn from depth H1 to H2.
  virtual void depthChartAddMaxConstraints(float H1, float H2, float T) = 0;
  /// @brief Replaces the foot text by the lines describing the case.
  virtual void depthChartAddText(const std::vector<std::string>& lines) = 0;
  /// @brief The result: when found, the depth segment from (H, T1) to (H, T2); the
  /// foot lines are appended in both cases.
  virtual void depthChartAddH(bool found, float H, float T1, float T2,
                              const std::vector<std::string>& lines) = 0;
};

/// @brief The unit captions of the dialogs.
class UnitLabelsUi {
 public:
  virtual ~UnitLabelsUi() = default;
  /// @brief Writes the unit labels into the dialogs' unit captions (the labels are
  /// already set for the unit system in force).
  virtual void applyUnitLabels(const TUnitLabels& labels) = 0;
};

/// @brief The optimisation window: its phase label and result list.
class OptimisationUi {
 public:
  virtual ~OptimisationUi() = default;
  /// @brief Puts the window back to its start: empty list, default constraints,
  /// configuration range of the database.
  virtual void resetOptimisationWindow() = 0;
  /// @brief The phase label (Label6).
  virtual void setOptimizationPhase(const std::string& text) = 0;
};

/// @brief One point of a chart series, in the units of its axes.
struct SeriesPoint {
  double x = 0;
  double y = 0;
};

/// @brief One series of the result chart: its title, whether it is drawn against the
/// right axis, and its points in order.
struct ResultSeries {
  std::string title;
  bool rightAxis = false;
  std::vector<SeriesPoint> points;
};

/// @brief The result chart (fluid temperatures).
class ResultChartUi {
 public:
  virtual ~ResultChartUi() = default;
  /// @brief Empties the series of the chart.
  virtual void clearResultChart() = 0;
  /// @brief Adds one series (drawn once the run has given all of them).
  virtual void addResultSeries(const ResultSeries& series) = 0;
};

/// @brief The implementations a run talks to, one per interface. Copies refer to the same
/// implementations; every piece must outlive the sets that refer to it.
class EngineUi {
 public:
  EngineUi(MessageUi& messages, ProgressUi& progress, TraceUi& trace, WarningUi& warnings,
           StatusUi& status, DepthChartUi& depthChart, UnitLabelsUi& unitLabels,
           OptimisationUi& optimisation, ResultChartUi& resultChart)
      : messages_(&messages),
        progress_(&progress),
        trace_(&trace),
        warnings_(&warnings),
        status_(&status),
        depthChart_(&depthChart),
        unitLabels_(&unitLabels),
        optimisation_(&optimisation),
        resultChart_(&resultChart) {}

  MessageUi& messages() const { return *messages_; }
  ProgressUi& runProgress() const { return *progress_; }
  TraceUi& traceLines() const { return *trace_; }
  WarningUi& warningLines() const { return *warnings_; }
  StatusUi& statusLines() const { return *status_; }
  DepthChartUi& depthChart() const { return *depthChart_; }
  UnitLabelsUi& unitLabels() const { return *unitLabels_; }
  OptimisationUi& optimisation() const { return *optimisation_; }
  ResultChartUi& resultChart() const { return *resultChart_; }

  /// @brief The same set with the message boxes answered by another implementation.
  EngineUi withMessages(MessageUi& messages) const {
    EngineUi u = *this;
    u.messages_ = &messages;
    return u;
  }

 private:
  MessageUi* messages_;
  ProgressUi* progress_;
  TraceUi* trace_;
  WarningUi* warnings_;
  StatusUi* status_;
  DepthChartUi* depthChart_;
  UnitLabelsUi* unitLabels_;
  OptimisationUi* optimisation_;
  ResultChartUi* resultChart_;
};

/// @brief Every interface in one object that shows nothing and answers every question with
/// Yes (Ok for boxes with OK only); it is also the set of its own pieces. Tests and tools
/// derive from it to override the few calls they show.
class NullUi : public MessageUi,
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
  NullUi() : EngineUi(*this, *this, *this, *this, *this, *this, *this, *this, *this) {}
  NullUi(const NullUi&) = delete;  // a copy would still refer to the original's pieces
  NullUi& operator=(const NullUi&) = delete;

  MsgAnswer messageBox(MsgKind kind, MsgButtons buttons, const std::string& text,
                       const std::string& caption = {}) override;
  void setSolvePhase(const std::string&) override {}
  void setSolveProgress(const std::string&) override {}
  void setSolveCaption(const std::string&) override {}
  void processEvents() override {}
  bool stopRequested() override { return false; }
  void traceLine(const std::string&) override {}
  void traceClear() override {}
  void traceShow() override {}
  void showDateFormatHelp() override {}
  void warningClose() override {}
  void warningClear() override {}
  void warningAdd(const std::string&) override {}
  void noteAdd(const std::string&) override {}
  void logLine(const std::string&) override {}
  void setStatusMessage(const std::string&) override {}
  void setStatusText(Text, const std::string&, const std::string&) override {}
  bool depthChartVisible() override { return false; }
  bool depthChartLimitGraph() override { return false; }
  void depthChartClear() override {}
  void depthChartAddMin(float, float) override {}
  void depthChartAddMax(float, float) override {}
  void depthChartAddMinConstraints(float, float, float) override {}
  void depthChartAddMaxConstraints(float, float, float) override {}
  void depthChartAddText(const std::vector<std::string>&) override {}
  void depthChartAddH(bool, float, float, float, const std::vector<std::string>&) override {}
  void applyUnitLabels(const TUnitLabels&) override {}
  void resetOptimisationWindow() override {}
  void setOptimizationPhase(const std::string&) override {}
  void clearResultChart() override {}
  void addResultSeries(const ResultSeries&) override {}
};

/// @brief The shared implementation that shows nothing (see NullUi).
NullUi& nullUi();
/// @brief The set of nullUi's pieces.
EngineUi& nullEngineUi();

}  // namespace jyx
