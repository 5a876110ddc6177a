#pragma once
/// @file baseloadformstate.h
/// @brief The base load dialog's fields, in display units.

#include <cstdint>

#include "engine/designdata.h"

namespace jyx {

/// Base load dialog (BaseLoadForm), display units.
struct TBaseLoadFormState {
  double AnnHeat = 16.2;         // MWh | megaBtu
  double AnnCool = 0;            // MWh | megaBtu
  double AnnDHW = 5;             // MWh | megaBtu
  std::int32_t RadioGroup1 = 0;  // 0 annual energies with factors, 1 monthly energies
  bool CBDirectHeat = false;
  bool CBDirectCool = false;
  float SPF_Heat = TLoadDesign{}.SPF_Heat;
  float SPF_Cool = TLoadDesign{}.SPF_Cool;
  float SPF_DHW = TLoadDesign{}.SPF_DHW;
  // The monthly columns, index 1 (January) to 12, stored as the design stores them: the
  // factors of the annual energies, the monthly energies (MWh | megaBtu) and the net
  // ground energies the dialog shows (MWh | megaBtu).
  TMonthArray MonthlyHeatFactor = TLoadDesign{}.MonthlyHeatFactor;
  TMonthArray MonthlyCoolFactor = TLoadDesign{}.MonthlyCoolFactor;
  TMonthArray MonthlyHeatLoad = TLoadDesign{}.MonthlyHeatLoad;
  TMonthArray MonthlyCoolLoad = TLoadDesign{}.MonthlyCoolLoad;
  TMonthArray MonthlyGroundLoad = TLoadDesign{}.MonthlyGroundLoad;
};

}  // namespace jyx
