#pragma once
/// @file format.h
/// @brief The display converters on the units layer (engine/units.h), the number formats
/// of reports, charts and trace lines, durations, load-file
/// time texts and the run stopwatch. Number text never goes through the C locale.

#include <string>
#include <utility>

#include "engine/runoptions.h"
#include "engine/units.h"

namespace jyx {

/// @brief The unit system the results of a run are shown in: SI when the options say
/// SIUnits, English otherwise.
units::System DisplayUnits(const TRunOptions& o);

/// @brief A held SI value of quantity q in the display units, rounded to a 32-bit float.
float ToDisplay(units::Quantity q, units::System m, float x);
/// @brief A display value of quantity q as the held SI value, rounded to a 32-bit float.
float FromDisplay(units::Quantity q, units::System m, float x);

// The display converters by quantity, as the reports and windows call them.
inline float ToDisplayConductivity(units::System m, float x) {  ///< W/(m·K)
  return ToDisplay(units::Quantity::Conductivity, m, x);
}
inline float ToDisplayLength(units::System m, float x) {  ///< m -> ft
  return ToDisplay(units::Quantity::Length, m, x);
}
inline float ToDisplayLinearPower(units::System m, float x) {  ///< W/m -> Btu/(h·ft)
  return ToDisplay(units::Quantity::LinearPower, m, x);
}
inline float FromDisplayLength(units::System m, float x) {  ///< ft -> m
  return FromDisplay(units::Quantity::Length, m, x);
}
inline float ToDisplayDiameter(units::System m, float x) {  ///< m -> mm or inch
  return ToDisplay(units::Quantity::Diameter, m, x);
}
inline float ToDisplayResistance(units::System m, float x) {  ///< (m·K)/W
  return ToDisplay(units::Quantity::Resistance, m, x);
}
inline float ToDisplaySpecificHeat(units::System m, float x) {  ///< J/(kg·K)
  return ToDisplay(units::Quantity::SpecificHeat, m, x);
}
inline float ToDisplayDensity(units::System m, float x) {  ///< kg/m³ -> lb/ft³
  return ToDisplay(units::Quantity::Density, m, x);
}
inline float ToDisplayViscosity(units::System m, float x) {  ///< kg/(m·s)
  return ToDisplay(units::Quantity::Viscosity, m, x);
}
inline float ToDisplayTemperature(units::System m, float x) {  ///< °C -> °F
  return ToDisplay(units::Quantity::Temperature, m, x);
}
/// l/s -> US gal/min: the argument is already in l/s (the flow fields' SI unit).
inline float ToDisplayFlow(units::System m, float x) {
  return m == units::System::English
             ? static_cast<float>(units::ToEnglish(units::Quantity::Flow, x))
             : x;
}
/// US gal/min -> l/s, and l/s unchanged.
inline float FromDisplayFlow(units::System m, float x) {
  return m == units::System::English ? static_cast<float>(units::ToSI(units::Quantity::Flow, x))
                                     : x;
}
inline float ToDisplayPower(units::System m, float x) {  ///< W -> Btu/h (kW, MWh)
  return ToDisplay(units::Quantity::Power, m, x);
}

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
std::string FormatResult(bool moreDigits, float x);

/// @brief Two results as FormatResult writes them, each with as many more significant
/// digits as it takes for different values to read differently (a limit and the value
/// that broke it).
std::pair<std::string, std::string> FormatResultsApart(bool moreDigits, float a, float b);

/// @brief Trace lines, labels and reports: width 7, significant digits by magnitude,
/// at least three exponent digits; leading and trailing blanks removed when trim.
std::string FormatNumber(double x, bool trim);

/// @brief A number in a message, such as the bounds of a range: plain decimal notation,
/// never an exponent (1000000, 11.6, -0.001), the shortest text that reads back as x or,
/// with digits > 0, as x rounded to that many significant digits. A value beyond the
/// ranges of any input (|x| >= 1e15, or nonzero below 1e-9) keeps the shortest text,
/// exponent and all, as does one that is not a finite number ("nan", "inf").
std::string PlainNumber(double x, int digits = 0);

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
