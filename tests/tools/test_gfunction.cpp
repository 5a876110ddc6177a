#include <gtest/gtest.h>

#include <cmath>

#include "tools/gfunction.h"

namespace jyx::gfunc {
namespace {

constexpr double kRb = 0.0005, kD = 4.0 / 150.0;

// Steady mean temperature over the receiving segment of a line source with
// its image, in closed form: the point-source integral along the emitter is
// an asinh, its mean over the receiver integrates G(x) = x asinh x - sqrt(1+x^2).
double SteadyClosedForm(double d, double zr, double Lr, double ze, double Le) {
  auto G = [](double x) { return x * std::asinh(x) - std::sqrt(1 + x * x); };
  auto realPart = [&](double c) { return G((c - zr) / d) - G((c - zr - Lr) / d); };
  auto imagePart = [&](double c) { return G((zr + Lr + c) / d) - G((zr + c) / d); };
  const double sum = realPart(ze + Le) - realPart(ze) - imagePart(ze + Le) + imagePart(ze);
  return d * sum / (2 * Lr);
}

std::vector<GridCell> Rect(int n1, int n2) {
  std::vector<GridCell> c;
  for (int j = 0; j < n2; ++j)
    for (int i = 0; i < n1; ++i) c.push_back({i, j});
  return c;
}

std::vector<double> G(const std::vector<GridCell>& cells, double bh, std::vector<double> lnTts,
                      const SolverOptions& opt = {}) {
  FieldProblem pb;
  pb.cells = cells;
  pb.BH = {bh};
  pb.lnTts = std::move(lnTts);
  return FieldGFunction(pb, opt)[0];
}

const std::vector<double> kTimes{-8.5, -6.0, -4.0, -2.0, 0.0, 1.5, 3.5};

void ExpectClose(const std::vector<double>& a, const std::vector<double>& b, double rel,
                 const char* what) {
  ASSERT_EQ(a.size(), b.size());
  for (size_t i = 0; i < a.size(); ++i)
    EXPECT_NEAR(a[i], b[i], rel * std::fabs(b[i])) << what << " at point " << i;
}

TEST(GFunction, HalfE1MatchesTables) {
  // E1 from Abramowitz and Stegun, tables 5.1 and 5.2.
  const std::pair<double, double> cases[] = {{0.01, 4.0379295765},  {0.1, 1.8229239584},
                                             {1.0, 0.2193839344},   {2.0, 0.0489005107},
                                             {5.0, 1.148295591e-3}, {10.0, 4.156968929e-6}};
  for (auto [x, e1] : cases) EXPECT_NEAR(HalfE1(x), 0.5 * e1, 1e-8 * e1) << x;
}

TEST(GFunction, SteadyResponseMatchesClosedForm) {
  struct Case {
    double d, zr, Lr, ze, Le;
  };
  const Case cases[] = {
      {kRb, kD, 1.0, kD, 1.0},              // whole borehole on itself
      {kRb, kD, 0.02, kD, 0.02},            // short end segment on itself
      {kRb, kD + 0.3, 0.1, kD + 0.4, 0.2},  // neighbouring segments of one borehole
      {0.05, kD, 0.5, kD + 0.5, 0.5},       // other borehole, other half
      {0.5, kD, 1.0, kD, 1.0},
      {3.0, kD, 1.0, kD, 1.0},  // far: image and source nearly cancel
  };
  for (const auto& c : cases) {
    const double expected = SteadyClosedForm(c.d, c.zr, c.Lr, c.ze, c.Le);
    EXPECT_NEAR(SegmentResponse(c.d, c.zr, c.Lr, c.ze, c.Le, 0.0), expected,
                1e-6 * std::fabs(expected) + 1e-9)
        << "d=" << c.d << " zr=" << c.zr;
  }
}

TEST(GFunction, EarlyResponseIsTheInfiniteLineSource) {
  // A short receiver in the middle of a long, deep emitter, before heat reaches its ends.
  const std::pair<double, double> cases[] = {{kRb, 1e-7}, {kRb, 1e-5}, {0.01, 1e-5}, {0.05, 1e-3}};
  for (auto [d, t] : cases)
    EXPECT_NEAR(SegmentResponse(d, 1.95, 0.1, 1.0, 2.0, t), HalfE1(d * d / (4 * t)),
                1e-5 * HalfE1(d * d / (4 * t)))
        << "d=" << d << " t=" << t;
}

TEST(GFunction, SingleBoreholeBetweenLineSourceAndSteadyState) {
  const auto g = G({{0, 0}}, 0.05, {-8.5, -7.0, 12.0});
  // Early: the line source, a little less for the heat lost at the ends.
  for (int i = 0; i < 2; ++i) {
    const double ils = HalfE1(9 * kRb * kRb / (4 * std::exp(i == 0 ? -8.5 : -7.0)));
    EXPECT_LT(g[i], ils);
    EXPECT_GT(g[i], 0.995 * ils);
  }
  // Steady: below the uniform-flux value, and equal to it with one segment.
  const double uhf = SteadyClosedForm(kRb, kD, 1.0, kD, 1.0);
  EXPECT_LT(g[2], uhf);
  EXPECT_GT(g[2], 0.97 * uhf);
  SolverOptions one;
  one.segments = {1.0};
  EXPECT_NEAR(G({{0, 0}}, 0.05, {12.0}, one)[0], uhf, 2e-3 * uhf);
}

TEST(GFunction, SymmetricSquareOfOneSegmentBoreholes) {
  // In a 2 x 2 square every borehole sees the same field: g is the sum of
  // the uniform-flux responses of itself, two sides and the diagonal.
  const double B = 0.1;
  auto steady = [&](double d) { return SteadyClosedForm(d, kD, 1.0, kD, 1.0); };
  const double expected = steady(kRb) + 2 * steady(B) + steady(std::sqrt(2.0) * B);
  SolverOptions one;
  one.segments = {1.0};
  EXPECT_NEAR(G(Rect(2, 2), B, {12.0}, one)[0], expected, 2e-3 * expected);
}

TEST(GFunction, MirroredAndTurnedFieldsAgree) {
  const std::vector<GridCell> L{{0, 0}, {1, 0}, {2, 0}, {3, 0}, {0, 1}, {0, 2}};
  const std::vector<GridCell> mirrored{{3, 0}, {2, 0}, {1, 0}, {0, 0}, {3, 1}, {3, 2}};
  const std::vector<GridCell> turned{{0, 0}, {0, 1}, {0, 2}, {0, 3}, {1, 0}, {2, 0}};
  const auto g = G(L, 0.05, kTimes);
  ExpectClose(G(mirrored, 0.05, kTimes), g, 1e-9, "mirrored");
  ExpectClose(G(turned, 0.05, kTimes), g, 1e-9, "turned");
}

TEST(GFunction, GrowsWithTimeAndFallsWithSpacing) {
  FieldProblem pb;
  pb.cells = Rect(3, 3);
  pb.BH = {0.02, 0.05, 0.1, 0.3};
  pb.lnTts = kTimes;
  const auto g = FieldGFunction(pb);
  for (size_t c = 0; c < g.size(); ++c)
    for (size_t p = 0; p < kTimes.size(); ++p) {
      if (p > 0) {
        EXPECT_GT(g[c][p], g[c][p - 1]);
      }
      if (c > 0) {
        EXPECT_LE(g[c][p], g[c - 1][p] + 1e-9);
      }
    }
  // Before the boreholes feel each other they are single boreholes.
  EXPECT_NEAR(g[3][0], G({{0, 0}}, 0.3, {-8.5})[0], 1e-6);
}

TEST(GFunction, ConvergesWithSegments) {
  // Field of the largest interaction here: a 5 x 5 square at B/H 0.05.
  auto withSegments = [&](int n) {
    SolverOptions o;
    o.segments = SolverOptions::GeometricSegments(n, 0.02);
    return G(Rect(5, 5), 0.05, kTimes, o);
  };
  const auto g6 = withSegments(6), g12 = withSegments(12), g24 = withSegments(24);
  ExpectClose(g12, g24, 0.005, "12 against 24 segments");
  // Steady end: the error shrinks as the segments multiply, and equal
  // segments approach the same value from the same side.
  EXPECT_GT(std::fabs(g6.back() - g24.back()), 2 * std::fabs(g12.back() - g24.back()));
  SolverOptions eq;
  eq.segments = SolverOptions::EqualSegments(48);
  ExpectClose(G(Rect(5, 5), 0.05, kTimes, eq), g24, 0.002, "48 equal against 24 graded");
}

TEST(GFunction, ConvergesWithQuadratureAndTimeSteps) {
  const auto base = G(Rect(4, 3), 0.05, kTimes);
  SolverOptions fine;
  fine.quadPoints = 4;
  fine.tableStepLn = 0.1;
  ExpectClose(G(Rect(4, 3), 0.05, kTimes, fine), base, 1e-4, "finer quadrature and tables");
  SolverOptions shortSteps;
  shortSteps.maxStepLn = 0.05;
  ExpectClose(G(Rect(4, 3), 0.05, kTimes, shortSteps), base, 1e-3, "shorter time steps");
  SolverOptions noExtrapolation;
  noExtrapolation.maxStepLn = 0.05;
  noExtrapolation.extrapolate = false;
  ExpectClose(G(Rect(4, 3), 0.05, kTimes, noExtrapolation), base, 2e-3, "short steps alone");
}

TEST(GFunction, EquivalentBoreholesMatchTheFullField) {
  // 12 x 10 has 30 symmetry classes; 6 equivalent boreholes stand in for them.
  SolverOptions exact;
  exact.maxGroups = 0;
  SolverOptions grouped;
  grouped.maxGroups = 6;
  for (double bh : {0.02, 0.1}) {
    const auto full = G(Rect(12, 10), bh, kTimes, exact);
    ExpectClose(G(Rect(12, 10), bh, kTimes, grouped), full, 0.002, "6 equivalent boreholes");
  }
}

TEST(GFunction, RejectsEmptyInput) {
  FieldProblem pb;
  pb.BH = {0.05};
  pb.lnTts = {0.0};
  EXPECT_THROW(FieldGFunction(pb), std::invalid_argument);
  pb.cells = {{0, 0}};
  pb.lnTts.clear();
  EXPECT_THROW(FieldGFunction(pb), std::invalid_argument);
}

}  // namespace
}  // namespace jyx::gfunc
