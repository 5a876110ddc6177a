#pragma once
/// @file hourlyformstate.h
/// @brief The hourly settings window's fields.

#include <cstdint>
#include <string>

namespace jyx {

/// Hourly settings window (HourlyForm). The input transfer makes the design's load-file
/// names, folder and load settings (TSimSettings::hourly) from these fields.
struct THourlyFormState {
  bool CB_SolveHours = false;
  std::string Edit1, Edit2, Edit3, Edit4, Edit5;  // hourly file names
  std::string EditDir;                            // hourly-file folder
  // How the hourly load series is made (defaults: from the monthly base and peak loads,
  // option A, heating and cooling).
  bool CB_UseInitialBase = true;       // "Make hourly loads from monthly base loads"
  bool CB_UseInitialPeak = true;       // "Make hourly loads from monthly peak loads"
  bool CB_readqifile = false;          // "Read file(s) with hourly values"
  bool CB_UseAnnualVariation = false;  // the first year's values for every year
  std::int32_t RBGroup = 0;            // load file option: 0 A, 1 B, 2 C; -1 none
  bool CB_useheat = true;              // options B and C: the heating loads
  bool CB_usecool = true;              // the cooling loads
  bool CB_usedhw = false;              // the hot-water loads
  bool CBDebug = false;                // trace every line of the load files
  // The system's date and number settings the load files are read with by default.
  std::string SystemDateFormat = "yyyy-mm-dd";  // short date format (order of d, m, y)
  char SystemDateSeparator = '-';
  char SystemDecimalSeparator = '.';
};

}  // namespace jyx
