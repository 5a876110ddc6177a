#pragma once
/// @file runvalues.h
/// @brief The run values of the heat exchanger (pipe count, flow per pipe, radii and
/// wall conductivities) derived from the design data at the start of every run.

#include "engine/enginestate.h"

namespace jyx {

/// @brief Sets `NumUPipes`, `FlowPerPipe`, `BHRadius` and the pipe radii, wall
/// conductivities and shank spacing from `PipeType` and the heat exchanger inputs.
///
/// "COAXIAL": the outer pipe from `LinOutDiam`/`LinThick`/`LinThCond`, the inner pipe
/// from `PipeDiam`/`PipeThick`/`PipeThCond`, the whole borehole flow through it.
/// "SINGLE-U", "DOUBLE-U", "TRIPLE-U": the U-pipe from `UPipeDiam`/`UPipeThick`/
/// `UPipeThCond`/`UPipeShankSpace`, the borehole flow split evenly over 1, 2 or 3 U-pipes.
/// In all four cases `BHRadius` = `BoreholeDiam` / 2.
/// @param st the design; only run values of `st.bh` are written.
/// @return false for any other `PipeType`; then nothing is changed.
bool SetRunValuesByPipeType(EngineState& st);

}  // namespace jyx
