#pragma once
/// @file hourlysim.h
/// @brief The hourly fluid temperature simulation: the monthly model with one-hour
/// steps. The mean fluid temperature at the end of hour h is
///
///   Tf(h) = Tm - sum over j <= h of (q_j - q_(j-1)) · G(h - j + 1) - Rb · q_h
///
/// with q_j the load per metre of hour j (W/m, positive = extraction), G(L) the
/// prepared g-function after L hours in (m·K)/W and Rb the effective borehole
/// resistance. A full run is one exact linear convolution by real FFT in double
/// precision; a window of a few hours is summed directly.

#include <array>
#include <cstdint>
#include <string>
#include <vector>

namespace jyx {

struct RunContext;
struct RunWork;
struct THourlyLoads;
struct TSimResults;
struct TSimSettings;
struct TGfuncTables;
struct TEvalWindow;
struct TDepthEvaluation;

/// The prepared g-function of one depth (the database's tables after the radius
/// correction and the B/H interpolation) with what its line-source branch needs.
struct TGfuncCurve {
  int n = 0;                  ///< points, 0..30
  std::array<float, 30> X{};  ///< ln(t/ts) of the points, ascending
  std::array<float, 30> G{};  ///< (m·K)/W at the points
  long double rbh = 0;        ///< borehole radius / depth
  long double k = 0;          ///< ground conductivity, W/(m·K)
  long double ts = 0;         ///< time scale H²/(9a), s
};

/// @brief The prepared g-function of the tables t (after PrepareGfunc).
/// @param rbh borehole radius / depth; @param k ground conductivity, W/(m·K)
/// @param ts time scale H²/(9a), s
TGfuncCurve GfuncCurveOf(const TGfuncTables& t, long double rbh, long double k, long double ts);

/// @brief The prepared g-function of the run's tables at SimDepth (SimTimeScale set).
TGfuncCurve GfuncCurveOf(const RunContext& c, const RunWork& w);

/// @brief G after L hours, the same value as GfuncAtTime(L·3600 s / ts): the line
/// source below the first point, linear interpolation in ln(t/ts), the last value beyond.
float GfuncAtHours(const TGfuncCurve& g, long long L);

/// @brief G(1) .. G(n) into out[0 .. n-1] (one forward pass over the points).
void GfuncHourTable(const TGfuncCurve& g, int n, float* out);

/// Inputs of an hourly simulation at one depth.
struct THourlySimInput {
  const float* q = nullptr;  ///< q[1 .. hours], load per metre, W/m (q[0] is not read)
  int hours = 0;             ///< hours of the period, 1 .. 876000
  float tm = 0;              ///< undisturbed mean ground temperature, °C
  float rb = 0;              ///< effective borehole resistance, (m·K)/W
  TGfuncCurve g;
};

/// Result of a full hourly run.
struct THourlySimResult {
  std::vector<float> Tf;  ///< Tf[i]: mean fluid temperature at the end of hour i + 1, °C
  bool finite = true;     ///< every temperature is a finite number
};

/// @brief The whole period: Tf at the end of every hour (exact linear convolution by
/// real FFT, double precision; stored as float).
THourlySimResult SimulateHourly(const THourlySimInput& in);

/// Lowest and highest temperature of a window of hours.
struct THourlyWindowResult {
  float Tmin = 1000, Tmax = -1000;          ///< °C
  std::int32_t TminHour = 0, TmaxHour = 0;  ///< hour (from 1) of each; equal values: the later hour
  bool finite = true;
};

/// @brief Tf of the hours lo..hi (1 <= lo <= hi <= hours) and their extremes: direct
/// sums over the history (G evaluated where needed or tabulated) or the FFT, whichever
/// costs less for the window and the number of load changes.
THourlyWindowResult HourlyWindowExtremes(const THourlySimInput& in, int lo, int hi);

/// @brief The first hour (from 1) that carries a load: the first hour of the start month
/// (730 hours a month). The hours before it, from index 0 to this one less one, are before
/// the start of operation.
inline int FirstLoadedHour(int startMonth) {
  return startMonth <= 1 ? 1 : (startMonth > 12 ? 8760 + 1 : 730 * (startMonth - 1) + 1);
}

/// @brief Loads per metre of the hourly series: q[a] = load[a] · factor, 0 in the
/// hours of the months before startMonth in the first year.
/// @param load HourlyLoad[1 .. hours], W or Btu/h
/// @param factor W/m per load unit: E / (N · H) (E = 0.29307112 for Btu/h, else 1)
/// @param q out, q[0 .. hours] (q[0] = 0)
void HourlyLoadPerMetre(const float* load, int hours, int startMonth, long double factor, float* q);

// Glue to the design -----------------------------------------------------------

/// @brief The hourly simulation of the design at the run's depth over the whole period,
/// with the context's hourly loads:
/// HourlyTf[0 .. 8760Y-1], LoadPerMetre[1 .. 8760Y], BeginHour, EndHour, MonthlyTf at
/// every month end, zero peak changes, the last year's extremes (MinTf, MaxTf, their
/// months, MinTfCheck). Progress and cancel once per simulated year; a cancelled run
/// sets SimulationNotFinished and keeps the hours stored so far.
/// @return false when the run stopped on a value that is not a finite number or a
/// period that does not fit (a message was shown and SolveError set)
bool RunHourlySimulation(const RunContext& c, RunWork& w);

/// @brief The depth search's window evaluation in hourly mode at depth H: the hours
/// Int1..Int2 (Int1 = Int2: two hours either side, within 1 .. 8760Y); the depth's
/// g-function is prepared into t.
TDepthEvaluation HourlyWindowEvaluation(const RunContext& c, const RunWork& rw, float H,
                                        const TEvalWindow& w, TGfuncTables& t);

/// @brief Forgets the sums the window evaluation keeps for the windows it evaluated last
/// (the depth search calls it at its start: the loads may have changed since), unless
/// keptLoads names the loads they were built from (RunContext::keptLoads: loads that never
/// change, as the optimisation's cases share): then the thread keeps them for this run.
void HourlyWindowCacheClear(std::uint64_t keptLoads = 0);

/// @brief The window sums the calling thread has built (each window of hours at most once
/// for one set of loads while they are kept).
std::uint64_t HourlyWindowSumsBuilt();

/// @brief MinTf, MaxTf (months of their hours), MinTfCheck of the last simulated year of
/// HourlyTf (res of a run over the years of sim).
void HourlyLastYearExtremes(TSimResults& res, const TSimSettings& sim);

/// The worst hour of the years before the last one on one side of the limits.
struct THourlyLimitBreach {
  std::int32_t hours = 0;  ///< hours outside the limit (0: none)
  std::int32_t hour = 0;   ///< hour of the period (from 1) of the worst one
  float T = 0;             ///< °C
};

struct THourlyEarlierYearBreaches {
  THourlyLimitBreach low;   ///< below tfluid_min_required
  THourlyLimitBreach high;  ///< above tfluid_max_required
};

/// @brief Every hour of the years 1 .. N-1 of HourlyTf judged against the limits (with
/// the tolerance the last year is judged with); the hours before start_month of the
/// first year carry no load and are not judged. The worst hour is the earliest of equals.
/// With lastYear: the hours of the last year N, judged the same way.
THourlyEarlierYearBreaches FindHourlyEarlierYearBreaches(const TSimResults& res,
                                                         const TSimSettings& sim,
                                                         bool lastYear = false);

/// @brief The calendar the hours of the run's loads were filled by: the year of the load
/// files' first date (LoadFileCalendarYear) when the run reads load files, else 0.
std::int32_t HourlyCalendarYear(const THourlyLoads* loads, const TSimSettings& sim);

/// @brief Hour `hour` (from 1) of an hourly run by the calendar its loads were filled by:
/// with a calendar year (HourlyCalendarYear) the date and the hour of the day,
/// "2010-08-10 17:00-18:00"; without one "hour 5322 of year 1", in years of 8760 hours.
std::string HourlyHourName(std::int64_t hour, std::int32_t calendarYear);

/// @brief The warning lines of the hourly breaches of the current run: limit, worst
/// temperature, its hour (HourlyHourName) and the number of hours; with lastYear those
/// of the last year.
std::vector<std::string> HourlyEarlierYearBreachTexts(const RunContext& c, const RunWork& w,
                                                      bool lastYear = false);

}  // namespace jyx
