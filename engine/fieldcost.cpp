/*
 * Totals a field's cost from the cost window's prices, first converting the lengths to the display
 * unit so they match the per-length prices.
 */
#include "engine/fieldcost.h"

#include "engine/format.h"

namespace jyx {

float FieldCost(const TCostData& c, units::System system, float totalLength, std::int32_t numbh,
                float thisB) {
  const long double L = ToDisplayLength(system, totalLength);
  const long double b = ToDisplayLength(system, thisB);
  const long double N = numbh;
  // Soil drilling takes L_JordBorr per borehole as stored, with no unit conversion here.
  const float total =
      static_cast<float>(c.Cost_Borrning_per_m * L +
                         ((c.Cost_Fix_per_BH * N + c.Cost_fix) + N * c.Cost_JordBorr_Fix_per_bh) +
                         N * (static_cast<long double>(c.L_JordBorr) * c.Cost_JordBorr_per_m));
  // A ditch joins neighbouring boreholes; a single borehole (or none) needs none.
  const long double links = numbh > 1 ? N - 1 : 0;
  return static_cast<float>(c.Cost_Dike_per_m * b * links + total);
}

}  // namespace jyx
