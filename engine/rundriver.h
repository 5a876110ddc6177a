#pragma once
/// @file rundriver.h
/// @brief The run driver: run mode 1 simulates the mean fluid temperatures of the
/// given depth (its result calls for the design report); run mode 2 searches the required
/// depth.
/// Both first derive the heat exchanger's run values and the borehole resistances.
///
/// A run is a function of values: Go takes the design, the configuration's g-function
/// tables, the run options, the program's read-only environment and the hourly loads, and
/// returns one RunResult with everything a caller reads afterwards. Inside, the kernels read
/// those inputs (RunContext) and work in the run's own work area (RunWork), which becomes
/// the result. It writes nothing of its caller's; the caller decides what of the result it
/// keeps. The optimisation runs its cases through a CaseRunner, which keeps one work area
/// for all of them.
///
/// The engine (this folder) is the thermal design engine on the standard library alone:
/// design data, run options, units, text tables, the g-function database and load-file
/// readers, resistances, simulation, depth search and this driver. It knows nothing of the
/// windows and has no document: it is handed the values it reads and talks to the windows
/// only through the interfaces of engineui.h. It writes no report (a result says when one
/// is due). What is kept of a run that ended whole is a KeptRun (keptrun.h): its result
/// with the design, options and environment it ran on; a run's flags (TRunFlags) are its
/// result's.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/runcontext.h"
#include "engine/runresult.h"

namespace jyx {

/// @brief The message of a run stopped by a temperature that is not a finite number.
extern const char* const kNonFiniteRunText;

/// @brief Runs mode on the design, the configuration's tables (LoadConfigGfunc) and the
/// run options, in the environment env, talking to ui (its Stop through
/// ProgressUi::stopRequested). Lets pending events run first. The run writes no report: its
/// caller writes one from the result when it is due (RunResult::reportDue).
/// @param loads the hourly loads of an hourly run (HourlyLoad built: BuildHourlyLoads);
/// none: an hourly run has no loads
RunResult Go(RunMode mode, const TDesign& design, const TGfuncTables& tables,
             const TRunOptions& options, const TRunEnvironment& env, EngineUi& ui,
             const THourlyLoads* loads = nullptr);

/// @brief The environment and hourly loads of the optimisation's cases, copied once (the
/// database's records are shared) so that they cannot change under the cases while the
/// windows run their events, and never written after: the case runners of a search and of
/// its workers read the same copy. Of the loads, a case reads the load of the hours, the
/// notes of the files and their calendar: the series read from the files (which built
/// that load) are not copied, and their counts are 0.
struct CaseInputs {
  CaseInputs(const TRunEnvironment& e, const THourlyLoads* l);
  CaseInputs(const CaseInputs&) = delete;
  CaseInputs& operator=(const CaseInputs&) = delete;

  const TGfuncDatabase gf;
  const TTextTables text;
  const TUnitLabels units;
  const TProjectPaths paths;
  const TNumberSettings numbers;
  const TRunEnvironment env{gf, text, units, paths, numbers};
  const std::unique_ptr<const THourlyLoads> loads;  ///< none: monthly cases
  /// Names this copy of the loads, never the same for two copies (RunContext::keptLoads):
  /// what a thread builds from them holds for every case.
  const std::uint64_t loadsStamp;
};

/// @brief Quiet cases of the optimisation on inputs read only: one work area for all of
/// them, every case starts in it afresh. The runner keeps the hour series of hourly cases
/// in it: a case's result holds none.
class CaseRunner {
 public:
  /// A runner on a copy of its own of env and loads.
  CaseRunner(const TRunEnvironment& env, EngineUi& ui, const THourlyLoads* loads = nullptr);
  /// A runner on inputs it shares with other runners, on other threads too.
  CaseRunner(std::shared_ptr<const CaseInputs> inputs, EngineUi& ui);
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

/// @brief Total length at the run's depth, cost (with the options' cost data) and the last
/// simulated year's extremes of a case (LastYear, and MinTf, MaxTf, their months and
/// MinTfCheck: the last pass and the lowest of all in the monthly calculation, the hourly
/// extremes in the hourly one), into w.res.
void SummarizeCase(const RunContext& c, RunWork& w);

/// @brief The extremes of the last simulated year of MonthlyTf (N = max_number_of_cycles
/// within 1..100) in three passes: base, base minus the heating peak, base plus the
/// cooling peak. A higher value moves the maximum, a value not at least the minimum (a
/// lower one, or one that is not a number) moves the minimum: equal values keep the
/// earlier month. The months of a single year before start_month carry no load and are
/// left out (MonthInOperation).
TLastYearExtremes LastYearExtremesOf(const TSimResults& r, const TSimSettings& sim);

}  // namespace jyx
