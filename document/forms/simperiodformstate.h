#pragma once
/// @file simperiodformstate.h
/// @brief The simulation period dialog's fields.

#include <cstdint>

namespace jyx {

/// Simulation period dialog (SimPeriodForm).
struct TSimPeriodFormState {
  std::int32_t Cycles = 25;    // simulated years, 1..100
  std::int32_t start = 9;      // first month of operation, 1..12
  std::int32_t Startyear = 0;  // hourly results shown after this many years
};

}  // namespace jyx
