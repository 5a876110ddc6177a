#pragma once
/// @file syntheticgfunc.h
/// @brief A smooth g-function record of a given borehole count for the benchmarks, so
/// they run without the shipped database: an S-shaped single-borehole curve plus a field
/// term that grows with the count and falls with B/H.

#include <cmath>

#include "engine/gfuncdb.h"

namespace jyx::bench {

inline TGfuncRecord SyntheticRecord(const char* name, int boreholes) {
  TGfuncRecord r;
  r.rName = name;
  r.rNumberOfBoreholes = boreholes;
  r.rBHValue = {0.02f, 0.03f, 0.05f, 0.075f, 0.1f, 0.2f, 0.3f, 0.5f};
  r.rNumberOfGValues = 27;
  for (int p = 0; p < 27; ++p) {
    const double x = -8.5 + 11.5 * p / 26.0;  // ln(t/ts)
    const double single = 6.8 / (1 + std::exp(-0.9 * (x + 2.5)));
    for (int c = 0; c < kGfuncColumns; ++c) {
      const double field = boreholes == 1
                               ? 0.0
                               : 3.0 * std::sqrt(boreholes) * std::sqrt(0.05 / r.rBHValue[c]) /
                                     (1 + std::exp(-1.2 * (x - 0.5)));
      r.rXvalue[p][c] = static_cast<float>(x);
      r.rGvalue[p][c] = static_cast<float>(single + field);
    }
  }
  return r;
}

}  // namespace jyx::bench
