// The secant solve of the depth search: every way it can end.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <limits>
#include <ostream>

#include "engine/depthsearch.h"

namespace jyx {
namespace {

struct SecantCase {
  const char* name;
  std::function<float(float)> f;
  float x1, x2;
  std::int32_t cond;
  float p2;            // expected last estimate, m
  float tol;           // on p2
  std::int32_t count;  // -1: not checked
  friend void PrintTo(const SecantCase& c, std::ostream* os) { *os << c.name; }
};

class SecantExit : public ::testing::TestWithParam<SecantCase> {};

TEST_P(SecantExit, EndsWithTheExpectedCodeAndEstimate) {
  const SecantCase& c = GetParam();
  const TSecantResult r = SecantSolve(c.f, c.x1, c.x2);
  EXPECT_EQ(r.Cond, c.cond);
  EXPECT_NEAR(r.P2, c.p2, c.tol);
  if (c.count >= 0) {
    EXPECT_EQ(r.Count, c.count);
  }
}

// Hand calculations:
// - x - 50 from 10, 20: slope 1, one step lands on 50 with value 0 (step 30/50 is not small).
// - x - 50 from 49.999, 50.001: the step lands on 50 exactly and is 2e-5 of it: both tests.
// - 1e4 (x - 50.00001): 50.00001 lies between floats, so the value stays near 0.01 while
//   the second step is far below 1e-4 of the depth.
// - a constant: zero slope returns the last point; a constant 0 is also "value small".
// - x + 50: the first estimate is -50 m; x - 200000: 200 000 m; both leave at once.
// - 1/x from 1, 2: every estimate is the sum of the two before (Fibonacci), the value never
//   gets below 1e-5 and the step stays near 38 %: after 20 steps the estimate is 28 657 m.
// - a value that is not a number ends the solve like an estimate out of range.
INSTANTIATE_TEST_SUITE_P(
    Cases, SecantExit,
    ::testing::Values(
        SecantCase{"ValueSmall", [](float x) { return x - 50.0f; }, 10, 20, 3, 50.0f, 0, 2},
        SecantCase{"Both", [](float x) { return x - 50.0f; }, 49.999f, 50.001f, 4, 50.0f, 0, 2},
        SecantCase{"StepSmall",
                   [](float x) { return static_cast<float>(1e4 * (double(x) - 50.00001)); }, 49, 51,
                   2, 50.00001f, 1e-4f, -1},
        SecantCase{"ZeroSlope", [](float) { return 3.0f; }, 10, 20, 1, 20.0f, 0, 2},
        SecantCase{"ZeroSlopeAtRoot", [](float) { return 0.0f; }, 10, 20, 3, 20.0f, 0, 2},
        SecantCase{"BelowZero", [](float x) { return x + 50.0f; }, 10, 20, 0, -50.0f, 0, 0},
        SecantCase{"BeyondRange", [](float x) { return x - 200000.0f; }, 10, 20, 0, 200000.0f, 0,
                   0},
        SecantCase{"NoConvergence", [](float x) { return 1.0f / x; }, 1, 2, 0, 28657.0f, 30.0f, 21},
        SecantCase{
            "NotANumber",
            [](float x) { return x > 30 ? std::numeric_limits<float>::quiet_NaN() : x - 50.0f; },
            10, 20, 0, 50.0f, 0, 0}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(Secant, KeepsTheFirstTwoEstimatesForTheTrace) {
  // 1/x from 1, 2 steps to 3, then 5.
  const TSecantResult r = SecantSolve([](float x) { return 1.0f / x; }, 1, 2);
  EXPECT_NEAR(r.Pa, 3.0f, 1e-4f);
  EXPECT_NEAR(r.Pb, 5.0f, 1e-4f);
}

}  // namespace
}  // namespace jyx
