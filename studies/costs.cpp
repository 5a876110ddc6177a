#include "studies/costs.h"

#include "engine/format.h"

namespace jyx {

float CalcCosts(EngineState& st, std::int32_t /*config*/, std::int32_t numbh, float thisB) {
  const TCostFormState& c = st.win.CostForm;
  const long double L = ToDisplayLength(st.win.MainForm, st.res.TotalLength);
  const long double b = ToDisplayLength(st.win.MainForm, thisB);
  const long double N = numbh;
  float total =
      static_cast<float>(c.Cost_Borrning_per_m * L +
                         ((c.Cost_Fix_per_BH * N + c.Cost_fix) + N * c.Cost_JordBorr_Fix_per_bh) +
                         N * (static_cast<long double>(c.L_JordBorr) * c.Cost_JordBorr_per_m));
  // A ditch joins neighbouring boreholes; a single borehole (or none) needs none.
  const long double links = numbh > 1 ? N - 1 : 0;
  total = static_cast<float>(c.Cost_Dike_per_m * b * links + total);
  st.res.TotalCost = total;
  return total;
}

}  // namespace jyx
