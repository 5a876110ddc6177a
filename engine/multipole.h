#pragma once
/// @file multipole.h
/// @brief Steady heat flows from the pipe legs of a borehole heat exchanger by the
/// multipole method (line sources plus multipoles of order 1..J at each leg, filling of
/// conductivity λb inside the borehole radius rb, ground of conductivity λ outside it,
/// zero temperature on a reference circle rc = rb + 1 m).
///
/// Method: J. Bennet, J. Claesson, G. Hellström, "Multipole method to compute the
/// conductive heat flows to and between pipes in a composite cylinder", Lund 1987;
/// J. Claesson, G. Hellström, "Multipole method to calculate borehole thermal
/// resistances in a borehole heat exchanger", HVAC&R Research 17(6), 2011.
/// Everything is computed in long double; only the results handed to the design are
/// rounded to float.

#include <array>
#include <cstdint>

#include "engine/designdata.h"
#include "engine/runvalues.h"

namespace jyx {

/// A complex number in extended precision.
struct Complex {
  long double re = 0.0L;
  long double im = 0.0L;
};

long double ComplexAbs(Complex z);                 ///< sqrt(re² + im²)
Complex ComplexMul(Complex a, Complex b);          ///< a·b
Complex ComplexScale(Complex z, long double x);    ///< x·z
Complex ComplexAdd(Complex a, Complex b);          ///< a + b
Complex ComplexAddReal(Complex z, long double x);  ///< z + x
Complex ComplexDiv(Complex a, Complex b);          ///< a / b
Complex RealDivComplex(long double x, Complex z);  ///< x / z
Complex ComplexConj(Complex z);                    ///< (re, −im)

/// The working tables hold at most 6 legs (triple U-pipe) and multipoles of order 10.
inline constexpr int kMaxLegs = 6;
inline constexpr int kMaxMultipoleOrder = 10;

/// @brief Inverts an n × n matrix in place by Gauss-Jordan elimination with full
/// pivoting (pivot: the element of largest magnitude in rows and columns K..n, scanned
/// column by column, the later of equal elements winning).
/// @param a the matrix, stored column by column: element (row r, column c) at a[c·n + r].
/// @param n its order, 1..kMaxLegs.
/// @return false when a pivot is exactly 0; the matrix is then left half reduced.
bool InvertMatrixFullPivot(long double* a, int n);

/// How a multipole calculation ended.
enum class MultipoleStatus {
  Ok,
  BadInput,  ///< a conductivity or radius not positive, a leg count or order out of range, a value
             ///< not finite
  LegOutsideBorehole,  ///< a leg centre on or outside the borehole wall
  LegsOverlap,  ///< two legs overlap (or touch without pipe resistance at different temperatures)
  SingularMatrix,  ///< the line-source resistance matrix has no inverse
  NotFinite,       ///< the flows came out infinite or NaN
};

/// One multipole problem: leg positions, radii, pipe parameters and fluid temperatures.
struct MultipoleProblem {
  int legs = 2;                       ///< number of pipe legs, 1..kMaxLegs
  int order = 10;                     ///< multipole order J, 0..kMaxMultipoleOrder
  long double lambdaFill = 0.0L;      ///< λb, W/(m·K)
  long double lambdaGround = 0.0L;    ///< λ, W/(m·K)
  long double rb = 0.0L;              ///< borehole radius, m
  long double rc = 0.0L;              ///< radius of the zero-temperature reference circle, m (> rb)
  std::array<Complex, kMaxLegs> z{};  ///< leg centres, m from the borehole centre
  std::array<long double, kMaxLegs> rp{};    ///< outer leg radii, m
  std::array<long double, kMaxLegs> beta{};  ///< pipe parameters 2π·λb·Rp (≥ 0)
  std::array<long double, kMaxLegs> T{};     ///< fluid temperatures, K
};

/// The heat flows of every leg, W/m, and how the iteration ended.
struct MultipoleFlows {
  std::array<long double, kMaxLegs> q0{};  ///< line sources alone
  std::array<long double, kMaxLegs> q{};   ///< after the multipole iteration
  int sweeps = 0;                          ///< sweeps run (0 for order 0)
  long double change = 0.0L;               ///< relative change of the multipoles in the last sweep
  bool converged = true;                   ///< the last change was below 1e-4 (true for order 0)
};

/// @brief Solves one multipole problem.
/// @param p the problem; see MultipoleProblem for units and ranges.
/// @param out the flows; written only when the result is Ok.
/// @return Ok, or why nothing was computed.
MultipoleStatus SolveMultipole(const MultipoleProblem& p, MultipoleFlows& out);

/// @brief The multipole calculation of the design's U-pipe borehole.
///
/// Reads `ThermCondFill`, `ThermCondGround`, `NumUPipes` (2, 4 or 6 legs), `multipoles`,
/// `BHRadius`, `ShankSpacing` and `PipeOuterRadius`, and `RPipe` for the pipe parameter.
/// The legs lie on the circle of radius `ShankSpacing`/2: single U at 0° and 180°,
/// double U also at 90° and 270°, triple U at multiples of 60° (the angle taken as
/// 3.14159/3). Mode 0 sets every leg to 1 K (borehole resistance), mode 1 the downward
/// legs to +0.5 K and the upward legs to −0.5 K (internal resistance).
/// From the ground, the heat exchanger inputs, the run's pipe geometry and the pipe
/// resistance `RPipe`, (m·K)/W.
/// @param mode 0 or 1.
/// @param first heat flow of leg 1 from the line sources alone, W/m.
/// @param second heat flow of leg 1 after the multipole iteration, W/m.
/// @param info when given, receives all flows and how the iteration ended.
/// @return Ok, or why nothing was computed; the two results are written only for Ok.
MultipoleStatus MultipoleRb(const TGroundProps& ground, const TBoreholeDesign& bh,
                            const TPipeGeometry& g, float RPipe, std::uint8_t mode, float& first,
                            float& second, MultipoleFlows* info = nullptr);

}  // namespace jyx
