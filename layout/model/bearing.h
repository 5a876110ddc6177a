#pragma once
/// @file bearing.h
/// @brief Geodesic distance and azimuths between two points on the WGS-84 ellipsoid by
/// Vincenty's inverse formula, in extended precision.

namespace jyx::layout {

/// @brief A point on the earth in degrees, north and east positive.
struct TLaLoDegPoint {
  long double Latitude = 0;   // degrees, -90 .. 90
  long double Longitude = 0;  // degrees
};

/// @brief The result of one inverse calculation.
struct TBearing {
  long double FDistance = 0;        // m, geodesic distance
  long double FInitialBearing = 0;  // degrees 0 to below 360, forward azimuth at the first point
  long double FFinalBearing = 0;    // degrees 0 to below 360, forward azimuth at the second point
  int Iterations = 0;               // iterations on lambda that were run
  bool Converged = false;           // lambda settled within 1e-12 rad before the limit
};

/// @brief b − a × (b / a truncated toward zero): the remainder of b by a with the sign of b.
long double FloatMod(long double a, long double b);

/// @brief The inverse geodesic problem from p1 to p2 on WGS-84 (b = 6356752.3142 m,
/// f = 0.00335281066474) by Vincenty's iteration on the longitude on the auxiliary sphere,
/// at most 100 iterations, limit 1e-12 rad.
///
/// cos U1 and sin U1 carry an offset of 1e-15, so that coincident points do not give
/// sin σ = 0; where sin σ is 0 all the same the distance is 0. Never produces NaN from
/// finite input: an iteration that turns non-finite stops and keeps the last finite
/// state; non-finite input gives zero results, not converged.
/// @param p1 the first point, degrees
/// @param p2 the second point, degrees
TBearing VincentyInverse(const TLaLoDegPoint& p1, const TLaLoDegPoint& p2);

}  // namespace jyx::layout
