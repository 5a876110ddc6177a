#include <gtest/gtest.h>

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

TEST(DesignData, StoredValuesAreSinglePrecision) {
  static_assert(sizeof(TGroundProps::ThermCondGround) == 4);
  static_assert(sizeof(TBoreholeDesign::BHDepth) == 4);
  static_assert(sizeof(TSimResults::MinTfCheck) == 4);
  TProjectPaths p;
  for (int i = 1; i <= 11; ++i) EXPECT_EQ(p.PickListRow[i], -1);
}

}  // namespace
}  // namespace jyx
