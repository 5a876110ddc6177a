#pragma once
/// @file hourlyloads.h
/// @brief The hourly load series of the hourly mode: one ground load per hour of the
/// simulation period, from the monthly base loads spread evenly over each month of
/// 730 hours, the monthly peak loads at the end of each month and the hourly load files,
/// with the seasonal performance factors turning building loads into ground loads.

#include <cstdint>
#include <string>
#include <vector>

#include "engine/designdata.h"
#include "engine/runoptions.h"

namespace jyx {

class EngineUi;

/// What shapes the series besides the design's monthly loads: the design's hourly
/// settings, and the direct-use switches and annual energies of the run options.
struct THourlyLoadSwitches {
  bool useBase = false;          ///< CB_UseInitialBase
  bool usePeak = false;          ///< CB_UseInitialPeak
  bool readFiles = false;        ///< CB_readqifile
  bool useHeat = false;          ///< CB_useheat
  bool useCool = false;          ///< CB_usecool
  bool useDhw = false;           ///< CB_usedhw
  bool annualVariation = false;  ///< CB_UseAnnualVariation: year 1 repeats
  std::int32_t option = 0;       ///< 0 option A (net file), 1 option B, 2 option C
  bool directHeat = false;       ///< CBDirectHeat: heating reaches the ground unchanged
  bool directCool = false;       ///< CBDirectCool
  double annHeat = 0, annCool = 0, annDhw = 0;  ///< annual energies, MWh or megaBtu
};

/// The hour arrays read from the load files (slots 1..), display power unit.
struct THourlyLoadFiles {
  const float* q = nullptr;     ///< q_file (option A)
  std::int32_t qCount = 0;      ///< q_file_count
  const float* qh = nullptr;    ///< qh_file (options B, C)
  const float* qc = nullptr;    ///< qc_file
  const float* qdhw = nullptr;  ///< qdhw_file
};

/// What a build gave besides the series.
struct THourlyLoadBuild {
  bool ok = false;
  std::string error;               ///< why nothing was built
  std::vector<std::string> trace;  ///< notes for the trace window
};

/// @brief Builds the series into out[1 .. 8760·years] (W or Btu/h like the monthly
/// energies' display unit; positive = heat extracted from the ground).
/// @param years 1..100; any other value builds nothing and leaves out unchanged
THourlyLoadBuild BuildHourlyLoadSeries(const TLoadDesign& load, const THourlyLoadSwitches& sw,
                                       const THourlyLoadFiles& files, int years, float* out);

/// @brief The switches of a design's hourly settings (sim.hourly) with the direct-use
/// switches and annual energies of the run options.
THourlyLoadSwitches HourlyLoadSwitchesOf(const THourlyLoadSettings& h, const TRunOptions& o);

/// @brief What a run is told when no hour of its hourly loads carries a load: it names
/// the load sources of the hourly window as the window shows them.
extern const char* const kNoHourlyLoadText;

/// @brief Whether an hour of the run's period, from its first hour of operation (the
/// start month of the first year) to its last, carries a load (a value of the series
/// that is not 0).
/// @param loads the series built (BuildHourlyLoads); none: no hour carries a load
/// @param sim the period (max_number_of_cycles, years) and the start month
bool HourlyLoadCarried(const THourlyLoads* loads, const TSimSettings& sim);

/// @brief The series of a design into loads.HourlyLoad: from its monthly loads (load), its
/// hourly settings and period (sim), the options' direct-use switches and annual energies,
/// and the files read into loads.
/// @return false when the period is out of range (the user has been told)
bool BuildHourlyLoads(THourlyLoads& loads, const TLoadDesign& load, const TSimSettings& sim,
                      const TRunOptions& o, EngineUi& ui);

}  // namespace jyx
