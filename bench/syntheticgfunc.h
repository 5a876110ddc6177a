#pragma once
/// @file syntheticgfunc.h
/// @brief A smooth g-function record of a given borehole count for the benchmarks, so
/// they run without the shipped database: a single-borehole curve that starts on the line
/// source (as the records of a real database do, so that the engine's line source below
/// the first point meets the record there) and levels off at ln(H / 2rb), plus a field
/// term that grows with the count and falls with B/H.

#include <cmath>

#include "engine/gfuncdb.h"

namespace jyx::bench {

/// The line source of a record at ln(t/ts) = x, for rb/H = 0.0005 as the records hold it:
/// 0.5 E1(9 (rb/H)^2 / (4 t/ts)).
inline double RecordLineSource(double x) {
  const double rbh = 0.0005;
  return -0.5 * std::expint(-9 * rbh * rbh / (4 * std::exp(x)));
}

inline TGfuncRecord SyntheticRecord(const char* name, int boreholes) {
  TGfuncRecord r;
  r.rName = name;
  r.rNumberOfBoreholes = boreholes;
  r.rBHValue = {0.02f, 0.03f, 0.05f, 0.075f, 0.1f, 0.2f, 0.3f, 0.5f};
  r.rNumberOfGValues = 27;
  for (int p = 0; p < 27; ++p) {
    const double x = -8.5 + 11.5 * p / 26.0;  // ln(t/ts)
    // The smaller of the line source and the steady value ln(1000), joined smoothly;
    // at the first point the two differ by less than 1e-4.
    const double steady = std::log(1000.0);
    const double single =
        -0.5 * std::log(std::exp(-2 * RecordLineSource(x)) + std::exp(-2 * steady));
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
