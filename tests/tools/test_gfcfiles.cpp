/*
 * Checks the generator of the g-function source files against the database's configuration table.
 * DatabaseConfigs gives the configurations in record order, each with a file name, a display name
 * and its grid cells. SourceText prints a configuration together with the g values ComputeGValues
 * finds for it. Parse reads that text back into the name and, per block, the borehole count, the
 * B/H value and the points, so the layout can be checked and a fresh text compared with a
 * committed one field by field. ColumnBH supplies the B/H expected of each block.
 */
#include <gtest/gtest.h>

#include <charconv>
#include <fstream>
#include <sstream>

#include "engine/configgrids.h"
#include "tools/gfcfiles.h"

namespace jyx::gfc {
namespace {

TEST(GfcFiles, DatabaseOrderNamesAndFiles) {
  const auto all = DatabaseConfigs();
  // The record number is the position in this list, so the spot rows below hold only while the
  // list keeps both its length and its order.
  ASSERT_EQ(all.size(), 798u);
  struct Row {
    int rec;
    const char* file;
    const char* name;
  };
  const Row rows[] = {
      {0, "gf000.gfc", "1:1x1, single borehole"},   {1, "gf002.gfc", "2:2x1, line"},
      {20, "gf021.gfc", "21:21x1, line"},           {21, "gf201.gfc", "3:2x2, L-shape"},
      {65, "gf245.gfc", "19:10x10, L-shape"},       {66, "gf501.gfc", "8:3x3, L2-shape"},
      {101, "gf536.gfc", "36:10x10, L2-shape"},     {102, "gf301.gfc", "5:3x2, U-shape"},
      {110, "gf309.gfc", "7:3x3, U-shape"},         {173, "gf372.gfc", "28:10x10, U-shape"},
      {174, "gf401.gfc", "8:3x3, open rectangle"},  {232, "gf459.gfc", "42:13x10, open rectangle"},
      {233, "gfr001.gfc", "4:2x2, rectangle"},      {242, "gfr010.gfc", "22:11x2, rectangle"},
      {747, "gfr515.gfc", "400:20x20, rectangle"},  {748, "gfr601.gfc", "441:21x21, rectangle"},
      {761, "gfr614.gfc", "1156:34x34, rectangle"}, {762, "gfr701.gfc", "450:30x15, rectangle"},
      {772, "gfr801.gfc", "363:33x11, rectangle"},  {781, "gfr901.gfc", "484:44x11, rectangle"},
      {788, "gfs001.gfc", "500:50x10, rectangle"},  {794, "gfs101.gfc", "432:24x18, rectangle"},
      {797, "gfs104.gfc", "972:36x27, rectangle"},
  };
  for (const auto& r : rows) {
    EXPECT_EQ(all[r.rec].fileName, r.file) << r.rec;
    EXPECT_EQ(all[r.rec].name, r.name) << r.rec;
  }
  // Every name reads back into its own borehole count, and 33 x 11 is only
  // in the large 1:3 family.
  int count33x11 = 0;
  // Each name must parse with ReadConfigName, and its borehole count is compared with the cells of
  // the same entry, so a name and a grid that disagree show up here.
  for (const auto& c : all) {
    const auto info = ReadConfigName(c.name);
    ASSERT_TRUE(info) << c.name;
    EXPECT_EQ(info->numbh, static_cast<int>(c.cells.size())) << c.name;
    EXPECT_LE(c.name.size(), 50u);
    if (info->N1 == 33 && info->N2 == 11) ++count33x11;
  }
  EXPECT_EQ(count33x11, 1);
}

// Reads a source back: the name, then per block the count, B/H, point count
// and the points.
struct Parsed {
  std::string name;
  std::vector<int> counts;
  std::vector<double> bh;
  std::vector<std::vector<std::pair<double, double>>> points;
};

Parsed Parse(const std::string& text) {
  Parsed p;
  std::istringstream in(text);
  std::getline(in, p.name);
  std::string line;
  // Succeeds only when the whole string is consumed, so a trailing character fails the check; v
  // may be an int or a double, whichever from_chars is given.
  auto num = [](const std::string& s, auto& v) {
    auto r = std::from_chars(s.data(), s.data() + s.size(), v);
    return r.ec == std::errc() && r.ptr == s.data() + s.size();
  };
  while (std::getline(in, line)) {
    const auto sp = line.find(' ');
    int count = 0, n = 0;
    double bh = 0;
    EXPECT_TRUE(num(line.substr(0, sp), count) && num(line.substr(sp + 1), bh)) << line;
    std::getline(in, line);
    EXPECT_TRUE(num(line, n)) << line;
    std::vector<std::pair<double, double>> pts;
    // The loop also stops at the end of the input, so a cut-off block keeps fewer points than its
    // stated count, and the size checks of the tests report it.
    for (int i = 0; i < n && std::getline(in, line); ++i) {
      const auto s2 = line.find(' ');
      double x = 0, g = 0;
      EXPECT_TRUE(num(line.substr(0, s2), x) && num(line.substr(s2 + 1), g)) << line;
      pts.push_back({x, g});
    }
    p.counts.push_back(count);
    p.bh.push_back(bh);
    p.points.push_back(std::move(pts));
  }
  return p;
}

TEST(GfcFiles, SourceTextLayout) {
  const auto all = DatabaseConfigs();
  for (int rec : {0, 1}) {
    const auto& c = all[rec];
    const auto p = Parse(SourceText(c, ComputeGValues(c)));
    EXPECT_EQ(p.name, c.name);
    // Record 0 is expected to carry one block and record 1 eight, each block at the B/H of
    // ColumnBH with the same index.
    const size_t blocks = rec == 0 ? 1 : 8;
    ASSERT_EQ(p.counts.size(), blocks);
    for (size_t b = 0; b < blocks; ++b) {
      EXPECT_EQ(p.counts[b], static_cast<int>(c.cells.size()));
      EXPECT_DOUBLE_EQ(p.bh[b], ColumnBH()[b]);
      ASSERT_EQ(p.points[b].size(), 27u);
      EXPECT_EQ(p.points[b].front().first, -8.5);
      EXPECT_EQ(p.points[b].back().first, 3.5);
      // Both the abscissae and the g values must rise strictly from one point to the next.
      for (size_t i = 1; i < 27; ++i) {
        EXPECT_GT(p.points[b][i].first, p.points[b][i - 1].first);
        EXPECT_GT(p.points[b][i].second, p.points[b][i - 1].second);
      }
    }
  }
}

// A missing file gives an empty string, which the test below turns into a failure naming the file.
std::string ReadFile(const std::string& path) {
  std::ifstream f(path, std::ios::binary);
  std::stringstream s;
  s << f.rdbuf();
  return s.str();
}

TEST(GfcFiles, CommittedSourcesRegenerate) {
  const std::string src = JYX_TEST_SOURCE_DIR;
  const auto all = DatabaseConfigs();
  // single, a line, an L, an L2, a U, an open rectangle, a rectangle
  for (int rec : {0, 3, 22, 66, 102, 174, 234}) {
    const auto& c = all[rec];
    const std::string committed = ReadFile(src + "/data/gfc/" + c.fileName);
    ASSERT_FALSE(committed.empty()) << c.fileName;
    const std::string fresh = SourceText(c, ComputeGValues(c));
    // An identical text settles the record without parsing; only a difference leads to the
    // field-by-field comparison.
    if (fresh == committed) continue;
    // Another maths library may round the last printed digit the other way: the layout
    // must still match exactly and every g value within one unit of its last digit.
    const Parsed a = Parse(fresh), b = Parse(committed);
    EXPECT_EQ(a.name, b.name) << c.fileName;
    EXPECT_EQ(a.counts, b.counts) << c.fileName;
    EXPECT_EQ(a.bh, b.bh) << c.fileName;
    ASSERT_EQ(a.points.size(), b.points.size()) << c.fileName;
    for (size_t k = 0; k < a.points.size(); ++k) {
      ASSERT_EQ(a.points[k].size(), b.points[k].size()) << c.fileName;
      for (size_t i = 0; i < a.points[k].size(); ++i) {
        EXPECT_EQ(a.points[k][i].first, b.points[k][i].first) << c.fileName;
        // One unit of the last printed digit is 1e-4; the extra hundredth absorbs the binary
        // rounding of the two parsed values.
        EXPECT_NEAR(a.points[k][i].second, b.points[k][i].second, 1.01e-4) << c.fileName;
      }
    }
  }
}

}  // namespace
}  // namespace jyx::gfc
