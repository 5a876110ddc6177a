#pragma once
/// @file fieldcost.h
/// @brief The total cost of a borehole field from the cost window's data.

#include <cstdint>

#include "engine/runoptions.h"
#include "engine/units.h"

namespace jyx {

/// @brief The total cost of a field: drilling along the whole borehole length, a fixed
/// part per borehole and per project, soil drilling to a given depth in every borehole,
/// and a ditch of one spacing between each pair of neighbouring boreholes in a chain.
/// Lengths and prices per length are in the display length unit (m or ft) that
/// `system` selects.
/// @param totalLength total borehole length, m
/// @param numbh number of boreholes
/// @param thisB borehole spacing, m
/// @return the total cost, in the currency of the cost window
float FieldCost(const TCostData& cost, units::System system, float totalLength, std::int32_t numbh,
                float thisB);

}  // namespace jyx
