// Vincenty's inverse formula against GeographicLib's geodesic (Karney's algorithm, exact
// to round-off) on the ellipsoid of the same semi-minor axis and flattening.

#include <gtest/gtest.h>

#include <GeographicLib/Geodesic.hpp>
#include <cmath>

#include "layout/model/bearing.h"

namespace jyx::layout {
namespace {

constexpr double kB = 6356752.3142;      // semi-minor axis of the formula, m
constexpr double kF = 0.00335281066474;  // its flattening
// The iteration stops once lambda moves by 1e-12 rad or less, and sigma comes from the
// lambda before that last move: the distance may be off by up to 1e-12 × b (6.4 µm)
// beyond the 1 µm the comparison allows.
constexpr double kTol = 1e-6 + 1e-12 * kB;
// Over thousands of kilometres the truncated series A and B of the formula add up to
// about 0.1 mm (Vincenty's own statement of its accuracy).
constexpr double kTolLong = 1e-4;

const GeographicLib::Geodesic& Reference() {
  static const GeographicLib::Geodesic g(kB / (1 - kF), kF);
  return g;
}

// Azimuth of GeographicLib (-180..180] as 0 .. below 360.
double Compass(double azi) { return azi < 0 ? azi + 360 : azi; }

double AngleDiff(double a, double b) {
  double d = std::fmod(std::fabs(a - b), 360.0);
  return d > 180 ? 360 - d : d;
}

struct Pair {
  const char* what;
  double lat1, lon1, lat2, lon2;
  double tolMetres;  // m
};

class VincentyVsReference : public ::testing::TestWithParam<Pair> {};

TEST_P(VincentyVsReference, DistanceAndAzimuths) {
  const Pair& p = GetParam();
  double s12 = 0, azi1 = 0, azi2 = 0;
  Reference().Inverse(p.lat1, p.lon1, p.lat2, p.lon2, s12, azi1, azi2);
  const TBearing r = VincentyInverse({p.lat1, p.lon1}, {p.lat2, p.lon2});
  EXPECT_TRUE(r.Converged);
  EXPECT_NEAR(static_cast<double>(r.FDistance), s12, p.tolMetres);
  EXPECT_LT(AngleDiff(static_cast<double>(r.FInitialBearing), Compass(azi1)), 1e-7);
  EXPECT_LT(AngleDiff(static_cast<double>(r.FFinalBearing), Compass(azi2)), 1e-7);
  EXPECT_GE(r.FInitialBearing, 0);
  EXPECT_LT(r.FInitialBearing, 360);
}

INSTANTIATE_TEST_SUITE_P(Pairs, VincentyVsReference,
                         ::testing::Values(
                             // the window's default site, about 120 m
                             Pair{"site", 59.27, 18.05, 59.2709, 18.0511, kTol},
                             Pair{"site_west_south", -33.9, -70.6, -33.9012, -70.6009, kTol},
                             Pair{"dx_only", 59.27, 18.05, 59.27, 18.0511, kTol},
                             Pair{"dy_only", 59.27, 18.05, 59.2709, 18.05, kTol},
                             Pair{"across_date_line", 10.0, 179.9995, 10.0005, -179.9995, kTol},
                             // Vincenty's own example, Flinders Peak to Buninyong, 54 972 m
                             Pair{"flinders_buninyong", -37.95103341666667, 144.42486788888888,
                                  -37.65282113888889, 143.92649552777777, kTol},
                             Pair{"continental", 40.0, -74.0, 51.5, -0.1, kTolLong},
                             Pair{"near_antipodal", -30.0, 0.0, 29.5, 179.0, kTolLong}),
                         [](const auto& info) { return std::string(info.param.what); });

TEST(Vincenty, CoincidentPointsGiveZeroWithoutNaN) {
  for (const TLaLoDegPoint p : {TLaLoDegPoint{59.27L, 18.05L}, TLaLoDegPoint{0, 0},
                                TLaLoDegPoint{-89.5L, 179.0L}, TLaLoDegPoint{90, 0}}) {
    const TBearing r = VincentyInverse(p, p);
    EXPECT_FALSE(std::isnan(r.FDistance));
    EXPECT_NEAR(static_cast<double>(r.FDistance), 0.0, 1e-6);
    EXPECT_FALSE(std::isnan(r.FInitialBearing));
    EXPECT_FALSE(std::isnan(r.FFinalBearing));
  }
}

TEST(Vincenty, AntipodalPointsStayFinite) {
  // On the equator the iteration does not settle; the results must still be numbers.
  for (const auto& q : {std::pair{TLaLoDegPoint{0, 0}, TLaLoDegPoint{0, 180}},
                        std::pair{TLaLoDegPoint{0, 0}, TLaLoDegPoint{0.5L, 179.7L}},
                        std::pair{TLaLoDegPoint{90, 0}, TLaLoDegPoint{-90, 0}}}) {
    const TBearing r = VincentyInverse(q.first, q.second);
    EXPECT_TRUE(std::isfinite(r.FDistance));
    EXPECT_TRUE(std::isfinite(r.FInitialBearing));
    EXPECT_TRUE(std::isfinite(r.FFinalBearing));
    EXPECT_LE(r.Iterations, 100);
  }
  // Pole to pole along a meridian: half the meridian, 20 003 931.46 m for WGS-84.
  const TBearing poles = VincentyInverse({90, 0}, {-90, 0});
  EXPECT_NEAR(static_cast<double>(poles.FDistance), 20003931.4586, 1e-3);
}

TEST(Vincenty, NonFiniteInputGivesZeros) {
  const TBearing r = VincentyInverse({NAN, 0}, {1, 1});
  EXPECT_EQ(r.FDistance, 0);
  EXPECT_FALSE(r.Converged);
}

TEST(Vincenty, FloatModKeepsTheSignOfTheDividend) {
  EXPECT_DOUBLE_EQ(static_cast<double>(FloatMod(360, 370)), 10);
  EXPECT_DOUBLE_EQ(static_cast<double>(FloatMod(360, -10)), -10);
  EXPECT_DOUBLE_EQ(static_cast<double>(FloatMod(360, 720)), 0);
}

}  // namespace
}  // namespace jyx::layout
