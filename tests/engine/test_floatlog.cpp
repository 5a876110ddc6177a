// The logarithms of many floats at once: each the float of the library's double
// logarithm, over a sweep of every exponent and the values at the ends of the range.
#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <cstdint>
#include <limits>
#include <vector>

#include "engine/floatlog.h"

namespace jyx {
namespace {

float Library(float x) { return static_cast<float>(std::log(static_cast<double>(x))); }

TEST(LogOfFloats, EveryValueIsTheFloatOfTheLibrarysLogarithm) {
  // Every 251st float from the smallest subnormal to the largest finite one (some 8.5
  // million, all exponents and bands), in a length that leaves a partial group of four.
  std::vector<float> x;
  for (std::uint32_t b = 1; b < 0x7f800000u; b += 251) x.push_back(std::bit_cast<float>(b));
  // Where the sum would be close to a rounding tie or loses its relative accuracy.
  for (const float v : {1.0f, std::nextafter(1.0f, 0.0f), std::nextafter(1.0f, 2.0f), 2.0f, 0.5f,
                        2.7182817f, 2.7182819f, std::numeric_limits<float>::min(),
                        std::numeric_limits<float>::max(), std::numeric_limits<float>::infinity()})
    x.push_back(v);
  x.push_back(3.0f);
  std::vector<float> got(x.size());
  LogOfFloats(x.data(), got.data(), x.size());
  std::size_t wrong = 0;
  for (std::size_t i = 0; i < x.size(); ++i)
    if (std::bit_cast<std::uint32_t>(got[i]) != std::bit_cast<std::uint32_t>(Library(x[i])) &&
        ++wrong <= 5)
      ADD_FAILURE() << "x = " << x[i] << ": " << got[i] << " instead of " << Library(x[i]);
  EXPECT_EQ(wrong, 0u);
}

TEST(LogOfFloats, ZeroNegativeAndNotANumberGiveNotANumberInPlace) {
  std::vector<float> x = {0.0f,          -0.0f, -1.0f,
                          std::nanf(""), 10.0f, -std::numeric_limits<float>::infinity()};
  LogOfFloats(x.data(), x.data(), x.size());  // in place
  for (std::size_t i : {0u, 1u, 2u, 3u, 5u}) EXPECT_TRUE(std::isnan(x[i])) << i;
  EXPECT_EQ(x[4], Library(10.0f));
}

}  // namespace
}  // namespace jyx
