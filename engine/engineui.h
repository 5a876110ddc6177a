#pragma once
/// @file engineui.h
/// @brief What the engine asks of the windows: message and question boxes, the solve
/// window's labels and the yield to the event loop, trace lines, and the other upward
/// calls of a run. The application implements it with Qt; tests record the calls.
///
/// Every method has a harmless default, so an implementation overrides only what it
/// shows and a new upward call never breaks an existing implementation.

#include <cstdint>
#include <string>
#include <vector>

namespace jyx {

struct EngineState;
struct TUnitLabels;

enum class MsgKind { Information, Warning, Confirmation, Plain };
enum class MsgButtons { Ok, YesNo, YesCancel, YesNoCancel };
enum class MsgAnswer { Ok, Yes, No, Cancel };

class EngineUi {
 public:
  virtual ~EngineUi() = default;

  /// @brief Shows a message box and returns the button the user pressed.
  /// The default answers Ok for Ok boxes and Yes for questions.
  virtual MsgAnswer messageBox(MsgKind kind, MsgButtons buttons, const std::string& text,
                               const std::string& caption = {});

  /// @brief Information box with OK.
  void inform(const std::string& text) { messageBox(MsgKind::Information, MsgButtons::Ok, text); }
  /// @brief Confirmation box with Yes and No; true when the answer is Yes.
  bool askYesNo(const std::string& text) {
    return messageBox(MsgKind::Confirmation, MsgButtons::YesNo, text) == MsgAnswer::Yes;
  }

  // Solve window ---------------------------------------------------------------
  /// @brief The phase label (the solve window's "Year" label).
  virtual void setSolvePhase(const std::string& /*text*/) {}
  /// @brief The progress label (the solve window's "YearCount" label).
  virtual void setSolveProgress(const std::string& /*text*/) {}
  /// @brief The solve window's caption.
  virtual void setSolveCaption(const std::string& /*text*/) {}
  /// @brief Lets pending window events run (a Stop button may set the cancel flag).
  virtual void processEvents() {}

  // Trace window ---------------------------------------------------------------
  /// @brief Appends one line to the trace window.
  virtual void traceLine(const std::string& /*line*/) {}
  /// @brief Removes all lines of the trace window.
  virtual void traceClear() {}
  /// @brief Shows the trace window (a load file stopped on an error in debug mode).
  virtual void traceShow() {}

  // Hourly window ----------------------------------------------------------------
  /// @brief Shows the help on the date formats of the load files.
  virtual void showDateFormatHelp() {}

  // Warning window -------------------------------------------------------------
  virtual void warningClose() {}
  virtual void warningClear() {}
  virtual void warningAdd(const std::string& /*line*/) {}

  // Main window ----------------------------------------------------------------
  /// @brief A line in the main window's log memo.
  virtual void logLine(const std::string& /*line*/) {}
  /// @brief The main window's status bar message (MessBar).
  virtual void setStatusMessage(const std::string& /*text*/) {}

  // Depth chart ("Chart T(D)") ----------------------------------------------------
  // Depths in m and temperatures in °C; the chart converts them to display units.
  /// @brief Whether the depth chart window is visible.
  virtual bool depthChartVisible() { return false; }
  /// @brief Whether the chart's "Limit graph" item is ticked.
  virtual bool depthChartLimitGraph() { return false; }
  /// @brief Empties the five series and the foot text and sets the axis titles.
  virtual void depthChartClear() {}
  /// @brief One (depth, lowest temperature) point of the scan.
  virtual void depthChartAddMin(float /*H*/, float /*T*/) {}
  /// @brief One (depth, highest temperature) point of the scan.
  virtual void depthChartAddMax(float /*H*/, float /*T*/) {}
  /// @brief The lower limit drawn from depth H1 to H2.
  virtual void depthChartAddMinConstraints(float /*H1*/, float /*H2*/, float /*T*/) {}
  /// @brief The upper limit drawn from depth H1 to H2.
  virtual void depthChartAddMaxConstraints(float /*H1*/, float /*H2*/, float /*T*/) {}
  /// @brief Replaces the foot text by the lines describing the case.
  virtual void depthChartAddText(const std::vector<std::string>& /*lines*/) {}
  /// @brief The result: when found, the depth segment from (H, T1) to (H, T2); the
  /// foot lines are appended in both cases.
  virtual void depthChartAddH(bool /*found*/, float /*H*/, float /*T1*/, float /*T2*/,
                              const std::vector<std::string>& /*lines*/) {}

  // Optimisation window ---------------------------------------------------------
  /// @brief The optimisation window's phase label (Label6).
  virtual void setOptimizationPhase(const std::string& /*text*/) {}

  // Cost window -----------------------------------------------------------------
  /// @brief Sets s.res.TotalCost for a field of numbh boreholes at spacing thisB (m);
  /// reads s.res.TotalLength, which the caller sets first. The default leaves it.
  /// @param config configuration number (not used by the cost formula)
  virtual void calcCosts(EngineState& /*s*/, std::int32_t /*config*/, std::int32_t /*numbh*/,
                         float /*thisB*/) {}
  /// @brief Writes the unit labels into the dialogs' unit captions (the labels are
  /// already set for the unit system in force).
  virtual void applyUnitLabels(const TUnitLabels& /*labels*/) {}

  // Result chart and optimisation window ------------------------------------
  /// @brief Empties the series of the fluid temperature chart.
  virtual void clearResultChart() {}
  /// @brief Puts the optimisation window back to its start: empty list, default
  /// constraints, configuration range of the database.
  virtual void resetOptimisationWindow() {}
};

/// @brief An implementation that shows nothing and answers every question with Yes.
EngineUi& nullEngineUi();

}  // namespace jyx
