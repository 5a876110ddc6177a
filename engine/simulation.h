#pragma once
/// @file simulation.h
/// @brief The monthly fluid temperature simulation: specific loads, the temperature
/// change of the monthly peaks, and the superposition of monthly load steps on the
/// g-function step response, over the whole period or over a window of months.

#include <cstdint>

#include "engine/enginestate.h"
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

/// @brief LoadPerMetreOfMonths of the state's loads and unit system into s.res.LoadPerMetre.
void ComputeLoadPerMetre(EngineState& s, float x);

/// The temperature changes of the monthly peaks, K.
struct TPeakChanges {
  TMonthArray PeakHeatDT{};
  TMonthArray PeakCoolDT{};
};

/// @brief The peak temperature changes of the 12 months (0 for a peak shorter than 1 h)
/// from the peak loads and durations, the specific loads and the borehole resistance.
/// @param NumBoreholes boreholes of the field; @param LoadPerMetre W/m of the months
/// @param SimRb (m·K)/W; @param l (m·K)/W, 1 / (4 π k); @param rr 1/h, 4 a · 3600 / rb²
/// @param E English factor of the peaks (1 in SI units); @param H depth, m
TPeakChanges PeakTemperatureChanges(const TLoadDesign& ld, std::int32_t NumBoreholes,
                                    const TMonthLoadArray& LoadPerMetre, float SimRb, float l,
                                    float rr, long double E, float H);

/// @brief PeakTemperatureChanges of the state into s.res.PeakHeatDT and PeakCoolDT, from
/// s.res.LoadPerMetre and s.rv.SimRb.
/// @param l (m·K)/W, 1 / (4 π k)
/// @param rr 1/h, 4 a · 3600 / rb²
/// @param E English factor of the peaks (1 in SI units)
/// @param H depth, m
void ComputePeakTemperatureChanges(EngineState& s, float l, float rr, long double E, float H);

/// @brief Mean fluid temperature at the end of every month of the period into
/// MonthlyTf[1 .. 12·max_number_of_cycles]. Yields to the event loop once per simulated
/// year and stops after the month in which SolveCancelled is set (later months keep
/// their values).
/// @return false when the run stopped on a value that is not a finite number or a
/// period that does not fit (a message was shown and SolveError set); true otherwise,
/// also when cancelled
/// @brief Sets the run values a simulation at the design depth starts from: ground
/// conductivity and heat capacity, depth, B/H, undisturbed temperature, diffusivity, time
/// scale and the effective borehole resistance in use.
void SetSimulationRunValues(EngineState& s);
/// @brief The run values that follow from the run depth SimDepth: B/H, the undisturbed
/// ground temperature at mid-depth and the time scale H²/(9a).
void SetDepthRunValues(EngineState& s);
/// @brief The effective borehole resistance at depth H (m): bore_rb, plus the internal
/// heat transfer term (H / (ρ c V̇))² / (3 Ra) when internal_heat_transfer is set, (m·K)/W.
float EffectiveBoreholeResistance(const EngineState& s, float H);

bool run_tfstep(EngineState& s);

/// @brief The hourly simulation over the whole period (see RunHourlySimulation).
/// @return false when the run stopped on a value that is not a finite number or a
/// period that does not fit (a message was shown and SolveError set)
bool run_tfstep_hourly(EngineState& s);

/// @brief Lowest and highest fluid temperature (with the peak changes when
/// include_peak_load) over the months Int1..Int2 at the depth SimDepth; the caller sets
/// SimDepth and SimDiffusivity. When Int1 = Int2 the window is Int1-2 .. Int2+2 within
/// 1 .. months. Equal values move the month to the later one.
/// A value that is not a finite number gives Tmin = Tmax = NaN and months 0, so that
/// the caller stops.
/// @param months 12 × simulated years
/// @param l (m·K)/W, 1 / (4 π k); @param rr 1/h, 4 a · 3600 / rb²; @param E English factor
/// @param Tmin, Tmax °C; @param TminMonth, TmaxMonth simulated months
void run_tfstep_minmax(EngineState& s, std::int32_t Int1, std::int32_t Int2, std::int32_t months,
                       float l, float rr, float E, float& Tmin, float& Tmax,
                       std::int32_t& TminMonth, std::int32_t& TmaxMonth);

/// @brief The hourly window evaluation (see HourlyWindowEvaluation): Int1, Int2 and
/// the results are hours; the window of Int1 = Int2 ends at hour 8760·years.
void run_tfstep_minmax_hourly(EngineState& s, std::int32_t Int1, std::int32_t Int2,
                              std::int32_t months, float l, float rr, float E, float& Tmin,
                              float& Tmax, std::int32_t& TminMonth, std::int32_t& TmaxMonth);

}  // namespace jyx
