#pragma once
/// @file rundriver.h
/// @brief The run driver: run mode 1 simulates the mean fluid temperatures of the
/// given depth and writes the design report; run mode 2 searches the required depth.
/// Both first derive the heat exchanger's run values and the borehole resistances.
///
/// A run is a function of values: Go takes the design, the configuration's g-function
/// tables, the run options and the program's read-only environment, and returns one
/// RunResult with everything a caller reads afterwards. It writes nothing of its
/// caller's; the caller decides what of the result it keeps (StoreRunResult keeps what
/// the windows show). The optimisation runs its cases through a CaseRunner, which makes
/// the driver's working state once for all of them.

#include <cstdint>
#include <memory>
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
/// depth.
struct RunOutcome {
  RunEnd end = RunEnd::Finished;
  /// Failed: what stopped the run.
  std::string message;
  /// The case message first (FirstSolverMessage), then the error the run recorded
  /// (SolveErrorMessage) and the months of earlier years outside the limits
  /// (RunWarnings), each once.
  std::vector<std::string> warnings;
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

/// @brief What a run reads besides the design, its tables and its options: the program's
/// environment, shared and never written by a run.
struct TRunEnvironment {
  const TGfuncDatabase& gf;
  const TTextTables& text;
  const TUnitLabels& units;
  const TProjectPaths& paths;
  const TNumberSettings& numbers;
};

/// @brief The environment of a state (its database, texts, labels, paths and number
/// settings).
TRunEnvironment RunEnvironmentOf(const EngineState& s);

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
  TSimResults res;  ///< the results, with the hour series the run was lent
  TCaseSummary summary;
  /// The run's flags: SolveCancelled, SolveError, CaseWarning, FirstSolverMessage,
  /// SolveErrorMessage, RunWarnings, SearchSolutionFound, MinAccuracyOK, HeatSolutionOK.
  TRunState run;
  TRunCarry carry;  ///< for the next case of the same configuration
};

/// @brief Runs mode on the design, the configuration's tables (LoadConfigGfunc) and the
/// run options, in the environment env, talking to ui (its Stop through
/// ProgressUi::stopRequested). Lets pending events run first. The run writes no report: its
/// caller writes one from the result when it is due (RunResult::reportDue).
/// @param hours the hour series an hourly run works in (the hourly loads in, the hourly
/// temperatures out; TSimResults::takeHours), lent to the run and handed back in the
/// result's res whatever the mode; none: an hourly run has no loads
RunResult Go(RunMode mode, const TDesign& design, const TGfuncTables& tables,
             const TRunOptions& options, const TRunEnvironment& env, EngineUi& ui,
             std::unique_ptr<THourlySeries> hours = nullptr);

/// @brief Quiet cases of the optimisation in one environment: the working state is made
/// once (the environment's copies cost more than a case), every case starts from it afresh.
/// The hour series of hourly cases (hours: a copy of the loads) stay with the runner: a
/// case's result holds none.
class CaseRunner {
 public:
  CaseRunner(const TRunEnvironment& env, EngineUi& ui,
             std::unique_ptr<THourlySeries> hours = nullptr);
  ~CaseRunner();
  CaseRunner(const CaseRunner&) = delete;
  CaseRunner& operator=(const CaseRunner&) = delete;

  /// @brief One case (RunMode::OptimisationCase), taking from carry what it may reuse.
  RunResult run(const TDesign& design, const TGfuncTables& tables, const TRunOptions& options,
                const TRunCarry& carry);

 private:
  struct Parts;
  std::unique_ptr<Parts> parts_;
};

/// @brief Keeps in s what the windows show of a run, as a run on s itself would leave it:
/// the results with their hour series (moved out of r: r.res is left empty), run values,
/// the depth, the resistances and the run's flags.
void StoreRunResult(EngineState& s, RunResult& r);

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

/// @brief The months of the last year N of MonthlyTf that leave the limits, judged as
/// FindEarlierYearBreaches judges the earlier years (months before start_month of a
/// single year carry no load and are not judged).
TEarlierYearBreaches FindLastYearBreaches(const TSimResults& res, const TSimSettings& sim);

/// @brief One line per side with a breach of the last year, naming the limit, the
/// temperature, the month, the year and the number of months, in display units.
std::vector<std::string> LastYearBreachTexts(const TEarlierYearBreaches& b, const TSimSettings& sim,
                                             const TTextTables& text, const TUnitLabels& units,
                                             const TRunOptions& o);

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
