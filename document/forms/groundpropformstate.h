#pragma once
/// @file groundpropformstate.h
/// @brief The ground properties dialog's fields, in display units.

namespace jyx {

/// Ground properties dialog (GroundPropForm), display units.
struct TGroundPropFormState {
  double TC = 3.5;    // W/(m·K) | Btu/(h·ft·°F)
  double VHC = 2.16;  // MJ/(m³·K) | Btu/(ft³·°F)
  double GST = 8;     // °C | °F
  double GHF = 0.06;  // W/m² | Btu/(h·ft²)
};

}  // namespace jyx
