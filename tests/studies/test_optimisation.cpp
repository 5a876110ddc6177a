// The optimisation of configuration and spacing: the step rule, the passes, the rows,
// the ordering, Stop and the constraints kept in the project file.
#include <gtest/gtest.h>
#include <sched.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <filesystem>
#include <map>
#include <memory>
#include <optional>
#include <random>
#include <set>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "document/defaultinput.h"
#include "document/defaults.h"
#include "document/documentstate.h"
#include "document/inputtransfer.h"
#include "document/projectfile.h"
#include "document/runstep.h"
#include "document/unitswitch.h"
#include "engine/gfuncdb.h"
#include "engine/hourlyloads.h"
#include "engine/processes.h"
#include "engine/rundriver.h"
#include "engine/texttables.h"
#include "engine/units.h"
#include "studies/casepool.h"
#include "studies/optimisation.h"
#include "tests/support/deepfield.h"
#include "tests/support/narrowcpus.h"
#include "tools/jyxrun/jyxrun.h"

namespace {

using namespace jyx;
namespace fs = std::filesystem;

const std::string kDataDir = JYX_TEST_BINARY_DIR "/data/folder/";

bool DatabaseShipped() { return fs::exists(kDataDir + "gfunc4.jyx"); }

#define SKIP_WITHOUT_DATABASE() \
  if (!DatabaseShipped()) GTEST_SKIP() << "no g-function database in " << kDataDir

/// Records what the search tells the program; stops after stopAfter rows when >= 0.
class RecordingSink : public OptimisationSink {
 public:
  void rowsChanged(const std::vector<OptRow>& rows, int /*best*/) override {
    rowCount = rows.size();
  }
  bool cancelRequested() override {
    return stopAfter >= 0 && static_cast<long>(rowCount) >= stopAfter;
  }
  void trace(const std::string& line) override {
    if (line.rfind("i=", 0) == 0) evaluated.push_back(line);
  }
  void inform(const std::string& text) override { informed.push_back(text); }
  void progress(const OptProgress& p) override {
    // The meters hold 0 .. 100.
    EXPECT_TRUE(p.configPercent >= 0 && p.configPercent <= 100) << p.configPercent;
    EXPECT_TRUE(p.spacingPercent >= 0 && p.spacingPercent <= 100) << p.spacingPercent;
    lastProgress = p;
  }

  std::size_t rowCount = 0;
  OptProgress lastProgress;
  long stopAfter = -1;
  std::vector<std::string> evaluated;
  std::vector<std::string> informed;
};

/// The search as the optimisation window starts it: with the run options the windows hold.
OptResult OptimiseFromWindows(DocumentState& s, const OptConstraints& c, OptimisationSink& sink) {
  s.opt = RunOptionsOf(s.win);
  return RunOptimisation(OptInputOf(s), c, sink);
}

/// The default design with the shipped database, input transferred.
std::unique_ptr<DocumentState> DefaultDesign() {
  auto s = std::make_unique<DocumentState>();
  LoadDefaultLangOut(s->env.text);
  LoadDefaultLangMenu(s->env.text);
  LoadDefaultLangIn(s->env.text);
  s->env.paths.WorkDir = kDataDir;
  s->env.gf = ReadGfuncDatabase(kDataDir, s->ui->messages());
  ApplyProgramSettings(*s);  // as the program and jyxrun
  SetHourlyWindowDefaults(*s);
  SetDefaultInput(*s);
  EXPECT_TRUE(GetInput(*s));
  EXPECT_TRUE(LoadConfigGfunc(s->env.gf, s->design.bh, s->gt, s->ui->messages()));
  return s;
}

int ConfigNamed(const DocumentState& s, const std::string& prefix, const std::string& kind) {
  for (std::size_t k = 0; k < s.env.gf.GfuncDB.size(); ++k) {
    const std::string& n = s.env.gf.GfuncDB[k].rName;
    if (n.rfind(prefix, 0) == 0 && n.find(kind) != std::string::npos) return static_cast<int>(k);
  }
  return -1;
}

std::vector<double> Spacings(const OptResult& r, bool detailed) {
  std::vector<double> out;
  for (const OptRow& row : r.rows)
    if ((row.comment == "Detailed analysis") == detailed) out.push_back(row.spacing);
  std::sort(out.begin(), out.end());
  return out;
}

TEST(OptimisationStep, AutomaticStepRoundsHalfToEvenWithinItsRange) {
  struct Case {
    double side;
    bool english;
    int step;
  } cases[] = {{20, false, 5},  {85, false, 8},  {95, false, 10}, {150, false, 10},
               {100, true, 16}, {165, true, 16}, {345, true, 33}, {250, true, 25}};
  for (const Case& c : cases)
    EXPECT_EQ(AutomaticGridStep(c.side, c.english), c.step) << c.side << (c.english ? " ft" : " m");
}

// The program and jyxrun search on one worker per CPU the process may use at most: its CPU
// set, as `taskset` or a container's CPU set narrow it, not the machine's cores.
TEST(OptimisationWorkers, OnePerUsableCpuAtMost) {
  for (const int narrowTo : {0, 1, 2}) {
    SCOPED_TRACE(narrowTo);
    std::optional<test::NarrowedCpus> narrowed;
    if (narrowTo > 0) {
      narrowed.emplace(narrowTo);
      ASSERT_TRUE(narrowed->narrowed());
    }
    cpu_set_t set;
    CPU_ZERO(&set);
    ASSERT_EQ(sched_getaffinity(0, sizeof set, &set), 0);
    const int cpus = CPU_COUNT(&set);
    if (narrowed) {
      ASSERT_EQ(cpus, narrowed->count());
    }
    EXPECT_EQ(UsableCpus(), cpus);
    EXPECT_EQ(OptWorkers(0), cpus);
    EXPECT_EQ(OptWorkers(1), 1);
    EXPECT_EQ(OptWorkers(cpus), cpus);
    EXPECT_EQ(OptWorkers(cpus + 1), cpus);
    EXPECT_EQ(OptWorkers(1024), cpus);
  }
}

// The workers run an hourly case ahead of the search, before the case before it has ended,
// only where the depths known so far say the search likely comes to it: they fall by a
// shrinking step towards the smallest depth, at which the configuration's cases end.
TEST(OptimisationWorkers, CasesRunAheadOnlyWhereTheDepthsSayTheSearchComesToThem) {
  struct Case {
    double nearer, farther;
    std::size_t apart, ahead;
    bool reached;
  } cases[] = {
      {80, 100, 1, 2, true},     // 1.5 steps left: the next two and one more
      {80, 100, 1, 4, true},     //
      {80, 100, 1, 5, false},    //
      {55, 75, 1, 2, true},      // the next case most likely ends them: one more only
      {55, 75, 1, 3, false},     //
      {55, 75, 4, 3, true},      // a step of 5 m: one left, twice over, and one more
      {55, 75, 4, 4, false},     //
      {120, 100, 1, 9, true},    // depths that rise say nothing
      {100, 100, 2, 9, true},    // nor equal ones
      {50, 70, 1, 9, true},      // at the smallest depth: the case ends them, not ahead
      {NAN, 70, 1, 9, true},     // no number
      {200, 210, 1, 40, false},  // 15 steps left at 10 m: 31 cases
      {200, 210, 1, 31, true},   //
      {200, 210, 1, 32, false},  //
  };
  for (const Case& c : cases)
    EXPECT_EQ(CaseLikelyReached(c.nearer, c.farther, c.apart, c.ahead, 50), c.reached)
        << c.nearer << " " << c.farther << " " << c.apart << " " << c.ahead;
}

TEST(OptimisationOrder, TypeByNumberCommentsWithoutCaseEmptyAsZero) {
  auto row = [](std::int32_t config, const std::string& type, float spacing,
                const std::string& comment) {
    OptRow r;
    r.config = config;
    r.type = type;
    r.spacing = spacing;
    r.comment = comment;
    return r;
  };
  const OptRow a = row(10, "aaa", 3, "detailed"), b = row(9, "zzz", 5, "Chosen");
  EXPECT_EQ(CompareOptRows(a, b, kOptType), 1);  // 10 > 9, whatever the names say
  EXPECT_EQ(CompareOptRows(a, b, kOptConfig), 1);
  EXPECT_EQ(CompareOptRows(a, b, kOptSpacing), -1);
  EXPECT_EQ(CompareOptRows(row(0, "", 7, ""), b, kOptSpacing), -1);  // empty reads as 0
  EXPECT_EQ(CompareOptRows(a, b, kOptComments), 1);                  // "d" > "c"
  EXPECT_EQ(CompareOptRows(row(1, "", 0, "ABC"), row(2, "", 0, "abc"), kOptComments), 0);

  std::vector<OptRow> rows = {row(3, "", 7, "first"), row(1, "", 2, ""), row(2, "", 7, "second")};
  SortOptRows(rows, kOptSpacing);  // equal keys keep their order
  EXPECT_EQ(rows[0].config, 1);
  EXPECT_EQ(rows[1].comment, "first");
  EXPECT_EQ(rows[2].comment, "second");
}

// A row's number in a column is the number its text reads, and the text is the list's: five
// digits of width 7, whole numbers when rounded, whole from 10000 on for the total length
// and the area, the spacing without blanks and empty for the single borehole. Over random
// fields from a fixed seed, each text read back by the standard reader.
TEST(OptimisationOrder, ACellsNumberIsTheNumberItsTextReads) {
  OptRow r;
  r.config = 12;
  r.numbh = 6;
  r.spacing = 7;
  r.depth = 123.456f;
  r.totalLength = 10000.4f;
  r.landArea = 9999.96;
  r.cost = 45678.5f;
  EXPECT_EQ(OptCellText(r, kOptDepth), " 123.46");
  EXPECT_EQ(OptCellText(r, kOptSpacing), "7");
  EXPECT_EQ(OptCellText(r, kOptTotalLength), "10000");
  EXPECT_EQ(OptCellText(r, kOptLandArea), "  10000");  // below 10000 before it is written
  EXPECT_EQ(OptCellText(r, kOptCost), "45678");        // half to even
  double v = 0;
  ASSERT_TRUE(OptCellNumber(r, kOptDepth, v));
  EXPECT_EQ(v, 123.46);
  r.rounded = true;
  EXPECT_EQ(OptCellText(r, kOptDepth), "    123");
  r.config = 0;
  EXPECT_EQ(OptCellText(r, kOptSpacing), "");
  EXPECT_FALSE(OptCellNumber(r, kOptSpacing, v));
  EXPECT_FALSE(OptCellNumber(r, kOptComments, v));

  std::mt19937 rng(20261215);
  std::uniform_real_distribution<double> x(0.5, 30000);
  for (int trial = 0; trial < 2000; ++trial) {
    OptRow q;
    q.config = static_cast<std::int32_t>(rng() % 800 + 1);
    q.numbh = static_cast<std::int32_t>(rng() % 2000 + 1);
    q.spacing = static_cast<float>(rng() % 300 + 1);
    q.depth = static_cast<float>(x(rng) / 3);
    q.totalLength = static_cast<float>(x(rng));
    q.landArea = x(rng);
    q.length = x(rng) / 3;
    q.width = rng() % 2 ? 1.0 : x(rng) / 3;
    q.cost = static_cast<float>(x(rng) * 40);
    q.rounded = rng() % 2 == 0;
    for (int k = 0; k < kOptColumns; ++k) {
      if (k == kOptType || k == kOptComments) continue;
      const std::string text = OptCellText(q, k);
      ASSERT_TRUE(OptCellNumber(q, k, v)) << k << " " << text;
      ASSERT_EQ(v, std::stod(text)) << "column " << k << " text " << text;
      ASSERT_TRUE(k == kOptSpacing || text.size() >= 7 ||
                  kOptColumnTable[k].format != OptFormat::Number)
          << text;
    }
  }
}

// The sort makes each row's key once; its order must be the one CompareOptRows gives
// (stable), in every column, over rows with equal keys and differently cased comments.
TEST(OptimisationOrder, SortIsTheStableOrderOfCompareOptRows) {
  std::mt19937 rng(20261214);
  const std::vector<float> numbers = {0, 7, 7.0000001f, 12, 3.5, 9.75, 10000, 9999.97f, 123.456f};
  const std::vector<std::string> comments = {"", "a", "A", "ab", "Ab", "b", "detailed", "\xc3\xa9"};
  for (int trial = 0; trial < 40; ++trial) {
    std::vector<OptRow> rows(rng() % 30);
    for (std::size_t k = 0; k < rows.size(); ++k) {
      OptRow& r = rows[k];
      const auto pick = [&] { return numbers[rng() % numbers.size()]; };
      r.config = static_cast<std::int32_t>(rng() % 4);
      r.numbh = static_cast<std::int32_t>(rng() % 4);
      r.type = std::to_string(k);  // the row's place before sorting
      r.spacing = pick();
      r.depth = pick();
      r.totalLength = pick();
      r.landArea = pick();
      r.length = pick();
      r.width = pick();
      r.cost = pick();
      r.rounded = rng() % 2 == 0;
      r.comment = comments[rng() % comments.size()];
    }
    for (int column = -1; column <= kOptColumns; ++column) {
      std::vector<OptRow> want = rows, got = rows;
      std::stable_sort(want.begin(), want.end(), [column](const OptRow& a, const OptRow& b) {
        return CompareOptRows(a, b, column) < 0;
      });
      SortOptRows(got, column);
      ASSERT_EQ(got.size(), want.size());
      for (std::size_t k = 0; k < got.size(); ++k)
        ASSERT_EQ(got[k].type, want[k].type) << "trial " << trial << " column " << column;
    }
  }
}

TEST(OptimisationExport, TextHasCaptionsThenRowsWithEveryFieldFollowedBySeparator) {
  std::vector<OptRow> rows(50);
  for (OptRow& r : rows) {
    r.config = 5;
    r.numbh = 12;
  }
  auto lines = [](const std::string& t) { return std::count(t.begin(), t.end(), '\n'); };
  const std::vector<std::string> caps = {"Config", "Spacing [m²]"};
  const std::string seven =
      OptRowsText(caps, std::vector<OptRow>(rows.begin(), rows.begin() + 7), true);
  EXPECT_EQ(lines(seven), 1 + 7);
  EXPECT_EQ(lines(OptRowsText(caps, rows, true)), 1 + 20);
  EXPECT_EQ(lines(OptRowsText(caps, rows, false)), 1 + 50);
  const std::string head = "Config; Spacing [m²]\r\n5; 12; \r\n5; 12; \r\n";
  EXPECT_EQ(seven.substr(0, head.size()), head);
}

TEST(OptimisationConstraints, StepAndSpacingOutOfRangeAreRefused) {
  TGfuncDatabase gf;
  gf.GfuncLoaded = true;
  gf.GfuncLastRec = 797;
  OptConstraints c;
  c.maxConfig = 797;
  EXPECT_EQ(CheckOptConstraints(c, gf), "");
  c.automaticStep = false;
  for (int step : {0, -3, 1000}) {
    c.step = step;
    EXPECT_NE(CheckOptConstraints(c, gf), "") << step;
  }
  c.step = 999;
  EXPECT_EQ(CheckOptConstraints(c, gf), "");
  c.minSpacing = 0;
  EXPECT_NE(CheckOptConstraints(c, gf), "");
  c.minSpacing = 5;
  c.maxConfig = 798;
  EXPECT_NE(CheckOptConstraints(c, gf), "");
}

// Ranges that hold no case and configurations that cannot be laid out are refused before
// the search, by a message that begins with the field; the names that lay out pass.
TEST(OptimisationConstraints, ConstraintsThatCannotHoldNameTheirField) {
  TGfuncDatabase gf;
  gf.GfuncLoaded = true;
  gf.GfuncLastRec = 3;
  gf.GfuncDB.resize(4);
  gf.GfuncDB.edit(0).rName = "1:1x1, single";
  gf.GfuncDB.edit(1).rName = "3:3x1, line";
  gf.GfuncDB.edit(2).rName = "0:0x3, broken";
  gf.GfuncDB.edit(3).rName = "6:3x2, rectangle";
  struct Case {
    const char* name;
    void (*set)(OptConstraints&);
    const char* start;  // "" accepted
  };
  const Case cases[] = {
      {"defaults without the broken name", [](OptConstraints& c) { c.maxConfig = 1; }, ""},
      {"depth reversed",
       [](OptConstraints& c) {
         c.maxConfig = 1;
         c.minDepth = 301;
         c.maxDepth = 300;
       },
       "Borehole depth: the lower value (301) is above the upper value (300)"},
      {"equal depths hold one",
       [](OptConstraints& c) {
         c.maxConfig = 1;
         c.minDepth = c.maxDepth = 120;
       },
       ""},
      {"spacing reversed",
       [](OptConstraints& c) {
         c.maxConfig = 1;
         c.minSpacing = 20;
         c.maxSpacing = 10;
       },
       "Borehole spacing: "},
      {"boreholes reversed",
       [](OptConstraints& c) {
         c.maxConfig = 1;
         c.minBoreholes = 10;
         c.maxBoreholes = 9;
       },
       "Number of boreholes: "},
      {"configurations reversed",
       [](OptConstraints& c) {
         c.minConfig = 1;
         c.maxConfig = 0;
       },
       "Config: "},
      {"a name without rows", [](OptConstraints& c) { c.maxConfig = 3; },
       "Config: configuration 2 \"0:0x3, broken\""},
      {"the range past it", [](OptConstraints& c) { c.minConfig = c.maxConfig = 3; }, ""},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.name);
    OptConstraints c;
    k.set(c);
    const std::string m = CheckOptConstraints(c, gf);
    if (*k.start == 0)
      EXPECT_EQ(m, "");
    else
      EXPECT_EQ(m.rfind(k.start, 0), 0u) << m;
  }
}

class OptimisationRun : public ::testing::Test {
 protected:
  void SetUp() override {
    if (!DatabaseShipped()) GTEST_SKIP() << "no g-function database in " << kDataDir;
    s = DefaultDesign();
    c = OptConstraintsOf(s->win);
    c.maxConfig = s->env.gf.GfuncLastRec;
  }
  std::unique_ptr<DocumentState> s;
  OptConstraints c;
  RecordingSink sink;
};

// A 3 x 2 rectangle on land 30 x 20 fits at most 15 m (30 / 2 = 15, 20 / 1 = 20). With
// spacing 5 .. 100 and the automatic step Round(2) -> 5, the grid pass evaluates 5, 10,
// 15 and the detailed pass 6, 7, ... 15 (depths 1 .. 9999: the depth rule never ends it).
TEST_F(OptimisationRun, GridPassThenDetailedPassOfAThreeByTwoGrid) {
  const int grid = ConfigNamed(*s, "6:3x2", "rect");
  ASSERT_GE(grid, 0);
  c.minConfig = c.maxConfig = grid;
  c.minDepth = 1;
  c.maxDepth = 9999;
  const OptResult r = OptimiseFromWindows(*s, c, sink);
  ASSERT_EQ(r.error, "");
  EXPECT_EQ(Spacings(r, false), (std::vector<double>{5, 10, 15}));
  EXPECT_EQ(Spacings(r, true), (std::vector<double>{6, 7, 8, 9, 10, 11, 12, 13, 14, 15}));
  EXPECT_EQ(r.casesTried, 13);
  EXPECT_EQ(r.detailConfigs, std::vector<std::int32_t>{grid});
  // The meters end full.
  EXPECT_EQ(sink.lastProgress.configPercent, 100);
  EXPECT_EQ(sink.lastProgress.spacingPercent, 100);
  ASSERT_GE(r.best, 0);
  // Ordered by total length: the best is the first row, and no row is shorter.
  EXPECT_EQ(r.best, 0);
  for (const OptRow& row : r.rows) EXPECT_GE(row.totalLength, r.rows[0].totalLength);
  const OptRow& b = r.rows[0];
  EXPECT_EQ(OptCellText(b, kOptNumBh), "6");
  EXPECT_EQ(b.type.substr(0, 3), "3x2");
  // Grid sides (MaxN - 1) B by (MinN - 1) B.
  double len = 0, wid = 0, area = 0;
  ASSERT_TRUE(OptCellNumber(b, kOptLength, len));
  ASSERT_TRUE(OptCellNumber(b, kOptWidth, wid));
  ASSERT_TRUE(OptCellNumber(b, kOptLandArea, area));
  EXPECT_DOUBLE_EQ(len, 2 * b.spacing);
  EXPECT_DOUBLE_EQ(wid, b.spacing);
  EXPECT_NEAR(area, 2 * b.spacing * b.spacing, 1e-3 * area);

  // A largest spacing of 12: 5, 10, 12.
  c.maxSpacing = 12;
  c.automaticStep = false;
  c.step = 5;
  EXPECT_EQ(Spacings(OptimiseFromWindows(*s, c, sink), false), (std::vector<double>{5, 10, 12}));
  // A smallest spacing above the largest that fits: nothing listed, one counted case.
  c.minSpacing = 20;
  c.maxSpacing = 100;
  const OptResult none = OptimiseFromWindows(*s, c, sink);
  EXPECT_TRUE(none.rows.empty());
  EXPECT_EQ(none.casesTried, 1);
}

TEST_F(OptimisationRun, SingleBoreholeIsOneCaseWithoutSpacing) {
  c.minConfig = c.maxConfig = 0;
  c.automaticStep = false;
  c.step = 5;
  const OptResult r = OptimiseFromWindows(*s, c, sink);
  ASSERT_EQ(r.rows.size(), 1u);
  EXPECT_EQ(r.casesTried, 1);
  const OptRow& row = r.rows[0];
  EXPECT_EQ(OptCellText(row, kOptSpacing), "");
  EXPECT_EQ(OptCellText(row, kOptNumBh), "1");
  for (int k : {kOptLength, kOptWidth, kOptLandArea}) {
    double v = 0;
    ASSERT_TRUE(OptCellNumber(row, k, v));
    EXPECT_EQ(v, 1.0);
  }
  EXPECT_EQ(r.best, 0);
}

// The single borehole cooled beyond the deepest depth a run takes (about 3218 m needed, the
// table of ranges ends at 3000 m; tests/support/deepfield.h), with the optimisation's depths
// up to 5000 m: its case once gave a row at 3218 m that "apply a row" could not run. Now
// the case finds no depth: not listed, or listed with its warning that says why, naming
// the bound that applied: the table's 3000 m, or the optimisation's own largest depth
// where that is shallower.
TEST_F(OptimisationRun, ACaseDeeperThanARunTakesIsNoSolution) {
  test::TypeSingleBoreholeCooledBeyondTheDeepestDepth(*s);
  ASSERT_TRUE(GetInput(*s));
  ASSERT_TRUE(LoadConfigGfunc(s->env.gf, s->design.bh, s->gt, s->ui->messages()));
  const struct {
    double maxDepth;
    const char* bound;
  } cases[] = {{5000, ", exceeds the deepest the program takes, 3000 m."},
               {300, ", exceeds the largest depth of the optimisation, 300 m."}};
  for (const auto& k : cases) {
    SCOPED_TRACE(k.maxDepth);
    c.minConfig = c.maxConfig = 0;
    c.minDepth = 1;
    c.maxDepth = k.maxDepth;
    c.listWithWarnings = false;
    OptResult r = OptimiseFromWindows(*s, c, sink);
    ASSERT_EQ(r.error, "");
    EXPECT_EQ(r.casesTried, 1);
    EXPECT_TRUE(r.rows.empty());
    EXPECT_EQ(r.best, -1);
    EXPECT_EQ(r.leftOutForWarnings, 1);

    c.listWithWarnings = true;
    r = OptimiseFromWindows(*s, c, sink);
    ASSERT_EQ(r.rows.size(), 1u);
    EXPECT_TRUE(r.rows[0].warning);
    EXPECT_EQ(r.best, -1);
    const std::string& comment = r.rows[0].comment;
    EXPECT_EQ(comment.rfind("No solution found! Depth not changed. The depth needed, 32", 0), 0u)
        << comment;
    EXPECT_NE(comment.find(k.bound), std::string::npos) << comment;
  }
}

// Below the freezing point every case warns: with the warnings not listed the list stays
// empty and nothing is chosen; listed, they carry the warning and none is best.
TEST_F(OptimisationRun, WarnedCasesAreNeverBest) {
  s->design.sim.tfluid_min_required = s->design.fluid.hc_freeze - 5;
  c.minConfig = 0;
  c.maxConfig = 5;
  OptResult r = OptimiseFromWindows(*s, c, sink);
  EXPECT_TRUE(r.rows.empty());
  EXPECT_TRUE(r.detailConfigs.empty());
  EXPECT_EQ(r.best, -1);
  c.listWithWarnings = true;
  r = OptimiseFromWindows(*s, c, sink);
  ASSERT_FALSE(r.rows.empty());
  EXPECT_EQ(r.best, -1);
  EXPECT_TRUE(r.detailConfigs.empty());
  for (const OptRow& row : r.rows) {
    EXPECT_TRUE(row.warning);
    EXPECT_EQ(row.comment, s->env.text.LangOut[113]);
  }
}

TEST_F(OptimisationRun, StopEndsTheSearchAndLeavesTheDesign) {
  const std::int32_t recNum = s->design.bh.RecNum;
  const float depth = s->design.bh.BHDepth, spacing = s->design.bh.B;
  sink.stopAfter = 3;
  const OptResult r = OptimiseFromWindows(*s, c, sink);
  EXPECT_TRUE(r.stopped);
  EXPECT_TRUE(r.detailConfigs.empty());
  EXPECT_LE(r.rows.size(), 4u);
  EXPECT_EQ(r.endText, std::to_string(r.casesTried) + " cases tried");
  EXPECT_LT(sink.lastProgress.configPercent, 100);  // how far it came
  EXPECT_EQ(s->design.bh.RecNum, recNum);
  EXPECT_EQ(s->design.bh.BHDepth, depth);
  EXPECT_EQ(s->design.bh.B, spacing);
  EXPECT_FALSE(s->flags.OptimizationRunning);
}

// The borehole dialog's spacing, depth and flow reach the search through its constraints:
// the window fields of the state it is given are not read.
TEST_F(OptimisationRun, TheSearchTakesTheDialogsValuesFromItsConstraints) {
  c.minConfig = 0;
  c.maxConfig = 12;
  c.automaticStep = false;
  c.step = 5;
  c.minDepth = 1;             // depths as found, none held at the shallowest
  c.flowPerBorehole = false;  // the field's flow, split over each configuration's boreholes
  c.volFlow = 3.0;
  const OptResult base = OptimiseFromWindows(*s, c, sink);
  ASSERT_FALSE(base.rows.empty());
  auto cells = [](const OptResult& r) {
    std::vector<std::string> out;
    for (const OptRow& row : r.rows)
      for (int k = 0; k < kOptColumns; ++k) out.push_back(OptCellText(row, k));
    return out;
  };

  // The dialog's fields changed after the constraints were taken: the same rows.
  TBoreHEFormState& f = s->win.BoreHEForm;
  f.Config = 5;
  f.RGFlow = 1;
  f.VolFlow = 0.01;
  f.Space = 77;
  f.Depth = 999;
  EXPECT_EQ(cells(OptimiseFromWindows(*s, c, sink)), cells(base));

  // The constraints' own values do count.
  struct Case {
    const char* what;
    void (*change)(OptConstraints&);
  } cases[] = {
      {"flow per borehole", [](OptConstraints& k) { k.flowPerBorehole = true; }},
      {"field flow", [](OptConstraints& k) { k.volFlow = 0.3; }},
      {"series factor", [](OptConstraints& k) { k.volFlowFactor = 4; }},
  };
  for (const Case& k : cases) {
    OptConstraints changed = c;
    k.change(changed);
    EXPECT_NE(cells(OptimiseFromWindows(*s, changed, sink)), cells(base)) << k.what;
  }
}

TEST_F(OptimisationRun, UnreadableNameSkipsTheConfigurationAndStops) {
  c.minConfig = 1;
  c.maxConfig = 3;
  s->env.gf.GfuncDB.edit(2).rName = "no grid here";
  const OptResult r = OptimiseFromWindows(*s, c, sink);
  EXPECT_TRUE(r.stopped);
  EXPECT_EQ(sink.informed, std::vector<std::string>{"Spacing not ok"});
  for (const OptRow& row : r.rows) EXPECT_EQ(row.config, 1);
}

/// Every call the search makes of the program, in order, as text.
class LoggingSink : public OptimisationSink {
 public:
  void rowsChanged(const std::vector<OptRow>& rows, int best) override {
    std::string line = "rows " + std::to_string(rows.size()) + " best " + std::to_string(best);
    if (!rows.empty()) line += " last " + OptCellText(rows.back(), kOptDepth);
    log.push_back(line);
    rowCount = rows.size();
    // A program that takes its time with the list: the workers run ahead of the search.
    if (slow) std::this_thread::sleep_for(std::chrono::milliseconds(2));
  }
  void progress(const OptProgress& p) override {
    log.push_back("progress " + std::to_string(p.configPercent) + " " +
                  std::to_string(p.spacingPercent) + " " + p.caseText + "|" + p.solutionsText +
                  "|" + p.spacingText + "|" + p.configText + "|" + p.phaseText + "|" +
                  p.configsText);
  }
  bool cancelRequested() override {
    return stopAfter >= 0 && static_cast<long>(rowCount) >= stopAfter;
  }
  void trace(const std::string& line) override { log.push_back("trace " + line); }
  void inform(const std::string& text) override { log.push_back("inform " + text); }

  std::vector<std::string> log;
  std::size_t rowCount = 0;
  long stopAfter = -1;
  bool slow = false;
};

/// The whole outcome of a search as text: every row with its numbers, the best row, the
/// counts and the end.
std::vector<std::string> Outcome(const OptResult& r) {
  std::vector<std::string> out;
  for (const OptRow& row : r.rows) {
    std::string line;
    for (int k = 0; k < kOptColumns; ++k) line += OptCellText(row, k) + ";";
    line += " " + std::to_string(row.config) + " " + std::to_string(row.numbh) + " " +
            std::to_string(row.spacing) + " " + std::to_string(row.depth) + " " +
            std::to_string(row.totalLength) + " " + std::to_string(row.cost) +
            (row.warning ? " W" : "");
    out.push_back(line);
  }
  std::string configs;
  for (std::int32_t k : r.detailConfigs) configs += " " + std::to_string(k);
  out.push_back("best " + std::to_string(r.best) + " tried " + std::to_string(r.casesTried) +
                " solutions " + std::to_string(r.solutions) + " left out " +
                std::to_string(r.leftOutForWarnings) + " detail" + configs + " stopped " +
                std::to_string(r.stopped) + " " + r.endText + " " + r.error);
  return out;
}

/// The design solved for hours over the given years: its monthly loads spread over the hours.
void SolveForHours(DocumentState& s, int years) {
  s.win.HourlyForm.CB_SolveHours = true;
  s.win.HourlyForm.CB_UseInitialBase = true;
  s.win.HourlyForm.CB_UseInitialPeak = true;
  s.win.SimPeriodForm.Cycles = years;
  ComputeMonthlyNetLoads(s);
  ASSERT_TRUE(GetInput(s));
  s.opt = RunOptionsOf(s.win);
  ASSERT_TRUE(BuildHourlyLoads(s.loads.get(), s.design.load, s.design.sim, s.opt, *s.ui));
}

// The cases run on one worker, on two and on one per core (at least three; a program that
// takes its time with the list makes the search long enough for the workers): the rows,
// their order and numbers, the best row, the counts and every call of the program, trace
// lines included, in the same order. The lands, switches and loads give cases whose
// extremes move, cases without a depth (which keep the depth they started from) and
// configurations that do not fit. On the large land every configuration of the database
// is searched at full pace: the workers plan the configurations while the search goes on
// and run many one after the other, each on what the one before it left.
TEST_F(OptimisationRun, SameOutcomeAndCallsForAnyNumberOfWorkers) {
  struct Case {
    const char* name;
    double width, height;
    int maxConfig;  // -1: the database's last
    void (*change)(DocumentState&, OptConstraints&);
    bool slow = true;
  } cases[] = {
      {"default land", 30, 20, 60, [](DocumentState&, OptConstraints&) {}},
      {"small land, warnings listed, by cost", 14, 9, 40,
       [](DocumentState& s, OptConstraints& k) {
         k.listWithWarnings = true;
         k.sortByCost = true;
         s.win.CostForm.Cost_Borrning_per_m = 30;
         s.win.CostForm.Cost_fix = 500;
       }},
      {"no fast scan, field flow, fixed step", 60, 35, 30,
       [](DocumentState& s, OptConstraints& k) {
         s.win.MainForm.CB_Fastscan = false;
         k.flowPerBorehole = false;
         k.volFlow = 4;
         k.automaticStep = false;
         k.step = 3;
       }},
      {"every case warns", 30, 20, 20,
       [](DocumentState& s, OptConstraints& k) {
         s.design.sim.tfluid_min_required = s.design.fluid.hc_freeze - 5;
         k.listWithWarnings = true;
       }},
      {"depths held at the shallowest, trace on", 40, 40, 25,
       [](DocumentState& s, OptConstraints& k) {
         k.minDepth = 120;
         s.win.MainForm.CB_Writedebuginfo = true;
       }},
      {"large land, every configuration, trace on", 300, 200, -1,
       [](DocumentState& s, OptConstraints&) { s.win.MainForm.CB_Writedebuginfo = true; }, false},
  };
  const int every = std::max(3, OptWorkers(0));
  for (const Case& k : cases) {
    SCOPED_TRACE(k.name);
    auto d = DefaultDesign();
    OptConstraints oc = OptConstraintsOf(d->win);
    oc.minConfig = 0;
    oc.maxConfig = k.maxConfig >= 0 ? k.maxConfig : d->env.gf.GfuncLastRec;
    oc.landWidth = k.width;
    oc.landHeight = k.height;
    k.change(*d, oc);
    d->opt = RunOptionsOf(d->win);
    LoggingSink one;
    const OptResult serial = RunOptimisation(OptInputOf(*d), oc, one, 1);
    ASSERT_EQ(serial.error, "");
    EXPECT_EQ(serial.workers, 1);
    ASSERT_GT(serial.casesTried, 5);
    for (const int workers : {2, every}) {
      LoggingSink many;
      many.slow = k.slow;
      const OptResult r = RunOptimisation(OptInputOf(*d), oc, many, workers);
      EXPECT_EQ(r.workers, workers);
      EXPECT_EQ(Outcome(r), Outcome(serial)) << workers << " workers";
      EXPECT_EQ(many.log, one.log) << workers << " workers";
    }
  }
}

// The threads of a search made ahead of it (as the program does while it reads its project,
// or shows the optimisation window): none for one worker; for more, the calling thread
// makes one and the rest are made in the background. The first search finds them kept and
// makes no thread of its own; when it returns they are kept again, warm, for the next one.
// The threads are the process's: the search asks for more workers than it keeps when the
// test begins, so it holds after any other search, and repeated.
TEST_F(OptimisationRun, ThreadsMadeAheadAreTheFirstSearchsThreads) {
  auto threads = [] {
    std::size_t n = 0;
    for ([[maybe_unused]] const auto& e : fs::directory_iterator("/proc/self/task")) ++n;
    return n;
  };
  const std::size_t keptBefore = CasePool::keptThreads();
  const int workers = static_cast<int>(keptBefore) + 3;  // its thread and two more
  ASSERT_FALSE(CasePool::threadsKept(workers));
  const std::size_t before = threads();
  CasePool::makeThreads(1);
  CasePool::makeThreads(0);
  EXPECT_EQ(threads(), before);
  EXPECT_FALSE(CasePool::threadsKept(workers));

  CasePool::makeThreads(workers);
  EXPECT_GT(threads(), before);  // the first, by the calling thread
  // The rest come up in the background (bounded only to end a broken run).
  const std::size_t all = before + 2;
  for (int k = 0; k < 10000 && (!CasePool::threadsKept(workers) || threads() < all); ++k)
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  EXPECT_TRUE(CasePool::threadsKept(workers));
  EXPECT_FALSE(CasePool::threadsKept(workers, true));  // made, not warm yet
  const std::size_t made = threads();
  EXPECT_EQ(made, all);

  c.minConfig = 0;
  c.landWidth = 300;
  c.landHeight = 200;
  const OptResult r = RunOptimisation(OptInputOf(*s), c, sink, workers);
  ASSERT_EQ(r.error, "");
  EXPECT_EQ(r.workers, workers);
  EXPECT_EQ(threads(), made);
  EXPECT_TRUE(CasePool::threadsKept(workers, true));
  EXPECT_EQ(CasePool::keptThreads(), keptBefore + 2);
  CasePool::makeThreads(workers);
  EXPECT_EQ(threads(), made);
}

TEST_F(OptimisationRun, HourlySameOutcomeAndCallsForAnyNumberOfWorkers) {
  SolveForHours(*s, 3);
  c.minConfig = 0;
  c.maxConfig = 14;
  c.landWidth = 25;
  c.landHeight = 18;
  LoggingSink one;
  const OptResult serial = RunOptimisation(OptInputOf(*s), c, one, 1);
  ASSERT_EQ(serial.error, "");
  ASSERT_FALSE(serial.rows.empty());
  // One run a case on one worker; the workers run each case the search uses at least once.
  EXPECT_GE(serial.casesRun, static_cast<std::int64_t>(serial.rows.size()));
  EXPECT_LE(serial.casesRun, serial.casesTried);
  for (const int workers : {2, std::max(3, OptWorkers(0))}) {
    LoggingSink many;
    many.slow = true;
    const OptResult r = RunOptimisation(OptInputOf(*s), c, many, workers);
    EXPECT_EQ(r.workers, workers);
    EXPECT_GE(r.casesRun, serial.casesRun);
    EXPECT_EQ(Outcome(r), Outcome(serial)) << workers << " workers";
    EXPECT_EQ(many.log, one.log) << workers << " workers";
  }
}

// The same over random hourly designs (fixed seed): lands, loads, limits, depth bounds and
// switches that move the best configurations while the grid pass ends, so the detailed pass
// the workers run ahead on the best so far is sometimes kept and sometimes dropped.
TEST_F(OptimisationRun, HourlyRandomDesignsGiveTheSameOutcomeOnAnyNumberOfWorkers) {
  std::mt19937 rng(20261215);
  const auto pick = [&rng](double lo, double hi) {
    return lo + (hi - lo) * std::uniform_real_distribution<double>(0, 1)(rng);
  };
  const int every = std::max(3, OptWorkers(0));
  for (int k = 0; k < 5; ++k) {
    SCOPED_TRACE(k);
    auto d = DefaultDesign();
    d->win.BaseLoadForm.AnnHeat = std::round(pick(5, 60));
    d->win.BaseLoadForm.AnnCool = std::round(pick(0, 30));
    d->win.FluidTconsForm.Tfluidmin = std::round(pick(-6, 1));
    d->win.FluidTconsForm.Tfluidmax = std::round(pick(12, 24));
    SolveForHours(*d, 2 + static_cast<int>(rng() % 3));
    OptConstraints oc = OptConstraintsOf(d->win);
    oc.minConfig = 0;
    oc.maxConfig = 10 + static_cast<int>(rng() % 25);
    oc.landWidth = std::round(pick(12, 45));
    oc.landHeight = std::round(pick(8, 30));
    oc.minDepth = std::round(pick(20, 120));
    oc.listWithWarnings = rng() % 2 == 0;
    oc.sortByCost = rng() % 3 == 0;
    LoggingSink one;
    const OptResult serial = RunOptimisation(OptInputOf(*d), oc, one, 1);
    ASSERT_EQ(serial.error, "");
    LoggingSink many;
    many.slow = true;
    const OptResult r = RunOptimisation(OptInputOf(*d), oc, many, every);
    EXPECT_EQ(Outcome(r), Outcome(serial)) << every << " workers";
    EXPECT_EQ(many.log, one.log) << every << " workers";
  }
}

// A stop leaves the rows, counts and calls of the search on one worker stopped at the same
// point: the cases that ended before it, in the grid pass and in the detailed pass.
TEST_F(OptimisationRun, StopLeavesTheRowsOfTheCasesThatEndedBeforeIt) {
  c.minConfig = 0;
  c.maxConfig = 40;
  LoggingSink whole;
  const OptResult all = RunOptimisation(OptInputOf(*s), c, whole, 1);
  ASSERT_GT(all.rows.size(), 12u);
  for (const long after : {1L, 5L, static_cast<long>(all.rows.size()) - 3}) {
    SCOPED_TRACE(after);
    LoggingSink one;
    one.stopAfter = after;
    const OptResult serial = RunOptimisation(OptInputOf(*s), c, one, 1);
    EXPECT_TRUE(serial.stopped);
    EXPECT_EQ(serial.rows.size(), static_cast<std::size_t>(after));
    for (const int workers : {2, std::max(3, OptWorkers(0))}) {
      LoggingSink many;
      many.stopAfter = after;
      many.slow = true;
      const OptResult r = RunOptimisation(OptInputOf(*s), c, many, workers);
      EXPECT_EQ(Outcome(r), Outcome(serial)) << workers << " workers";
      EXPECT_EQ(many.log, one.log) << workers << " workers";
    }
  }
}

/// The engine's calls of a case run here: its trace lines and messages, in order.
class LineUi : public NullUi {
 public:
  MsgAnswer messageBox(MsgKind /*kind*/, MsgButtons buttons, const std::string& text,
                       const std::string& /*caption*/) override {
    lines.push_back(text);
    return buttons == MsgButtons::Ok ? MsgAnswer::Ok : MsgAnswer::No;
  }
  void traceLine(const std::string& line) override { lines.push_back(line); }
  std::vector<std::string> lines;
};

std::string Text(const CaseOutcome& o) {
  const TRunCarry& c = o.carry;
  const TPipeResistances& p = c.pipe;
  std::ostringstream s;
  s.precision(9);
  s << c.FSIsSet << ' ' << c.my_min << ' ' << c.my_max << ' ' << c.ResistancesComputed << ' '
    << p.Reynolds << ' ' << p.RPipe << ' ' << p.Turbulent << ' ' << c.ScratchValue << ' '
    << c.bore_rb << ' ' << c.bore_ra << " depth " << o.depth << " length " << o.totalLength
    << " warn " << o.caseWarning << " cancel " << o.cancelled << " found " << o.found << ' '
    << o.message;
  return s.str();
}

// The pool hands over a case's outcome only when it is that of the case the search gives
// it: a start depth, months of the extremes or resistances other than those the workers ran
// on make the search run the case itself. Every outcome is that of the case run here, for
// inputs the workers guessed right and wrong, with depths found, without a depth (every
// case keeps its start depth) and with the trace on (which names the start depth).
TEST_F(OptimisationRun, PoolHandsOverOnlyTheOutcomeOfTheSearchsCase) {
  const int grid = ConfigNamed(*s, "6:3x2", "rect");
  ASSERT_GE(grid, 0);
  struct Variant {
    const char* name;
    void (*change)(DocumentState&);
  } variants[] = {
      {"depths found", [](DocumentState&) {}},
      {"no depth",
       [](DocumentState& d) { d.design.sim.tfluid_min_required = d.design.fluid.hc_freeze - 5; }},
      {"trace on", [](DocumentState& d) { d.win.MainForm.CB_Writedebuginfo = true; }},
  };
  std::mt19937 rng(39);
  int handed = 0, ranHere = 0;
  for (const Variant& v : variants) {
    SCOPED_TRACE(v.name);
    auto d = DefaultDesign();
    v.change(*d);
    TRunOptions opt = RunOptionsOf(d->win);
    opt.OptMinDepth = 20;
    opt.OptMaxDepth = 300;
    opt.ListCasesWithWarnings = true;
    TDesign design = d->design;
    TGfuncTables tables;
    design.bh.RecNum = grid;
    ASSERT_TRUE(LoadConfigTables(d->env.gf, grid, tables, design.bh));
    const CaseConfig config{
        grid, design.bh.NumBoreholes, design.bh.FlowPerBorehole, design.bh.ConfigName, tables,
        false};
    const std::vector<float> spacings{6, 9, 12, 15};
    LineUi lineUi;
    CaseRunner here(RunEnvironmentOf(*d), lineUi);
    for (int round = 0; round < 6; ++round) {
      const auto inputs = std::make_shared<const CaseInputs>(RunEnvironmentOf(*d), nullptr);
      CasePool pool(inputs, design, opt, units::System::SI, 0, 3);
      pool.start(TRunCarry{}, 110);
      pool.add(config, spacings);
      // Let the workers run ahead of the search.
      for (int k = 0; k < 2000 && pool.counts().runs < 4; ++k)
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
      TRunCarry carry;
      float depth = 110;
      for (const float B : spacings) {
        TDesign dd = design;
        dd.bh.B = B;
        dd.bh.BHDepth = rng() % 3 == 0 ? depth + 7 : depth;
        TRunCarry c = carry;
        if (rng() % 3 == 0) {
          c.FSIsSet = true;
          c.my_min = carry.my_min + 1;
          c.my_max = carry.my_max > 0 ? carry.my_max : 12;
        }
        if (rng() % 4 == 0) c.ResistancesComputed = false;
        lineUi.lines.clear();
        const CaseOutcome expect = OutcomeOf(here.run(dd, tables, opt, c));
        CaseOutcome out;
        std::vector<std::string> traces;
        const CaseTake take = pool.take(
            dd, tables, c, [] { return false; }, out, traces);
        if (take == CaseTake::Outcome) {
          ++handed;
          EXPECT_EQ(Text(out), Text(expect)) << B;
          EXPECT_EQ(traces, lineUi.lines) << B;
        } else {
          ASSERT_EQ(take, CaseTake::RunHere);
          ++ranHere;
          out = expect;
          pool.ran(out);
        }
        carry = out.carry;
        depth = out.depth;
      }
    }
  }
  // Both ways were taken.
  EXPECT_GT(handed, 10);
  EXPECT_GT(ranHere, 10);
}

// A case whose smallest depth meets both limits has that depth from any start depth: the
// workers' outcome from the smallest depth is handed over when the search starts its case
// elsewhere (the first case of a configuration after one that ended deeper), unless the
// trace names the start depth.
TEST_F(OptimisationRun, PoolHandsOverACaseAtTheSmallestDepthFromAnyStartDepth) {
  const int grid = ConfigNamed(*s, "6:3x2", "rect");
  ASSERT_GE(grid, 0);
  constexpr float kMin = 250;
  for (const bool trace : {false, true}) {
    SCOPED_TRACE(trace ? "trace on" : "trace off");
    auto d = DefaultDesign();
    d->win.MainForm.CB_Writedebuginfo = trace;
    TRunOptions opt = RunOptionsOf(d->win);
    opt.OptMinDepth = kMin;
    opt.OptMaxDepth = 400;
    TDesign design = d->design;
    TGfuncTables tables;
    design.bh.RecNum = grid;
    ASSERT_TRUE(LoadConfigTables(d->env.gf, grid, tables, design.bh));
    const CaseConfig config{
        grid, design.bh.NumBoreholes, design.bh.FlowPerBorehole, design.bh.ConfigName, tables,
        true};
    const auto inputs = std::make_shared<const CaseInputs>(RunEnvironmentOf(*d), nullptr);
    CasePool pool(inputs, design, opt, units::System::SI, kMin, 2);
    pool.start(TRunCarry{}, kMin);
    pool.add(config, {8});
    for (int k = 0; k < 20000 && pool.counts().runs < 1; ++k)
      std::this_thread::sleep_for(std::chrono::milliseconds(1));
    ASSERT_EQ(pool.counts().runs, 1);

    TDesign dd = design;
    dd.bh.B = 8;
    dd.bh.BHDepth = kMin + 70;
    LineUi lineUi;
    CaseRunner here(RunEnvironmentOf(*d), lineUi);
    const CaseOutcome expect = OutcomeOf(here.run(dd, tables, opt, TRunCarry{}));
    ASSERT_EQ(expect.depth, kMin);
    ASSERT_TRUE(expect.found);
    CaseOutcome out;
    std::vector<std::string> traces;
    const CaseTake take = pool.take(
        dd, tables, TRunCarry{}, [] { return false; }, out, traces);
    if (trace) {
      EXPECT_EQ(take, CaseTake::RunHere);
      continue;
    }
    ASSERT_EQ(take, CaseTake::Outcome);
    EXPECT_EQ(Text(out), Text(expect));
    EXPECT_EQ(traces, lineUi.lines);
  }
}

/// A pool of one worker (a monthly search's thread is the other) on the 3 x 2 rectangle at
/// smallest depth 250 m, whose case at 8 m finds that depth and so ends its configuration.
struct RectanglePool {
  static constexpr float kMin = 250;
  explicit RectanglePool(const DocumentState& d) : d(d) {
    opt = RunOptionsOf(d.win);
    opt.OptMinDepth = kMin;
    opt.OptMaxDepth = 400;
    design = d.design;
    design.bh.RecNum = ConfigNamed(d, "6:3x2", "rect");
    EXPECT_TRUE(LoadConfigTables(d.env.gf, design.bh.RecNum, tables, design.bh));
    pool =
        std::make_unique<CasePool>(std::make_shared<const CaseInputs>(RunEnvironmentOf(d), nullptr),
                                   design, opt, units::System::SI, kMin, 2);
    pool->start(TRunCarry{}, kMin);
  }
  /// The configuration i as the detailed pass sets it up after the rectangle: its tables over
  /// the rectangle's (the single borehole fills one column).
  CaseConfig config(std::int32_t i, TDesign& d2, TGfuncTables& t2) const {
    d2 = design;
    t2 = tables;
    d2.bh.RecNum = i;
    EXPECT_TRUE(LoadConfigTables(d.env.gf, i, t2, d2.bh));
    return CaseConfig{i, d2.bh.NumBoreholes, d2.bh.FlowPerBorehole, d2.bh.ConfigName, t2, true};
  }
  void waitForRuns(std::int64_t n) const {
    // Bounded only to end a broken run.
    for (int k = 0; k < 20000 && pool->counts().runs < n; ++k)
      std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
  /// The search's case: the outcome handed over (checked against the case run here) or
  /// RunHere. A new configuration starts without the months of the extremes and resistances.
  CaseTake take(TDesign dd, const TGfuncTables& t, float B, TRunCarry carry, float depth,
                CaseOutcome& out) {
    dd.bh.B = B;
    dd.bh.BHDepth = depth;
    carry.FSIsSet = false;
    carry.ResistancesComputed = false;
    LineUi lineUi;
    CaseRunner here(RunEnvironmentOf(d), lineUi);
    const CaseOutcome expect = OutcomeOf(here.run(dd, t, opt, carry));
    std::vector<std::string> traces;
    const CaseTake take = pool->take(
        dd, t, carry, [] { return false; }, out, traces);
    if (take == CaseTake::Outcome) {
      EXPECT_EQ(Text(out), Text(expect)) << B;
      EXPECT_EQ(traces, lineUi.lines) << B;
    } else {
      out = expect;
      pool->ran(out);
    }
    return take;
  }
  const DocumentState& d;
  TRunOptions opt;
  TDesign design;
  TGfuncTables tables;
  std::unique_ptr<CasePool> pool;
};

// The single borehole keeps the spacing where the configuration before it ended and steps it
// on; the planning takes the largest spacing of that configuration (here 10 m: 11 m planned),
// but the depths end it sooner (at 8 m: 9 m). The worker runs the single borehole on 9 m as
// soon as the case that ends the rectangle has ended, and the search is handed it.
TEST_F(OptimisationRun, PoolRunsTheSingleBoreholeOnTheSpacingWhereTheConfigurationBeforeEnded) {
  RectanglePool r(*s);
  TDesign single;
  TGfuncTables singleTables;
  CaseConfig one = r.config(0, single, singleTables);
  one.spacingFollows = true;
  one.step = 1;
  one.maxSpacing = 30;
  std::vector<CasePool::PlannedConfig> planned;
  planned.push_back(
      {CaseConfig{r.design.bh.RecNum, r.design.bh.NumBoreholes, r.design.bh.FlowPerBorehole,
                  r.design.bh.ConfigName, r.tables, true},
       {8, 9, 10}});
  planned.push_back({one, {11}});
  r.pool->add(std::move(planned));
  r.waitForRuns(2);
  CaseOutcome rect, out;
  ASSERT_EQ(r.take(r.design, r.tables, 8, TRunCarry{}, RectanglePool::kMin, rect),
            CaseTake::Outcome);
  ASSERT_EQ(rect.depth, RectanglePool::kMin);
  EXPECT_EQ(r.take(single, singleTables, 9, rect.carry, rect.depth, out), CaseTake::Outcome);
  // The rectangle's cases at 9 and 10 m never ran.
  EXPECT_EQ(r.pool->end().runs, 2);
}

// The cases of a guess (the detailed pass's configurations before the grid pass ends) run
// when no other case is left, and are handed over only once the guess is kept; dropped, the
// search runs its case itself.
TEST_F(OptimisationRun, PoolHandsOverTheCasesOfAGuessOnlyOnceItIsKept) {
  for (const bool keep : {true, false}) {
    SCOPED_TRACE(keep ? "kept" : "dropped");
    RectanglePool r(*s);
    TDesign line;
    TGfuncTables lineTables;
    r.pool->add(CaseConfig{r.design.bh.RecNum, r.design.bh.NumBoreholes,
                           r.design.bh.FlowPerBorehole, r.design.bh.ConfigName, r.tables, true},
                {8, 9, 10});
    std::vector<CasePool::PlannedConfig> guessed;
    guessed.push_back({r.config(1, line, lineTables), {8}});
    r.pool->guess(std::move(guessed));
    r.waitForRuns(2);
    if (keep)
      r.pool->keepGuess();
    else
      r.pool->dropGuess();
    CaseOutcome rect, out;
    ASSERT_EQ(r.take(r.design, r.tables, 8, TRunCarry{}, RectanglePool::kMin, rect),
              CaseTake::Outcome);
    EXPECT_EQ(r.take(line, lineTables, 8, rect.carry, rect.depth, out),
              keep ? CaseTake::Outcome : CaseTake::RunHere);
    EXPECT_EQ(r.pool->end().runs, 2);
  }
}

// The constraints go through the project file; the search finds the same rows after
// saving and reopening, and jyxrun prints them.
TEST_F(OptimisationRun, SameRowsAfterSavingAndReopeningTheProject) {
  auto& o = s->win.OptForm;
  o.MyMinConfig = 0;
  o.MyMaxConfig = 60;
  o.Mywidth = 40;
  o.Myheight = 25;
  o.MyMinSpacing = 4;
  o.MyMaxSpacing = 30;
  o.MyMinDepth = 40;
  o.MyMaxDepth = 250;
  o.MyMaxBH = 12;
  o.RoundOff = true;
  o.RGSort = 1;
  s->win.CostForm.Cost_fix = 1000;
  s->win.CostForm.Cost_Borrning_per_m = 30;
  const fs::path dir = fs::temp_directory_path() / ("jyx-opt-" + std::to_string(::getpid()));
  fs::create_directories(dir);
  const std::string file = (dir / "OPT.DAT").string();
  ASSERT_TRUE(SaveProjectFile(*s, file));
  c = OptConstraintsOf(s->win);
  const OptResult before = OptimiseFromWindows(*s, c, sink);
  ASSERT_FALSE(before.rows.empty());

  auto t = DefaultDesign();
  ASSERT_TRUE(ReadProjectFile(*t, file));
  ASSERT_TRUE(GetInput(*t));
  OptConstraints c2 = OptConstraintsOf(t->win);
  EXPECT_EQ(c2.maxBoreholes, 12);
  EXPECT_TRUE(c2.sortByCost);
  const OptResult after = OptimiseFromWindows(*t, c2, sink);
  ASSERT_EQ(after.rows.size(), before.rows.size());
  for (std::size_t k = 0; k < before.rows.size(); ++k)
    for (int col = 0; col < kOptColumns; ++col)
      EXPECT_EQ(OptCellText(after.rows[k], col), OptCellText(before.rows[k], col)) << k;
  EXPECT_EQ(after.best, before.best);

  std::ostringstream out, err;
  ASSERT_EQ(RunJyxrun({"--mode", "3", "--out", dir.string(), file}, out, err, kDataDir), 0)
      << err.str();
  std::istringstream lines(out.str());
  std::string line, last;
  std::size_t count = 0;
  while (std::getline(lines, line)) {
    if (line.rfind("best: ", 0) == 0) {
      last = line;
      continue;
    }
    std::string expect;
    for (int k = 0; k < kOptColumns; ++k)
      expect += (k ? ";" : "") + OptCellText(before.rows[count], k);
    EXPECT_EQ(line, expect);
    ++count;
  }
  EXPECT_EQ(count, before.rows.size());
  std::string best;
  for (int k = 0; k < kOptColumns; ++k)
    best += (k ? ";" : "") + OptCellText(before.rows[static_cast<std::size_t>(before.best)], k);
  EXPECT_EQ(last, "best: " + best);
  fs::remove_all(dir);
}

/// The configurations listed and, for each, its shallowest listed depth in metres.
std::map<std::int32_t, double> ShallowestDepths(const OptResult& r, bool english) {
  std::map<std::int32_t, double> out;
  for (const OptRow& row : r.rows) {
    const double m = english ? static_cast<double>(row.depth) * units::kFoot : row.depth;
    auto [it, added] = out.emplace(row.config, m);
    if (!added) it->second = std::min(it->second, m);
  }
  return out;
}

// The same design in SI and, converted, in English units lists the same configurations
// with the same depths. The default design's lines need less than the smallest depth and
// are held at it: in feet that bound (50 m = 164.04199... ft) is not the same 32-bit float
// after the round trip through metres, and a held case must still be listed. A property
// over random smallest depths (fixed seed), each a value whose feet are no whole number.
TEST_F(OptimisationRun, SameConfigurationsAndDepthsInSiAndInEnglishUnits) {
  std::mt19937 rng(20261214);
  std::uniform_real_distribution<double> minDepth(40, 75), maxDepth(150, 400);
  for (int k = 0; k < 6; ++k) {
    auto si = DefaultDesign();
    auto& o = si->win.OptForm;
    o.MyMinConfig = 0;
    o.MyMaxConfig = 6;
    o.MyMinDepth = k == 0 ? 50 : std::round(minDepth(rng) * 10) / 10;
    o.MyMaxDepth = k == 0 ? 300 : std::round(maxDepth(rng) * 10) / 10;
    SCOPED_TRACE("depths " + std::to_string(o.MyMinDepth) + " .. " + std::to_string(o.MyMaxDepth) +
                 " m");
    auto en = DefaultDesign();
    en->win = si->win;
    ConvertInputAndChangeUnits(*en);  // the unit dialog's "Convert input values and change units"
    ASSERT_TRUE(en->win.MainForm.Englishunits1);
    ASSERT_TRUE(GetInput(*en));
    const OptResult a = OptimiseFromWindows(*si, OptConstraintsOf(si->win), sink);
    const OptResult b = OptimiseFromWindows(*en, OptConstraintsOf(en->win), sink);
    ASSERT_TRUE(a.error.empty() && b.error.empty()) << a.error << b.error;
    const auto depthsSi = ShallowestDepths(a, false);
    const auto depthsEn = ShallowestDepths(b, true);
    ASSERT_EQ(depthsSi.size(), 7u);
    ASSERT_EQ(depthsEn.size(), depthsSi.size());
    for (const auto& [config, depth] : depthsSi) {
      ASSERT_TRUE(depthsEn.count(config)) << "config " << config << " only in SI";
      EXPECT_NEAR(depthsEn.at(config), depth, 1e-3 * depth) << "config " << config;
      if (config > 0) {
        EXPECT_GE(depth, o.MyMinDepth - 1e-4) << "config " << config;
      }
    }
  }
}

}  // namespace
