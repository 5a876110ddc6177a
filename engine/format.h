#pragma once
/// @file format.h
/// @brief Unit conversion between the SI values the engine holds and the display
/// units, the number formats of reports, charts and trace lines, durations, load-file
/// time texts and the run stopwatch. Number text never goes through the C locale.

#include <string>

#include "engine/windowstate.h"

namespace jyx {

// Display converters: SI when MainForm.SIunits1 is ticked, English otherwise.
// Arguments are 32-bit floats; results are rounded to 32-bit floats.
float ToDisplayConductivity(const TMainFormState& m, float x);  ///< W/(m·K) -> Btu/(h·ft·°F)
float ToDisplayLength(const TMainFormState& m, float x);        ///< m -> ft
float ToDisplayLinearPower(const TMainFormState& m, float x);   ///< W/m -> Btu/(h·ft)
float FromDisplayLength(const TMainFormState& m, float x);      ///< ft -> m
float ToDisplayDiameter(const TMainFormState& m, float x);      ///< m -> mm or inch
float ToDisplayResistance(const TMainFormState& m, float x);    ///< (m·K)/W -> (h·ft·°F)/Btu
float ToDisplaySpecificHeat(const TMainFormState& m, float x);  ///< J/(kg·K) -> Btu/(lb·°F)
float ToDisplayDensity(const TMainFormState& m, float x);       ///< kg/m³ -> lb/ft³
float ToDisplayViscosity(const TMainFormState& m, float x);     ///< kg/(m·s) -> lb/(ft·s)
float ToDisplayTemperature(const TMainFormState& m, float x);   ///< °C -> °F
float ToDisplayFlow(const TMainFormState& m, float x);          ///< l/s -> US gal/min
float FromDisplayFlow(const TMainFormState& m, float x);        ///< US gal/min -> l/s
float ToDisplayPower(const TMainFormState& m, float x);         ///< W -> Btu/h (kW, MWh alike)

/// The program's number settings: the decimal separator of the user's regional settings,
/// which the program sets at start (a period until then, and in every test). Reports and
/// the windows' number fields follow it; the project, default-input, desktop and theme
/// files keep the period whatever it is.
struct TNumberSettings {
  char DecimalSeparator = '.';
};

/// @brief A number text of the formats below with its decimal point written as sep.
std::string WithDecimalSeparator(std::string text, char sep);

/// @brief Result tables and chart texts: 3 significant digits by magnitude (5 with
/// "Show results with more digits"), general format, exponent digits as needed.
std::string FormatResult(const TMainFormState& m, float x);

/// @brief Trace lines, labels and reports: width 7, significant digits by magnitude,
/// at least three exponent digits; leading and trailing blanks removed when trim.
std::string FormatNumber(double x, bool trim);

/// @brief Blanks trimmed, the first "[" and the first "]" removed, trimmed again.
std::string StripBrackets(const std::string& s);

/// @brief A duration such as 1y2q3d4h5m6s, at most 14 characters.
std::string DurationToText(double seconds);

/// @brief Hours of a load-file time text such as 1Y2M3D4H; -1e25 on a syntax error.
double TextToHours(const std::string& s);

/// @brief s preceded by blanks up to width characters.
std::string PadLeft(const std::string& s, int width);

/// Run stopwatch with midnight wrap; seconds of the day.
struct TStopWatch {
  double StopWatchStartSeconds = 0;
  double StopWatchStopSeconds = 0;
};
/// @brief Remembers the current time of day.
void StopWatchStart(TStopWatch& t);
/// @brief Seconds since StopWatchStart, across midnights; never exactly 0.
double StopWatchElapsed(TStopWatch& t);
/// @brief StopWatchStart with a given clock reading.
/// @param secondsOfDay time of day in s (0 to 86400)
void StopWatchStartAt(TStopWatch& t, double secondsOfDay);
/// @brief StopWatchElapsed with a given clock reading; a reading below the start
/// counts as the next day.
/// @param secondsOfDay time of day in s (0 to 86400)
/// @return elapsed time in s; 0.0001 instead of 0
double StopWatchElapsedAt(TStopWatch& t, double secondsOfDay);

}  // namespace jyx
