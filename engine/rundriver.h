#pragma once
/// @file rundriver.h
/// @brief The run driver: run mode 1 simulates the mean fluid temperatures of the
/// given depth and writes the design report; run mode 2 searches the required depth.
/// Both first derive the heat exchanger's run values and the borehole resistances.
/// The solve window calls Go; the optimisation calls Go directly, quietly, with
/// OptimizationRunning set.

#include <string>

#include "engine/enginestate.h"

namespace jyx {

/// @brief The message of a run stopped by a temperature that is not a finite number.
extern const char* const kNonFiniteRunText;

/// @brief Runs the mode in s.run.SolveMode (1 mean fluid temperatures, 2 required length;
/// any other mode does nothing). Clears SolveCancelled and lets pending events run first.
void Go(EngineState& s);

/// @brief The solve window's Stop: the run ends at its next cancel test.
void StopRun(EngineState& s);

/// @brief Run mode 1: resistances, effective resistance, the monthly simulation over the
/// whole period and the design report; the freezing check writes the report a second time.
/// A refused laminar-flow question ends the run as cancelled.
void SolveMeanFluidTemperatures(EngineState& s);

/// @brief Run mode 2: resistances once per configuration, the depth search, then the
/// monthly simulation at the depth found (the last year's extremes, the freezing check
/// of a single run and the optimisation's case summary describe that depth).
void SolveRequiredLength(EngineState& s);

/// @brief Records a case message: CaseWarning and SolveError set, the text kept as
/// FirstSolverMessage unless that already holds one.
void AddSolverMessage(EngineState& s, const std::string& text);

/// @brief Total length, cost and the last simulated year's extremes of a case
/// (see LastYearExtremes).
void SummarizeCase(EngineState& s);

/// @brief The extremes of the last simulated year of MonthlyTf in three passes: base,
/// base minus the heating peak, base plus the cooling peak. Sets NumMonths; MinTf,
/// MaxTf and their months (simulated month numbers) describe the last pass; MinTfCheck
/// is the lowest value of all three. In hourly mode the hourly extremes of the last year.
void LastYearExtremes(EngineState& s);

/// @brief The effective borehole resistance at depth H (m): bore_rb, plus the internal
/// heat transfer term (H / (ρ c V̇))² / (3 Ra) when internal_heat_transfer is set, (m·K)/W.
float EffectiveBoreholeResistance(const EngineState& s, float H);

}  // namespace jyx
