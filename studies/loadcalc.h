#pragma once
/// @file loadcalc.h
/// @brief The load calculator: hourly heating and cooling demand of a building from an
/// hourly outdoor temperature series by a degree-hour model, the fit of the loss
/// factors to annual energies, the monthly tables, the hourly ground load and its two
/// export files, and the values handed to the base loads.
///
/// Everything here takes explicit inputs and returns its results; the window shows
/// them. Hours run 1..8760 (index 0 of the hour arrays is not used).

#include <array>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "engine/filereader.h"

namespace jyx {

inline constexpr int kYearHours = 8760;

/// @brief The outdoor temperature of every hour (°C) and the daily means.
struct ClimateData {
  std::array<float, kYearHours + 1> OutdoorTemp{};  // 1..8760
  std::array<float, 366> DailyMeanTemp{};           // 1..365
};

/// @brief A climate file read. On failure (`ok` false) `error` names file and line and
/// the previous data are to be kept.
/// Largest climate file read: a year of hourly lines is some 150 kB; this leaves room
/// for long lines with further columns.
inline constexpr std::size_t kMaxClimateFileBytes = 8u << 20;
/// Outdoor air temperatures a climate file may hold (°C): beyond them lies no weather.
inline constexpr double kMinOutdoorTemp = -100;
inline constexpr double kMaxOutdoorTemp = 100;

struct ClimateReadResult {
  bool ok = false;
  bool notFound = false;
  std::string error;  // the message of fault (with "File ... does not exists" when missing)
  FileError fault;    // what was refused: the file as a whole, or a line and its value
  ClimateData data;
  std::vector<std::pair<int, float>> points;  // (hour, temperature) of every line read
  std::vector<std::string> lines;             // the window's report lines
  int skipped = 0;                            // lines with an hour outside 1..8760
  int missingHours = 0;                       // hours no line set
};

/// @brief Reads a climate file: lines "hour temperature" (period as decimal point),
/// hours 1..8760 in any order, anything after the second number ignored, empty lines
/// skipped. sep is the decimal separator of the report lines. A file larger than
/// kMaxClimateFileBytes, a line that does not start with two numbers, and a temperature
/// outside kMinOutdoorTemp..kMaxOutdoorTemp are refused, naming the line; nothing of
/// such a file is used.
ClimateReadResult ReadClimateFile(const std::string& path, char sep);

/// @brief The window's fields (SI units whatever the program shows).
struct LoadCalcInputs {
  float EnergyReq = 1330;   // MWh, heating demand without hot water
  float E_added = 0;        // kW, free heat
  float HP = 486;           // kW, heat pump heating power
  float COP = 4.4f;         // heating SPF
  float DHW = 70;           // MWh, hot water covered by the heat pump
  float COPDHW = 2.8f;      // hot water SPF
  float EnergyCoolReq = 0;  // MWh
  float HPCool = 45;        // kW
  float COPCool = 3.0f;
  float Ti = 20;    // °C, indoor
  float DUT = -18;  // °C, design outdoor temperature
  std::array<float, 13> BalHeatTemp{0, 15, 15, 14, 13, 11, 10, 10, 11, 12, 14, 15, 15};  // 1..12
  float BalCoolTemp = 22;                                                                // °C
  bool CBBalTemp = true;     // "Use balance temp"
  bool CBDailyAver = false;  // "Daily average of Tu"
  bool CBSolveIter = true;   // "Solve iteratively"
};

/// @brief Calendar month (1..12) of hour h (1..8760).
int MonthOfHour(int h);
/// @brief Hours of each month, 1..12.
inline constexpr std::array<int, 13> kMonthHours{0,   744, 672, 744, 720, 744, 720,
                                                 744, 744, 720, 744, 720, 744};

/// @brief Demand of hour h in kW with loss factor k.
float HeatDemand(const ClimateData& c, const LoadCalcInputs& in, float k, int h);
float CoolDemand(const ClimateData& c, const LoadCalcInputs& in, float k, int h);

/// @brief Index of temperature bin t (-25..25) in the bin arrays.
inline constexpr int BinIndex(int t) { return t + 25; }

/// @brief A calculation's results.
struct LoadCalcResult {
  std::vector<std::string> lines;                    // the report
  std::string message;                               // an information box to show ("" none)
  std::vector<std::pair<std::string, float>> trace;  // the fit's trace: text and factor
  float TestK = 1, TestKCool = 1;                    // the factors after the fits
  int heatIterations = 0, coolIterations = 0;        // 0: no fit ran
  bool heatingDone = false;  // the heating tables, load curve and bins were made
  std::array<float, kYearHours + 1> HourlyGroundLoad{};  // kW, heat taken < 0
  std::array<float, kYearHours + 1> HeatDelivered{};     // kW, the load curve
  std::array<float, 13> MonthHeat{}, MonthCool{};        // kWh
  std::array<std::int32_t, 13> MonthHeatHours{}, MonthCoolHours{};
  std::array<std::int32_t, 51> HoursAtOrBelow{}, HoursAtOrAbove{};  // BinIndex(t)
};

/// @brief "Calc load": starts from zero, fits the factors when asked (starting from
/// testK and testKCool), and builds the tables and the hourly ground load. The
/// ground share of delivered cooling is (COPCool - 1) / COPCool (the report says so).
/// iteration(heating, r) is called after each fit iteration (may be empty).
/// sep is the decimal separator of the report.
LoadCalcResult CalcLoads(const ClimateData& c, const LoadCalcInputs& in, float testK,
                         float testKCool, char sep,
                         const std::function<void(bool, int)>& iteration = {});

/// @brief General number format: p significant digits, fixed notation while the
/// integer part has at most p digits and the magnitude is at least 1e-5 (or the value
/// is 0), else mantissa, "E", sign and at least min(d, 4) exponent digits; trailing
/// zeros dropped.
std::string GeneralFormat(double v, int p, int d, char sep = '.');

/// @brief The plain hourly export: "h W" on 8760 lines, CR LF. Period as decimal point.
std::string HourlyLoadText(const std::array<float, kYearHours + 1>& groundLoad);

/// @brief The external borehole-field program's load file for a simulation of years
/// years, with the heating SPF cop. Period as decimal point; times as 64-bit integers.
std::string QyvLoadFile(const std::array<float, kYearHours + 1>& groundLoad,
                        const std::array<float, 13>& monthHeat,
                        const std::array<float, 13>& monthCool, float cop, std::int64_t years);

/// @brief What "Use values" hands to the base loads, in the display unit (MWh, or
/// million Btu with english). ok false when the heating energies sum to zero.
struct UseValues {
  bool ok = false;
  std::array<float, 13> MonthlyHeatLoad{};    // 1..12
  std::array<float, 13> MonthlyHeatFactor{};  // 1..12
  float annualHeat = 0;
  float annualDHW = 0;
};
UseValues ComputeUseValues(const std::array<float, 13>& monthHeat, float dhw, bool english);

}  // namespace jyx
