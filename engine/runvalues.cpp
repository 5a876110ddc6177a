/*
 * Derives the heat exchanger's geometry from the borehole design by pipe type: coaxial, or one to
 * three U-pipes. Halving and subtraction run in long double and round once to float.
 */
#include "engine/runvalues.h"

namespace jyx {

namespace {

float Half(float x) { return static_cast<float>(static_cast<long double>(x) / 2.0L); }

float Minus(float a, float b) {
  return static_cast<float>(static_cast<long double>(a) - static_cast<long double>(b));
}

void SetUPipe(const TBoreholeDesign& bh, TPipeGeometry& g, std::uint8_t pipes) {
  g.NumUPipes = pipes;
  // The borehole flow is split evenly, e.g. 0.0006 m³/s over a DOUBLE-U gives 0.0003 per pipe.
  g.FlowPerPipe = static_cast<float>(static_cast<long double>(bh.FlowPerBorehole) / pipes);
  g.PipeOuterRadius = Half(bh.UPipeDiam);
  // Inner radius is outer radius minus wall thickness: a diameter of 0.04 with thickness 0.0037
  // gives 0.02 and 0.0163.
  g.PipeInnerRadius = Minus(g.PipeOuterRadius, bh.UPipeThick);
  g.PipeWallCond = bh.UPipeThCond;
  g.ShankSpacing = bh.UPipeShankSpace;
}

}  // namespace

bool SetRunValuesByPipeType(const TBoreholeDesign& bh, TPipeGeometry& g) {
  if (bh.PipeType == "COAXIAL") {
    g.NumUPipes = 0;
    g.FlowPerPipe = bh.FlowPerBorehole;
    g.PipeOuterRadius = Half(bh.LinOutDiam);
    g.PipeInnerRadius = Minus(g.PipeOuterRadius, bh.LinThick);
    g.PipeWallCond = bh.LinThCond;
    g.InnerPipeOuterRadius = Half(bh.PipeDiam);
    g.InnerPipeInnerRadius = Minus(g.InnerPipeOuterRadius, bh.PipeThick);
    g.InnerPipeWallCond = bh.PipeThCond;
  } else if (bh.PipeType == "SINGLE-U") {
    SetUPipe(bh, g, 1);
  } else if (bh.PipeType == "DOUBLE-U") {
    SetUPipe(bh, g, 2);
  } else if (bh.PipeType == "TRIPLE-U") {
    SetUPipe(bh, g, 3);
  } else {
    // This returns before BHRadius is set, so g keeps every value it held.
    return false;
  }
  g.BHRadius = Half(bh.BoreholeDiam);
  return true;
}

}  // namespace jyx
