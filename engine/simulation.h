#pragma once
/// @file simulation.h
/// @brief The monthly fluid temperature simulation: specific loads, the temperature
/// change of the monthly peaks, and the superposition of monthly load steps on the
/// g-function step response, over the whole period or over a window of months.

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "engine/runcontext.h"
#include "engine/units.h"

namespace jyx {

/// Megabtu to MWh (and kBtu/h to kW): the English factor of energies and peaks.
inline constexpr long double kEnglishEnergyFactor = units::kWattPerBtu;

/// @brief Monthly ground loads (display units) to specific loads: LoadPerMetre[m] =
/// x·E · MonthlyGroundLoad[m] for m = 1..12 (E = 0.29307112 in English units, else 1),
/// LoadPerMetre[0] = 0.
/// @param E English factor of the energies (1 in SI units)
/// @param x W/m per MWh of a month, 3.6e9 / (N · 2 628 000 s · H)
TMonthLoadArray LoadPerMetreOfMonths(const TLoadDesign& ld, long double E, float x);

/// The temperature changes of the monthly peaks, K.
struct TPeakChanges {
  TMonthArray PeakHeatDT{};
  TMonthArray PeakCoolDT{};
};

/// @brief The peak temperature changes of the 12 months (0 for a peak shorter than 1 h)
/// from the peak loads and durations, the specific loads and the borehole resistance.
/// A peak never makes a month milder than its mean load: a peak below the mean
/// (PeaksBelowMean) changes nothing (0).
/// @param NumBoreholes boreholes of the field; @param LoadPerMetre W/m of the months
/// @param SimRb (m·K)/W; @param l (m·K)/W, 1 / (4 π k); @param rr 1/h, 4 a · 3600 / rb²
/// @param E English factor of the peaks (1 in SI units); @param H depth, m
TPeakChanges PeakTemperatureChanges(const TLoadDesign& ld, std::int32_t NumBoreholes,
                                    const TMonthLoadArray& LoadPerMetre, float SimRb, float l,
                                    float rr, long double E, float H);

/// The months whose peak is below the month's mean load, as PeakTemperatureChanges
/// finds them ([1..12]; only months with a peak of at least 1 h).
struct TPeaksBelowMean {
  std::array<bool, 13> heat{};  ///< heating peak below the mean heat extraction
  std::array<bool, 13> cool{};  ///< cooling peak below the mean heat injection
  bool any() const;
};

/// @brief The months whose peak load would make them milder than their mean load. The
/// comparison does not depend on the depth or the number of boreholes.
/// @param E English factor of the energies and peaks (1 in SI units)
TPeaksBelowMean PeaksBelowMean(const TLoadDesign& ld, long double E);

/// @brief The run's warnings of a monthly run with peaks whose peak loads lie below the
/// mean load of their month (none without peaks, in the hourly mode or when every peak
/// is above its mean): one line for heating, one for cooling, naming the months.
std::vector<std::string> PeaksBelowMeanTexts(const RunContext& c);

/// @brief True when simulated month k (from 1) is a month of operation: every month from
/// start_month of the first year on. A month before it carries no load and no peak: no
/// extreme of the fluid temperature lies there and no limit is judged there.
inline bool MonthInOperation(const TSimSettings& sim, int k) {
  return k > 12 || k >= sim.start_month;
}

/// The English factor of the monthly energies and peaks of a run (1 in SI units).
long double EnglishFactorOf(const TRunOptions& o);

/// The values a simulation at depth H works with besides the design.
struct TDepthValues {
  float H = 0;            ///< depth, m
  float BH = 0;           ///< spacing / depth
  float Tm = 0;           ///< undisturbed ground temperature at mid-depth, °C
  float Diffusivity = 0;  ///< m²/s
  float TimeScale = 0;    ///< H²/(9a), s
};

/// @brief The depth values at depth H (m) of the design with the spacing B (m).
TDepthValues DepthValuesOf(const RunContext& c, float H, float B);

/// @brief The effective borehole resistance at depth H (m): the run's bore_rb, plus the
/// internal heat transfer term (H / (ρ c V̇))² / (3 Ra) when internal_heat_transfer is set,
/// (m·K)/W.
float EffectiveBoreholeResistance(const RunContext& c, const RunWork& w, float H);

/// @brief What PrepareGfunc needs for the design at the depth values d with the run's
/// options and the borehole radius of the run values rv.
TGfuncDepth GfuncDepthOf(const RunContext& c, const TRunValues& rv, const TDepthValues& d);

/// @brief Sets the run values of the full-period simulation at the run's depth
/// (SimDepth, SimCond, SimHeatCap, SimDiffusivity, SimBH, SimTm, SimTimeScale and SimRb
/// = RbEffective): what the report shows of the run.
void SetSimulationRunValues(const RunContext& c, RunWork& w);

/// @brief The start of a full-period simulation: the phase label (not while optimising),
/// the run values at the run's depth (SetSimulationRunValues) and the trace line
/// "<name> H:<depth>".
/// @return the depth simulated, m
float BeginSimulation(const RunContext& c, RunWork& w, const std::string& name);

/// @brief Mean fluid temperature at the end of every month of the period into
/// MonthlyTf[1 .. 12·max_number_of_cycles] at the run's depth w.depth, with the load per
/// metre, the peak changes and the monthly g values into w.res and the run values into w.rv.
/// Yields to the event loop once per simulated year and stops after the month in which
/// SolveCancelled is set (later months keep their values).
/// @return false when the run stopped on a value that is not a finite number or a
/// period that does not fit (a message was shown and SolveError set); true otherwise,
/// also when cancelled
bool run_tfstep(const RunContext& c, RunWork& w);

/// @brief The hourly simulation over the whole period (see RunHourlySimulation).
/// @return false when the run stopped on a value that is not a finite number or a
/// period that does not fit (a message was shown and SolveError set)
bool run_tfstep_hourly(const RunContext& c, RunWork& w);

/// The window of a depth evaluation and the constants of the peak terms.
struct TEvalWindow {
  std::int32_t Int1 = 0;    ///< first simulated month (hour in the hourly mode)
  std::int32_t Int2 = 0;    ///< last simulated month (hour)
  std::int32_t months = 0;  ///< 12 × simulated years
  float l = 0;              ///< (m·K)/W, 1 / (4 π k)
  float rr = 0;             ///< 1/h, 4 a · 3600 / rb²
  float E = 1;              ///< English factor of the energies and peaks
  float B = 0;              ///< m, the spacing the depths are judged with
};

/// What a depth evaluation finds at one depth.
struct TDepthEvaluation {
  float Tmin = 1000.0f;            ///< °C
  float Tmax = -1000.0f;           ///< °C
  std::int32_t TminAt = 0;         ///< simulated month (hour in the hourly mode) of Tmin
  std::int32_t TmaxAt = 0;         ///< of Tmax
  TMonthLoadArray LoadPerMetre{};  ///< W/m of the months (monthly mode)
  TPeakChanges peaks;              ///< K (zero in the hourly mode)
  float RbEffective = 0;           ///< (m·K)/W at the depth
  float Tm = 0;                    ///< °C, undisturbed ground temperature at mid-depth
  /// Every input and every temperature of the window was a finite number and at least
  /// one month (hour) was evaluated.
  bool finite = false;
};

/// @brief Lowest and highest fluid temperature (with the peak changes when
/// include_peak_load) over the months Int1..Int2 at depth H, monthly or (SolveHours)
/// hourly; months (hours) before the start of operation are left out. When Int1 = Int2
/// the window is Int1-2 .. Int2+2 within 1 .. months. Equal
/// values move the month to the later one. A value that is not a finite number gives
/// Tmin = Tmax = NaN and months 0, so that the caller stops.
/// @param t the run's g-function tables of the configuration; the depth's g-function is
///        prepared into them
/// @param G the monthly g values of the depth are filled in here
TDepthEvaluation run_tfstep_minmax(const RunContext& c, const RunWork& rw, float H,
                                   const TEvalWindow& w, TGfuncTables& t, TMonthlyGArray& G);

/// @brief The monthly g values of depth H at spacing B (m) into G, the depth's g-function
/// prepared into t: what run_tfstep_minmax evaluates a window with
/// (run_tfstep_minmax_prepared).
void MonthlyGOfDepth(const RunContext& c, const TRunValues& rv, float H, float B, TGfuncTables& t,
                     TMonthlyGArray& G);

/// @brief run_tfstep_minmax of the monthly mode over another window at a depth whose
/// monthly g values G the last run_tfstep_minmax at H (same design) has filled: no
/// g-function is prepared again.
TDepthEvaluation run_tfstep_minmax_prepared(const RunContext& c, const RunWork& rw, float H,
                                            const TEvalWindow& w, const TMonthlyGArray& G);

}  // namespace jyx
