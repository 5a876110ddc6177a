#include "studies/costs.h"

#include "engine/fieldcost.h"

namespace jyx {

float CalcCosts(EngineState& st, std::int32_t /*config*/, std::int32_t numbh, float thisB) {
  st.lastRun.res.TotalCost =
      FieldCost(st.opt.Cost, DisplayUnits(st.opt), st.lastRun.res.TotalLength, numbh, thisB);
  return st.lastRun.res.TotalCost;
}

}  // namespace jyx
