#pragma once
/// @file unitswitch.h
/// @brief Switching the unit system of the input: the in-place conversion of every
/// input field and of the monthly load tables between SI and English units, and the
/// two commands of the unit dialog ("Unit converter").

#include <functional>

namespace jyx {

struct DocumentState;

/// @brief Converts every input field (display units) and the five monthly load
/// tables from SI to English units in place.
///
/// Each row of the table of inputs (document/inputtable.h) by the factor of its quantity in
/// engine/units.h (conductivities divided, resistances multiplied, volumetric heat capacity
/// in MJ/(m³·K), diameters in mm, flow in l/s, energies and powers by the Btu factor).
/// The optimisation window's spacings and grid step stay whole numbers (half to even,
/// at least 1). Cost prices per unit length and the soil drilling depth follow the
/// length unit, so a total cost stays the same. Factors, durations, performance
/// factors, counts and flags are left alone; so are the check marks and the labels.
/// Writes "SetToEnglish values" to the trace window first.
void SetToEnglish(DocumentState& s);

/// @brief The inverse of SetToEnglish: converts the fields and the monthly load
/// tables from English to SI units in place.
void SetToSI(DocumentState& s);

/// @brief "Convert input values and change units": converts the values to the other
/// unit system, checks it, sets the picker's conversion choice (1 SI => ENG after a
/// switch to English, 0 after a switch to SI), clears ProjectSaved, relabels the
/// windows and tells the user that the units have been changed.
void ConvertInputAndChangeUnits(DocumentState& s);

/// @brief "Change units only": checks the other unit system and keeps every value
/// (the values are read in the new system from now on); clears ProjectSaved,
/// relabels the windows and tells the user that the units have been changed.
void ChangeUnitsOnly(DocumentState& s);

/// @brief The unit dialog's two commands as one: ConvertInputAndChangeUnits when convert,
/// else ChangeUnitsOnly; showSwitched runs once the units and labels are switched and
/// before the message box, so that the windows behind the box show the new units.
void SwitchUnits(DocumentState& s, bool convert, const std::function<void()>& showSwitched);

}  // namespace jyx
