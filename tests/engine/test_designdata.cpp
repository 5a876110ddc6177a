#include <gtest/gtest.h>

#include <cstring>
#include <memory>

#include "engine/runresult.h"

namespace jyx {
namespace {

TEST(DesignData, RangeArraysIndexFromTheirLowBound) {
  TMonthArray m{};
  m[1] = 1.0f;
  m[12] = 12.0f;
  EXPECT_EQ(m.a.front(), 1.0f);
  EXPECT_EQ(m.a.back(), 12.0f);
  TMonthlyTfArray tf{};
  tf[1215] = 3.0f;
  EXPECT_EQ(tf.a.back(), 3.0f);
}

TEST(DesignData, HourArraysLiveOnTheHeapWithEveryHourOfAHundredYears) {
  auto r = std::make_unique<RunResult>();
  r->res.hours().GMonthly[876000] = 1.0f;
  EXPECT_EQ(r->res.hours().GMonthly.data()[876000], 1.0f);
  EXPECT_LT(sizeof(THourArray), 64u);
}

// A copy writes only the hours up to the last that holds a value: a negative zero there
// still counts, and an array copied over one that held more is the same array again.
TEST(DesignData, HourArrayCopiesHoldEveryBitOfEveryHour) {
  for (const int last : {0, 1, 4095, 876000}) {
    THourArray a;
    a[0] = 2.0f;
    a[last] = -0.0f;
    THourArray b(a);
    EXPECT_EQ(std::memcmp(a.data(), b.data(), THourArray::count * sizeof(float)), 0) << last;
    THourArray c;
    c.fill(7.0f);
    c = a;
    EXPECT_EQ(std::memcmp(a.data(), c.data(), THourArray::count * sizeof(float)), 0) << last;
  }
  EXPECT_EQ(THourArray().usedHours(), 0u);
}

TEST(DesignData, StoredValuesAreSinglePrecision) {
  static_assert(sizeof(TGroundProps::ThermCondGround) == 4);
  static_assert(sizeof(TBoreholeDesign::BHDepth) == 4);
  static_assert(sizeof(TSimResults::MinTfCheck) == 4);
  TProjectPaths p;
  for (int i = 1; i <= 11; ++i) EXPECT_EQ(p.PickListRow[i], -1);
}

}  // namespace
}  // namespace jyx
