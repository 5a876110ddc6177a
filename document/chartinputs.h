#pragma once
/// @file chartinputs.h
/// @brief What the charts that draw the document's input (not a run) read of it: the
/// configuration sketch and the hourly load chart. The program and the tests make these
/// from the document at each drawing; the charts never see the document itself.

#include <string>

namespace jyx {

struct DocumentState;
struct THourlyLoads;

/// What the configuration sketch is drawn from.
struct SketchInput {
  int recNum = 0;
  std::string configName;  // "count:N1xN2, description"
  float spacing = 0;       // display units, for the dimension texts
  int numbh = 0;           // boreholes of a line configuration (its record's count)
};

/// @brief What the sketch of the document s draws now: the borehole dialog's configuration
/// and spacing as the input transfer takes them (InputDesignOf: the last run's may be
/// others), with the configuration's own record (name and number of boreholes).
SketchInput SketchInputOf(const DocumentState& s);

/// What the hourly load chart is drawn from.
struct HourlyLoadChartInput {
  bool solveHours = false;              // the hourly window's "Solve for hours"
  int years = 0;                        // the simulation period's years, as transferred
  const THourlyLoads* loads = nullptr;  // the hourly loads built last (none: zeros)
  std::string unitPeakPower;            // the unit caption of the loads
  std::string projectFileName;          // the project's file (the foot names it)
  bool moreDigits = false;              // "Show results with more digits"
  char decimalSeparator = '.';          // of the numbers in the foot
};

/// @brief What the hourly load chart of the document s draws now: the hourly loads built
/// last, the years the input transfer makes of the simulation period dialog now, and the
/// windows' fields of its axes and foot. The loads are the document's (valid while s is).
HourlyLoadChartInput HourlyLoadChartInputOf(const DocumentState& s);

}  // namespace jyx
