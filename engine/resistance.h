#pragma once
/// @file resistance.h
/// @brief Pipe-side heat transfer (Reynolds, Prandtl and Nusselt numbers, fluid, wall,
/// annulus and contact resistances) and the borehole resistances Rb (fluid to borehole
/// wall) and Ra (between the downward and upward channels) of coaxial pipes and of
/// single, double and triple U-pipes.
///
/// π is taken as 3.14159 and 2π as 6.28318 throughout; the laminar-turbulent limit is
/// Re = 2300. Intermediate arithmetic is long double; every stored result is a float.

#include <array>
#include <cstdint>

#include "engine/designdata.h"
#include "engine/multipole.h"
#include "engine/runvalues.h"

namespace jyx {

/// Reynolds number from which the flow counts as turbulent.
inline constexpr long double kTurbulentReynolds = 2300.0L;

/// How a resistance calculation ended.
enum class ResistanceStatus {
  Ok,
  BadFluid,      ///< fluid conductivity, heat capacity, density or viscosity not positive
  BadFlow,       ///< negative or non-finite flow per pipe
  BadGeometry,   ///< a radius not positive, an inner radius not below its outer radius, an
                 ///< inner pipe not inside the outer pipe or an outer pipe not inside the borehole
  BadMaterial,   ///< a wall, filling or ground conductivity not positive, a negative contact
                 ///< resistance
  BadPipeCount,  ///< `NumUPipes` above 3
  BadMultipoleOrder,  ///< `multipoles` outside 0..10 (U-pipes)
  // The multipole calculation of the U-pipes failed (the status in `multipole` says more):
  MultipoleLegsOverlap,  ///< two legs overlap
  MultipoleLegOutside,   ///< a leg centre lies on or outside the borehole wall
  MultipoleSingular,     ///< the line-source resistance matrix has no inverse
  MultipoleNotFinite,    ///< a heat flow came out infinite or not a number
  MultipoleNoHeatFlow,   ///< a heat flow came out zero or negative
  MultipoleBadInput,     ///< the calculation refused a value (not finite or out of range)
};

/// @brief The English text of a failed resistance calculation for the user.
/// @return an empty text for Ok.
const char* ResistanceStatusText(ResistanceStatus s);

/// @brief Correction factor F of the inner annulus wall (the inner pipe's outside).
/// @param Pr Prandtl number; below 2 read as 2, from 10 up as 10.
/// @param Re annulus Reynolds number: ≤ 2000 laminar row, ≤ 20000, ≤ 50000 and above
///        the three turbulent tables.
/// @param ratio annulus diameter ratio (inner pipe outside / outer pipe inside), 0..1.
long double AnnulusFactorInner(long double Pr, long double Re, long double ratio);

/// @brief Correction factor F of the outer annulus wall (the outer pipe's inside);
/// arguments as AnnulusFactorInner, one turbulent table above Re = 2000.
long double AnnulusFactorOuter(long double Pr, long double Re, long double ratio);

/// @brief Nusselt number of the inner annulus wall: the laminar value by ratio, or from
/// Re = 2300 the larger of it and 0.86·ratio^−0.16·0.023·Re^0.8·Pr^(1/3).
long double NusseltAnnulusInner(long double ratio, long double Re, long double Pr);

/// @brief Nusselt number of the outer annulus wall: the laminar value by ratio, or from
/// Re = 2300 the larger of it and (1 − 0.14·ratio^0.6)·0.023·Re^0.8·Pr^(1/3).
long double NusseltAnnulusOuter(long double ratio, long double Re, long double Pr);

/// @brief Film resistance of the inner annulus wall, (m·K)/W.
/// @param lambdaF fluid conductivity, W/(m·K); ratio in (0, 1].
long double AnnulusResistanceInner(long double lambdaF, long double Pr, long double Re,
                                   long double ratio);

/// @brief Film resistance of the outer annulus wall, (m·K)/W.
long double AnnulusResistanceOuter(long double lambdaF, long double Pr, long double Re,
                                   long double ratio);

/// What the resistance calculation reads: the design's ground, heat exchanger and fluid,
/// and the heat exchanger's geometry of the run (SetRunValuesByPipeType).
struct TResistanceInputs {
  const TGroundProps& ground;
  const TBoreholeDesign& bh;
  const TFluidProps& fluid;
  const TPipeGeometry& geometry;
};

/// @brief Checks the inputs of the resistance calculation, so that no formula divides
/// by zero or takes the logarithm of a non-positive number.
ResistanceStatus CheckResistanceInputs(const TResistanceInputs& in);

/// The pipe-side resistances and how their calculation ended.
struct TPipeResistanceResult {
  ResistanceStatus status = ResistanceStatus::Ok;
  TPipeResistances pipe;  ///< valid when status is Ok
};

/// @brief Prandtl and Reynolds numbers, Nusselt numbers and pipe-side resistances.
///
/// Sets `Reynolds`, `ReynoldsInner`, `Turbulent`, `RFluid`, `RPipeWall`, and for U-pipes
/// `RPipeTotal`, for the coaxial pipe also `ROuterPipeWall`, `RAnnulusInner`,
/// `RAnnulusOuter`, `RPipeTotal` and `RInnerTotal`; `RPipe` = `RPipeTotal`. The values a
/// pipe type does not use keep what `before` held.
/// For the coaxial pipe the annulus flow decides `Turbulent`.
/// @return Ok and the resistances, or why the inputs were refused.
TPipeResistanceResult PipeResistances(const TResistanceInputs& in, TPipeResistances before = {});

/// The borehole resistances and how their calculation ended.
struct TBoreholeResistanceResult {
  ResistanceStatus status = ResistanceStatus::Ok;
  MultipoleStatus multipole = MultipoleStatus::Ok;  ///< status of the multipole calculation
  bool pipeDone = false;      ///< the inputs passed: `pipe` and `ScratchValue` are set
  TPipeResistances pipe;      ///< pipe-side resistances (set also when the multipole failed)
  float ScratchValue = 0.0f;  ///< m, rc = rb + 1
  float bore_rb = 0.0f;       ///< (m·K)/W, valid when status is Ok
  float bore_ra = 0.0f;       ///< (m·K)/W, valid when status is Ok
};

/// @brief The borehole resistances: PipeResistances, then `bore_rb` and `bore_ra`.
///
/// Coaxial: `bore_rb` = `RPipe` (borehole wall to annulus fluid), `bore_ra` =
/// `RInnerTotal` (inner-pipe fluid to annulus fluid). U-pipes with N = 2·`NumUPipes`
/// legs: the multipole calculation with all legs at 1 K gives the flow q of one leg and
/// `bore_rb` = 1/(N·q) − ln(rc/rb)/(6.28318·λ); with the ±0.5 K pattern it gives
/// `bore_ra` = 2/(N·q). `ScratchValue` holds rc = rb + 1 m.
/// @param before the pipe-side values kept where the pipe type sets none.
TBoreholeResistanceResult BoreholeResistances(const TResistanceInputs& in,
                                              const TPipeResistances& before = {});

/// @brief The effective borehole resistance at depth H (m): rb, plus the internal heat
/// transfer term (H / (ρ c V̇))² / (3 ra) when `internal_heat_transfer` is set, with V̇ the
/// flow per borehole, (m·K)/W.
/// @param rb, ra the borehole resistances in use, (m·K)/W
float EffectiveResistance(const TBoreholeDesign& bh, const TFluidProps& fluid, float rb, float ra,
                          float H);

/// The borehole resistances a run of a design uses, and how their calculation ended.
struct TDesignResistances {
  ResistanceStatus status = ResistanceStatus::Ok;
  float bore_rb = 0.0f;      ///< (m·K)/W, valid when status is Ok
  float bore_ra = 0.0f;      ///< (m·K)/W, valid when status is Ok
  float RbEffective = 0.0f;  ///< (m·K)/W at the design's depth, valid when status is Ok
};

/// @brief The borehole resistances that a run of the design at its own depth uses, without
/// a run: BoreholeResistances of its heat exchanger when `calculate_borehole_resistance` is
/// set, else the given `bore_rb_const` and `bore_ra_const`; and the effective resistance at
/// `BHDepth` (EffectiveResistance).
TDesignResistances DesignResistances(const TDesign& design);

/// Every value BoreholeResistances reads, bit for bit: the ground and filling
/// conductivities, the contact resistance, the multipole order, the fluid, the pipe
/// geometry with the flow, and the pipe values it starts from (before). Equal keys give
/// equal results, so a caller that runs many cases may keep the results by their key.
using TResistanceKey = std::array<std::uint32_t, 29>;

/// @brief The key of BoreholeResistances(in, before).
TResistanceKey ResistanceKeyOf(const TResistanceInputs& in, const TPipeResistances& before);

}  // namespace jyx
