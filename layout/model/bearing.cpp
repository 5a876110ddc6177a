/*
 * Computes the distance and the initial and final bearings between two points given in degrees, on
 * the ellipsoid set by the constants below, using Vincenty's inverse method. The loop refines
 * lambda, the longitude difference on the auxiliary sphere. It stops when a step changes lambda by
 * at most kLambdaLimit, after kMaxIterations steps, or when a step turns non-finite. The last
 * finite state then feeds the series for A and B, which give the distance in metres. The bearings
 * come out in degrees in [0, 360), and every result field is written only when its value is
 * finite.
 */
#include "layout/model/bearing.h"

#include <cmath>

namespace jyx::layout {

namespace {

// WGS-84 and the iteration, as the placemark export has always used them.
constexpr long double kSemiMinor = 6356752.3142L;        // b, m
constexpr long double kSecondEccSq = 0.00673949674227L;  // e'^2
constexpr long double kFlattening = 0.00335281066474L;   // f
constexpr long double kLambdaLimit = 1e-12L;             // rad
constexpr long double kCosSqAlphaTiny = 1e-50L;
constexpr int kMaxIterations = 100;
constexpr long double kOffset = 1e-15L;  // keeps sin(sigma) off 0 for coincident points
constexpr long double kPi = 3.141592653589793238462643383279502884L;
constexpr long double kDegToRad = kPi / 180.0L;
constexpr long double kRadToDeg = 180.0L / kPi;

}  // namespace

// Gives the remainder of b divided by a, truncated toward zero; the callers pass the divisor
// first. Example: a = 2π and b = −π/2 + 2π = 3π/2 gives trunc(0.75) = 0, so the result is 3π/2,
// which converts to 270°.
long double FloatMod(long double a, long double b) { return b - a * std::trunc(b / a); }

TBearing VincentyInverse(const TLaLoDegPoint& p1, const TLaLoDegPoint& p2) {
  // T. Vincenty, "Direct and inverse solutions of geodesics on the ellipsoid with
  // application of nested equations", Survey Review 23 (176), 1975, pp. 88-93.
  TBearing r;
  // Any non-finite coordinate returns the result as constructed: the loop never runs, so no field
  // is set here.
  if (!std::isfinite(p1.Latitude) || !std::isfinite(p1.Longitude) || !std::isfinite(p2.Latitude) ||
      !std::isfinite(p2.Longitude))
    return r;
  const long double f = kFlattening;
  const long double phi1 = p1.Latitude * kDegToRad;
  const long double phi2 = p2.Latitude * kDegToRad;
  const long double L = (p2.Longitude - p1.Longitude) * kDegToRad;

  // The reduced latitudes. (1 − f)·tan(φ) maps each geodetic latitude onto the auxiliary sphere.
  const long double U1 = std::atan((1 - f) * std::tan(phi1));
  const long double U2 = std::atan((1 - f) * std::tan(phi2));
  // The offset goes only on the first point's cosine and sine; the second point's terms are exact.
  const long double cU1 = std::cos(U1) + kOffset, sU1 = std::sin(U1) + kOffset;
  const long double cU2 = std::cos(U2), sU2 = std::sin(U2);

  // Lambda starts at the longitude difference L in radians. Each step recomputes it from sigma and
  // alpha.
  long double lambda = L;
  long double sinSigma = 0, cosSigma = 1, sigma = 0, cosSqAlpha = 1, cos2SigmaM = 0;
  for (;;) {
    ++r.Iterations;
    const long double sinLambda = std::sin(lambda), cosLambda = std::cos(lambda);
    const long double a = cU2 * sinLambda;
    const long double b = cU1 * sU2 - sU1 * cU2 * cosLambda;
    const long double sSig = std::sqrt(a * a + b * b);
    const long double cSig = sU1 * sU2 + cU1 * cU2 * cosLambda;
    const long double sig = std::atan2(sSig, cSig);
    // When sin(sigma) is exactly 0, sinAlpha is set to 0 so the step does not divide by zero.
    const long double sinAlpha = sSig == 0 ? 0.0L : cU1 * cU2 * sinLambda / sSig;
    const long double cSqA = (1 + sinAlpha) * (1 - sinAlpha);
    // cos²α near zero means the geodesic runs along the equator. There the term would divide by
    // almost nothing, so it is taken as 0.
    const long double c2SM = std::fabs(cSqA) < kCosSqAlphaTiny ? 0.0L : cSig - 2 * sU1 * sU2 / cSqA;
    const long double C = f / 16 * cSqA * (4 + f * (4 - 3 * cSqA));
    const long double next =
        L + (1 - C) * f * sinAlpha * (sig + C * sSig * (c2SM + C * cSig * (2 * c2SM * c2SM - 1)));
    // The state is stored only after this check. A non-finite step therefore leaves the previous
    // step's values, or the initial zeros on the first pass, which give a distance of 0.
    if (!std::isfinite(next) || !std::isfinite(c2SM)) break;  // keep the last finite state
    sinSigma = sSig;
    cosSigma = cSig;
    sigma = sig;
    cosSqAlpha = cSqA;
    cos2SigmaM = c2SM;
    const long double previous = lambda;
    lambda = next;
    // Convergence is tested on the change in lambda; only this path sets Converged.
    if (std::fabs(lambda - previous) <= kLambdaLimit) {
      r.Converged = true;
      break;
    }
    // After kMaxIterations steps the loop gives up with Converged left false. The distance and
    // bearings are still computed from the last state.
    if (r.Iterations >= kMaxIterations) break;
  }

  // u² scales cos²α by the second eccentricity squared. A and B are the series in u² that correct
  // sigma for the ellipsoid.
  const long double uSq = cosSqAlpha * kSecondEccSq;
  const long double A = 1 + uSq / 16384 * (4096 + uSq * (-768 + uSq * (320 - 175 * uSq)));
  const long double B = uSq / 1024 * (256 + uSq * (-128 + uSq * (74 - 47 * uSq)));
  const long double deltaSigma =
      B * sinSigma *
      (cos2SigmaM + B / 4 *
                        (cosSigma * (2 * cos2SigmaM * cos2SigmaM - 1) -
                         B / 6 * cos2SigmaM * (4 * sinSigma * sinSigma - 3) *
                             (4 * cos2SigmaM * cos2SigmaM - 3)));
  // kSemiMinor is in metres, so the distance is in metres.
  const long double distance = kSemiMinor * A * (sigma - deltaSigma);
  if (std::isfinite(distance)) r.FDistance = distance;  // sin(sigma) = 0 and sigma = 0 give 0

  // Both bearings use the final lambda. atan2 lies in (−π, π], and adding 2π before the remainder
  // maps negative angles into [0, 2π).
  const long double sinLambda = std::sin(lambda), cosLambda = std::cos(lambda);
  const long double twoPi = 2 * kPi;
  const long double initial =
      FloatMod(twoPi, std::atan2(cU2 * sinLambda, cU1 * sU2 - sU1 * cU2 * cosLambda) + twoPi) *
      kRadToDeg;
  const long double final_ =
      FloatMod(twoPi, std::atan2(cU1 * sinLambda, cU1 * sU2 * cosLambda - sU1 * cU2) + twoPi) *
      kRadToDeg;
  if (std::isfinite(initial)) r.FInitialBearing = initial;
  if (std::isfinite(final_)) r.FFinalBearing = final_;
  return r;
}

}  // namespace jyx::layout
