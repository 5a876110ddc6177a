/*
 * Checks the borehole configuration helpers: which family a configuration number falls in, how a
 * name such as "12:4x3,L" is read, the largest spacing that fits a plot, and the positions each
 * family lays out. Positions are compared as exact (x, y) pairs in the order they are laid, so
 * changing the laying order breaks these tests even where the set of points stays the same.
 */
#include <gtest/gtest.h>

#include <set>
#include <utility>

#include "engine/configgrids.h"

namespace jyx {
namespace {

using Positions = std::vector<std::pair<float, float>>;

// Turns a laid-out configuration into plain pairs. An unreadable name fails the test but still
// lays out with a default ConfigNameInfo, so the comparison after it still reports.
Positions Lay(int recNum, const char* name, float B = 1.0f, int lineCount = 0) {
  const auto info = ReadConfigName(name);
  EXPECT_TRUE(info.has_value()) << name;
  Positions out;
  for (auto p : ConfigPositions(recNum, B, info.value_or(ConfigNameInfo{}), lineCount))
    out.push_back({p.x, p.y});
  return out;
}

TEST(ConfigGrids, FamiliesByNumber) {
  // Each family is given by its first and last number; -1 and 798 fall outside all of them.
  const std::pair<int, ConfigFamily> cases[] = {{-1, ConfigFamily::None},
                                                {0, ConfigFamily::Single},
                                                {1, ConfigFamily::Line},
                                                {20, ConfigFamily::Line},
                                                {21, ConfigFamily::L},
                                                {65, ConfigFamily::L},
                                                {66, ConfigFamily::L2},
                                                {101, ConfigFamily::L2},
                                                {102, ConfigFamily::U},
                                                {173, ConfigFamily::U},
                                                {174, ConfigFamily::OpenRectangle},
                                                {232, ConfigFamily::OpenRectangle},
                                                {233, ConfigFamily::Rectangle},
                                                {748, ConfigFamily::Rectangle},
                                                {797, ConfigFamily::Rectangle},
                                                {798, ConfigFamily::None}};
  for (auto [rec, family] : cases) EXPECT_EQ(FamilyOfConfig(rec), family) << rec;
}

TEST(ConfigGrids, ReadsNames) {
  auto a = ReadConfigName("12:4x3,L");
  ASSERT_TRUE(a);
  EXPECT_EQ(a->numbh, 12);
  EXPECT_EQ(a->MaxN, 4);
  EXPECT_EQ(a->MinN, 3);
  // False here since the first dimension, 4, is the larger.
  EXPECT_FALSE(a->N2Greater);
  auto b = ReadConfigName("12:3x4,L");
  ASSERT_TRUE(b);
  EXPECT_EQ(b->MaxN, 4);
  EXPECT_EQ(b->MinN, 3);
  EXPECT_TRUE(b->N2Greater);
  auto c = ReadConfigName("  36 : 6 x 6 , rectangle  ");
  ASSERT_TRUE(c);
  EXPECT_EQ(c->numbh, 36);
  EXPECT_FALSE(c->N2Greater);  // equal dimensions

  // Refused: no type after the dimensions, no colon, no x, letters, a fraction, an empty count or
  // dimension, an empty name and a decimal count.
  for (const char* bad : {"4:2x2", "4 2x2, r", "4:2 2, r", "4:ax2, r", "4:2x2.5, r", ":2x2, r",
                          "4:x2, r", "", "4.0:2x2, r"})
    EXPECT_FALSE(ReadConfigName(bad)) << bad;
}

TEST(ConfigGrids, LargestSpacing) {
  // The spacing is the smaller of length/(n1-1) and width/(n2-1). Here 30/2 = 15 against 20/1 = 20
  // gives 15; with 4x3, 30/3 = 10 against 2/2 = 1 gives 1; a 1x1 field gives 0.
  EXPECT_FLOAT_EQ(LargestSpacing(30, 20, 3, 2), 15.0f);
  EXPECT_FLOAT_EQ(LargestSpacing(30, 20, 5, 1), 7.5f);  // a single row ignores the short side
  EXPECT_FLOAT_EQ(LargestSpacing(30, 20, 1, 1), 0.0f);
  EXPECT_FLOAT_EQ(LargestSpacing(30, 2, 4, 3), 1.0f);  // the short side limits
}

TEST(ConfigGrids, LayoutsOfEveryFamily) {
  const float B = 5.0f;
  EXPECT_EQ(Lay(0, "1:1x1, single", B), (Positions{{0, 0}}));
  EXPECT_EQ(Lay(3, "9:9x1, line", B, 3), (Positions{{0, 0}, {5, 0}, {10, 0}}));
  // The L lays its row along x, then its leg up the x = 0 column, without repeating the corner.
  EXPECT_EQ(Lay(30, "5:3x3, L", B), (Positions{{0, 0}, {5, 0}, {10, 0}, {0, 5}, {0, 10}}));
  EXPECT_EQ(
      Lay(70, "10:3x4, L2", B),
      (Positions{
          {0, 0}, {5, 0}, {10, 0}, {15, 0}, {0, 5}, {5, 5}, {10, 5}, {15, 5}, {0, 10}, {5, 10}}));
  EXPECT_EQ(Lay(66, "8:3x3, L2", B),
            (Positions{{0, 0}, {5, 0}, {10, 0}, {0, 5}, {5, 5}, {10, 5}, {0, 10}, {5, 10}}));
  // A U lays the bottom row, then the left leg, then the right leg. An open rectangle lays the
  // bottom row, the top row, then the two sides between them.
  EXPECT_EQ(Lay(110, "7:3x3, U", B),
            (Positions{{0, 0}, {5, 0}, {10, 0}, {0, 5}, {0, 10}, {10, 5}, {10, 10}}));
  EXPECT_EQ(Lay(102, "5:3x2, U", B), (Positions{{0, 0}, {5, 0}, {10, 0}, {0, 5}, {10, 5}}));
  EXPECT_EQ(Lay(110, "6:2x3, U", B), (Positions{{0, 0}, {5, 0}, {0, 5}, {0, 10}, {5, 5}, {5, 10}}));
  EXPECT_EQ(Lay(180, "8:3x3, open", B),
            (Positions{{0, 0}, {5, 0}, {10, 0}, {0, 10}, {5, 10}, {10, 10}, {0, 5}, {10, 5}}));
  // A rectangle lays the same points whichever dimension is named first, with the longer one along
  // x.
  EXPECT_EQ(Lay(300, "6:2x3, rectangle", B), Lay(300, "6:3x2, rectangle", B));
  EXPECT_EQ(Lay(300, "6:3x2, rectangle", B),
            (Positions{{0, 0}, {5, 0}, {10, 0}, {0, 5}, {5, 5}, {10, 5}}));
  // 798 has no family, so nothing is laid out.
  EXPECT_TRUE(Lay(798, "4:2x2, rectangle", B).empty());
}

TEST(ConfigGrids, LegsOfTwoRowsAreEmpty) {
  // Two rows only: the L2 and open-rectangle legs run backwards and lay out nothing.
  EXPECT_EQ(Lay(66, "6:3x2, L2").size(), 6u);
  EXPECT_EQ(Lay(174, "6:3x2, open").size(), 6u);
  EXPECT_EQ(Lay(21, "2:2x2, L").size(), 2u);  // the L takes its leg from the count
}

TEST(ConfigGrids, StepsAddTheSpacing) {
  // Positions are sums of the spacing, so a long row keeps the rounding of a
  // running float sum.
  const float B = 0.1f;
  const auto p = Lay(300, "40:40x1, rectangle", B);
  ASSERT_EQ(p.size(), 40u);
  float x = 0;
  for (int k = 0; k < 39; ++k) x = x + B;
  // Exact equality, not EXPECT_FLOAT_EQ: the last x must be 0.1f added 39 times, not 39 * 0.1f.
  EXPECT_EQ(p.back().first, x);
  std::set<float> ys;
  for (auto& q : p) ys.insert(q.second);
  EXPECT_EQ(ys.size(), 1u);
}

}  // namespace
}  // namespace jyx
