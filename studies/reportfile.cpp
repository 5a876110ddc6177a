/*
 * Builds the design report in memory and writes it to disk in one step. A TReportFile collects
 * text and attached side files between Begin and CloseReportFile, and drops every write while it
 * is not open. OpenReportFile and OpenReportFileAt first abandon whatever an earlier report held,
 * then set the lock text and the new path. CloseReportFile hands the report and its attachments
 * together to WriteFilesAtomic and closes the report whether or not that succeeds. The table
 * writers fill twelve month rows from a TReportCase and put its csvSeparator between fields, so
 * one code path yields both the text and the CSV form.
 */
#include "studies/reportfile.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <filesystem>
#include <system_error>

#include "engine/atomicfile.h"
#include "engine/format.h"
#include "engine/textutil.h"
#include "engine/trace.h"

namespace jyx {

namespace fs = std::filesystem;

// ---------------------------------------------------------------------------------
// Files

std::string ReportName(const std::string& projectFileName, const std::string& ext) {
  std::string name = UpperFileName(projectFileName);
  // Only the last dot counts, so "SITE4.BAK.DAT" becomes "SITE4.BAK" before ext is added; a name
  // without a dot keeps all its characters.
  const auto dot = name.find_last_of('.');
  if (dot != std::string::npos) name.erase(dot);
  return name + ext;
}

std::string JoinPath(const std::string& folder, const std::string& name) {
  // An empty folder leaves the name as it is; otherwise std::filesystem joins the two with the
  // platform's separator.
  if (folder.empty()) return name;
  return (fs::path(folder) / name).string();
}

// Begin keeps LockText, which the caller sets beforehand; it only resets the path, the text and
// the attachments.
void TReportFile::Begin(const std::string& path) {
  open_ = true;
  path_ = path;
  text_.clear();
  attached_.clear();
}

// LockText and the path are left as they were, which CloseReportFile relies on when it shows its
// message after abandoning.
void TReportFile::Abandon() {
  open_ = false;
  text_.clear();
  attached_.clear();
}

void TReportFile::Attach(const std::string& path, std::string text) {
  if (open_) attached_.emplace_back(path, std::move(text));
}

void TReportFile::Write(std::string_view s) {
  if (open_) text_.append(s);
}

// Padding is counted in code points, not bytes: "é" (two bytes) right-justified in 4 gets three
// blanks. A w that is zero or negative adds no blanks.
void TReportFile::WriteW(std::string_view s, int w) {
  if (!open_) return;
  const int len = Utf8Length(s);
  if (len < w) text_.append(static_cast<std::size_t>(w - len), ' ');
  text_.append(s);
}

// CR LF is written on every platform, so the report has the same line ends wherever it is
// produced.
void TReportFile::Line() { Write("\r\n"); }

void TReportFile::Line(std::string_view s) {
  Write(s);
  Line();
}

namespace {

void ShowLocked(const EngineUi& ui, const std::string& path, const std::string& lockText) {
  ui.messages().inform(path + lockText);
}

}  // namespace

// The brace list follows TReportCase's member order; csvSeparator starts empty, which selects the
// text form until a caller sets it.
TReportCase ReportCaseOf(const KeptRun& k, const EngineUi& ui) {
  const TDesign& d = k.design;
  return {d.ground,     d.bh,   d.fluid, d.load,  d.sim,     k.opt, k.result.rv,  k.result.res,
          k.result.run, k.text, k.units, k.paths, k.numbers, ui,    std::string()};
}

void OpenReportFileAt(TReportFile& f, const std::string& path, const std::string& lockText) {
  // Abandoning first drops the text and attachments of any report still open. LockText is set
  // before Begin so each open chooses its own message; OpenReportFile passes the default, so a
  // lock text left from a CSV export does not carry over.
  f.Abandon();
  f.LockText = lockText;
  f.Begin(path);
}

void OpenReportFile(const std::string& projectFileName, TReportFile& f, const std::string& folder) {
  OpenReportFileAt(f, JoinPath(folder, ReportName(projectFileName, ".OUT")));
}

std::string CloseReportFile(const EngineUi& ui, TReportFile& f) {
  if (!f.IsOpen()) return {};
  // Copied before Abandon, so the returned path does not depend on what Abandon keeps.
  const std::string path = f.Path();
  std::vector<AtomicFileContent> files{{path, f.Text()}};
  // The report comes first in files, so a failure index of 0 names the report itself and higher
  // indices name attachments in the order they were attached.
  for (const auto& [side, text] : f.Attached()) files.push_back({side, text});
  std::size_t failed = 0;
  int systemError = 0;
  const std::string error = WriteFilesAtomic(files, &failed, &systemError);
  // failed is read only when WriteFilesAtomic returned an error text.
  const std::string failedPath = error.empty() ? std::string() : files[failed].path;
  // The report is closed on both paths, so a failed close cannot be retried with the same text;
  // the caller must build the report again.
  f.Abandon();
  if (!error.empty()) {
    // The older report stays on disk; it is only no longer taken for this run's. The
    // message names the system's reason too: a locked file is only one of the causes (a
    // write-protected folder, a full disk).
    const std::string reason =
        systemError != 0 ? " (" + std::generic_category().message(systemError) + ")" : "";
    // LockText survives Abandon, so the message still uses the text chosen when the report was
    // opened.
    ShowLocked(ui, failedPath, f.LockText + reason);
    return {};
  }
  return path;
}

// ---------------------------------------------------------------------------------
// Text

void AppendHourlyFluidTempLines(std::string& out, units::System system, bool moreDigits, char sep,
                                const float* T, int begin, int end) {
  if (end < begin) return;
  // Up to 876 000 lines written into the text in place: each line at most 6 + 14 + 2
  // characters unless a field is wider than its column.
  const std::size_t start = out.size();
  // Reserving the bound up front and writing through a raw pointer avoids a reallocation per line;
  // begin 1 and end 8760 reserve 192 720 bytes.
  out.resize(start + 22 * static_cast<std::size_t>(end - begin + 1));
  char* at = out.data() + start;
  // field pads text on the left to width and advances at. The +2 in need keeps room for the CR LF
  // written after the last field, so those two raw writes stay inside the buffer.
  auto field = [&](std::string_view text, std::size_t width) {
    const std::size_t used = static_cast<std::size_t>(at - out.data());
    const std::size_t need = std::max(text.size(), width) + 2;
    if (used + need > out.size()) {  // a wider field than the line allows for
      // Resizing may move the buffer, so at is rebuilt from the offset already used; the extra 22
      // × 1024 bytes spare further growth for the wide fields that follow.
      out.resize(out.size() + need + 22 * 1024);
      at = out.data() + used;
    }
    if (text.size() < width) at = std::fill_n(at, width - text.size(), ' ');
    at = std::copy(text.begin(), text.end(), at);
  };
  for (int i = begin; i <= end; ++i) {
    char num[24];
    const auto r = std::to_chars(num, num + sizeof num, i);
    field(std::string_view(num, static_cast<std::size_t>(r.ptr - num)), 6);
    std::string t = FormatResult(moreDigits, ToDisplayTemperature(system, T[i]));
    // FormatResult writes a point, and any other separator is swapped in afterwards: with ',' the
    // text "12.50" becomes "12,50".
    if (sep != '.') std::replace(t.begin(), t.end(), '.', sep);
    field(t, 14);
    *at++ = '\r';
    *at++ = '\n';
  }
  // Trims the reserve down to what was written; any text out held before start stays in front.
  out.resize(static_cast<std::size_t>(at - out.data()));
}

int Utf8Length(std::string_view s) {
  int n = 0;
  // Continuation bytes have the form 10xxxxxx and are not counted, so each code point counts once.
  for (unsigned char c : s)
    if ((c & 0xC0) != 0x80) ++n;
  return n;
}

std::string PadLabelTo(int n, int w, std::string_view text) {
  // A negative n gives no leading blanks. The blanks count toward the width, so n = 2 and w = 45
  // leave 43 characters for the trimmed text.
  std::string s(static_cast<std::size_t>(n > 0 ? n : 0), ' ');
  s += Trim(text);
  const int len = Utf8Length(s);
  if (len < w) s.append(static_cast<std::size_t>(w - len), ' ');
  return s;
}

std::string PadLabel45(int n, std::string_view text) { return PadLabelTo(n, 45, text); }
std::string PadLabel12(int n, std::string_view text) { return PadLabelTo(n, 12, text); }

std::string FormatG4(float xf) {
  const double x = xf;
  if (std::isnan(x)) return "NAN";
  if (std::isinf(x)) return x > 0 ? "INF" : "-INF";
  if (x == 0) return "0";
  // Round to 4 significant digits: d.dddE[+-]xx
  char buf[64];
  // Three digits after the point give four significant digits, rounded by to_chars: 123456 becomes
  // "1.235e+05", so digits = "1235" and e = 5.
  auto r = std::to_chars(buf, buf + sizeof buf, x, std::chars_format::scientific, 3);
  std::string sci(buf, r.ptr);
  const bool neg = sci[0] == '-';
  if (neg) sci.erase(0, 1);
  const auto epos = sci.find('e');
  std::string digits;
  for (std::size_t i = 0; i < epos; ++i)
    if (sci[i] != '.') digits += sci[i];
  int e = 0;
  // A leading '+' of the exponent is skipped before parsing, while a '-' is parsed as part of the
  // number.
  std::from_chars(sci.data() + epos + 1 + (sci[epos + 1] == '+' ? 1 : 0), sci.data() + sci.size(),
                  e);
  while (digits.size() > 1 && digits.back() == '0') digits.pop_back();
  // The rounded mantissa lies in [1, 10): the magnitude is below 1e-5 exactly when e <= -6.
  std::string out = neg ? "-" : "";
  // 123456 has e + 1 = 6 integer digits and is written "1.235E5"; 0.0000025 has e = -6 and becomes
  // "2.5E-6".
  if (e + 1 > 4 || e <= -6) {
    out += digits[0];
    if (digits.size() > 1) out += "." + digits.substr(1);
    out += "E";
    if (e < 0) out += "-";
    out += IntText(e < 0 ? -e : e);
    return out;
  }
  // Fixed notation: 12.5 gives digits "125" and e = 1, so two integer digits "12" followed by
  // ".5". 1000 gives "1", padded with zeros to "1000" and written with no point.
  if (e >= 0) {
    const std::size_t intDigits = static_cast<std::size_t>(e) + 1;
    std::string d = digits;
    if (d.size() < intDigits) d.append(intDigits - d.size(), '0');
    out += d.substr(0, intDigits);
    if (d.size() > intDigits) out += "." + d.substr(intDigits);
  } else {
    // For a negative e the value lies below 1: 0.00012 gives digits "12" and e = -4, so three
    // zeros follow "0." and the result is "0.00012".
    out += "0.";
    out.append(static_cast<std::size_t>(-e - 1), '0');
    out += digits;
  }
  return out;
}

std::string MonthText(const TReportCase& st, std::int32_t m) {
  // MonthName is indexed by the month number itself, so index 0 is never read here.
  return (m >= 1 && m <= 12) ? st.text.MonthName[m] : std::string();
}

// ---------------------------------------------------------------------------------
// Tables

namespace {

const std::string& Out(const TReportCase& st, Text n) { return st.text.Out(n); }
const std::string& In(const TReportCase& st, InText n) { return st.text.In(n); }
std::string FR(const TReportCase& st, float x) {
  // Formats with the run's digit option, then applies the decimal separator from the number
  // settings.
  return WithDecimalSeparator(FormatResult(st.opt.MoreDigits, x), st.numbers.DecimalSeparator);
}
float F(long double x) { return static_cast<float>(x); }

// Years of the run, within the arrays' reach.
int Years(const TReportCase& st) {
  const int n = st.sim.max_number_of_cycles;
  // Clamped to 1..100 so the hour ranges of the hourly tables stay inside the result arrays.
  return n < 1 ? 1 : (n > 100 ? 100 : n);
}

// Twelve rows of a month and two values, each shown in the display units.
void WriteMonthPairs(const TReportCase& st, TReportFile& f, const TMonthArray& a,
                     const TMonthArray& b, float (*shown)(units::System, float)) {
  const std::string& sep = st.csvSeparator;
  const units::System mf = DisplayUnits(st.opt);
  for (int m = 1; m <= 12; ++m) {
    f.Write("   " + MonthText(st, m) + "    " + sep);
    f.WriteW(FR(st, shown(mf, a[m])), 10);
    f.Write(" " + sep);
    f.WriteW(FR(st, shown(mf, b[m])), 10);
    f.Line();
  }
}

}  // namespace

void WriteMonthlyRateTable(const TReportCase& st, TReportFile& f) {
  const std::string& sep = st.csvSeparator;
  const auto& ld = st.load;
  f.Line(Out(st, Text::SpecificRateHeading) + " [" + st.units.UnitSpecRate + "]");
  const long double L = ToDisplayLength(DisplayUnits(st.opt), st.bh.BHDepth);
  const long double N = st.bh.NumBoreholes;
  // The three factors depend only on depth, borehole count and the SPF values. They are computed
  // once in long double, and each month multiplies its load by them; the cooling column is
  // negated.
  const float a = F(3.6e9L / (L * N * 2628000.0L));
  const float b = F(1000.0L * (static_cast<long double>(ld.SPF_Heat) - 1) / (L * N * ld.SPF_Heat));
  const float c = F(1000.0L * (static_cast<long double>(ld.SPF_Cool) + 1) / (L * N * ld.SPF_Cool));
  f.Line();
  // An empty separator means the text form, which writes one padded column heading; the CSV form
  // writes each column name between separators.
  if (sep.empty())
    f.Line(PadLabel45(2, Out(st, Text::SpecificRateColumns)));
  else
    f.Line(Out(st, Text::Month) + sep + Out(st, Text::BaseLoad) + sep + In(st, InText::PeakHeat) +
           sep + In(st, InText::PeakCool));
  for (int m = 1; m <= 12; ++m) {
    f.Write("   " + MonthText(st, m) + "         " + sep);
    f.WriteW(FR(st, F(static_cast<long double>(a) * ld.MonthlyGroundLoad[m])), 10);
    f.Write("   " + sep);
    f.WriteW(FR(st, F(static_cast<long double>(b) * ld.MonthlyHeatPeakLoad[m])), 10);
    f.Write("   " + sep);
    f.WriteW(FR(st, F(-static_cast<long double>(c) * ld.MonthlyCoolPeakLoad[m])), 10);
    f.Line();
  }
}

void WritePeakLoadTable(const TReportCase& st, TReportFile& f) {
  const std::string& sep = st.csvSeparator;
  const auto& ld = st.load;
  f.Line(Out(st, Text::PeakLoadHeading));
  f.Line();
  f.Line(PadLabel45(2, Out(st, Text::MonthlyPeakPowers) + " [" + st.units.UnitPeakPower + "]"));
  if (sep.empty())
    f.Line(PadLabel45(2, Out(st, Text::MonthlyPeakColumns)) + " [h]");
  else
    f.Line(Out(st, Text::Month) + sep + In(st, InText::PeakHeat) + sep + In(st, InText::Duration) +
           " [h]" + sep + In(st, InText::PeakCool) + sep + In(st, InText::Duration) + " [h]");
  for (int m = 1; m <= 12; ++m) {
    f.Write("   " + MonthText(st, m) + "     " + sep);
    f.WriteW(FR(st, ld.MonthlyHeatPeakLoad[m]), 10);
    f.Write("  " + sep);
    f.WriteW(FR(st, ld.MonthlyHeatDuration[m]), 10);
    f.Write("     " + sep);
    f.WriteW(FR(st, ld.MonthlyCoolPeakLoad[m]), 10);
    f.Write(" " + sep);
    f.WriteW(FR(st, ld.MonthlyCoolDuration[m]), 10);
    f.Line();
  }
}

void WriteHourlyRateTable(const TReportCase& st, TReportFile& f) {
  const std::string& sep = st.csvSeparator;
  const int N = Years(st);
  // The last simulated year: N = 2 gives hours 8761 to 17520.
  const int s = 8760 * (N - 1) + 1;
  const int e = 8760 * N;
  Ds(st.ui, "Mystart=" + IntText(s) + " GloEndHour=" + IntText(st.res.EndHour));
  // Both arrays start at zero, so a month's maximum is never below 0 and its minimum never above
  // 0.
  TMonthArray mx{}, mn{};
  const THourlyResults* hours = st.res.hoursIfAny();  // none: every hour 0
  for (int h = s; h <= e; ++h) {
    // Months are fixed blocks of 730 hours counted from hour 1: h = 731 falls in month 2, and h =
    // 8761 starts month 1 again.
    const int m = ((h - 1) / 730) % 12 + 1;
    const float v = hours ? hours->LoadPerMetre[h] : 0.0f;
    if (v >= mx[m]) mx[m] = v;
    if (v <= mn[m]) mn[m] = v;
  }
  f.Line(Out(st, Text::SpecificRateHeading) + " [" + st.units.UnitSpecRate + "]");
  f.Line();
  f.Line("   Year " + IntText(N) + "     " + sep + In(st, InText::PeakHeat) + "      " + sep +
         In(st, InText::PeakCool));
  WriteMonthPairs(st, f, mx, mn, ToDisplayLinearPower);
}

void WriteHourlyFluidTempTable(const TReportCase& st, TReportFile& f) {
  const std::string& sep = st.csvSeparator;
  const int N = Years(st);
  const int s = std::max(1, 8760 * (N - 1));
  Ds(st.ui, "Mystart=" + IntText(s) + " GloEndHour=" + IntText(st.res.EndHour));
  Ds(st.ui, st.run.SolveCancelled ? "SimulCancelled" : "not SimulCancelled");
  TMonthArray mn{}, mx{};
  // Unlike the rate table, these start at the far ends, so the true extremes are found even when
  // every temperature of a month is above or below zero.
  mn.fill(1e20f);
  mx.fill(-1e20f);
  const THourlyResults* hours = st.res.hoursIfAny();  // none: every hour 0
  // For N = 1 the hours 1 to 8759 are read; months come from i / 730, so i = 730 already counts as
  // month 2.
  for (int i = s; i <= 8760 * N - 1; ++i) {
    const int m = (i / 730) % 12 + 1;
    const float v = hours ? hours->HourlyTf[i] : 0.0f;
    if (v >= mx[m]) mx[m] = v;
    if (v <= mn[m]) mn[m] = v;
  }
  f.Line(" MIN/MAX FLUID TEMPERATURES");
  f.Line();
  f.Line("   Year " + IntText(N) + "    " + sep + "Tf_min     " + sep + "Tf_max");
  // The minimum comes first and the maximum second, matching the Tf_min and Tf_max heading.
  WriteMonthPairs(st, f, mn, mx, ToDisplayTemperature);
}

}  // namespace jyx
