#pragma once
/// @file runresult.h
/// @brief What a run hands back: how it ended (RunOutcome), and everything a caller reads
/// afterwards (RunResult): the depth, the resistances and run values it used, the results
/// with the case summary, its flags and what the next case of an optimisation may reuse.

#include <cstdint>
#include <string>
#include <vector>

#include "engine/designdata.h"
#include "engine/runvalues.h"

namespace jyx {

/// @brief How a run ended.
enum class RunEnd {
  Finished,   ///< ran to its end (perhaps with warnings, perhaps without a depth found)
  Cancelled,  ///< the user pressed Stop or answered No to a question
  Failed,     ///< stopped by an error, or an optimisation case that was not run
};

/// @brief How a run ended, what it warned of and (required length) whether it found a
/// depth.
struct RunOutcome {
  RunEnd end = RunEnd::Finished;
  /// Failed: what stopped the run.
  std::string message;
  /// The case message first (FirstSolverMessage), then the error the run recorded
  /// (SolveErrorMessage) and the months of earlier years outside the limits
  /// (RunWarnings), each once.
  std::vector<std::string> warnings;
  /// Notes of the run that leave it as it is (RunNotes: peak loads below the mean load of
  /// their month), each once; not among the warnings.
  std::vector<std::string> notes;
  /// Required length: a depth within the limits was found (RunResult::depth).
  bool depthFound = false;
  /// Required length outside the optimisation: the search ran to its end and
  /// RunResult::depth holds its outcome (the depth found, or the depth unchanged), for the
  /// borehole dialog.
  bool depthSearched = false;
  /// The result calls for a design report, which the caller of the run writes
  /// (WriteReport): the mean fluid temperatures were simulated to the end, or the depth
  /// found lets the fluid freeze.
  bool reportDue = false;

  bool finished() const { return end == RunEnd::Finished; }
  bool cancelled() const { return end == RunEnd::Cancelled; }
  bool failed() const { return end == RunEnd::Failed; }
};

/// @brief What a run is: the mean fluid temperatures (1), the required length (2) with
/// its windows and questions, or one quiet case of the optimisation (the required length
/// within the options' depth range, no window, no question).
enum class RunMode : std::uint8_t {
  MeanFluidTemperatures = 1,
  RequiredLength = 2,
  OptimisationCase
};

/// @brief What a case of the optimisation may take from the case before it: the months of
/// the extremes that the fast scan keeps, and the borehole resistances, computed once per
/// configuration. A single run starts from the empty carry.
struct TRunCarry {
  bool FSIsSet = false;  ///< my_min and my_max hold the months of the extremes
  std::int32_t my_min = 0, my_max = 0;
  bool ResistancesComputed = false;  ///< the resistances below belong to this configuration
  TPipeResistances pipe;
  float ScratchValue = 0;
  float bore_rb = 0, bore_ra = 0;  ///< (m·K)/W
};

/// @brief The case summary of a run, in one month numbering: months count from the start
/// of the run (1-based), the hourly extremes by the month their hour falls in.
struct TCaseSummary {
  float MinTf = 0, MaxTf = 0;  ///< °C, the last year's extremes (with the peaks, monthly)
  std::int32_t MinTfMonth = 0, MaxTfMonth = 0;
  float MinTfCheck = 1000;  ///< °C, the lowest of all passes (the freezing check)
  float TotalLength = 0;    ///< m
  float TotalCost = 0;      ///< currency
};

/// @brief Everything a caller reads after a run: how it ended, the depth it left, the
/// resistances and run values it used, the simulation results with the case summary, the
/// flags the report and the optimisation read, and what the next case may reuse.
struct RunResult : RunOutcome {
  RunMode mode = RunMode::MeanFluidTemperatures;
  /// m: the depth found (required length), or the depth the run was given.
  float depth = 0;
  /// (m·K)/W: the borehole resistances the run used (computed or given).
  float bore_rb = 0, bore_ra = 0;
  TRunValues rv;
  TSimResults res;  ///< the results, with the hour series of an hourly run
  TCaseSummary summary;
  /// The run's flags: SolveCancelled, SolveError, CaseWarning, FirstSolverMessage,
  /// SolveErrorMessage, RunWarnings, SearchSolutionFound, MinAccuracyOK, HeatSolutionOK.
  TRunFlags run;
  TRunCarry carry;  ///< for the next case of the same configuration
};

}  // namespace jyx
