// Project file and default input: line layout and number formats, byte-exact round
// trips, files of the older versions, damaged files, the decimal-comma repair.

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <functional>
#include <limits>
#include <set>
#include <string>
#include <vector>

#include "document/defaultinput.h"
#include "document/defaults.h"
#include "document/documentstate.h"
#include "document/inputtransfer.h"
#include "document/projectfile.h"
#include "document/unitswitch.h"
#include "engine/ansitext.h"
#include "tests/support/plantedlinks.h"
#include "tests/support/recordingui.h"

namespace jyx {
namespace {

namespace fs = std::filesystem;
using test::RecordingUi;

// A folder of its own for every test and process.
class ProjectFileTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // Other build trees may run the same test at the same time: the process id keeps
    // their folders apart.
    dir_ = fs::temp_directory_path() /
           ("jyx_project_" +
            std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()) + "_" +
            std::to_string(::getpid()));
    fs::remove_all(dir_);
    fs::create_directories(dir_);
    s.ui = &ui;
  }
  void TearDown() override { fs::remove_all(dir_); }

  std::string path(const std::string& name = "P.DAT") const { return (dir_ / name).string(); }

  static void writeBytes(const std::string& p, const std::string& bytes) {
    std::ofstream(p, std::ios::binary) << bytes;
  }
  static std::string readBytes(const std::string& p) {
    std::ifstream in(p, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
  }
  static std::string join(const std::vector<std::string>& lines) {
    std::string t;
    for (const auto& l : lines) t += l + "\r\n";
    return t;
  }

  /// The boxes shown but the notice of values outside the range of a real installation
  /// (the hand project's SI numbers read as English units lie outside several ranges).
  std::vector<std::string> otherBoxes() const {
    std::vector<std::string> t;
    for (const auto& b : ui.boxes)
      if (b.text.find(" holds values outside the range of a real installation:") ==
          std::string::npos)
        t.push_back(b.text);
    return t;
  }

  fs::path dir_;
  RecordingUi ui;
  DocumentState s;
};

std::string Pad2(int m) { return m < 10 ? " " + std::to_string(m) : std::to_string(m); }

// A version 4.3 project with every value away from its default, written by hand.
std::vector<std::string> HandProject() {
  std::vector<std::string> l = {"& Version=4.3",
                                "SI=yes",
                                "Field north",
                                "",
                                "V\xE4rme \x80 3",
                                "",
                                "last note",
                                "2.800000 ThermCondGround",
                                "2300000.000000 HeatCap",
                                "7.500000 InitGroundSurfTemp",
                                "0.055000 GeothermalHeatFlux",
                                "12 RecNum",
                                "12: 3x4, rectangle",
                                "150.000000 BHDepth",
                                "8.000000 B",
                                "0.115000 BoreholeDiam",
                                "DOUBLE-U",
                                "0.000600 BhVolFlow m3/s",
                                "0 Volflow index",
                                "2 Volflow factor",
                                "0.060000 PipeDiam",
                                "0.005000 PipeThick",
                                "0.300000 PipeThCond",
                                "0.110000 LinOutDiam",
                                "0.006000 LinThick",
                                "0.350000 LinThCond",
                                "0.010000 mc",
                                "0.040000 UPipeDiam",
                                "0.003700 UPipeThick",
                                "0.400000 UPipeThCond",
                                "0.080000 UPipeShankSpace",
                                "1.500000 ThermCondFill",
                                " 5.00000000000000E-0001 hc_thermcond",
                                " 4.00000000000000E+0003 hc_heatcap",
                                " 1.05000000000000E+0003 hc_dens",
                                " 4.00000000000000E-0003 hc_visc",
                                "-1.20000000000000E+0001 hc_freeze",
                                "0 calculate_borehole_resistance (yes=1,no=0)",
                                "8 multipoles",
                                " 7.50000000000000E-0002 bore_rb",
                                " 2.50000000000000E-0001 bore_ra",
                                " 1.20000000000000E-0001 bore_rb_const",
                                " 4.00000000000000E-0001 bore_ra_const",
                                "0 internal_heat_transfer (yes=1,no=0)",
                                "1 baseloadenergy_mode (yes=1,no=0)",
                                "20.00000 annual_heat_load",
                                "3.50000 SPF_Heat",
                                "0 direct (yes=1,no=0)"};
  for (int m = 1; m <= 12; ++m)  // heat load 1.5 m
    l.push_back(std::to_string(3 * m / 2) + (m % 2 ? ".50000" : ".00000") + " monthly heat load " +
                Pad2(m));
  for (int m = 1; m <= 12; ++m)  // heat factor m / 100
    l.push_back("0." + std::string(m < 10 ? "0" : "") + std::to_string(m) +
                "000 monthly heat factor " + Pad2(m));
  l.push_back("4.00000 annual_cool_load");
  l.push_back("99999.00000 SPF_Cool");
  l.push_back("1 direct (yes=1,no=0)");
  for (int m = 1; m <= 12; ++m) l.push_back("0.25000 monthly cool load " + Pad2(m));
  for (int m = 1; m <= 12; ++m)
    l.push_back(std::string(m == 7 ? "0.50000" : "0.00000") + " monthly cool factor " + Pad2(m));
  for (int m = 1; m <= 12; ++m)
    l.push_back(" 2.00000000000000E+0000 monthly heat peak load " + Pad2(m));
  for (int m = 1; m <= 12; ++m)
    l.push_back(" 6.00000000000000E+0000 monthly heat duration " + Pad2(m));
  for (int m = 1; m <= 12; ++m)
    l.push_back(" 3.00000000000000E+0000 monthly cool peak load " + Pad2(m));
  for (int m = 1; m <= 12; ++m)
    l.push_back(" 1.69000000000000E+0002 monthly cool duration " + Pad2(m));
  for (const char* t : {"-3.00000000000000E+0000 tfluid_min_required",
                        " 1.80000000000000E+0001 tfluid_max_required",
                        "0 include_peak_load (yes=1,no=0)",
                        "30 max_number_of_cycles",
                        "5 start_month",
                        "2",
                        "3",
                        "4",
                        "5",
                        "6",
                        "7",
                        "8",
                        "9",
                        "10",
                        "11",
                        "4",
                        "6.00000 annual DHW",
                        "2.50000 SPF DHW",
                        "3 Config min",
                        "40 Config max",
                        " 5.00000000000000E+0001 Land area width",
                        " 4.00000000000000E+0001 Land area height",
                        "4 Spacing min",
                        "12 Spacing max",
                        " 8.00000000000000E+0001 Depth min",
                        " 2.50000000000000E+0002 Depth max",
                        "500 Borehole num max",
                        "0 detail (yes=1,no=0)",
                        "1 round off (yes=1,no=0)",
                        "1 Also list cases with warnings (yes=1,no=0)",
                        "3 Step",
                        "1 Sort index",
                        "SEK",
                        " 1.00000000000000E+0004 Cost fix",
                        " 2.00000000000000E+0003 Cost fix per bh ",
                        " 3.50000000000000E+0001 Cost drilling per m ",
                        " 1.00000000000000E+0002 Cost soil drilling per bh ",
                        " 5.00000000000000E+0001 Cost soil drilling per m",
                        " 6.00000000000000E+0000 depth soil drilling",
                        " 2.00000000000000E+0001 Cost ditch per m",
                        "a.txt",
                        "heat.txt",
                        "cool.txt",
                        "dhw.txt",
                        "xls.txt",
                        "2 Show results after",
                        "1 CB_SolveHours (yes=1,no=0)",
                        "0 CB_UseInitialBase (yes=1,no=0)",
                        "1 CB_UseInitialPeak (yes=1,no=0)",
                        "1 CB_readqifile (yes=1,no=0)",
                        "0 CB_UseAnnualVariation (yes=1,no=0)",
                        "1 CB_useheat (yes=1,no=0)",
                        "0 CB_usecool (yes=1,no=0)",
                        "1 CB_usedhw (yes=1,no=0)",
                        "1 File option index",
                        "loads"})
    l.push_back(t);
  return l;
}

// Keeps the lines of the hand project whose numbers (1-based) are not in drop.
std::vector<std::string> Without(std::vector<std::string> l, const std::set<int>& drop) {
  std::vector<std::string> out;
  for (int n = 1; n <= int(l.size()); ++n)
    if (!drop.count(n)) out.push_back(l[std::size_t(n - 1)]);
  return out;
}

std::set<int> Range(int a, int b, std::set<int> more = {}) {
  for (int n = a; n <= b; ++n) more.insert(n);
  return more;
}

TEST_F(ProjectFileTest, HandProjectHas203Lines) { ASSERT_EQ(HandProject().size(), 203u); }

TEST(ProjectFileFormat, DefaultsInTheLineLayoutAndNumberFormats) {
  DocumentState s;
  const std::string text = ProjectFileText(s);
  // Every line, the last included, ends with CR LF; 203 lines; no bare LF.
  ASSERT_GE(text.size(), 2u);
  EXPECT_EQ(text.substr(text.size() - 2), "\r\n");
  std::vector<std::string> lines;
  for (std::size_t a = 0; a < text.size();) {
    const std::size_t e = text.find("\r\n", a);
    ASSERT_NE(e, std::string::npos);
    lines.push_back(text.substr(a, e - a));
    EXPECT_EQ(lines.back().find('\n'), std::string::npos);
    a = e + 2;
  }
  ASSERT_EQ(lines.size(), 203u);
  struct Row {
    int line;
    const char* text;
  };
  const Row rows[] = {
      {1, "& Version=4.3"},
      {2, "SI=yes"},
      {3, ""},
      {8, "3.500000 ThermCondGround"},
      {9, "2160000.000000 HeatCap"},  // the dialog's 2.16 MJ in J
      {11, "0.060000 GeothermalHeatFlux"},
      {12, "0 RecNum"},
      {13, "Single vertical borehole"},
      {16, "0.110000 BoreholeDiam"},  // 110 mm in metres
      {17, "SINGLE-U"},
      {18, "0.002000 BhVolFlow m3/s"},  // 2 l/s
      {19, "1 Volflow index"},
      {22, "0.004600 PipeThick"},
      {33, " 4.80000000000000E-0001 hc_thermcond"},
      {37, "-1.40000000000000E+0001 hc_freeze"},
      {38, "1 calculate_borehole_resistance (yes=1,no=0)"},
      {39, "10 multipoles"},
      {40, " 5.91900013387203E-0002 bore_rb"},  // 0.05919 held in 32 bits
      {41, " 1.67799994349480E-0001 bore_ra"},
      {42, " 1.00000000000000E-0001 bore_rb_const"},  // the dialog's value, not 32-bit
      {46, "16.20000 annual_heat_load"},
      {47, "3.00000 SPF_Heat"},
      {48, "0 direct (yes=1,no=0)"},
      // A default-constructed design is a new project: 16.2 MWh · 0.155 and · 0.144.
      {49, "2.51100 monthly heat load  1"},
      {60, "2.33280 monthly heat load 12"},
      {100, " 0.00000000000000E+0000 monthly heat peak load  1"},
      {148, "-5.00000000000000E+0000 tfluid_min_required"},
      {149, " 1.50000000000000E+0001 tfluid_max_required"},
      {151, "25 max_number_of_cycles"},
      {152, "9 start_month"},
      {153, "-1"},
      {163, "-1"},
      {164, "5.00000 annual DHW"},
      {168, " 3.00000000000000E+0001 Land area width"},
      {180, "EUR"},
      {182, " 0.00000000000000E+0000 Cost fix per bh "},
      {193, "0 Show results after"},
      {194, "0 CB_SolveHours (yes=1,no=0)"},
      {202, "0 File option index"},
      {203, ""},
  };
  for (const Row& r : rows) EXPECT_EQ(lines[std::size_t(r.line - 1)], r.text) << "line " << r.line;
}

// A new project as the program starts it: the hourly window's file names and check boxes
// of its creation, the optimisation window's whole configuration range of the database.
TEST(ProjectFileFormat, NewProjectSavesTheWindowsDefaults) {
  DocumentState s;
  test::RecordingUi ui;
  s.ui = &ui;
  s.env.gf.GfuncDB.resize(823);
  s.env.gf.GfuncLastRec = 822;
  s.env.gf.GfuncLoaded = true;
  s.win.OptForm.MyMinConfig = 5;  // left by the previous project
  SetHourlyWindowDefaults(s);
  SetDefaultInput(s);
  const std::string text = ProjectFileText(s);
  for (const char* line :
       {"\r\n0 Config min\r\n822 Config max\r\n",
        "\r\nqtest.txt\r\nqtest.txt\r\nqtest.txt\r\nqtest.txt\r\nqxls.txt\r\n0 Show results "
        "after\r\n",
        "\r\n0 CB_SolveHours (yes=1,no=0)\r\n1 CB_UseInitialBase (yes=1,no=0)\r\n"
        "1 CB_UseInitialPeak (yes=1,no=0)\r\n0 CB_readqifile (yes=1,no=0)\r\n"
        "0 CB_UseAnnualVariation (yes=1,no=0)\r\n1 CB_useheat (yes=1,no=0)\r\n"
        "1 CB_usecool (yes=1,no=0)\r\n0 CB_usedhw (yes=1,no=0)\r\n0 File option index\r\n\r\n"})
    EXPECT_NE(text.find(line), std::string::npos) << line;
  // Without a database the range is 0 .. 0.
  DocumentState none;
  none.ui = &ui;
  SetDefaultInput(none);
  EXPECT_NE(ProjectFileText(none).find("\r\n0 Config min\r\n0 Config max\r\n"), std::string::npos);
}

// The file keeps what the windows show, whether or not a run has yet taken it into the
// design; a file-name edit without extension is written as the name it gives.
TEST(ProjectFileFormat, WritesTheWindowFieldsBeforeAnyTransfer) {
  DocumentState s;
  s.win.FluidTconsForm.Includepeakloads = false;
  s.win.HourlyForm.CB_usedhw = true;
  s.win.HourlyForm.RBGroup = 2;
  s.win.HourlyForm.Edit5 = "year2006";
  s.win.HourlyForm.EditDir = "loads";
  const std::string text = ProjectFileText(s);
  for (const char* line :
       {"\r\n0 include_peak_load (yes=1,no=0)\r\n", "\r\nyear2006.txt\r\n0 Show results after\r\n",
        "\r\n1 CB_usedhw (yes=1,no=0)\r\n2 File option index\r\nloads\r\n"})
    EXPECT_NE(text.find(line), std::string::npos) << line;
}

// What the simulation period dialog, the resistance dialog and the irregular window's
// export leave in the window fields: the design takes it only through the input transfer,
// and a save and a read give it back to both.
TEST_F(ProjectFileTest, DialogValuesReachTheDesignThroughTheTransferAndTheFile) {
  using Values = std::vector<double>;
  struct Case {
    const char* dialog;
    std::function<void(TWindowState&)> edit;
    std::vector<std::string> lines;  // in the written file
    std::function<Values(const TWindowState&)> form;
    std::function<Values(const DocumentState&)> design;
    Values expected;  // of the design once transferred
  };
  const Case cases[] = {
      {"simulation period",
       [](TWindowState& w) {
         w.SimPeriodForm = {40, 3, 7};
       },
       {"\r\n40 max_number_of_cycles\r\n3 start_month\r\n", "\r\n7 Show results after\r\n"},
       [](const TWindowState& w) {
         const TSimPeriodFormState& f = w.SimPeriodForm;
         return Values{double(f.Cycles), double(f.start), double(f.Startyear)};
       },
       [](const DocumentState& d) {
         return Values{double(d.design.sim.max_number_of_cycles), double(d.design.sim.start_month),
                       double(d.design.sim.ShowResultsAfter)};
       },
       {40, 3, 7}},
      {"resistances",
       [](TWindowState& w) {
         w.BTRForm.RGGroup = 1;
         w.BTRForm.account = false;
       },
       {"\r\n0 calculate_borehole_resistance (yes=1,no=0)\r\n",
        "\r\n0 internal_heat_transfer (yes=1,no=0)\r\n"},
       [](const TWindowState& w) {
         return Values{double(w.BTRForm.RGGroup), double(w.BTRForm.account)};
       },
       [](const DocumentState& d) {
         return Values{double(d.design.bh.calculate_borehole_resistance),
                       double(d.design.bh.internal_heat_transfer)};
       },
       {0, 0}},
      {"irregular export",
       [](TWindowState& w) {
         w.BoreHEForm.Config = 5;
         w.BoreHEForm.Space = 7.5;
       },
       {"\r\n5 RecNum\r\n", "\r\n7.500000 B\r\n"},
       [](const TWindowState& w) {
         return Values{double(w.BoreHEForm.Config), w.BoreHEForm.Space};
       },
       [](const DocumentState& d) {
         return Values{double(d.design.bh.RecNum), double(d.design.bh.B)};
       },
       {5, 7.5}},
      {"borehole pipe type",
       [](TWindowState& w) { w.BoreHEForm.ComboBox1 = 3; },
       {"\r\nTRIPLE-U\r\n"},
       [](const TWindowState& w) { return Values{double(w.BoreHEForm.ComboBox1)}; },
       [](const DocumentState& d) { return Values{double(PipeTypeIndex(d.design.bh.PipeType))}; },
       {3}},
      {"base load mode",
       [](TWindowState& w) { w.BaseLoadForm.RadioGroup1 = 1; },
       {"\r\n1 baseloadenergy_mode (yes=1,no=0)\r\n"},
       [](const TWindowState& w) { return Values{double(w.BaseLoadForm.RadioGroup1)}; },
       [](const DocumentState& d) { return Values{double(d.design.load.baseloadenergy_mode)}; },
       {1}},
      {"peak loads",
       [](TWindowState& w) {
         w.PeakForm.MonthlyHeatPeakLoad[3] = 12.5f;
         w.PeakForm.MonthlyHeatDuration[3] = 6;
         w.PeakForm.MonthlyCoolPeakLoad[7] = 8.25f;
         w.PeakForm.MonthlyCoolDuration[12] = 169;
       },
       {"\r\n 1.25000000000000E+0001 monthly heat peak load  3\r\n",
        "\r\n 6.00000000000000E+0000 monthly heat duration  3\r\n",
        "\r\n 8.25000000000000E+0000 monthly cool peak load  7\r\n",
        "\r\n 1.69000000000000E+0002 monthly cool duration 12\r\n"},
       [](const TWindowState& w) {
         const TPeakLoadFormState& f = w.PeakForm;
         return Values{f.MonthlyHeatPeakLoad[3], f.MonthlyHeatDuration[3], f.MonthlyCoolPeakLoad[7],
                       f.MonthlyCoolDuration[12]};
       },
       [](const DocumentState& d) {
         return Values{d.design.load.MonthlyHeatPeakLoad[3], d.design.load.MonthlyHeatDuration[3],
                       d.design.load.MonthlyCoolPeakLoad[7], d.design.load.MonthlyCoolDuration[12]};
       },
       {12.5, 6, 8.25, 169}},
      {"base load performance factors and columns",
       [](TWindowState& w) {
         TBaseLoadFormState& f = w.BaseLoadForm;
         f.SPF_Heat = 3.5f;
         f.SPF_Cool = 4.25f;
         f.SPF_DHW = 2.5f;
         f.MonthlyHeatLoad[1] = 2.75f;
         f.MonthlyHeatFactor[1] = 0.125f;
         f.MonthlyCoolLoad[7] = 1.5f;
         f.MonthlyCoolFactor[7] = 0.5f;
       },
       {"\r\n3.50000 SPF_Heat\r\n", "\r\n4.25000 SPF_Cool\r\n", "\r\n2.50000 SPF DHW\r\n",
        "\r\n2.75000 monthly heat load  1\r\n", "\r\n0.12500 monthly heat factor  1\r\n",
        "\r\n1.50000 monthly cool load  7\r\n", "\r\n0.50000 monthly cool factor  7\r\n"},
       [](const TWindowState& w) {
         const TBaseLoadFormState& f = w.BaseLoadForm;
         return Values{f.SPF_Heat,
                       f.SPF_Cool,
                       f.SPF_DHW,
                       f.MonthlyHeatLoad[1],
                       f.MonthlyHeatFactor[1],
                       f.MonthlyCoolLoad[7],
                       f.MonthlyCoolFactor[7]};
       },
       [](const DocumentState& d) {
         const TLoadDesign& l = d.design.load;
         return Values{l.SPF_Heat,
                       l.SPF_Cool,
                       l.SPF_DHW,
                       l.MonthlyHeatLoad[1],
                       l.MonthlyHeatFactor[1],
                       l.MonthlyCoolLoad[7],
                       l.MonthlyCoolFactor[7]};
       },
       {3.5, 4.25, 2.5, 2.75, 0.125, 1.5, 0.5}},
  };
  // A new project over six configurations (not loaded: the file's range is not checked).
  auto newProject = [this](DocumentState& d) {
    d.ui = &ui;
    d.env.gf.GfuncDB.resize(6);
    for (int k = 0; k < 6; ++k) {
      d.env.gf.GfuncDB.edit(std::size_t(k)).rName = std::to_string(k + 1) + ":line";
      d.env.gf.GfuncDB.edit(std::size_t(k)).rNumberOfBoreholes = k + 1;
    }
    d.env.gf.GfuncLastRec = 5;
    SetDefaultInput(d);
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.dialog);
    DocumentState a;
    newProject(a);
    const Values untouched = c.design(a);
    ASSERT_NE(untouched, c.expected);
    c.edit(a.win);
    const std::string text = ProjectFileText(a);
    for (const std::string& line : c.lines) EXPECT_NE(text.find(line), std::string::npos) << line;
    EXPECT_EQ(c.design(a), untouched);  // not before the transfer
    ASSERT_TRUE(GetInput(a)) << (ui.boxes.empty() ? "" : ui.boxes.back().text);
    EXPECT_EQ(c.design(a), c.expected);

    ASSERT_TRUE(SaveProjectFile(a, path()));
    DocumentState b;
    newProject(b);
    ASSERT_TRUE(ReadProjectFile(b, path()));
    EXPECT_EQ(c.form(b.win), c.form(a.win));
    EXPECT_EQ(ProjectFileText(b), text);
    ASSERT_TRUE(GetInput(b));
    EXPECT_EQ(c.design(b), c.expected);
  }
  EXPECT_TRUE(otherBoxes().empty());
}

TEST(ProjectFileFormat, NoneOfTheHourlyOptionsIsWrittenAsMinusOne) {
  DocumentState s;
  s.win.HourlyForm.RBGroup = -1;
  EXPECT_NE(ProjectFileText(s).find("\r\n-1 File option index\r\n"), std::string::npos);
}

TEST(AnsiText, Windows1252BothWays) {
  struct Case {
    std::string utf8, ansi;
  };
  const Case cases[] = {
      {"plain 1.5", "plain 1.5"},
      {"V\xC3\xA4rme \xC3\x96l \xC3\xA9t\xC3\xA9", "V\xE4rme \xD6l \xE9t\xE9"},
      {"\xE2\x82\xAC \xE2\x80\x9Cq\xE2\x80\x9D \xC5\xA0",
       "\x80 \x93q\x94 \x8A"},  // euro, quotes, S caron
      {"\xC2\xA0\xC3\xBF", "\xA0\xFF"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(Utf8ToAnsi(c.utf8), c.ansi);
    EXPECT_EQ(AnsiToUtf8(c.ansi), c.utf8);
  }
  // Characters the code page lacks, and broken UTF-8, become "?".
  EXPECT_EQ(Utf8ToAnsi("a\xE2\x86\x92z"), "a?z");      // arrow
  EXPECT_EQ(Utf8ToAnsi("a\xF0\x9F\x98\x80z"), "a?z");  // emoji
  EXPECT_EQ(Utf8ToAnsi("a\xC3z"), "a?z");              // cut sequence
}

TEST_F(ProjectFileTest, HandProjectReadsIntoEveryFieldAndGlobal) {
  writeBytes(path(), join(HandProject()));
  s.flags.ProjectSaved = false;
  ASSERT_TRUE(ReadProjectFile(s, path())) << (ui.boxes.empty() ? "" : ui.boxes[0].text);
  EXPECT_TRUE(ui.boxes.empty());
  const auto& w = s.win;
  EXPECT_TRUE(w.MainForm.SIunits1);
  EXPECT_FALSE(w.MainForm.Englishunits1);
  EXPECT_EQ(s.env.paths.MemoNotes[1].TextLine, "Field north");
  EXPECT_EQ(s.env.paths.MemoNotes[3].TextLine, "V\xC3\xA4rme \xE2\x82\xAC 3");
  EXPECT_EQ(s.env.paths.MemoNotes[5].TextLine, "last note");
  EXPECT_DOUBLE_EQ(w.GroundPropForm.TC, 2.8);
  EXPECT_DOUBLE_EQ(w.GroundPropForm.VHC, 2.3);
  EXPECT_DOUBLE_EQ(w.GroundPropForm.GST, 7.5);
  EXPECT_DOUBLE_EQ(w.GroundPropForm.GHF, 0.055);
  EXPECT_EQ(s.design.bh.RecNum, 12);
  EXPECT_EQ(w.BoreHEForm.Config, 12);
  EXPECT_EQ(s.design.bh.ConfigName, "12: 3x4, rectangle");
  const auto& b = w.BoreHEForm;
  EXPECT_DOUBLE_EQ(b.Depth, 150);
  EXPECT_DOUBLE_EQ(b.Space, 8);
  EXPECT_DOUBLE_EQ(b.Diam, 115);
  EXPECT_EQ(s.design.bh.PipeType, "DOUBLE-U");
  EXPECT_EQ(b.ComboBox1, 2);
  EXPECT_DOUBLE_EQ(b.VolFlow, 0.6);
  EXPECT_EQ(b.RGFlow, 0);
  EXPECT_EQ(b.VolFlowFac, 2);
  EXPECT_DOUBLE_EQ(b.IPD, 60);
  EXPECT_DOUBLE_EQ(b.IPW, 5);
  EXPECT_DOUBLE_EQ(b.IPTC, 0.3);
  EXPECT_DOUBLE_EQ(b.OPD, 110);
  EXPECT_DOUBLE_EQ(b.OPW, 6);
  EXPECT_DOUBLE_EQ(b.OPTC, 0.35);
  EXPECT_DOUBLE_EQ(b.Res, 0.01);
  EXPECT_DOUBLE_EQ(b.UPD, 40);
  EXPECT_DOUBLE_EQ(b.UPW, 3.7);
  EXPECT_DOUBLE_EQ(b.UPTC, 0.4);
  EXPECT_DOUBLE_EQ(b.UPShankSpac, 80);
  EXPECT_DOUBLE_EQ(b.FILLTC, 1.5);
  EXPECT_DOUBLE_EQ(w.HCFForm.TC, 0.5);
  EXPECT_DOUBLE_EQ(w.HCFForm.SHC, 4000);
  EXPECT_DOUBLE_EQ(w.HCFForm.Dens, 1050);
  EXPECT_DOUBLE_EQ(w.HCFForm.Visc, 0.004);
  EXPECT_DOUBLE_EQ(w.HCFForm.FP, -12);
  EXPECT_FALSE(s.design.bh.calculate_borehole_resistance);
  EXPECT_EQ(s.design.bh.multipoles, 8);
  EXPECT_EQ(s.design.bh.bore_rb, 0.075f);
  EXPECT_EQ(s.design.bh.bore_ra, 0.25f);
  EXPECT_DOUBLE_EQ(w.BTRForm.FG, 0.12);
  EXPECT_DOUBLE_EQ(w.BTRForm.Inter, 0.4);
  EXPECT_FALSE(s.design.bh.internal_heat_transfer);
  EXPECT_TRUE(s.design.load.baseloadenergy_mode);
  EXPECT_EQ(w.BaseLoadForm.RadioGroup1, 1);
  EXPECT_DOUBLE_EQ(w.BaseLoadForm.AnnHeat, 20);
  EXPECT_EQ(s.design.load.SPF_Heat, 3.5f);
  EXPECT_FALSE(w.BaseLoadForm.CBDirectHeat);
  for (int m = 1; m <= 12; ++m) {
    EXPECT_EQ(s.design.load.MonthlyHeatLoad[m], 1.5f * float(m)) << m;
    EXPECT_EQ(s.design.load.MonthlyHeatFactor[m], float(m) / 100) << m;
    EXPECT_EQ(s.design.load.MonthlyCoolLoad[m], 0.25f) << m;
    EXPECT_EQ(s.design.load.MonthlyCoolFactor[m], m == 7 ? 0.5f : 0.0f) << m;
    EXPECT_EQ(s.design.load.MonthlyHeatPeakLoad[m], 2.0f);
    EXPECT_EQ(s.design.load.MonthlyHeatDuration[m], 6.0f);
    EXPECT_EQ(s.design.load.MonthlyCoolPeakLoad[m], 3.0f);
    EXPECT_EQ(s.design.load.MonthlyCoolDuration[m], 169.0f);
    EXPECT_EQ(w.PeakForm.MonthlyHeatPeakLoad[m], 2.0f);
    EXPECT_EQ(w.PeakForm.MonthlyHeatDuration[m], 6.0f);
    EXPECT_EQ(w.PeakForm.MonthlyCoolPeakLoad[m], 3.0f);
    EXPECT_EQ(w.PeakForm.MonthlyCoolDuration[m], 169.0f);
  }
  EXPECT_DOUBLE_EQ(w.BaseLoadForm.AnnCool, 4);
  EXPECT_EQ(s.design.load.SPF_Cool, 99999.0f);
  EXPECT_TRUE(w.BaseLoadForm.CBDirectCool);
  EXPECT_DOUBLE_EQ(w.FluidTconsForm.Tfluidmin, -3);
  EXPECT_DOUBLE_EQ(w.FluidTconsForm.Tfluidmax, 18);
  EXPECT_EQ(s.design.sim.tfluid_min_required, -3.0f);
  EXPECT_EQ(s.design.sim.tfluid_max_required, 18.0f);
  EXPECT_FALSE(s.design.sim.include_peak_load);
  EXPECT_FALSE(w.FluidTconsForm.Includepeakloads);
  EXPECT_EQ(s.design.sim.max_number_of_cycles, 30);
  EXPECT_EQ(s.design.sim.start_month, 5);
  for (int k = 1; k <= 10; ++k) EXPECT_EQ(s.env.paths.PickListRow[k], k + 1);
  EXPECT_EQ(s.env.paths.PickListRow[11], 4);
  EXPECT_DOUBLE_EQ(w.BaseLoadForm.AnnDHW, 6);
  EXPECT_EQ(s.design.load.SPF_DHW, 2.5f);
  const auto& o = w.OptForm;
  EXPECT_EQ(o.MyMinConfig, 3);
  EXPECT_EQ(o.MyMaxConfig, 40);
  EXPECT_DOUBLE_EQ(o.Mywidth, 50);
  EXPECT_DOUBLE_EQ(o.Myheight, 40);
  EXPECT_EQ(o.MyMinSpacing, 4);
  EXPECT_EQ(o.MyMaxSpacing, 12);
  EXPECT_DOUBLE_EQ(o.MyMinDepth, 80);
  EXPECT_DOUBLE_EQ(o.MyMaxDepth, 250);
  EXPECT_EQ(o.MyMaxBH, 500);
  EXPECT_FALSE(o.CBDetail);
  EXPECT_TRUE(o.RoundOff);
  EXPECT_TRUE(o.ListSolutionsWithWarnings);
  EXPECT_EQ(o.OvcNumericField_dec, 3);
  EXPECT_EQ(o.RGSort, 1);
  const auto& c = w.CostForm;
  EXPECT_EQ(c.CurrStr, "SEK");
  EXPECT_EQ(c.Cost_fix, 10000.0f);
  EXPECT_EQ(c.Cost_Fix_per_BH, 2000.0f);
  EXPECT_EQ(c.Cost_Borrning_per_m, 35.0f);
  EXPECT_EQ(c.Cost_JordBorr_Fix_per_bh, 100.0f);
  EXPECT_EQ(c.Cost_JordBorr_per_m, 50.0f);
  EXPECT_EQ(c.L_JordBorr, 6.0f);
  EXPECT_EQ(c.Cost_Dike_per_m, 20.0f);
  EXPECT_EQ(w.HourlyForm.Edit1, "a.txt");
  EXPECT_EQ(w.HourlyForm.Edit2, "heat.txt");
  EXPECT_EQ(w.HourlyForm.Edit5, "xls.txt");
  EXPECT_EQ(s.design.sim.ShowResultsAfter, 2);
  // The hourly window's fields reach the design through the input transfer, which makes
  // the design of the fields read.
  const auto& hf = w.HourlyForm;
  const auto& hs = s.design.sim.hourly;
  EXPECT_NE(hs, THourlyLoadSettings{});
  EXPECT_EQ(s.design.sim.HourlyFileA, "a.txt");
  EXPECT_EQ(s.design.sim.HourlyFileHeat, "heat.txt");
  EXPECT_EQ(s.design.sim.HourlyFileC, "xls.txt");
  EXPECT_TRUE(hf.CB_SolveHours);
  EXPECT_FALSE(hs.UseInitialBase);
  EXPECT_TRUE(hs.UseInitialPeak);
  EXPECT_TRUE(hs.ReadFiles);
  EXPECT_FALSE(hs.UseAnnualVariation);
  EXPECT_TRUE(hs.UseHeat);
  EXPECT_FALSE(hs.UseCool);
  EXPECT_TRUE(hs.UseDHW);
  EXPECT_EQ(hs.FileOption, 1);
  EXPECT_EQ(hf.EditDir, "loads");
  EXPECT_EQ(s.design.sim.HourlyDir, "loads/");
  EXPECT_TRUE(s.flags.ProjectSaved);
  EXPECT_EQ(ui.log, (std::vector<std::string>{"* readdata start", "* readdata end"}));
  // The follow-up of the read: monthly ground loads from the monthly energies,
  // January 1.5 x 2.5/3.5 - 0.25 x 100000/99999 + 6/12 x 1.5/2.5 = 1.1214261 MWh.
  EXPECT_NEAR(s.design.load.MonthlyGroundLoad[1], 1.1214261, 1e-6);
  EXPECT_EQ(ui.lastUnitFlowLabel, "l/s");
}

TEST_F(ProjectFileTest, EnglishFileRelabelsTheUnits) {
  auto lines = HandProject();
  lines[1] = "SI=no";
  writeBytes(path(), join(lines));
  ASSERT_TRUE(ReadProjectFile(s, path()));
  EXPECT_EQ(s.env.units.UnitLength, "ft");
  EXPECT_EQ(ui.lastUnitFlowLabel, "US gal/min");
}

// Values within what the fields can hold but outside what a real installation has are
// read and kept, named in one warning with their line and range in the file's units, and
// left for the dialogs to mark: never taken silently.
TEST_F(ProjectFileTest, ValuesNoInstallationHasAreKeptAndNamed) {
  auto lines = HandProject();
  lines[7] = "98765432109876 ThermCondGround";
  lines[13] = "5000.000000 BHDepth";
  lines[15] = "2.000000 BoreholeDiam";  // metres in the file, millimetres in its field
  lines[34] = "-5.00000000000000E+0002 hc_dens";
  lines[147] = "-7.00000000000000E+0001 tfluid_min_required";
  writeBytes(path(), join(lines));
  ASSERT_TRUE(ReadProjectFile(s, path()));
  ASSERT_EQ(ui.boxes.size(), 1u);
  EXPECT_EQ(ui.boxes[0].kind, MsgKind::Warning);
  EXPECT_EQ(ui.boxes[0].text,
            "The project file " + path() +
                " holds values outside the range of a real installation:\r\n"
                "\r\nline 8 ThermCondGround 98765432109876 (0 to 20 W/(m\u00b7K))"
                "\r\nline 14 BHDepth 5000.000000 (0 to 3000 m)"
                "\r\nline 16 BoreholeDiam 2.000000 = 2000 mm (0 to 1000 mm)"
                "\r\nline 35 hc_dens -5.00000000000000E+0002 (100 to 3000 kg/m\u00b3)"
                "\r\nline 148 tfluid_min_required -7.00000000000000E+0001 (-60 to 100 \u00b0C)"
                "\r\n\r\nThey are kept and marked in their dialogs: correct them before a run.");
  EXPECT_DOUBLE_EQ(s.win.GroundPropForm.TC, 98765432109876.0);
  EXPECT_DOUBLE_EQ(s.win.BoreHEForm.Depth, 5000);
  EXPECT_DOUBLE_EQ(s.win.BoreHEForm.Diam, 2000);
  EXPECT_DOUBLE_EQ(s.win.HCFForm.Dens, -500);
  EXPECT_DOUBLE_EQ(s.win.FluidTconsForm.Tfluidmin, -70);

  // In English units the ranges are the English ones: 20 W/(m·K) is 11.56 Btu/(h·ft·°F).
  lines = HandProject();
  lines[1] = "SI=no";
  lines[7] = "12.000000 ThermCondGround";
  lines[34] = " 6.00000000000000E+0001 hc_dens";  // lb/ft³
  writeBytes(path(), join(lines));
  ui.boxes.clear();
  ASSERT_TRUE(ReadProjectFile(s, path()));
  ASSERT_EQ(ui.boxes.size(), 1u);
  EXPECT_NE(ui.boxes[0].text.find(
                "line 8 ThermCondGround 12.000000 (0 to 11.6 Btu/(h\u00b7ft\u00b7\u00b0F))"),
            std::string::npos)
      << ui.boxes[0].text;
  EXPECT_EQ(ui.boxes[0].text.find("hc_dens"), std::string::npos) << ui.boxes[0].text;
}

// The defaults, and the hand project in SI units, lie inside every range.
TEST_F(ProjectFileTest, DefaultsLieInsideTheRangesInBothUnitSystems) {
  for (const bool english : {false, true}) {
    SCOPED_TRACE(english);
    SetDefaultInput(s);
    if (english) ConvertInputAndChangeUnits(s);
    ASSERT_EQ(s.win.MainForm.Englishunits1, english);
    writeBytes(path(), ProjectFileText(s));
    ui.boxes.clear();
    ASSERT_TRUE(ReadProjectFile(s, path()));
    EXPECT_TRUE(ui.boxes.empty()) << ui.boxes[0].text;
  }
}

// Write, read, write gives the same bytes, from the defaults and from a project with
// every value away from its default, in both unit systems.
TEST_F(ProjectFileTest, RoundTripGivesIdenticalBytes) {
  struct Case {
    const char* name;
    bool hand;
    bool english;
  };
  for (const Case c :
       {Case{"defaults SI", false, false}, Case{"defaults English", false, true},
        Case{"every value SI", true, false}, Case{"every value English", true, true}}) {
    SCOPED_TRACE(c.name);
    DocumentState first;
    first.ui = &ui;
    if (c.hand) {
      auto lines = HandProject();
      if (c.english) lines[1] = "SI=no";
      writeBytes(path("HAND.DAT"), join(lines));
      ASSERT_TRUE(ReadProjectFile(first, path("HAND.DAT")));
    } else if (c.english) {
      first.win.MainForm.SIunits1 = false;
      first.win.MainForm.Englishunits1 = true;
    }
    first.flags.ProjectSaved = false;
    ASSERT_TRUE(SaveProjectFile(first, path()));
    EXPECT_TRUE(first.flags.ProjectSaved);
    const std::string written = readBytes(path());
    EXPECT_EQ(written, ProjectFileText(first));
    EXPECT_EQ(written.find("SI=no") != std::string::npos, c.english);

    DocumentState second;
    second.ui = &ui;
    ASSERT_TRUE(ReadProjectFile(second, path()));
    EXPECT_EQ(second.win.MainForm.Englishunits1, c.english);
    EXPECT_EQ(ProjectFileText(second), written);
  }
  EXPECT_TRUE(otherBoxes().empty());
  // The temporary file of the save does not stay behind.
  int files = 0;
  for (const auto& e : fs::directory_iterator(dir_)) files += e.is_regular_file();
  EXPECT_EQ(files, 2);
}

TEST_F(ProjectFileTest, NotesAndTextsAreWindows1252OnDisk) {
  s.env.paths.MemoNotes[2].TextLine = "V\xC3\xA4rme \xE2\x82\xAC";
  s.win.CostForm.CurrStr = "\xE2\x82\xAC";
  s.env.paths.MemoNotes[4].TextLine = "two\r\nlines";  // must not shift the lines after it
  ASSERT_TRUE(SaveProjectFile(s, path()));
  const std::string bytes = readBytes(path());
  EXPECT_NE(bytes.find("\r\nV\xE4rme \x80\r\n"), std::string::npos);
  EXPECT_NE(bytes.find("\r\n\x80\r\n"), std::string::npos);
  DocumentState back;
  back.ui = &ui;
  ASSERT_TRUE(ReadProjectFile(back, path()));
  EXPECT_EQ(back.env.paths.MemoNotes[2].TextLine, "V\xC3\xA4rme \xE2\x82\xAC");
  EXPECT_EQ(back.env.paths.MemoNotes[4].TextLine, "two  lines");
  EXPECT_EQ(back.win.CostForm.CurrStr, "\xE2\x82\xAC");
}

// Older files: which lines each version holds, and what the lines it lacks leave.
TEST_F(ProjectFileTest, OlderVersionsReadTheLinesTheyHold) {
  struct Case {
    const char* version;  // nullptr: no version line at all
    bool unit, flow, direct, rows, row11, dhw, opt, hourlyNames, hourlySettings;
  };
  const Case cases[] = {
      {nullptr, false, false, false, false, false, false, false, false, false},
      {"1.9", false, false, false, false, false, false, false, false, false},
      {"1.91", false, false, false, true, false, false, false, false, false},
      {"1.94", false, false, false, true, true, false, false, false, false},
      {"3.01", true, false, false, true, true, false, false, false, false},
      {"3.02", true, false, false, true, true, true, false, false, false},
      {"3.021", true, false, false, true, true, true, false, false, false},
      {"3.022", true, true, false, true, true, true, false, false, false},
      {"3.023", true, true, true, true, true, true, false, false, false},
      {"3.024", true, true, true, true, true, true, true, false, false},
      {"4.06", true, true, true, true, true, true, true, false, false},
      {"4.07", true, true, true, true, true, true, true, true, false},
      {"4.1", true, true, true, true, true, true, true, true, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.version ? c.version : "no version line");
    std::set<int> drop;
    if (!c.version) drop.insert(1);
    if (!c.unit) drop.insert(2);
    if (!c.flow) drop = Range(19, 20, drop);
    if (!c.direct) drop.insert({48, 75});
    if (!c.rows) drop = Range(153, 162, drop);
    if (!c.row11) drop.insert(163);
    if (!c.dhw) drop = Range(164, 165, drop);
    if (!c.opt) drop = Range(166, 187, drop);
    if (!c.hourlyNames) drop = Range(188, 192, drop);
    if (!c.hourlySettings) drop = Range(193, 203, drop);
    auto lines = HandProject();
    if (c.version) lines[0] = std::string("& Version=") + c.version;
    lines[1] = "SI=no";  // read only where the unit line is present
    writeBytes(path(), join(Without(lines, drop)));

    DocumentState r;
    r.ui = &ui;
    r.win.HourlyForm.Edit1 = "before.txt";
    ui.boxes.clear();
    ASSERT_TRUE(ReadProjectFile(r, path())) << (ui.boxes.empty() ? "" : ui.boxes[0].text);
    EXPECT_TRUE(otherBoxes().empty());
    // Without a version line the first line is note 1 and four notes follow.
    EXPECT_EQ(r.env.paths.MemoNotes[1].TextLine, "Field north");
    EXPECT_EQ(r.env.paths.MemoNotes[5].TextLine, "last note");
    EXPECT_EQ(r.win.MainForm.Englishunits1, c.unit);
    EXPECT_EQ(r.win.MainForm.SIunits1, !c.unit);
    EXPECT_EQ(r.win.Testfm.RGConvert, c.unit ? 1 : 0);
    EXPECT_DOUBLE_EQ(r.win.BoreHEForm.Depth, 150);
    EXPECT_EQ(r.win.BoreHEForm.RGFlow, c.flow ? 0 : 1);
    EXPECT_EQ(r.win.BoreHEForm.VolFlowFac, c.flow ? 2 : 1);
    EXPECT_EQ(r.win.BaseLoadForm.CBDirectCool, c.direct);
    EXPECT_EQ(r.env.paths.PickListRow[1], c.rows ? 2 : -1);
    EXPECT_EQ(r.env.paths.PickListRow[11], c.row11 ? 4 : -1);
    EXPECT_DOUBLE_EQ(r.win.BaseLoadForm.AnnDHW, c.dhw ? 6 : 0);  // no hot water before
    EXPECT_EQ(r.design.load.SPF_DHW, c.dhw ? 2.5f : 3.0f);
    // Without the optimisation lines the width is the window's default, 30 m, in the file's
    // units.
    EXPECT_NEAR(r.win.OptForm.Mywidth, c.opt ? 50 : c.unit ? 30 / 0.3048 : 30, 1e-9);
    EXPECT_EQ(r.win.CostForm.CurrStr, c.opt ? "SEK" : "EUR");
    EXPECT_EQ(r.win.HourlyForm.Edit1, c.hourlyNames ? "a.txt" : "before.txt");
    EXPECT_EQ(r.win.HourlyForm.CB_SolveHours, c.hourlySettings);
    EXPECT_EQ(r.design.sim.ShowResultsAfter, c.hourlySettings ? 2 : 0);
    EXPECT_EQ(r.design.sim.start_month, 5);
    // English files before 4.12 hold the limits in °C: -3 °C is 26.6 °F, 18 °C 64.4 °F.
    if (c.unit) {
      EXPECT_FLOAT_EQ(float(r.win.FluidTconsForm.Tfluidmin), 26.6f);
      EXPECT_FLOAT_EQ(float(r.win.FluidTconsForm.Tfluidmax), 64.4f);
      // The design holds them in °C, as the input transfer makes them from the fields.
      EXPECT_NEAR(r.design.sim.tfluid_min_required, -3.0f, 1e-4);
      EXPECT_NEAR(r.design.sim.tfluid_max_required, 18.0f, 1e-4);
    } else {
      EXPECT_DOUBLE_EQ(r.win.FluidTconsForm.Tfluidmin, -3);
    }
  }
}

// From 4.12 an English file holds the limits in °F: the fields keep them so, and the design
// (never in display units) holds them in °C at once, before any transfer of a run.
TEST_F(ProjectFileTest, EnglishLimitsAreKeptFromVersion412) {
  auto lines = HandProject();
  lines[0] = "& Version=4.12";
  lines[1] = "SI=no";
  writeBytes(path(), join(lines));
  ASSERT_TRUE(ReadProjectFile(s, path()));
  EXPECT_DOUBLE_EQ(s.win.FluidTconsForm.Tfluidmin, -3);
  EXPECT_DOUBLE_EQ(s.win.FluidTconsForm.Tfluidmax, 18);
  EXPECT_NEAR(s.design.sim.tfluid_min_required, (-3.0 - 32) / 1.8, 1e-4);
  EXPECT_NEAR(s.design.sim.tfluid_max_required, (18.0 - 32) / 1.8, 1e-4);
  // Read in SI units, the same numbers are °C.
  lines[1] = "SI=yes";
  writeBytes(path(), join(lines));
  ASSERT_TRUE(ReadProjectFile(s, path()));
  EXPECT_FLOAT_EQ(s.design.sim.tfluid_min_required, -3.0f);
  EXPECT_FLOAT_EQ(s.design.sim.tfluid_max_required, 18.0f);
}

// The reader fills the dialogs' fields; the design is what the input transfer makes of
// them, at once: no design value is left from the project before, or taken as the file's
// number in display units, until a run's transfer.
TEST_F(ProjectFileTest, AReadDesignIsWhatTheTransferMakesOfTheFields) {
  const auto designOfTheFields = [this](const std::string& what) {
    const TDesign transferred = InputDesignOf(s).design;
    EXPECT_EQ(s.design.ground, transferred.ground) << what;
    EXPECT_EQ(s.design.bh, transferred.bh) << what;
    EXPECT_EQ(s.design.fluid, transferred.fluid) << what;
    EXPECT_EQ(s.design.load, transferred.load) << what;
    EXPECT_EQ(s.design.sim, transferred.sim) << what;
  };
  auto lines = HandProject();
  for (const char* units : {"SI=yes", "SI=no"}) {
    lines[1] = units;
    writeBytes(path(), join(lines));
    ASSERT_TRUE(ReadProjectFile(s, path())) << units;
    designOfTheFields(std::string("hand project ") + units);
  }
  // In English units the file's 2.8 Btu/(h·ft·°F) is a conductivity in W/(m·K) in the design.
  EXPECT_NEAR(s.design.ground.ThermCondGround, 2.8 * 1.730735, 1e-3);
  const fs::path folder = fs::path(JYX_TEST_SOURCE_DIR) / "tests" / "data" / "jyxrun";
  for (const char* name :
       {"DEFAULT.DAT", "ENGLISH.DAT", "FIELD.DAT", "HOURLY.DAT", "LAMINAR.DAT"}) {
    ASSERT_TRUE(ReadProjectFile(s, (folder / name).string())) << name;
    designOfTheFields(name);
  }
  // The field's spacing of 6 m, not the 10 m the project before held.
  EXPECT_FLOAT_EQ(s.design.bh.B, 10.0f);
  ASSERT_TRUE(ReadProjectFile(s, (folder / "FIELD.DAT").string()));
  EXPECT_FLOAT_EQ(s.design.bh.B, 6.0f);
}

TEST_F(ProjectFileTest, VersionTextAfterTheNumberAndNewerVersions) {
  auto lines = HandProject();
  lines[0] = "  & Version= 3.021 beta 2  ";  // 3.021: no flow lines
  writeBytes(path(), join(Without(lines, Range(19, 20, {48, 75}))));
  ASSERT_TRUE(ReadProjectFile(s, path()));
  EXPECT_TRUE(ui.boxes.empty());
  EXPECT_EQ(s.win.BoreHEForm.RGFlow, 1);

  lines = HandProject();
  lines[0] = "& Version=5.1";
  writeBytes(path(), join(lines));
  ASSERT_TRUE(ReadProjectFile(s, path()));
  ASSERT_EQ(ui.boxes.size(), 1u);
  EXPECT_EQ(ui.boxes[0].text,
            "This file is saved with a newer version of JYX. Forward compatibility is not "
            "guaranteed and it might not be possible to read this file! ");
  EXPECT_DOUBLE_EQ(s.win.BoreHEForm.Depth, 150);
}

TEST_F(ProjectFileTest, BlankLinesBeforeANumberAreSkipped) {
  auto lines = HandProject();
  lines.insert(lines.begin() + 7, {"", "   "});  // before ThermCondGround
  lines[9] = "  2.800000";                       // the value alone, after blanks
  writeBytes(path(), join(lines));
  ASSERT_TRUE(ReadProjectFile(s, path()));
  EXPECT_DOUBLE_EQ(s.win.GroundPropForm.TC, 2.8);
  EXPECT_DOUBLE_EQ(s.win.GroundPropForm.VHC, 2.3);
  EXPECT_EQ(s.win.HourlyForm.EditDir, "loads");
}

TEST_F(ProjectFileTest, OldConfigurationNumbersAreFoundByName) {
  s.env.gf.GfuncDB.resize(300);
  s.env.gf.GfuncLastRec = 299;
  s.env.gf.GfuncLoaded = true;
  s.env.gf.GfuncDB.edit(250).rName = "12: 3x4, rectangle   ";
  s.env.gf.GfuncDB.edit(250).rNumberOfBoreholes = 12;
  s.env.gf.GfuncDB.edit(251).rName = "12: 3x4, rectangle";
  auto lines = HandProject();
  lines[0] = "& Version=3.0";
  lines[11] = "260 RecNum";
  const auto old = Without(lines, Range(19, 20, Range(164, 203, {2, 48, 75})));
  writeBytes(path(), join(old));
  ASSERT_TRUE(ReadProjectFile(s, path()));
  EXPECT_EQ(s.design.bh.RecNum, 250);
  EXPECT_EQ(s.win.BoreHEForm.Config, 250);
  EXPECT_EQ(s.design.bh.NumBoreholes, 12);    // the configuration is selected after the read
  EXPECT_EQ(s.env.paths.PickListRow[5], -1);  // the configuration list changed
  EXPECT_EQ(s.env.paths.PickListRow[4], 5);
  EXPECT_NE(
      std::find(ui.trace.begin(), ui.trace.end(), "Remapped config 260 to 250 12: 3x4, rectangle"),
      ui.trace.end());
  EXPECT_TRUE(ui.boxes.empty());

  // A name the database lacks: configuration 0 and a notice.
  auto unknown = old;
  unknown[11] = "12: 3x4, nowhere";  // line 13, one up without the unit line
  writeBytes(path(), join(unknown));
  ASSERT_TRUE(ReadProjectFile(s, path()));
  EXPECT_EQ(s.design.bh.RecNum, 0);
  EXPECT_EQ(s.env.paths.PickListRow[5], 6);
  ASSERT_EQ(ui.boxes.size(), 1u);
  EXPECT_EQ(ui.boxes[0].text,
            "Please check borehole config - could not remap to new config \"12: 3x4, nowhere\".");

  // From 3.021 on the number is taken as it is.
  lines[0] = "& Version=3.021";
  writeBytes(path(), join(Without(lines, Range(19, 20, Range(166, 203, {48, 75})))));
  ASSERT_TRUE(ReadProjectFile(s, path()));
  EXPECT_EQ(s.design.bh.RecNum, 260);
}

TEST_F(ProjectFileTest, HourlyLinesEndWhereTheFileEnds) {
  s.win.HourlyForm.CB_usecool = true;
  s.win.HourlyForm.EditDir = "kept";
  auto lines = HandProject();
  lines.resize(187);
  writeBytes(path(), join(lines));
  ASSERT_TRUE(ReadProjectFile(s, path()));
  EXPECT_TRUE(s.win.HourlyForm.CB_usecool);
  EXPECT_EQ(s.win.HourlyForm.EditDir, "kept");

  lines = HandProject();
  lines.resize(197);  // the settings up to CB_readqifile
  writeBytes(path(), join(lines));
  ASSERT_TRUE(ReadProjectFile(s, path()));
  EXPECT_TRUE(s.win.HourlyForm.CB_readqifile);
  EXPECT_TRUE(s.win.HourlyForm.CB_usecool);
  EXPECT_EQ(s.win.HourlyForm.EditDir, "kept");

  lines = HandProject();
  lines[201] = "3 File option index";  // none of the three options
  writeBytes(path(), join(lines));
  ASSERT_TRUE(ReadProjectFile(s, path()));
  EXPECT_EQ(s.win.HourlyForm.RBGroup, -1);
}

// Every refused file names the file, the line and the text, and the input stays.
TEST_F(ProjectFileTest, DamagedFilesAreRefusedAndTheInputStays) {
  struct Case {
    int line;                 // 0: the whole file is given by text
    const char* replacement;  // the line's new text
    const char* problem;      // part of the message
  };
  const Case cases[] = {
      {14, "abc BHDepth", "line 14 \"abc BHDepth\": \"abc\" is not a number"},
      {14, "nan BHDepth", "line 14 \"nan BHDepth\": \"nan\" is not a number"},
      {14, "inf BHDepth", "\"inf\" is not a number"},
      {14, "1.5x BHDepth", "\"1.5x\" is not a number"},
      {14, "-1.000000 BHDepth", "line 14 \"-1.000000 BHDepth\": the value is outside 0 to"},
      {34, " 1.00000000000000E+0039 hc_heatcap", "line 34"},
      {35, " 1.00000000000000E+0400 hc_dens",
       "line 35 \" 1.00000000000000E+0400 hc_dens\": the value is outside"},
      {37, "-1.00000000000000E+0039 hc_freeze", "outside -3.4e+38 to 3.4e+38"},
      {47, "0.50000 SPF_Heat", "line 47 \"0.50000 SPF_Heat\": the value is outside 1 to 1000000"},
      {115, " 1.70000000000000E+0002 monthly heat duration  4", "outside 0 to 169"},
      {12, "2.5 RecNum", "\"2.5\" is not a whole number"},
      {12, "99999999999 RecNum", "is not a whole number"},
      {39, "11 multipoles", "line 39 \"11 multipoles\": the value is outside 0 to 10"},
      {151, "101 max_number_of_cycles", "outside 0 to 100"},
      {152, "13 start_month", "line 152 \"13 start_month\": the value is outside 1 to 12"},
      {1, "& Version=abc", "line 1 \"& Version=abc\": the version \"abc\" is not a number"},
      {148, " 1.00000000000000E+0039 tfluid_min_required", "outside -3.4e+38 to 3.4e+38"},
      {168, "-1.00000000000000E+0000 Land area width", "outside 0 to 3.4e+38"},
      {180, "EURO12", "line 180 \"EURO12\": the currency text is longer than 5 characters"},
      {203 + 1, "", "it ends after line 100, before the line of monthly heat peak load"},
      {203 + 2, "", "it ends after line 0, before the line of the version"},
      {203 + 3, "", "\"\x01\x02\" is not a number"},
  };
  // The input the user has: the hand project in English units, not saved.
  auto user = HandProject();
  user[1] = "SI=no";
  writeBytes(path("USER.DAT"), join(user));
  ASSERT_TRUE(ReadProjectFile(s, path("USER.DAT")));
  s.flags.ProjectSaved = false;
  s.win.BoreHEForm.Depth = 123.25;
  const std::string before = ProjectFileText(s);

  for (const Case& c : cases) {
    SCOPED_TRACE(c.problem);
    auto lines = HandProject();
    if (c.line == 204)
      lines.resize(100);
    else if (c.line == 205)
      lines.clear();
    else if (c.line == 206)
      lines[7] = "\x01\x02 ThermCondGround";
    else
      lines[std::size_t(c.line - 1)] = c.replacement;
    writeBytes(path(), join(lines));
    ui.boxes.clear();
    ui.log.clear();
    EXPECT_FALSE(ReadProjectFile(s, path()));
    ASSERT_EQ(ui.boxes.size(), 1u);
    const std::string& msg = ui.boxes[0].text;
    EXPECT_NE(msg.find("The project file " + path() + " cannot be read: "), std::string::npos)
        << msg;
    EXPECT_NE(msg.find(c.problem), std::string::npos) << msg;
    EXPECT_NE(msg.find("The current input is unchanged."), std::string::npos) << msg;
    EXPECT_EQ(ProjectFileText(s), before);
    EXPECT_FALSE(s.flags.ProjectSaved);
    EXPECT_EQ(ui.log, (std::vector<std::string>{"* readdata start", "* except readdata",
                                                "* readdata end"}));
  }

  ui.boxes.clear();
  EXPECT_FALSE(ReadProjectFile(s, path("MISSING.DAT")));
  ASSERT_EQ(ui.boxes.size(), 1u);
  EXPECT_EQ(ui.boxes[0].text, "Could not find " + path("MISSING.DAT"));
  EXPECT_EQ(ui.boxes[0].kind, MsgKind::Information);
  EXPECT_EQ(ProjectFileText(s), before);
}

// A project file that is not there is not found; one that is there but cannot be read
// keeps the message and adds the system's reason: a folder, a named pipe (never waited
// on) and a device (never read without end) are no regular files, and a file without
// read rights is refused by the system. The input stays as it was.
TEST_F(ProjectFileTest, AFileThatCannotBeReadSaysWhy) {
  auto user = HandProject();
  writeBytes(path("USER.DAT"), join(user));
  ASSERT_TRUE(ReadProjectFile(s, path("USER.DAT")));
  s.win.BoreHEForm.Depth = 123.25;
  const std::string before = ProjectFileText(s);

  fs::create_directory(path("FOLDER.DAT"));
  ASSERT_EQ(::mkfifo(path("PIPE.DAT").c_str(), 0600), 0);
  writeBytes(path("LOCKED.DAT"), join(user));
  fs::permissions(path("LOCKED.DAT"), fs::perms::none);
  const struct {
    std::string file;
    std::string message;
    MsgKind kind;
  } cases[] = {
      {path("MISSING.DAT"), "Could not find " + path("MISSING.DAT"), MsgKind::Information},
      {path("FOLDER.DAT"),
       "Could not read the project file " + path("FOLDER.DAT") + " (not a regular file).",
       MsgKind::Warning},
      {path("PIPE.DAT"),
       "Could not read the project file " + path("PIPE.DAT") + " (not a regular file).",
       MsgKind::Warning},
      {"/dev/zero", "Could not read the project file /dev/zero (not a regular file).",
       MsgKind::Warning},
      {path("LOCKED.DAT"),
       "Could not read the project file " + path("LOCKED.DAT") + " (Permission denied).",
       MsgKind::Warning},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.file);
    if (c.file == path("LOCKED.DAT") && ::geteuid() == 0) continue;  // root reads it all
    ui.boxes.clear();
    EXPECT_FALSE(ReadProjectFile(s, c.file));
    ASSERT_EQ(ui.boxes.size(), 1u);
    EXPECT_EQ(ui.boxes[0].text, c.message);
    EXPECT_EQ(ui.boxes[0].kind, c.kind);
    EXPECT_EQ(ProjectFileText(s), before);
  }
}

// Older versions wrote other pipe texts: any text but the four types opens as a single
// U-pipe, and is saved as such.
TEST_F(ProjectFileTest, OtherPipeTextsOpenAsSingleU) {
  for (const char* type : {"U-PIPE", "QUAD-U", "", "single-u"}) {
    SCOPED_TRACE(type);
    auto lines = HandProject();
    lines[0] = "& Version=4.1";
    lines[16] = type;
    writeBytes(path(), join(lines));
    ui.boxes.clear();
    ASSERT_TRUE(ReadProjectFile(s, path()));
    EXPECT_TRUE(ui.boxes.empty());
    EXPECT_EQ(s.design.bh.PipeType, "SINGLE-U");
    EXPECT_EQ(s.win.BoreHEForm.ComboBox1, 1);
    EXPECT_NE(ProjectFileText(s).find("\r\nSINGLE-U\r\n"), std::string::npos);
  }
}

// A CR that is not part of a line end reads as a blank, as the writer writes it: the texts
// read stay the same when the project is saved and read again.
TEST_F(ProjectFileTest, StrayCarriageReturnsReadAsBlanks) {
  auto lines = HandProject();
  lines[179] = "EUR\r";  // the currency line found by fuzzing
  lines[12] = "\r12: 3x4, rectangle";
  lines[2] = "Field\rnorth";
  writeBytes(path(), join(lines));
  ASSERT_TRUE(ReadProjectFile(s, path()));
  EXPECT_EQ(s.win.CostForm.CurrStr, "EUR");
  EXPECT_EQ(s.design.bh.ConfigName, "12: 3x4, rectangle");
  EXPECT_EQ(s.env.paths.MemoNotes[1].TextLine, "Field north");
  const std::string saved = ProjectFileText(s);
  writeBytes(path("AGAIN.DAT"), saved);
  ASSERT_TRUE(ReadProjectFile(s, path("AGAIN.DAT")));
  EXPECT_EQ(ProjectFileText(s), saved);
}

// A damaged line of 10 MB is quoted by its first 80 characters, not whole.
TEST_F(ProjectFileTest, MessagesQuoteAtMost80CharactersOfALine) {
  auto lines = HandProject();
  lines[13] = "x" + std::string(10u << 20, '7') + " BHDepth";
  writeBytes(path(), join(lines));
  EXPECT_FALSE(ReadProjectFile(s, path()));
  ASSERT_EQ(ui.boxes.size(), 1u);
  const std::string& msg = ui.boxes[0].text;
  EXPECT_LT(msg.size(), 400u) << msg.substr(0, 400);
  const std::string quoted = "\"x" + std::string(79, '7') + "...\"";
  EXPECT_NE(msg.find("line 14 " + quoted + ": " + quoted + " is not a number"), std::string::npos)
      << msg;
}

TEST(MessageExcerpt, CutsAfter80CharactersNeverInsideOne) {
  const std::string eighty(80, 'a');
  EXPECT_EQ(MessageExcerpt(eighty), eighty);
  EXPECT_EQ(MessageExcerpt(eighty + "b"), eighty + "...");
  EXPECT_EQ(MessageExcerpt(""), "");
  // 79 letters and two-byte characters: the 80th character is kept whole.
  const std::string ae = "\xC3\xA4";
  EXPECT_EQ(MessageExcerpt(std::string(79, 'a') + ae + ae), std::string(79, 'a') + ae + "...");
  EXPECT_EQ(MessageExcerpt("\xE2\x82\xAC\xE2\x82\xAC\xE2\x82\xAC", 2),
            "\xE2\x82\xAC\xE2\x82\xAC...");
}

TEST_F(ProjectFileTest, ConfigurationBeyondTheDatabaseIsRefused) {
  s.env.gf.GfuncDB.resize(10);
  s.env.gf.GfuncLastRec = 9;
  s.env.gf.GfuncLoaded = true;
  auto lines = HandProject();
  lines[165] = "0 Config min";
  lines[166] = "9 Config max";
  writeBytes(path(), join(lines));  // RecNum 12
  EXPECT_FALSE(ReadProjectFile(s, path()));
  ASSERT_EQ(ui.boxes.size(), 1u);
  EXPECT_NE(ui.boxes[0].text.find("line 12 \"12 RecNum\": the configuration is outside 0 to 9"),
            std::string::npos)
      << ui.boxes[0].text;
}

TEST_F(ProjectFileTest, DecimalCommaRepairedOnYes) {
  auto lines = HandProject();
  lines[4] = "Room 3,5";
  lines[7] = "2,800000 ThermCondGround";
  lines[13] = "150,5 BHDepth";
  writeBytes(path(), join(lines));
  ui.answers = {MsgAnswer::Yes};
  ASSERT_TRUE(ReadProjectFile(s, path()));
  ASSERT_EQ(ui.boxes.size(), 1u);
  const auto& q = ui.boxes[0];
  EXPECT_EQ(q.kind, MsgKind::Confirmation);
  EXPECT_EQ(q.buttons, MsgButtons::YesNo);
  EXPECT_EQ(
      q.text.rfind("This file (" + path() +
                       ") has wrong decimal separator. It should be \".\" and not \",\". "
                       "The first row this happened reads:\r\n\r\n       \"Room 3,5\"\r\n\r\n",
                   0),
      0u)
      << q.text;
  EXPECT_NE(q.text.find(
                "Alternatively let JYX do this by answering yes.\r\n\r\nDo you want to fix this?"),
            std::string::npos);
  EXPECT_EQ(s.env.paths.MemoNotes[3].TextLine, "Room 3.5");
  EXPECT_DOUBLE_EQ(s.win.GroundPropForm.TC, 2.8);
  EXPECT_DOUBLE_EQ(s.win.BoreHEForm.Depth, 150.5);
  EXPECT_EQ(s.design.bh.ConfigName, "12: 3x4. rectangle");  // every comma becomes a period
  // The file itself is repaired: every comma a period, nothing else changed.
  auto repaired = lines;
  for (auto& l : repaired) std::replace(l.begin(), l.end(), ',', '.');
  EXPECT_EQ(readBytes(path()), join(repaired));
}

TEST_F(ProjectFileTest, DecimalCommaLeftOnNoRefusesTheNumber) {
  auto lines = HandProject();
  lines[7] = "2,800000 ThermCondGround";
  writeBytes(path(), join(lines));
  const std::string before = ProjectFileText(s);
  ui.answers = {MsgAnswer::No};
  EXPECT_FALSE(ReadProjectFile(s, path()));
  ASSERT_EQ(ui.boxes.size(), 2u);
  EXPECT_NE(
      ui.boxes[1].text.find("line 8 \"2,800000 ThermCondGround\": \"2,800000\" is not a number"),
      std::string::npos)
      << ui.boxes[1].text;
  EXPECT_EQ(ProjectFileText(s), before);
  EXPECT_EQ(readBytes(path()), join(lines));

  // A comma only in a note reads on No as it is.
  lines = HandProject();
  lines[2] = "Wells 1,2 and 3";
  writeBytes(path(), join(lines));
  ui.boxes.clear();
  ui.answers = {MsgAnswer::No};
  ASSERT_TRUE(ReadProjectFile(s, path()));
  EXPECT_EQ(ui.boxes.size(), 1u);
  EXPECT_EQ(s.env.paths.MemoNotes[1].TextLine, "Wells 1,2 and 3");
}

// What the fields hold after "Change units only" (104 °F read as 104 °C, beyond what an
// installation has) is saved and opens again, named in the warning of such values. A value
// no field can hold (infinite) is not saved: the box names its line, and nothing is written.
TEST_F(ProjectFileTest, WhatTheFieldsHoldIsSavedAndOpensAgain) {
  const fs::path folder = fs::path(JYX_TEST_SOURCE_DIR) / "tests" / "data" / "jyxrun";
  ASSERT_TRUE(ReadProjectFile(s, (folder / "ENGLISH.DAT").string()));
  s.win.FluidTconsForm.Tfluidmax = 104;
  ChangeUnitsOnly(s);
  ASSERT_TRUE(SaveProjectFile(s, path()));
  ui.boxes.clear();
  ASSERT_TRUE(ReadProjectFile(s, path())) << ui.boxes.back().text;
  EXPECT_DOUBLE_EQ(s.win.FluidTconsForm.Tfluidmax, 104);
  ASSERT_EQ(ui.boxes.size(), 1u);
  EXPECT_NE(ui.boxes[0].text.find("\r\nline 149 tfluid_max_required 1.04000000000000E+0002 "
                                  "(-60 to 100 \u00b0C)"),
            std::string::npos)
      << ui.boxes[0].text;

  s.flags.ProjectSaved = false;
  s.win.BoreHEForm.Depth = std::numeric_limits<double>::infinity();
  writeBytes(path(), "as before");
  ui.boxes.clear();
  EXPECT_FALSE(SaveProjectFile(s, path()));
  EXPECT_FALSE(s.flags.ProjectSaved);
  EXPECT_EQ(readBytes(path()), "as before");
  ASSERT_EQ(ui.boxes.size(), 1u);
  EXPECT_EQ(ui.boxes[0].text, "The project file " + path() +
                                  " is not written, as it could not be opened again: line 14 "
                                  "\"inf BHDepth\": \"inf\" is not a number. The project is not "
                                  "saved.");
}

// A value that the fixed decimals of its line would cut is written with as many more digits
// as bring it back within a millionth of itself (a wall in inches, written in thousandths of
// an inch; a small flow); the others keep their bytes.
TEST_F(ProjectFileTest, EveryValueComesBackWithinAMillionth) {
  SetDefaultInput(s);
  ASSERT_EQ(s.win.BoreHEForm.OPW, 4);  // mm
  ConvertInputAndChangeUnits(s);
  s.win.BoreHEForm.VolFlow = 8.77e-5;  // US gal/min
  ASSERT_TRUE(SaveProjectFile(s, path()));
  const std::string text = readBytes(path());
  for (const char* line : {"\r\n0.0000000877 BhVolFlow m3/s\r\n", "\r\n0.0001574803 LinThick\r\n",
                           "\r\n360.892388 BHDepth\r\n", "\r\n2.022268 ThermCondGround\r\n"})
    EXPECT_NE(text.find(line), std::string::npos) << line;
  ASSERT_TRUE(ReadProjectFile(s, path()));
  EXPECT_DOUBLE_EQ(s.win.BoreHEForm.VolFlow, 8.77e-5);
  ConvertInputAndChangeUnits(s);
  EXPECT_NEAR(s.win.BoreHEForm.OPW, 4, 4e-6);
}

TEST_F(ProjectFileTest, FailedSaveSaysSoAndKeepsTheFlag) {
  s.flags.ProjectSaved = false;
  const std::string target = (dir_ / "no such folder" / "P.DAT").string();
  EXPECT_FALSE(SaveProjectFile(s, target));
  EXPECT_FALSE(s.flags.ProjectSaved);
  ASSERT_EQ(ui.boxes.size(), 1u);
  EXPECT_NE(ui.boxes[0].text.find("Could not save the project file " + target), std::string::npos);
  EXPECT_NE(std::find(ui.trace.begin(), ui.trace.end(), "Writedata"), ui.trace.end());
}

TEST_F(ProjectFileTest, SavingWritesThroughALinkKeepsPermissionsAndPlantedLinks) {
  // The project in the folder is a link to a file elsewhere with its own permissions;
  // links wait at the temporary names the save will try first.
  const fs::path elsewhere = dir_ / "elsewhere";
  fs::create_directories(elsewhere);
  const fs::path real = elsewhere / "real.dat";
  writeBytes(real.string(), "old");
  fs::permissions(real, fs::perms(0640), fs::perm_options::replace);
  const fs::path work = dir_ / "work";
  fs::create_directories(work);
  fs::create_symlink(real, work / "P.DAT");
  test::PlantedLinks links(work, {"P.DAT", "real.dat"}, dir_ / "outside");
  test::PlantedLinks linksThere(elsewhere, {"real.dat"}, dir_ / "outside2");

  ASSERT_TRUE(SaveProjectFile(s, (work / "P.DAT").string()));
  EXPECT_TRUE(fs::is_symlink(fs::symlink_status(work / "P.DAT")));
  EXPECT_EQ(readBytes(real.string()), ProjectFileText(s));
  EXPECT_EQ(fs::status(real).permissions() & fs::perms::mask, fs::perms(0640));
  links.ExpectUntouched();
  linksThere.ExpectUntouched();
  for (const fs::path& folder : {work, elsewhere})
    for (const auto& e : fs::directory_iterator(folder)) {
      const std::string n = e.path().filename().string();
      EXPECT_TRUE(n.back() != '~' || n.find(".planted") != std::string::npos) << n;
    }
}

TEST_F(ProjectFileTest, DefaultInputCommands) {
  const std::string folder = dir_.string();
  const std::string file = path("DEFAULT_INPUT.DAT");

  ReadDefaultInput(s, folder);  // none there: nothing happens
  EXPECT_TRUE(ui.boxes.empty());

  ui.answers = {MsgAnswer::Cancel};
  UseCurrentInputAsDefaultInput(s, folder);
  EXPECT_FALSE(fs::exists(file));

  s.flags.ProjectSaved = false;
  s.win.BoreHEForm.Depth = 175;
  ui.boxes.clear();
  UseCurrentInputAsDefaultInput(s, folder);
  ASSERT_EQ(ui.boxes.size(), 2u);
  EXPECT_EQ(ui.boxes[0].text, "Use current input as default input?");
  EXPECT_EQ(ui.boxes[0].buttons, MsgButtons::YesCancel);
  EXPECT_EQ(ui.boxes[1].text, "DEFAULT_INPUT.DAT created. ");
  EXPECT_EQ(readBytes(file), ProjectFileText(s));
  EXPECT_TRUE(s.flags.ProjectSaved);

  DocumentState fresh;
  fresh.ui = &ui;
  ReadDefaultInput(fresh, folder);
  EXPECT_DOUBLE_EQ(fresh.win.BoreHEForm.Depth, 175);
  EXPECT_EQ(ui.trace.back(), "DEFAULT_INPUT.DAT read...");

  ui.boxes.clear();
  ui.answers = {MsgAnswer::Cancel};
  ClearDefaultInput(s, folder);
  EXPECT_TRUE(fs::exists(file));
  ClearDefaultInput(s, folder);
  EXPECT_FALSE(fs::exists(file));
  ASSERT_EQ(ui.boxes.size(), 3u);
  EXPECT_EQ(ui.boxes[1].text, "Clear default input?");
  EXPECT_EQ(ui.boxes[2].kind, MsgKind::Plain);
  EXPECT_EQ(ui.boxes[2].text, "DEFAULT_INPUT.DAT deleted OK.");

  ui.boxes.clear();
  ClearDefaultInput(s, folder);  // nothing to delete: only the question
  EXPECT_EQ(ui.boxes.size(), 1u);
}

// The English-units project of the command-line runs is the default project of the same
// folder as the program saves it after "Convert input values and change units" to English
// units: every line holds the converted value to within a unit of its last printed digit.
TEST_F(ProjectFileTest, JyxrunEnglishProjectIsTheDefaultProjectInEnglishUnits) {
  const fs::path folder = fs::path(JYX_TEST_SOURCE_DIR) / "tests" / "data" / "jyxrun";
  ASSERT_TRUE(ReadProjectFile(s, (folder / "DEFAULT.DAT").string()));
  ASSERT_FALSE(s.win.MainForm.Englishunits1);
  ConvertInputAndChangeUnits(s);
  ASSERT_TRUE(s.win.MainForm.Englishunits1);
  const std::string converted = ProjectFileText(s);
  const std::string english = readBytes((folder / "ENGLISH.DAT").string());

  const auto lines = [](const std::string& text) {
    std::vector<std::string> out;
    for (std::size_t at = 0; at < text.size();) {
      const std::size_t end = text.find("\r\n", at);
      out.push_back(text.substr(at, end == std::string::npos ? end : end - at));
      at = end == std::string::npos ? text.size() : end + 2;
    }
    return out;
  };
  const std::vector<std::string> want = lines(converted);
  const std::vector<std::string> have = lines(english);
  ASSERT_EQ(have.size(), want.size());
  for (std::size_t i = 0; i < want.size(); ++i) {
    SCOPED_TRACE("line " + std::to_string(i + 1) + ": " + have[i]);
    if (have[i] == want[i]) continue;
    // A number and its key: the keys agree, the numbers to one unit of the last digit
    // the fixture prints.
    std::size_t wantEnd = 0;
    std::size_t haveEnd = 0;
    double wantValue = 0;
    double haveValue = 0;
    try {
      wantValue = std::stod(want[i], &wantEnd);
      haveValue = std::stod(have[i], &haveEnd);
    } catch (const std::exception&) {
      ADD_FAILURE() << "expected: " << want[i];
      continue;
    }
    EXPECT_EQ(have[i].substr(haveEnd), want[i].substr(wantEnd));
    const std::string number = have[i].substr(0, haveEnd);
    const std::size_t point = number.find('.');
    const std::size_t e = number.find_first_of("Ee");
    const int decimals =
        point == std::string::npos
            ? 0
            : static_cast<int>((e == std::string::npos ? number.size() : e) - point - 1);
    const int exponent = e == std::string::npos ? 0 : std::stoi(number.substr(e + 1));
    EXPECT_NEAR(haveValue, wantValue, std::pow(10.0, exponent - decimals))
        << "expected: " << want[i];
  }
}

}  // namespace
}  // namespace jyx
