#pragma once
/// @file btrformstate.h
/// @brief The borehole thermal resistance dialog's fields.

#include <cstdint>

namespace jyx {

/// Borehole thermal resistance dialog (BTRForm): calculated or given resistances; the given
/// ones in display units.
struct TBTRFormState {
  double FG = 0.1;           // Rb, (m·K)/W | (h·ft·°F)/Btu
  double Inter = 0.5;        // Ra, (m·K)/W | (h·ft·°F)/Btu
  std::int32_t RGGroup = 0;  // 0 "calculate borehole resistance", 1 the given values
  bool account = true;       // account for the internal heat transfer
};

}  // namespace jyx
