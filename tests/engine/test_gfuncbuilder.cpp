/*
 * Tests for the g-function database builder. Each test writes synthetic `.gfc` sources into a
 * temporary folder under the names the builder expects. It then runs `BuildGfuncDatabase`, or the
 * window commands, and checks three outputs: the binary database (read back through
 * `ReadGfuncDatabaseFile`), the CR LF list file and the log lines. `Build` keeps the folder and
 * the log together, and each `run` starts a fresh log. The failure cases check that a bad source
 * leaves both previous output files byte for byte and no `.part` file behind. The last test checks
 * a shipped database, if one was built.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <set>
#include <sstream>

#include "document/documentstate.h"
#include "engine/gfuncbuilder.h"
#include "tests/engine/gfunctestdb.h"
#include "tests/support/plantedlinks.h"
#include "tests/support/recordingui.h"

namespace jyx {
namespace {

namespace fs = std::filesystem;
using test::RecordingUi;
using test::TempFolder;

// Every source the builder knows, in database order.
std::vector<std::string> AllSourceNames() {
  // The single borehole comes first, as record 0; every other family follows in the order of the
  // `add` calls, not in alphabetical order.
  std::vector<std::string> v = {"gf000.gfc"};
  auto add = [&](const std::string& prefix, int first, int last, int width) {
    for (int i = first; i <= last; ++i) {
      std::string n = std::to_string(i);
      // The number is zero-padded to `width` digits. For example, `prefix` "gf0", i = 2 and width
      // 2 give "gf002.gfc", and "gfr" with i = 10 and width 3 gives "gfr010.gfc".
      v.push_back(prefix + std::string(width - n.size(), '0') + n + ".gfc");
    }
  };
  add("gf0", 2, 21, 2);
  add("gf2", 1, 45, 2);
  add("gf5", 1, 36, 2);
  add("gf3", 1, 72, 2);
  add("gf4", 1, 59, 2);
  add("gfr", 1, 515, 3);
  add("gfr6", 1, 14, 2);
  add("gfr7", 1, 10, 2);
  add("gfr8", 1, 9, 2);
  add("gfr9", 1, 7, 2);
  add("gfs0", 1, 6, 2);
  add("gfs1", 1, 4, 2);
  // 1 + 20 + 45 + 36 + 72 + 59 + 515 + 14 + 10 + 9 + 7 + 6 + 4 = 798 names. That is why the first
  // `gfr` name lands at record 233 and `gfs104` at 797.
  return v;
}

// The name of a source's configuration: its file stem and a tail that makes it longer
// than the list's 25 characters; the single borehole's is short.
std::string SourceName(const std::string& file) {
  if (file == "gf000.gfc") return "Single";
  // For example, "gf002.gfc" gives "gf002 configuration with a long name", which is 36 characters;
  // the list cuts it to its first 25.
  return file.substr(0, file.size() - 4) + " configuration with a long name";
}

// A non-empty `body` replaces the generated blocks, so the failure cases control every line after
// the name line.
void WriteSource(const fs::path& dir, const std::string& file, const std::string& body = {}) {
  std::ofstream f(dir / file, std::ios::binary);
  f << SourceName(file) << "\r\n";
  if (!body.empty()) {
    f << body;
    return;
  }
  // Each block is a header line holding the borehole count and the B/H value 0.1·j, then the point
  // count 3, then three lines of ln(t/ts) and g. The trailing text on these lines must be ignored
  // by the parser. Block j gives the g values j, j+1.5 and j+2 at -3.5, -2 and 0.5; for j = 8 that
  // puts 10 at point 3 of column 8.
  const int blocks = file == "gf000.gfc" ? 1 : 8;
  for (int j = 1; j <= blocks; ++j) {
    f << "  " << (blocks == 1 ? 1 : 4) << " " << 0.1 * j << "   boreholes and B/H\r\n";
    f << "3\r\n";
    f << "-3.5 " << j << "\r\n-2 " << j + 1 << ".5 more text\r\n+0.5e0 " << j + 2 << "\r\n";
  }
}

void WriteSources(const fs::path& dir, const std::set<std::string>& skip = {}) {
  for (const auto& n : AllSourceNames())
    if (!skip.count(n)) WriteSource(dir, n);
}

// Splits on CR LF only, so a bare LF stays inside a line. A final CR LF adds no empty line, and
// text after the last CR LF becomes the last line. The tests also use this split to compare binary
// files.
std::vector<std::string> ReadLines(const fs::path& p) {
  std::ifstream f(p, std::ios::binary);
  std::string all((std::istreambuf_iterator<char>(f)), std::istreambuf_iterator<char>());
  std::vector<std::string> lines;
  std::size_t pos = 0;
  while (pos < all.size()) {
    std::size_t e = all.find("\r\n", pos);
    if (e == std::string::npos) {
      lines.push_back(all.substr(pos));
      break;
    }
    lines.push_back(all.substr(pos, e - pos));
    pos = e + 2;
  }
  return lines;
}

struct Build {
  TempFolder dir;
  std::vector<std::string> log;
  GfuncBuildResult run() {
    log.clear();
    // The temporary folder is passed for both folder arguments.
    return BuildGfuncDatabase(dir.dir(), dir.dir(),
                              [this](const std::string& l) { log.push_back(l); });
  }
};

TEST(GfuncBuilder, BuildsEveryConfigurationInDatabaseOrder) {
  Build b;
  WriteSources(b.dir.path());
  GfuncBuildResult r = b.run();
  ASSERT_TRUE(r.ok) << r.error;
  EXPECT_EQ(r.records, 798);
  EXPECT_EQ(b.log.back(), "Size=798");
  // Each record takes 1820 bytes, so the file size alone checks the record count.
  EXPECT_EQ(fs::file_size(b.dir.path() / "gfunc_out.jyx"), 798u * 1820u);

  TGfuncDatabase db;
  ASSERT_EQ(ReadGfuncDatabaseFile((b.dir.path() / "gfunc_out.jyx").string(), db), "");
  // Record number -> source: one leading zero for 1-digit numbers, and for 2-digit ones
  // in the rectangular family.
  const std::pair<int, const char*> where[] = {
      {0, "Single"},   {1, "gf002"},    {20, "gf021"},   {21, "gf201"},   {66, "gf501"},
      {102, "gf301"},  {174, "gf401"},  {233, "gfr001"}, {242, "gfr010"}, {332, "gfr100"},
      {747, "gfr515"}, {748, "gfr601"}, {762, "gfr701"}, {772, "gfr801"}, {781, "gfr901"},
      {788, "gfs001"}, {797, "gfs104"}};
  // `rfind(stem, 0) == 0` holds only when the name begins with `stem`.
  for (auto [rec, stem] : where) EXPECT_EQ(db.GfuncDB[rec].rName.rfind(stem, 0), 0u) << rec;

  const TGfuncRecord& single = db.GfuncDB[0];
  EXPECT_EQ(single.rNumberOfGValues, 3);
  EXPECT_EQ(single.rGvalue[1][0], 2.5f);
  EXPECT_EQ(single.rXvalue[2][0], 0.5f);
  EXPECT_EQ(single.rGvalue[0][1], 0.0f);  // columns 2..8 of the single borehole: zero
  const TGfuncRecord& grid = db.GfuncDB[400];
  EXPECT_EQ(grid.rNumberOfBoreholes, 4);
  EXPECT_FLOAT_EQ(grid.rBHValue[7], 0.8f);
  EXPECT_EQ(grid.rGvalue[2][7], 10.0f);
  EXPECT_EQ(grid.rXvalue[3][0], 0.0f);  // beyond the point count: zero

  // The log: dashes and caption per family, file name, then name, count and number.
  const std::string dashes(48, '-');
  EXPECT_EQ(std::vector<std::string>(b.log.begin(), b.log.begin() + 8),
            (std::vector<std::string>{dashes, "SINGLE BOREHOLE", "gf000.gfc", "Single 1  0", dashes,
                                      "LINE CONFIGURATION", "gf002.gfc",
                                      "gf002 configuration with a long name 4  1"}));
  // Here the number of record 748, the first record of the `gfr6` family, is logged with a '#'.
  EXPECT_NE(std::find(b.log.begin(), b.log.end(), "gfr601 configuration with a long name 4  #748"),
            b.log.end());
  EXPECT_NE(std::find(b.log.begin(), b.log.end(), "NEW RECTANGULAR CONFIGURATION"), b.log.end());

  // The list: CR LF lines; the single borehole's name padded to 25, the others cut.
  auto list = ReadLines(b.dir.path() / "gfunc3_text.txt");
  // The single family takes two lines: its caption and its record. Each of the 12 other families
  // adds a blank line and a caption, and the remaining 797 records add one line each.
  ASSERT_EQ(list.size(), 2u + 12 * 2 + 797);
  EXPECT_EQ(list[0], "SINGLE");
  // Names are padded or cut to 25 characters, and the record number follows right-aligned in 6
  // characters.
  EXPECT_EQ(list[1], "Single" + std::string(19, ' ') + "     0");
  EXPECT_EQ(list[2], "");
  EXPECT_EQ(list[3], "LINE CONFIGURATION");
  EXPECT_EQ(list[4], "gf002 configuration with      1");
  EXPECT_NE(std::find(list.begin(), list.end(), "RECTANGULAR CONFIGURATION"), list.end());
  EXPECT_EQ(list.back(), "gfs104 configuration with     797");
  // The database is written under a `.part` name first; after success, no file of that name
  // remains.
  EXPECT_FALSE(fs::exists(b.dir.path() / "gfunc_out.jyx.part"));
}

TEST(GfuncBuilder, OutputFilesLeaveLinksAtTemporaryNamesAlone) {
  Build b;
  WriteSources(b.dir.path());
  test::TempFolder outside;
  // The planted links point into `outside`, and `ExpectUntouched` checks afterwards that the build
  // did not write through them.
  test::PlantedLinks links(b.dir.path(), {"gfunc_out.jyx", "gfunc3_text.txt"}, outside.path());
  const GfuncBuildResult r = b.run();
  ASSERT_TRUE(r.ok) << r.error;
  EXPECT_GT(fs::file_size(b.dir.path() / "gfunc_out.jyx"), 0u);
  EXPECT_GT(fs::file_size(b.dir.path() / "gfunc3_text.txt"), 0u);
  links.ExpectUntouched();
}

TEST(GfuncBuilder, MissingLargeSourceIsSkippedAndLaterNumbersMoveDown) {
  Build b;
  // Leaving out one `gfr6` source is not an error, unlike a missing line source such as
  // `gf203.gfc` below. The build logs the name and goes on.
  WriteSources(b.dir.path(), {"gfr605.gfc"});
  GfuncBuildResult r = b.run();
  ASSERT_TRUE(r.ok) << r.error;
  EXPECT_EQ(r.records, 797);
  EXPECT_NE(std::find(b.log.begin(), b.log.end(), "gfr605.gfc does not exist!!!!!"), b.log.end());
  TGfuncDatabase db;
  ASSERT_EQ(ReadGfuncDatabaseFile((b.dir.path() / "gfunc_out.jyx").string(), db), "");
  // Without `gfr605` every later record moves down one place: `gfr604` stays at 751 and `gfr606`
  // takes 752.
  EXPECT_EQ(db.GfuncDB[751].rName.rfind("gfr604", 0), 0u);
  EXPECT_EQ(db.GfuncDB[752].rName.rfind("gfr606", 0), 0u);
  EXPECT_EQ(db.GfuncDB[760].rName.rfind("gfr614", 0), 0u);
  EXPECT_EQ(db.GfuncDB[796].rName.rfind("gfs104", 0), 0u);
}

TEST(GfuncBuilder, FailedBuildKeepsThePreviousDatabase) {
  struct Case {
    const char* what;
    const char* file;
    const char* body;  // nullptr: the file is missing
    const char* expected;
  };
  const Case cases[] = {
      {"missing line source", "gf203.gfc", nullptr, "gf203.gfc not found"},
      {"unreadable number", "gf010.gfc", "4 0.1\r\n2\r\n-3 1.0\r\n-2 x2.5\r\n",
       "gf010.gfc, line 5: \"x2.5\""},
      {"too many points", "gf010.gfc", "4 0.1\r\n28\r\n", "gf010.gfc, line 3: 28 points"},
      {"ends early", "gf010.gfc", "4 0.1\r\n2\r\n-3 1.0\r\n",
       "gf010.gfc: ends early, after line 4"},
      {"unusable B/H", "gf010.gfc",
       "4 0.1\n1\n-3 1\n4 0.2\n1\n-3 1\n4 0.2\n1\n-3 1\n4 0.3\n1\n-3 1\n4 0.4\n1\n-3 1\n"
       "4 0.5\n1\n-3 1\n4 0.6\n1\n-3 1\n4 0.7\n1\n-3 1\n",
       "gf010.gfc: record 9: B/H columns not ascending"},
      // Blocks of different sizes were once built silently with zeros or cut columns.
      {"fewer points in a later block", "gf010.gfc",
       "4 0.1\n2\n-3 1\n-2 2\n4 0.2\n2\n-3 1\n-2 2\n4 0.3\n1\n-3 1\n",
       "gf010.gfc, line 11: block 3 has 1 points, block 1 has 2"},
      {"more points in a later block", "gf010.gfc", "4 0.1\n1\n-3 1\n4 0.2\n2\n-3 1\n-2 2\n",
       "gf010.gfc, line 6: block 2 has 2 points, block 1 has 1"},
      {"other borehole count in a later block", "gf010.gfc", "4 0.1\n1\n-3 1\n5 0.2\n1\n-3 1\n",
       "gf010.gfc, line 5: block 2 has 5 boreholes, block 1 has 4"},
      {"negative borehole count", "gf010.gfc",
       "-5 0.1\n1\n-3 1\n-5 0.2\n1\n-3 1\n-5 0.3\n1\n-3 1\n-5 0.4\n1\n-3 1\n"
       "-5 0.5\n1\n-3 1\n-5 0.6\n1\n-3 1\n-5 0.7\n1\n-3 1\n-5 0.8\n1\n-3 1\n",
       "gf010.gfc: record 9: -5 boreholes"},
  };
  Build b;
  WriteSources(b.dir.path());
  ASSERT_TRUE(b.run().ok);
  // The output from a good build is kept here, so that each failed run can be compared with it.
  const auto good = ReadLines(b.dir.path() / "gfunc_out.jyx");
  const auto goodList = ReadLines(b.dir.path() / "gfunc3_text.txt");
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    if (c.body)
      WriteSource(b.dir.path(), c.file, c.body);
    else
      fs::remove(b.dir.path() / c.file);
    GfuncBuildResult r = b.run();
    EXPECT_FALSE(r.ok);
    EXPECT_NE(r.error.find(c.expected), std::string::npos) << r.error;
    EXPECT_EQ(ReadLines(b.dir.path() / "gfunc_out.jyx"), good);
    EXPECT_EQ(ReadLines(b.dir.path() / "gfunc3_text.txt"), goodList);
    EXPECT_FALSE(fs::exists(b.dir.path() / "gfunc_out.jyx.part"));
    EXPECT_FALSE(fs::exists(b.dir.path() / "gfunc3_text.txt.part"));
    // Restores the good source so that the next case fails only on its own damage.
    WriteSource(b.dir.path(), c.file);
  }
}

TEST(GfuncBuilder, WindowCommandsAskLogAndCheckRecords) {
  Build b;
  WriteSources(b.dir.path());
  RecordingUi ui;
  std::vector<std::string> log;
  auto toLog = [&](const std::string& l) { log.push_back(l); };

  ui.answers = {MsgAnswer::No};
  // The answer No stops the command before anything is built, and it returns -1.
  EXPECT_EQ(MakeGfuncFile(b.dir.dir(), toLog, ui), -1);
  EXPECT_FALSE(fs::exists(b.dir.path() / "gfunc_out.jyx"));
  EXPECT_EQ(
      ui.boxes.at(0).text,
      "Files *.gfc will be read and gfunc_out.jyx and gfunc3_text.txt will be created. Continue?");

  const int made = MakeGfuncFile(b.dir.dir(), toLog, ui);
  EXPECT_EQ(made, 798);
  EXPECT_EQ(ui.boxes.back().text, "Size=798");

  ui.boxes.clear();
  // Record numbers must lie in 0 to `made` - 1; 798 is one past the end, so only the range message
  // appears.
  CheckGfuncRecordDump(b.dir.dir(), 798, made, toLog, ui);
  EXPECT_EQ(ui.boxTexts(), std::vector<std::string>{"Value for record should be 0-797"});

  log.clear();
  CheckGfuncRecordDump(b.dir.dir(), 1, made, toLog, ui);
  // The record dump gives six header lines, then one line per point; the generated sources have 3
  // points.
  ASSERT_EQ(log.size(), 6u + 3);
  EXPECT_EQ(log[0], "Recnum=1");
  EXPECT_EQ(log[1], "gf002 configuration with a long name");
  EXPECT_EQ(log[2], "4");
  EXPECT_EQ(log[3].rfind("rBHValue[j]:  ", 0), 0u);
  EXPECT_EQ(log[4], "rNumberOfGValues=3");
  EXPECT_EQ(log[5], "rXvalue[i,1]    rGvalue[i,j]");
  EXPECT_EQ(log[6].rfind("1    ", 0), 0u);
}

// The database the build ships, when the sources are in the tree.
TEST(ShippedGfuncDatabase, HoldsEveryConfiguration) {
  const char* bin = std::getenv("JYX_BINARY_DIR");
  // The environment variable takes precedence over the folder fixed at compile time.
  if (bin == nullptr) bin = JYX_TEST_BINARY_DIR;
  const fs::path file = fs::path(bin) / "data" / "folder" / "gfunc4.jyx";
  if (!fs::exists(file)) GTEST_SKIP() << "no database built (no sources in data/gfc)";
  // 798 records × 1820 bytes = 1452360.
  EXPECT_EQ(fs::file_size(file), 1452360u);
  TGfuncDatabase db;
  ASSERT_EQ(ReadGfuncDatabaseFile(file.string(), db), "");
  ASSERT_EQ(db.GfuncLastRec, 797);
  EXPECT_EQ(db.GfuncDB[0].rNumberOfBoreholes, 1);
  // Records 1 to 20 hold 2 to 21 boreholes, one more than their record number.
  for (int i = 1; i <= 20; ++i) EXPECT_EQ(db.GfuncDB[i].rNumberOfBoreholes, i + 1) << i;
  for (int rec = 0; rec <= db.GfuncLastRec; ++rec) {
    const TGfuncRecord& r = db.GfuncDB[rec];
    EXPECT_FALSE(r.rName.empty()) << rec;
    EXPECT_GE(r.rNumberOfBoreholes, 1) << rec;
    // Only column 1 of the single borehole is checked, since its other columns are not filled from
    // its source.
    const int cols = rec == 0 ? 1 : 8;
    for (int c = 0; c < cols; ++c)
      for (int p = 1; p < r.rNumberOfGValues; ++p)
        EXPECT_GE(r.rGvalue[p][c], r.rGvalue[p - 1][c]) << "record " << rec << " column " << c + 1;
  }
  EXPECT_TRUE(fs::exists(file.parent_path() / "Gfunc4.txt"));
}

}  // namespace
}  // namespace jyx
