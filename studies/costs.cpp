/*
 * Forwards the field cost to FieldCost with the run options' cost data and display units, ignoring
 * the configuration number.
 */
#include "studies/costs.h"

#include "engine/fieldcost.h"
#include "engine/format.h"

namespace jyx {

float CalcCosts(const TRunOptions& o, float totalLength, std::int32_t /*config*/,
                std::int32_t numbh, float thisB) {
  return FieldCost(o.Cost, DisplayUnits(o), totalLength, numbh, thisB);
}

}  // namespace jyx
