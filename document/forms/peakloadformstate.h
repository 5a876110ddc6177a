#pragma once
/// @file peakloadformstate.h
/// @brief The peak load dialog's fields.

#include "engine/designdata.h"

namespace jyx {

/// Peak load dialog (PeakForm): the monthly peak powers (kW | kBtu/h) and their
/// durations (h), index 1 (January) to 12, stored as the design stores them.
struct TPeakLoadFormState {
  TMonthArray MonthlyHeatPeakLoad{};
  TMonthArray MonthlyHeatDuration{};
  TMonthArray MonthlyCoolPeakLoad{};
  TMonthArray MonthlyCoolDuration{};
};

}  // namespace jyx
