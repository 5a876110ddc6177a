// The g-function at whole hours (GfuncHourTable, GfuncAtHours) against the long double
// arithmetic that defines it, bit for bit: random curves, time scales and lengths from a
// fixed seed, inputs at the edges, and values built to lie next to a float rounding tie,
// where a double computation alone would round the other way.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <limits>
#include <random>
#include <string>
#include <vector>

#include "engine/gfuncdb.h"
#include "engine/hourlysim.h"

namespace jyx {
namespace {

/// The g-function at whole hours as it is defined: every step in long double, rounded to
/// float where the definition rounds.
namespace reference {

constexpr long double kPiF = 3.1415927f;

float LineSource(const TGfuncCurve& g, float x) {
  return static_cast<float>(ExpIntegralE1(9 * g.rbh * g.rbh / (4.0L * x)).value * 0.5L /
                            (2 * kPiF * g.k));
}

float Interpolate(const TGfuncCurve& g, float a, int j) {
  const long double x0 = g.X[static_cast<std::size_t>(j - 1)],
                    x1 = g.X[static_cast<std::size_t>(j)];
  const float f = static_cast<float>((a - x0) / (x1 - x0));
  const long double g0 = g.G[static_cast<std::size_t>(j - 1)],
                    g1 = g.G[static_cast<std::size_t>(j)];
  return static_cast<float>(g0 + (g1 - g0) * f);
}

float TimeRatio(const TGfuncCurve& g, long long L) {
  return static_cast<float>(static_cast<long double>(L) * 3600 / g.ts);
}

float LogTimeRatio(const TGfuncCurve& g, long long L) {
  return static_cast<float>(std::log(static_cast<double>(TimeRatio(g, L))));
}

float GfuncAtHours(const TGfuncCurve& g, long long L) {
  const float x = TimeRatio(g, L);
  if (x <= 0) return 0.0f;
  if (std::isnan(x)) return x;
  const float a = static_cast<float>(std::log(static_cast<double>(x)));
  if (g.n < 1 || a <= g.X[0]) return LineSource(g, x);
  if (a > g.X[static_cast<std::size_t>(g.n - 1)]) return g.G[static_cast<std::size_t>(g.n - 1)];
  const auto it = std::lower_bound(g.X.begin() + 1, g.X.begin() + g.n, a);
  return Interpolate(g, a, static_cast<int>(it - g.X.begin()));
}

void GfuncHourTable(const TGfuncCurve& g, int n, float* out) {
  int j = 1;
  for (int L = 1; L <= n; ++L) {
    const float x = TimeRatio(g, L);
    float v;
    if (x <= 0) {
      v = 0.0f;
    } else if (std::isnan(x)) {
      v = x;
    } else {
      const float a = static_cast<float>(std::log(static_cast<double>(x)));
      if (g.n < 1 || a <= g.X[0]) {
        v = LineSource(g, x);
      } else if (a > g.X[static_cast<std::size_t>(g.n - 1)]) {
        v = g.G[static_cast<std::size_t>(g.n - 1)];
      } else {
        while (j < g.n - 1 && a > g.X[static_cast<std::size_t>(j)]) ++j;
        v = Interpolate(g, a, j);
      }
    }
    out[L - 1] = v;
  }
}

}  // namespace reference

std::uint32_t Bits(float v) {
  std::uint32_t b;
  std::memcpy(&b, &v, sizeof b);
  return b;
}

/// The table of n hours and G at the lags `more` are the reference's, bit for bit; the
/// first difference is named.
::testing::AssertionResult SameAsReference(const TGfuncCurve& g, int n,
                                           const std::vector<long long>& more = {}) {
  const std::size_t size = static_cast<std::size_t>(std::max(n, 0));
  std::vector<float> want(size + 1, -7.0f), got(size + 1, -7.0f);
  reference::GfuncHourTable(g, n, want.data());
  GfuncHourTable(g, n, got.data());
  if (std::memcmp(want.data(), got.data(), (size + 1) * sizeof(float)) != 0) {
    std::size_t i = 0;
    while (Bits(want[i]) == Bits(got[i])) ++i;
    return ::testing::AssertionFailure() << "table of " << n << " hours differs at L = " << i + 1
                                         << ": " << std::hexfloat << got[i] << " for " << want[i];
  }
  for (const long long L : more) {
    const float w = reference::GfuncAtHours(g, L), v = GfuncAtHours(g, L);
    if (Bits(w) != Bits(v))
      return ::testing::AssertionFailure()
             << "G at " << L << " hours: " << std::hexfloat << v << " for " << w;
  }
  return ::testing::AssertionSuccess();
}

/// Points shaped like a real single borehole: ln(t/ts) from -8 to 3.
TGfuncCurve RealisticCurve(long double ts) {
  TGfuncCurve g;
  g.n = 12;
  const float G[12] = {2.905f, 3.405f, 3.905f, 4.405f, 4.905f, 5.405f,
                       5.905f, 6.3f,   6.55f,  6.7f,   6.78f,  6.8f};
  for (int p = 0; p < 12; ++p) {
    g.X[static_cast<std::size_t>(p)] = static_cast<float>(p - 8);
    g.G[static_cast<std::size_t>(p)] = G[p];
  }
  g.rbh = 0.055L / 150;
  g.k = 2.1L;
  g.ts = ts;
  return g;
}

TEST(HourlyGfunction, TableIsTheLongDoubleOneForRandomCurves) {
  std::mt19937_64 rng(20240611);
  std::uniform_real_distribution<double> u(0, 1);
  const auto pick = [&](int lo, int hi) { return std::uniform_int_distribution<int>(lo, hi)(rng); };
  for (int trial = 0; trial < 300; ++trial) {
    TGfuncCurve g;
    // Time scales of real fields (as the float they are stored in), of any double and
    // of a long double with more bits than a double holds.
    long double ts = std::pow(10.0L, -1 + 13 * u(rng));
    switch (trial % 3) {
      case 0:
        ts = static_cast<float>(ts);
        break;
      case 1:
        ts = static_cast<double>(ts);
        break;
      default:
        ts *= 1 + std::ldexp(static_cast<long double>(u(rng)), -54);
        break;
    }
    g.ts = ts;
    g.rbh = 1e-4L + 0.05L * static_cast<long double>(u(rng));
    g.k = 0.3L + 5 * static_cast<long double>(u(rng));
    const int n = trial % 10 == 0 ? pick(0, 3) : pick(1, 20000);
    // Points spread over the ln(t/ts) the table reaches and somewhat beyond; some at
    // the very value of a lag, some equal to their neighbour.
    g.n = pick(0, 30);
    const double lo = std::log(3600.0 / static_cast<double>(ts)) - 1;
    const double hi = std::log(std::max(n, 1) * 3600.0 / static_cast<double>(ts)) + 1;
    for (int i = 0; i < g.n; ++i) {
      const std::size_t s = static_cast<std::size_t>(i);
      g.X[s] = static_cast<float>(lo + (hi - lo) * u(rng));
      if (u(rng) < 0.2) g.X[s] = reference::LogTimeRatio(g, pick(1, std::max(n, 1)));
      if (i > 0 && u(rng) < 0.1) g.X[s] = g.X[s - 1];
      g.G[s] = static_cast<float>(trial % 7 == 0 ? 20 * u(rng) - 10 : 2 + 6 * u(rng));
    }
    if (trial % 11 != 0) std::sort(g.X.begin(), g.X.begin() + g.n);  // else in any order
    if (trial % 5 != 0) std::sort(g.G.begin(), g.G.begin() + g.n);
    EXPECT_TRUE(SameAsReference(g, n, {1, n / 2 + 1, n + 1, 10LL * n + 7, 40000000000LL}))
        << "trial " << trial;
  }
  // A hundred years of a real field.
  EXPECT_TRUE(SameAsReference(RealisticCurve(1.1e9f), 876000, {876000}));
}

TEST(HourlyGfunction, EdgeInputsGiveTheLongDoubleValues) {
  const long double nan = std::numeric_limits<long double>::quiet_NaN();
  const long double inf = std::numeric_limits<long double>::infinity();
  // ts: lags spread over every piece of the curve (line source, points, beyond), none,
  // broken ones, t/ts beyond the float range or in its subnormals, beyond a double's range.
  const long double span = 3600 * std::exp(9.0L);
  for (const long double ts : {span, 1e9L, 1.0L, 1e-30L, 1e-300L, 1e-320L, 1e-4000L, 1e38L, 1e42L,
                               1e50L, 1e300L, 1e4000L, 0.0L, -0.0L, -span, nan, inf, -inf}) {
    const TGfuncCurve g = RealisticCurve(ts);
    for (const int n : {-3, 0, 1, 2, 3000})
      EXPECT_TRUE(SameAsReference(g, n, {0, 1, -5, 9000000000LL})) << "ts " << ts << " n " << n;
  }
  EXPECT_TRUE(SameAsReference(RealisticCurve(span), 200000));
  // Curves of no point, one point, points at the very lags, equal neighbours, points or
  // values that are not finite numbers.
  struct Case {
    const char* what;
    void (*change)(TGfuncCurve&);
  };
  const Case cases[] = {
      {"no point", [](TGfuncCurve& g) { g.n = 0; }},
      {"one point", [](TGfuncCurve& g) { g.n = 1; }},
      {"two points", [](TGfuncCurve& g) { g.n = 2; }},
      {"thirty points",
       [](TGfuncCurve& g) {
         g.n = 30;
         for (std::size_t i = 0; i < 30; ++i) {
           g.X[i] = -8.0f + 0.4f * static_cast<float>(i);
           g.G[i] = 3.0f + 0.1f * static_cast<float>(i);
         }
       }},
      {"points at lags",
       [](TGfuncCurve& g) {
         for (std::size_t i = 0; i < 12; ++i)
           g.X[i] = reference::LogTimeRatio(g, 1 + static_cast<long long>(i * i * 1500));
       }},
      {"equal neighbours", [](TGfuncCurve& g) { g.X[5] = g.X[4] = g.X[3]; }},
      {"equal first points", [](TGfuncCurve& g) { g.X[1] = g.X[0]; }},
      {"descending pair", [](TGfuncCurve& g) { std::swap(g.X[6], g.X[7]); }},
      {"nan point", [](TGfuncCurve& g) { g.X[4] = std::nanf(""); }},
      {"nan first point", [](TGfuncCurve& g) { g.X[0] = std::nanf(""); }},
      {"nan last point", [](TGfuncCurve& g) { g.X[11] = std::nanf(""); }},
      {"infinite points",
       [](TGfuncCurve& g) {
         g.X[0] = -INFINITY;
         g.X[11] = INFINITY;
       }},
      {"nan value", [](TGfuncCurve& g) { g.G[6] = std::nanf(""); }},
      {"infinite values",
       [](TGfuncCurve& g) {
         g.G[3] = INFINITY;
         g.G[8] = -INFINITY;
       }},
      {"values of both signs",
       [](TGfuncCurve& g) {
         for (std::size_t i = 0; i < 12; i += 2) g.G[i] = -g.G[i];
       }},
      {"tiny values",
       [](TGfuncCurve& g) {
         for (std::size_t i = 0; i < 12; ++i) g.G[i] *= 1e-40f;
       }},
      {"huge values",
       [](TGfuncCurve& g) {
         for (std::size_t i = 0; i < 12; ++i) g.G[i] *= 3e38f / 6.8f;
         g.G[0] = -g.G[0];
       }},
      {"far apart points",
       [](TGfuncCurve& g) {
         const float X[12] = {-8, -7.9999995f, -1e-30f, 1e-30f, 0.5f, 1, 1.5f, 2, 2.5f, 3, 3.5f, 4};
         std::copy(X, X + 12, g.X.begin());
       }},
      {"no conductivity", [](TGfuncCurve& g) { g.k = 0; }},
      {"no radius", [](TGfuncCurve& g) { g.rbh = 0; }},
  };
  for (const Case& c : cases) {
    TGfuncCurve g = RealisticCurve(span);
    c.change(g);
    EXPECT_TRUE(SameAsReference(g, 60000, {1, 2, 100, 59999, 10000000})) << c.what;
  }
}

/// A time scale at which one hour gives ln(t/ts) = a.
long double TimeScaleFor(float a) {
  float x = static_cast<float>(std::exp(static_cast<double>(a)));
  for (int step = 0; step < 8 && static_cast<float>(std::log(static_cast<double>(x))) != a; ++step)
    x = std::nextafter(x,
                       static_cast<float>(std::log(static_cast<double>(x))) < a ? INFINITY : 0.0f);
  return 3600.0L / x;
}

/// Two points where G is steep enough to tell neighbouring floats of ln(t/ts) apart.
void SteepPoints(TGfuncCurve& g, float width) {
  g.n = 2;
  g.X[0] = 0;
  g.X[1] = width;
  g.G[0] = 0;
  g.G[1] = 1;
}

/// The float a double computation gives, with no care for ties.
float NaiveInterpolate(const TGfuncCurve& g, float a) {
  const double f = (a - static_cast<double>(g.X[0])) / (static_cast<double>(g.X[1]) - g.X[0]);
  const float ff = static_cast<float>(f);
  return static_cast<float>(g.G[0] + (static_cast<double>(g.G[1]) - g.G[0]) * ff);
}

TEST(HourlyGfunction, ValuesNextToAFloatTieAreTheLongDoubleOnes) {
  // Each table is long enough for its trap lag to be computed four lags at a time.
  // t/ts just below a tie: L odd of 25 bits (L ≡ 3 mod 4: the tie rounds up to an even
  // float) over ts = 3600 · 2^24 and 64 of its long double steps. The long double
  // quotient stays below the tie 1 + 3·2^-24; in double ts loses the steps and the
  // quotient is the tie itself.
  {
    const long long L = (1LL << 24) + 3;
    long double ts = std::ldexp(3600.0L, 24);
    const long double step = ts * std::numeric_limits<long double>::epsilon();
    ts += 64 * step;
    TGfuncCurve g = RealisticCurve(ts);
    SteepPoints(g, std::ldexp(1.0f, -20));
    const float naive = static_cast<float>(L * 3600.0 / static_cast<double>(ts));
    ASSERT_NE(Bits(naive), Bits(reference::TimeRatio(g, L)));
    EXPECT_TRUE(SameAsReference(g, 2, {L}));
  }
  // The same near short lags: ts = L·3600/m · (1 + 2^-58) for ties m of the float range.
  {
    int naiveWrong = 0;
    for (int i = 0; i < 64; ++i) {
      const long double m = std::ldexp(static_cast<long double>((1 << 24) + 4 * i + 3), -24);
      TGfuncCurve g = RealisticCurve(3600 / m * (1 + std::ldexp(1.0L, -58)));
      const int L = 1 + i % 3;
      g.ts *= L;
      naiveWrong += Bits(static_cast<float>(L * 3600.0 / static_cast<double>(g.ts))) !=
                    Bits(reference::TimeRatio(g, L));
      SteepPoints(g, std::ldexp(1.0f, -15));
      EXPECT_TRUE(SameAsReference(g, 8, {L})) << m;
    }
    EXPECT_EQ(naiveWrong, 64);
  }
  // f = (a - x0)/(x1 - x0) 2^-57 below a tie m = M·2^-25 (M ≡ 3 mod 4): a = A·2^-23,
  // x0 = -T·2^-32, x1 = B·2^-23 with (A·2^9 + T)·2^25 + 1 = M·(B·2^9 + T). a is that of
  // the fourth hour; a > 1.4375 keeps the first three (a - ln 4 and up) on the segment.
  {
    int found = 0, naiveWrong = 0;
    for (std::int64_t M = (1LL << 25) - 1; found < 24 && M > (1LL << 24); M -= 4) {
      // T = (M - 2^25)^-1 mod 2^9, K = (T·(2^25 - M) + 1) / 2^9, A = -K·2^-25 mod M.
      std::int64_t T = 1;
      const std::int64_t d = (M - (1LL << 25)) & 511;
      while ((T * d) % 512 != 1) ++T;
      const std::int64_t K = (T * ((1LL << 25) - M) + 1) / 512;
      std::int64_t inv = 1;  // 2^-25 mod M
      for (int b = 0; b < 25; ++b) inv = inv % 2 == 0 ? inv / 2 : (inv + M) / 2;
      const std::int64_t A = ((M - K % M) % M) * inv % M;
      if (A < 0x17LL << 19 || 2 * A >= M) continue;
      const std::int64_t B = (A * (1LL << 25) + K) / M;
      ASSERT_EQ((A * 512 + T) * (1LL << 25) + 1, M * (B * 512 + T));
      ++found;
      const float a = std::ldexp(static_cast<float>(A), -23);
      TGfuncCurve g = RealisticCurve(4 * TimeScaleFor(a));
      ASSERT_EQ(Bits(reference::LogTimeRatio(g, 4)), Bits(a));
      g.n = 2;
      g.X[0] = std::ldexp(-static_cast<float>(T), -32);
      g.X[1] = std::ldexp(static_cast<float>(B), -23);
      g.G[0] = 0;
      g.G[1] = 1;
      naiveWrong += Bits(NaiveInterpolate(g, a)) != Bits(reference::GfuncAtHours(g, 4));
      EXPECT_TRUE(SameAsReference(g, 4, {4})) << M;
    }
    EXPECT_EQ(found, 24);
    EXPECT_EQ(naiveWrong, found);
  }
  // g0 + (g1 - g0)·f = 1 + 3·2^-24 - 2^-60, next to the tie between 1 + 2^-23 and
  // 1 + 2^-22: a = 262145·2^-18 between the points 0 and 2^19 gives f = 262145·2^-37,
  // and (g1 - g0)·f = 262143·2^-23 · f = 2^-24 - 2^-60. The next hours lie on the
  // same segment.
  {
    const float a = std::ldexp(262145.0f, -18);
    TGfuncCurve g = RealisticCurve(TimeScaleFor(a));
    ASSERT_EQ(Bits(reference::LogTimeRatio(g, 1)), Bits(a));
    g.n = 2;
    g.X[0] = 0;
    g.X[1] = std::ldexp(1.0f, 19);
    g.G[0] = 1 + std::ldexp(1.0f, -23);
    g.G[1] = 1.03125f;
    ASSERT_NE(Bits(NaiveInterpolate(g, a)), Bits(reference::GfuncAtHours(g, 1)));
    EXPECT_TRUE(SameAsReference(g, 4, {1}));
  }
}

}  // namespace
}  // namespace jyx
