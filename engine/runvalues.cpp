#include "engine/runvalues.h"

namespace jyx {

namespace {

float Half(float x) { return static_cast<float>(static_cast<long double>(x) / 2.0L); }

float Minus(float a, float b) {
  return static_cast<float>(static_cast<long double>(a) - static_cast<long double>(b));
}

void SetUPipe(TBoreholeDesign& bh, std::uint8_t pipes) {
  bh.NumUPipes = pipes;
  bh.FlowPerPipe = static_cast<float>(static_cast<long double>(bh.FlowPerBorehole) / pipes);
  bh.PipeOuterRadius = Half(bh.UPipeDiam);
  bh.PipeInnerRadius = Minus(bh.PipeOuterRadius, bh.UPipeThick);
  bh.PipeWallCond = bh.UPipeThCond;
  bh.ShankSpacing = bh.UPipeShankSpace;
}

}  // namespace

bool SetRunValuesByPipeType(EngineState& st) {
  TBoreholeDesign& bh = st.bh;
  if (bh.PipeType == "COAXIAL") {
    bh.NumUPipes = 0;
    bh.FlowPerPipe = bh.FlowPerBorehole;
    bh.PipeOuterRadius = Half(bh.LinOutDiam);
    bh.PipeInnerRadius = Minus(bh.PipeOuterRadius, bh.LinThick);
    bh.PipeWallCond = bh.LinThCond;
    bh.InnerPipeOuterRadius = Half(bh.PipeDiam);
    bh.InnerPipeInnerRadius = Minus(bh.InnerPipeOuterRadius, bh.PipeThick);
    bh.InnerPipeWallCond = bh.PipeThCond;
  } else if (bh.PipeType == "SINGLE-U") {
    SetUPipe(bh, 1);
  } else if (bh.PipeType == "DOUBLE-U") {
    SetUPipe(bh, 2);
  } else if (bh.PipeType == "TRIPLE-U") {
    SetUPipe(bh, 3);
  } else {
    return false;
  }
  bh.BHRadius = Half(bh.BoreholeDiam);
  return true;
}

}  // namespace jyx
