#include "document/projectfile.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <limits>
#include <string_view>
#include <system_error>
#include <vector>

#include "engine/ansitext.h"
#include "engine/atomicfile.h"
#include "engine/defaults.h"
#include "engine/gfuncdb.h"
#include "engine/inputtransfer.h"
#include "engine/textutil.h"
#include "engine/units.h"

namespace jyx {
namespace {

namespace fs = std::filesystem;

// ---------------------------------------------------------------------------
// Number formats of the file

/// F5, F6: fixed point, `decimals` decimals, no padding; a value that rounds to zero
/// carries no minus sign.
std::string FixedText(double x, int decimals) {
  char buf[400];
  auto r = std::to_chars(buf, buf + sizeof buf, x, std::chars_format::fixed, decimals);
  std::string t(buf, r.ptr);
  if (t.front() == '-' && t.find_first_not_of("-0.") == std::string::npos) t.erase(0, 1);
  return t;
}

/// E: a blank or a minus sign, one digit, the period, 14 decimals, "E", the exponent's
/// sign and 4 exponent digits (23 characters).
std::string ExpText(double x) {
  if (x == 0) x = 0;  // no minus sign on a zero
  char buf[64];
  auto r = std::to_chars(buf, buf + sizeof buf, x, std::chars_format::scientific, 14);
  std::string_view t(buf, std::size_t(r.ptr - buf));
  const bool neg = t.front() == '-';
  if (neg) t.remove_prefix(1);
  const std::size_t e = t.find('e');
  std::string_view digits = t.substr(e + 1);
  const bool negExp = digits.front() == '-';
  if (digits.front() == '-' || digits.front() == '+') digits.remove_prefix(1);
  std::string exp(digits);
  while (exp.size() < 4) exp.insert(exp.begin(), '0');
  std::string out(neg ? "-" : " ");
  out += t.substr(0, e);
  out += 'E';
  out += negExp ? '-' : '+';
  out += exp;
  return out;
}

/// I2: right-aligned in two characters.
std::string Int2Text(int i) {
  std::string t = IntText(i);
  return t.size() < 2 ? " " + t : t;
}

/// A bare line holds one line of text: line breaks inside would shift every later line.
std::string BareText(const std::string& s) {
  std::string t = s;
  std::replace(t.begin(), t.end(), '\r', ' ');
  std::replace(t.begin(), t.end(), '\n', ' ');
  return t;
}

// ---------------------------------------------------------------------------
// What the file holds, read into a copy before anything is applied

struct TProjectInput {
  TBoreholeDesign bh;
  TLoadDesign load;
  TSimSettings sim;
  TProjectPaths paths;
  TWindowState win;
};

TProjectInput InputOf(const EngineState& s) { return {s.bh, s.load, s.sim, s.paths, s.win}; }

void ApplyInput(EngineState& s, const TProjectInput& in) {
  s.bh = in.bh;
  s.load = in.load;
  s.sim = in.sim;
  s.paths = in.paths;
  s.win = in.win;
}

const char* const kPipeTypes[4] = {"COAXIAL", "SINGLE-U", "DOUBLE-U", "TRIPLE-U"};

constexpr double kFloatMax = 3.4e38;  // largest value a dialog's float field takes
constexpr double kLoadMax = 1000000;  // energies, powers and SPF of the load dialogs

const char* const kHourlyBoxKeys[8] = {" CB_SolveHours (yes=1,no=0)",
                                       " CB_UseInitialBase (yes=1,no=0)",
                                       " CB_UseInitialPeak (yes=1,no=0)",
                                       " CB_readqifile (yes=1,no=0)",
                                       " CB_UseAnnualVariation (yes=1,no=0)",
                                       " CB_useheat (yes=1,no=0)",
                                       " CB_usecool (yes=1,no=0)",
                                       " CB_usedhw (yes=1,no=0)"};

bool THourlyFormState::*const kHourlyBoxes[8] = {&THourlyFormState::CB_SolveHours,
                                                 &THourlyFormState::CB_UseInitialBase,
                                                 &THourlyFormState::CB_UseInitialPeak,
                                                 &THourlyFormState::CB_readqifile,
                                                 &THourlyFormState::CB_UseAnnualVariation,
                                                 &THourlyFormState::CB_useheat,
                                                 &THourlyFormState::CB_usecool,
                                                 &THourlyFormState::CB_usedhw};

std::string THourlyFormState::*const kHourlyEdits[5] = {
    &THourlyFormState::Edit1, &THourlyFormState::Edit2, &THourlyFormState::Edit3,
    &THourlyFormState::Edit4, &THourlyFormState::Edit5};

std::string TSimSettings::*const kHourlyFiles[5] = {
    &TSimSettings::HourlyFileA, &TSimSettings::HourlyFileHeat, &TSimSettings::HourlyFileCool,
    &TSimSettings::HourlyFileDHW, &TSimSettings::HourlyFileC};

// ---------------------------------------------------------------------------
// Writer

class Writer {
 public:
  void line(const std::string& text) {
    out_ += text;
    out_ += "\r\n";
  }
  void f6(double x, const char* key) { line(FixedText(x, 6) + key); }
  void f5(double x, const char* key) { line(FixedText(x, 5) + key); }
  void e(double x, const char* key) { line(ExpText(x) + key); }
  void i(std::int64_t x, const char* key) { line(IntText(x) + key); }
  void flag(bool b, const char* key) { i(b ? 1 : 0, key); }
  void months(const TMonthArray& a, bool exp, const char* key) {
    for (int m = 1; m <= 12; ++m)
      line((exp ? ExpText(a[m]) : FixedText(a[m], 5)) + key + Int2Text(m));
  }
  std::string text() const { return out_; }

 private:
  std::string out_;
};

// ---------------------------------------------------------------------------
// Reader

/// A value or line the reader refuses: the 1-based line, its text and what is wrong.
struct ProjectFileError {
  int line;             // 1-based; for a file that ends early, its number of lines
  std::string text;     // the line, UTF-8
  std::string problem;  // what is wrong
  bool endsEarly = false;
};

std::string RangeText(double lo, double hi) {
  auto num = [](double x) {
    if (x == std::trunc(x) && std::fabs(x) < 1e15) return IntText(std::int64_t(x));
    char buf[64];
    auto r = std::to_chars(buf, buf + sizeof buf, x);
    return std::string(buf, r.ptr);
  };
  return num(lo) + " to " + num(hi);
}

class Parser {
 public:
  /// @param ui shows the reader's notices (newer version, old configuration number);
  /// null for a quiet pass
  Parser(const std::vector<std::string>& lines, const TGfuncDatabase& gf, EngineUi* ui)
      : lines_(lines), gf_(gf), ui_(ui) {}

  void run(TProjectInput& in);

  int hourlyNamesRead = 0;  // hourly file name lines read (0 .. 5)
  bool hourlyDirRead = false;

 private:
  const std::vector<std::string>& lines_;  // Windows-1252 bytes, without line ends
  const TGfuncDatabase& gf_;
  EngineUi* ui_;
  std::size_t next_ = 0;  // index of the next line
  double w_ = 0;          // version + 0.0002, the value the gates compare

  [[noreturn]] void fail(std::size_t index, const std::string& problem) const {
    const std::string text =
        index < lines_.size() ? MessageExcerpt(AnsiToUtf8(lines_[index])) : std::string();
    throw ProjectFileError{int(index) + 1, text, problem};
  }
  [[noreturn]] void missing(const std::string& what) const {
    throw ProjectFileError{int(lines_.size()), {}, what, true};
  }

  static bool blank(const std::string& l) {
    return l.find_first_not_of(" \t") == std::string::npos;
  }
  bool hasLine() const { return next_ < lines_.size(); }
  bool hasValueLine() const {
    for (std::size_t k = next_; k < lines_.size(); ++k)
      if (!blank(lines_[k])) return true;
    return false;
  }

  /// A bare line, whole (Windows-1252 bytes).
  std::string rawLine(const char* what) {
    if (!hasLine()) missing(what);
    return lines_[next_++];
  }
  std::string bare(const char* what) { return AnsiToUtf8(rawLine(what)); }

  /// The token of the next line that is not blank; the rest of that line is its key.
  std::string token(const char* key, std::size_t& index) {
    while (hasLine() && blank(lines_[next_])) ++next_;
    if (!hasLine()) missing(Trim(key).c_str());
    index = next_++;
    const std::string& l = lines_[index];
    const auto b = l.find_first_not_of(" \t");
    const auto e = l.find_first_of(" \t", b);
    return l.substr(b, e == std::string::npos ? std::string::npos : e - b);
  }

  /// A real in [lo, hi], NaN and infinities refused.
  double real(const char* key, double lo, double hi) {
    std::size_t index;
    std::string t = token(key, index);
    std::string_view v(t);
    if (!v.empty() && v.front() == '+') v.remove_prefix(1);
    double x = 0;
    auto r = std::from_chars(v.data(), v.data() + v.size(), x);
    const bool whole = !v.empty() && r.ptr == v.data() + v.size();
    if (whole && r.ec == std::errc::result_out_of_range)  // beyond what a double holds
      fail(index, "the value is outside " + RangeText(lo, hi));
    if (!whole || r.ec != std::errc() || !std::isfinite(x))
      fail(index, "\"" + MessageExcerpt(AnsiToUtf8(t)) + "\" is not a number");
    if (x < lo || x > hi) fail(index, "the value is outside " + RangeText(lo, hi));
    last_ = index;
    return x;
  }
  /// A real that is stored in 32 bits.
  float real32(const char* key, double lo, double hi) { return float(real(key, lo, hi)); }

  std::int32_t integer(const char* key, std::int32_t lo = std::numeric_limits<std::int32_t>::min(),
                       std::int32_t hi = std::numeric_limits<std::int32_t>::max()) {
    std::size_t index;
    std::string t = token(key, index);
    std::string_view v(t);
    if (!v.empty() && v.front() == '+') v.remove_prefix(1);
    std::int32_t x = 0;
    auto r = std::from_chars(v.data(), v.data() + v.size(), x);
    if (v.empty() || r.ec != std::errc() || r.ptr != v.data() + v.size())
      fail(index, "\"" + MessageExcerpt(AnsiToUtf8(t)) + "\" is not a whole number");
    if (x < lo || x > hi) fail(index, "the value is outside " + RangeText(lo, hi));
    last_ = index;
    return x;
  }
  bool flagNotZero(const char* key) { return integer(key) != 0; }
  bool flagOne(const char* key) { return integer(key) == 1; }

  void months(TMonthArray& a, const char* key, double lo, double hi) {
    for (int m = 1; m <= 12; ++m) a[m] = real32(key, lo, hi);
  }

  std::size_t last_ = 0;  // line of the last value read

  void readVersion(TProjectInput& in, int& firstNote);
  void readBorehole(TProjectInput& in);
};

void Parser::readVersion(TProjectInput& in, int& firstNote) {
  const std::string first = Trim(rawLine("the version"));
  double v = 1;
  firstNote = 1;
  if (first.find("& Version") != std::string::npos) {
    std::string t =
        first.substr(first.find('=') == std::string::npos ? first.size() : first.find('=') + 1);
    t = Trim(t);
    t = t.substr(0, t.find(' '));
    auto r = std::from_chars(t.data(), t.data() + t.size(), v);
    if (t.empty() || r.ec != std::errc() || r.ptr != t.data() + t.size() || !std::isfinite(v) ||
        v < 0)
      fail(0, "the version \"" + MessageExcerpt(AnsiToUtf8(t)) + "\" is not a number");
  } else {
    // A very old file: the first line is memory note 1.
    in.paths.MemoNotes[1].TextLine = AnsiToUtf8(lines_[0]);
    firstNote = 2;
  }
  if (v >= 5.0001 && ui_)
    ui_->messages().inform(
        "This file is saved with a newer version of JYX. Forward compatibility is not "
        "guaranteed and it might not be possible to read this file! ");
  w_ = v + 0.0002;

  bool english = false;
  if (v + 0.0001 >= 3.01) english = bare("the unit system").find("SI=no") != std::string::npos;
  in.win.MainForm.SIunits1 = !english;
  in.win.MainForm.Englishunits1 = english;
  in.win.Testfm.RGConvert = english ? 1 : 0;
}

void Parser::readBorehole(TProjectInput& in) {
  auto& f = in.win.BoreHEForm;
  auto& bh = in.bh;
  bh.RecNum = integer(" RecNum", 0);
  const std::size_t recIndex = last_;
  bh.ConfigName = Trim(bare("the configuration name"));
  f.Depth = real(" BHDepth", 0, kFloatMax);
  f.Space = real(" B", 0, kFloatMax);
  f.Diam = real(" BoreholeDiam", 0, kFloatMax / 1000) * 1000;

  std::string type = rawLine("the pipe type");
  type = Trim(type.substr(0, 8));
  // Older versions wrote other texts (such as "U-PIPE"): any text but the four types
  // is a single U-pipe.
  int combo = 1;
  for (int k = 0; k < 4; ++k)
    if (type == kPipeTypes[k]) combo = k;
  bh.PipeType = kPipeTypes[combo];
  f.ComboBox1 = combo;

  f.VolFlow = real(" BhVolFlow m3/s", 0, kFloatMax / 1000) * 1000;
  f.RGFlow = 1;
  f.VolFlowFac = 1;
  if (w_ > 3.022) {
    f.RGFlow = integer(" Volflow index") != 0 ? 1 : 0;
    f.VolFlowFac = integer(" Volflow factor");
  }
  f.IPD = real(" PipeDiam", 0, kFloatMax / 1000) * 1000;
  f.IPW = real(" PipeThick", 0, kFloatMax / 1000) * 1000;
  f.IPTC = real(" PipeThCond", 0, kFloatMax);
  f.OPD = real(" LinOutDiam", 0, kFloatMax / 1000) * 1000;
  f.OPW = real(" LinThick", 0, kFloatMax / 1000) * 1000;
  f.OPTC = real(" LinThCond", 0, kFloatMax);
  f.Res = real(" mc", 0, kFloatMax);
  f.UPD = real(" UPipeDiam", 0, kFloatMax / 1000) * 1000;
  f.UPW = real(" UPipeThick", 0, kFloatMax / 1000) * 1000;
  f.UPTC = real(" UPipeThCond", 0, kFloatMax);
  f.UPShankSpac = real(" UPipeShankSpace", 0, kFloatMax / 1000) * 1000;
  f.FILLTC = real(" ThermCondFill", 0, kFloatMax);

  // Files of the old configuration numbering name their configuration; find it again.
  if (bh.RecNum >= 242 && w_ < 3.021) {
    int found = -1;
    for (int j = 242; j <= gf_.GfuncLastRec && j < int(gf_.GfuncDB.size()); ++j) {
      const std::string name = Trim(gf_.GfuncDB[std::size_t(j)].rName);
      if (name == bh.ConfigName || AnsiToUtf8(name) == bh.ConfigName) {
        found = j;
        break;
      }
    }
    if (found >= 0) {
      if (ui_)
        ui_->traceLines().traceLine("Remapped config " + IntText(bh.RecNum) + " to " +
                                    IntText(found) + " " + bh.ConfigName);
      bh.RecNum = found;
    } else {
      if (ui_)
        ui_->messages().inform("Please check borehole config - could not remap to new config \"" +
                               MessageExcerpt(bh.ConfigName) + "\".");
      bh.RecNum = 0;
    }
  }
  if (gf_.GfuncLoaded && bh.RecNum > gf_.GfuncLastRec)
    fail(recIndex, "the configuration is outside 0 to " + IntText(gf_.GfuncLastRec));
  f.Config = bh.RecNum;
}

void Parser::run(TProjectInput& in) {
  auto& win = in.win;
  auto& load = in.load;
  auto& sim = in.sim;
  auto& bh = in.bh;

  int note = 1;
  readVersion(in, note);
  for (; note <= 5; ++note) in.paths.MemoNotes[note].TextLine = bare("the memory notes");

  auto& g = win.GroundPropForm;
  g.TC = real(" ThermCondGround", 0, kFloatMax);
  g.VHC = real(" HeatCap", 0, kFloatMax) / 1000000;
  g.GST = real(" InitGroundSurfTemp", -1e7, kFloatMax);
  g.GHF = real(" GeothermalHeatFlux", 0, kFloatMax);

  readBorehole(in);

  auto& h = win.HCFForm;
  h.TC = real(" hc_thermcond", 0, kFloatMax);
  h.SHC = real(" hc_heatcap", 0, kFloatMax);
  h.Dens = real(" hc_dens", -1e7, kFloatMax);
  h.Visc = real(" hc_visc", 0, kFloatMax);
  h.FP = real(" hc_freeze", -273.1, kFloatMax);

  bh.calculate_borehole_resistance = flagNotZero(" calculate_borehole_resistance (yes=1,no=0)");
  // The multipole routine's tables hold orders up to 10.
  bh.multipoles = integer(" multipoles", 0, 10);
  bh.bore_rb = real32(" bore_rb", 0, kFloatMax);
  bh.bore_ra = real32(" bore_ra", 0, kFloatMax);
  win.BTRForm.FG = real(" bore_rb_const", 0, kFloatMax);
  win.BTRForm.Inter = real(" bore_ra_const", 0, kFloatMax);
  bh.internal_heat_transfer = flagNotZero(" internal_heat_transfer (yes=1,no=0)");

  auto& b = win.BaseLoadForm;
  load.baseloadenergy_mode = flagNotZero(" baseloadenergy_mode (yes=1,no=0)");
  b.RadioGroup1 = load.baseloadenergy_mode ? 1 : 0;
  b.AnnHeat = real(" annual_heat_load", 0, kLoadMax);
  load.SPF_Heat = real32(" SPF_Heat", 1, kLoadMax);
  b.CBDirectHeat = false;
  if (w_ > 3.023) b.CBDirectHeat = flagOne(" direct (yes=1,no=0)");
  months(load.MonthlyHeatLoad, " monthly heat load ", -kLoadMax, kLoadMax);
  months(load.MonthlyHeatFactor, " monthly heat factor ", -kLoadMax, kLoadMax);
  b.AnnCool = real(" annual_cool_load", 0, kLoadMax);
  load.SPF_Cool = real32(" SPF_Cool", 1, kLoadMax);
  b.CBDirectCool = false;
  if (w_ > 3.023) b.CBDirectCool = flagOne(" direct (yes=1,no=0)");
  months(load.MonthlyCoolLoad, " monthly cool load ", -kLoadMax, kLoadMax);
  months(load.MonthlyCoolFactor, " monthly cool factor ", -kLoadMax, kLoadMax);
  months(load.MonthlyHeatPeakLoad, " monthly heat peak load ", 0, kLoadMax);
  months(load.MonthlyHeatDuration, " monthly heat duration ", 0, 169);
  months(load.MonthlyCoolPeakLoad, " monthly cool peak load ", 0, kLoadMax);
  months(load.MonthlyCoolDuration, " monthly cool duration ", 0, 169);

  // Fluid temperature limits. Files before 4.12 hold them in °C in both unit systems.
  const bool english = win.MainForm.Englishunits1;
  const bool celsiusFile = english && w_ < 4.12;
  auto limit = [&](const char* key) {
    const double lo = english ? -459.688 : -273.16;
    const double hi = english ? 212 : 100;
    double t = real(key, celsiusFile ? -273.16 : lo, celsiusFile ? 100 : hi);
    if (celsiusFile) t = double(float(units::CelsiusToFahrenheit(float(t))));
    return t;
  };
  auto& lim = win.FluidTconsForm;
  lim.Tfluidmin = limit(" tfluid_min_required");
  lim.Tfluidmax = limit(" tfluid_max_required");
  sim.tfluid_min_required = float(lim.Tfluidmin);
  sim.tfluid_max_required = float(lim.Tfluidmax);
  sim.include_peak_load = flagNotZero(" include_peak_load (yes=1,no=0)");
  lim.Includepeakloads = sim.include_peak_load;
  // The simulation holds at most 100 years.
  sim.max_number_of_cycles = integer(" max_number_of_cycles", 0, 100);
  sim.start_month = integer(" start_month", 1, 12);

  auto& rows = in.paths.PickListRow;
  if (w_ >= 1.91)
    for (int k = 1; k <= 10; ++k) rows[k] = integer(" picker row", -1);
  if (bh.RecNum >= 242 && w_ < 3.021) rows[5] = -1;  // the configuration list changed
  if (w_ >= 1.94) rows[11] = integer(" picker row", -1);

  if (w_ >= 3.02) {
    b.AnnDHW = real(" annual DHW", 0, kLoadMax);
    load.SPF_DHW = real32(" SPF DHW", 1, kLoadMax);
  } else {
    b.AnnDHW = 0;  // files without hot water
  }

  if (w_ > 3.024) {
    auto& o = win.OptForm;
    const std::int32_t lastConfig =
        gf_.GfuncLoaded ? gf_.GfuncLastRec : std::numeric_limits<std::int32_t>::max();
    o.MyMinConfig = integer(" Config min", 0, lastConfig);
    o.MyMaxConfig = integer(" Config max", 0, lastConfig);
    o.Mywidth = real(" Land area width", 1, 9999);
    o.Myheight = real(" Land area height", 1, 9999);
    o.MyMinSpacing = integer(" Spacing min");
    o.MyMaxSpacing = integer(" Spacing max");
    o.MyMinDepth = real(" Depth min", 1, 9999);
    o.MyMaxDepth = real(" Depth max", 1, 9999);
    o.MyMaxBH = integer(" Borehole num max");
    o.CBDetail = flagOne(" detail (yes=1,no=0)");
    o.RoundOff = flagOne(" round off (yes=1,no=0)");
    o.ListSolutionsWithWarnings = flagOne(" Also list cases with warnings (yes=1,no=0)");
    o.OvcNumericField_dec = integer(" Step");
    o.RGSort = integer(" Sort index", 0, 1);

    auto& c = win.CostForm;
    const std::size_t currIndex = next_;
    const std::string curr = Trim(rawLine("the currency"));
    if (curr.size() > 5) fail(currIndex, "the currency text is longer than 5 characters");
    c.CurrStr = AnsiToUtf8(curr);
    c.Cost_fix = real32(" Cost fix", 0, kFloatMax);
    c.Cost_Fix_per_BH = real32(" Cost fix per bh ", 0, kFloatMax);
    c.Cost_Borrning_per_m = real32(" Cost drilling per m ", 0, kFloatMax);
    c.Cost_JordBorr_Fix_per_bh = real32(" Cost soil drilling per bh ", 0, kFloatMax);
    c.Cost_JordBorr_per_m = real32(" Cost soil drilling per m", 0, kFloatMax);
    c.L_JordBorr = real32(" depth soil drilling", 0, kFloatMax);
    c.Cost_Dike_per_m = real32(" Cost ditch per m", 0, kFloatMax);
  }

  // The hourly lines: each only while the file has lines left.
  if (w_ > 4.07) {
    for (int k = 0; k < 5 && hasLine(); ++k) {
      sim.*kHourlyFiles[k] = bare("an hourly file name");
      win.HourlyForm.*kHourlyEdits[k] = sim.*kHourlyFiles[k];
      hourlyNamesRead = k + 1;
    }
  }
  if (w_ > 4.1) {
    if (hasValueLine()) sim.ShowResultsAfter = integer(" Show results after", 0, 100);
    for (int k = 0; k < 8 && hasValueLine(); ++k)
      win.HourlyForm.*kHourlyBoxes[k] = flagOne(kHourlyBoxKeys[k]);
    if (hasValueLine()) {
      const std::int32_t option = integer(" File option index");
      win.HourlyForm.FileOption = option >= 0 && option <= 2 ? option : -1;
    }
    if (hasLine()) {
      win.HourlyForm.EditDir = bare("the hourly-file folder");
      hourlyDirRead = true;
    }
  }
}

std::vector<std::string> SplitLines(const std::string& bytes) {
  std::vector<std::string> lines;
  std::size_t start = 0;
  while (start < bytes.size()) {
    std::size_t end = bytes.find('\n', start);
    if (end == std::string::npos) end = bytes.size();
    std::string l = bytes.substr(start, end - start);
    if (!l.empty() && l.back() == '\r') l.pop_back();
    // Any other CR is no line break of the format: it reads as a blank, as the writer
    // writes it, so that a text read and saved again stays the same.
    std::replace(l.begin(), l.end(), '\r', ' ');
    lines.push_back(std::move(l));
    start = end + 1;
  }
  return lines;
}

/// The first line, within the first 300, that holds a comma directly followed by a digit.
const std::string* CommaDecimalLine(const std::vector<std::string>& lines) {
  for (std::size_t k = 0; k < lines.size() && k < 300; ++k) {
    const std::string& l = lines[k];
    for (std::size_t c = 0; c + 1 < l.size(); ++c)
      if (l[c] == ',' && l[c + 1] >= '0' && l[c + 1] <= '9') return &l;
  }
  return nullptr;
}

// ---------------------------------------------------------------------------
// The hourly window's handlers of its file name and folder edits, as far as they set
// the design data. Wire: the hourly window's own handlers replace these once it exists.

/// An hourly file name edit changed: its file name with ".txt" when it has no extension
/// (an empty edit names no file and stays empty).
void HourlyEditChanged(EngineState& s, int k) {
  std::string name = s.win.HourlyForm.*kHourlyEdits[k];
  if (!name.empty() && name.find('.') == std::string::npos) name += ".txt";
  s.sim.*kHourlyFiles[k] = name;
}

/// The hourly-file folder edit changed: a subfolder of the work folder by its name, or a
/// folder by its path; the work folder when empty; one trailing separator.
void HourlyDirChanged(EngineState& s) {
  const std::string& text = s.win.HourlyForm.EditDir;
  std::string dir;
  std::error_code ec;
  if (text.empty())
    dir = s.paths.WorkDir;
  else if (fs::is_directory(fs::path(s.paths.WorkDir + text), ec))
    dir = s.paths.WorkDir + text;
  else
    dir = text;
  const char sep = dir.find('\\') != std::string::npos ? '\\' : '/';
  if (!dir.empty() && dir.back() != '\\' && dir.back() != '/') dir += sep;
  while (dir.size() >= 3 && (dir[dir.size() - 1] == '\\' || dir[dir.size() - 1] == '/') &&
         (dir[dir.size() - 2] == '\\' || dir[dir.size() - 2] == '/'))
    dir.pop_back();
  s.sim.HourlyDir = dir;
}

/// The follow-up of a read: the monthly ground loads, the configuration's tables, the
/// unit labels, and the hourly window's handlers of the edits the file filled.
void FinishProjectRead(EngineState& s, int hourlyNames, bool hourlyDir) {
  ComputeMonthlyNetLoads(s);
  LoadConfigGfunc(s);
  ApplyUnitLabels(s);
  for (int k = 0; k < hourlyNames; ++k) HourlyEditChanged(s, k);
  if (hourlyDir) HourlyDirChanged(s);
}

}  // namespace

// ---------------------------------------------------------------------------

std::string ProjectFileText(const EngineState& s) {
  const auto& win = s.win;
  const auto& bh = s.bh;
  const auto& load = s.load;
  const auto& sim = s.sim;
  Writer w;
  w.line(std::string("& Version=") + kProjectFileVersion);
  w.line(win.MainForm.SIunits1 ? "SI=yes" : "SI=no");
  for (int k = 1; k <= 5; ++k) w.line(BareText(s.paths.MemoNotes[k].TextLine));

  const auto& g = win.GroundPropForm;
  w.f6(g.TC, " ThermCondGround");
  w.f6(g.VHC * 1000000, " HeatCap");
  w.f6(g.GST, " InitGroundSurfTemp");
  w.f6(g.GHF, " GeothermalHeatFlux");

  const auto& f = win.BoreHEForm;
  w.i(bh.RecNum, " RecNum");
  w.line(BareText(bh.ConfigName));
  w.f6(f.Depth, " BHDepth");
  w.f6(f.Space, " B");
  w.f6(f.Diam / 1000, " BoreholeDiam");
  w.line(BareText(bh.PipeType));
  w.f6(f.VolFlow / 1000, " BhVolFlow m3/s");
  w.i(f.RGFlow, " Volflow index");
  w.i(f.VolFlowFac, " Volflow factor");
  w.f6(f.IPD / 1000, " PipeDiam");
  w.f6(f.IPW / 1000, " PipeThick");
  w.f6(f.IPTC, " PipeThCond");
  w.f6(f.OPD / 1000, " LinOutDiam");
  w.f6(f.OPW / 1000, " LinThick");
  w.f6(f.OPTC, " LinThCond");
  w.f6(f.Res, " mc");
  w.f6(f.UPD / 1000, " UPipeDiam");
  w.f6(f.UPW / 1000, " UPipeThick");
  w.f6(f.UPTC, " UPipeThCond");
  w.f6(f.UPShankSpac / 1000, " UPipeShankSpace");
  w.f6(f.FILLTC, " ThermCondFill");

  const auto& h = win.HCFForm;
  w.e(h.TC, " hc_thermcond");
  w.e(h.SHC, " hc_heatcap");
  w.e(h.Dens, " hc_dens");
  w.e(h.Visc, " hc_visc");
  w.e(h.FP, " hc_freeze");
  w.flag(bh.calculate_borehole_resistance, " calculate_borehole_resistance (yes=1,no=0)");
  w.i(bh.multipoles, " multipoles");
  w.e(bh.bore_rb, " bore_rb");
  w.e(bh.bore_ra, " bore_ra");
  w.e(win.BTRForm.FG, " bore_rb_const");
  w.e(win.BTRForm.Inter, " bore_ra_const");
  w.flag(bh.internal_heat_transfer, " internal_heat_transfer (yes=1,no=0)");

  const auto& b = win.BaseLoadForm;
  w.flag(load.baseloadenergy_mode, " baseloadenergy_mode (yes=1,no=0)");
  w.f5(b.AnnHeat, " annual_heat_load");
  w.f5(load.SPF_Heat, " SPF_Heat");
  w.flag(b.CBDirectHeat, " direct (yes=1,no=0)");
  w.months(load.MonthlyHeatLoad, false, " monthly heat load ");
  w.months(load.MonthlyHeatFactor, false, " monthly heat factor ");
  w.f5(b.AnnCool, " annual_cool_load");
  w.f5(load.SPF_Cool, " SPF_Cool");
  w.flag(b.CBDirectCool, " direct (yes=1,no=0)");
  w.months(load.MonthlyCoolLoad, false, " monthly cool load ");
  w.months(load.MonthlyCoolFactor, false, " monthly cool factor ");
  w.months(load.MonthlyHeatPeakLoad, true, " monthly heat peak load ");
  w.months(load.MonthlyHeatDuration, true, " monthly heat duration ");
  w.months(load.MonthlyCoolPeakLoad, true, " monthly cool peak load ");
  w.months(load.MonthlyCoolDuration, true, " monthly cool duration ");

  w.e(win.FluidTconsForm.Tfluidmin, " tfluid_min_required");
  w.e(win.FluidTconsForm.Tfluidmax, " tfluid_max_required");
  w.flag(sim.include_peak_load, " include_peak_load (yes=1,no=0)");
  w.i(sim.max_number_of_cycles, " max_number_of_cycles");
  w.i(sim.start_month, " start_month");
  for (int k = 1; k <= 11; ++k) w.line(IntText(s.paths.PickListRow[k]));
  w.f5(b.AnnDHW, " annual DHW");
  w.f5(load.SPF_DHW, " SPF DHW");

  const auto& o = win.OptForm;
  w.i(o.MyMinConfig, " Config min");
  w.i(o.MyMaxConfig, " Config max");
  w.e(o.Mywidth, " Land area width");
  w.e(o.Myheight, " Land area height");
  w.i(o.MyMinSpacing, " Spacing min");
  w.i(o.MyMaxSpacing, " Spacing max");
  w.e(o.MyMinDepth, " Depth min");
  w.e(o.MyMaxDepth, " Depth max");
  w.i(o.MyMaxBH, " Borehole num max");
  w.flag(o.CBDetail, " detail (yes=1,no=0)");
  w.flag(o.RoundOff, " round off (yes=1,no=0)");
  w.flag(o.ListSolutionsWithWarnings, " Also list cases with warnings (yes=1,no=0)");
  w.i(o.OvcNumericField_dec, " Step");
  w.i(o.RGSort, " Sort index");

  const auto& c = win.CostForm;
  w.line(BareText(c.CurrStr));
  w.e(c.Cost_fix, " Cost fix");
  w.e(c.Cost_Fix_per_BH, " Cost fix per bh ");
  w.e(c.Cost_Borrning_per_m, " Cost drilling per m ");
  w.e(c.Cost_JordBorr_Fix_per_bh, " Cost soil drilling per bh ");
  w.e(c.Cost_JordBorr_per_m, " Cost soil drilling per m");
  w.e(c.L_JordBorr, " depth soil drilling");
  w.e(c.Cost_Dike_per_m, " Cost ditch per m");

  for (int k = 0; k < 5; ++k) w.line(BareText(sim.*kHourlyFiles[k]));
  w.i(sim.ShowResultsAfter, " Show results after");
  for (int k = 0; k < 8; ++k) w.flag(win.HourlyForm.*kHourlyBoxes[k], kHourlyBoxKeys[k]);
  const std::int32_t option = win.HourlyForm.FileOption;
  w.i(option >= 0 && option <= 2 ? option : -1, " File option index");
  w.line(BareText(win.HourlyForm.EditDir));
  return Utf8ToAnsi(w.text());
}

bool SaveProjectFile(EngineState& s, const std::string& path) {
  s.ui->traceLines().traceLine("Writedata");
  const std::string error = WriteFileAtomic(path, ProjectFileText(s));
  if (!error.empty()) {
    s.ui->messages().messageBox(
        MsgKind::Warning, MsgButtons::Ok,
        "Could not save the project file " + path + " (" + error + "). The project is not saved.");
    return false;
  }
  s.run.ProjectSaved = true;
  return true;
}

bool ReadProjectFile(EngineState& s, const std::string& path) {
  EngineUi& ui = *s.ui;
  ui.traceLines().traceLine("Readdata");
  ui.statusLines().logLine("* readdata start");
  auto failed = [&](const std::string& text) {
    ui.messages().messageBox(MsgKind::Warning, MsgButtons::Ok, text);
    ui.statusLines().logLine("* except readdata");
    ui.statusLines().logLine("* readdata end");
    return false;
  };

  // The whole file into memory; a project file is a few kilobytes.
  constexpr std::uintmax_t kMaxSize = 16u << 20;
  std::error_code ec;
  if (!fs::exists(fs::path(path), ec)) {
    ui.messages().inform("Could not find " + path);
    ui.statusLines().logLine("* except readdata");
    ui.statusLines().logLine("* readdata end");
    return false;
  }
  const std::uintmax_t size = fs::file_size(fs::path(path), ec);
  if (ec || size > kMaxSize)
    return failed("Could not read the project file " + path +
                  (ec ? " (" + ec.message() + ")." : " (it is not a project file: too large)."));
  std::string bytes;
  {
    std::ifstream in(fs::path(path), std::ios::binary);
    bytes.resize(std::size_t(size));
    if (!in || !in.read(bytes.data(), std::streamsize(size)))
      return failed("Could not read the project file " + path + ".");
  }

  std::vector<std::string> lines = SplitLines(bytes);
  if (const std::string* bad = CommaDecimalLine(lines)) {
    const std::string nl = "\r\n";
    const std::string question =
        "This file (" + path +
        ") has wrong decimal separator. It should be \".\" and not \",\". The first row this "
        "happened reads:" +
        nl + nl + "       \"" + MessageExcerpt(AnsiToUtf8(*bad)) + "\"" + nl + nl +
        "It could be that regional settings are changed by another program or by the user "
        "during JYX is running. When the file is saved later on the decimal character could "
        "have been changed. " +
        nl + "Other types of files, such as climate files may also be affected." + nl + nl +
        "This could be fixed by opening the dat file in an editor (such as Notepad or Word) "
        "and change all \",\" to \".\". before reading it in JYX." +
        nl + nl + "Alternatively let JYX do this by answering yes." + nl + nl +
        "Do you want to fix this?";
    if (ui.messages().messageBox(MsgKind::Confirmation, MsgButtons::YesNo, question) ==
        MsgAnswer::Yes) {
      std::replace(bytes.begin(), bytes.end(), ',', '.');
      lines = SplitLines(bytes);
      const std::string error = WriteFileAtomic(path, bytes);
      if (!error.empty())
        ui.messages().messageBox(MsgKind::Warning, MsgButtons::Ok,
                                 "Could not write the corrected file " + path + " (" + error +
                                     "). The corrected values are read, the file stays as it was.");
    }
  }

  // Read and check everything into a copy.
  TProjectInput checked = InputOf(s);
  try {
    Parser(lines, s.gf, &ui).run(checked);
  } catch (const ProjectFileError& e) {
    std::string text = "The project file " + path + " cannot be read: ";
    if (e.endsEarly)
      text += "it ends after line " + IntText(e.line) + ", before the line of " + e.problem;
    else
      text += "line " + IntText(e.line) + " \"" + e.text + "\": " + e.problem;
    return failed(text + ". The current input is unchanged.");
  }

  // Apply: the defaults first, then the same reading over them.
  SetDefaultInput(s);
  TProjectInput in = InputOf(s);
  Parser apply(lines, s.gf, nullptr);
  apply.run(in);
  ApplyInput(s, in);
  FinishProjectRead(s, apply.hourlyNamesRead, apply.hourlyDirRead);
  ui.statusLines().logLine("* readdata end");
  return true;
}

}  // namespace jyx
