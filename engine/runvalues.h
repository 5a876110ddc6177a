#pragma once
/// @file runvalues.h
/// @brief The run values: what a run derives from the design inputs (pipe count, flow
/// per pipe, radii and wall conductivities of the heat exchanger, the pipe-side
/// resistances, the effective borehole resistance and the simulation's working values).
/// They are set at the start of every run and are no part of the design.

#include <cstdint>

#include "engine/designdata.h"

namespace jyx {

/// The heat exchanger's geometry as a run uses it, from `PipeType` and the pipe inputs.
struct TPipeGeometry {
  std::uint8_t NumUPipes = 0;         // 0 coaxial, 1..3 U-pipes
  float FlowPerPipe = 0.002f;         // m³/s
  float BHRadius = 0.055f;            // m
  float ShankSpacing = 0.0f;          // m
  float PipeOuterRadius = 0.0f;       // m
  float PipeInnerRadius = 0.0f;       // m
  float PipeWallCond = 0.0f;          // W/(m·K)
  float InnerPipeOuterRadius = 0.0f;  // m
  float InnerPipeInnerRadius = 0.0f;  // m
  float InnerPipeWallCond = 0.0f;     // W/(m·K)
};

/// The pipe-side heat transfer of a run (CalcPipeResistances).
struct TPipeResistances {
  float Reynolds = 0.0f;
  float ReynoldsInner = 0.0f;
  bool Turbulent = false;
  float RFluid = 0.0f;  // (m·K)/W
  float RPipeWall = 0.0f;
  float ROuterPipeWall = 0.0f;
  float RAnnulusInner = 0.0f;
  float RAnnulusOuter = 0.0f;
  float RPipeTotal = 0.0f;
  float RInnerTotal = 0.0f;
  float RPipe = 0.05f;
};

/// The working values of the monthly simulation at the depth being simulated.
struct TSimRunValues {
  std::int32_t SimKind = 1;  // 1 monthly, 2 hourly
  std::int32_t NumMonths = 0;
  std::int32_t StartYearIndex = 0;
  float SimDepth = 110.0f;        // m
  float SimCond = 3.5f;           // W/(m·K)
  float SimHeatCap = 2160000.0f;  // J/(m³·K)
  float SimTm = 8.0f;             // °C
  float SimRb = 0.1f;             // (m·K)/W
  float SimBH = 0.0f;             // B/H
  float SimDiffusivity = 0.0f;    // m²/s
  float SimTimeScale = 0.0f;      // s
};

/// Every run value, reached by its own name (`s.rv.Reynolds`, `s.rv.SimDepth`).
struct TRunValues : TPipeGeometry, TPipeResistances, TSimRunValues {
  float ScratchValue = 0.0f;  // m, rc = rb + 1 during the resistance calculation
  float RbEffective = 0.0f;   // (m·K)/W
};

/// @brief The heat exchanger's geometry from `PipeType` and the heat exchanger inputs.
///
/// "COAXIAL": the outer pipe from `LinOutDiam`/`LinThick`/`LinThCond`, the inner pipe
/// from `PipeDiam`/`PipeThick`/`PipeThCond`, the whole borehole flow through it.
/// "SINGLE-U", "DOUBLE-U", "TRIPLE-U": the U-pipe from `UPipeDiam`/`UPipeThick`/
/// `UPipeThCond`/`UPipeShankSpace`, the borehole flow split evenly over 1, 2 or 3 U-pipes.
/// In all four cases `BHRadius` = `BoreholeDiam` / 2. Values a pipe type does not use
/// keep what `g` held.
/// @return false for any other `PipeType`; then `g` is not changed.
bool SetRunValuesByPipeType(const TBoreholeDesign& bh, TPipeGeometry& g);

}  // namespace jyx
