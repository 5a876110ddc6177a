#pragma once
/// @file deepfield.h
/// @brief A design whose required depth lies beyond the deepest borehole a run takes,
/// typed into the windows of a new document: the single borehole (configuration 0) of
/// the defaults with 70 MWh of cooling a year from May to September, no heating but the
/// hot water and no geothermal heat flux. With the shipped database the upper limit of
/// 15 °C needs about 3218 m, where the table of ranges ends at 3000 m; 60 MWh need about
/// 2553 m (figures of the search, checked against a run at each depth).

#include "document/documentstate.h"
#include "document/inputtransfer.h"

namespace jyx::test {

inline void TypeSingleBoreholeCooledBeyondTheDeepestDepth(DocumentState& s,
                                                          double annualCool = 70) {
  s.win.BoreHEForm.Config = 0;
  s.win.GroundPropForm.GHF = 0;
  s.win.BaseLoadForm.AnnHeat = 0;
  s.win.BaseLoadForm.AnnCool = annualCool;
  const float cool[12] = {0, 0, 0, 0, 0.1f, 0.2f, 0.4f, 0.2f, 0.1f, 0, 0, 0};
  for (int m = 1; m <= 12; ++m) s.win.BaseLoadForm.MonthlyCoolFactor[m] = cool[m - 1];
  ComputeMonthlyNetLoads(s);
}

}  // namespace jyx::test
