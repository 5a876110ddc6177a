#pragma once
/// @file fluidtconsformstate.h
/// @brief The fluid temperature limits dialog's fields, in display units.

namespace jyx {

/// Fluid temperature limits dialog (FluidTconsForm), display units.
struct TFluidTconsFormState {
  double Tfluidmin = -5;  // °C | °F
  double Tfluidmax = 15;  // °C | °F
  bool Includepeakloads = true;
};

}  // namespace jyx
