#pragma once
/// @file hcfformstate.h
/// @brief The heat carrier fluid dialog's fields, in display units.

namespace jyx {

/// Heat carrier fluid dialog (HCFForm), display units.
struct THCFFormState {
  double TC = 0.48;      // W/(m·K) | Btu/(h·ft·°F)
  double SHC = 3795;     // J/(kg·K) | Btu/(lb·°F)
  double Dens = 1052;    // kg/m³ | lb/ft³
  double Visc = 0.0052;  // kg/(m·s) | lb/(ft·s)
  double FP = -14;       // °C | °F
};

}  // namespace jyx
