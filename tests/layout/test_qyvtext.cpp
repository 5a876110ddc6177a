// The external borehole-field program's input text. Expected lines are worked out by
// hand from the design values (loads in MWh per month, hours per month).

#include <gtest/gtest.h>

#include <memory>
#include <random>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "document/defaults.h"
#include "document/documentstate.h"
#include "document/unitswitch.h"
#include "layout/model/qyvtext.h"

namespace jyx::layout {
namespace {

// The default design on configuration 0 with a few monthly loads: January 1.46 MWh
// (2000 W over 730 h), February 0.672 MWh (1000 W over 672 h), March -0.73 MWh
// (injection, 1000 W over 730 h), the rest 0.
TQyvDesign Design() {
  // TQyvDesign counts months from 0, so index 0 is January.
  TQyvDesign d;
  d.ConfigName = "1:1x1, single borehole";
  d.RecordBoreholes = 1;
  d.MonthlyGroundLoad[0] = 1.46;
  d.MonthlyGroundLoad[1] = 0.672;
  d.MonthlyGroundLoad[2] = -0.73;
  return d;
}

std::vector<std::string> Qyv(const TQyvDesign& d, const TQyvOptions& o, TQyvText* out = nullptr) {
  // A new engine with seed 1 on every call makes the random tilt directions repeatable. The fixed
  // "STAMP" replaces the date line, so the lines can be compared exactly.
  std::mt19937 rng(1);
  TQyvText t = CreateQyvText(d, o, "STAMP", rng);
  if (out) *out = t;
  return t.Lines;
}

// Lines of the borehole block: pairs (depth line, position line) after the " 1" line.
std::vector<std::pair<std::string, std::string>> BoreholeLines(const std::vector<std::string>& l) {
  std::vector<std::pair<std::string, std::string>> out;
  for (std::size_t i = 13; i + 1 < l.size() && l[i] != "6"; i += 2)
    out.emplace_back(l[i], l[i + 1]);
  return out;
}

TEST(QyvText, DefaultDesignIsWrittenLineByLine) {
  const std::vector<std::string> expected = {
      "STAMP",
      "1",
      "43200.0",
      "0.055",
      "10",
      "3 0.5 1 1.0 1 2.0 3 4.0 1 8.0 1 16.0 1 32.0 1 64.0 1 128.0 1 256.0",
      "3.5 2.16E006",
      "0 FILE",
      "8",
      "8 0.0171",  // q / lambda = 0.06 / 3.5
      "0 FILE",
      "1",
      " 1",
      "110  5 0",  // depth, Di = 110 / 22, no tilt
      "0  0  0",
      "6",
      "0",
      "0",
      "0",
      "0.0  793584000",  // 25 years of 31536000 s plus 5184000 s
      "2627400.0   2628000.0",
      "3153600000.0 3153600000.0",
      "1",
      "0.0 3153600000.0",
      "0",
      "0",
      "1 22 100Y 0. 0.",
      "2 1Q -2000   0.022",    // 1.46 MWh / 730 h
      "2 1Q -920.55   0.022",  // 0.672 MWh / 730 h = 920.548 W
      "2 1Q 1000   0.022",     // injection
      "1 1Q       0.0 0.0",
      "1 1Q       0.0 0.0",
      "1 1Q       0.0 0.0",
      "1 1Q       0.0 0.0",
      "1 1Q       0.0 0.0",
      "1 1Q       0.0 0.0",
      "1 1Q       0.0 0.0",
      "1 1Q       0.0 0.0",
      "1 1Q       0.0 0.0",
      "END",
      "0"};
  TQyvText t;
  EXPECT_EQ(Qyv(Design(), TQyvOptions{}, &t), expected);
  // The default design writes no error and no warning, and the borehole count comes from the
  // record (1).
  EXPECT_TRUE(t.Error.empty());
  EXPECT_TRUE(t.Warnings.empty());
  EXPECT_EQ(t.BoreholesWritten, 1);
}

TEST(QyvText, CalendarMonthsPeriodPairsAndTrnsys) {
  TQyvDesign d = Design();
  TQyvOptions o;
  o.Use730 = false;
  o.PairSet = 2;
  o.Trnsys = true;
  d.Years = 100;
  const auto l = Qyv(d, o);
  EXPECT_EQ(l[4], "12");
  EXPECT_EQ(l[5], "3 0.1 1 0.2 1 0.5 1 1.0 1 2.0 3 4.0 1 8.0 1 16.0 1 32.0 1 64.0 1 128.0 1 256.0");
  // 100 years × 31536000 s + 5184000 s = 3158784000, which is past the 2147483647 limit of a
  // signed 32-bit int.
  EXPECT_EQ(l[19], "0.0  3158784000");  // beyond 32 bits, exact
  const std::vector<std::string> trnsys = {"4", "1", "1.139E-3 999.2 4.176E6 .591", "1",
                                           "0.0592 0.1678"};
  EXPECT_EQ(std::vector<std::string>(l.begin() + 24, l.begin() + 29), trnsys);
  // With calendar months, January has 744 h, so 1.46 MWh / 744 h gives 1962.37 W.
  EXPECT_EQ(l[32], "2 1Q -1962.4   0.022");  // 1.46 MWh / 744 h = 1962.37 W
  EXPECT_EQ(l[33], "2 1Q -1000   0.022");    // February: 0.672 MWh / 672 h
  d.Years = 25;
  EXPECT_EQ(Qyv(d, o)[19], "0.0  793584000");
}

TEST(QyvText, CommaRewritesNumbersAndWordsOfFixedLines) {
  TQyvOptions o;
  o.Comma = true;
  const auto l = Qyv(Design(), o);
  EXPECT_EQ(l[2], "43200,0");
  EXPECT_EQ(l[3], "0,055");
  EXPECT_EQ(l[5], "3 0,5 1 1,0 1 2,0 3 4,0 1 8,0 1 16,0 1 32,0 1 64,0 1 128,0 1 256,0");
  EXPECT_EQ(l[9], "8 0,0171");
  EXPECT_EQ(l[28], "2 1Q -920,55   0,022");
  const auto dst = CreateDSTText(Design(), o).Lines;
  EXPECT_EQ(dst[10], "0,040 Therm, cond, of insulation");
  // The layer line is not a fixed line: only its numbers change.
  EXPECT_EQ(dst[21],
            "3,5 2,16E006 1000    Therm.cond., heat. capacity, and thickness of each layer");
  // Apart from the layer line, no line of the DST text may keep a decimal point.
  for (std::size_t i = 0; i < dst.size(); ++i) {
    if (i == 21) continue;
    EXPECT_EQ(dst[i].find('.'), std::string::npos) << dst[i];
  }
}

TEST(QyvText, DstVariant) {
  const auto l = CreateDSTText(Design(), TQyvOptions{}).Lines;
  // 28 header lines, 12 months, one separating line and the same 12 months again.
  ASSERT_EQ(l.size(), 28u + 12u + 1u + 12u);
  EXPECT_EQ(l[0], "1    [DST]");
  EXPECT_EQ(l[6], "110");
  EXPECT_EQ(l[7], "10");
  EXPECT_EQ(l[8], "0.055");
  EXPECT_EQ(l[15], "3.99E006");  // 3795 J/(kg K) x 1052 kg/m3 = 3992340
  EXPECT_EQ(l[16], "0  Rb");
  EXPECT_EQ(l[17], "25 years");
  EXPECT_EQ(l[20], "1 Number of layers with different thermal properties");
  EXPECT_EQ(l[21], "3.5 2.16E006 1000    Therm.cond., heat. capacity, and thickness of each layer");
  EXPECT_EQ(l[22], "8  10.0 T1Y T0S ");
  EXPECT_EQ(l[24], "T0S T25Y1D");
  // Months start at 28; the DST variant tests for a negative load only.
  EXPECT_EQ(l[28], "2 T1Q 15.0 2000   0.022");
  EXPECT_EQ(l[29], "2 T2Q 15.0 920.55   0.022");
  EXPECT_EQ(l[30], "1 T3Q 0.0 -1000   0.022");
  EXPECT_EQ(l[31], "2 T4Q 15.0 0   0.022");
  EXPECT_EQ(l[40], "22 T100Y 0.0 0.0 0.0");
  EXPECT_EQ(std::vector<std::string>(l.begin() + 28, l.begin() + 40),
            std::vector<std::string>(l.begin() + 41, l.end()));
}

TEST(QyvText, EnglishUnitsGiveTheSameMonthValuesAsSI) {
  auto s = std::make_unique<DocumentState>();
  SetDefaultInput(*s);
  for (int m = 1; m <= 12; ++m)
    s->win.BaseLoadForm.MonthlyGroundLoad[m] = static_cast<float>(0.25 * m - 1.1);
  const TQyvDesign si = QyvDesignFromState(*s);
  SetToEnglish(*s);  // the tables now hold million Btu
  // Both unit flags are switched so the design is read as English units and converted back.
  s->win.MainForm.SIunits1 = false;
  s->win.MainForm.Englishunits1 = true;
  const TQyvDesign en = QyvDesignFromState(*s);
  for (int m = 0; m < 12; ++m) {
    ASSERT_NE(si.MonthlyGroundLoad[m], 0);
    EXPECT_NEAR(en.MonthlyGroundLoad[m], si.MonthlyGroundLoad[m],
                1e-3 * std::fabs(si.MonthlyGroundLoad[m]))
        << "month " << m + 1;
  }
}

TEST(QyvText, DesignTakesTheRecordOfTheConfiguration) {
  auto s = std::make_unique<DocumentState>();
  SetDefaultInput(*s);
  s->env.gf.GfuncDB.resize(2);
  s->env.gf.GfuncDB.edit(1).rName = "3:3x1, line";
  s->env.gf.GfuncDB.edit(1).rNumberOfBoreholes = 3;
  // RecNum 1 picks the second record, and the number of years comes from max_number_of_cycles.
  s->design.bh.RecNum = 1;
  s->env.paths.ProjectFileName = "/p/x.dat";
  s->design.sim.max_number_of_cycles = 40;
  TQyvDesign d = QyvDesignFromState(*s);
  EXPECT_EQ(d.ConfigName, "3:3x1, line");
  EXPECT_EQ(d.RecordBoreholes, 3);
  EXPECT_EQ(d.Years, 40);
  EXPECT_EQ(d.ProjectFileName, "/p/x.dat");
  EXPECT_EQ(d.BHDepth, s->design.bh.BHDepth);
  // RecNum 5 lies outside the two-record database, which leaves no boreholes and no name.
  s->design.bh.RecNum = 5;  // outside the database: nothing to lay out
  d = QyvDesignFromState(*s);
  EXPECT_EQ(d.RecordBoreholes, 0);
  EXPECT_TRUE(d.ConfigName.empty());
}

TEST(QyvText, RandomTiltDrawsDirectionsFromTheCheckedQuadrants) {
  TQyvOptions o;
  o.RandomTilt = true;
  o.Tilt = 5;
  o.OverrideNumbh = "20";
  // Quadrant k covers 90·k to 90·k + 89 degrees.
  o.Quadrants = {false, false, true, false};  // cb3: 180 .. 269
  const auto bh = BoreholeLines(Qyv(Design(), o));
  ASSERT_EQ(bh.size(), 20u);
  std::set<int> directions;
  for (const auto& [depth, pos] : bh) {
    EXPECT_EQ(depth, "110  5 5");
    std::istringstream in(pos);
    double x = 0, y = 0;
    int a = -1;
    in >> x >> y >> a;
    EXPECT_GE(a, 180);
    EXPECT_LE(a, 269);
    directions.insert(a);
  }
  // More than one distinct direction shows that the directions are drawn, not fixed.
  EXPECT_GT(directions.size(), 1u);

  o.Quadrants = {true, false, false, true};  // cb1 and cb4
  for (const auto& [depth, pos] : BoreholeLines(Qyv(Design(), o))) {
    std::istringstream in(pos);
    double x = 0, y = 0;
    int a = -1;
    in >> x >> y >> a;
    EXPECT_TRUE((a >= 0 && a <= 89) || (a >= 270 && a <= 359)) << a;
  }

  // With no quadrant checked, every direction is 0, but the tilt of 5 is still written.
  o.Quadrants = {};
  for (const auto& [depth, pos] : BoreholeLines(Qyv(Design(), o))) {
    EXPECT_EQ(depth, "110  5 5");
    EXPECT_TRUE(pos.ends_with("  0")) << pos;
  }
}

TEST(QyvText, OverrideNumbhAndBoreholePositions) {
  TQyvOptions o;
  o.OverrideNumbh = "3";
  o.DiFromDepth = false;
  // Di 7.5 replaces the default 110 / 22 = 5 because DiFromDepth is off.
  o.Di = 7.5f;
  TQyvText t;
  auto l = Qyv(Design(), o, &t);
  EXPECT_EQ(l[11], "3");
  // One " 1" per borehole.
  EXPECT_EQ(l[12], " 1 1 1");
  using P = std::pair<std::string, std::string>;
  EXPECT_EQ(BoreholeLines(l), (std::vector<P>{{"110  7.5 0", "0  0  0"},
                                              {"110  7.5 0", "10  0  0"},
                                              {"110  7.5 0", "20  0  0"}}));
  EXPECT_TRUE(t.Warnings.empty());

  // A full 3 x 2 grid: three along y = 0, then three along y = B.
  TQyvDesign g = Design();
  // Record 233 is a 3 × 2 rectangle with a spacing of 10 m.
  g.RecNum = 233;
  g.ConfigName = "6:3x2, rectangle";
  g.RecordBoreholes = 6;
  EXPECT_EQ(BoreholeLines(Qyv(g, TQyvOptions{})), (std::vector<P>{{"110  5 0", "0  0  0"},
                                                                  {"110  5 0", "10  0  0"},
                                                                  {"110  5 0", "20  0  0"},
                                                                  {"110  5 0", "0  10  0"},
                                                                  {"110  5 0", "10  10  0"},
                                                                  {"110  5 0", "20  10  0"}}));
  // An override that the grid does not follow is written and warned about.
  o = TQyvOptions{};
  // Blanks around the count are accepted. The count line says 4, but all six grid boreholes are
  // written, and the warning names 6.
  o.OverrideNumbh = " 4 ";
  l = Qyv(g, o, &t);
  EXPECT_EQ(l[11], "4");
  EXPECT_EQ(t.BoreholesWritten, 6);
  ASSERT_EQ(t.Warnings.size(), 1u);
  EXPECT_NE(t.Warnings[0].find("6"), std::string::npos);
}

TEST(QyvText, BadOverrideStopsWithTheLinesWrittenSoFar) {
  for (const char* bad : {"", "abc", "2.5", "0", "1157", "-3"}) {
    TQyvOptions o;
    o.OverrideNumbh = bad;
    TQyvText t;
    const auto l = Qyv(Design(), o, &t);
    EXPECT_FALSE(t.Error.empty()) << bad;
    EXPECT_EQ(l.size(), 11u) << bad;
  }
  TQyvOptions o;
  // 1156 is the largest count accepted.
  o.OverrideNumbh = "1156";
  TQyvText t;
  Qyv(Design(), o, &t);
  EXPECT_TRUE(t.Error.empty());
  EXPECT_EQ(t.BoreholesWritten, 1156);
}

TEST(QyvText, UnreadableConfigurationNameWritesNoBoreholes) {
  TQyvDesign d = Design();
  // The name gives no grid to read, so no boreholes are written. There is no error, only a warning
  // naming the configuration.
  d.RecNum = 30;  // an L-shaped field needs its grid from the name
  d.ConfigName = "L-shaped field";
  d.RecordBoreholes = 7;
  TQyvText t;
  const auto l = Qyv(d, TQyvOptions{}, &t);
  EXPECT_TRUE(t.Error.empty());
  EXPECT_EQ(t.BoreholesWritten, 0);
  // The closing "6" line follows directly after the count lines, and the text still ends with "0".
  EXPECT_EQ(l[13], "6");
  ASSERT_FALSE(t.Warnings.empty());
  EXPECT_NE(t.Warnings[0].find("L-shaped field"), std::string::npos);
  EXPECT_EQ(l.back(), "0");
}

TEST(QyvText, StampLine) {
  // The stamp is "JYX", then the upper-cased file name without its directory, then the date and
  // the time, each after three blanks.
  EXPECT_EQ(QyvStampLine("/home/u/proj/MyHouse.dat", "14.12.2026", "01:02:03"),
            "JYX MYHOUSE.DAT   14.12.2026   01:02:03");
  EXPECT_EQ(QyvStampLine("C:\\p\\a.dat", "d", "t"), "JYX A.DAT   d   t");
}

}  // namespace
}  // namespace jyx::layout
