#include "engine/hourlyfiles.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <iterator>
#include <memory>

#include "engine/ansitext.h"
#include "engine/engineui.h"
#include "engine/filereader.h"
#include "engine/format.h"
#include "engine/hourlyloads.h"
#include "engine/textreader.h"
#include "engine/textutil.h"
#include "engine/units.h"

namespace jyx {

namespace {

constexpr float kBtuPerWatt = units::kBtuPerWattF;  // W -> Btu/h of the load files
constexpr float kWattPerBtu = units::kWattPerBtuF;

/// line begins with key (upper case), letter case ignored.
bool StartsWithNoCase(std::string_view line, std::string_view key) {
  if (line.size() < key.size()) return false;
  for (std::size_t i = 0; i < key.size(); ++i) {
    const char c = line[i];
    if ((c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c) != key[i]) return false;
  }
  return true;
}

/// A number as the load files write it: optional sign, digits, a decimal point (or the
/// system's decimal separator), an optional exponent; nothing else.
/// A plain decimal such as "-2.375" (a sign, at most 15 digits around one point, no
/// exponent) read at once: the digits as a whole number are exact in a double and so is
/// the power of ten, and one division rounds correctly, to the double from_chars gives.
bool PlainDecimal(std::string_view t, double& v) {
  static constexpr double kPow10[16] = {1e0, 1e1, 1e2,  1e3,  1e4,  1e5,  1e6,  1e7,
                                        1e8, 1e9, 1e10, 1e11, 1e12, 1e13, 1e14, 1e15};
  std::size_t i = t.size() > 0 && t[0] == '-' ? 1 : 0;
  std::uint64_t m = 0;
  int digits = 0, decimals = -1;
  for (; i < t.size(); ++i) {
    const char c = t[i];
    if (c >= '0' && c <= '9') {
      if (++digits > 15) return false;
      m = m * 10 + static_cast<std::uint64_t>(c - '0');
      if (decimals >= 0) ++decimals;
    } else if (c == '.' && decimals < 0) {
      decimals = 0;
    } else {
      return false;
    }
  }
  if (digits == 0) return false;
  v = static_cast<double>(m) / kPow10[decimals > 0 ? decimals : 0];
  if (t[0] == '-') v = -v;
  return true;
}

std::optional<double> ReadNumberText(std::string_view text, char decimalSeparator) {
  std::string copy;
  std::string_view t = TrimView(text);
  if (decimalSeparator != '.' && t.find(decimalSeparator) != std::string_view::npos) {
    copy.assign(t);
    std::replace(copy.begin(), copy.end(), decimalSeparator, '.');
    t = copy;
  }
  if (t.empty()) return std::nullopt;
  std::size_t b = 0;
  if (t[0] == '+') {
    b = 1;
    if (t.size() > 1 && t[1] == '-') return std::nullopt;
  }
  double v = 0;
  if (b == 0 && PlainDecimal(t, v)) return v;
  const char* first = t.data() + b;
  const char* last = t.data() + t.size();
  const auto r = std::from_chars(first, last, v, std::chars_format::general);
  if (r.ec != std::errc() || r.ptr != last || !std::isfinite(v)) return std::nullopt;
  return v;
}

/// x rounded to the nearest integer, halves to the even one, within +-1e15.
long long RoundEven(double x) {
  x = std::clamp(x, -1e15, 1e15);
  return static_cast<long long>(std::nearbyint(x));
}

/// A count of hours for a note: the whole number, or (beyond 1E15, where a double no
/// longer tells single hours apart) its six leading digits as 1.23457E20.
std::string CountText(double n) {
  if (n < 1e15) return IntText(static_cast<std::int64_t>(n));
  char buf[32];
  std::snprintf(buf, sizeof buf, "%.6G", n);
  std::string t = buf;
  const auto e = t.find("E+");
  if (e != std::string::npos) t.erase(e + 1, 1);
  return t;
}

/// The order of day, month and year in a date format: the first occurrence of each letter.
bool DateOrder(std::string_view format, int order[3]) {
  int n = 0;
  bool seen[3] = {false, false, false};  // d, m, y
  for (char c : format) {
    const char l = static_cast<char>(c >= 'A' && c <= 'Z' ? c - 'A' + 'a' : c);
    const int k = l == 'd' ? 0 : l == 'm' ? 1 : l == 'y' ? 2 : -1;
    if (k < 0 || seen[k]) continue;
    seen[k] = true;
    order[n++] = k;
  }
  return n == 3;
}

bool LeapYear(int y) { return (y % 4 == 0 && y % 100 != 0) || y % 400 == 0; }

int DaysInMonth(int y, int m) {
  static constexpr int kDays[12] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
  return m == 2 && LeapYear(y) ? 29 : kDays[m - 1];
}

/// Days from 1 January 1970 to the date (proleptic Gregorian calendar).
long long DaysFromCivil(int y, int m, int d) {
  y -= m <= 2 ? 1 : 0;
  const long long era = (y >= 0 ? y : y - 399) / 400;
  const long long yoe = y - era * 400;
  const long long doy = (153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + d - 1;
  const long long doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
  return era * 146097 + doe - 719468;
}

std::string TwoDigits(int v) { return (v < 10 ? "0" : "") + IntText(v); }

/// The lines of a text one after the other, without their ends (CR LF, LF or a lone CR);
/// a line end at the very end starts no other line.
class LineCursor {
 public:
  explicit LineCursor(std::string_view text) : t_(text) {}
  bool next(std::string_view& line) {
    if (pos_ >= t_.size()) return false;
    const std::size_t start = pos_;
    std::size_t i = start;
    while (i < t_.size() && t_[i] != '\n' && t_[i] != '\r') ++i;
    line = t_.substr(start, i - start);
    if (i < t_.size() && t_[i] == '\r' && i + 1 < t_.size() && t_[i + 1] == '\n') ++i;
    pos_ = i + 1;
    return true;
  }

 private:
  std::string_view t_;
  std::size_t pos_ = 0;
};

/// The reading of one file: its lines, settings and what it found so far.
class Reader {
 public:
  Reader(std::string fileName, LoadFileKind kind, const TLoadFileSettings& st)
      : name_(std::move(fileName)), kind_(kind), st_(st) {
    dateFormat_ = st.dateFormat;
    dateSep_ = st.dateSeparator;
  }

  TLoadFileResult run(std::string_view text);

 private:
  std::string name_;
  LoadFileKind kind_;
  const TLoadFileSettings& st_;
  TLoadFileResult r_;
  std::string dateFormat_;
  char dateSep_;
  double factor_ = 1;
  double unitFactor_ = 1;
  bool plain_ = true;  // factor_ and unitFactor_ are both 1
  void setFactors(double factor, double unit) {
    factor_ = factor;
    unitFactor_ = unit;
    plain_ = factor == 1 && unit == 1;
  }
  int lineNo_ = 0;
  bool failed_ = false;
  bool anyData_ = false;
  int firstDataLine_ = 0, lastDataLine_ = 0;  // lines (from 1) of the first and last value
  /// The current line gave a value.
  void dataLine() {
    if (!anyData_) firstDataLine_ = lineNo_;
    anyData_ = true;
    lastDataLine_ = lineNo_;
  }
  void afterRunNote();
  // type 1
  long long index_ = 0;
  long long highestIndex_ = 0;  // the highest running index a value reached
  bool haveBase_ = false;
  int baseYear_ = 0;
  // type 1: DATE lines that go back in time (the first one's line, hours and text)
  int backLine_ = 0, backLines_ = 0;
  long long backFrom_ = 0, backTo_ = 0;
  std::string backDate_;
  void dateNotes();
  // type 2: the slots of each line, filled at the end (a later line wins)
  struct Span {
    long long from, to;
    float x;
  };
  std::vector<Span> spans_;
  long long highest_ = 0;
  void fillSpans();

  void trace(const std::string& t) { r_.trace.push_back(t); }
  void fail(LoadFileMessageKind k, std::string text, bool dateHelp = false) {
    r_.message = TLoadFileMessage{k, std::move(text), dateHelp};
    r_.line = lineNo_;
    failed_ = true;
  }
  std::string where() const {
    return "Error in load file " + name_ + ", line " + IntText(lineNo_) + ": ";
  }
  void numberError(std::string_view text) {
    fail(LoadFileMessageKind::Plain,
         where() + "\"" + std::string(text) + "\" is not a valid number.");
  }
  void dateError(std::string_view date) {
    const std::string lfcr = "\n\r";
    fail(LoadFileMessageKind::Plain,
         "\"" + std::string(date) + "\" is not a valid date format, see help" + lfcr + lfcr +
             "Current date format : \"" + dateFormat_ + "\"" + lfcr +
             "Current date separator : \"" + std::string(1, dateSep_) + "\"",
         true);
  }
  std::optional<double> number(std::string_view text) {
    auto v = ReadNumberText(text, st_.decimalSeparator);
    if (!v) numberError(TrimView(text));
    return v;
  }
  /// The load stored for value v of the text: v as a 32-bit float times the factor and
  /// the unit factor. A value that does not fit a 32-bit float, or a load beyond
  /// kMaxHourlyFileLoad, stops the read.
  std::optional<float> load(double v, std::string_view text) {
    const float f = static_cast<float>(v);
    // Without a factor the float itself is the load (the product would be the same).
    const long double x =
        plain_ ? static_cast<long double>(f) : static_cast<long double>(f) * factor_ * unitFactor_;
    if (std::isfinite(f) && std::fabs(x) <= kMaxHourlyFileLoad) return static_cast<float>(x);
    loadError(f, x, text);
    return std::nullopt;
  }
  [[gnu::noinline]] void loadError(float f, long double x, std::string_view text) {
    if (!std::isfinite(f)) {
      fail(LoadFileMessageKind::Plain,
           where() + "the value " + std::string(TrimView(text)) + " is too large for a load.");
      return;
    }
    std::string t = where() + "the value " + std::string(TrimView(text));
    if (factor_ != 1 || unitFactor_ != 1) {
      char buf[32];
      std::snprintf(buf, sizeof buf, "%.7g", static_cast<double>(x));
      t += std::string(" (") + buf + " as a load)";
    }
    fail(LoadFileMessageKind::Plain,
         t + " lies outside -1E9 .. 1E9, beyond any load a borehole field can carry.");
  }
  /// Counts n slots beyond the array dropped by the current line.
  void dropBeyond(double n) {
    if (n <= 0) return;
    r_.droppedBeyond += n;
    if (lastBeyondLine_ != lineNo_ && r_.droppedBeyondLines++ == 0) r_.droppedBeyondLine = lineNo_;
    lastBeyondLine_ = lineNo_;
  }
  int lastBeyondLine_ = 0;
  /// Stores load x in array a, slot k.
  void store(int a, long long k, float x) {
    if (k < 1) return;
    if (k > kLoadFileLastSlot) {
      if (a == 0) dropBeyond(1);
      return;
    }
    r_.values[a][static_cast<std::size_t>(k)] = x;
  }

  bool typeRow(const std::string& row);
  void keywordFormat(std::string_view line);
  void keywordSeparator(std::string_view line);
  bool dateHour(std::string_view date, std::string_view hourText, long long& hours);
  void type1(std::string_view line);
  void value1(std::string_view line);
  void type2(std::string_view line);
  void type3(std::string_view line);
};

bool Reader::typeRow(const std::string& row) {
  const char c = row.empty() ? '\0' : row[0];
  const bool ok = kind_ == LoadFileKind::Type3 ? c == '3' : (c == '1' || c == '2');
  if (!ok) {
    const std::string q = "\"", crlf = "\r\n";
    std::string t =
        "Error in load file " + q + name_ + q + ". First row should give type:  " + crlf;
    if (kind_ == LoadFileKind::Type3)
      t += q + "3" + q + ": Date q_h q_c q_dhw" + crlf;
    else
      t += q + "1" + q + ": q" + crlf + "or" + crlf + q + "2" + q + ": t q [duration] (optional)" +
           crlf;
    t +=
        crlf + IntText(static_cast<long long>(row.size())) + " Error string: " + q + row + q + crlf;
    fail(LoadFileMessageKind::Information, t);
    return false;
  }
  r_.type = c - '0';
  std::string cut = row.substr(0, row.find('%'));
  std::replace(cut.begin(), cut.end(), '\t', ' ');
  const std::string_view t = TrimView(cut);
  const auto blank = t.find(' ');
  if (blank != std::string_view::npos) {
    std::string_view rest = TrimView(t.substr(blank + 1));
    rest = rest.substr(0, rest.find(' '));
    const auto f = number(rest);
    if (!f) return false;
    setFactors(*f == 0 ? 1 : *f, unitFactor_);
  }
  return true;
}

/// The text after a keyword of n characters, trimmed; only what follows a blank in it.
std::string_view KeywordValue(std::string_view line, std::size_t n) {
  std::string_view v = line.size() > n ? TrimView(line.substr(n)) : std::string_view();
  const auto blank = v.find(' ');
  if (blank != std::string_view::npos) v = TrimView(v.substr(blank + 1));
  return v;
}

void Reader::keywordFormat(std::string_view line) {
  dateFormat_ = std::string(KeywordValue(line, 10));
  trace("Date format :" + dateFormat_);
}

void Reader::keywordSeparator(std::string_view line) {
  const std::string_view v = KeywordValue(line, 13);
  if (!v.empty()) dateSep_ = v[0];
  trace("Date separator :" + std::string(1, dateSep_));
}

/// Hours from the file's base to a date and hour; the first date sets the base.
bool Reader::dateHour(std::string_view date, std::string_view hourText, long long& hours) {
  const auto d = ParseLoadDate(date, dateFormat_, dateSep_);
  if (!d) {
    dateError(date);
    return false;
  }
  long long h = 0;
  if (!TrimView(hourText).empty()) {
    const auto v = number(hourText);
    if (!v) return false;
    h = RoundEven(*v);
  }
  if (h < 0 || h > 23) {
    fail(LoadFileMessageKind::Plain,
         where() + "the hour " + std::string(TrimView(hourText)) + " is not between 0 and 23.");
    return false;
  }
  if (!haveBase_) {
    haveBase_ = true;
    baseYear_ = d->year;
  }
  hours = HoursSinceYearStart(baseYear_, *d, static_cast<int>(h));
  if (hours < 0) {
    fail(LoadFileMessageKind::Plain, where() + "the date " + std::string(date) +
                                         " lies before 1 January " + IntText(baseYear_) +
                                         ", the start of the file's first date.");
    return false;
  }
  return true;
}

void Reader::type1(std::string_view line) {
  // A keyword begins with a letter; a value seldom does (a line of values is the rule).
  const char c0 = line[0];
  const bool letter = (c0 >= 'A' && c0 <= 'Z') || (c0 >= 'a' && c0 <= 'z');
  if (!letter) return value1(line);
  if (StartsWithNoCase(line, "DATEFORMAT")) return keywordFormat(line);
  if (StartsWithNoCase(line, "DATESEPARATOR")) return keywordSeparator(line);
  if (StartsWithNoCase(line, "DATE")) {
    const std::string_view rest = line.size() > 4 ? TrimView(line.substr(4)) : std::string_view();
    const auto blank = rest.find(' ');
    const std::string_view date = rest.substr(0, blank);
    std::string_view hour =
        blank == std::string_view::npos ? std::string_view() : TrimView(rest.substr(blank + 1));
    hour = hour.substr(0, hour.find(':'));
    long long hours = 0;
    if (!dateHour(date, hour, hours)) return;
    if (hours < index_ && backLines_++ == 0) {
      backLine_ = lineNo_;
      backFrom_ = index_;
      backTo_ = hours;
      backDate_ = std::string(TrimView(rest));
    }
    index_ = hours;
    const TLoadDate d = *ParseLoadDate(date, dateFormat_, dateSep_);
    const long long hh = hours - HoursSinceYearStart(baseYear_, d, 0);
    trace(name_ + " start date used: " + IntText(d.year) + "-" + TwoDigits(d.month) + "-" +
          TwoDigits(d.day) + " " + TwoDigits(static_cast<int>(hh)) + ":00" +
          " (hour index: " + IntText(index_) + ")");
    return;
  }
  value1(line);
}

void Reader::value1(std::string_view line) {
  const auto v = number(line);
  if (!v) return;
  // The common value (no factor, well within the bounds) stored at once; any other
  // goes through load's checks and messages.
  const float f = static_cast<float>(*v);
  std::optional<float> x;
  if (plain_ && std::fabs(f) <= static_cast<float>(kMaxHourlyFileLoad))
    x = f;
  else
    x = load(*v, line);
  if (!x) return;
  dataLine();
  ++index_;
  highestIndex_ = std::max(highestIndex_, index_);
  store(0, index_, *x);
}

/// What DATE lines that go back in time did: the values after them take hours that
/// earlier values had, and with net loads the file ends at its count, so the hours read
/// beyond it are not filled.
void Reader::dateNotes() {
  if (backLines_ == 0) return;
  std::string note = "Load file " + name_ + ", line " + IntText(backLine_);
  if (backLines_ > 1) note += " and " + IntText(backLines_ - 1) + " more line(s)";
  note += ": DATE " + backDate_ + " goes back in time, from hour " + IntText(backFrom_) +
          " to hour " + IntText(backTo_) + "; the values after it take hours " +
          IntText(backTo_ + 1) + " and on again";
  const long long count = index_, highest = std::min<long long>(highestIndex_, kLoadFileLastSlot);
  if (st_.countEndsHours && count < highest)
    note += ", and the file ends at hour " + IntText(count) + ": hours " + IntText(count + 1) +
            " .. " + IntText(highest) + " are not filled.";
  else
    note += ".";
  trace(note);
  r_.notes.push_back(note);
}

/// A file whose values all lie after the run's last hour gives the run no load: say so,
/// rather than run as if there were no file.
void Reader::afterRunNote() {
  const long long end = st_.runLastHour;
  if (end < 1) return;
  const int arrays = kind_ == LoadFileKind::Type3 ? 3 : 1;
  bool after = false;
  for (int a = 0; a < arrays; ++a) {
    const std::vector<float>& v = r_.values[a];
    const long long top = static_cast<long long>(v.size()) - 1;
    for (long long k = 1; k <= top; ++k) {
      if (v[static_cast<std::size_t>(k)] < kMissingBelow) continue;
      if (k <= end) return;  // a value within the run
      after = true;
      break;
    }
  }
  if (!after) return;
  std::string note = "Load file " + name_ + ", line";
  note += firstDataLine_ == lastDataLine_
              ? " " + IntText(firstDataLine_)
              : "s " + IntText(firstDataLine_) + " to " + IntText(lastDataLine_);
  note += ": every value lies after hour " + IntText(end) +
          ", the last hour of the run; the file gives the run no load.";
  trace(note);
  r_.notes.push_back(note);
}

void Reader::type2(std::string_view line) {
  std::vector<std::string_view> tok;
  std::size_t i = 0;
  while (i < line.size() && tok.size() < 3) {
    while (i < line.size() && line[i] == ' ') ++i;
    const std::size_t b = i;
    while (i < line.size() && line[i] != ' ') ++i;
    if (i > b) tok.push_back(line.substr(b, i - b));
  }
  auto hoursOf = [&](std::string_view t, const char* what, double& out) {
    out = TextToHours(std::string(t));
    if (out <= -1e25) {
      fail(LoadFileMessageKind::Plain, where() + std::string(t) + " is not a valid time string.");
      return false;
    }
    if (!(std::fabs(out) <= kMaxLoadFileHours)) {
      fail(LoadFileMessageKind::Plain, where() + "the " + what + " " + std::string(t) +
                                           " lies beyond 1E38 hours, no time a load file means.");
      return false;
    }
    return true;
  };
  double t = 0;
  if (!hoursOf(tok[0], "time", t)) return;
  const std::string_view qText = tok.size() > 1 ? tok[1] : std::string_view();
  const auto q = number(qText);
  if (!q) return;
  const auto x = load(*q, qText);
  if (!x) return;
  // Whole hours in doubles: exact up to 2^53, and beyond that every double is whole.
  double D = 0;
  if (tok.size() > 2) {
    double d = 0;
    if (!hoursOf(tok[2], "duration", d)) return;
    const double rd = std::nearbyint(d);
    D = rd > 0 ? rd - 1 : rd;
  }
  dataLine();
  const double k = std::nearbyint(t) + 1;
  if (D < 0) return;
  const double last = k + D;
  // Slots before the first hour and beyond the array are dropped, not written.
  if (k < 1) {
    r_.droppedBefore += std::min(last, 0.0) - k + 1;
    if (r_.droppedBeforeLines++ == 0) r_.droppedBeforeLine = lineNo_;
  }
  if (last > kLoadFileLastSlot) dropBeyond(last - std::max<double>(k, kLoadFileLastSlot + 1) + 1);
  const double from = std::max<double>(k, 1);
  const double to = std::min<double>(last, kLoadFileLastSlot);
  if (to >= from) {
    spans_.push_back({static_cast<long long>(from), static_cast<long long>(to), *x});
    highest_ = std::max(highest_, static_cast<long long>(to));
  }
}

/// Writes the type-2 spans, the last line first, each slot once: a slot already written
/// by a later line is skipped by a jump to the next free slot, so the cost follows the
/// slots filled and the lines, not the lines' durations.
void Reader::fillSpans() {
  if (spans_.empty()) return;
  std::vector<int> next(static_cast<std::size_t>(kLoadFileLastSlot) + 2);
  for (std::size_t i = 0; i < next.size(); ++i) next[i] = static_cast<int>(i);
  auto freeFrom = [&](int k) {
    int root = k;
    while (next[static_cast<std::size_t>(root)] != root)
      root = next[static_cast<std::size_t>(root)];
    while (next[static_cast<std::size_t>(k)] != root) {
      const int up = next[static_cast<std::size_t>(k)];
      next[static_cast<std::size_t>(k)] = root;
      k = up;
    }
    return root;
  };
  std::vector<float>& v = r_.values[0];
  for (auto it = spans_.rbegin(); it != spans_.rend(); ++it) {
    const int to = static_cast<int>(it->to);
    for (int k = freeFrom(static_cast<int>(it->from)); k <= to; k = freeFrom(k + 1)) {
      v[static_cast<std::size_t>(k)] = it->x;
      next[static_cast<std::size_t>(k)] = k + 1;
    }
  }
}

void Reader::type3(std::string_view line) {
  if (StartsWithNoCase(line, "DATEFORMAT")) return keywordFormat(line);
  if (StartsWithNoCase(line, "DATESEPARATOR")) return keywordSeparator(line);
  std::string_view head, values;
  const auto colon = line.find(':');
  if (colon != std::string_view::npos) {
    head = line.substr(0, colon);
    values = colon + 3 < line.size() ? line.substr(colon + 3) : std::string_view();
  } else {
    const auto blank = line.find(' ');
    if (blank == std::string_view::npos) {
      head = line;
    } else {
      head = line.substr(0, std::min(line.size(), blank + 3));
      values = blank + 3 < line.size() ? line.substr(blank + 3) : std::string_view();
    }
  }
  head = TrimView(head);
  const auto hb = head.find(' ');
  const std::string_view date = head.substr(0, hb);
  const std::string_view hour =
      hb == std::string_view::npos ? std::string_view() : head.substr(hb + 1);
  long long hours = 0;
  if (!dateHour(date, hour, hours)) return;
  const long long slot = hours + 1;

  std::vector<std::string_view> tok;
  std::size_t i = 0;
  while (i < values.size()) {
    while (i < values.size() && values[i] == ' ') ++i;
    const std::size_t b = i;
    while (i < values.size() && values[i] != ' ') ++i;
    if (i > b) tok.push_back(values.substr(b, i - b));
  }
  if (tok.empty() ||
      (tok[0][0] != 'X' && tok[0][0] != 'x' && !ReadNumberText(tok[0], st_.decimalSeparator))) {
    fail(LoadFileMessageKind::Plain, "\"" + std::string(line) + "\" is not ok!");
    return;
  }
  float x[3] = {};
  for (std::size_t a = 0; a < 3 && a < tok.size(); ++a) {
    if (tok[a][0] == 'X' || tok[a][0] == 'x') continue;
    const auto v = number(tok[a]);
    if (!v) return;
    const auto l = load(*v, tok[a]);
    if (!l) return;
    x[a] = *l;
  }
  for (std::size_t a = 0; a < 3 && a < tok.size(); ++a)
    if (tok[a][0] != 'X' && tok[a][0] != 'x') store(static_cast<int>(a), slot, x[a]);
  dataLine();
  r_.count = static_cast<std::int32_t>(std::clamp<long long>(slot, 0, 1LL << 30));
}

TLoadFileResult Reader::run(std::string_view text) {
  trace("Date format initially :" + dateFormat_ + " " + std::string(1, dateSep_));
  const int arrays = kind_ == LoadFileKind::Type3 ? 3 : 1;
  for (int a = 0; a < arrays; ++a)
    r_.values[a].assign(static_cast<std::size_t>(THourArray::count), kMissingHour);

  // The lines are read one after the other from the text, never all held apart: a file
  // at the size cap has millions of them.
  LineCursor lines(text);
  std::string_view raw;
  bool more = false;
  int n = 0;  // lines taken so far
  auto advance = [&] {
    more = lines.next(raw);
    if (more) ++n;
  };
  advance();
  while (more) {
    const std::string_view t = TrimView(raw);
    if (!t.empty() && t[0] != '%') break;
    advance();
  }
  if (more) {
    lineNo_ = n;
    if (!typeRow(std::string(TrimView(raw)))) return std::move(r_);
    advance();
  }
  if (st_.englishUnits) {
    setFactors(factor_, kBtuPerWatt);
    trace("BTU convert=" + FormatNumber(unitFactor_, false));
  }
  bool inBlock = false;
  std::string cut;
  for (; more && !failed_; advance()) {
    lineNo_ = n;
    const std::string_view t = TrimView(raw);
    if (st_.debug) trace(std::string(t));
    if (inBlock) {
      if (!t.empty() && t[0] == '}') inBlock = false;
      continue;
    }
    if (t.empty()) continue;
    if (t[0] == '{') {
      inBlock = true;
      continue;
    }
    if (t[0] == '}') continue;
    if (t[0] == '%') {
      trace("comment: " + std::string(t));
      continue;
    }
    if (StartsWithNoCase(t, "BTU")) {
      setFactors(factor_, st_.englishUnits ? 1.0 : kWattPerBtu);
      trace("BTU/ft unit used for file");
      trace("BTU convert=" + FormatNumber(unitFactor_, false));
      continue;
    }
    // Only a line with a comment or a tab is copied to be cut and mended.
    std::string_view line = t.substr(0, t.find('%'));
    if (line.find('\t') != std::string_view::npos) {
      cut.assign(line);
      std::replace(cut.begin(), cut.end(), '\t', ' ');
      line = cut;
    }
    line = TrimView(line);
    if (line.empty()) continue;
    if (r_.type == 1) type1(line);
    if (r_.type == 2) type2(line);
    if (r_.type == 3) type3(line);
  }
  if (failed_) return std::move(r_);
  if (!anyData_) {
    lineNo_ = n;
    fail(LoadFileMessageKind::Information, "Error in load file " + name_ + ". No valid rows.");
    return std::move(r_);
  }
  if (r_.type == 1) r_.count = static_cast<std::int32_t>(std::min<long long>(index_, 1LL << 30));
  if (r_.type == 2) {
    fillSpans();
    r_.count = static_cast<std::int32_t>(highest_);
  }
  if (haveBase_) r_.calendarYear = baseYear_;
  // Lines that lost hours, by the first such line and how many more there were.
  auto dropNote = [&](double hours, int line, int lines, const std::string& where) {
    if (hours <= 0) return;
    std::string note = "Load file " + name_ + ", line " + IntText(line);
    if (lines > 1) note += " and " + IntText(lines - 1) + " more line(s)";
    note += ": " + CountText(hours) + " hour(s) " + where + " were left out.";
    trace(note);
    r_.notes.push_back(note);
  };
  dropNote(r_.droppedBefore, r_.droppedBeforeLine, r_.droppedBeforeLines,
           "before the first hour of the simulation");
  dropNote(r_.droppedBeyond, r_.droppedBeyondLine, r_.droppedBeyondLines,
           "beyond hour " + IntText(kLoadFileLastSlot) + " (the end of 100 years)");
  if (r_.type == 1) dateNotes();
  afterRunNote();
  trace("Load file read: " + name_ + " count:" + IntText(r_.count) +
        " filetype:" + IntText(r_.type));
  r_.ok = true;
  return std::move(r_);
}

/// Shows a reader's trace and message. With debug the trace window shows only this
/// file's lines, and comes up when the read failed.
void Report(EngineUi& ui, const TLoadFileResult& r, bool debug) {
  if (debug) ui.traceLines().traceClear();
  for (const std::string& t : r.trace) ui.traceLines().traceLine(t);
  if (r.ok) return;
  if (debug) ui.traceLines().traceShow();
  if (r.message) {
    const MsgKind k =
        r.message->kind == LoadFileMessageKind::Information ? MsgKind::Information : MsgKind::Plain;
    ui.messages().messageBox(k, MsgButtons::Ok, r.message->text);
    if (r.message->dateHelp) ui.traceLines().showDateFormatHelp();
  }
}

void CopyValues(const std::vector<float>& from, THourArray& to) {
  std::copy(from.begin(), from.end(), to.data());
}

}  // namespace

std::optional<TLoadDate> ParseLoadDate(std::string_view text, std::string_view format,
                                       char separator) {
  int order[3];
  if (!DateOrder(format, order)) return std::nullopt;
  text = TrimView(text);
  int part[3] = {0, 0, 0};
  int digits[3] = {0, 0, 0};
  int n = 0;
  for (char c : text) {
    if (c == separator) {
      if (++n > 2) return std::nullopt;
      continue;
    }
    if (c < '0' || c > '9' || digits[n] >= 4) return std::nullopt;
    part[n] = part[n] * 10 + (c - '0');
    ++digits[n];
  }
  if (n != 2 || digits[0] == 0 || digits[1] == 0 || digits[2] == 0) return std::nullopt;
  TLoadDate d;
  for (int i = 0; i < 3; ++i) {
    if (order[i] == 0) d.day = part[i];
    if (order[i] == 1) d.month = part[i];
    if (order[i] == 2) {
      d.year = part[i];
      if (digits[i] <= 2) d.year += d.year < 50 ? 2000 : 1900;
    }
  }
  if (d.year < 1 || d.month < 1 || d.month > 12 || d.day < 1 ||
      d.day > DaysInMonth(d.year, d.month))
    return std::nullopt;
  return d;
}

long long HoursSinceYearStart(int baseYear, const TLoadDate& d, int hour) {
  return (DaysFromCivil(d.year, d.month, d.day) - DaysFromCivil(baseYear, 1, 1)) * 24 + hour;
}

TLoadDate LoadDateAfterHours(int baseYear, long long hours, int& hourOfDay) {
  const long long days = hours >= 0 ? hours / 24 : -((-hours + 23) / 24);
  hourOfDay = static_cast<int>(hours - days * 24);
  // Days since 1 January 1970 back to the civil date (proleptic Gregorian calendar).
  const long long z = DaysFromCivil(baseYear, 1, 1) + days + 719468;
  const long long era = (z >= 0 ? z : z - 146096) / 146097;
  const long long doe = z - era * 146097;
  const long long yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
  const long long doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
  const long long mp = (5 * doy + 2) / 153;
  TLoadDate d;
  d.day = static_cast<int>(doy - (153 * mp + 2) / 5 + 1);
  d.month = static_cast<int>(mp < 10 ? mp + 3 : mp - 9);
  d.year = static_cast<int>(yoe + era * 400 + (d.month <= 2 ? 1 : 0));
  return d;
}

TLoadFileResult ReadLoadFileText(std::string_view text, const std::string& fileName,
                                 LoadFileKind kind, const TLoadFileSettings& settings) {
  // UTF-8 (with or without its mark) is read where it lies; only Windows-1252 text is
  // converted first.
  if (text.size() >= 3 && text.substr(0, 3) == "\xEF\xBB\xBF") text.remove_prefix(3);
  std::string decoded;
  const bool ascii = std::all_of(
      text.begin(), text.end(), [](char c) { return (static_cast<unsigned char>(c) & 0x80) == 0; });
  if (!ascii && !IsValidUtf8(text)) {
    decoded = AnsiToUtf8(text);
    text = decoded;
  }
  return Reader(fileName, kind, settings).run(text);
}

TLoadFileResult ReadLoadFile(const std::string& folder, const std::string& name, LoadFileKind kind,
                             const TLoadFileSettings& settings) {
  const std::string path = folder + name;
  // "Could not find load file" for a file that is not there; one that is there but cannot
  // be read (no permission, a folder, a named pipe or a device in its place) says so, with
  // the system's reason.
  auto notRead = [&](const FileError& e) {
    TLoadFileResult r;
    r.message = TLoadFileMessage{LoadFileMessageKind::Information,
                                 (e.kind == FileErrorKind::Missing ? "Could not find load file "
                                                                   : "Could not read load file ") +
                                     folder + name + ReasonSuffix(e),
                                 false};
    return r;
  };
  std::string text;
  const FileError e = ReadFileBytes(path, kMaxLoadFileBytes, text);
  if (e.kind == FileErrorKind::TooLarge) {
    TLoadFileResult r;
    r.message = TLoadFileMessage{
        LoadFileMessageKind::Information,
        "Error in load file " + name + ". The file is larger than " +
            IntText(static_cast<std::int64_t>(kMaxLoadFileBytes / (1024 * 1024))) + " MB.",
        false};
    return r;
  }
  if (e) return notRead(e);
  return ReadLoadFileText(text, name, kind, settings);
}

TLoadFileSettings LoadFileSettingsOf(const TRunOptions& o) {
  TLoadFileSettings st;
  st.englishUnits = o.EnglishUnits;
  st.dateFormat = o.LoadFileDateFormat;
  st.dateSeparator = o.LoadFileDateSeparator;
  st.decimalSeparator = o.LoadFileDecimalSeparator;
  st.debug = o.LoadFileDebug;
  return st;
}

namespace {

/// What the files of one option said besides their values: the notes, and the calendar
/// their hours share (the year of their first date; 0 when a file names no date or two
/// files start in different years).
struct FilesRead {
  std::vector<std::string> notes;
  std::int32_t calendarYear = 0;
  int files = 0;
  void add(const TLoadFileResult& r) {
    notes.insert(notes.end(), r.notes.begin(), r.notes.end());
    calendarYear = files++ == 0 || calendarYear == r.calendarYear ? r.calendarYear : 0;
  }
};

bool ReadFile12(const std::string& folder, const TLoadFileSettings& read, const std::string& name,
                THourArray& arr, std::int32_t& count, FilesRead& said, EngineUi& ui) {
  const TLoadFileResult r = ReadLoadFile(folder, name, LoadFileKind::Type12, read);
  Report(ui, r, read.debug);
  if (!r.ok) return false;
  CopyValues(r.values[0], arr);
  count = r.count;
  said.add(r);
  return true;
}

}  // namespace

bool FileRead_File12(THourlyLoads& loads, const std::string& folder, const TLoadFileSettings& read,
                     const std::string& name, THourArray& arr, std::int32_t& count, EngineUi& ui) {
  FilesRead said;
  if (!ReadFile12(folder, read, name, arr, count, said, ui)) return false;
  loads.LoadFileNotes.insert(loads.LoadFileNotes.end(), said.notes.begin(), said.notes.end());
  return true;
}

namespace {

/// The settings of a read for a run of sim: the run's last hour judged.
TLoadFileSettings ForRun(TLoadFileSettings read, const TSimSettings& sim) {
  read.runLastHour = 8760LL * std::max(sim.max_number_of_cycles, 0);
  return read;
}

}  // namespace

bool FileRead_q(THourlyLoads& loads, const TSimSettings& sim, const TLoadFileSettings& runRead,
                EngineUi& ui) {
  if (!sim.hourly.ReadFiles) return true;
  FilesRead said;
  const TLoadFileSettings read = ForRun(runRead, sim);
  TLoadFileSettings net = read;
  net.countEndsHours = true;  // the series takes the file's hours up to its count
  if (!ReadFile12(sim.HourlyDir, net, sim.HourlyFileA, loads.q_file, loads.q_file_count, said, ui))
    return false;
  loads.LoadFileNotes = std::move(said.notes);
  loads.LoadFileCalendarYear = said.calendarYear;
  return true;
}

bool FileRead_qh_qc(THourlyLoads& loads, const TSimSettings& sim, const TLoadFileSettings& runRead,
                    EngineUi& ui) {
  ui.traceLines().traceLine("FileRead_qh_qc");
  const TLoadFileSettings read = ForRun(runRead, sim);
  const THourlyLoadSettings& h = sim.hourly;
  if (!h.ReadFiles) return true;
  // Read into copies: the arrays change only when every chosen file was read.
  THourArray qh, qc, qdhw;
  qh.fill(kMissingHour);
  qc.fill(kMissingHour);
  qdhw.fill(kMissingHour);
  std::int32_t nh = loads.qh_file_count, nc = loads.qc_file_count, nd = loads.qdhw_file_count;
  auto traceSlots = [&](const char* head, const THourArray& a) {
    ui.traceLines().traceLine(std::string(head) + "[4380]: " + FormatNumber(a[4380], false));
    ui.traceLines().traceLine(std::string(head) + "[8760]: " + FormatNumber(a[8760], false));
  };
  FilesRead notes;
  bool ok = true;
  if (h.UseHeat) {
    ok = ReadFile12(sim.HourlyDir, read, sim.HourlyFileHeat, qh, nh, notes, ui);
    traceSlots("qh_file", qh);
  }
  if (ok && h.UseCool) {
    ok = ReadFile12(sim.HourlyDir, read, sim.HourlyFileCool, qc, nc, notes, ui);
    traceSlots("qc_file", qc);
  }
  if (ok && h.UseDHW) ok = ReadFile12(sim.HourlyDir, read, sim.HourlyFileDHW, qdhw, nd, notes, ui);
  if (!ok) return false;
  loads.LoadFileNotes = std::move(notes.notes);
  loads.LoadFileCalendarYear = notes.calendarYear;
  loads.qh_file = std::move(qh);
  loads.qc_file = std::move(qc);
  loads.qdhw_file = std::move(qdhw);
  loads.qh_file_count = nh;
  loads.qc_file_count = nc;
  loads.qdhw_file_count = nd;
  return true;
}

bool FileRead_GetXLS(THourlyLoads& loads, const TSimSettings& sim, const TLoadFileSettings& runRead,
                     EngineUi& ui) {
  ui.traceLines().traceLine("FileRead_GetXLS");
  const TLoadFileSettings read = ForRun(runRead, sim);
  if (!sim.hourly.ReadFiles) return true;
  const TLoadFileResult r = ReadLoadFile(sim.HourlyDir, sim.HourlyFileC, LoadFileKind::Type3, read);
  Report(ui, r, read.debug);
  if (!r.ok) return false;
  CopyValues(r.values[0], loads.qh_file);
  CopyValues(r.values[1], loads.qc_file);
  CopyValues(r.values[2], loads.qdhw_file);
  loads.qh_file_count = r.count;
  loads.LoadFileNotes = r.notes;
  loads.LoadFileCalendarYear = r.calendarYear;
  return true;
}

HourlyFilesCheck CheckHourlyFiles(const HourlyLoadsPlace& place, const TLoadDesign& load,
                                  const TSimSettings& sim, const TRunOptions& o, EngineUi& ui) {
  const THourlyLoadSettings& h = sim.hourly;
  ui.traceLines().traceLine(sim.HourlyDir);
  if (!o.SolveHours) return HourlyFilesCheck::Ok;
  THourlyLoads& loads = place();
  if (h.ReadFiles) {
    // Only a name that is not there is "not found": a file that is there but cannot be
    // read (a folder, a named pipe, a device, no permission) goes to its reader, which
    // says why.
    std::error_code ec;
    auto exists = [&](const std::string& name) {
      return !name.empty() && std::filesystem::status(sim.HourlyDir + name, ec).type() !=
                                  std::filesystem::file_type::not_found;
    };
    auto missing = [&](const std::string& name, bool quoted) {
      ui.messages().inform(" Hourly file " + (quoted ? "\"" + name + "\"" : name) + " not found");
      return HourlyFilesCheck::FileMissing;
    };
    const int option = h.FileOption;
    if (option == 0 && !exists(sim.HourlyFileA)) return missing(sim.HourlyFileA, true);
    if (option == 1) {
      if (h.UseHeat && !exists(sim.HourlyFileHeat)) return missing(sim.HourlyFileHeat, true);
      if (h.UseCool && !exists(sim.HourlyFileCool)) return missing(sim.HourlyFileCool, true);
      if (h.UseDHW && !exists(sim.HourlyFileDHW)) return missing(sim.HourlyFileDHW, true);
    }
    if (option == 2 && !exists(sim.HourlyFileC)) return missing(sim.HourlyFileC, false);
    const TLoadFileSettings read = LoadFileSettingsOf(o);
    if (option == 0 && !FileRead_q(loads, sim, read, ui)) return HourlyFilesCheck::ReadError;
    if (option == 1 && !FileRead_qh_qc(loads, sim, read, ui)) return HourlyFilesCheck::ReadError;
    if (option == 2 && !FileRead_GetXLS(loads, sim, read, ui)) return HourlyFilesCheck::ReadError;
  }
  return BuildHourlyLoads(loads, load, sim, o, ui) ? HourlyFilesCheck::Ok
                                                   : HourlyFilesCheck::SeriesRefused;
}

}  // namespace jyx
