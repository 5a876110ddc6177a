/*
 * Converts between integer logical coordinates, world values (logical × 0.001) and metres relative
 * to the reference point (world difference / 10 × S, with y turned so that north is positive). The
 * metre conversions take their world values as 32-bit floats before subtracting. The inverse
 * conversions return nullopt for non-finite or out-of-range results. It also builds the pointer
 * read-out, the scale label and the view track bar, and reads and writes numbers with the user's
 * decimal separator. Both "Calc" and "Update scale" end in ReadScaleFactor's range check.
 */
#include "layout/model/layoutframe.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <limits>

#include "engine/format.h"

namespace jyx::layout {

double LogToWorld(std::int32_t v) { return static_cast<double>(v) * 0.001; }

std::optional<std::int32_t> WorldToLog(double w) {
  if (!std::isfinite(w)) return std::nullopt;
  // Range is checked before the cast, because converting an out-of-range double to int32 is
  // undefined.
  const double r = std::nearbyint(w / 0.001);
  if (r < static_cast<double>(std::numeric_limits<std::int32_t>::min()) ||
      r > static_cast<double>(std::numeric_limits<std::int32_t>::max()))
    return std::nullopt;
  return static_cast<std::int32_t>(r);
}

// With x = 2000, RefLogX = 0 and S = 1000, the world values are 2.0 and 0.0, giving 2.0 / 10 ×
// 1000 = 200 m.
float MetresX(const TLayoutFrame& f, std::int32_t x) {
  const float w = static_cast<float>(LogToWorld(x));
  const float r = static_cast<float>(LogToWorld(f.RefLogX));
  return static_cast<float>(static_cast<double>(w - r) / 10.0 * f.ScaleFactor);
}

float MetresY(const TLayoutFrame& f, std::int32_t y) {
  const float w = static_cast<float>(LogToWorld(y));
  const float r = static_cast<float>(LogToWorld(f.RefLogY));
  // The reference minus the value, because logical y grows downward. A point below the reference
  // gives negative (southern) metres.
  return static_cast<float>(static_cast<double>(r - w) / 10.0 * f.ScaleFactor);
}

std::optional<LogPoint> LogFromMetres(float scaleFactor, double xm, double ym) {
  if (!ValidScaleFactor(scaleFactor)) return std::nullopt;
  const auto x = WorldToLog(xm * 10.0 / scaleFactor);
  const auto y = WorldToLog(ym * 10.0 / scaleFactor);
  // INT32_MIN is refused because negating it would overflow.
  if (!x || !y || *y == std::numeric_limits<std::int32_t>::min()) return std::nullopt;
  return LogPoint{*x, -*y};
}

std::optional<LogPoint> LogFromMetresRef(const TLayoutFrame& f, double xm, double ym) {
  const auto p = LogFromMetres(f.ScaleFactor, xm, ym);
  if (!p) return std::nullopt;
  // Sums are taken in 64 bits so that adding the reference point cannot overflow before the range
  // check.
  const std::int64_t x = static_cast<std::int64_t>(p->x) + f.RefLogX;
  const std::int64_t y = static_cast<std::int64_t>(p->y) + f.RefLogY;
  constexpr std::int64_t lo = std::numeric_limits<std::int32_t>::min();
  constexpr std::int64_t hi = std::numeric_limits<std::int32_t>::max();
  if (x < lo || x > hi || y < lo || y > hi) return std::nullopt;
  return LogPoint{static_cast<std::int32_t>(x), static_cast<std::int32_t>(y)};
}

bool ValidScaleFactor(double s) {
  // The ends as the 32-bit factor holds them.
  return std::isfinite(s) && s >= static_cast<float>(MinScaleFactor) &&
         s <= static_cast<float>(MaxScaleFactor);
}

std::string ScaleFactorRangeMessage(const std::string& text) {
  return "The scale factor " + text + " lies outside " + FormatGeneral15(MinScaleFactor, '.') +
         " to " + FormatGeneral15(MaxScaleFactor, '.') + " (metres per 10 000 drawing units).";
}

// atan covers only the right half-plane. For dx < 0, 180 is added; for dx > 0 with dy < 0, 360 is
// added. For example, dx = −1 and dy = 1 give −45 + 180 = 135.
float DirectionOf(float dx, float dy) {
  if (dx == 0) return dy > 0 ? 90.0f : (dy < 0 ? 270.0f : 0.0f);
  if (dy == 0) return dx > 0 ? 0.0f : 180.0f;
  const double a = std::atan(static_cast<double>(dy) / dx) * DegPerRad;
  if (dx > 0) return static_cast<float>(dy > 0 ? a : a + 360.0);
  return static_cast<float>(a + 180.0);
}

void SetOrigoFrame(TLayoutFrame& f, std::int32_t x1, std::int32_t y1, std::int32_t x2,
                   std::int32_t y2) {
  f.OrigoX1 = MetresX(f, x1);
  f.OrigoY1 = MetresY(f, y1);
  f.OrigoX2 = MetresX(f, x2);
  f.OrigoY2 = MetresY(f, y2);
  double angle;
  if (f.OrigoX2 != f.OrigoX1) {
    angle =
        std::atan(static_cast<double>(f.OrigoY2 - f.OrigoY1) / (f.OrigoX2 - f.OrigoX1)) * DegPerRad;
    if (f.OrigoX2 < f.OrigoX1) angle += 180.0;
  } else {
    // Equal x with a y that does not grow, including a line of zero length, gives 270.
    angle = f.OrigoY2 > f.OrigoY1 ? 90.0 : 270.0;
  }
  // Only the case x2 > x1 with y2 < y1 can be negative here, for example −30 becomes 330.
  if (angle < 0) angle += 360.0;
  f.OrigoAngle = static_cast<float>(angle);
}

std::string FormatMapLength(const TLayoutFrame& f, double d) {
  // With d = 1.0 and S = 1000, this gives FormatNumber(100).
  return FormatNumber(d * f.ScaleFactor / 10.0, true);
}

std::string FormatCoord2(double metres) { return FormatNumber(metres, true); }

std::string PointerReadout(const TLayoutFrame& f, std::int32_t x, std::int32_t y) {
  auto text = [&](float worldDiff) {
    // Each difference is rounded to three decimals before S is applied, so a float difference such
    // as 0.99999994 gives 0.1 and reads as 100 with S = 1000.
    double a = static_cast<double>(worldDiff) / 10.0;
    a = std::nearbyint(a * 1000.0) / 1000.0;
    return FormatCoord2(a * f.ScaleFactor);
  };
  const float wx = static_cast<float>(LogToWorld(x)) - static_cast<float>(LogToWorld(f.RefLogX));
  const float wy = static_cast<float>(LogToWorld(f.RefLogY)) - static_cast<float>(LogToWorld(y));
  return "x , y = ( " + text(wx) + " ,  " + text(wy) + " )";
}

std::int32_t RoundToGrid(double v) {
  // For example, 1234.5 becomes 123.45, which rounds to 123 and gives 1230. A non-finite value
  // gives 0, and a value beyond 32 bits gives the largest multiple of 10 that fits.
  const double r = std::nearbyint(v / 10.0) * 10.0;
  if (!std::isfinite(r)) return 0;
  if (r > std::numeric_limits<std::int32_t>::max())
    return std::numeric_limits<std::int32_t>::max() / 10 * 10;
  if (r < std::numeric_limits<std::int32_t>::min())
    return std::numeric_limits<std::int32_t>::min() / 10 * 10;
  return static_cast<std::int32_t>(r);
}

void SetReciprocal(TViewScale& v, int reciprocal) {
  v.Reciprocal = reciprocal < 1 ? 1 : reciprocal;
  // The track bar only moves for a reciprocal of 1 to 100. Reciprocal 10 puts it at 91, while 150
  // leaves it where it was.
  const int pos = TrackBarMax - v.Reciprocal + 1;
  if (pos >= 1 && pos <= TrackBarMax) v.TrackBarPosition = pos;
}

int ReciprocalOfTrackBar(int position) { return TrackBarMax - position + 1; }

std::string ScaleLabelText(const TViewScale& v, float scaleFactor) {
  // For example, Reciprocal 10 and S 1000 give FormatNumber(1000).
  return FormatNumber(static_cast<double>(v.Reciprocal) / 10.0 * scaleFactor, true);
}

// --- Numbers in the user's locale -------------------------------------------------

std::optional<double> ReadLocaleNumber(const std::string& text, char sep) {
  // Spaces and tabs around the text are trimmed; an empty text gives nullopt.
  std::size_t a = 0, b = text.size();
  while (a < b && (text[a] == ' ' || text[a] == '\t')) ++a;
  while (b > a && (text[b - 1] == ' ' || text[b - 1] == '\t')) --b;
  std::string s = text.substr(a, b - a);
  if (s.empty()) return std::nullopt;
  // With sep ',', "1,5" reads as 1.5 and "1.5" is refused. With sep '.', a comma reaches
  // from_chars and fails there.
  for (char& c : s) {
    if (c == sep)
      c = '.';
    else if (c == '.' && sep != '.')
      return std::nullopt;  // a period is not the separator of this locale
  }
  const char* first = s.data();
  const char* last = first + s.size();
  // from_chars does not accept a '+', so it is skipped. The text must be consumed whole and
  // finite, which refuses "inf" and an out-of-range value such as "1e400".
  if (*first == '+') ++first;
  double v = 0;
  auto [ptr, ec] = std::from_chars(first, last, v, std::chars_format::general);
  if (ec != std::errc() || ptr != last || !std::isfinite(v)) return std::nullopt;
  return v;
}

std::string FormatGeneral15(double v, char sep) {
  char buf[64];
  auto res = std::to_chars(buf, buf + sizeof buf, v, std::chars_format::general, 15);
  return WithSeparator(std::string(buf, res.ptr), sep);
}

std::string FormatFloat(float v, char sep) {
  // The shortest digits that read back as v, written without an exponent where a field
  // shows such numbers (1000000, 0.00001).
  char buf[64];
  // The shortest scientific form is used to count significant digits; the precision for the fixed
  // form is then digits − 1 − exponent. 1e6f gives "1e+06", which becomes "1000000". 171.76f gives
  // "1.7176e+02", whose precision of 2 gives "171.76". Exponents outside −5 to 14 stay scientific.
  auto res = std::to_chars(buf, buf + sizeof buf, v, std::chars_format::scientific);
  std::string text(buf, res.ptr);
  const auto e = text.find('e');
  if (std::isfinite(v) && v != 0 && e != std::string::npos) {
    int digits = 0;
    for (std::size_t i = 0; i < e; ++i)
      if (text[i] >= '0' && text[i] <= '9') ++digits;
    const int exponent = std::stoi(text.substr(e + 1));
    if (exponent >= -5 && exponent < 15) {
      res = std::to_chars(buf, buf + sizeof buf, static_cast<double>(v), std::chars_format::fixed,
                          std::max(0, digits - 1 - exponent));
      text.assign(buf, res.ptr);
    }
  } else if (v == 0) {
    text = "0";
  }
  return WithSeparator(text, sep);
}

std::string WithSeparator(std::string text, char sep) {
  for (char& c : text)
    if (c == '.') c = sep;
  return text;
}

std::string NotANumberMessage(const std::string& text) {
  return "'" + text + "' is not a valid number.";
}

TCalcScaleResult ReadScaleFactor(const std::string& text, char sep) {
  TCalcScaleResult r;
  const auto v = ReadLocaleNumber(text, sep);
  if (!v) {
    r.Error = NotANumberMessage(text);
    return r;
  }
  // The value is narrowed to float before the check, so the check sees the factor as it will be
  // stored. Text shows that stored value.
  const float s = static_cast<float>(*v);
  if (!ValidScaleFactor(s)) {
    r.Error = ScaleFactorRangeMessage(text);
    return r;
  }
  r.ok = true;
  r.ScaleFactor = s;
  r.Text = FormatFloat(s, sep);
  return r;
}

TCalcScaleResult CalcScaleFactor(const std::string& trueLength, const std::string& drawnLength,
                                 float scaleFactor, char sep) {
  TCalcScaleResult r;
  const auto a = ReadLocaleNumber(trueLength, sep);
  if (!a) {
    r.Error = NotANumberMessage(trueLength);
    return r;
  }
  const auto b = ReadLocaleNumber(drawnLength, sep);
  if (!b) {
    r.Error = NotANumberMessage(drawnLength);
    return r;
  }
  // A drawn length of 0 is refused before dividing. A negative result is left for
  // ReadScaleFactor's range check to refuse.
  if (*b == 0) {
    r.Error = "The drawn length must not be 0.";
    return r;
  }
  // For example, a true length of 10 and a drawn length of 1000 with S = 1000 give a new factor of
  // 10.
  const double s = *a * scaleFactor / *b;
  // The field shows the factor in the shortest general form and the factor is read back.
  return ReadScaleFactor(FormatGeneral15(s, sep), sep);
}

}  // namespace jyx::layout
