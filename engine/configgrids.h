#pragma once
// Configuration families of the g-function database, the reading of
// configuration names and the borehole positions of every family.
//
// A configuration name reads "count:N1xN2, description", for example
// "12:4x3, rectangle"; blanks around each number are allowed.

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace jyx {

enum class ConfigFamily { None, Single, Line, L, L2, U, OpenRectangle, Rectangle };

inline constexpr int kConfigCount = 798;  // configurations 0 .. 797

// The family of a configuration number; None outside 0 .. 797.
ConfigFamily FamilyOfConfig(int recNum);

// What a configuration name says: the borehole count and the grid
// dimensions N1 x N2, with the larger and the smaller of the two.
struct ConfigNameInfo {
  int numbh = 0;
  int N1 = 0;
  int N2 = 0;
  int MaxN = 0;
  int MinN = 0;
  bool N2Greater = false;  // N2 > N1
};

// Reads a configuration name; nullopt when a count or a dimension is missing
// or not a whole number (the name then cannot be laid out).
std::optional<ConfigNameInfo> ReadConfigName(std::string_view name);

// The largest spacing at which a MaxN x MinN grid fits land of the longer side
// maxLen and the shorter side minLen (same length unit as the result). A single
// row is limited by the longer side alone; a one-borehole grid gives 0.
float LargestSpacing(float maxLen, float minLen, int maxN, int minN);

struct BoreholePos {
  float x = 0;  // along the first row
  float y = 0;  // across it
};

// Borehole positions of configuration recNum at spacing B, in the family's
// order, the first at (0, 0). lineCount is the number of boreholes of a line
// configuration (its record's borehole count); the other families read the
// grid from info. A number outside 0 .. 797 lays out nothing.
std::vector<BoreholePos> ConfigPositions(int recNum, float B, const ConfigNameInfo& info,
                                         int lineCount);

}  // namespace jyx
