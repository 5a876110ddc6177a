#include "document/projectfile.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <filesystem>
#include <limits>
#include <optional>
#include <span>
#include <string_view>
#include <system_error>
#include <type_traits>
#include <variant>
#include <vector>

#include "document/defaults.h"
#include "document/documentstate.h"
#include "document/inputranges.h"
#include "document/inputtable.h"
#include "document/inputtransfer.h"
#include "engine/ansitext.h"
#include "engine/atomicfile.h"
#include "engine/filereader.h"
#include "engine/gfuncdb.h"
#include "engine/textreader.h"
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
  char buf[720];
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
  TBoreholeDesign bh;  ///< the values no dialog shows, and the configuration's record
  TProjectPaths paths;
  TWindowState win;
};

TProjectInput InputOf(const DocumentState& s) { return {s.design.bh, s.env.paths, s.win}; }

void ApplyInput(DocumentState& s, const TProjectInput& in) {
  s.design.bh = in.bh;
  s.env.paths = in.paths;
  s.win = in.win;
}

constexpr double kFloatMax = 3.4e38;  // largest value a dialog's float field takes
// The monthly factors: the load dialog's fields refuse more, and no switch of units changes
// them. The monthly energies and powers are read as far as a float holds them.
const double kLoadMax = RangeOf(InputField::AnnualEnergy).siMax;
constexpr std::int32_t kIntMin = std::numeric_limits<std::int32_t>::min();
constexpr std::int32_t kIntMax = std::numeric_limits<std::int32_t>::max();

const char* const kHourlyBoxKeys[8] = {" CB_SolveHours (yes=1,no=0)",
                                       " CB_UseInitialBase (yes=1,no=0)",
                                       " CB_UseInitialPeak (yes=1,no=0)",
                                       " CB_readqifile (yes=1,no=0)",
                                       " CB_UseAnnualVariation (yes=1,no=0)",
                                       " CB_useheat (yes=1,no=0)",
                                       " CB_usecool (yes=1,no=0)",
                                       " CB_usedhw (yes=1,no=0)"};

// ---------------------------------------------------------------------------
// The lines of the file, in their order: one table that both the writer and the reader
// walk, so that what is written is what is read. Each entry names the key written after
// the value, the number format, the range the reader accepts and, for lines that older
// versions do not hold, the version that brought them.

using Fmt = FileNumber;
using Scale = FileScale;
/// How a flag is read: any value but 0, or exactly 1.
enum class FlagRead { NotZero, One };

class Writer {
 public:
  static constexpr bool kReading = false;
  /// Every line is written: the file is of the current version.
  bool since(double, bool = false) const { return true; }
  bool hasLine() const { return true; }
  bool hasValueLine() const { return true; }

  void line(const std::string& text) {
    out_ += text;
    out_ += "\r\n";
  }
  template <typename T>
  void real(T& v, Fmt fmt, const char* key, double, double, Scale scale = Scale::One,
            std::optional<InputField> = std::nullopt) {
    line(Number(v, fmt, scale) + key);
  }
  void integer(std::int32_t& v, const char* key, std::int32_t = 0, std::int32_t = 0) {
    line(IntText(v) + key);
  }
  /// A whole number on a line of its own, without a key.
  void bareInteger(std::int32_t& v, const char*, std::int32_t) { line(IntText(v)); }
  void flag(bool& b, const char* key, FlagRead) { line(IntText(b ? 1 : 0) + key); }
  void text(std::string& s, const char*) { line(BareText(s)); }
  void months(TMonthArray& a, Fmt fmt, const char* key, double, double) {
    for (int m = 1; m <= 12; ++m) line(Number(a[m], fmt, Scale::One) + key + Int2Text(m));
  }
  const std::string& result() const { return out_; }

 private:
  /// v as the file holds it, in the line's format. Where the fixed decimals of F5 and F6
  /// would not give v back within a millionth of itself (a thin wall in inches, written in
  /// thousands of an inch; a flow with more digits than a millilitre), the number gets as
  /// many more decimals as do; a longer number reads as any other.
  template <typename T>
  static std::string Number(T v, Fmt fmt, Scale scale) {
    const auto x = scale == Scale::Milli ? v / 1000 : scale == Scale::Mega ? v * 1000000 : v;
    if (fmt == Fmt::E) return ExpText(x);
    int decimals = fmt == Fmt::F6 ? 6 : 5;
    std::string t = FixedText(x, decimals);
    if (!std::isfinite(x)) return t;
    // A double's exact decimal expansion ends within 330 decimals.
    while (!ComesBack(t, v, scale) && decimals < 330) t = FixedText(x, ++decimals);
    return t;
  }
  /// Whether the text t, read as the reader reads it into a field like v, gives v back within
  /// a millionth of v.
  template <typename T>
  static bool ComesBack(const std::string& t, T v, Scale scale) {
    double y = 0;
    std::from_chars(t.data(), t.data() + t.size(), y);
    const T back = static_cast<T>(scale == Scale::Milli  ? y * 1000
                                  : scale == Scale::Mega ? y / 1000000
                                                         : y);
    return std::fabs(double(back) - double(v)) <= 1e-6 * std::fabs(double(v));
  }
  std::string out_;
};

// ---------------------------------------------------------------------------
// Reader

/// A value or line the reader refuses: the 1-based line, an excerpt of its text and what
/// is wrong (for a file that ends early, its number of lines and what was still to come).
struct ProjectFileError {
  FileError fault;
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
  static constexpr bool kReading = true;

  /// @param ui shows the reader's notices (newer version, old configuration number);
  /// null for a quiet pass
  Parser(const std::vector<std::string>& lines, const TGfuncDatabase& gf, EngineUi* ui)
      : lines_(lines), gf_(gf), ui_(ui) {}

  /// Reads the file into in: the lines of their own and the rows of table.
  void run(TProjectInput& in, std::span<const InputRow> table);

  // What the field table asks of a reader.

  /// Whether the file's version holds lines brought by version (strict: after it).
  bool since(double version, bool strict = false) const {
    return strict ? w_ > version : w_ >= version;
  }
  bool before(double version) const { return w_ < version; }
  bool hasLine() const { return next_ < lines_.size(); }
  bool hasValueLine() const {
    for (std::size_t k = next_; k < lines_.size(); ++k)
      if (!blank(lines_[k])) return true;
    return false;
  }
  /// A real in [lo, hi]; with a field of the table of ranges, a value outside that
  /// range is taken and noted (the dialog marks it).
  template <typename T>
  void real(T& v, Fmt, const char* key, double lo, double hi, Scale scale = Scale::One,
            std::optional<InputField> range = std::nullopt) {
    const double x = number(key, lo, hi);
    v = static_cast<T>(scale == Scale::Milli ? x * 1000 : scale == Scale::Mega ? x / 1000000 : x);
    if (range) checkRange(*range, double(v), key);
  }
  void integer(std::int32_t& v, const char* key, std::int32_t lo, std::int32_t hi) {
    v = wholeNumber(key, lo, hi);
  }
  void bareInteger(std::int32_t& v, const char* key, std::int32_t lo) {
    v = wholeNumber(key, lo, kIntMax);
  }
  void flag(bool& b, const char* key, FlagRead how) {
    const std::int32_t v = wholeNumber(key, kIntMin, kIntMax);
    b = how == FlagRead::NotZero ? v != 0 : v == 1;
  }
  void text(std::string& s, const char* what) { s = bare(what); }
  void months(TMonthArray& a, Fmt, const char* key, double lo, double hi) {
    for (int m = 1; m <= 12; ++m) a[m] = float(number(key, lo, hi));
  }

  void readVersion(TProjectInput& in, int& firstNote);
  /// The configuration name, trimmed.
  void configName(std::string& name) { name = Trim(bare("the configuration name")); }
  /// The pipe type: its first 8 characters name one of the four types.
  void pipeType(TProjectInput& in);
  /// Files of the old configuration numbering: the configuration found again by its name;
  /// then the number checked against the database.
  void remapConfig(TProjectInput& in, std::size_t recIndex);
  /// A fluid temperature limit (files before 4.12 hold them in °C in both unit systems).
  void limit(double& t, const char* key, bool english);
  /// The currency text: at most 5 characters.
  void currency(std::string& curr);
  /// Index of the line of the value read last.
  std::size_t lastLine() const { return last_; }

  /// A value outside the range of a real installation: kept, and named to the user.
  struct OutOfRange {
    std::size_t line;   // 1-based
    std::string key;    // the key after the value, trimmed
    std::string value;  // as the file writes it
    std::string range;  // in the file's unit system
  };
  const std::vector<OutOfRange>& outOfRange() const { return outOfRange_; }

 private:
  const std::vector<std::string>& lines_;  // Windows-1252 bytes, without line ends
  const TGfuncDatabase& gf_;
  EngineUi* ui_;
  std::size_t next_ = 0;  // index of the next line
  double w_ = 0;          // version + 0.0002, the value the gates compare
  std::size_t last_ = 0;  // line of the last value read
  bool english_ = false;  // the file's unit system
  std::vector<OutOfRange> outOfRange_;

  /// Notes the value just read (display units of the file) when it lies outside f's range.
  void checkRange(InputField f, double v, const char* key) {
    if (InInputRange(f, v, english_)) return;
    const std::string& l = lines_[last_];
    const auto b = l.find_first_not_of(" \t");
    const auto e = l.find_first_of(" \t", b);
    std::string value = AnsiToUtf8(l.substr(b, e == std::string::npos ? e : e - b));
    // A value the file keeps in other units than its field shows (diameters in metres for
    // a field in millimetres) is also named as the field shows it, in the range's unit.
    double written = 0;
    std::from_chars(value.data(), value.data() + value.size(), written);
    if (std::abs(written - v) > 1e-6 * std::max(1.0, std::abs(v)))
      value += " = " + InputValueText(f, v, english_);
    outOfRange_.push_back({last_ + 1, Trim(key), value, InputRangeText(f, english_)});
  }

  [[noreturn]] void fail(std::size_t index, const std::string& problem) const {
    const std::string text = index < lines_.size() ? AnsiToUtf8(lines_[index]) : std::string();
    throw ProjectFileError{LineError({}, index + 1, problem, text)};
  }
  [[noreturn]] void missing(const std::string& what) const {
    throw ProjectFileError{LineError({}, lines_.size(), what), true};
  }

  static bool blank(const std::string& l) {
    return l.find_first_not_of(" \t") == std::string::npos;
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
  double number(const char* key, double lo, double hi) {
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

  std::int32_t wholeNumber(const char* key, std::int32_t lo, std::int32_t hi) {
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
  english_ = english;
  in.win.Testfm.RGConvert = english ? 1 : 0;
}

void Parser::pipeType(TProjectInput& in) {
  std::string type = rawLine("the pipe type");
  type = Trim(type.substr(0, 8));
  // Older versions wrote other texts (such as "U-PIPE"): any text but the four types
  // is a single U-pipe.
  const int combo = PipeTypeIndex(type) >= 0 ? PipeTypeIndex(type) : 1;
  in.bh.PipeType = PipeTypeText(combo);
  in.win.BoreHEForm.ComboBox1 = combo;
}

void Parser::remapConfig(TProjectInput& in, std::size_t recIndex) {
  auto& bh = in.bh;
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
  in.win.BoreHEForm.Config = bh.RecNum;
}

void Parser::limit(double& t, const char* key, bool english) {
  // Any limit its field holds ("Change units only" reads 104 °F as 104 °C); one in °C of an
  // older file stays within a float in °F.
  const bool celsiusFile = english && w_ < 4.12;
  const double hi = celsiusFile ? kFloatMax / 2 : kFloatMax;
  t = number(key, -hi, hi);
  if (celsiusFile) t = double(float(units::CelsiusToFahrenheit(float(t))));
  checkRange(InputField::FluidTempLimit, t, key);
}

void Parser::currency(std::string& curr) {
  const std::size_t index = next_;
  const std::string text = Trim(rawLine("the currency"));
  if (text.size() > 5) fail(index, "the currency text is longer than 5 characters");
  curr = AnsiToUtf8(text);
}

/// The rows of the table of inputs, walked in the order of their lines: each call takes the
/// next rows, those on adjacent lines, so that the lines of their own between them name no
/// row's line.
template <typename IO>
class RowLines {
 public:
  RowLines(IO& io, TWindowState& win, std::span<const InputRow> rows, const TGfuncDatabase& gf)
      : io_(io), win_(win), rows_(rows), gf_(gf) {}

  /// The next rows on adjacent lines. A row is read (or written) where the file's version
  /// holds its line and, when fileHasThem is false (a file that ends before them), nowhere; a
  /// row the file lacks takes its default in the file's unit system.
  void operator()(bool fileHasThem = true) {
    for (std::size_t k = next_; k < rows_.size(); ++k) {
      if (k > next_ && rows_[k].line != rows_[k - 1].line + 1) {
        next_ = k;
        return;
      }
      row(rows_[k], fileHasThem && io_.since(rows_[k].fileVersion, true));
    }
    next_ = rows_.size();
  }

 private:
  void row(const InputRow& r, bool inFile) {
    if constexpr (IO::kReading) {
      if (!inFile) {
        if (!defaults_) defaults_ = NewProjectForms(gf_);
        const bool english = win_.MainForm.Englishunits1;
        SetRowDefault(r, *defaults_, win_, english ? units::System::English : units::System::SI);
        return;
      }
    }
    std::visit(
        [&](auto field) {
          auto& v = field(win_);
          using T = std::remove_reference_t<decltype(v)>;
          if constexpr (std::is_same_v<T, std::int32_t>) {
            const bool lastConfig = r.rule == InputRule::LastConfig && gf_.GfuncLoaded;
            io_.integer(v, r.key, static_cast<std::int32_t>(r.fileMin),
                        lastConfig ? gf_.GfuncLastRec : static_cast<std::int32_t>(r.fileMax));
          } else {
            if constexpr (IO::kReading)
              if constexpr (std::is_same_v<T, double>)
                if (r.rule == InputRule::FluidLimit)
                  return io_.limit(v, r.key, win_.MainForm.Englishunits1);
            io_.real(v, r.number, r.key, r.fileMin, r.fileMax, r.scale, r.range);
          }
        },
        r.field);
  }

  IO& io_;
  TWindowState& win_;
  std::span<const InputRow> rows_;
  const TGfuncDatabase& gf_;
  std::size_t next_ = 0;
  std::optional<TWindowState> defaults_;  // the forms of a new project, once a row needs them
};

/// The lines of the file in their order, for the writer (IO = Writer) and the reader
/// (IO = Parser) alike: the rows of the table of inputs and, between them, the lines of
/// their own (the version, the notes, the configuration, the pipe type, the check boxes,
/// the monthly tables, the picker rows, the hourly files). Where the writer and the reader
/// differ, both are written side by side here.
template <typename IO>
void ProjectFields(IO& io, TProjectInput& in, const TGfuncDatabase& gf,
                   std::span<const InputRow> table) {
  constexpr bool reading = IO::kReading;
  auto& win = in.win;
  auto& bh = in.bh;
  RowLines<IO> rows(io, win, table, gf);

  int note = 1;
  if constexpr (reading) {
    io.readVersion(in, note);
  } else {
    io.line(std::string("& Version=") + kProjectFileVersion);
    io.line(win.MainForm.SIunits1 ? "SI=yes" : "SI=no");
  }
  for (; note <= 5; ++note) io.text(in.paths.MemoNotes[note].TextLine, "the memory notes");
  rows();  // the ground

  auto& f = win.BoreHEForm;
  // Read into the design's configuration (a file of an old version may name one of the
  // old list), written from the borehole dialog's.
  if constexpr (reading)
    io.integer(bh.RecNum, " RecNum", 0, kIntMax);
  else
    io.integer(f.Config, " RecNum", 0, kIntMax);
  std::size_t recIndex = 0;
  if constexpr (reading) {
    recIndex = io.lastLine();
    io.configName(bh.ConfigName);
  } else {
    io.text(bh.ConfigName, "the configuration name");
  }
  rows();  // depth, spacing, diameter
  if constexpr (reading) {
    io.pipeType(in);
  } else {
    std::string type = PipeTypeText(f.ComboBox1);
    io.text(type, "the pipe type");
  }
  rows();  // the flow
  if constexpr (reading) io.remapConfig(in, recIndex);
  if (io.since(3.022, true)) {
    io.integer(f.RGFlow, " Volflow index", kIntMin, kIntMax);
    if constexpr (reading) f.RGFlow = f.RGFlow != 0 ? 1 : 0;
    io.integer(f.VolFlowFac, " Volflow factor", kIntMin, kIntMax);
  } else {
    f.RGFlow = 1;
    f.VolFlowFac = 1;
  }
  rows();  // the pipes, the filling and the fluid

  auto& btr = win.BTRForm;
  bool calculated = btr.RGGroup == 0;
  io.flag(calculated, " calculate_borehole_resistance (yes=1,no=0)", FlagRead::NotZero);
  if constexpr (reading) btr.RGGroup = calculated ? 0 : 1;
  // The multipole routine's tables hold orders up to 10.
  io.integer(bh.multipoles, " multipoles", 0, 10);
  io.real(bh.bore_rb, Fmt::E, " bore_rb", 0, kFloatMax);
  io.real(bh.bore_ra, Fmt::E, " bore_ra", 0, kFloatMax);
  rows();  // the given resistances
  io.flag(btr.account, " internal_heat_transfer (yes=1,no=0)", FlagRead::NotZero);

  auto& b = win.BaseLoadForm;
  bool monthly = b.RadioGroup1 == 1;
  io.flag(monthly, " baseloadenergy_mode (yes=1,no=0)", FlagRead::NotZero);
  if constexpr (reading) b.RadioGroup1 = monthly ? 1 : 0;
  rows();  // annual heating
  if (io.since(3.023, true))
    io.flag(b.CBDirectHeat, " direct (yes=1,no=0)", FlagRead::One);
  else
    b.CBDirectHeat = false;
  io.months(b.MonthlyHeatLoad, Fmt::F5, " monthly heat load ", -kFloatMax, kFloatMax);
  io.months(b.MonthlyHeatFactor, Fmt::F5, " monthly heat factor ", -kLoadMax, kLoadMax);
  rows();  // annual cooling
  if (io.since(3.023, true))
    io.flag(b.CBDirectCool, " direct (yes=1,no=0)", FlagRead::One);
  else
    b.CBDirectCool = false;
  io.months(b.MonthlyCoolLoad, Fmt::F5, " monthly cool load ", -kFloatMax, kFloatMax);
  io.months(b.MonthlyCoolFactor, Fmt::F5, " monthly cool factor ", -kLoadMax, kLoadMax);
  auto& peak = win.PeakForm;
  io.months(peak.MonthlyHeatPeakLoad, Fmt::E, " monthly heat peak load ", 0, kFloatMax);
  io.months(peak.MonthlyHeatDuration, Fmt::E, " monthly heat duration ", 0, 169);
  io.months(peak.MonthlyCoolPeakLoad, Fmt::E, " monthly cool peak load ", 0, kFloatMax);
  io.months(peak.MonthlyCoolDuration, Fmt::E, " monthly cool duration ", 0, 169);

  rows();  // the fluid temperature limits
  io.flag(win.FluidTconsForm.Includepeakloads, " include_peak_load (yes=1,no=0)",
          FlagRead::NotZero);
  rows();  // the simulation period

  auto& pickerRows = in.paths.PickListRow;
  if (io.since(1.91))
    for (int k = 1; k <= 10; ++k) io.bareInteger(pickerRows[k], " picker row", -1);
  if constexpr (reading)
    if (bh.RecNum >= 242 && io.before(3.021)) pickerRows[5] = -1;  // the configuration list changed
  if (io.since(1.94)) io.bareInteger(pickerRows[11], " picker row", -1);

  rows();                                   // hot water, the optimisation window's numbers
  if (!io.since(3.02, true)) b.AnnDHW = 0;  // files from before hot water have none

  const bool optimisation = io.since(3.024, true);
  auto& o = win.OptForm;
  if (optimisation) {
    io.flag(o.CBDetail, " detail (yes=1,no=0)", FlagRead::One);
    io.flag(o.RoundOff, " round off (yes=1,no=0)", FlagRead::One);
    io.flag(o.ListSolutionsWithWarnings, " Also list cases with warnings (yes=1,no=0)",
            FlagRead::One);
  }
  rows();  // the grid step
  if (optimisation) {
    io.integer(o.RGSort, " Sort index", 0, 1);
    auto& c = win.CostForm;
    if constexpr (reading)
      io.currency(c.CurrStr);
    else
      io.text(c.CurrStr, "the currency");
  }
  rows();  // the costs

  // The hourly lines: each only while the file has lines left. The window's file-name
  // edits are written as the load-file names they give.
  auto& hf = win.HourlyForm;
  if (io.since(4.07, true)) {
    for (int k = 0; k < 5 && io.hasLine(); ++k) {
      std::string& edit = hf.*kHourlyFileEdits[k];
      if constexpr (reading) {
        io.text(edit, "an hourly file name");
      } else {
        std::string name = HourlyFileName(edit);
        io.text(name, "an hourly file name");
      }
    }
  }
  rows(io.hasValueLine());  // the years before the hourly results
  if (io.since(4.1, true)) {
    // "Solve for hours", then the boxes that make the load series.
    bool THourlyFormState::*const boxes[8] = {&THourlyFormState::CB_SolveHours,
                                              &THourlyFormState::CB_UseInitialBase,
                                              &THourlyFormState::CB_UseInitialPeak,
                                              &THourlyFormState::CB_readqifile,
                                              &THourlyFormState::CB_UseAnnualVariation,
                                              &THourlyFormState::CB_useheat,
                                              &THourlyFormState::CB_usecool,
                                              &THourlyFormState::CB_usedhw};
    for (int k = 0; k < 8 && io.hasValueLine(); ++k)
      io.flag(hf.*boxes[k], kHourlyBoxKeys[k], FlagRead::One);
    if (io.hasValueLine()) {
      // Anything but the three options is none.
      std::int32_t option = hf.RBGroup >= 0 && hf.RBGroup <= 2 ? hf.RBGroup : -1;
      io.integer(option, " File option index", kIntMin, kIntMax);
      if constexpr (reading) hf.RBGroup = option >= 0 && option <= 2 ? option : -1;
    }
    if (io.hasLine()) io.text(hf.EditDir, "the hourly-file folder");
  }
  rows();  // inputs on lines after these
}

void Parser::run(TProjectInput& in, std::span<const InputRow> table) {
  ProjectFields(*this, in, gf_, table);
}

/// What is wrong with a line the reader refuses, for a message.
std::string ProblemText(const ProjectFileError& e) {
  const FileError& f = e.fault;
  const std::string line = IntText(static_cast<std::int64_t>(f.line));
  if (e.endsEarly) return "it ends after line " + line + ", before the line of " + f.what;
  return "line " + line + " \"" + f.excerpt + "\": " + f.what;
}

/// Why the reader would refuse the project text (Windows-1252 bytes) of s, or nothing.
std::string ReadBackProblem(const std::string& text, const DocumentState& s) {
  const std::vector<std::string> lines = SplitLines(text, LineEnds::CrLfLf);
  TProjectInput in = InputOf(s);
  Parser check(lines, s.env.gf, nullptr);
  try {
    check.run(in, InputRows());
  } catch (const ProjectFileError& e) {
    return ProblemText(e);
  }
  return {};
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

/// The follow-up of a read: the monthly ground loads, the design, the configuration's
/// tables and the unit labels.
void FinishProjectRead(DocumentState& s) {
  // The reader fills the dialogs' fields (and the design's few values no dialog shows); the
  // design's values of the dialogs come from their fields through the input transfer, as a
  // run takes them, never as the file's numbers in display units.
  ComputeMonthlyNetLoads(s);
  s.design = InputDesignOf(s).design;
  LoadConfigGfunc(s.env.gf, s.design.bh, s.gt, s.ui->messages());
  ApplyUnitLabels(s);
}

}  // namespace

// ---------------------------------------------------------------------------

std::string ProjectFileText(const DocumentState& s) { return ProjectFileText(s, InputRows()); }

std::string ProjectFileText(const DocumentState& s, std::span<const InputRow> rows) {
  TProjectInput in = InputOf(s);  // the writer only reads it
  Writer w;
  ProjectFields(w, in, s.env.gf, rows);
  return Utf8ToAnsi(w.result());
}

bool SaveProjectFile(DocumentState& s, const std::string& path) {
  s.ui->traceLines().traceLine("Writedata");
  const std::string text = ProjectFileText(s);
  // Never a file that the program then refuses to open.
  if (const std::string problem = ReadBackProblem(text, s); !problem.empty()) {
    s.ui->messages().messageBox(MsgKind::Warning, MsgButtons::Ok,
                                "The project file " + path +
                                    " is not written, as it could not be opened again: " + problem +
                                    ". The project is not saved.");
    return false;
  }
  const std::string error = WriteFileAtomic(path, text);
  if (!error.empty()) {
    s.ui->messages().messageBox(
        MsgKind::Warning, MsgButtons::Ok,
        "Could not save the project file " + path + " (" + error + "). The project is not saved.");
    return false;
  }
  s.flags.ProjectSaved = true;
  return true;
}

bool ReadProjectFile(DocumentState& s, const std::string& path) {
  return ReadProjectFile(s, path, InputRows());
}

bool ReadProjectFile(DocumentState& s, const std::string& path, std::span<const InputRow> rows) {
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
  constexpr std::size_t kMaxSize = 16u << 20;
  std::string bytes;
  if (const FileError e = ReadFileBytes(path, kMaxSize, bytes)) {
    if (e.kind == FileErrorKind::Missing) {
      ui.messages().inform("Could not find " + path);
      ui.statusLines().logLine("* except readdata");
      ui.statusLines().logLine("* readdata end");
      return false;
    }
    // The system's reason where there is one: no permission, or a folder, a named pipe or
    // a device in place of the file.
    return failed("Could not read the project file " + path +
                  (e.kind == FileErrorKind::TooLarge ? " (it is not a project file: too large)"
                                                     : ReasonSuffix(e)) +
                  ".");
  }

  std::vector<std::string> lines = SplitLines(bytes, LineEnds::CrLfLf);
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
      lines = SplitLines(bytes, LineEnds::CrLfLf);
      const std::string error = WriteFileAtomic(path, bytes);
      if (!error.empty())
        ui.messages().messageBox(MsgKind::Warning, MsgButtons::Ok,
                                 "Could not write the corrected file " + path + " (" + error +
                                     "). The corrected values are read, the file stays as it was.");
    }
  }

  // Read and check everything into a copy.
  TProjectInput checked = InputOf(s);
  Parser check(lines, s.env.gf, &ui);
  try {
    check.run(checked, rows);
  } catch (const ProjectFileError& e) {
    return failed("The project file " + path + " cannot be read: " + ProblemText(e) +
                  ". The current input is unchanged.");
  }

  // Apply: the defaults first, then the same reading over them.
  SetDefaultInput(s);
  TProjectInput in = InputOf(s);
  Parser apply(lines, s.env.gf, nullptr);
  apply.run(in, rows);
  ApplyInput(s, in);
  FinishProjectRead(s);
  if (!check.outOfRange().empty()) {
    std::string text =
        "The project file " + path + " holds values outside the range of a real installation:\r\n";
    for (const auto& o : check.outOfRange())
      text += "\r\nline " + IntText(static_cast<std::int64_t>(o.line)) + " " + o.key + " " +
              o.value + " (" + o.range + ")";
    text += "\r\n\r\nThey are kept and marked in their dialogs: correct them before a run.";
    ui.messages().messageBox(MsgKind::Warning, MsgButtons::Ok, text);
  }
  ui.statusLines().logLine("* readdata end");
  return true;
}

}  // namespace jyx
