// Irregular borehole fields: F and K of coordinate files and layouts, the spacing
// search and the export limits.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <iterator>

#include "studies/irregularfield.h"
#include "tests/support/narrowcpus.h"
#include "tests/support/tempfile.h"

namespace jyx {
namespace {

// A coordinate or climate file of the given text.
struct TempFile : test::TempFile {
  // Writes the given text to a file named with the "jyx_irregular_" prefix and ".txt" suffix, so
  // each case hands ReadCoordinateFile a real path.
  explicit TempFile(const std::string& text) : test::TempFile("jyx_irregular_", ".txt", text) {}
};

// The hand values below use 3.5 in both u and F, and 2.16e6 in u only.
const IrregularGround kGround{3.5, 2.16e6};

TEST(InterferenceF, TwoBoreholesFiveMetresApartGiveTheHandValues) {
  // u = 25 x 2.16e6 / (4 x 3.5 x 3.1536e8); E1 by 5.1.53; F = 20 / (12.56636 x 3.5) E1.
  const double u = 25 * 2.16e6 / (4 * 3.5 * 3.1536e8);
  EXPECT_NEAR(u, 0.0122309, 1e-7);
  EXPECT_NEAR(ApproxE1(u), 3.838766, 1e-6);
  const InterferenceResult r = InterferenceF({{0, 0}, {5, 0}}, kGround);
  EXPECT_FALSE(r.zeroDistance);
  // 20 / (12.56636 x 3.5) = 0.454728, and 0.454728 x 3.838766 gives 1.745597.
  EXPECT_NEAR(r.F, 1.745597, 1e-6);
  // Three boreholes on an equilateral triangle of side 5: every pair alike, same F.
  const float h = 5 * std::sqrt(3.0f) / 2;
  // Three equal pairs give the same F as one pair, so F is not summed over the pairs; the looser
  // tolerance allows for h being held as a float.
  EXPECT_NEAR(InterferenceF({{0, 0}, {5, 0}, {2.5f, h}}, kGround).F, 1.745597, 1e-5);
}

TEST(InterferenceF, LargeArgumentUsesTheRationalFormAndZeroDistanceFails) {
  // 5.1.56 at u = 2: (4 + 4.669466 + 0.250621) / (2 e² (4 + 6.661314 + 1.681534))
  EXPECT_NEAR(ApproxE1(2.0), 8.920087 / (2 * std::exp(2.0) * 12.342848), 1e-9);
  // The first and third boreholes coincide, so the result is flagged and F is set to -1 instead of
  // being computed.
  const InterferenceResult r = InterferenceF({{1, 1}, {4, 2}, {1, 1}}, kGround);
  EXPECT_TRUE(r.zeroDistance);
  EXPECT_EQ(r.F, -1);
  EXPECT_EQ(InterferenceF({{0, 0}}, kGround).F, 0);
}

TEST(CoordinateFile, ReadsWhatItsLinesHold) {
  struct Case {
    const char* name;
    std::string text;
    CoordFormat format;
    bool ok;
    std::size_t count;
    float K;
  };
  // Ten boreholes: x runs 0, 4, ... 36 and y alternates 0 and 3, so the spans are 36 and 3.
  std::string ten;
  for (int i = 0; i < 10; ++i)
    ten += std::to_string(i * 4) + " " + std::to_string(i % 2 * 3) + "\n";
  // The cases show that text after x and y is ignored, that an empty line ends the list (the 100
  // 100 after it is not read), that tabs and CR LF are accepted, and that in the Qyv format only
  // two of the four lines count. In each XY case K equals the y span over the x span: 3 / 36, 5 /
  // 10, and 0 when all y are equal.
  const Case cases[] = {
      {"all on one line", "0 0\n5 0\n12 0 7 more\n", CoordFormat::XY, true, 3, 0.0f},
      {"empty line ends", ten + "\n100 100\n", CoordFormat::XY, true, 10, 3.0f / 36},
      {"tabs and CR LF", "0\t0\r\n10\t5\r\n", CoordFormat::XY, true, 2, 0.5f},
      {"raw list", "1 2 3\n0 0 -50\n4 5 6\n0 8 -50\n", CoordFormat::Qyv, true, 2, 0.0f},
      {"one borehole", "3 4\n", CoordFormat::XY, false, 1, 0.0f},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TempFile f(c.text);
    const CoordFileResult r = ReadCoordinateFile(f.path(), c.format);
    EXPECT_EQ(r.ok, c.ok);
    // A single borehole is a failure that still reports its one borehole; the failures in the next
    // test leave the list empty.
    EXPECT_EQ(r.bh.size(), c.count);
    if (c.ok) {
      EXPECT_NEAR(r.extent.K, c.K, 1e-6);
    } else {
      EXPECT_EQ(r.memoLine, "Need at least two boreholes...");
    }
  }
}

TEST(CoordinateFile, FailuresSayWhyAndLeaveNoValues) {
  EXPECT_TRUE(ReadCoordinateFile("/nonexistent/jyx/BH.txt", CoordFormat::XY).notFound);
  {
    TempFile f("0 0\n5 0\n5 x7\n");
    const CoordFileResult r = ReadCoordinateFile(f.path(), CoordFormat::XY);
    EXPECT_FALSE(r.ok);
    EXPECT_TRUE(r.bh.empty());
    EXPECT_EQ(r.memoLine, f.path() + ", line 3: \"x7\" is not a number.");
  }
  {
    // The format is named "x,y", yet x and y are separated by a blank: a comma is named.
    TempFile f("-0.73,0.69\n");
    const CoordFileResult r = ReadCoordinateFile(f.path(), CoordFormat::XY);
    EXPECT_FALSE(r.ok);
    // When the token holds a comma, the memo adds a hint about the blank separator after the usual
    // "is not a number" text.
    EXPECT_EQ(r.memoLine, f.path() +
                              ", line 1: \"-0.73,0.69\" is not a number. x and y are separated by "
                              "a blank, as in \"12.5 -3\".");
  }
  {
    TempFile f("1 2 3\n0 0 0\n1 2 3\n");
    const CoordFileResult r = ReadCoordinateFile(f.path(), CoordFormat::Qyv);
    EXPECT_FALSE(r.ok);
    EXPECT_NE(r.memoLine.find(", line 4: "), std::string::npos) << r.memoLine;
  }
  // Each row of 34 boreholes is 5 m apart in x, and the rows are 5 m apart in y; 1156 = 34 x 34,
  // so the points fill a square grid with no two alike.
  std::string full;
  for (int i = 0; i < kMaxIrregularBoreholes; ++i)
    full += std::to_string(i % 34 * 5) + " " + std::to_string(i / 34 * 5) + "\n";
  {
    TempFile f(full + "\n999 999\n");  // exactly the maximum, then an empty line
    const CoordFileResult r = ReadCoordinateFile(f.path(), CoordFormat::XY);
    EXPECT_TRUE(r.ok);
    EXPECT_EQ(r.bh.size(), 1156u);
  }
  {
    // One line past the maximum fails the whole read, and the limit is reported in message, not in
    // memoLine.
    TempFile f(full + "999 999\n");
    const CoordFileResult r = ReadCoordinateFile(f.path(), CoordFormat::XY);
    EXPECT_FALSE(r.ok);
    EXPECT_TRUE(r.bh.empty());
    EXPECT_EQ(r.message, "Max number of Bh (1156) is reached!");
  }
}

TEST(CoordinateFile, CoordinatesNoFieldCanSpanAreRefusedWithLineAndValue) {
  const struct {
    const char* text;
    const char* error;
  } cases[] = {
      {"0 0\n0 1E60\n",
       ", line 2: the coordinate 1e+60 m lies outside -10000000 to 10000000 m in \"0 1E60\""},
      {"0 3e38\n0 -3e38\n",
       ", line 1: the coordinate 3e+38 m lies outside -10000000 to 10000000 m in \"0 3e38\""},
      {"6500000 6500000\n6500000 6700000\n",
       ", line 2: with this borehole the field spans more than 100000 m in x or y: \"6500000 "
       "6700000\""},
  };
  // Each case is refused at its first offending line, which is quoted, with the coordinate in the
  // reader's own notation (1E60 as 1e+60); the whole list is discarded. In the third case both
  // values are in range, but y spans 200000 m.
  for (const auto& c : cases) {
    TempFile f(c.text);
    const CoordFileResult r = ReadCoordinateFile(f.path(), CoordFormat::XY);
    EXPECT_FALSE(r.ok);
    EXPECT_TRUE(r.bh.empty());
    EXPECT_EQ(r.memoLine, f.path() + c.error);
  }
  // A field in grid coordinates far from the origin is read.
  TempFile far("6500000 1500000\n6500010 1500005\n");
  const CoordFileResult r = ReadCoordinateFile(far.path(), CoordFormat::XY);
  ASSERT_TRUE(r.ok) << r.memoLine;
  // Whole numbers below 2^24 are exact in a 32-bit float, so x at 6500000 and 6500010 gives a span
  // of exactly 10.
  EXPECT_EQ(r.extent.dx, 10.0f);
}

TEST(SpacingSearch, FindsTheSpacingOfAKnownLayout) {
  const IrregularConfig line6{5, "6:6x1, line", 6};
  // Six boreholes on a line at 7.3 m span five gaps, 36.5 m in x, and K is 0 because y never
  // changes.
  const ConfigLayout ref = LayoutConfig(line6, 7.3f, kGround);
  ASSERT_TRUE(ref.laidOut);
  EXPECT_NEAR(ref.extent.dx, 5 * 7.3f, 1e-4);
  EXPECT_EQ(ref.extent.K, 0);
  // The target is the layout's own F, so the search should find 7.3 m again; a status of 0 means
  // no solution.
  const SpacingSearch s = SecantFindSpacing(line6, ref.f.F, kGround);
  EXPECT_NE(s.status, 0);
  EXPECT_NEAR(s.B, 7.3f, 0.01f);
  EXPECT_GE(s.iterations, 2);
  EXPECT_EQ(s.trace.front().first, 1.0f);
  EXPECT_EQ(s.trace[1].first, 10.0f);
  // A target no spacing reaches (F above that of 1 m) gives no solution.
  EXPECT_EQ(SecantFindSpacing(line6, 100.0, kGround).status, 0);
}

TEST(FindAll, SkipsConfigurationZeroFiltersByCountAndDoesNotDependOnThreads) {
  std::vector<IrregularConfig> db = {
      {0, "1:1x1, single", 1},      {5, "6:6x1, line", 6},        {6, "7:7x1, line", 7},
      {240, "6:3x2, rectangle", 6}, {241, "8:4x2, rectangle", 8}, {242, "9:3x3, rectangle", 9},
  };
  // An irregular 6-borehole field
  const std::vector<BoreholePos> field = {{0, 0}, {6, 1}, {13, 0}, {1, 7}, {7, 8}, {12, 6}};
  const double F = InterferenceF(field, kGround).F;
  // x spans 13 and y spans 8, so K is 8 / 13.
  const float K = ExtentOf(field).K;
  // Count 6 with tolerance 0 keeps only the six-borehole entries; the last argument is the number
  // of threads.
  const FindAllResult one = FindAllRegular(db, 6, 0, F, K, kGround, 1);
  ASSERT_EQ(one.tried, 2);  // 5 and 240
  ASSERT_EQ(one.rows.size(), 2u);
  EXPECT_EQ(one.rows[0].cfg.recNum, 5);
  EXPECT_EQ(one.rows[1].cfg.recNum, 240);
  EXPECT_EQ(one.rows[one.best].cfg.recNum, 240);  // 3x2 is nearer K 8/13 than a line
  // Tolerance 2 admits 4 to 8 boreholes: entries 5, 6, 240 and 241; entry 242 holds 9 and is left
  // out.
  const FindAllResult wide = FindAllRegular(db, 6, 2, F, K, kGround, 1);
  EXPECT_EQ(wide.tried, 4);  // 0 is never tried
  const FindAllResult four = FindAllRegular(db, 6, 2, F, K, kGround, 4);
  ASSERT_EQ(four.rows.size(), wide.rows.size());
  // With four threads the rows keep the database order, and their values are equal exactly, not
  // just near.
  for (std::size_t i = 0; i < wide.rows.size(); ++i) {
    EXPECT_EQ(four.rows[i].cfg.recNum, wide.rows[i].cfg.recNum);
    EXPECT_EQ(four.rows[i].search.B, wide.rows[i].search.B);
    EXPECT_EQ(four.rows[i].F, wide.rows[i].F);
  }
  EXPECT_EQ(four.best, wide.best);
  // Stop from the progress callback: no rows.
  const FindAllResult stopped =
      FindAllRegular(db, 6, 2, F, K, kGround, 2, [](int, int) { return false; });
  // A callback that returns false stops the search, and no partial rows are returned.
  EXPECT_TRUE(stopped.stopped);
  EXPECT_TRUE(stopped.rows.empty());
}

// Without a thread count the search runs on the CPUs the process may use (its CPU set, as
// `taskset` or a container narrow it), not on the machine's cores: narrowed to one CPU, it
// starts no thread beside the caller's.
TEST(FindAll, WithoutAThreadCountUsesTheUsableCpusOnly) {
  // 20000 copies of one configuration keep the search running long enough for any extra thread to
  // be seen.
  const std::vector<IrregularConfig> db(20000, {240, "6:3x2, rectangle", 6});
  const std::vector<BoreholePos> field = {{0, 0}, {6, 1}, {13, 0}, {1, 7}, {7, 8}, {12, 6}};
  const double F = InterferenceF(field, kGround).F;
  // Counts the process's threads as the entries of /proc/self/task, one per thread on Linux.
  auto threads = [] {
    return std::distance(std::filesystem::directory_iterator("/proc/self/task"),
                         std::filesystem::directory_iterator());
  };
  test::NarrowedCpus one(1);
  ASSERT_TRUE(one.narrowed());
  const auto before = threads();
  long most = 0;
  int calls = 0;
  const FindAllResult r = FindAllRegular(db, 6, 0, F, ExtentOf(field).K, kGround, 0, [&](int, int) {
    // Samples the thread count on every 64th progress call, while the search is running.
    if (calls++ % 64 == 0) most = std::max(most, static_cast<long>(threads()));
    return true;
  });
  EXPECT_EQ(r.rows.size(), db.size());
  EXPECT_EQ(most, before);
}

TEST(ExportCheck, SpacingMustSuitTheDepth) {
  struct Case {
    int config;
    double B;
    ExportCheck want;
  };
  // With 100 as the third argument, configuration 5 refuses below a limit between 1 and 2 m and
  // above one between 50 and 60 m; configuration 0 takes any spacing.
  const Case cases[] = {{5, 1, ExportCheck::TooSmall}, {5, 2, ExportCheck::Ok},
                        {5, 50, ExportCheck::Ok},      {5, 60, ExportCheck::TooLarge},
                        {0, 1, ExportCheck::Ok},       {0, 600, ExportCheck::Ok}};
  for (const Case& c : cases)
    EXPECT_EQ(CheckExportSpacing(c.config, c.B, 100), c.want) << c.config << " " << c.B;
}

TEST(RowPrefix, NumberAndNameInTwentySixCharacters) {
  // The number takes four characters, then comes a blank, then the name without its leading
  // blanks, padded to 26: "283 " and the 17-character name leave four trailing blanks.
  EXPECT_EQ(RowPrefix(283, "  12:4x3, rectangle  "), "283  12:4x3, rectangle    ");
  // Both parts are cut to fit: 12345 keeps "1234", and the name keeps its first 21 characters.
  EXPECT_EQ(RowPrefix(12345, "a very long configuration name"), "1234 a very long configura");
  EXPECT_EQ(RowPrefix(12345, "a very long configuration name").size(), 26u);
}

}  // namespace
}  // namespace jyx
