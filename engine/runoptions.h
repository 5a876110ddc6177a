#pragma once
/// @file runoptions.h
/// @brief The run options: what a run takes from the program's settings and windows
/// besides the design (unit system, hourly switch, scan and interpolation switches, cost
/// data, the number of digits, trace lines, the optimisation's depth range and warning
/// switch, the base-load window's direct-use boxes and annual energies, how load files are
/// read). The windows fill them (RunOptionsOf, document/inputtransfer.h) before they start
/// a run; the engine only reads them.

#include <cstdint>
#include <limits>
#include <string>

namespace jyx {

/// The cost data of a field (the cost window's entries).
struct TCostData {
  std::string CurrStr = "EUR";         // at most 5 characters
  float Cost_fix = 0;                  // currency
  float Cost_Fix_per_BH = 0;           // currency per borehole
  float Cost_Borrning_per_m = 0;       // currency per length unit
  float Cost_JordBorr_Fix_per_bh = 0;  // currency per borehole
  float Cost_JordBorr_per_m = 0;       // currency per length unit
  float L_JordBorr = 0;                // length unit, soil drilling depth
  float Cost_Dike_per_m = 0;           // currency per length unit, ditch
  bool operator==(const TCostData&) const = default;
};

struct TRunOptions {
  // Units and numbers of the results
  bool SIUnits = true;        // results in SI units (the display conversions)
  bool EnglishUnits = false;  // energies and peaks in million Btu and kBtu/h
  bool MoreDigits = false;    // "Show results with more digits"
  // How the run simulates and searches
  bool SolveHours = false;             // hourly simulation
  bool NewGfuncInterpolation = false;  // g-function interpolation in ln g between B/H columns
  bool FastScan = false;               // the depth search keeps the months of the extremes
  bool WriteDebugInfo = false;         // trace lines
  // m, the deepest borehole a run takes (its caller's table of ranges): a deeper depth
  // is no solution of the depth search. None by default.
  float MaxBoreholeDepth = std::numeric_limits<float>::infinity();
  // The optimisation's case limits
  float OptMinDepth = 50;              // m, shallowest depth the optimisation tries
  float OptMaxDepth = 300;             // m, deepest depth the optimisation tries
  bool ListCasesWithWarnings = false;  // a case with laminar flow goes on to its depth
  // The loads
  bool DirectHeat = false;  // heating by direct use (no heat pump)
  bool DirectCool = false;  // cooling by direct use
  // The base-load window's annual energies as it shows them, which the hourly load series
  // spreads over the hours (the design keeps them as stored floats, SI)
  double AnnualHeat = 16.2;  // MWh | million Btu
  double AnnualCool = 0;     // MWh | million Btu
  double AnnualDHW = 5;      // MWh | million Btu
  // Reading the hourly load files: the system's date and number settings, and the hourly
  // window's "Debug." box (every line read goes into the trace)
  std::string LoadFileDateFormat = "yyyy-mm-dd";  // order of d, m and y
  char LoadFileDateSeparator = '-';
  char LoadFileDecimalSeparator = '.';
  bool LoadFileDebug = false;
  TCostData Cost;
  bool operator==(const TRunOptions&) const = default;
};

}  // namespace jyx
