#pragma once
/// @file mainformstate.h
/// @brief The main window's Settings menu and hidden check boxes, and the unit systems they choose.

#include "engine/units.h"

namespace jyx {

/// Main window: Settings menu and hidden check boxes.
struct TMainFormState {
  bool SIunits1 = true;                     // radio item: SI units
  bool Englishunits1 = false;               // radio item: English units
  bool Showresultswithmoredigits1 = false;  // "Show results with more digits"
  bool CB_use_new_gfunc = false;            // g-function interpolation switch (hidden)
  bool CB_Fastscan = false;                 // fast depth scan (hidden)
  bool CB_Writedebuginfo = false;           // "Write debug info" (hidden)
};

/// @brief The unit system the display is in: SI when SIunits1 is ticked, English otherwise.
inline units::System DisplayUnits(const TMainFormState& m) {
  return m.SIunits1 ? units::System::SI : units::System::English;
}
/// @brief The unit system of the dialogs' fields: English when Englishunits1 is ticked, SI
/// otherwise (the input transfer reads them so).
inline units::System InputUnits(const TMainFormState& m) {
  return m.Englishunits1 ? units::System::English : units::System::SI;
}

}  // namespace jyx
