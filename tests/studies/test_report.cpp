// The design report, its CSV form, the side files and the cost of a field.
//
// The golden files under tests/data/report/ were checked line by line against the
// report's layout by hand; their numbers follow from the results filled in below.
// scripts/golden.py update BUILD_DIR rewrites them after a deliberate change of the layout.

#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

#include "document/defaults.h"
#include "document/documentstate.h"
#include "document/inputtransfer.h"
#include "engine/atomicfile.h"
#include "engine/rundriver.h"
#include "engine/texttables.h"
#include "studies/costs.h"
#include "studies/designreport.h"
#include "studies/reportfile.h"
#include "tests/engine/gfunctestdb.h"
#include "tests/support/plantedlinks.h"
#include "tests/support/recordingui.h"
#include "tests/support/recordkept.h"

namespace jyx {
namespace {

namespace fs = std::filesystem;

/// A test's design, made by the document from its windows, and the work area of its run,
/// which the test fills as a run would leave it.
struct ReportDesign : DocumentState {
  RunWork work;
};

/// The report case of a test's design with the results the test put into its run.
TReportCase StateCase(const ReportDesign& st) {
  const RunWork& r = st.work;
  return {st.design.ground, st.design.bh, st.design.fluid, st.design.load, st.design.sim,
          st.opt,           r.rv,         r.res,           r.run,          st.env.text,
          st.env.units,     st.env.paths, st.env.numbers,  *st.ui,         std::string()};
}

const TReportStamp kStamp{"2026-12-13", "10:30:00"};

std::string ReadFile(const fs::path& p) {
  std::ifstream in(p, std::ios::binary);
  std::stringstream ss;
  ss << in.rdbuf();
  return ss.str();
}

// A side file attached to the report f, not yet written (empty when there is none).
std::string Attached(const TReportFile& f, const std::string& name) {
  for (const auto& [path, text] : f.Attached())
    if (fs::path(path).filename() == name) return text;
  return {};
}

std::vector<std::string> Lines(const std::string& text) {
  std::vector<std::string> out;
  std::size_t pos = 0;
  while (pos < text.size()) {
    const auto e = text.find("\r\n", pos);
    if (e == std::string::npos) {
      out.push_back(text.substr(pos));
      break;
    }
    out.push_back(text.substr(pos, e - pos));
    pos = e + 2;
  }
  return out;
}

/// A fresh folder per test.
class TempDir {
 public:
  TempDir() {
    const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
    // The process id keeps apart the same test run by other build trees at the same time.
    path_ = fs::temp_directory_path() / ("jyx_report_" + std::string(info->test_suite_name()) +
                                         "_" + info->name() + "_" + std::to_string(::getpid()));
    fs::remove_all(path_);
    fs::create_directories(path_);
  }
  ~TempDir() {
    std::error_code ec;
    fs::remove_all(path_, ec);
  }
  const fs::path& path() const { return path_; }
  std::string str() const { return path_.string(); }

 private:
  fs::path path_;
};

void ExpectGolden(const fs::path& produced, const std::string& goldenName) {
  const char* src = std::getenv("JYX_SOURCE_DIR");
  if (src == nullptr) src = JYX_TEST_SOURCE_DIR;
  const fs::path golden = fs::path(src) / "tests/data/report" / goldenName;
  const std::string got = ReadFile(produced);
  if (test::RecordingKept()) {
    std::ofstream(golden, std::ios::binary) << got;
    return;
  }
  ASSERT_TRUE(fs::exists(golden)) << golden;
  const std::string want = ReadFile(golden);
  if (got == want) return;
  const auto a = Lines(got), b = Lines(want);
  for (std::size_t i = 0; i < std::max(a.size(), b.size()); ++i) {
    const std::string x = i < a.size() ? a[i] : "<missing>";
    const std::string y = i < b.size() ? b[i] : "<missing>";
    ASSERT_EQ(x, y) << goldenName << " line " << i + 1;
  }
  FAIL() << goldenName << " differs";
}

// The defaults of a new project after its input was collected, with the texts in place.
std::unique_ptr<ReportDesign> NewDesign() {
  auto st = std::make_unique<ReportDesign>();
  LoadDefaultLangOut(st->env.text);
  LoadDefaultLangMenu(st->env.text);
  LoadDefaultLangIn(st->env.text);
  SetUnitLabels(st->env.units, false);
  st->env.paths.ListSeparator = ";";
  st->design.bh.NumBoreholes = 1;
  st->design.bh.FlowPerBorehole = 0.002f;  // 2 l/s per borehole
  const float hf[] = {0.155f, 0.148f, 0.125f, 0.099f, 0.064f, 0,
                      0,      0,      0.061f, 0.087f, 0.117f, 0.144f};
  auto& ld = st->design.load;
  for (int m = 1; m <= 12; ++m) {
    ld.MonthlyHeatFactor[m] = hf[m - 1];
    ld.MonthlyHeatLoad[m] = static_cast<float>(16.2L * hf[m - 1]);
    ld.MonthlyGroundLoad[m] = static_cast<float>(16.2L * hf[m - 1] * 2 / 3 + 5.0L / 12 * 2 / 3);
  }
  st->work.rv.SimKind = 1;
  st->work.run.SolveMode = 1;
  return st;
}

/// What the run driver does before it writes the report: the run options from the
/// windows, then the total length, cost and last-year extremes of the case.
void AsTheRunLeavesIt(ReportDesign& st) {
  st.opt = RunOptionsOf(st.win);
  const TRunEnvironment env = RunEnvironmentOf(st);
  st.work.depth = st.design.bh.BHDepth;
  st.work.bore_rb = st.design.bh.bore_rb;
  st.work.bore_ra = st.design.bh.bore_ra;
  SummarizeCase(RunContext(st.design, st.gt, st.opt, env, *st.ui), st.work);
}

// Results of the default design as a run would leave them: resistances of a single
// U-pipe, and a slowly cooling field, 0.1 K a year.
void FillDefaultResults(ReportDesign& st) {
  st.work.rv.Reynolds = 3868.0f;
  st.work.rv.RFluid = 0.02312f;
  st.work.rv.RPipeWall = 0.08174f;
  // bore_rb 0.05919 and bore_ra 0.1678 (the defaults) are the calculated values here.
  // Rb* = 0.05919 + (110 / (1052 * 3795 * 0.002))^2 / (3 * 0.1678) = 0.059567
  st.work.rv.RbEffective = 0.059567f;
  const float base[] = {2.5f, 2.0f, 2.8f, 4.0f, 6.0f, 7.5f, 8.0f, 8.0f, 6.5f, 5.0f, 3.9f, 3.0f};
  for (int y = 1; y <= st.design.sim.max_number_of_cycles; ++y)
    for (int m = 1; m <= 12; ++m)
      st.work.res.MonthlyTf[12 * (y - 1) + m] = static_cast<float>(base[m - 1] - 0.1L * (y - 1));
  AsTheRunLeavesIt(st);
}

// English units, peak loads, double U-pipes with given resistances, monthly energies,
// four boreholes in a line, 11 years from April, a cost and a note in line 3. The
// dialogs' fields, in English units, reach the design through the input transfer.
std::unique_ptr<ReportDesign> EnglishDesign() {
  auto st = NewDesign();
  auto& mf = st->win.MainForm;
  mf.SIunits1 = false;
  mf.Englishunits1 = true;
  SetUnitLabels(st->env.units, true);
  st->env.paths.ProjectFileName = "C:\\Projects\\Site4.dat";
  st->env.paths.MemoNotes[3].TextLine = "Four boreholes beside the car park";
  auto& g = st->win.GroundPropForm;
  g.TC = 2.0;
  g.VHC = 32.0;
  g.GST = 48.0;
  g.GHF = 0.02;
  // Configuration 3 of a database whose record 3 is four boreholes in a line.
  st->env.gf.GfuncDB = {test::SampleRecord("1:1x1", 1), test::SampleRecord("2:1x2", 2),
                        test::SampleRecord("3:1x3", 3), test::SampleRecord("4:1x4, line", 4)};
  st->env.gf.GfuncLastRec = 3;
  st->env.gf.GfuncLoaded = true;
  auto& f = st->win.BoreHEForm;
  f.Config = 3;
  f.Depth = 300;               // ft
  f.Space = 20;                // ft
  f.Diam = 6;                  // inch
  f.UPD = 1;                   // inch
  f.UPW = 0.1;                 // inch
  f.UPTC = 0.243;              // Btu/(h·ft·°F)
  f.UPShankSpac = 3;           // inch
  f.FILLTC = 0.751;            // Btu/(h·ft·°F)
  f.Res = 0.0173;              // (h·ft·°F)/Btu
  f.VolFlow = 10;              // US gal/min
  f.RGFlow = 1;                // per borehole
  st->win.BTRForm.FG = 0.138;  // (h·ft·°F)/Btu
  st->win.BTRForm.Inter = 0.692;
  st->win.BTRForm.RGGroup = 1;  // the given resistances
  st->win.BTRForm.account = true;
  auto& hcf = st->win.HCFForm;
  hcf.TC = 0.277;                         // Btu/(h·ft·°F)
  hcf.SHC = 0.906;                        // Btu/(lb·°F)
  hcf.Dens = 65.7;                        // lb/ft³
  hcf.Visc = 0.00349;                     // lb/(ft·s)
  hcf.FP = 26.6;                          // °F
  st->win.FluidTconsForm.Tfluidmin = 23;  // °F
  st->win.FluidTconsForm.Tfluidmax = 59;
  st->win.BaseLoadForm.AnnDHW = 6.824;  // million Btu
  auto& bh = st->design.bh;
  // What the borehole dialog leaves in the design, and its pipe type, which the transfer
  // takes.
  bh.RecNum = 3;
  bh.ConfigName = "4:1x4, line";
  st->win.BoreHEForm.ComboBox1 = 2;  // double-U
  test::RecordingUi boxes;
  st->ui = &boxes;
  EXPECT_TRUE(GetInput(*st)) << (boxes.boxes.empty() ? "" : boxes.boxes[0].text);
  st->ui = &nullEngineUi();
  // The resistances a run with given resistances uses.
  bh.bore_rb = bh.bore_rb_const;
  bh.bore_ra = bh.bore_ra_const;
  st->work.rv.RbEffective = 0.0812f;
  auto& ld = st->design.load;
  ld.baseloadenergy_mode = true;
  ld.SPF_Heat = 3.5f;
  ld.SPF_Cool = 4.0f;
  ld.SPF_DHW = 2.5f;
  // Monthly energies and peaks are held in display units (megaBtu, kBtu/h).
  const float heat[] = {12, 11, 9, 6, 3, 0, 0, 0, 2, 5, 8, 11};
  const float cool[] = {0, 0, 0, 0, 1, 3, 4, 4, 2, 0, 0, 0};
  for (int m = 1; m <= 12; ++m) {
    ld.MonthlyHeatLoad[m] = heat[m - 1];
    ld.MonthlyCoolLoad[m] = cool[m - 1];
    ld.MonthlyGroundLoad[m] = heat[m - 1] - cool[m - 1];
    ld.MonthlyHeatFactor[m] = 0;
  }
  ld.MonthlyHeatPeakLoad[1] = 40;
  ld.MonthlyHeatDuration[1] = 6;
  ld.MonthlyHeatPeakLoad[12] = 30;
  ld.MonthlyHeatDuration[12] = 4;
  ld.MonthlyCoolPeakLoad[7] = 25;
  ld.MonthlyCoolDuration[7] = 8;
  auto& c = st->win.CostForm;
  c.CurrStr = "USD";
  c.Cost_fix = 2000;
  c.Cost_Borrning_per_m = 15;  // per ft
  c.Cost_Dike_per_m = 10;      // per ft
  auto& sim = st->design.sim;
  sim.max_number_of_cycles = 11;
  sim.start_month = 4;
  auto& r = st->work.res;
  for (int y = 1; y <= 11; ++y)
    for (int m = 1; m <= 12; ++m)
      r.MonthlyTf[12 * (y - 1) + m] =
          static_cast<float>(3.0L - 0.2L * y + (m >= 5 && m <= 9 ? 4 : 0));
  r.PeakHeatDT[1] = 5.0f;
  r.PeakHeatDT[12] = 3.5f;
  r.PeakCoolDT[7] = 2.0f;
  AsTheRunLeavesIt(*st);
  return st;
}

// ---------------------------------------------------------------------------------
// Layout primitives

TEST(ReportLayout, ReportNameIsTheUpperCaseProjectNameWithTheReportExtension) {
  struct Case {
    const char* project;
    const char* ext;
    const char* name;
  } cases[] = {
      {"UNTITLED.DAT", ".OUT", "UNTITLED.OUT"},
      {"D:\\Data\\Site4.dat", ".OUT", "SITE4.OUT"},
      {"D:\\Data\\Site4.dat", ".CSV", "SITE4.CSV"},
      {"/home/me/projekt_ä.dat", ".OUT", "PROJEKT_ä.OUT"},  // only a..z change
      {"plain", ".OUT", "PLAIN.OUT"},
      {"a.b.dat", ".OUT", "A.B.OUT"},
  };
  for (const auto& c : cases) EXPECT_EQ(ReportName(c.project, c.ext), c.name) << c.project;
}

TEST(ReportLayout, LabelsAreTrimmedIndentedAndFilledButNeverCut) {
  DocumentState st;
  LoadDefaultLangOut(st.env.text);
  EXPECT_EQ(PadLabel45(2, st.env.text.LangOut[15]), "  Borehole depth" + std::string(29, ' '));
  EXPECT_EQ(PadLabel45(2, ""), std::string(45, ' '));
  const std::string t43(43, 'x');
  EXPECT_EQ(PadLabel45(2, t43), "  " + t43);
  EXPECT_EQ(PadLabel45(2, "\t " + t43 + "x \r"), "  " + t43 + "x");
  EXPECT_EQ(PadLabel12(3, "   Total  "), "   Total    ");
  EXPECT_EQ(PadLabelTo(3, 15, "Total"), "   Total       ");
  // Width counts characters, not bytes.
  EXPECT_EQ(PadLabel12(0, "Maß"), "Maß" + std::string(9, ' '));
}

TEST(ReportLayout, FourDigitGeneralFormat) {
  struct Case {
    float x;
    const char* text;
  } cases[] = {
      {0, "0"},
      {0.155f, "0.155"},
      {1, "1"},
      {0.05919f, "0.05919"},
      {0.1678f, "0.1678"},
      {-2.5f, "-2.5"},
      {1234.4f, "1234"},
      {12346, "1.235E4"},
      {123456, "1.235E5"},
      {0.00005f, "0.00005"},
      {2.5e-6f, "2.5E-6"},
      {1e-5f, "0.00001"},
      {0.123456f, "0.1235"},
      {99999, "1E5"},
      {1.0e20f, "1E20"},
  };
  for (const auto& c : cases) EXPECT_EQ(FormatG4(c.x), c.text) << c.x;
  EXPECT_EQ(FormatG4(std::nanf("")), "NAN");
}

// ---------------------------------------------------------------------------------
// Cost

TEST(Cost, TotalOfDrillingFixedSoilAndDitch) {
  TRunOptions o;
  auto& c = o.Cost;
  c.Cost_Borrning_per_m = 50;
  c.Cost_Fix_per_BH = 1000;
  c.Cost_fix = 5000;
  c.Cost_JordBorr_Fix_per_bh = 200;
  c.L_JordBorr = 30;
  c.Cost_JordBorr_per_m = 20;
  c.Cost_Dike_per_m = 100;
  // 50*400 + (1000*4 + 5000) + 4*200 + 4*(30*20) + 100*10*3
  EXPECT_EQ(CalcCosts(o, 400, 7, 4, 10.0f), 35200.0f);

  // One borehole: no ditch.  50*100 + (1000 + 5000) + 200 + 600
  EXPECT_EQ(CalcCosts(o, 100, 0, 1, 10.0f), 11800.0f);

  // English units: lengths in feet, prices per foot. 304.8 m = 1000 ft, 3.048 m = 10 ft.
  TRunOptions e;
  e.SIUnits = false;
  e.EnglishUnits = true;
  e.Cost.Cost_Borrning_per_m = 2;
  e.Cost.Cost_Dike_per_m = 1;
  EXPECT_NEAR(CalcCosts(e, 304.8f, 0, 2, 3.048f), 2010.0f, 0.01f);

  EXPECT_EQ(CalcCosts(TRunOptions{}, 500, 0, 5, 8.0f), 0.0f);
}

// ---------------------------------------------------------------------------------
// Golden reports

TEST(DesignReport, DefaultDesignTextAndCsvFormsAndSideFiles) {
  auto st = NewDesign();
  FillDefaultResults(*st);
  TempDir dir;
  test::RecordingUi ui;
  st->ui = &ui;
  const std::string pathBefore = st->env.paths.ReportPath,
                    separatorBefore = st->env.paths.CsvSeparator;
  EXPECT_EQ(WriteReportFiles(StateCase(*st), dir.str(), kStamp).path,
            (dir.path() / "UNTITLED.OUT").string());
  EXPECT_TRUE(ui.boxes.empty());
  ExpectGolden(dir.path() / "UNTITLED.OUT", "default.OUT");
  ExpectGolden(dir.path() / "tfluid.out", "default_tfluid.out");
  ExpectGolden(dir.path() / "tfmin.out", "default_tfmin.out");
  // The report formats the state and changes nothing of it.
  EXPECT_EQ(st->env.paths.ReportPath, pathBefore);
  EXPECT_EQ(st->env.paths.CsvSeparator, separatorBefore);

  // The values the run driver left for the report: the last year's extremes (months
  // from the start of the run) and the check value.
  EXPECT_FLOAT_EQ(st->work.res.MinTfCheck, -0.4f);  // February of year 25
  EXPECT_FLOAT_EQ(st->work.res.MinTf, -0.4f);
  EXPECT_EQ(st->work.res.MinTfMonth, 12 * 24 + 2);
  EXPECT_FLOAT_EQ(st->work.res.MaxTf, 5.6f);
  EXPECT_EQ(st->work.res.MaxTfMonth,
            12 * 24 + 7);  // July and August equal: the earlier stays
  EXPECT_EQ(st->work.rv.NumMonths, 300);
  EXPECT_FLOAT_EQ(st->work.res.TotalLength, 110.0f);

  const fs::path csv = dir.path() / "export.csv";
  EXPECT_EQ(WriteCsvReport(StateCase(*st), csv.string(), dir.str(), kStamp).path, csv.string());
  EXPECT_EQ(st->env.paths.ReportPath, pathBefore);
  EXPECT_EQ(st->env.paths.CsvSeparator, separatorBefore);
  ExpectGolden(csv, "default.CSV");
}

TEST(DesignReport, EnglishUnitsPeaksDoubleUGivenResistancesWrittenTwiceAfterFreezing) {
  auto st = EnglishDesign();
  TempDir dir;
  test::RecordingUi ui;
  st->ui = &ui;
  // What the mean-temperature run does: summarize and write, find the fluid below
  // freezing, mark the error and write again.
  ASSERT_TRUE(WriteReportFiles(StateCase(*st), dir.str(), kStamp));
  ASSERT_LT(st->work.res.MinTfCheck, st->design.fluid.hc_freeze);
  st->work.run.SolveError = true;
  st->work.run.SolveErrorMessage = st->env.text.LangOut[112];
  ASSERT_TRUE(WriteReportFiles(StateCase(*st), dir.str(), kStamp));
  ExpectGolden(dir.path() / "SITE4.OUT", "english.OUT");
  ExpectGolden(dir.path() / "tfluid.out", "english_tfluid.out");
  ExpectGolden(dir.path() / "tfmin.out", "english_tfmin.out");
  ASSERT_TRUE(
      WriteCsvReport(StateCase(*st), (dir.path() / "SITE4.CSV").string(), dir.str(), kStamp));
  ExpectGolden(dir.path() / "SITE4.CSV", "english.CSV");

  // Year 11 January with its heating peak: 3 - 2.2 - 5 = -4.2 °C, the lowest value.
  EXPECT_FLOAT_EQ(st->work.res.MinTfCheck, -4.2f);
  // The last table written is the cooling one: its extremes stay.
  EXPECT_FLOAT_EQ(st->work.res.MaxTf, 6.8f);  // July: 3 - 2.2 + 4 + 2
  EXPECT_EQ(st->work.res.MaxTfMonth, 12 * 10 + 7);
  // 4 x 300 ft at 15 USD/ft + 2000 + 3 ditches of 20 ft at 10 USD/ft
  EXPECT_FLOAT_EQ(st->work.res.TotalCost, 18000 + 2000 + 600);
}

// The caller of a run writes its report from the result and the design the run was given:
// the report of the run as the program keeps it (the depth and resistances of the run), and
// writing it changes nothing of the caller's.
TEST(DesignReport, TheReportOfARunResultIsThatOfTheRunAsKept) {
  auto st = EnglishDesign();
  test::RecordingUi ui;
  st->ui = &ui;
  st->design.bh.calculate_borehole_resistance = true;  // the run's resistances are not the design's
  ASSERT_TRUE(LoadConfigGfunc(st->env.gf, st->design.bh, st->gt, st->ui->messages()));
  st->opt = RunOptionsOf(st->win);
  const TDesign design = st->design;
  RunResult r =
      Go(RunMode::MeanFluidTemperatures, design, st->gt, st->opt, RunEnvironmentOf(*st), ui);
  ASSERT_TRUE(r.finished());
  ASSERT_TRUE(r.reportDue);
  ASSERT_NE(r.bore_rb, design.bh.bore_rb);
  TempDir fromResult, fromState;
  const TReportWritten written =
      WriteReport(r, design, st->opt, RunEnvironmentOf(*st), ui, fromResult.str(), kStamp);
  EXPECT_EQ(written.path, (fromResult.path() / "SITE4.OUT").string());
  EXPECT_TRUE(st->design == design);
  EXPECT_TRUE(st->env.paths.ReportPath.empty());

  const KeptRun kept = KeepRun(r, design, st->opt, RunEnvironmentOf(*st));
  ASSERT_TRUE(WriteReportFiles(ReportCaseOf(kept, ui), fromState.str(), kStamp));
  for (const char* name : {"SITE4.OUT", "tfluid.out", "tfmin.out"})
    EXPECT_EQ(ReadFile(fromResult.path() / name), ReadFile(fromState.path() / name)) << name;
}

TEST(DesignReport, ZeroLoadPrintsTheUndisturbedTemperatureEveryMonth) {
  auto st = NewDesign();
  auto& ld = st->design.load;
  ld.annual_heat_load = ld.AnnualDHW = 0;
  for (int m = 1; m <= 12; ++m) ld.MonthlyHeatLoad[m] = ld.MonthlyGroundLoad[m] = 0;
  st->design.sim.max_number_of_cycles = 3;
  // Undisturbed: 8 + 0.06 / 3.5 * 110 / 2 = 8.943 °C
  for (int k = 1; k <= 36; ++k) st->work.res.MonthlyTf[k] = 8.943f;
  AsTheRunLeavesIt(*st);
  TempDir dir;
  ASSERT_TRUE(WriteReportFiles(StateCase(*st), dir.str(), kStamp));
  const auto lines = Lines(ReadFile(dir.path() / "UNTITLED.OUT"));
  int rows = 0;
  for (const auto& l : lines)
    for (int m = 1; m <= 12; ++m)
      if (l.rfind("   " + st->env.text.MonthName[m] + "   ", 0) == 0 &&
          l.size() == 3 + 3 + 3 + 7 + 10 + 10) {
        EXPECT_EQ(l.substr(9), "   8.94      8.94      8.94") << l;
        ++rows;
      }
  EXPECT_EQ(rows, 36);  // three tables of twelve months
  EXPECT_FLOAT_EQ(st->work.res.MinTfCheck, 8.943f);
  EXPECT_EQ(st->work.res.MinTfMonth, 25);  // equal months: the first of the last year stays
  EXPECT_EQ(st->work.res.MaxTfMonth, 25);
  const auto tfmin = Lines(ReadFile(dir.path() / "tfmin.out"));
  ASSERT_EQ(tfmin.size(), 4u);
  EXPECT_EQ(tfmin[3], "     3          8.94");
}

// The SPF that stands for direct use is said as such, not printed as a factor ("1E5").
TEST(DesignReport, DirectUseIsSaidForItsSpf) {
  auto st = NewDesign();
  FillDefaultResults(*st);
  st->design.load.SPF_Cool = kDirectSPF;
  st->design.load.SPF_Heat = 3.5f;
  TempDir dir;
  ASSERT_TRUE(WriteReportFiles(StateCase(*st), dir.str(), kStamp));
  const auto lines = Lines(ReadFile(dir.path() / "UNTITLED.OUT"));
  const auto line = [&](const char* part) {
    for (const auto& l : lines)
      if (l.find(part) != std::string::npos) return l;
    return std::string();
  };
  const std::string cool = line("factor (cooling)"), heat = line("factor (heating)");
  ASSERT_FALSE(cool.empty());
  EXPECT_EQ(cool.substr(cool.find_last_not_of(' ') - 5, 6), "direct") << cool;
  EXPECT_EQ(cool.find("E5"), std::string::npos) << cool;
  EXPECT_NE(heat.find("3.5"), std::string::npos) << heat;
}

// ---------------------------------------------------------------------------------
// Warnings and failures

TEST(DesignReport, WarningLinesNameTheRunsOwnFailure) {
  struct Case {
    const char* name;
    std::uint8_t mode;
    bool accuracyOk;
    float checkBefore;
    std::string message;
    std::vector<std::string> want;     // lines that must appear
    std::vector<std::string> notWant;  // lines that must not
  };
  auto st = NewDesign();
  const auto& out = st->env.text.LangOut;
  const std::string box128 = PadLabel45(10, out[128]);
  const std::string box96 = PadLabel45(10, out[96]);
  const Case cases[] = {
      {"laminar",
       1,
       true,
       1000,
       out[111] + " Re=1800.",
       {out[148], out[111] + " Re=1800."},
       {out[131], box96}},
      {"freezing", 1, true, -20, out[112], {out[148], out[112], box96}, {out[131], box128}},
      {"no depth", 2, false, 1000, out[131], {out[148], out[131], box128}, {box96}},
  };
  for (const auto& c : cases) {
    auto s = NewDesign();
    FillDefaultResults(*s);
    s->work.run.SolveError = true;
    s->work.run.SolveMode = c.mode;
    s->work.run.MinAccuracyOK = c.accuracyOk;
    s->work.res.MinTfCheck = c.checkBefore;
    s->work.run.SolveErrorMessage = c.message;
    TReportFile f;
    f.Begin("unused");
    TempDir dir;
    WriteOptResult(StateCase(*s), f, false, dir.str(), kStamp);
    const auto lines = Lines(f.Text());
    auto has = [&](const std::string& l) {
      return std::find(lines.begin(), lines.end(), l) != lines.end();
    };
    for (const auto& l : c.want) EXPECT_TRUE(has(l)) << c.name << ": " << l;
    for (const auto& l : c.notWant) EXPECT_FALSE(has(l)) << c.name << ": " << l;
  }
}

TEST(DesignReport, RunWarningsFollowTheCautionLineEachOnce) {
  const std::string early =
      "Required maximum 16 °C broken before the last year: 18.7 °C at end of AUG in year 1 (3 "
      "months in all).";
  struct Case {
    const char* name;
    bool solveError;
    std::string message;             // SolveErrorMessage
    std::string first;               // FirstSolverMessage
    std::vector<std::string> after;  // the lines after the memory notes
  };
  auto st = NewDesign();
  const auto& out = st->env.text.LangOut;
  const Case cases[] = {
      {"warning alone", false, "", early, {out[148], "", early, ""}},
      // The warning is also the case message; it is not repeated as the failure.
      {"warning as the case message", true, "", early, {out[148], "", early, ""}},
      {"freezing and a warning", true, out[112], early, {out[148], "", out[112], "", early, ""}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    auto s = NewDesign();
    FillDefaultResults(*s);
    s->work.run.SolveMode = 1;
    s->work.run.SolveError = c.solveError;
    s->work.run.SolveErrorMessage = c.message;
    s->work.run.FirstSolverMessage = c.first;
    s->work.run.RunWarnings = {early};
    TReportFile f;
    f.Begin("unused");
    TempDir dir;
    WriteOptResult(StateCase(*s), f, false, dir.str(), kStamp);
    const auto lines = Lines(f.Text());
    const auto notes = std::find(lines.begin(), lines.end(), "[]");
    ASSERT_NE(notes, lines.end());
    ASSERT_GT(lines.end() - notes, static_cast<long>(c.after.size() + 2));
    EXPECT_EQ(std::vector<std::string>(notes + 2, notes + 2 + static_cast<long>(c.after.size())),
              c.after);
  }
}

TEST(DesignReport, CheckValueIsTheLowestOfBaseHeatingAndCoolingMinima) {
  // start: the first month of operation; then the minima of the three passes, their
  // months, the check value and the peak-heat table's minimum line.
  struct Case {
    int start;
    float check;
    int months[3];
    std::string march, heatMin;      // the table's March row and its minimum line
    std::string sideMarch, sideMin;  // March in tfluid.out and year 1 in tfmin.out
  };
  // From January every month counts. From April, February and March lie before the
  // start of operation: no load, no peak, no extreme there (the table shows March
  // without its peak, and so do its extremes).
  const Case cases[] = {{1,
                         -6.0f,
                         {2, 3, 2},
                         "   MAR        -6",
                         "-6 °C at end of MAR",
                         "     3            -6",
                         "     1            -6"},
                        {4,
                         5.0f,
                         {4, 4, 4},
                         "   MAR         5",
                         "5 °C at end of APR",
                         "     3             5",
                         "     1             5"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.start);
    auto st = NewDesign();
    st->design.sim.max_number_of_cycles = 1;
    st->design.sim.start_month = c.start;
    for (int m = 1; m <= 12; ++m) st->work.res.MonthlyTf[m] = 5;
    st->work.res.MonthlyTf[2] = -2;   // base minimum -2
    st->work.res.PeakHeatDT[3] = 11;  // with heating peak: 5 - 11 = -6 (March)
    st->work.res.PeakCoolDT[2] = 3;   // with cooling peak: -2 + 3 = +1
    AsTheRunLeavesIt(*st);
    EXPECT_FLOAT_EQ(st->work.res.MinTfCheck, c.check);
    for (int p = 0; p < 3; ++p)
      EXPECT_EQ(st->work.res.LastYear.pass[static_cast<std::size_t>(p)].MinMonth, c.months[p]);
    TempDir dir;
    TReportFile f;
    f.Begin("unused");
    WriteOptResult(StateCase(*st), f, false, dir.str(), kStamp);
    const auto lines = Lines(f.Text());
    // One-year run: the Year heading and a single column.
    EXPECT_NE(std::find(lines.begin(), lines.end(), "   Year        1"), lines.end());
    auto at = std::find(lines.begin(), lines.end(),
                        st->env.text.LangOut[87] + " [" + st->env.units.UnitTemp + "]");
    ASSERT_NE(at, lines.end());
    EXPECT_EQ(*(at + 5), c.march);
    EXPECT_EQ(*(at + 16), "  PEAK HEAT LOAD: YEAR  1" + std::string(22, ' '));
    EXPECT_EQ(*(at + 17), st->env.text.LangOut[89] + c.heatMin);
    // The side files: a month before the start of operation has no peak there either.
    const auto tfluid = Lines(Attached(f, "tfluid.out"));
    ASSERT_GT(tfluid.size(), 3u);
    EXPECT_EQ(tfluid[3], c.sideMarch);
    const auto tfmin = Lines(Attached(f, "tfmin.out"));
    ASSERT_GT(tfmin.size(), 1u);
    EXPECT_EQ(tfmin[1], c.sideMin);
  }
}

TEST(DesignReport, TemperatureColumnsFollowTheNumberOfYears) {
  struct Case {
    int years;
    std::string header;
  } cases[] = {
      {1, "   Year        1"},
      {2, "   Year        1        2"},
      {5, "   Year        1         2        5"},
      {10, "   Year        1         2         5        10"},
      {11, "   Year        1         2         5        10        11"},
      {25, "   Year        1         2         5        10        25"},
  };
  for (const auto& c : cases) {
    auto st = NewDesign();
    st->design.sim.max_number_of_cycles = c.years;
    TReportFile f;
    f.Begin("unused");
    TempDir dir;
    WriteOptResult(StateCase(*st), f, false, dir.str(), kStamp);
    const auto lines = Lines(f.Text());
    EXPECT_EQ(std::count(lines.begin(), lines.end(), c.header), 3) << c.years;
    const auto tfluid = Lines(Attached(f, "tfluid.out"));
    EXPECT_EQ(tfluid.size(), 1u + 12u * static_cast<unsigned>(c.years)) << c.years;
  }
}

TEST(DesignReport, ReportThatCannotBeWrittenIsReportedByPathAndNothingPointsAtTheOlderOne) {
  auto st = NewDesign();
  FillDefaultResults(*st);
  TempDir dir;
  test::RecordingUi ui;
  st->ui = &ui;
  // A report whose name is taken by a folder cannot be written.
  ASSERT_TRUE(WriteReportFiles(StateCase(*st), dir.str(), kStamp));
  const fs::path missing = dir.path() / "no such folder";
  EXPECT_EQ(WriteReportFiles(StateCase(*st), missing.string(), kStamp).path, "");
  ASSERT_EQ(ui.boxes.size(), 1u);
  EXPECT_EQ(ui.boxes[0].kind, MsgKind::Information);
  // The message keeps its text and names the system's reason.
  EXPECT_EQ(ui.boxes[0].text,
            (missing / "UNTITLED.OUT").string() +
                " is locked. Make sure no other program uses it! (No such file or directory)");

  // A report file that is held by something else (here a folder of that name) is not
  // replaced and the older report is not presented as the new one.
  fs::create_directories(dir.path() / "B" / "SITE9.OUT" / "x");
  st->env.paths.ProjectFileName = "site9.dat";
  EXPECT_EQ(WriteReportFiles(StateCase(*st), (dir.path() / "B").string(), kStamp).path, "");
  EXPECT_EQ(ui.boxes.size(), 2u);
  // No temporary file is left behind.
  for (const auto& e : fs::directory_iterator(dir.path() / "B"))
    EXPECT_NE(e.path().extension(), ".~tmp") << e.path();

  // The CSV export names the spreadsheet program and stops: no side files either, and
  // the path of the text report stays as it was.
  ASSERT_TRUE(WriteReportFiles(StateCase(*st), dir.str(), kStamp));
  fs::create_directories(dir.path() / "C" / "SITE9.CSV" / "x");
  EXPECT_FALSE(WriteCsvReport(StateCase(*st), (dir.path() / "C").string()));
  ASSERT_EQ(ui.boxes.size(), 3u);
  EXPECT_EQ(ui.boxes[2].text,
            (dir.path() / "C" / "SITE9.CSV").string() +
                " is locked. Make sure no other program (such as Excel) uses it!");
  EXPECT_FALSE(fs::exists(dir.path() / "C" / "tfluid.out"));
}

// ---------------------------------------------------------------------------------
// Hourly calculation

TEST(DesignReport, HourlyRunWithoutHourlyResultsShowsNoMonthlyValues) {
  auto st = NewDesign();
  FillDefaultResults(*st);
  st->work.rv.SimKind = 2;
  st->work.res.HourlyResultsReady = false;
  TempDir dir;
  TReportFile f;
  f.Begin("unused");
  st->work.res.MinTfCheck = 1000;
  WriteOptResult(StateCase(*st), f, false, dir.str(), kStamp);
  const auto lines = Lines(f.Text());
  auto has = [&](const std::string& s) {
    return std::any_of(lines.begin(), lines.end(),
                       [&](const std::string& l) { return l.find(s) != std::string::npos; });
  };
  EXPECT_TRUE(has("* Hourly calculation *"));
  EXPECT_TRUE(has("No hourly simulation results are available."));
  EXPECT_FALSE(has("MEAN FLUID TEMPERATURES"));
  EXPECT_FALSE(has("SPECIFIC HEAT EXTRACTION RATE"));
  EXPECT_FALSE(has("PEAK LOAD"));
  EXPECT_FALSE(has("Monthly energy profile"));
  // The BASE LOAD heading is followed by the period lines.
  auto at = std::find(lines.begin(), lines.end(), "BASE LOAD");
  ASSERT_NE(at, lines.end());
  EXPECT_EQ(*(at + 2), PadLabel45(2, st->env.text.LangOut[58]) + "25");
  EXPECT_EQ(st->work.res.MinTfCheck, 1000.0f);
  EXPECT_EQ(Attached(f, "tfluid.out"), "hour           T\r\n");
  EXPECT_EQ(Attached(f, "tfmin.out"), "year         Tmin\r\n");
}

TEST(DesignReport, HourlyTablesTakeTheLastYearMonthByMonth) {
  auto st = NewDesign();
  st->work.rv.SimKind = 2;
  st->design.sim.max_number_of_cycles = 2;
  auto& r = st->work.res;
  r.HourlyResultsReady = true;
  r.BeginHour = 0;
  r.EndHour = 17519;
  for (int i = 0; i <= 17519; ++i) r.hours().HourlyTf[i] = 4;
  r.hours().HourlyTf[8759] = -30;       // last hour of year 1: not in the table
  r.hours().HourlyTf[8760] = -1;        // first hour of year 2: January
  r.hours().HourlyTf[8760 + 730] = 12;  // index 9490: February
  for (int h = 1; h <= 17520; ++h) r.hours().LoadPerMetre[h] = 10;
  r.hours().LoadPerMetre[8760 + 730] = 25;  // hour 9490: January of year 2
  r.hours().LoadPerMetre[8760 + 731] = -5;  // hour 9491: February
  r.hours().LoadPerMetre[8760] = 99;        // hour 8760: December of year 1, not in the table
  TempDir dir;
  TReportFile f;
  f.Begin("unused");
  test::RecordingUi ui;
  st->ui = &ui;
  WriteOptResult(StateCase(*st), f, false, dir.str(), kStamp);
  const auto lines = Lines(f.Text());
  auto at = std::find(lines.begin(), lines.end(), "   Year 2     Peak heat      Peak cool");
  ASSERT_NE(at, lines.end());
  EXPECT_EQ(*(at + 1), "   JAN            25          0");
  EXPECT_EQ(*(at + 2), "   FEB            10         -5");
  EXPECT_EQ(*(at + 12), "   DEC            10          0");
  at = std::find(lines.begin(), lines.end(), "   Year 2    Tf_min     Tf_max");
  ASSERT_NE(at, lines.end());
  EXPECT_EQ(*(at + 1), "   JAN            -1          4");
  EXPECT_EQ(*(at + 2), "   FEB             4         12");
  EXPECT_NE(std::find(ui.trace.begin(), ui.trace.end(), "Mystart=8761 GloEndHour=17519"),
            ui.trace.end());
  EXPECT_NE(std::find(ui.trace.begin(), ui.trace.end(), "not SimulCancelled"), ui.trace.end());
  const auto tfluid = Lines(Attached(f, "tfluid.out"));
  ASSERT_EQ(tfluid.size(), 17521u);
  EXPECT_EQ(tfluid[8761], "  8760            -1");
  const auto tfmin = Lines(Attached(f, "tfmin.out"));
  ASSERT_EQ(tfmin.size(), 3u);
  EXPECT_EQ(tfmin[1], "     1           -30");
  EXPECT_EQ(tfmin[2], "     2            -1");
}

}  // namespace
}  // namespace jyx

namespace jyx {
namespace {

std::vector<std::string> ReportLines(ReportDesign& st, bool dotab) {
  TempDir dir;
  TReportFile f;
  f.Begin("unused");
  WriteOptResult(StateCase(st), f, dotab, dir.str(), kStamp);
  return Lines(f.Text());
}

// The report describes the design its run used: fields edited in the ground and borehole
// dialogs since the run (not yet collected by a run) change nothing in it, the CSV
// export included.
TEST(DesignReport, GroundAndPipeTypeComeFromTheDesignOfTheRun) {
  auto st = NewDesign();
  st->design.ground = {2.5f, 2400000.0f, 6.5f, 0.045f};
  st->design.bh.PipeType = "TRIPLE-U";
  FillDefaultResults(*st);
  st->win.GroundPropForm = {9.0, 9.0, 9.0, 9.0};
  st->win.BoreHEForm.ComboBox1 = 0;
  const auto& out = st->env.text.LangOut;
  auto label = [&](int n) { return PadLabel45(2, out[n]); };
  const std::vector<std::string> want = {label(8) + "2.5 W/(m·K)", label(9) + "2.4 MJ/(m³·K)",
                                         label(10) + "6.5 °C", label(11) + "0.045 W/m²",
                                         label(17) + "Triple-U"};
  for (const bool csv : {false, true}) {
    // Without its separators a CSV line reads as the text line.
    std::vector<std::string> lines = ReportLines(*st, csv);
    for (std::string& l : lines) l.erase(std::remove(l.begin(), l.end(), ';'), l.end());
    for (const std::string& w : want)
      EXPECT_NE(std::find(lines.begin(), lines.end(), w), lines.end()) << w << " csv " << csv;
  }
}

TEST(DesignReport, CostLineRoundsHalvesToEvenAndShowsADashWithoutCost) {
  struct Case {
    float fix;
    const char* text;
  } cases[] = {{0, "-"}, {12345.5f, "12346 EUR"}, {12344.5f, "12344 EUR"}, {-10, "-"}};
  for (const auto& c : cases) {
    auto st = NewDesign();
    st->win.CostForm.Cost_fix = c.fix;
    AsTheRunLeavesIt(*st);
    const auto lines = ReportLines(*st, false);
    EXPECT_NE(
        std::find(lines.begin(), lines.end(), PadLabel45(2, st->env.text.LangOut[146]) + c.text),
        lines.end())
        << c.fix;
  }
}

TEST(DesignReport, CoaxialExchangerDataAndCalculatedResistances) {
  auto st = NewDesign();
  FillDefaultResults(*st);
  auto& bh = st->design.bh;
  bh.PipeType = "COAXIAL";
  bh.mc = 0.002f;
  st->work.rv.ReynoldsInner = 5210;
  st->work.rv.Reynolds = 2950;
  bh.bore_rb = 0.0712f;
  bh.bore_ra = 0.3456f;
  st->work.rv.RFluid = 0.0123f;
  st->work.rv.RPipeWall = 0.0456f;
  st->work.rv.RAnnulusInner = 0.0789f;
  st->work.rv.RAnnulusOuter = 0.0234f;
  st->work.rv.ROuterPipeWall = 0.0346f;
  st->work.res.SimulationNotFinished = true;
  const auto& out = st->env.text.LangOut;
  const std::string ur = " (m·K)/W";
  const std::string ruler = std::string(45, ' ') + "------";
  auto label = [&](int n) { return PadLabel45(2, out[n]); };

  const auto lines = ReportLines(*st, false);
  EXPECT_NE(std::find(lines.begin(), lines.end(), "*** CAUTION! SIMULATION WAS NOT FINISHED! ***"),
            lines.end());
  const std::vector<std::string> design = {
      label(17) + "Coaxial",
      label(18) + "110 mm",
      label(19) + "50 mm",
      label(20) + "4.6 mm",
      label(21) + "0.22 W/(m·K)",
      label(22) + "100 mm",
      label(23) + "4 mm",
      label(24) + "0.4 W/(m·K)",
      label(31) + "0.002" + ur,
      "",
      out[32],
      "",
      label(33),  // no number of multipoles for a coaxial pipe
      label(37),
  };
  auto at = std::find(lines.begin(), lines.end(), design[0]);
  ASSERT_NE(at, lines.end());
  for (std::size_t i = 0; i < design.size(); ++i)
    EXPECT_EQ(*(at + static_cast<long>(i)), design[i]) << i;

  const std::vector<std::string> calculated = {
      out[62],
      "",
      label(63) + "5210",
      label(35) + "0.071" + ur,
      label(64) + "0.012" + ur,
      label(65) + "0.046" + ur,
      label(66) + "0.079" + ur,
      ruler,
      label(67) + "0.35" + ur,
      "",
      label(68) + "2950",
      label(69) + "0.023" + ur,
      label(70) + "0.035" + ur,
      label(31) + "  0.002" + ur,
      ruler,
      label(72) + "0.071" + ur,
      "",
      label(79) + "0.05957" + ur,
  };
  at = std::find(lines.begin(), lines.end(), PadLabel45(17, out[60]));
  at = std::find(at, lines.end(), out[62]);
  ASSERT_NE(at, lines.end());
  for (std::size_t i = 0; i < calculated.size(); ++i)
    EXPECT_EQ(*(at + static_cast<long>(i)), calculated[i]) << i;

  // CSV: the contact resistance is a value line like every other.
  const auto csv = ReportLines(*st, true);
  EXPECT_NE(std::find(csv.begin(), csv.end(), label(31) + ";0.002 ;(m·K)/W"), csv.end());
  EXPECT_NE(std::find(csv.begin(), csv.end(), label(31) + ";  0.002 ;(m·K)/W"), csv.end());
}

}  // namespace
}  // namespace jyx

namespace jyx {
namespace {

TEST(DesignReport, DefaultsOfANewProjectGiveTheDefaultReport) {
  // The same report from the defaults routine, with the values the input transfer adds
  // for the single borehole (one borehole, 2 l/s).
  auto st = std::make_unique<ReportDesign>();
  LoadDefaultLangOut(st->env.text);
  LoadDefaultLangMenu(st->env.text);
  LoadDefaultLangIn(st->env.text);
  SetDefaultInput(*st);
  st->design.bh.NumBoreholes = 1;
  st->design.bh.FlowPerBorehole = 0.002f;
  st->work.rv.SimKind = 1;
  st->work.run.SolveMode = 1;
  FillDefaultResults(*st);
  TempDir dir;
  ASSERT_TRUE(WriteReportFiles(StateCase(*st), dir.str(), kStamp));
  ExpectGolden(dir.path() / "UNTITLED.OUT", "default.OUT");
}

}  // namespace
}  // namespace jyx

namespace jyx {
namespace {

TEST(DesignReport, NumbersFollowTheProgramsDecimalSeparatorInBothForms) {
  // The same design written with the period and with the comma of a comma locale (whose
  // list separator is ";"): every decimal point of a number becomes a comma, and nothing
  // else changes (the program's version in the first line is not a number of the design).
  auto period = NewDesign();
  FillDefaultResults(*period);
  auto comma = NewDesign();
  FillDefaultResults(*comma);
  comma->env.numbers.DecimalSeparator = ',';
  TempDir dir;
  fs::create_directories(dir.path() / "p");
  fs::create_directories(dir.path() / "c");
  for (const bool csv : {false, true}) {
    const std::string name = csv ? "R.CSV" : "UNTITLED.OUT";
    if (csv) {
      ASSERT_TRUE(WriteCsvReport(StateCase(*period), (dir.path() / "p" / name).string(),
                                 (dir.path() / "p").string(), kStamp));
      ASSERT_TRUE(WriteCsvReport(StateCase(*comma), (dir.path() / "c" / name).string(),
                                 (dir.path() / "c").string(), kStamp));
    } else {
      ASSERT_TRUE(WriteReportFiles(StateCase(*period), (dir.path() / "p").string(), kStamp));
      ASSERT_TRUE(WriteReportFiles(StateCase(*comma), (dir.path() / "c").string(), kStamp));
    }
    for (const std::string& file : {name, std::string("tfluid.out"), std::string("tfmin.out")}) {
      const std::string p = ReadFile(dir.path() / "p" / file);
      const std::string c = ReadFile(dir.path() / "c" / file);
      const std::size_t firstLine = p.find("\r\n") + 2;
      ASSERT_NE(p.find_first_of("0123456789", firstLine), std::string::npos);
      EXPECT_NE(p.find('.', firstLine), std::string::npos) << file;
      const std::string expected =
          p.substr(0, firstLine) +
          std::regex_replace(p.substr(firstLine), std::regex("([0-9])\\.([0-9])"), "$1,$2");
      EXPECT_EQ(c, expected) << file;
    }
  }
}

TEST(DesignReport, AReportThatCannotBeWrittenLeavesEveryFileOfTheEarlierRun) {
  auto st = NewDesign();
  FillDefaultResults(*st);
  TempDir dir;
  test::RecordingUi ui;
  st->ui = &ui;
  const fs::path work = dir.path() / "work", outside = dir.path() / "outside";
  fs::create_directories(work);
  ASSERT_TRUE(WriteReportFiles(StateCase(*st), work.string(), kStamp));
  const std::string report = ReadFile(work / "UNTITLED.OUT");
  const std::string tfluid = ReadFile(work / "tfluid.out");
  ASSERT_FALSE(report.empty());
  ASSERT_FALSE(tfluid.empty());

  // The next run's results differ, but its last file cannot be written (a folder holds
  // its name): the report and the other side file stay those of the earlier run, nothing
  // points at the report as this run's, and the message names the file.
  test::PlantedLinks links(work, {"UNTITLED.OUT", "tfluid.out", "tfmin.out"}, outside);
  for (int k = 1; k <= 1215; ++k) st->work.res.MonthlyTf[k] += 3.0f;
  fs::remove(work / "tfmin.out");
  fs::create_directories(work / "tfmin.out" / "x");
  EXPECT_EQ(
      WriteReportFiles(StateCase(*st), work.string(), TReportStamp{"2027-01-02", "03:04:05"}).path,
      "");
  ASSERT_EQ(ui.boxes.size(), 1u);
  EXPECT_EQ(ui.boxes[0].text, (work / "tfmin.out").string() + kReportLockText);
  EXPECT_EQ(ReadFile(work / "UNTITLED.OUT"), report);
  EXPECT_EQ(ReadFile(work / "tfluid.out"), tfluid);
  links.ExpectUntouched();

  // The same for the CSV export, whose message names the spreadsheet program.
  EXPECT_FALSE(
      WriteCsvReport(StateCase(*st), (work / "UNTITLED.CSV").string(), work.string(), kStamp));
  ASSERT_EQ(ui.boxes.size(), 2u);
  EXPECT_EQ(ui.boxes[1].text, (work / "tfmin.out").string() + kCsvLockText);
  EXPECT_FALSE(fs::exists(work / "UNTITLED.CSV"));
  EXPECT_EQ(ReadFile(work / "tfluid.out"), tfluid);

  // A full disk (or a write-protected folder) is no locked file: the message keeps its
  // text and names the system's reason.
  fs::remove_all(work / "tfmin.out");
  SetSyncForTests([](int, bool folder) {
    errno = ENOSPC;
    return folder;
  });
  EXPECT_EQ(
      WriteReportFiles(StateCase(*st), work.string(), TReportStamp{"2027-01-02", "03:04:05"}).path,
      "");
  SetSyncForTests({});
  ASSERT_EQ(ui.boxes.size(), 3u);
  EXPECT_EQ(ui.boxes[2].text,
            (work / "UNTITLED.OUT").string() + kReportLockText + " (No space left on device)");
  EXPECT_EQ(ReadFile(work / "UNTITLED.OUT"), report);

  // Once it can, the run writes all three files, none through a planted link.
  EXPECT_EQ(
      WriteReportFiles(StateCase(*st), work.string(), TReportStamp{"2027-01-02", "03:04:05"}).path,
      (work / "UNTITLED.OUT").string());
  EXPECT_NE(ReadFile(work / "UNTITLED.OUT"), report);
  EXPECT_NE(ReadFile(work / "tfluid.out"), tfluid);
  EXPECT_TRUE(fs::is_regular_file(work / "tfmin.out"));
  links.ExpectUntouched();
  for (const auto& e : fs::directory_iterator(work)) {
    const std::string n = e.path().filename().string();
    EXPECT_TRUE(n.back() != '~' || n.find(".planted") != std::string::npos) << n;
  }
}

}  // namespace
}  // namespace jyx

namespace jyx {
namespace {

// The hourly fluid temperatures of tfluid.out: the hour in 6, the temperature in 14 with
// the program's decimal separator, values that are no number included.
TEST(DesignReport, HourlyFluidTemperatureLinesAreRightAlignedWithTheDecimalSeparator) {
  const float T[] = {8.94f, -1.5f, 0.25f, 1234.5f, 123456.7f, std::nanf(""), -INFINITY};
  std::string text = "hour           T\r\n";
  AppendHourlyFluidTempLines(text, units::System::SI, false, ',', T, 0, 6);
  EXPECT_EQ(text,
            "hour           T\r\n"
            "     0          8,94\r\n"
            "     1          -1,5\r\n"
            "     2          0,25\r\n"
            "     3          1234\r\n"  // a half to the even digit
            "     4       1,235E5\r\n"
            "     5           NAN\r\n"
            "     6          -INF\r\n");
  std::string none;
  AppendHourlyFluidTempLines(none, units::System::SI, false, '.', T, 3, 2);
  EXPECT_EQ(none, "");
}

}  // namespace
}  // namespace jyx
