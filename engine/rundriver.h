#pragma once
/// @file rundriver.h
/// @brief The run driver: run mode 1 simulates the mean fluid temperatures of the
/// given depth and writes the design report; run mode 2 searches the required depth.
/// Both first derive the heat exchanger's run values and the borehole resistances.
/// The solve window calls Go; the optimisation calls Go directly, quietly, with
/// OptimizationRunning set.

#include <cstdint>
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
  /// (SolveErrorMessage) and the months of earlier years outside the limits
  /// (RunWarnings), each once.
  std::vector<std::string> warnings;
  /// Required length: a depth within the limits was found (the depth is in bh.BHDepth).
  bool depthFound = false;
  /// Required length outside the optimisation: the search ran to its end and bh.BHDepth
  /// holds its outcome (the depth found, or the depth unchanged), for the borehole dialog.
  bool depthSearched = false;

  bool finished() const { return end == RunEnd::Finished; }
  bool cancelled() const { return end == RunEnd::Cancelled; }
  bool failed() const { return end == RunEnd::Failed; }
};

/// @brief The message of a run whose last year has no lowest or no highest temperature
/// (every value beyond the report's start values of ±1E6 °C).
extern const char* const kNoExtremesRunText;

/// Temperatures within this distance of a limit (K) count as meeting it: the depth
/// search meets its limit only to the accuracy of the secant iteration.
inline constexpr float kLimitTolerance = 0.01f;

/// The worst month of the years before the last one on one side of the limits.
struct TLimitBreach {
  std::int32_t months = 0;  ///< months outside the limit (0: none)
  std::int32_t month = 0;   ///< simulated month of the worst one (1-based)
  float T = 0;              ///< °C, its temperature (with the peak when peaks are included)
  bool withPeak = false;    ///< a peak change of that month is part of T
};

/// Months of the years before the last one that leave the limits.
struct TEarlierYearBreaches {
  TLimitBreach low;   ///< below tfluid_min_required
  TLimitBreach high;  ///< above tfluid_max_required
};

/// @brief Finds the months of the years 1 .. N-1 of MonthlyTf that leave the limits
/// tfluid_min_required .. tfluid_max_required by more than kLimitTolerance, with the
/// peak changes (base - PeakHeatDT, base + PeakCoolDT) when include_peak_load is set,
/// as the depth search judges the last year. Months before start_month of the first
/// year carry no load and are not judged. The worst month is the earliest of equals.
TEarlierYearBreaches FindEarlierYearBreaches(const TSimResults& res, const TSimSettings& sim);

/// @brief One line per side with a breach, naming the limit, the temperature, the
/// month, the year and the number of months, in display units.
std::vector<std::string> EarlierYearBreachTexts(const TEarlierYearBreaches& b,
                                                const TSimSettings& sim, const TTextTables& text,
                                                const TUnitLabels& units, const TRunOptions& o);

/// @brief Runs the mode in s.run.SolveMode (1 mean fluid temperatures, 2 required length;
/// any other mode does nothing and finishes) on the design with the run options s.opt
/// (which the caller fills, e.g. by RunOptionsOf). Clears SolveCancelled and lets pending
/// events run first.
RunOutcome Go(EngineState& s);

/// @brief The solve window's Stop: the run ends at its next cancel test.
void StopRun(EngineState& s);

/// @brief Run mode 1: resistances, effective resistance, the monthly simulation over the
/// whole period and the design report; the freezing check writes the report a second time.
/// A refused laminar-flow question ends the run as cancelled. Months of earlier years
/// outside the limits become RunWarnings (and the report says so).
RunOutcome SolveMeanFluidTemperatures(EngineState& s);

/// @brief Run mode 2: resistances once per configuration, the depth search, then the
/// monthly simulation at the depth found (the last year's extremes, the freezing check
/// of a single run and the optimisation's case summary describe that depth). When that
/// simulation fails, the depth is put back. Months of earlier years outside the limits
/// become RunWarnings and a case warning (and go to the warning window in a single run).
RunOutcome SolveRequiredLength(EngineState& s);

/// @brief Records a case message: CaseWarning and SolveError set, the text kept as
/// FirstSolverMessage unless that already holds one.
void AddSolverMessage(EngineState& s, const std::string& text);

/// @brief Total length, cost (with the options' cost data) and the last simulated year's
/// extremes of a case (LastYear, and MinTf, MaxTf, their months and MinTfCheck: the last
/// pass and the lowest of all in the monthly calculation, the hourly extremes in the
/// hourly one).
void SummarizeCase(EngineState& s);

/// @brief The extremes of the last simulated year of MonthlyTf (N = max_number_of_cycles
/// within 1..100) in three passes: base, base minus the heating peak, base plus the
/// cooling peak. A higher value moves the maximum, a value not at least the minimum (a
/// lower one, or one that is not a number) moves the minimum: equal values keep the
/// earlier month.
TLastYearExtremes LastYearExtremesOf(const TSimResults& r, const TSimSettings& sim);

}  // namespace jyx
