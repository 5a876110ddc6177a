#pragma once
/// @file bhgeometry.h
/// @brief The borehole list of a layout: the geometry of each counted drill line, shared
/// by the layout editor, the placemark export and the pressure drop.

#include <array>
#include <cstdint>

namespace jyx::layout {

/// @brief Most boreholes a layout holds, on every path that fills the list.
inline constexpr int MaxBoreholes = 1156;

/// @brief One borehole of the layout (six 32-bit floats).
struct TBHGeometry {
  float x1 = 0.0f;    // m, start point (borehole top) east of the reference point
  float y1 = 0.0f;    // m, start point north of the reference point
  float x2 = 0.0f;    // m, end point (horizontal projection of the bottom), east
  float y2 = 0.0f;    // m, end point, north
  float alfa = 0.0f;  // degrees, direction 0 to below 360, counter-clockwise from east
  float beta = 0.0f;  // degrees, tilt from the vertical
};

/// @brief The borehole list: entries 1 to BHCount of BHArray are in use (entry 0 unused).
struct TBHList {
  std::array<TBHGeometry, MaxBoreholes + 1> BHArray{};
  std::int32_t BHCount = 0;
};

}  // namespace jyx::layout
