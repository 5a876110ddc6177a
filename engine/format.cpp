/// @file format.cpp
/// @brief Display converters, number formats, durations, load-file time texts and the
/// run stopwatch.

#include "engine/format.h"

#include <algorithm>
#include <charconv>
#include <chrono>
#include <cmath>
#include <cstdlib>
#include <system_error>

#include "engine/textutil.h"
#include "engine/units.h"

namespace jyx {

namespace {

// Text of a value that is not a finite number.
std::string NonFinite(double x) {
  if (std::isnan(x)) return "NAN";
  return x < 0 ? "-INF" : "INF";
}

// General format: x rounded to p significant digits, fixed notation when the
// number of digits before the point e satisfies -3 <= e <= p, otherwise
// d.dddE[-]xxx with at least minExpDigits exponent digits. Trailing zeros and a
// trailing point are dropped; zero is "0".
std::string GeneralFormat(double x, int p, int minExpDigits) {
  if (!std::isfinite(x)) return NonFinite(x);
  if (x == 0) return "0";
  if (p < 1) p = 1;
  char buf[64];
  const auto res = std::to_chars(buf, buf + sizeof buf, x, std::chars_format::scientific, p - 1);
  const char* q = buf;
  const char* end = res.ptr;
  std::string out;
  if (*q == '-') {
    out += '-';
    ++q;
  }
  std::string digits;
  while (q < end && *q != 'e') {
    if (*q != '.') digits += *q;
    ++q;
  }
  int exp10 = 0;
  if (q < end) std::from_chars(q + 1 + (q[1] == '+' ? 1 : 0), end, exp10);
  while (digits.size() > 1 && digits.back() == '0') digits.pop_back();

  const int e = exp10 + 1;  // digits before the decimal point
  const int n = static_cast<int>(digits.size());
  if (e >= -3 && e <= p) {
    if (e <= 0) {
      out += "0.";
      out.append(static_cast<std::size_t>(-e), '0');
      out += digits;
    } else if (e >= n) {
      out += digits;
      out.append(static_cast<std::size_t>(e - n), '0');
    } else {
      out.append(digits, 0, static_cast<std::size_t>(e));
      out += '.';
      out.append(digits, static_cast<std::size_t>(e), std::string::npos);
    }
    return out;
  }
  out += digits[0];
  if (n > 1) {
    out += '.';
    out.append(digits, 1, std::string::npos);
  }
  out += 'E';
  if (exp10 < 0) out += '-';
  std::string ed = std::to_string(std::abs(exp10));
  if (static_cast<int>(ed.size()) < minExpDigits)
    ed.insert(0, static_cast<std::size_t>(minExpDigits) - ed.size(), '0');
  return out + ed;
}

// Number of characters of a UTF-8 text (bytes that do not continue a character).
std::size_t CharCount(const std::string& s) {
  std::size_t n = 0;
  for (unsigned char c : s)
    if ((c & 0xC0) != 0x80) ++n;
  return n;
}

// At most n characters of a UTF-8 text (the texts here are ASCII in practice).
std::string CutChars(const std::string& s, std::size_t n) {
  std::size_t count = 0;
  for (std::size_t i = 0; i < s.size(); ++i) {
    if ((static_cast<unsigned char>(s[i]) & 0xC0) != 0x80) {
      if (count == n) return s.substr(0, i);
      ++count;
    }
  }
  return s;
}

// A decimal number with a point as separator and an optional sign and exponent;
// the whole text must be the number. False for anything else (blanks included).
bool ReadNumber(const std::string& s, double& v) {
  const char* b = s.data();
  const char* e = s.data() + s.size();
  if (b < e && *b == '+') {
    ++b;
    if (b < e && (*b == '-' || *b == '+')) return false;
  }
  if (b == e) return false;
  const auto res = std::from_chars(b, e, v, std::chars_format::general);
  return res.ec == std::errc() && res.ptr == e && std::isfinite(v);
}

// An integer-valued count as text.
std::string WholeNumber(double v) {
  char buf[400];
  const auto res = std::to_chars(buf, buf + sizeof buf, v, std::chars_format::fixed, 0);
  return std::string(buf, res.ptr);
}

double SecondsOfDayNow() {
  using namespace std::chrono;
  const auto ms = duration_cast<milliseconds>(system_clock::now().time_since_epoch()).count();
  const long long perDay = 86400LL * 1000;
  return static_cast<double>(((ms % perDay) + perDay) % perDay) / 1000.0;
}

}  // namespace

// --- Converters ------------------------------------------------------------------

units::System DisplayUnits(const TRunOptions& o) {
  return o.SIUnits ? units::System::SI : units::System::English;
}

// The display converters only see values of float range.
float ToDisplay(units::Quantity q, units::System m, float x) {
  return static_cast<float>(units::ToDisplay(q, x, m));
}

float FromDisplay(units::Quantity q, units::System m, float x) {
  return static_cast<float>(units::FromDisplay(q, x, m));
}

// --- Number formats --------------------------------------------------------------

namespace {
// The significant digits FormatResult gives x.
int ResultDigits(bool moreDigits, double x) {
  const int c = moreDigits ? 5 : 3;
  const double a = std::fabs(x);
  if (a >= 1000) return c + 1;
  if (a < 1) return c - 1;
  return c;
}
}  // namespace

std::string FormatResult(bool moreDigits, float x) {
  return GeneralFormat(x, ResultDigits(moreDigits, x), 1);
}

std::pair<std::string, std::string> FormatResultsApart(bool moreDigits, float a, float b) {
  int pa = ResultDigits(moreDigits, a), pb = ResultDigits(moreDigits, b);
  std::pair<std::string, std::string> t{GeneralFormat(a, pa, 1), GeneralFormat(b, pb, 1)};
  // A float needs 9 significant digits at most to be told from another.
  while (a != b && t.first == t.second && std::max(pa, pb) < 9) {
    t = {GeneralFormat(a, ++pa, 1), GeneralFormat(b, ++pb, 1)};
  }
  return t;
}

std::string FormatNumber(double x, bool trim) {
  if (std::fabs(x) < 1e-6) x = 0;
  const double a = std::fabs(x);
  std::string s;
  if (a > 1e-4 && a < 0.001) {
    char buf[32];
    const auto res = std::to_chars(buf, buf + sizeof buf, x, std::chars_format::fixed, 4);
    s.assign(buf, res.ptr);
  } else {
    int p = 5;
    if (a < 0.01)
      p = 2;
    else if (a < 0.1)
      p = 3;
    else if (a < 1)
      p = 4;
    else if (a < 100000)
      p = 5;
    else
      p = 3;
    s = GeneralFormat(x, p, 3);
  }
  return trim ? s : PadLeft(s, 7);
}

std::string PlainNumber(double x, int digits) {
  char buf[64];
  if (digits > 0 && std::isfinite(x)) {
    const auto r =
        std::to_chars(buf, buf + sizeof buf, x, std::chars_format::scientific, digits - 1);
    std::from_chars(buf, r.ptr, x);
  }
  const double a = std::fabs(x);
  const bool plain = a == 0 || (a >= 1e-9 && a < 1e15);
  const auto r = plain ? std::to_chars(buf, buf + sizeof buf, x, std::chars_format::fixed)
                       : std::to_chars(buf, buf + sizeof buf, x);
  std::string s(buf, r.ptr);
  if (s == "-0") s = "0";
  return s;
}

std::string StripBrackets(const std::string& s) {
  std::string r = Trim(s);
  if (auto i = r.find('['); i != std::string::npos) r.erase(i, 1);
  if (auto i = r.find(']'); i != std::string::npos) r.erase(i, 1);
  return Trim(r);
}

std::string PadLeft(const std::string& s, int width) {
  const std::size_t n = CharCount(s);
  if (width <= 0 || n >= static_cast<std::size_t>(width)) return s;
  return std::string(static_cast<std::size_t>(width) - n, ' ') + s;
}

// --- Durations and time texts ----------------------------------------------------

std::string DurationToText(double seconds) {
  constexpr std::size_t kMax = 14;
  if (!std::isfinite(seconds)) return CutChars(FormatNumber(seconds, true) + "s", kMax);
  double rest = seconds >= 0 ? seconds + 1e-7 : seconds - 1e-7;
  struct Unit {
    double size;
    char letter;
  };
  static constexpr Unit kUnits[] = {
      {31536000.0, 'y'}, {2628000.0, 'q'}, {86400.0, 'd'}, {3600.0, 'h'}, {60.0, 'm'}};
  std::string text;
  auto append = [&](const std::string& part) { text = CutChars(text + part, kMax); };
  for (const Unit& u : kUnits) {
    const double count = std::trunc(rest / u.size);
    rest -= count * u.size;
    if (count != 0) append(WholeNumber(count) + u.letter);
  }
  const double secs = std::nearbyint(rest);
  if (secs != 0 || text.empty()) append(WholeNumber(secs == 0 ? 0.0 : secs) + "s");
  if (text == "0s") text = CutChars(FormatNumber(rest, true) + "s", kMax);
  return text;
}

double TextToHours(const std::string& s) {
  constexpr double kSyntaxError = -1e25;
  std::string t = StripBrackets(s);
  for (char& c : t) {
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
    if (c == 'M') c = 'Q';
  }
  double total = 0;
  struct Part {
    char letter;
    double hours;
  };
  static constexpr Part kParts[] = {{'Y', 8760.0}, {'Q', 730.0}, {'D', 24.0}};
  for (const Part& part : kParts) {
    const auto i = t.find(part.letter);
    if (i == std::string::npos) continue;
    double v = 0;
    if (!ReadNumber(CutChars(t.substr(0, i), 14), v)) return kSyntaxError;
    total += v * part.hours;
    t.erase(0, i + 1);
  }
  if (!t.empty()) {
    if (t.back() == 'H') t.pop_back();
    double v = 0;
    if (!ReadNumber(t, v)) return kSyntaxError;
    total += v;
  }
  return std::isfinite(total) ? total : kSyntaxError;  // no infinite hours
}

// --- Stopwatch -------------------------------------------------------------------

void StopWatchStart(TStopWatch& t) { StopWatchStartAt(t, SecondsOfDayNow()); }

double StopWatchElapsed(TStopWatch& t) { return StopWatchElapsedAt(t, SecondsOfDayNow()); }

void StopWatchStartAt(TStopWatch& t, double secondsOfDay) {
  t.StopWatchStartSeconds = secondsOfDay;
}

double StopWatchElapsedAt(TStopWatch& t, double secondsOfDay) {
  t.StopWatchStopSeconds = secondsOfDay;
  int days = 0;
  while (t.StopWatchStopSeconds < t.StopWatchStartSeconds && days < 100) {
    t.StopWatchStopSeconds += 86400.0;
    ++days;
  }
  double elapsed = t.StopWatchStopSeconds - t.StopWatchStartSeconds;
  if (days == 100) elapsed = 1;
  if (elapsed == 0) elapsed = 0.0001;
  return elapsed;
}

std::string WithDecimalSeparator(std::string text, char sep) {
  if (sep != '.')
    for (char& c : text)
      if (c == '.') c = sep;
  return text;
}

}  // namespace jyx
