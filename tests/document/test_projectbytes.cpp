// Project files byte for byte: a table of projects (new projects, every dialog's value
// changed, in SI and English units, after a unit switch and after "Change units only", and
// the projects of tests/data) written, read back and written again, each compared with the
// file kept in tests/data/projectfiles. The kept files were written by the program before
// the input fields were gathered into one table (those holding values that their line's
// fixed decimals gave back changed by more than a millionth were written again once such
// values got the digits that bring them back); they pin what a change of the reader, the
// writer, the unit switch or the defaults does to a file.
//
// scripts/golden.py update BUILD_DIR writes the kept files anew.

#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <ostream>
#include <random>
#include <string>
#include <string_view>
#include <type_traits>
#include <variant>
#include <vector>

#include "document/defaults.h"
#include "document/documentstate.h"
#include "document/inputranges.h"
#include "document/inputtable.h"
#include "document/projectfile.h"
#include "document/unitswitch.h"
#include "tests/support/recordingui.h"
#include "tests/support/recordkept.h"

namespace jyx {
namespace {

namespace fs = std::filesystem;

const fs::path kKept = fs::path(JYX_TEST_SOURCE_DIR) / "tests" / "data" / "projectfiles";
const fs::path kProjects = fs::path(JYX_TEST_SOURCE_DIR) / "tests" / "data" / "jyxrun";

std::string ReadBytes(const fs::path& p) {
  std::ifstream in(p, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

bool Writing() { return test::RecordingKept(); }

/// Every value of every dialog, window and menu the project file holds, away from its
/// default and from round numbers.
void ChangeEveryValue(DocumentState& s) {
  TWindowState& w = s.win;
  for (int k = 1; k <= 5; ++k)
    s.env.paths.MemoNotes[k].TextLine =
        "note " + std::to_string(k) + (k == 3 ? " \xC3\xA9t\xC3\xA9" : "");
  for (int k = 1; k <= 11; ++k) s.env.paths.PickListRow[k] = k * 3 - 2;
  w.GroundPropForm = {2.718281828, 2.3456789, 7.654321, 0.0654321};
  TBoreHEFormState& b = w.BoreHEForm;
  b.Config = 17;
  s.design.bh.ConfigName = "17: some field";
  b.Depth = 163.456789;
  b.Space = 7.891234;
  b.IPD = 47.123456;
  b.IPW = 3.987654;
  b.IPTC = 0.234567;
  b.OPD = 97.654321;
  b.OPW = 4.321987;
  b.OPTC = 0.412345;
  b.Res = 0.0123456;
  b.Diam = 139.7531;
  b.VolFlow = 0.87654321;
  b.VolFlowFac = 3;
  b.RGFlow = 0;
  b.UPD = 40.123456;
  b.UPW = 3.7123456;
  b.UPTC = 0.456789;
  b.UPShankSpac = 81.234567;
  b.FILLTC = 1.876543;
  b.ComboBox1 = 2;
  w.BTRForm = {0.0987654, 0.4567891, 1, false};
  s.design.bh.multipoles = 7;
  s.design.bh.bore_rb = 0.0876543f;
  s.design.bh.bore_ra = 0.3456789f;
  w.HCFForm = {0.4876543, 3876.54321, 1043.21987, 0.00456789, -12.345678};
  w.FluidTconsForm = {-3.456789, 16.789123, false};
  w.SimPeriodForm = {37, 4, 5};
  TBaseLoadFormState& l = w.BaseLoadForm;
  l.AnnHeat = 123.456789;
  l.AnnCool = 45.678912;
  l.AnnDHW = 12.345678;
  l.RadioGroup1 = 1;
  l.CBDirectHeat = true;
  l.CBDirectCool = false;
  l.SPF_Heat = 3.456789f;
  l.SPF_Cool = 99999;
  l.SPF_DHW = 2.345678f;
  for (int m = 1; m <= 12; ++m) {
    l.MonthlyHeatFactor[m] = 0.01f * float(m) + 0.0012345f;
    l.MonthlyCoolFactor[m] = 0.1f - 0.005f * float(m) + 0.0006789f;
    l.MonthlyHeatLoad[m] = 10.123f * float(m) - 3.21f;
    l.MonthlyCoolLoad[m] = 4.5678f * float(13 - m);
    w.PeakForm.MonthlyHeatPeakLoad[m] = 12.3456f + float(m);
    w.PeakForm.MonthlyHeatDuration[m] = float(m % 5) + 0.5f;
    w.PeakForm.MonthlyCoolPeakLoad[m] = 7.891f * float(m);
    w.PeakForm.MonthlyCoolDuration[m] = float(m % 3) + 1.25f;
  }
  TOptFormState& o = w.OptForm;
  o.MyMinConfig = 3;
  o.MyMaxConfig = 44;
  o.Mywidth = 123.4567;
  o.Myheight = 87.6543;
  o.MyMinSpacing = 4;
  o.MyMaxSpacing = 17;
  o.MyMinDepth = 61.2345;
  o.MyMaxDepth = 234.5678;
  o.MyMaxBH = 321;
  o.CBDetail = false;
  o.RoundOff = true;
  o.ListSolutionsWithWarnings = true;
  o.OvcNumericField_dec = 3;
  o.RGSort = 1;
  TCostFormState& c = w.CostForm;
  c.CurrStr = "SEK";
  c.Cost_fix = 12345.678f;
  c.Cost_Fix_per_BH = 987.654f;
  c.Cost_Borrning_per_m = 45.6789f;
  c.Cost_JordBorr_Fix_per_bh = 234.567f;
  c.Cost_JordBorr_per_m = 67.8912f;
  c.L_JordBorr = 6.54321f;
  c.Cost_Dike_per_m = 34.5678f;
  THourlyFormState& h = w.HourlyForm;
  h.Edit1 = "loads";
  h.Edit2 = "heat.csv";
  h.Edit3 = "cool";
  h.Edit4 = "dhw.txt";
  h.Edit5 = "cxls";
  h.EditDir = "hourly";
  h.CB_SolveHours = true;
  h.CB_UseInitialBase = false;
  h.CB_UseInitialPeak = true;
  h.CB_readqifile = true;
  h.CB_UseAnnualVariation = true;
  h.RBGroup = 2;
  h.CB_useheat = false;
  h.CB_usecool = true;
  h.CB_usedhw = true;
}

void NewProject(DocumentState& s) {
  SetHourlyWindowDefaults(s);
  SetDefaultInput(s);
}

using Step = std::function<void(DocumentState&)>;

struct Project {
  const char* name;         // the kept file's name, without ".DAT"
  std::vector<Step> steps;  // what is done to a fresh document, in this order
};

void PrintTo(const Project& p, std::ostream* os) { *os << p.name; }

/// A project of tests/data read.
Step Read(const char* file) {
  return [file](DocumentState& s) { ASSERT_TRUE(ReadProjectFile(s, (kProjects / file).string())); };
}

const std::vector<Project>& Projects() {
  const Step convert = ConvertInputAndChangeUnits;
  static const std::vector<Project> projects = {
      {"NEW_SI", {NewProject}},
      {"NEW_ENGLISH", {NewProject, convert}},
      {"CHANGED_SI", {NewProject, ChangeEveryValue}},
      {"CHANGED_ENGLISH", {NewProject, ChangeEveryValue, convert}},
      {"CHANGED_ENGLISH_BACK_TO_SI", {NewProject, ChangeEveryValue, convert, convert}},
      {"CHANGED_UNITS_ONLY", {NewProject, ChangeEveryValue, ChangeUnitsOnly}},
      {"CHANGED_ENGLISH_THEN_NEW", {NewProject, ChangeEveryValue, convert, NewProject}},
      {"DEFAULT", {Read("DEFAULT.DAT")}},
      {"ENGLISH", {Read("ENGLISH.DAT")}},
      {"FIELD", {Read("FIELD.DAT")}},
      {"HOURLY", {Read("HOURLY.DAT")}},
      {"HOURLYQ", {Read("HOURLYQ.DAT")}},
      {"LAMINAR", {Read("LAMINAR.DAT")}},
      {"ENGLISH_TO_SI", {Read("ENGLISH.DAT"), convert}},
      {"FIELD_TO_ENGLISH", {Read("FIELD.DAT"), convert}},
  };
  return projects;
}

class ProjectBytes : public ::testing::TestWithParam<Project> {};

TEST_P(ProjectBytes, WrittenAndReadBackAsBefore) {
  const Project& p = GetParam();
  test::RecordingUi ui;
  DocumentState s;
  s.ui = &ui;
  for (const Step& step : p.steps) {
    step(s);
    if (HasFatalFailure()) return;
  }
  const std::string written = ProjectFileText(s);

  // The written text read back into a fresh document and written again.
  const fs::path tmp = fs::temp_directory_path() / ("jyx_projectbytes_" + std::string(p.name) +
                                                    "_" + std::to_string(::getpid()) + ".DAT");
  std::ofstream(tmp, std::ios::binary) << written;
  DocumentState again;
  again.ui = &ui;
  ASSERT_TRUE(ReadProjectFile(again, tmp.string()));
  fs::remove(tmp);
  const std::string rewritten = ProjectFileText(again);

  const fs::path first = kKept / (std::string(p.name) + ".DAT");
  const fs::path second = kKept / (std::string(p.name) + "_REREAD.DAT");
  if (Writing()) {
    fs::create_directories(kKept);
    std::ofstream(first, std::ios::binary) << written;
    std::ofstream(second, std::ios::binary) << rewritten;
    return;
  }
  ASSERT_TRUE(fs::exists(first)) << first;
  EXPECT_EQ(written, ReadBytes(first)) << first;
  EXPECT_EQ(rewritten, ReadBytes(second)) << second;
}

INSTANTIATE_TEST_SUITE_P(Projects, ProjectBytes, ::testing::ValuesIn(Projects()),
                         [](const ::testing::TestParamInfo<Project>& i) {
                           return std::string(i.param.name);
                         });

// Each row of the table of inputs is written on its line, with its key, and read back from
// it into its field.
TEST(InputTable, EachRowIsOnItsLineOfTheFile) {
  test::RecordingUi ui;
  DocumentState s;
  s.ui = &ui;
  NewProject(s);
  ChangeEveryValue(s);
  const std::string text = ProjectFileText(s);
  std::vector<std::string> lines;
  for (std::size_t at = 0; at < text.size();) {
    const std::size_t end = text.find("\r\n", at);
    lines.push_back(text.substr(at, end - at));
    at = end + 2;
  }
  ASSERT_GE(lines.size(), std::size_t(InputRows().back().line));  // its length: the layout test
  int previous = 0;
  const std::string_view version = kProjectFileVersion;
  double current = 0;
  std::from_chars(version.data(), version.data() + version.size(), current);
  for (const InputRow& r : InputRows()) {
    SCOPED_TRACE(r.caption);
    EXPECT_GT(r.line, previous);        // in the order of the file
    EXPECT_LE(r.fileVersion, current);  // a line of a newer file is a newer file version
    previous = r.line;
    const std::string& line = lines[std::size_t(r.line - 1)];
    const std::string key = r.key;
    ASSERT_GE(line.size(), key.size());
    EXPECT_EQ(line.substr(line.size() - key.size()), key) << line;
  }
  // Each field is read from its own line: a changed line changes that field alone.
  const fs::path tmp =
      fs::temp_directory_path() / ("jyx_inputtable_" + std::to_string(::getpid()) + ".DAT");
  auto read = [&](const std::vector<std::string>& file, DocumentState& into) {
    std::string bytes;
    for (const std::string& l : file) bytes += l + "\r\n";
    std::ofstream(tmp, std::ios::binary) << bytes;
    into.ui = &ui;
    const bool ok = ReadProjectFile(into, tmp.string());
    fs::remove(tmp);
    return ok;
  };
  DocumentState base;
  ASSERT_TRUE(read(lines, base));
  for (const InputRow& r : InputRows()) {
    SCOPED_TRACE(r.caption);
    std::vector<std::string> changed = lines;
    const bool whole = r.number == FileNumber::I;
    changed[std::size_t(r.line - 1)] = (whole ? "2" : "2.5") + std::string(r.key);
    DocumentState one;
    ASSERT_TRUE(read(changed, one));
    const double scale = r.scale == FileScale::Milli ? 1000 : r.scale == FileScale::Mega ? 1e-6 : 1;
    const double want = (whole ? 2 : 2.5) * scale;
    EXPECT_NEAR(FieldValue(r, one.win), want, 1e-9 * std::max(1.0, want));
    for (const InputRow& other : InputRows())
      if (&other != &r) {
        EXPECT_EQ(FieldValue(other, one.win), FieldValue(other, base.win)) << other.caption;
      }
  }
}

// A row that a newer file version brings on a new last line (here the ground surface
// temperature's field once more, standing for a new ground property, as no form has a field
// beyond the table's): a file of the version before lacks its line and gives it its default,
// 8 °C, in SI and in English units alike.
TEST(InputTable, AnOlderFileGivesANewRowItsDefaultInItsOwnUnits) {
  std::vector<InputRow> rows(InputRows().begin(), InputRows().end());
  InputRow added = *std::find_if(rows.begin(), rows.end(), [](const InputRow& r) {
    return std::string_view(r.key) == " InitGroundSurfTemp";
  });
  // The line after the last of a file of the current version, in the next version.
  DocumentState fresh;
  const std::string current = ProjectFileText(fresh);
  added.key = " NewGroundProperty";
  added.line = static_cast<int>(std::count(current.begin(), current.end(), '\n')) + 1;
  double version = 0;
  const std::string_view v = kProjectFileVersion;
  std::from_chars(v.data(), v.data() + v.size(), version);
  added.fileVersion = version + 0.1;
  rows.push_back(added);
  test::RecordingUi ui;
  const fs::path tmp =
      fs::temp_directory_path() / ("jyx_inputtable_older_" + std::to_string(::getpid()) + ".DAT");
  for (const bool english : {false, true}) {
    SCOPED_TRACE(english ? "English" : "SI");
    DocumentState s;
    s.ui = &ui;
    NewProject(s);
    s.win.GroundPropForm.GST = 12;
    if (english) ConvertInputAndChangeUnits(s);
    std::ofstream(tmp, std::ios::binary) << ProjectFileText(s);  // without the new line
    DocumentState read;
    read.ui = &ui;
    ASSERT_TRUE(ReadProjectFile(read, tmp.string(), rows));
    fs::remove(tmp);
    EXPECT_EQ(read.win.MainForm.Englishunits1, english);
    EXPECT_NEAR(read.win.GroundPropForm.GST, english ? 46.4 : 8, 1e-12);
    EXPECT_FLOAT_EQ(read.design.ground.InitGroundSurfTemp, 8.0f);
  }
}

// Over random values of every row (a fixed seed): the project file gives back each field to
// the precision its line is written with, and a switch to English units and back gives
// back each value that is not a whole number.
TEST(InputTable, RandomValuesComeBackThroughTheFileAndTheUnitSwitch) {
  std::mt19937 random(44);
  test::RecordingUi ui;
  const fs::path tmp =
      fs::temp_directory_path() / ("jyx_inputtable_random_" + std::to_string(::getpid()) + ".DAT");
  for (int round = 0; round < 40; ++round) {
    SCOPED_TRACE("round " + std::to_string(round));
    DocumentState s;
    s.ui = &ui;
    NewProject(s);
    for (const InputRow& r : InputRows()) {
      // Within what the reader takes, and for a range of its own within that range.
      double lo = std::max(r.fileMin, -1000.0), hi = std::min(r.fileMax, 1000.0);
      if (r.range) {
        const InputRange& range = RangeOf(*r.range);
        lo = std::max(lo, range.siMin);
        hi = std::min(r.rule == InputRule::FluidLimit ? range.siMax : hi, range.siMax);
      }
      const double v =
          r.number == FileNumber::I
              ? std::uniform_int_distribution<int>(int(std::max(lo, 1.0)), int(hi))(random)
              : std::uniform_real_distribution<double>(lo, hi)(random);
      std::visit(
          [&](auto field) {
            auto& f = field(s.win);
            f = static_cast<std::remove_reference_t<decltype(f)>>(v);
          },
          r.field);
    }
    std::ofstream(tmp, std::ios::binary) << ProjectFileText(s);
    DocumentState read;
    read.ui = &ui;
    ASSERT_TRUE(ReadProjectFile(read, tmp.string()));
    fs::remove(tmp);
    DocumentState switched = s;
    for (const InputRow& r : InputRows()) SwitchRow(r, switched.win, true);
    for (const InputRow& r : InputRows()) SwitchRow(r, switched.win, false);
    for (const InputRow& r : InputRows()) {
      SCOPED_TRACE(r.caption);
      const double v = FieldValue(r, s.win);
      const double decimals = r.number == FileNumber::F6   ? 1e-6
                              : r.number == FileNumber::F5 ? 1e-5
                                                           : 0;
      const double scale = r.scale == FileScale::Milli  ? 1000
                           : r.scale == FileScale::Mega ? 1e-6
                                                        : 1;
      EXPECT_NEAR(FieldValue(r, read.win), v, decimals / 2 * scale + 1e-6 * std::fabs(v));
      if (r.number != FileNumber::I) {
        EXPECT_NEAR(FieldValue(r, switched.win), v, 1e-5 * std::max(1.0, std::fabs(v)));
      }
    }
  }
}

/// A random form in the unit system in force: each row within its dialog's range in that
/// system (or, without a range of its own, within [0, 1000], whole numbers from 1), the
/// monthly tables within theirs.
void RandomForms(DocumentState& s, std::mt19937& random) {
  const bool english = s.win.MainForm.Englishunits1;
  auto uniform = [&](double lo, double hi) {
    return std::uniform_real_distribution<double>(lo, hi)(random);
  };
  for (const InputRow& r : InputRows()) {
    double lo = std::max(r.fileMin, 0.0), hi = std::min(r.fileMax, 1000.0);
    if (r.range) {
      const InputRange& range = RangeOf(*r.range);
      lo = english ? range.engMin : range.siMin;
      hi = english ? range.engMax : range.siMax;
    }
    const double v = r.number == FileNumber::I ? std::uniform_int_distribution<int>(
                                                     int(std::max(lo, 1.0)), int(hi))(random)
                                               : uniform(lo, hi);
    std::visit(
        [&](auto field) {
          auto& f = field(s.win);
          f = static_cast<std::remove_reference_t<decltype(f)>>(v);
        },
        r.field);
  }
  auto months = [&](TMonthArray& a, InputField f) {
    const InputRange& range = RangeOf(f);
    for (int m = 1; m <= 12; ++m) a[m] = float(uniform(range.siMin, range.siMax));
  };
  TBaseLoadFormState& l = s.win.BaseLoadForm;
  months(l.MonthlyHeatLoad, InputField::MonthlyEnergy);
  months(l.MonthlyCoolLoad, InputField::MonthlyEnergy);
  for (int m = 1; m <= 12; ++m) {
    l.MonthlyHeatFactor[m] = float(uniform(0, 1));
    l.MonthlyCoolFactor[m] = float(uniform(0, 1));
  }
  months(s.win.PeakForm.MonthlyHeatPeakLoad, InputField::PeakPower);
  months(s.win.PeakForm.MonthlyCoolPeakLoad, InputField::PeakPower);
  months(s.win.PeakForm.MonthlyHeatDuration, InputField::PeakDuration);
  months(s.win.PeakForm.MonthlyCoolDuration, InputField::PeakDuration);
}

// Over random forms (a fixed seed) in SI and in English units, after "Convert input values
// and change units" and after "Change units only": the project saved opens again, and every
// value comes back within a millionth of itself.
TEST(ProjectFileRoundTrip, RandomFormsAfterAUnitSwitchComeBackWithinAMillionth) {
  std::mt19937 random(61);
  test::RecordingUi ui;
  const fs::path tmp =
      fs::temp_directory_path() / ("jyx_roundtrip_random_" + std::to_string(::getpid()) + ".DAT");
  for (int round = 0; round < 80; ++round) {
    const bool english = round % 2 == 1, convert = round % 4 >= 2;
    SCOPED_TRACE("round " + std::to_string(round) + (english ? ", English" : ", SI") +
                 (convert ? ", converted" : ", units changed only"));
    DocumentState s;
    s.ui = &ui;
    NewProject(s);
    s.win.MainForm.Englishunits1 = english;
    s.win.MainForm.SIunits1 = !english;
    RandomForms(s, random);
    SwitchUnits(s, convert, {});
    ui.boxes.clear();
    if (!SaveProjectFile(s, tmp.string())) {
      ADD_FAILURE() << "not saved: " << ui.boxes.back().text;
      continue;
    }
    DocumentState read;
    read.ui = &ui;
    const bool opened = ReadProjectFile(read, tmp.string());
    fs::remove(tmp);
    if (!opened) {
      ADD_FAILURE() << "not opened: " << ui.boxes.back().text;
      continue;
    }
    EXPECT_EQ(read.win.MainForm.Englishunits1, !english);
    auto same = [](double back, double v) { return std::fabs(back - v) <= 1e-6 * std::fabs(v); };
    for (const InputRow& r : InputRows())
      EXPECT_PRED2(same, FieldValue(r, read.win), FieldValue(r, s.win)) << r.caption;
    auto sameMonths = [&](const TMonthArray& back, const TMonthArray& a, const char* what) {
      for (int m = 1; m <= 12; ++m) EXPECT_PRED2(same, back[m], a[m]) << what << " " << m;
    };
    const TBaseLoadFormState &lb = read.win.BaseLoadForm, &l = s.win.BaseLoadForm;
    sameMonths(lb.MonthlyHeatLoad, l.MonthlyHeatLoad, "heat load");
    sameMonths(lb.MonthlyCoolLoad, l.MonthlyCoolLoad, "cool load");
    sameMonths(lb.MonthlyHeatFactor, l.MonthlyHeatFactor, "heat factor");
    sameMonths(lb.MonthlyCoolFactor, l.MonthlyCoolFactor, "cool factor");
    const TPeakLoadFormState &pb = read.win.PeakForm, &p = s.win.PeakForm;
    sameMonths(pb.MonthlyHeatPeakLoad, p.MonthlyHeatPeakLoad, "heat peak");
    sameMonths(pb.MonthlyCoolPeakLoad, p.MonthlyCoolPeakLoad, "cool peak");
    sameMonths(pb.MonthlyHeatDuration, p.MonthlyHeatDuration, "heat duration");
    sameMonths(pb.MonthlyCoolDuration, p.MonthlyCoolDuration, "cool duration");
  }
}

}  // namespace
}  // namespace jyx
