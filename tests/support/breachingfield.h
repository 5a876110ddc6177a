#pragma once
/// @file breachingfield.h
/// @brief A design whose first summer is harder than its last year, typed into the
/// windows of a document: a 12 x 10 field (record 594) at 6 m spacing, limits 0 .. 16 °C,
/// heating dominated (575 MWh heating, 165 MWh cooling from June to August). The last year
/// sets the depth, while the ground is still warm at the end of the first August.

#include "document/documentstate.h"
#include "document/inputtransfer.h"

namespace jyx::test {

inline void TypeFieldWarmestInItsFirstSummer(DocumentState& s) {
  s.win.BoreHEForm.Config = 594;
  s.win.BoreHEForm.Space = 6;
  s.win.FluidTconsForm.Tfluidmin = 0;
  s.win.FluidTconsForm.Tfluidmax = 16;
  s.win.BaseLoadForm.AnnHeat = 575;
  s.win.BaseLoadForm.AnnCool = 165;
  const float cool[12] = {0, 0, 0, 0, 0, 0.1f, 0.3f, 0.6f, 0, 0, 0, 0};
  for (int m = 1; m <= 12; ++m) s.win.BaseLoadForm.MonthlyCoolFactor[m] = cool[m - 1];
  ComputeMonthlyNetLoads(s);
}

}  // namespace jyx::test
