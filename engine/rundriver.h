#pragma once
/// @file rundriver.h
/// @brief The run driver: run mode 1 simulates the mean fluid temperatures of the
/// given depth and writes the design report; run mode 2 searches the required depth.
/// Both first derive the heat exchanger's run values and the borehole resistances.
/// The solve window calls Go; the optimisation calls Go directly, quietly, with
/// OptimizationRunning set.

#include <string>
#include <vector>

#include "engine/enginestate.h"

namespace jyx {

/// @brief The message of a run stopped by a temperature that is not a finite number.
extern const char* const kNonFiniteRunText;

/// @brief How a run ended.
enum class RunEnd {
  Finished,   ///< ran to its end (perhaps with warnings, perhaps without a depth found)
  Cancelled,  ///< the user pressed Stop or answered No to a question
  Failed,     ///< stopped by an error, or an optimisation case that was not run
};

/// @brief How a run ended, what it warned of and (required length) whether it found a
/// depth. The run also leaves the flags of TRunState, which the report and the
/// optimisation read.
struct RunOutcome {
  RunEnd end = RunEnd::Finished;
  /// Failed: what stopped the run.
  std::string message;
  /// The case message first (FirstSolverMessage), then the error the run recorded
  /// (SolveErrorMessage) when it differs.
  std::vector<std::string> warnings;
  /// Required length: a depth within the limits was found (the depth is in bh.BHDepth).
  bool depthFound = false;

  bool finished() const { return end == RunEnd::Finished; }
  bool cancelled() const { return end == RunEnd::Cancelled; }
  bool failed() const { return end == RunEnd::Failed; }
};

/// @brief Runs the mode in s.run.SolveMode (1 mean fluid temperatures, 2 required length;
/// any other mode does nothing and finishes). Clears SolveCancelled and lets pending events
/// run first.
RunOutcome Go(EngineState& s);

/// @brief The solve window's Stop: the run ends at its next cancel test.
void StopRun(EngineState& s);

/// @brief Run mode 1: resistances, effective resistance, the monthly simulation over the
/// whole period and the design report; the freezing check writes the report a second time.
/// A refused laminar-flow question ends the run as cancelled.
RunOutcome SolveMeanFluidTemperatures(EngineState& s);

/// @brief Run mode 2: resistances once per configuration, the depth search, then the
/// monthly simulation at the depth found (the last year's extremes, the freezing check
/// of a single run and the optimisation's case summary describe that depth).
RunOutcome SolveRequiredLength(EngineState& s);

/// @brief Records a case message: CaseWarning and SolveError set, the text kept as
/// FirstSolverMessage unless that already holds one.
void AddSolverMessage(EngineState& s, const std::string& text);

/// @brief Total length, cost and the last simulated year's extremes of a case
/// (see LastYearExtremes).
void SummarizeCase(EngineState& s);

/// @brief The extremes of the last simulated year of MonthlyTf in three passes: base,
/// base minus the heating peak, base plus the cooling peak. Sets NumMonths; MinTf,
/// MaxTf and their months (simulated month numbers) describe the last pass; MinTfCheck
/// is the lowest value of all three.
void LastYearExtremes(EngineState& s);

/// @brief The effective borehole resistance at depth H (m): bore_rb, plus the internal
/// heat transfer term (H / (ρ c V̇))² / (3 Ra) when internal_heat_transfer is set, (m·K)/W.
float EffectiveBoreholeResistance(const EngineState& s, float H);

}  // namespace jyx
