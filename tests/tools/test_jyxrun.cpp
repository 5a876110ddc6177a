// End-to-end runs through jyxrun: a project file in; the printed results, the design
// report and its side files out, for the mean fluid temperatures and the required length.
//
// The runs use the shipped g-function database of the build tree and are skipped while
// it is absent; so are the project-file errors, because the database is read first, as
// the program does at start-up.

#include <fcntl.h>
#include <gtest/gtest.h>
#include <poll.h>
#include <signal.h>
#include <sys/inotify.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <charconv>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "document/defaults.h"
#include "document/documentstate.h"
#include "document/projectfile.h"
#include "engine/hourlyfiles.h"
#include "engine/hourlyloads.h"
#include "engine/texttables.h"
#include "studies/optimisation.h"
#include "tests/support/deepfield.h"
#include "tests/support/narrowcpus.h"
#include "tools/jyxrun/jyxrun.h"

namespace jyx {
namespace {

namespace fs = std::filesystem;

const std::string kDataDir = JYX_TEST_BINARY_DIR "/data/folder/";

bool DatabaseShipped() { return fs::exists(kDataDir + "gfunc4.jyx"); }

/// Float from the start of text (0 NaN when it is not a number).
double Number(const std::string& text) {
  double v = std::nan("");
  const auto b = text.find_first_not_of(' ');
  if (b == std::string::npos) return v;
  std::from_chars(text.data() + b, text.data() + text.size(), v);
  return v;
}

std::string ReadBytes(const fs::path& p) {
  std::ifstream in(p, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

/// The lines of a text file without their CR LF ends (and without a UTF-8 mark).
std::vector<std::string> ReadLines(const fs::path& p) {
  std::string t = ReadBytes(p);
  if (t.rfind("\xEF\xBB\xBF", 0) == 0) t.erase(0, 3);
  std::vector<std::string> lines;
  std::string line;
  std::istringstream in(t);
  while (std::getline(in, line)) {
    if (!line.empty() && line.back() == '\r') line.pop_back();
    lines.push_back(line);
  }
  return lines;
}

bool HasLine(const std::vector<std::string>& lines, const std::string& line) {
  return std::find(lines.begin(), lines.end(), line) != lines.end();
}

struct RunResult {
  int code = -1;
  std::string out, err;
  std::map<std::string, std::string> values;  // "name: value" lines of out

  double num(const std::string& name) const {
    const auto it = values.find(name);
    return it == values.end() ? std::nan("") : Number(it->second);
  }
  std::string text(const std::string& name) const {
    const auto it = values.find(name);
    return it == values.end() ? std::string("<missing>") : it->second;
  }
};

/// A run that ends with a warning: flagged, the warning its status and on standard error.
void ExpectWarned(const RunResult& r, const std::string& note) {
  EXPECT_EQ(r.code, kJyxrunFlagged) << r.out << r.err;
  EXPECT_EQ(r.text("status"), note);
  EXPECT_NE(r.err.find("Warning: " + note), std::string::npos) << r.err;
}

class JyxrunTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // Other build trees may run the same test at the same time: the process id keeps
    // their folders apart.
    dir_ = fs::temp_directory_path() /
           ("jyx_jyxrun_" +
            std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()) + "_" +
            std::to_string(::getpid()));
    fs::remove_all(dir_);
    fs::create_directories(dir_ / "out");
  }
  void TearDown() override { fs::remove_all(dir_); }

  fs::path out() const { return dir_ / "out"; }
  std::string path(const std::string& name) const { return (dir_ / name).string(); }

  /// The design of a new project, to be changed and written as a project file.
  static std::unique_ptr<DocumentState> NewDesign() {
    auto s = std::make_unique<DocumentState>();
    LoadDefaultLangOut(s->env.text);
    LoadDefaultLangMenu(s->env.text);
    LoadDefaultLangIn(s->env.text);
    SetDefaultInput(*s);
    return s;
  }
  std::string writeProject(DocumentState& s, const std::string& name) {
    const std::string p = path(name);
    EXPECT_TRUE(SaveProjectFile(s, p));
    return p;
  }

  static RunResult Run(std::vector<std::string> args) {
    RunResult r;
    std::ostringstream out, err;
    r.code = RunJyxrun(args, out, err, kDataDir);
    r.out = out.str();
    r.err = err.str();
    std::istringstream lines(r.out);
    std::string line;
    while (std::getline(lines, line)) {
      const auto colon = line.find(": ");
      if (colon != std::string::npos) r.values[line.substr(0, colon)] = line.substr(colon + 2);
    }
    return r;
  }
  RunResult run(const std::string& project, int mode, std::vector<std::string> more = {}) {
    std::vector<std::string> args = {"--mode", std::to_string(mode), "--out", out().string()};
    args.insert(args.end(), more.begin(), more.end());
    if (!project.empty()) args.push_back(project);
    return Run(args);
  }
  /// Writes text as the load file qtest.txt of the folder loads/.
  void writeLoadFile(const std::string& text) const {
    std::ofstream f(dir_ / "loads" / "qtest.txt", std::ios::binary);
    f << text;
  }
  /// A run of mode on project with the hourly files of the folder loads/.
  RunResult runWithLoads(const std::string& project, int mode) {
    return run(project, mode, {"--hourly", (dir_ / "loads").string()});
  }

  fs::path dir_;
};

#define SKIP_WITHOUT_DATABASE() \
  if (!DatabaseShipped()) GTEST_SKIP() << "no g-function database in " << kDataDir

// The default design (one borehole of 110 m, single-U, 2 l/s, 16.2 MWh heating and
// 5 MWh hot water a year, 25 years from September; limits -5 .. 15 °C).
//
// Figures and where they come from:
//  - undisturbed ground temperature Tm = T0 + H q_geo / (2 k) = 8 + 110 · 0.06 / 7
//    = 8.9429 °C (by hand);
//  - Reynolds number of the U-pipe, Re = 4 V̇ ρ / (π d μ) with d = 32 - 2·3 = 26 mm:
//    4 · 0.002 · 1052 / (π · 0.026 · 0.0052) = 19 815, printed "1.981E4" (by hand);
//  - total cost with 1000 fixed and 30 per metre: 1000 + 30 · 110 = 4300 (by hand);
//  - the last year's extremes, -0.680 °C at the end of January and 6.453 °C at the end of
//    August, are the figures of this run with the shipped database (not an independent
//    source). They agree with the required length below: 76.3 m reach the -5 °C limit,
//    so 110 m stay warmer; the coldest month is the month of the largest ground load
//    (January, 1.95 MWh) and the warmest the last of the three low-load summer months.
TEST_F(JyxrunTest, MeanFluidTemperaturesOfTheDefaultDesign) {
  SKIP_WITHOUT_DATABASE();
  auto s = NewDesign();
  s->win.CostForm.Cost_fix = 1000;
  s->win.CostForm.Cost_Borrning_per_m = 30;
  const std::string project = writeProject(*s, "DESIGN.DAT");

  const RunResult r = run(project, 1);
  ASSERT_EQ(r.code, kJyxrunOk) << r.out << r.err;
  EXPECT_EQ(r.err, "");
  EXPECT_EQ(r.text("status"), "OK");
  EXPECT_EQ(r.num("boreholes"), 1);
  EXPECT_EQ(r.num("depth"), 110);
  EXPECT_EQ(r.num("total length"), 110);
  EXPECT_NEAR(r.num("undisturbed ground temperature"), 8.0 + 110 * 0.06 / 7, 1e-5);
  EXPECT_NEAR(r.num("total cost"), 4300, 1e-3);
  EXPECT_NEAR(r.num("min fluid temperature"), -0.680, 0.002);
  EXPECT_NEAR(r.num("max fluid temperature"), 6.453, 0.002);
  EXPECT_EQ(r.text("min fluid temperature").substr(r.text("min fluid temperature").find("in")),
            "in month 1");
  EXPECT_EQ(r.text("max fluid temperature").substr(r.text("max fluid temperature").find("in")),
            "in month 8");

  // The report, named after the project, and the key lines it shares with the printout.
  EXPECT_EQ(fs::path(r.text("report")), out() / "DESIGN.OUT");
  const auto report = ReadLines(out() / "DESIGN.OUT");
  EXPECT_TRUE(HasLine(report, "  Input file:" + project));
  EXPECT_TRUE(HasLine(report, "  Cost                                       4300 EUR"));
  EXPECT_TRUE(HasLine(report, "  Borehole depth                             110 m"));
  EXPECT_TRUE(HasLine(report, "  Total borehole length                      110 m"));
  EXPECT_TRUE(HasLine(report, "  Reynolds number                            1.981E4"));
  EXPECT_TRUE(HasLine(report, "  Minimum mean fluid temperature  -0.68 °C at end of JAN"));
  EXPECT_TRUE(HasLine(report, "  Maximum mean fluid temperature  6.45 °C at end of AUG"));

  // Side files: a heading and one line per simulated month or year; the coldest month
  // of the last year is the last year's minimum.
  const auto tfluid = ReadLines(out() / "tfluid.out");
  const auto tfmin = ReadLines(out() / "tfmin.out");
  ASSERT_EQ(tfluid.size(), 1u + 25 * 12);
  ASSERT_EQ(tfmin.size(), 1u + 25);
  EXPECT_EQ(tfluid[0], "month         T");
  EXPECT_EQ(tfmin[0], "year         Tmin");
  EXPECT_EQ(Number(tfluid[300].substr(0, 6)), 300);
  EXPECT_EQ(Number(tfmin[25].substr(0, 6)), 25);
  EXPECT_NEAR(Number(tfmin[25].substr(6)), r.num("min fluid temperature"), 0.005);
  double coldest = 1e9;
  for (std::size_t i = tfluid.size() - 12; i < tfluid.size(); ++i)
    coldest = std::min(coldest, Number(tfluid[i].substr(6)));
  EXPECT_NEAR(coldest, r.num("min fluid temperature"), 0.005);

  // Without a project file the defaults of a new project give the same run. Not to the
  // last digit: a new project's ground loads come from the stored annual energies
  // (32-bit), a project's from the base-load dialog's fields, a rounding apart.
  const RunResult untitled = run("", 1);
  ASSERT_EQ(untitled.code, kJyxrunOk) << untitled.err;
  EXPECT_NEAR(untitled.num("min fluid temperature"), r.num("min fluid temperature"), 1e-5);
  EXPECT_NEAR(untitled.num("max fluid temperature"), r.num("max fluid temperature"), 1e-5);
  EXPECT_EQ(fs::path(untitled.text("report")), out() / "UNTITLED.OUT");
}

// The required length of the default design for the lower limit of -5 °C.
//
// Figures and where they come from:
//  - the required depth 76.28 m is the figure of this run with the shipped database; it
//    is cross-checked here: the mean fluid temperature run of a project at that depth
//    gives a minimum at the limit within the search's tolerance (0.01 K);
//  - Tm = 8 + H · 0.06 / 7 at the depth found and the total length N · H (by hand);
//  - two boreholes in a line 10 m apart (configuration 1, "2:2x1, line") share the load:
//    each needs less than the single borehole, and together more than it, since shorter
//    boreholes reach colder ground (Tm), saturate sooner and warm each other less when
//    close (physical reasoning, no figure).
TEST_F(JyxrunTest, RequiredLengthOfTheDefaultDesignMeetsTheLowerLimit) {
  SKIP_WITHOUT_DATABASE();
  auto s = NewDesign();
  const std::string project = writeProject(*s, "DESIGN.DAT");

  const RunResult r = run(project, 2);
  ASSERT_EQ(r.code, kJyxrunOk) << r.out << r.err;
  EXPECT_EQ(r.text("status"), "OK");
  const double H = r.num("required depth");
  EXPECT_NEAR(H, 76.28, 0.01);
  EXPECT_EQ(r.num("depth"), H);
  EXPECT_EQ(r.num("total length"), H);
  EXPECT_NEAR(r.num("undisturbed ground temperature"), 8.0 + H * 0.06 / 7, 1e-5);
  EXPECT_NEAR(r.num("min fluid temperature"), -5.0, 0.01);

  // The report of the depth found.
  const auto report = ReadLines(out() / "DESIGN.OUT");
  EXPECT_TRUE(HasLine(report, "  Borehole depth                             76.3 m"));
  EXPECT_TRUE(HasLine(report, "  Minimum mean fluid temperature  -5 °C at end of JAN"));
  EXPECT_TRUE(fs::exists(out() / "tfluid.out"));
  EXPECT_TRUE(fs::exists(out() / "tfmin.out"));

  // Cross-check: the mean fluid temperatures of a project at that depth meet the limit.
  s->win.BoreHEForm.Depth = H;
  const RunResult check = run(writeProject(*s, "ATDEPTH.DAT"), 1);
  ASSERT_EQ(check.code, kJyxrunOk) << check.err;
  EXPECT_NEAR(check.num("min fluid temperature"), -5.0, 0.01);

  // Two boreholes share the load.
  s->win.BoreHEForm.Config = 1;
  s->design.bh.RecNum = 1;
  const RunResult two = run(writeProject(*s, "TWO.DAT"), 2);
  ASSERT_EQ(two.code, kJyxrunOk) << two.err;
  EXPECT_EQ(two.num("boreholes"), 2);
  const double H2 = two.num("required depth");
  EXPECT_FLOAT_EQ(two.num("total length"), 2 * H2);
  EXPECT_LT(H2, H);
  EXPECT_GT(2 * H2, H);
  EXPECT_NEAR(two.num("min fluid temperature"), -5.0, 0.01);
}

// Hourly mode. The default design's monthly base loads spread evenly over the 730 hours
// of each month give, at every month end, the temperatures of the monthly engine, so
// the coldest hour of the last year is the end of its January (-0.680 °C, the monthly
// figure above) and the required depth the monthly one (76.28 m). A net load file
// (option A) read from the hourly folder replaces the base loads.
TEST_F(JyxrunTest, HourlyProjectsRunInBothModes) {
  SKIP_WITHOUT_DATABASE();
  auto s = NewDesign();
  SetHourlyWindowDefaults(*s);
  s->win.HourlyForm.CB_SolveHours = true;
  s->win.HourlyForm.CB_UseInitialBase = true;
  const std::string project = writeProject(*s, "HOURLY.DAT");

  const RunResult r = run(project, 1);
  ASSERT_EQ(r.code, kJyxrunOk) << r.out << r.err;
  EXPECT_EQ(r.text("simulation"), "hourly, hours 1 to 219000");
  EXPECT_NEAR(r.num("min hourly fluid temperature"), -0.680, 0.002);
  EXPECT_EQ(r.text("min hourly fluid temperature")
                .substr(r.text("min hourly fluid temperature").find("at")),
            "at hour " + std::to_string(24 * 8760 + 730) + " (hour 730 of year 25)");
  // The hourly extremes only: no month-end value of a month beside them.
  EXPECT_EQ(r.text("min fluid temperature"), "<missing>");
  EXPECT_EQ(r.text("max fluid temperature"), "<missing>");
  const auto report = ReadLines(out() / "HOURLY.OUT");
  EXPECT_TRUE(std::any_of(report.begin(), report.end(), [](const std::string& l) {
    return l.find("* Hourly calculation *") != std::string::npos;
  }));
  EXPECT_TRUE(HasLine(report, " MIN/MAX FLUID TEMPERATURES"));
  EXPECT_FALSE(HasLine(report, "  No hourly simulation results are available."));
  const auto tfluid = ReadLines(out() / "tfluid.out");
  ASSERT_EQ(tfluid.size(), 1u + 219000);
  EXPECT_EQ(tfluid[0], "hour           T");
  EXPECT_EQ(ReadLines(out() / "tfmin.out").size(), 1u + 25);

  const RunResult d = run(project, 2);
  ASSERT_EQ(d.code, kJyxrunOk) << d.out << d.err;
  EXPECT_NEAR(d.num("required depth"), 76.28, 0.05);
  EXPECT_NEAR(d.num("min hourly fluid temperature"), -5.0, 0.01);

  // Option A: 2 kW extracted in every hour of the first year, repeated every year.
  fs::create_directories(dir_ / "loads");
  {
    std::ofstream f(dir_ / "loads" / "qtest.txt", std::ios::binary);
    f << "1 1000 % net heat injection in kW\r\n";
    for (int h = 0; h < 8760; ++h) f << "-2\r\n";
  }
  s->win.HourlyForm.CB_readqifile = true;
  s->win.HourlyForm.CB_UseAnnualVariation = true;
  s->win.HourlyForm.RBGroup = 0;
  const std::string withFile = writeProject(*s, "FILE.DAT");
  const RunResult a = runWithLoads(withFile, 1);
  ASSERT_EQ(a.code, kJyxrunOk) << a.out << a.err;
  EXPECT_LT(a.num("min hourly fluid temperature"), a.num("max hourly fluid temperature"));
  // A constant load: the coldest hour is the last one.
  EXPECT_EQ(a.text("min hourly fluid temperature")
                .substr(a.text("min hourly fluid temperature").find("at")),
            "at hour 219000 (hour 8760 of year 25)");

  // A dated file names the hours by its calendar: hour 219000 begins 218999 hours, 9124
  // days and 23 hours, after 1 January 2009 00:00; without leap days that day would be
  // 2033-12-31, and 2012 .. 2032 hold 6 of them: 2033-12-25 (by hand).
  {
    std::ofstream f(dir_ / "loads" / "qtest.txt", std::ios::binary);
    f << "1 1000\r\nDATE 2009-01-01 0\r\n";
    for (int h = 0; h < 8760; ++h) f << "-2\r\n";
  }
  const RunResult dated = runWithLoads(withFile, 1);
  ASSERT_EQ(dated.code, kJyxrunOk) << dated.out << dated.err;
  EXPECT_EQ(dated.text("min hourly fluid temperature")
                .substr(dated.text("min hourly fluid temperature").find("at")),
            "at hour 219000 (2033-12-25 23:00-24:00)");

  // Type-2 lines beyond the simulated hours: the run says which line lost how many hours.
  writeLoadFile("2\n0 -2 8760\n900000 -50000 8760\n");
  const RunResult late = runWithLoads(withFile, 1);
  const std::string note =
      "Load file qtest.txt, line 3: 8760 hour(s) beyond hour 876000 (the end of 100 years) "
      "were left out.";
  ExpectWarned(late, note);
  // A file whose every line lies after the end of a one-year run gives it no load: the
  // run's warnings say so, with the file, its lines and the run's last hour.
  writeLoadFile("2\n20000 -50000 100\n");
  s->win.SimPeriodForm.Cycles = 1;
  const std::string oneYear = writeProject(*s, "FILE1.DAT");
  s->win.SimPeriodForm.Cycles = 25;
  const RunResult after = runWithLoads(oneYear, 1);
  const std::string afterNote =
      "Load file qtest.txt, line 2: every value lies after hour 8760, the last hour of the run; "
      "the file gives the run no load.";
  ExpectWarned(after, afterNote);
  // An absurd time stops before any run, naming file, line and value.
  writeLoadFile("2\n0 -2 8760\n1e39 5\n");
  const RunResult absurd = runWithLoads(withFile, 1);
  EXPECT_EQ(absurd.code, kJyxrunBadInput);
  EXPECT_NE(absurd.err.find("Error in load file qtest.txt, line 3: the time 1e39 lies beyond"),
            std::string::npos)
      << absurd.err;

  // A file missing from the folder stops before any run.
  const RunResult missing = run(withFile, 1, {"--hourly", out().string()});
  EXPECT_EQ(missing.code, kJyxrunBadInput);
  EXPECT_NE(missing.err.find(" Hourly file \"qtest.txt\" not found"), std::string::npos)
      << missing.err;
}

// An hourly project whose hours carry no load at all (neither base nor peak loads nor load
// files used): there is no depth to search nor anything to optimise, and both are refused
// with the message that names the hourly window's load sources; the temperatures of its
// depth are those of the undisturbed ground, and the run says why.
TEST_F(JyxrunTest, AnHourlyProjectWithoutAnyLoadIsNotDesigned) {
  SKIP_WITHOUT_DATABASE();
  auto s = NewDesign();
  SetHourlyWindowDefaults(*s);
  THourlyFormState& h = s->win.HourlyForm;
  h.CB_SolveHours = true;
  h.CB_UseInitialBase = false;
  h.CB_UseInitialPeak = false;
  h.CB_readqifile = false;
  s->win.SimPeriodForm.Cycles = 2;
  const std::string project = writeProject(*s, "NOLOAD.DAT");

  const RunResult search = run(project, 2);
  EXPECT_EQ(search.code, kJyxrunFailed) << search.out << search.err;
  EXPECT_EQ(search.text("status"), kNoHourlyLoadText);
  EXPECT_EQ(search.text("required depth"), "<missing>");
  EXPECT_NE(search.err.find(kNoHourlyLoadText), std::string::npos) << search.err;

  const RunResult opt = run(project, 3);
  EXPECT_EQ(opt.code, kJyxrunBadInput) << opt.out << opt.err;
  EXPECT_EQ(opt.out, "");
  EXPECT_EQ(opt.err, std::string("jyxrun: ") + kNoHourlyLoadText + "\n");

  const RunResult temperatures = run(project, 1);
  ExpectWarned(temperatures, kNoHourlyLoadText);
  EXPECT_NEAR(temperatures.num("min hourly fluid temperature"),
              temperatures.num("undisturbed ground temperature"), 1e-4);
  EXPECT_NEAR(temperatures.num("max hourly fluid temperature"),
              temperatures.num("undisturbed ground temperature"), 1e-4);
  const auto report = ReadLines(out() / "NOLOAD.OUT");
  EXPECT_TRUE(std::any_of(report.begin(), report.end(), [](const std::string& l) {
    return l.find(kNoHourlyLoadText) != std::string::npos;
  }));
}

// Runs that stop at a question or end without a result. The answer comes from --yes or
// --no (no flag answers No). A flow of 0.2 l/s through the 26 mm U-pipe is laminar:
// Re = 4 · 0.0002 · 1052 / (π · 0.026 · 0.0052) = 1981 < 2300 (by hand).
TEST_F(JyxrunTest, QuestionsAndRunsWithoutAResult) {
  SKIP_WITHOUT_DATABASE();
  auto s = NewDesign();
  s->win.BoreHEForm.VolFlow = 0.2;
  const std::string laminar = writeProject(*s, "LAMINAR.DAT");
  s = NewDesign();
  // Without the geothermal heat flux the ground is 8 °C at every depth, and extracting heat
  // only cools the fluid below that: no depth reaches a lower limit of 9 °C.
  s->win.GroundPropForm.GHF = 0;
  s->win.FluidTconsForm.Tfluidmin = 9;
  s->win.FluidTconsForm.Tfluidmax = 20;
  const std::string unreachable = writeProject(*s, "WARM.DAT");

  struct Case {
    const char* name;
    const std::string& project;
    int mode;
    std::vector<std::string> flags;
    int code;
    std::string status;  // start of the status line
    bool report;
  };
  const Case cases[] = {
      {"laminar flow refused", laminar, 1, {}, kJyxrunFailed, "Simulation cancelled.", false},
      {"laminar flow refused", laminar, 1, {"--no"}, kJyxrunFailed, "Simulation cancelled.", false},
      {"laminar flow accepted",
       laminar,
       1,
       {"--yes"},
       kJyxrunFlagged,
       "Warning! Flow is not",
       true},
      {"laminar flow refused", laminar, 2, {"--no"}, kJyxrunFailed, "Simulation cancelled.", false},
      {"no depth for the limit",
       unreachable,
       2,
       {},
       kJyxrunFailed,
       "No solution found! Depth not changed.",
       false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.name) + " mode " + std::to_string(c.mode));
    fs::remove_all(out());
    fs::create_directories(out());
    const RunResult r = run(c.project, c.mode, c.flags);
    EXPECT_EQ(r.code, c.code) << r.out << r.err;
    EXPECT_EQ(r.text("status").rfind(c.status, 0), 0u) << r.text("status");
    EXPECT_EQ(fs::exists(out() / (fs::path(c.project).stem().string() + ".OUT")), c.report);
    if (c.project == laminar) {
      EXPECT_NE(r.err.find("Question: Warning! Flow is not turbulent. Continue? Re=1981"),
                std::string::npos)
          << r.err;
    }
  }
}

// --trace writes the calculation's own trace lines (the hidden "Write debug info" of the
// main window), not only the few a run always writes.
TEST_F(JyxrunTest, TraceShowsTheSearchesOwnLines) {
  SKIP_WITHOUT_DATABASE();
  auto s = NewDesign();
  const std::string project = writeProject(*s, "DESIGN.DAT");
  const RunResult quiet = run(project, 2);
  ASSERT_EQ(quiet.code, kJyxrunOk) << quiet.err;
  EXPECT_EQ(quiet.err.find("trace: "), std::string::npos) << quiet.err;
  const RunResult traced = run(project, 2, {"--trace"});
  ASSERT_EQ(traced.code, kJyxrunOk) << traced.err;
  EXPECT_NE(traced.err.find("trace: !!!t_min_1=tfluid_min="), std::string::npos) << traced.err;
  EXPECT_EQ(traced.num("required depth"), quiet.num("required depth"));
}

// A run stopped by what it computed is no cancelled run: the status says what stopped
// it. 1E6 kW taken from the ground every hour of the year drive the fluid beyond -1E6 °C.
TEST_F(JyxrunTest, StatusOfAStoppedRunSaysWhatHappened) {
  SKIP_WITHOUT_DATABASE();
  auto s = NewDesign();
  SetHourlyWindowDefaults(*s);
  s->win.HourlyForm.CB_SolveHours = true;
  s->win.HourlyForm.CB_readqifile = true;
  s->win.HourlyForm.RBGroup = 0;
  s->win.HourlyForm.CB_UseAnnualVariation = true;
  s->win.BoreHEForm.Depth = 10;
  fs::create_directories(dir_ / "loads");
  writeLoadFile("2 1000\n0 1e6 8760\n");
  const std::string project = writeProject(*s, "HOT.DAT");
  const RunResult r = runWithLoads(project, 1);
  EXPECT_EQ(r.code, kJyxrunFailed) << r.out << r.err;
  EXPECT_EQ(r.text("status").rfind("Calculation stopped: ", 0), 0u) << r.text("status");
  EXPECT_EQ(r.text("status").find("cancelled"), std::string::npos) << r.text("status");
}

// Bad command lines, a missing database and damaged project files: a message and exit
// code 1, and no report.
TEST_F(JyxrunTest, BadInputGivesItsMessageAndNoRun) {
  auto s = NewDesign();
  const std::string good = writeProject(*s, "GOOD.DAT");
  std::string text = ReadBytes(good);
  const std::string depthLine = "110.000000 BHDepth";
  ASSERT_NE(text.find(depthLine), std::string::npos);
  std::ofstream(path("DAMAGED.DAT"), std::ios::binary)
      << text.replace(text.find(depthLine), depthLine.size(), "1l0 BHDepth");
  fs::create_directories(dir_ / "empty");

  struct Case {
    std::vector<std::string> args;
    std::string message;  // part of stderr
    bool database;        // the project is read after the database
  };
  const Case cases[] = {
      {{path("DAMAGED.DAT")}, "1l0", true},
      {{path("DAMAGED.DAT")}, path("DAMAGED.DAT"), true},
      {{path("MISSING.DAT")}, "Could not find " + path("MISSING.DAT"), true},
      {{"--data", (dir_ / "empty").string(), good}, "GFUNC4.JYX not found!", false},
      {{"--mode", "4", good}, "--mode needs 1, 2 or 3", false},
      {{"--mode"}, "--mode needs 1, 2 or 3", false},
      {{"--bogus", good}, "unknown option --bogus", false},
      {{good, good}, "more than one project file", false},
      {{"--out", (dir_ / "nowhere").string(), good}, "does not exist", false},
  };
  for (const Case& c : cases) {
    if (c.database && !DatabaseShipped()) continue;
    std::vector<std::string> args = c.args;
    if (std::find(args.begin(), args.end(), "--out") == args.end()) {
      args.insert(args.begin(), out().string());
      args.insert(args.begin(), "--out");
    }
    const RunResult r = Run(args);
    SCOPED_TRACE(args.back());
    EXPECT_EQ(r.code, kJyxrunBadInput);
    EXPECT_NE(r.err.find(c.message), std::string::npos) << r.err;
    EXPECT_TRUE(fs::is_empty(out()));
  }
}

// A project written with decimal commas: --no leaves the file as it is and the read
// fails; --yes repairs the file and the run goes on.
TEST_F(JyxrunTest, DecimalCommaRepairFollowsTheAnswer) {
  SKIP_WITHOUT_DATABASE();
  auto s = NewDesign();
  s->win.BoreHEForm.Depth = 110.5;
  const std::string project = writeProject(*s, "COMMA.DAT");
  std::string text = ReadBytes(project);
  std::replace(text.begin(), text.end(), '.', ',');
  std::ofstream(project, std::ios::binary) << text;

  const RunResult no = run(project, 1, {"--no"});
  EXPECT_EQ(no.code, kJyxrunBadInput);
  EXPECT_NE(no.err.find("has wrong decimal separator"), std::string::npos) << no.err;
  EXPECT_NE(no.err.find("-> No"), std::string::npos);
  EXPECT_EQ(ReadBytes(project), text);

  const RunResult yes = run(project, 1, {"--yes"});
  EXPECT_EQ(yes.code, kJyxrunOk) << yes.err;
  EXPECT_NE(yes.err.find("-> Yes"), std::string::npos);
  EXPECT_EQ(yes.num("depth"), 110.5);
  EXPECT_EQ(ReadBytes(project).find(','), std::string::npos);
}

// The printed extremes are the report's: the lowest and the highest of its three tables
// (base load, with the heating peak, with the cooling peak), not the last table's. With a
// heating peak of 8 kW for 6 hours every month and a cooling peak of 6 kW for 6 hours the
// lowest value is in the heating-peak table and the highest in the cooling-peak table.
TEST_F(JyxrunTest, PrintedExtremesAreTheReportsMinimumAndMaximum) {
  SKIP_WITHOUT_DATABASE();
  auto s = NewDesign();
  s->win.BaseLoadForm.AnnCool = 4;
  for (int m = 1; m <= 12; ++m) {
    s->win.BaseLoadForm.MonthlyCoolFactor[m] = (m >= 6 && m <= 8) ? 1.0f / 3 : 0.0f;
    s->win.PeakForm.MonthlyHeatPeakLoad[m] = 8;
    s->win.PeakForm.MonthlyHeatDuration[m] = 6;
    s->win.PeakForm.MonthlyCoolPeakLoad[m] = 6;
    s->win.PeakForm.MonthlyCoolDuration[m] = 6;
  }
  const RunResult r = run(writeProject(*s, "PEAKS.DAT"), 1);
  ASSERT_TRUE(r.code == kJyxrunOk || r.code == kJyxrunFlagged) << r.out << r.err;

  // The report's six result lines: minimum and maximum of each table, with the month.
  const char* const kMonths[12] = {"JAN", "FEB", "MAR", "APR", "MAY", "JUN",
                                   "JUL", "AUG", "SEP", "OCT", "NOV", "DEC"};
  struct Stated {
    double t;
    int month;
  };
  std::vector<Stated> minima, maxima;
  for (const std::string& line : ReadLines(out() / "PEAKS.OUT")) {
    const bool isMin = line.rfind("  Minimum mean fluid temperature  ", 0) == 0;
    const bool isMax = line.rfind("  Maximum mean fluid temperature  ", 0) == 0;
    if (!isMin && !isMax) continue;
    int month = 0;
    for (int m = 0; m < 12; ++m)
      if (line.size() >= 3 && line.substr(line.size() - 3) == kMonths[m]) month = m + 1;
    (isMin ? minima : maxima).push_back({Number(line.substr(34)), month});
  }
  ASSERT_EQ(minima.size(), 3u);
  ASSERT_EQ(maxima.size(), 3u);
  auto lowest = std::min_element(minima.begin(), minima.end(),
                                 [](const Stated& a, const Stated& b) { return a.t < b.t; });
  auto highest = std::max_element(maxima.begin(), maxima.end(),
                                  [](const Stated& a, const Stated& b) { return a.t < b.t; });
  EXPECT_EQ(lowest - minima.begin(), 1);   // the heating-peak table
  EXPECT_EQ(highest - maxima.begin(), 2);  // the cooling-peak table
  EXPECT_LT(lowest->t, minima[2].t - 1);   // well below the last table's minimum
  // The report shows three significant digits.
  auto shown = [](double t) { return 0.0051 * std::max(1.0, std::fabs(t)); };
  EXPECT_NEAR(r.num("min fluid temperature"), lowest->t, shown(lowest->t));
  EXPECT_NEAR(r.num("max fluid temperature"), highest->t, shown(highest->t));
  const std::string minText = r.text("min fluid temperature");
  const std::string maxText = r.text("max fluid temperature");
  EXPECT_EQ(minText.substr(minText.find("in month")), "in month " + std::to_string(lowest->month));
  EXPECT_EQ(maxText.substr(maxText.find("in month")), "in month " + std::to_string(highest->month));
}

// The test project FIELD.DAT on a 3 x 3 field (configuration 282): its heating peaks of
// January, February and December and its cooling peak of July lie below their months'
// mean loads. Such a peak never makes its month milder than the mean: the depth found
// keeps the July mean at the 15 °C limit (before, 74.9 m were reported OK with a July
// mean of 16.5 °C), and the run's warnings name the months.
TEST_F(JyxrunTest, PeaksBelowTheMeanLoadNeitherEaseTheDepthNorGoUnsaid) {
  SKIP_WITHOUT_DATABASE();
  std::string project = ReadBytes(fs::path(JYX_TEST_SOURCE_DIR) / "tests/data/jyxrun/FIELD.DAT");
  const std::string::size_type at = project.find("\n12 RecNum");
  ASSERT_NE(at, std::string::npos);
  project.replace(at, 10, "\n282 RecNum");
  {
    std::ofstream f(path("FIELD9.DAT"), std::ios::binary);
    f << project;
  }
  const RunResult r = run(path("FIELD9.DAT"), 2, {"--yes"});
  ASSERT_EQ(r.text("configuration"), "282 (9:3x3 rectangle)") << r.out << r.err;

  ASSERT_FALSE(std::isnan(r.num("required depth"))) << r.out << r.err;
  EXPECT_NEAR(r.num("max fluid temperature"), 15.0, 0.01);
  std::vector<double> maxima;
  std::vector<std::string> notes;
  for (const std::string& line : ReadLines(out() / "FIELD9.OUT")) {
    if (line.rfind("  Maximum mean fluid temperature  ", 0) == 0)
      maxima.push_back(Number(line.substr(34)));
    if (line.find(" below the mean load of its month in ") != std::string::npos)
      notes.push_back(line);
  }
  ASSERT_EQ(maxima.size(), 3u);
  for (double t : maxima) EXPECT_LE(t, 15.0) << "every table of the last year";
  const std::vector<std::string> expected = {
      "Peak heat load below the mean load of its month in JAN, FEB, DEC: the month is judged by "
      "its mean load.",
      "Peak cool load below the mean load of its month in JUL: the month is judged by its mean "
      "load."};
  EXPECT_EQ(notes, expected);
}

// jyxrun as its own process: started with args, its output dropped.
pid_t SpawnJyxrun(const std::vector<std::string>& args) {
  std::vector<char*> argv;
  std::string name = "jyxrun";
  argv.push_back(name.data());
  std::vector<std::string> copy = args;
  for (std::string& a : copy) argv.push_back(a.data());
  argv.push_back(nullptr);
  const pid_t pid = ::fork();
  if (pid == 0) {
    const int null = ::open("/dev/null", O_WRONLY);
    ::dup2(null, STDOUT_FILENO);
    ::dup2(null, STDERR_FILENO);
    ::execv(JYXRUN_PROGRAM, argv.data());
    ::_exit(127);
  }
  return pid;
}

/// Waits for pid to end, at most about `seconds` (then it is killed and -1 returned);
/// else its wait status.
int WaitBounded(pid_t pid, int seconds) {
  for (int i = 0; i < seconds * 20; ++i) {
    int status = 0;
    if (::waitpid(pid, &status, WNOHANG) == pid) return status;
    ::usleep(50000);
  }
  ::kill(pid, SIGKILL);
  int status = 0;
  ::waitpid(pid, &status, 0);
  return -1;
}

/// The hidden temporary files (".<name>.<hex>~") in folder.
std::vector<std::string> TempFilesIn(const fs::path& folder) {
  std::vector<std::string> names;
  for (const auto& e : fs::directory_iterator(folder)) {
    const std::string n = e.path().filename().string();
    if (n.size() > 1 && n.front() == '.' && n.back() == '~') names.push_back(n);
  }
  return names;
}

// Ctrl-C while the report of a 100-year hourly run (tfluid.out: 876 000 lines) is being
// written. The process is frozen (SIGSTOP) as soon as its first temporary file appears,
// so that the signal is known to arrive while temporary files exist; it then gets SIGINT
// and runs on. It ends with 130 and leaves no temporary file. Should the write be over
// before the process froze, the run is let finish and tried again (a few times at most).
TEST_F(JyxrunTest, CtrlCWhileTheReportIsWrittenLeavesNoTemporaryFile) {
  SKIP_WITHOUT_DATABASE();
  auto s = NewDesign();
  SetHourlyWindowDefaults(*s);
  s->win.HourlyForm.CB_SolveHours = true;
  s->win.HourlyForm.CB_UseInitialBase = true;
  s->win.SimPeriodForm.Cycles = 100;
  const std::string project = writeProject(*s, "H100.DAT");

  bool caught = false;
  for (int attempt = 0; attempt < 5 && !caught; ++attempt) {
    fs::remove_all(out());
    fs::create_directories(out());
    const int watch = ::inotify_init1(IN_CLOEXEC | IN_NONBLOCK);
    ASSERT_GE(watch, 0);
    ASSERT_GE(::inotify_add_watch(watch, out().c_str(), IN_CREATE), 0);
    const pid_t pid = SpawnJyxrun({"--mode", "1", "--out", out().string(), project});
    ASSERT_GT(pid, 0);
    // Until the first file is created in the folder, or the run ends (at most 10 minutes).
    bool created = false;
    int status = 0;
    bool ended = false;
    for (int i = 0; i < 6000 && !created && !ended; ++i) {
      pollfd p{watch, POLLIN, 0};
      if (::poll(&p, 1, 100) > 0) created = true;
      if (!created && ::waitpid(pid, &status, WNOHANG) == pid) ended = true;
    }
    ::close(watch);
    ASSERT_TRUE(created || ended) << "jyxrun neither wrote nor ended";
    if (ended) continue;
    ::kill(pid, SIGSTOP);
    ASSERT_EQ(::waitpid(pid, &status, WUNTRACED), pid);
    ASSERT_TRUE(WIFSTOPPED(status));
    caught = !TempFilesIn(out()).empty();
    if (caught) ::kill(pid, SIGINT);
    ::kill(pid, SIGCONT);
    status = WaitBounded(pid, 600);
    ASSERT_NE(status, -1) << "jyxrun did not end";
    if (caught) {
      EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 130)
          << (WIFSIGNALED(status) ? "ended by signal " + std::to_string(WTERMSIG(status))
                                  : "exit " + std::to_string(WEXITSTATUS(status)));
    }
    EXPECT_EQ(TempFilesIn(out()), std::vector<std::string>{}) << "attempt " << attempt;
  }
  EXPECT_TRUE(caught) << "the report was always written before the process could be frozen";
}

// A named pipe in place of the database or of an hourly load file is refused at once,
// never opened to wait for a writer: jyxrun ends with its message and exit code 1.
TEST_F(JyxrunTest, NamedPipeInPlaceOfTheDatabaseOrALoadFileIsRefused) {
  SKIP_WITHOUT_DATABASE();
  const fs::path data = dir_ / "data";
  fs::create_directories(data);
  ASSERT_EQ(::mkfifo((data / "gfunc4.jyx").c_str(), 0600), 0);
  // As its own process first (bounded, should it wait on the pipe), then in this one for
  // the message.
  const int status =
      WaitBounded(SpawnJyxrun({"--data", data.string(), "--out", out().string()}), 60);
  ASSERT_TRUE(status != -1 && WIFEXITED(status) && WEXITSTATUS(status) == kJyxrunBadInput)
      << "status " << status;
  const RunResult r = Run({"--data", data.string(), "--out", out().string()});
  EXPECT_EQ(r.code, kJyxrunBadInput);
  EXPECT_NE(r.err.find("GFUNC4.JYX could not be read (not a regular file)!"), std::string::npos)
      << r.err;

  auto s = NewDesign();
  SetHourlyWindowDefaults(*s);
  s->win.HourlyForm.CB_SolveHours = true;
  s->win.HourlyForm.CB_readqifile = true;
  s->win.HourlyForm.RBGroup = 0;
  const std::string project = writeProject(*s, "PIPE.DAT");
  fs::create_directories(dir_ / "loads");
  ASSERT_EQ(::mkfifo((dir_ / "loads" / "qtest.txt").c_str(), 0600), 0);
  const int piped = WaitBounded(
      SpawnJyxrun({"--out", out().string(), "--hourly", (dir_ / "loads").string(), project}), 60);
  EXPECT_TRUE(piped != -1 && WIFEXITED(piped) && WEXITSTATUS(piped) == kJyxrunBadInput)
      << "status " << piped;
  const RunResult q = runWithLoads(project, 1);
  EXPECT_EQ(q.code, kJyxrunBadInput);
  EXPECT_TRUE(TempFilesIn(out()).empty());
}

// FIELD.DAT's optimisation on its 30 x 20 m plot: every field with a depth breaks the
// upper limit in an earlier year. Without "Also list cases with warnings" nothing is
// listed, and "best: none" says why.
TEST_F(JyxrunTest, OptimisationWithNothingListedSaysWhy) {
  SKIP_WITHOUT_DATABASE();
  std::string project = ReadBytes(fs::path(JYX_TEST_SOURCE_DIR) / "tests/data/jyxrun/FIELD.DAT");
  const std::string flag = "\n1 Also list cases with warnings";
  const std::string::size_type at = project.find(flag);
  ASSERT_NE(at, std::string::npos);
  project[at + 1] = '0';
  {
    std::ofstream f(path("FIELDW.DAT"), std::ios::binary);
    f << project;
  }
  const RunResult r = run(path("FIELDW.DAT"), 3);
  EXPECT_EQ(r.code, kJyxrunFailed) << r.out << r.err;
  const std::string best = r.text("best");
  EXPECT_EQ(best.rfind("none (No case is listed: ", 0), 0u) << best;
  EXPECT_NE(best.find(" cases were left out for a warning. Tick \"Also list cases with "
                      "warnings\" to list them with their warnings.)"),
            std::string::npos)
      << best;

  // With the box ticked, as the project has it, every case is listed with its warning,
  // and "best: none" says why none is chosen.
  const RunResult listed =
      run((fs::path(JYX_TEST_SOURCE_DIR) / "tests/data/jyxrun/FIELD.DAT").string(), 3);
  EXPECT_EQ(listed.code, kJyxrunFailed) << listed.out << listed.err;
  EXPECT_EQ(listed.text("best").rfind("none (No case is chosen as best: every one of the ", 0), 0u)
      << listed.text("best");
  EXPECT_NE(listed.text("best").find(" listed cases has a warning (see Comments), and a case "
                                     "with a warning is never the best.)"),
            std::string::npos)
      << listed.text("best");
}

// More workers than CPUs gain nothing: jyxrun takes at most one per CPU the process may use
// (its CPU set, as `taskset` narrows it) and says so, naming that count; the rows are those
// of one worker.
TEST_F(JyxrunTest, MoreThreadsThanCpusRunOnOnePerCpu) {
  SKIP_WITHOUT_DATABASE();
  const std::string project =
      (fs::path(JYX_TEST_SOURCE_DIR) / "tests/data/jyxrun/DEFAULT.DAT").string();
  const RunResult one = run(project, 3, {"--threads", "1"});
  ASSERT_EQ(one.code, kJyxrunOk) << one.out << one.err;
  EXPECT_EQ(one.err.find("cases:"), std::string::npos) << one.err;
  const RunResult counted = run(project, 3, {"--threads", "1", "--counts"});
  EXPECT_EQ(counted.out, one.out);
  EXPECT_EQ(counted.err.rfind("jyxrun: cases: ", 0), 0u) << counted.err;
  EXPECT_NE(counted.err.find(" run on 1 worker\n"), std::string::npos) << counted.err;
  {
    const test::NarrowedCpus single(1);
    ASSERT_TRUE(single.narrowed());
    const RunResult narrowed = run(project, 3, {"--threads", "4"});
    EXPECT_EQ(narrowed.code, kJyxrunOk) << narrowed.err;
    EXPECT_EQ(narrowed.out, one.out);
    EXPECT_NE(narrowed.err.find("jyxrun: --threads 4 is more than the 1 CPU this process may "
                                "use: the optimisation runs on 1 worker\n"),
              std::string::npos)
        << narrowed.err;
  }
  const int cpus = OptWorkers(0);
  const RunResult many = run(project, 3, {"--threads", "1024"});
  EXPECT_EQ(many.code, kJyxrunOk) << many.err;
  EXPECT_EQ(many.out, one.out);
  const std::string n = std::to_string(cpus);
  EXPECT_NE(many.err.find("jyxrun: --threads 1024 is more than the " + n +
                          (cpus == 1 ? " CPU" : " CPUs") +
                          " this process may use: the optimisation runs on " + n +
                          (cpus == 1 ? " worker\n" : " workers\n")),
            std::string::npos)
      << many.err;
  const RunResult all = run(project, 3, {"--threads", n});
  EXPECT_EQ(all.out, one.out);
  EXPECT_EQ(all.err.find("--threads"), std::string::npos) << all.err;
}

// The default design with a January heating peak below the month's mean load: the note
// says so once, labelled a note (no "Warning:" line), and leaves the run as it is:
// "status: OK" and exit 0, in both modes.
TEST_F(JyxrunTest, APeakBelowTheMeanIsANoteThatLeavesTheRunOk) {
  SKIP_WITHOUT_DATABASE();
  std::string project = ReadBytes(fs::path(JYX_TEST_SOURCE_DIR) / "tests/data/jyxrun/DEFAULT.DAT");
  for (const auto& [key, value] :
       {std::pair<std::string, std::string>{"monthly heat peak load  1", " 1.0"},
        {"monthly heat duration  1", " 2.0"}}) {
    const std::string line = " 0.00000000000000E+0000 " + key;
    const std::string::size_type at = project.find(line);
    ASSERT_NE(at, std::string::npos) << key;
    project.replace(at, line.size(), value + " " + key);
  }
  {
    std::ofstream f(path("NOTE.DAT"), std::ios::binary);
    f << project;
  }
  const std::string note =
      "Note: Peak heat load below the mean load of its month in JAN: the month is judged by "
      "its mean load.";
  for (int mode : {1, 2}) {
    const RunResult r = run(path("NOTE.DAT"), mode);
    EXPECT_EQ(r.code, kJyxrunOk) << mode << r.out << r.err;
    EXPECT_EQ(r.text("status"), "OK") << mode;
    const std::string::size_type first = r.err.find(note);
    EXPECT_NE(first, std::string::npos) << mode << r.err;
    EXPECT_EQ(r.err.find(note, first + 1), std::string::npos) << mode << r.err;
    EXPECT_EQ(r.err.find("Warning:"), std::string::npos) << mode << r.err;
  }
}

// A project value no installation has is read with a warning, and then no run goes: mode
// 1, 2 and 3 exit with an error that names the value and its range.
TEST_F(JyxrunTest, AValueOutsideItsRangeRefusesTheRun) {
  SKIP_WITHOUT_DATABASE();
  std::string project = ReadBytes(fs::path(JYX_TEST_SOURCE_DIR) / "tests/data/jyxrun/DEFAULT.DAT");
  const std::string line = "3.500000 ThermCondGround";
  const std::string::size_type at = project.find(line);
  ASSERT_NE(at, std::string::npos);
  project.replace(at, line.size(), "98765 ThermCondGround");
  {
    std::ofstream f(path("WILD.DAT"), std::ios::binary);
    f << project;
  }
  for (int mode : {1, 2, 3}) {
    const RunResult r = run(path("WILD.DAT"), mode);
    EXPECT_EQ(r.code, kJyxrunBadInput) << mode << r.out << r.err;
    EXPECT_NE(r.err.find("The run is refused: a value lies outside the range a real "
                         "installation can have.\n\nground thermal conductivity 98765 "
                         "W/(m\u00b7K) (0 to 20 W/(m\u00b7K))"),
              std::string::npos)
        << mode << r.err;
    EXPECT_EQ(r.out.find("status: OK"), std::string::npos) << r.out;
  }
}

// A single borehole whose required depth lies beyond the table of ranges (about 3218 m,
// where it ends at 3000 m; tests/support/deepfield.h) once printed "required depth:
// 3218.5115 m" and then refused its own run at that depth. The search now finds no depth
// and says why: exit 2, no report, the project's depth kept; mode 1 runs at it. 60 MWh
// need about 2553 m: found and run.
TEST_F(JyxrunTest, ADepthDeeperThanTheRangeTableIsNoSolution) {
  SKIP_WITHOUT_DATABASE();
  auto s = NewDesign();
  test::TypeSingleBoreholeCooledBeyondTheDeepestDepth(*s);
  const std::string deep = writeProject(*s, "DEEP.DAT");
  const RunResult r = run(deep, 2);
  EXPECT_EQ(r.code, kJyxrunFailed) << r.out << r.err;
  EXPECT_EQ(r.text("required depth"), "<missing>");
  EXPECT_EQ(r.text("depth"), "110 m (not changed)");
  const std::string status = r.text("status");
  const std::string head = "No solution found! Depth not changed. The depth needed, ";
  const std::string tail = " m, exceeds the deepest the program takes, 3000 m.";
  ASSERT_EQ(status.rfind(head, 0), 0u) << status;
  ASSERT_GT(status.size(), head.size() + tail.size());
  EXPECT_EQ(status.substr(status.size() - tail.size()), tail) << status;
  EXPECT_NEAR(Number(status.substr(head.size())), 3218.5, 1.0) << status;
  EXPECT_EQ(r.err.find("The run is refused"), std::string::npos) << r.err;
  EXPECT_EQ(r.text("report"), "<missing>");

  const RunResult at = run(deep, 1);
  EXPECT_NE(at.code, kJyxrunBadInput) << at.out << at.err;
  EXPECT_EQ(at.num("depth"), 110.0);

  test::TypeSingleBoreholeCooledBeyondTheDeepestDepth(*s, 60);
  const RunResult within = run(writeProject(*s, "DEEPER.DAT"), 2);
  EXPECT_NEAR(within.num("required depth"), 2553.0, 1.0) << within.out << within.err;
  EXPECT_NE(within.text("report"), "<missing>") << within.out << within.err;
}

// --help names every exit code.
TEST(JyxrunHelp, ListsTheExitCodes) {
  const std::string u = JyxrunUsage();
  for (const char* code :
       {"    0  the run finished and its report is written (\"status: OK\"); a note",
        "    1  bad command line, database, project file or input (a value outside its range",
        "    2  the run stopped, was cancelled or found no depth",
        "    3  the report is written, but the run warned"})
    EXPECT_NE(u.find(code), std::string::npos) << code;
}

}  // namespace
}  // namespace jyx
