#pragma once
/// @file costs.h
/// @brief The total cost of a borehole field from the run options' cost data.

#include <cstdint>

#include "engine/runoptions.h"

namespace jyx {

/// @brief The total cost of a field: drilling along the whole borehole length, a fixed
/// part per borehole and per project, soil drilling to a given depth in every borehole,
/// and a ditch of one spacing between each pair of neighbouring boreholes in a chain.
/// Lengths and prices per length are in the display length unit (m or ft) of the run
/// options. The caller keeps the total (`TotalCost`).
/// @param o the run options: their cost data and unit system
/// @param totalLength total borehole length (`TotalLength`), m
/// @param config configuration number (not used)
/// @param numbh number of boreholes
/// @param thisB borehole spacing, m
/// @return the total cost, in the currency of the cost data
float CalcCosts(const TRunOptions& o, float totalLength, std::int32_t config, std::int32_t numbh,
                float thisB);

}  // namespace jyx
