#pragma once
/// @file unitswitch.h
/// @brief Switching the unit system of the input: the in-place conversion of every
/// input field and of the monthly load tables between SI and English units, and the
/// two commands of the unit dialog ("Unit converter").

#include "engine/enginestate.h"

namespace jyx {

/// @brief Converts every input field (display units) and the five monthly load
/// tables from SI to English units in place.
///
/// Conductivities / 1.73073, resistances x 1.73073, volumetric heat capacity
/// (MJ/(m³·K)) / 67065.6 x 1000000, temperatures x 9/5 + 32, heat flux x 0.317,
/// lengths / 0.3048, diameters (mm) / 25.4, flow (l/s) x 15.8503231, specific heat
/// x 2.3884e-4, density x 0.06243, viscosity x 0.672, energies and powers x 3.412141.
/// The optimisation window's spacings and grid step stay whole numbers (half to even,
/// at least 1). Cost prices per unit length and the soil drilling depth follow the
/// length unit, so a total cost stays the same. Factors, durations, performance
/// factors, counts and flags are left alone; so are the check marks and the labels.
/// Writes "SetToEnglish values" to the trace window first.
void SetToEnglish(EngineState& s);

/// @brief The inverse of SetToEnglish: converts the fields and the monthly load
/// tables from English to SI units in place.
void SetToSI(EngineState& s);

/// @brief "Convert input values and change units": converts the values to the other
/// unit system, checks it, sets the picker's conversion choice (1 SI => ENG after a
/// switch to English, 0 after a switch to SI), clears ProjectSaved, relabels the
/// windows and tells the user that the units have been changed.
void ConvertInputAndChangeUnits(EngineState& s);

/// @brief "Change units only": checks the other unit system and keeps every value
/// (the values are read in the new system from now on); clears ProjectSaved,
/// relabels the windows and tells the user that the units have been changed.
void ChangeUnitsOnly(EngineState& s);

}  // namespace jyx
