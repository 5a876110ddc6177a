#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

#include <bit>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <random>
#include <vector>

#include "bench/syntheticgfunc.h"
#include "document/documentstate.h"
#include "engine/ansitext.h"
#include "engine/filenames.h"
#include "tests/engine/gfunctestdb.h"
#include "tests/support/recordingui.h"

namespace jyx {
namespace {

namespace fs = std::filesystem;
using test::RecordingUi;
using test::SampleRecord;
using test::TempFolder;
using test::WriteRecords;

constexpr double kS = 1.0 / (2 * 3.1415927 * 3.5);  // 1/(2 pi k), default ground

struct Fixture {
  std::unique_ptr<DocumentState> s = std::make_unique<DocumentState>();
  RecordingUi ui;
  Fixture() { s->ui = &ui; }
};

void PutF(std::uint8_t* p, float f) { std::memcpy(p, &f, 4); }  // test hosts are little-endian
void PutI(std::uint8_t* p, std::int32_t i) { std::memcpy(p, &i, 4); }

TEST(GfuncRecord, DecodesTheStoredLayoutByteByByte) {
  TGfuncRecordBytes b{};
  const char name[] = "\x80 3 x 2\xE9";  // euro sign ... e acute, in the ANSI code page
  b[0] = 8;
  std::memcpy(&b[1], name, 8);
  std::memcpy(&b[9], "garbage", 7);  // after the length: ignored
  b[51] = 0x5A;                      // the unused byte
  PutI(&b[52], 6);
  for (int c = 0; c < 8; ++c) PutF(&b[56 + 4 * c], 0.05f * float(c + 1));
  PutI(&b[88], 27);
  // point p, column c at 92 + ((p-1)*8 + (c-1))*4, g values 864 bytes further
  PutF(&b[92 + ((3 - 1) * 8 + (2 - 1)) * 4], -1.5f);
  PutF(&b[956 + ((27 - 1) * 8 + (8 - 1)) * 4], 42.0f);

  TGfuncRecord r = DecodeGfuncRecord(b.data());
  EXPECT_EQ(r.rName, "\u20AC 3 x 2\u00E9");
  EXPECT_EQ(r.rNumberOfBoreholes, 6);
  EXPECT_FLOAT_EQ(r.rBHValue[7], 0.4f);
  EXPECT_EQ(r.rNumberOfGValues, 27);
  EXPECT_EQ(r.rXvalue[2][1], -1.5f);
  EXPECT_EQ(r.rGvalue[26][7], 42.0f);

  // Encoding gives the same bytes back, the ignored ones as zeros.
  TGfuncRecordBytes again;
  EncodeGfuncRecord(r, again);
  std::memset(&b[9], 0, 7);
  b[51] = 0;
  EXPECT_EQ(again, b);
}

TEST(GfuncRecord, NamesAreCutToFiftyAnsiBytes) {
  TGfuncRecord r = SampleRecord(std::string(60, 'x') + "\u00E9", 1);
  TGfuncRecordBytes b;
  EncodeGfuncRecord(r, b);
  EXPECT_EQ(b[0], 50);
  EXPECT_EQ(Utf8ToAnsi("a\u00E9\u20AC\u4E00"), "a\xE9\x80?");
  EXPECT_EQ(AnsiToUtf8("\x81\xFF"), "\u0081\u00FF");
}

TEST(GfuncDatabase, MissingFileShowsTheInstallationHint) {
  Fixture f;
  TempFolder dir;
  f.s->env.paths.WorkDir = dir.dir();
  f.s->env.gf.GfuncLoaded = true;
  f.s->env.gf = ReadGfuncDatabase(f.s->env.paths.WorkDir, f.s->ui->messages());
  EXPECT_FALSE(f.s->env.gf.GfuncLoaded);
  ASSERT_EQ(f.ui.boxes.size(), 1u);
  std::string upper = dir.dir() + "GFUNC4.JYX";
  for (char& c : upper) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  EXPECT_EQ(f.ui.boxes[0].text, "File " + upper +
                                    " not found!\n\r\n\rPlease see section \"installation\" in the "
                                    "manual.\n\r\n\r");
  EXPECT_EQ(f.ui.boxes[0].kind, MsgKind::Information);
}

// A database name that is there but cannot be opened is not "not found": the message says
// it could not be read and names the system's reason; a named pipe in its place is refused
// at once, never opened to wait for a writer.
TEST(GfuncDatabase, AFileThatCannotBeOpenedNamesTheSystemsReason) {
  struct Case {
    const char* what;
    std::function<void(const fs::path& folder)> make;
    std::string reason;
  };
  const std::vector<Case> cases = {
      {"named pipe", [](const fs::path& d) { ::mkfifo((d / "gfunc4.jyx").c_str(), 0600); },
       "not a regular file"},
      {"folder", [](const fs::path& d) { fs::create_directory(d / "gfunc4.jyx"); },
       "not a regular file"},
      {"link loop", [](const fs::path& d) { fs::create_symlink("gfunc4.jyx", d / "gfunc4.jyx"); },
       "Too many levels of symbolic links"},
  };
  for (const Case& c : cases) {
    Fixture f;
    TempFolder dir;
    c.make(dir.path());
    f.s->env.gf = ReadGfuncDatabase(dir.dir(), f.s->ui->messages());
    EXPECT_FALSE(f.s->env.gf.GfuncLoaded) << c.what;
    ASSERT_EQ(f.ui.boxes.size(), 1u) << c.what;
    std::string upper = dir.dir() + "GFUNC4.JYX";
    for (char& ch : upper) ch = static_cast<char>(std::toupper(static_cast<unsigned char>(ch)));
    EXPECT_EQ(f.ui.boxes[0].text.substr(0, f.ui.boxes[0].text.find('\n')),
              "File " + upper + " could not be read (" + c.reason + ")!")
        << c.what;
  }
  // A data folder that may not be read (only where permissions hold: not for root).
  if (::geteuid() != 0) {
    Fixture f;
    TempFolder dir;
    fs::create_directories(dir.path() / "data");
    WriteRecords(dir.path() / "data" / "gfunc4.jyx", {SampleRecord("1", 1, 1)});
    fs::permissions(dir.path() / "data", fs::perms::none);
    f.s->env.gf = ReadGfuncDatabase((dir.path() / "data").string() + "/", f.s->ui->messages());
    fs::permissions(dir.path() / "data", fs::perms::owner_all);
    ASSERT_EQ(f.ui.boxes.size(), 1u);
    EXPECT_NE(f.ui.boxes[0].text.find(" could not be read (Permission denied)!"), std::string::npos)
        << f.ui.boxes[0].text;
  }
}

TEST(GfuncDatabase, ReadsEveryRecord) {
  Fixture f;
  TempFolder dir;
  WriteRecords(dir.path() / "gfunc4.jyx",
               {SampleRecord("1", 1, 1), SampleRecord("2", 2, 27), SampleRecord("3", 1156)});
  f.s->env.gf = ReadGfuncDatabase(dir.dir(), f.s->ui->messages());
  EXPECT_TRUE(f.ui.boxes.empty());
  EXPECT_TRUE(f.s->env.gf.GfuncLoaded);
  EXPECT_EQ(f.s->env.gf.GfuncLastRec, 2);
  EXPECT_EQ(f.s->env.gf.GfuncDB[1].rNumberOfGValues, 27);
  EXPECT_EQ(f.s->env.gf.GfuncDB[2].rName, "3");
  EXPECT_EQ(f.s->env.gf.GfuncDB[2].rNumberOfBoreholes, 1156);  // the largest field is accepted
}

TEST(GfuncDatabase, FoundWhateverTheCaseOfItsName) {
  Fixture f;
  TempFolder dir;
  WriteRecords(dir.path() / "GFUNC4.JYX", {SampleRecord("1", 1, 1), SampleRecord("2", 2, 27)});
  f.s->env.gf = ReadGfuncDatabase(dir.dir(), f.s->ui->messages());
  EXPECT_TRUE(f.ui.boxes.empty());
  EXPECT_TRUE(f.s->env.gf.GfuncLoaded);
  EXPECT_EQ(f.s->env.gf.GfuncLastRec, 1);
}

TEST(FileNames, ExactNameFirstThenAnyCaseSortedThenTheNameAsAsked) {
  TempFolder dir;
  const std::string d = dir.dir();
  EXPECT_EQ(FindFileAnyCase(d, "cond.txt"), d + "cond.txt");  // nothing there
  EXPECT_FALSE(FileExistsAnyCase(d, "cond.txt"));
  std::ofstream(d + "Cond.txt") << "x";
  std::ofstream(d + "COND.TXT") << "x";
  EXPECT_EQ(FindFileAnyCase(d, "cond.txt"), d + "COND.TXT");  // sorted: upper case first
  std::ofstream(d + "cond.txt") << "x";
  EXPECT_EQ(FindFileAnyCase(d, "cond.txt"), d + "cond.txt");
  std::filesystem::create_directory(d + "HEATCAP.TXT");  // a folder is no list file
  EXPECT_FALSE(FileExistsAnyCase(d, "heatcap.txt"));
}

TEST(GfuncDatabase, DamagedFilesAreRefusedWithAMessage) {
  struct Case {
    const char* what;
    std::function<void(std::vector<TGfuncRecord>&)> damage;
    std::size_t extraBytes;
    const char* expected;
  };
  auto one = [](auto fn) { return std::function<void(std::vector<TGfuncRecord>&)>(fn); };
  const Case cases[] = {
      {"empty", one([](auto& v) { v.clear(); }), 0, "is empty"},
      {"partial record", one([](auto&) {}), 100, "not a multiple of 1820"},
      {"too many records", one([](auto& v) { v.resize(1497, SampleRecord("x", 2)); }), 0,
       "at most 1496"},
      {"28 points", one([](auto& v) { v[1].rNumberOfGValues = 28; }), 0, "record 1: 28 points"},
      {"no points", one([](auto& v) { v[1].rNumberOfGValues = 0; }), 0, "record 1: 0 points"},
      // A negative count once ran to "status OK" with a negative total length.
      {"negative borehole count", one([](auto& v) { v[1].rNumberOfBoreholes = -5; }), 0,
       "record 1: -5 boreholes (1 to 1156 allowed)"},
      {"no borehole", one([](auto& v) { v[0].rNumberOfBoreholes = 0; }), 0,
       "record 0: 0 boreholes"},
      {"more boreholes than 34 x 34", one([](auto& v) { v[1].rNumberOfBoreholes = 1157; }), 0,
       "record 1: 1157 boreholes"},
      {"time not ascending", one([](auto& v) { v[0].rXvalue[3][0] = -3.0f; }), 0,
       "record 0: ln(t/ts) values not ascending"},
      {"g not a number", one([](auto& v) { v[1].rGvalue[4][7] = std::nanf(""); }), 0,
       "record 1: g value not a number"},
      {"B/H not ascending", one([](auto& v) { v[1].rBHValue[3] = 0.1f; }), 0,
       "record 1: B/H columns not ascending"},
      {"B/H below 0.5", one([](auto& v) {
         v[1].rBHValue[7] = 0.45f;
         v[1].rBHValue[6] = 0.42f;
       }),
       0, "record 1: B/H columns end below 0.5"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Fixture f;
    TempFolder dir;
    std::vector<TGfuncRecord> recs = {SampleRecord("1", 1), SampleRecord("2", 2)};
    c.damage(recs);
    WriteRecords(dir.path() / "gfunc4.jyx", recs);
    if (c.extraBytes) {
      std::ofstream(dir.path() / "gfunc4.jyx", std::ios::binary | std::ios::app)
          << std::string(c.extraBytes, '\0');
    }
    f.s->env.gf = ReadGfuncDatabase(dir.dir(), f.s->ui->messages());
    EXPECT_FALSE(f.s->env.gf.GfuncLoaded);
    EXPECT_TRUE(f.s->env.gf.GfuncDB.empty());  // nothing of a damaged file is taken
    EXPECT_EQ(f.s->env.gf.GfuncLastRec, -1);
    ASSERT_EQ(f.ui.boxes.size(), 1u);
    EXPECT_NE(f.ui.boxes[0].text.find(c.expected), std::string::npos) << f.ui.boxes[0].text;
    EXPECT_NE(f.ui.boxes[0].text.find("GFUNC4.JYX"), std::string::npos);
  }
}

// A file far beyond the capacity is refused by its size before anything is read: a
// sparse 1.8 GB file once took 30 s and 2.1 GB of memory before its record count was
// named.
TEST(GfuncDatabase, AHugeFileIsRefusedByItsSizeWithoutBeingRead) {
  struct Case {
    std::uintmax_t size;
    const char* expected;
  };
  const Case cases[] = {
      {std::uintmax_t(1000000) * 1820, "holds 1000000 records (at most 1496 allowed)"},
      {std::uintmax_t(1000000) * 1820 + 7,
       "has a size of 1820000007 bytes, not a multiple of 1820"},
      {std::uintmax_t(1497) * 1820, "holds 1497 records (at most 1496 allowed)"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.expected);
    Fixture f;
    TempFolder dir;
    const auto path = dir.path() / "gfunc4.jyx";
    std::ofstream(path, std::ios::binary).put('\0');
    std::filesystem::resize_file(path, c.size);  // sparse: no disk space taken
    rusage before{};
    ::getrusage(RUSAGE_SELF, &before);
    f.s->env.gf = ReadGfuncDatabase(dir.dir(), f.s->ui->messages());
    rusage after{};
    ::getrusage(RUSAGE_SELF, &after);
    EXPECT_FALSE(f.s->env.gf.GfuncLoaded);
    ASSERT_EQ(f.ui.boxes.size(), 1u);
    EXPECT_NE(f.ui.boxes[0].text.find(c.expected), std::string::npos) << f.ui.boxes[0].text;
    // The peak memory of the process (kB) did not grow by the file's size.
    EXPECT_LT(after.ru_maxrss - before.ru_maxrss, 64 * 1024);
  }
}

TEST(GfuncDatabase, ColumnsOfTheSingleBoreholeBeyondTheFirstAreNotChecked) {
  Fixture f;
  TempFolder dir;
  TGfuncRecord single = SampleRecord("Single", 1);
  single.rBHValue = {};
  for (auto& row : single.rGvalue) row[5] = std::nanf("");
  WriteRecords(dir.path() / "gfunc4.jyx", {single});
  f.s->env.gf = ReadGfuncDatabase(dir.dir(), f.s->ui->messages());
  EXPECT_TRUE(f.s->env.gf.GfuncLoaded);
}

struct Loaded : Fixture {
  TempFolder dir;
  Loaded() {
    TGfuncRecord single = SampleRecord("  Single, vertical  ", 1, 5);
    TGfuncRecord grid = SampleRecord(" 4, 2 x 2", 4, 5);
    WriteRecords(dir.path() / "gfunc4.jyx", {single, grid});
    s->env.gf = ReadGfuncDatabase(dir.dir(), s->ui->messages());
  }
};

TEST(GfuncConfig, CopiesTheSelectedTablesAndCleansTheName) {
  Loaded f;
  f.s->design.bh.RecNum = 1;
  ASSERT_TRUE(LoadConfigGfunc(f.s->env.gf, f.s->design.bh, f.s->gt, f.s->ui->messages()));
  EXPECT_EQ(f.s->design.bh.ConfigName, "4 2 x 2");
  EXPECT_EQ(f.s->design.bh.NumBoreholes, 4);
  EXPECT_EQ(f.s->gt.NumGValues, 5);
  EXPECT_EQ(f.s->gt.CurBHValue[8], 0.6f);
  EXPECT_EQ(f.s->gt.CurXvalue[5][8], 0.0f);
  EXPECT_EQ(f.s->gt.CurGvalue[5][8], 1.0f + 4 + 7);

  // Configuration 0 takes column 1 only.
  f.s->design.bh.RecNum = 0;
  ASSERT_TRUE(LoadConfigGfunc(f.s->env.gf, f.s->design.bh, f.s->gt, f.s->ui->messages()));
  EXPECT_EQ(f.s->design.bh.ConfigName, "Single vertical");
  EXPECT_EQ(f.s->gt.CurGvalue[1][1], 1.0f);
  EXPECT_EQ(f.s->gt.CurGvalue[1][2], 2.0f);  // left from configuration 1
}

TEST(GfuncConfig, CopiesShareTheDatabaseAndKeepTheirOwnTables) {
  Loaded f;
  const auto copy = std::make_unique<DocumentState>(*f.s);
  EXPECT_TRUE(copy->env.gf.GfuncDB.sharesWith(f.s->env.gf.GfuncDB));
  copy->design.bh.RecNum = 1;
  ASSERT_TRUE(
      LoadConfigGfunc(copy->env.gf, copy->design.bh, copy->gt,
                      copy->ui->messages()));  // selecting a configuration only reads the records
  EXPECT_TRUE(copy->env.gf.GfuncDB.sharesWith(f.s->env.gf.GfuncDB));
  EXPECT_EQ(copy->gt.NumGValues, 5);
  EXPECT_EQ(f.s->gt.NumGValues, 0);  // the tables belong to the copy's run
  copy->env.gf.GfuncDB.edit(0).rName = "changed";
  EXPECT_FALSE(copy->env.gf.GfuncDB.sharesWith(f.s->env.gf.GfuncDB));
  EXPECT_EQ(f.s->env.gf.GfuncDB[0].rName, "  Single, vertical  ");
}

TEST(GfuncConfig, UnknownConfigurationLeavesTheTables) {
  Loaded f;
  f.s->design.bh.RecNum = 2;
  EXPECT_FALSE(LoadConfigGfunc(f.s->env.gf, f.s->design.bh, f.s->gt, f.s->ui->messages()));
  EXPECT_EQ(f.ui.boxes.size(), 1u);
  EXPECT_EQ(f.s->gt.NumGValues, 0);
  Fixture none;  // nothing loaded: no table, no message (start-up already said why)
  EXPECT_FALSE(
      LoadConfigGfunc(none.s->env.gf, none.s->design.bh, none.s->gt, none.s->ui->messages()));
  EXPECT_TRUE(none.ui.boxes.empty());
}

TEST(ExpIntegral, MatchesTheExponentialIntegral) {
  // 5.1.53 is good to 2e-7 absolute, 5.1.56 to 5e-5 relative.
  for (double x : {1e-6, 0.01, 0.3, 1.0}) {
    EXPECT_NEAR(double(ExpIntegralE1(x).value), -std::expint(-x), 3e-7) << x;
    EXPECT_TRUE(ExpIntegralE1(x).defined) << x;
  }
  for (double x : {1.5, 4.0, 20.0})
    EXPECT_NEAR(double(ExpIntegralE1(x).value) / -std::expint(-x), 1.0, 5e-5) << x;
  EXPECT_EQ(double(ExpIntegralE1(1e6).value), 0.0);
  EXPECT_TRUE(std::isinf(double(ExpIntegralE1(0).value)));
  EXPECT_FALSE(ExpIntegralE1(0).defined);
}

TEST(ExpIntegral, TheGfunctionAtAZeroArgumentSaysSo) {
  // A borehole of no radius puts the line source's E1 at 0: the caller shows "x=0!".
  Fixture f;
  f.s->design.ground.ThermCondGround = 2;
  f.s->gt.NumGValues = 0;
  EXPECT_TRUE(std::isinf(GfuncAtTime(f.s->gt, 0.0L, 2.0L, 0.5f, *f.s->ui)));
  EXPECT_EQ(f.ui.boxTexts(), std::vector<std::string>{"x=0!"});
}

struct Prepared : Fixture {
  // Three points at ln(t/ts) = 0, 1, 2 with g = 1, 3, 4 (already in (m·K)/W).
  Prepared() {
    s->gt.NumGValues = 3;
    for (int i = 1; i <= 3; ++i) s->gt.DesignXvalue[i] = float(i - 1);
    s->gt.DesignGvalue[1] = 1;
    s->gt.DesignGvalue[2] = 3;
    s->gt.DesignGvalue[3] = 4;
  }
  /// At rb/H = 0.0005 with the ground's conductivity.
  float at(float x) {
    return GfuncAtTime(s->gt, 0.0005L, s->design.ground.ThermCondGround, x, *s->ui);
  }
};

TEST(GfuncAtTime, CoversLineSourceTableAndTail) {
  Prepared f;
  EXPECT_EQ(f.at(0.0f), 0.0f);
  EXPECT_EQ(f.at(-1.0f), 0.0f);
  // ln x = 0 = first point: line source 0.5/(2 pi k) E1(9 (rb/H)^2 / (4x))
  const double ls = -std::expint(-9 * 0.0005 * 0.0005 / 4) * 0.5 * kS;
  EXPECT_NEAR(f.at(1.0f), ls, 1e-6);
  f.s->gt.GfuncSearchIndex = 0;
  EXPECT_NEAR(f.at(float(std::exp(0.5))), 2.0, 1e-6);
  EXPECT_NEAR(f.at(float(std::exp(1.75))), 3.75, 1e-6);
  EXPECT_EQ(f.s->gt.GfuncSearchIndex, 2);
  EXPECT_EQ(f.at(float(std::exp(2.0))), 4.0f);
  EXPECT_EQ(f.at(1e6f), 4.0f);
}

struct Config : Fixture {
  explicit Config(int recnum) {
    s->design.bh.RecNum = recnum;
    TGfuncRecord r = SampleRecord("x", 4);
    s->gt.NumGValues = r.rNumberOfGValues;
    for (int c = 1; c <= 8; ++c) {
      s->gt.CurBHValue[c] = r.rBHValue[c - 1];
      for (int p = 1; p <= 5; ++p) {
        s->gt.CurXvalue[p][c] = r.rXvalue[p - 1][c - 1];
        s->gt.CurGvalue[p][c] = r.rGvalue[p - 1][c - 1];  // 1 + (p-1) + (c-1)
      }
    }
  }
  /// The depth of 100 m with the ground's conductivity.
  TGfuncDepth depth(float rbh, float BH, bool logInterp, bool debug = false) const {
    return {
        rbh,    BH,       s->design.ground.ThermCondGround, s->design.bh.RecNum, logInterp, debug,
        100.0f, 100 * rbh};
  }
};

TEST(PrepareGfunc, RadiusCorrectionAndBHInterpolation) {
  struct Case {
    const char* what;
    int recnum;
    float simBH;
    float rbh;
    bool logInterp;
    double g1, g2;  // expected DesignGvalue[1], [2] divided by 1/(2 pi k)
  };
  const double l2 = std::log(2.0);
  const Case cases[] = {
      {"single, tabulated radius", 0, 0.3f, 0.0005f, false, 1, 2},
      {"single, twice the radius", 0, 0.3f, 0.001f, false, 1 - l2, 2 - l2},
      {"B/H 0.8 uses the 0.5 column", 4, 0.8f, 0.0005f, false, 7, 8},
      {"B/H on a column", 4, 0.2f, 0.0005f, false, 4, 5},
      {"halfway in ln B/H, linear g", 4, std::sqrt(0.2f * 0.3f), 0.0005f, false, 4.5, 5.5},
      {"halfway in ln B/H, ln g", 4, std::sqrt(0.2f * 0.3f), 0.0005f, true, std::sqrt(20.0),
       std::sqrt(30.0)},
      {"below the first column extrapolates", 4, 0.025f, 0.0005f, false, 0, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Config f(c.recnum);
    PrepareGfunc(f.s->gt, f.depth(c.rbh, c.simBH, c.logInterp), *f.s->ui);
    EXPECT_EQ(f.s->gt.DesignXvalue[1], -4.0f);
    EXPECT_EQ(f.s->gt.DesignXvalue[5], 0.0f);
    EXPECT_NEAR(f.s->gt.DesignGvalue[1], c.g1 * kS, 2e-6);
    EXPECT_NEAR(f.s->gt.DesignGvalue[2], c.g2 * kS, 2e-6);
  }
}

TEST(PrepareGfunc, NonPositiveCorrectedValuesAreZeroWithLogInterpolation) {
  Config f(4);
  // ln b = 4.2: column 4 point 1 gives 4 - 4.2 < 0, point 2 gives 0.8 and 1.8
  PrepareGfunc(f.s->gt, f.depth(float(0.0005 * std::exp(4.2)), std::sqrt(0.2f * 0.3f), true, true),
               *f.s->ui);
  EXPECT_EQ(f.s->gt.DesignGvalue[1], 0.0f);
  EXPECT_NEAR(f.s->gt.DesignGvalue[2], std::sqrt(0.8 * 1.8) * kS, 2e-6);
  ASSERT_EQ(f.ui.trace.size(), 5u);
  EXPECT_EQ(f.ui.trace[0].rfind("Gfunc value set to zero. H=", 0), 0u);
  EXPECT_EQ(f.ui.trace[1].rfind("1:", 0), 0u);
  EXPECT_NE(f.ui.trace[1].find("  2:"), std::string::npos);
  EXPECT_EQ(f.ui.trace[4].rfind("100*rp ", 0), 0u);
}

TEST(MonthlyGfuncTable, FillsEveryMonthTheSimulationReads) {
  for (int years : {0, 1, 3}) {
    SCOPED_TRACE(years);
    Prepared f;
    // Table ends far before the first month: every month takes the last value.
    f.s->gt.DesignXvalue[1] = -30;
    f.s->gt.DesignXvalue[2] = -29;
    f.s->gt.DesignXvalue[3] = -28;
    f.s->design.sim.max_number_of_cycles = years;
    TMonthlyGArray G;
    G.fill(-1.0f);
    f.s->gt.GfuncSearchIndex = 2;
    MonthlyGfuncTable(f.s->gt, 0.0005L, 3.5L, 12 * years, 31536000.0f, 1e9f, *f.s->ui, G);
    const int filled = std::max(1, 12 * years);
    for (int i = 0; i < filled; ++i) EXPECT_EQ(G[i], 4.0f) << i;
    EXPECT_EQ(G[filled], -1.0f);
  }
}

// The benchmarks' synthetic records start on the line source, as real records do: at the
// first point the engine's line source below it meets the record (a jump there would make
// the depth objective jump with the depth), and they rise from there for every count and
// B/H. The line source at ln(t/ts) = x for rb/H = 0.0005 is 0.5 E1(9 (rb/H)^2 / (4 e^x)).
TEST(SyntheticGfunction, StartsOnTheLineSourceAndRises) {
  for (int n : {1, 4, 120}) {
    const TGfuncRecord r = bench::SyntheticRecord("synthetic", n);
    for (int c = 0; c < kGfuncColumns; ++c) {
      const double x = r.rXvalue[0][c];
      const double rbh = 0.0005;
      const double line = -0.5 * std::expint(-9 * rbh * rbh / (4 * std::exp(x)));
      EXPECT_NEAR(r.rGvalue[0][c], line, 2e-3) << n << " " << c;
      for (int p = 1; p < r.rNumberOfGValues; ++p)
        EXPECT_GT(r.rGvalue[p][c], r.rGvalue[p - 1][c]) << n << " " << c << " " << p;
    }
  }
}

TEST(MonthlyGfuncTable, EqualsTheGfunctionMonthByMonthBitForBit) {
  // Random prepared g-functions from a fixed seed whose points begin before, among and
  // after the months (line source, interpolation and the last value all taken), random
  // time scales and periods: the table holds GfuncAtTime of every month, and leaves the
  // search index where the month-by-month calls leave it.
  std::mt19937 rng(39);
  std::uniform_real_distribution<float> u(0, 1);
  for (int round = 0; round < 200; ++round) {
    SCOPED_TRACE(round);
    Prepared f;
    TGfuncTables& t = f.s->gt;
    t.NumGValues = 1 + static_cast<int>(u(rng) * 27);
    float x = -9 + 8 * u(rng), g = 0.05f + u(rng);
    for (int i = 1; i <= t.NumGValues; ++i) {
      t.DesignXvalue[i] = x;
      t.DesignGvalue[i] = g;
      x += 0.05f + u(rng);
      g += 0.3f * u(rng);
    }
    const int months = 1 + static_cast<int>(u(rng) * 1211);
    const float ts = std::exp(10 + 14 * u(rng)), spy = 31536000.0f;
    const long double rbh = 0.0002L + 0.001L * u(rng), k = 0.5L + 4 * u(rng);
    TMonthlyGArray G;
    MonthlyGfuncTable(t, rbh, k, months, spy, ts, *f.s->ui, G);
    const int searchIndex = t.GfuncSearchIndex;
    t.GfuncSearchIndex = 0;
    const long double spyl = spy, tsl = ts;
    for (int i = 0; i < months; ++i) {
      const float one =
          GfuncAtTime(t, rbh, k, static_cast<float>((i + 1) * spyl / 12 / tsl), *f.s->ui);
      ASSERT_EQ(std::bit_cast<std::uint32_t>(G[i]), std::bit_cast<std::uint32_t>(one)) << i;
    }
    EXPECT_EQ(searchIndex, t.GfuncSearchIndex);
  }
}

}  // namespace
}  // namespace jyx
