/*
 * Keeps the borehole grid, the drawing's drill lines and the TBHList in step. UpdateBHList
 * renumbers the labels and has CountBoreholes copy each drill line's metres into the list. For
 * each row it then derives direction, horizontal reach and tilt, raises a typed length that is too
 * short, and writes the grid and a period-separated raw list. ImportRawList and ImportXYList parse
 * text with Scanner and check every value before adding rows after the existing drill lines, so a
 * refused list changes nothing. GetCurrent checks a database configuration the same way, but then
 * replaces the whole drawing.
 */
#include "layout/model/bhlist.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <limits>

#include "engine/format.h"
#include "engine/gfuncdb.h"

namespace jyx::layout {

// Row 0 holds the headers; rows 1 to MaxBoreholes get their number and the defaults "100" and "5",
// the same defaults ImportXYList writes.
TBHGrid::TBHGrid() : cells(MaxBoreholes + 1) {
  for (int c = 0; c < ColCount; ++c) cells[0][c] = BHColumnHeaders[c];
  for (int r = 1; r <= MaxBoreholes; ++r) {
    at(r, ColBH) = std::to_string(r);
    at(r, ColLength) = "100";
    at(r, ColD) = "5";
  }
}

void TBHGrid::setColumn(int col, const std::string& text) {
  for (int r = 1; r <= MaxBoreholes; ++r) at(r, col) = text;
}

namespace {

// A number of the list update: a whole number rounded half to even with "Round values",
// else FormatNumber trimmed; the user's decimal separator.
std::string ListNumber(double v, const TBHListSettings& s) {
  // The 1e15 bound keeps the rounded value inside long long for the cast; nearbyint rounds half to
  // even in the default mode, so 2.5 gives "2" and -0.4 gives "0".
  if (s.CBRound && std::fabs(v) < 1e15) {
    const double r = std::nearbyint(v);
    return std::to_string(static_cast<long long>(r));
  }
  return WithSeparator(FormatNumber(v, true), s.DecimalSep);
}

// With ',' as separator the cell "12,5" becomes "12.5", the only form Scanner reads back.
std::string ToPeriod(std::string text, char sep) {
  if (sep != '.')
    for (char& c : text)
      if (c == sep) c = '.';
  return text;
}

}  // namespace

// Live labels are numbered in object order, so the k-th gets start+k-1 and goes to grid row k:
// with start 10 the first reads "10" in row 1. Labels past row MaxBoreholes still get their text
// in the drawing.
void NumberLabels(TDrawing& d, TBHGrid& grid, const TBHListSettings& s) {
  std::int32_t n = s.EditBHStartNum - 1;
  const auto& objs = d.objects();
  for (std::int32_t id = 0; id < static_cast<std::int32_t>(objs.size()); ++id) {
    const TDrawObj& o = objs[id];
    if (!o.alive || o.layer != LayerOf(ObjKind::NumberLabel)) continue;
    ++n;
    const std::string text = std::to_string(n);
    d.setLabelText(id, text);
    const std::int32_t row = n - s.EditBHStartNum + 1;
    if (row >= 1 && row <= MaxBoreholes) grid.at(row, ColLabel) = text;
  }
}

// The magnitudes come from rotating by -OrigoAngle; their signs are then reset from the point's
// polar angle relative to the origo direction. With OrigoAngle 90 and origo (0,0), the point (0,5)
// gives ur 5 and vr about 0: a point on the origo line lands on the positive x axis.
void TransformBH(const TLayoutFrame& f, TBHGeometry& g) {
  const double theta = static_cast<double>(f.OrigoAngle) * RadPerDeg;
  auto rotate = [&](float& x, float& y) {
    const double u = static_cast<double>(x) - f.OrigoX1;
    const double v = static_cast<double>(y) - f.OrigoY1;
    double ur = u * std::cos(theta) + v * std::sin(theta);
    double vr = v * std::cos(theta) - u * std::sin(theta);
    double phi;
    // atan cannot take u = 0: points straight above or below the origo get 90 or 270.
    if (u == 0)
      phi = v > 0 ? 90.0 : 270.0;
    else {
      phi = std::atan(v / u) * DegPerRad;
      // atan gives -90 to 90; +180 for u < 0 and +360 for a negative result bring phi into 0 to
      // 360.
      if (u < 0) phi += 180.0;
      if (phi < 0) phi += 360.0;
    }
    const double rel = (phi - f.OrigoAngle) * RadPerDeg;
    vr = std::sin(rel) > 0 ? std::fabs(vr) : -std::fabs(vr);
    ur = std::cos(rel) > 0 ? std::fabs(ur) : -std::fabs(ur);
    x = static_cast<float>(ur);
    y = static_cast<float>(vr);
  };
  rotate(g.x1, g.y1);
  rotate(g.x2, g.y2);
  // One wrap only: alfa 30 with OrigoAngle 90 becomes 300.
  float a = g.alfa - f.OrigoAngle;
  if (a < 0) a += 360.0f;
  g.alfa = a;
}

TListUpdateResult UpdateBHList(TDrawing& d, TLayoutFrame& f, TBHGrid& grid, TBHList& list,
                               const TBHListSettings& s) {
  TListUpdateResult r;
  // Columns 3 to 11 are cleared on every row so rows of removed boreholes keep no old values;
  // Length and D stay as typed.
  for (int row = 1; row <= MaxBoreholes; ++row)
    for (int c = ColAlfa; c <= ColLabel; ++c) grid.at(row, c).clear();
  NumberLabels(d, grid, s);
  // Fills BHArray entries 1 to count with the metres of each live drill line, and may set the
  // origo frame in f.
  const std::int32_t count = CountBoreholes(d, f, list);
  list.BHCount = count;
  const char sep = s.DecimalSep;

  for (std::int32_t k = 1; k <= count; ++k) {
    TBHGeometry& g = list.BHArray[static_cast<std::size_t>(k)];
    const float dx = g.x2 - g.x1;
    const float dy = g.y2 - g.y1;
    g.alfa = DirectionOf(dx, dy);
    const float L = std::sqrt(dx * dx + dy * dy);
    grid.at(k, ColL) = ListNumber(L, s);

    // The loop stops at the first unreadable Length or D; rows before it stay written and no raw
    // list is made.
    const auto length0 = ReadLocaleNumber(grid.at(k, ColLength), sep);
    if (!length0) {
      r.ok = false;
      r.Error = NotANumberMessage(grid.at(k, ColLength));
      break;
    }
    if (!ReadLocaleNumber(grid.at(k, ColD), sep)) {
      r.ok = false;
      r.Error = NotANumberMessage(grid.at(k, ColD));
      break;
    }
    // A borehole shorter than its horizontal reach cannot exist: L 120.4 with length 100 becomes
    // "121" when rounding, else 120.41204 (L × 1.0001), so the sine of the tilt stays below 1.
    if (*length0 < L) {
      grid.at(k, ColLength) =
          s.CBRound && L < 1e15f
              ? std::to_string(static_cast<long long>(std::trunc(L)) + 1)
              : WithSeparator(FormatNumber(static_cast<double>(L) * 1.0001, true), sep);
      r.LengthRaised = true;
    }
    // The text is read back so the tilt uses the length exactly as the grid now shows it.
    const double length = ReadLocaleNumber(grid.at(k, ColLength), sep).value_or(*length0);
    // A borehole of length 0 stands straight; rounding never takes the sine above 1.
    const double ratio = length > 0 ? std::clamp(static_cast<double>(L) / length, -1.0, 1.0) : 0.0;
    // Example: L 50 and length 100 give beta = asin(0.5) = 30 degrees.
    g.beta = static_cast<float>(std::asin(ratio) * DegPerRad);
    // Runs after beta, which it leaves alone, and before the grid is written, so the columns show
    // origo-frame coordinates and the reduced alfa.
    if (s.CBTransform) TransformBH(f, g);

    grid.at(k, ColAlfa) = ListNumber(g.alfa, s);
    grid.at(k, ColBeta) = ListNumber(g.beta, s);
    grid.at(k, ColX1) = ListNumber(g.x1, s);
    grid.at(k, ColY1) = ListNumber(g.y1, s);
    grid.at(k, ColX2) = ListNumber(g.x2, s);
    grid.at(k, ColY2) = ListNumber(g.y2, s);
    // dz is the vertical depth: 100 m at 30 degrees gives about 86.6.
    grid.at(k, ColDz) = ListNumber(length * std::cos(static_cast<double>(g.beta) * RadPerDeg), s);
  }

  // Filled even after an error; a missing, unreadable or non-positive L of borehole 1, such as the
  // "0" of a vertical one, gives "1000".
  r.Edit2 = count >= 1 ? grid.at(1, ColL) : std::string();
  if (const auto v = ReadLocaleNumber(r.Edit2, sep); !v || *v <= 0) r.Edit2 = "1000";
  if (!r.ok) return r;

  // Length, D, beta on one line and x1, y1, alfa on the next, with periods: the order
  // ImportRawList reads.
  std::string raw;
  raw.reserve(static_cast<std::size_t>(count) * 64);
  for (std::int32_t k = 1; k <= count; ++k) {
    raw += ToPeriod(grid.at(k, ColLength), sep) + "  " + ToPeriod(grid.at(k, ColD), sep) + "    " +
           ToPeriod(grid.at(k, ColBeta), sep) + "\n";
    raw += "   " + ToPeriod(grid.at(k, ColX1), sep) + "  " + ToPeriod(grid.at(k, ColY1), sep) +
           "    " + ToPeriod(grid.at(k, ColAlfa), sep) + "\n";
  }
  r.RawList = std::move(raw);
  return r;
}

namespace {

// Reads numbers with a period, separated by blanks and line ends, line by line.
class Scanner {
 public:
  // Only a reference is kept, so the text must outlive the scanner.
  explicit Scanner(const std::string& t) : t_(t) {}
  bool atEnd() const { return p_ >= t_.size(); }
  // Whether the current line holds nothing but blanks (or the text has ended).
  bool lineEmpty() const {
    for (std::size_t i = p_; i < t_.size() && t_[i] != '\n'; ++i)
      if (!IsBlank(t_[i])) return false;
    return true;
  }
  // At the last line it stops at the end of text without counting another line.
  void skipLine() {
    while (p_ < t_.size() && t_[p_] != '\n') ++p_;
    if (p_ < t_.size()) {
      ++p_;
      ++line_;
    }
  }
  // The next number, across line ends when acrossLines; its text and line are kept
  // for the messages about its value.
  bool number(double& v, std::string& error, bool acrossLines = true) {
    // With acrossLines false the skip halts at a line end, so a short line yields an empty token
    // and "a number is missing" instead of a number taken from the next line.
    while (p_ < t_.size() && (IsBlank(t_[p_]) || (acrossLines && t_[p_] == '\n'))) {
      if (t_[p_] == '\n') ++line_;
      ++p_;
    }
    const std::size_t a = p_;
    while (p_ < t_.size() && !IsBlank(t_[p_]) && t_[p_] != '\n') ++p_;
    token_ = t_.substr(a, p_ - a);
    tokenLine_ = line_;
    const char* first = token_.data();
    const char* last = first + token_.size();
    // from_chars takes no leading '+', so it is dropped; parsing ignores the locale and accepts
    // only a period.
    if (first != last && *first == '+') ++first;
    auto [ptr, ec] = std::from_chars(first, last, v, std::chars_format::general);
    // The whole token must parse: "12a" fails because ptr stops early, and "inf" or "nan", which
    // from_chars reads, fail isfinite.
    if (token_.empty() || ec != std::errc() || ptr != last || !std::isfinite(v)) {
      error = token_.empty()
                  ? "line " + std::to_string(line_) + ": a number is missing."
                  : "line " + std::to_string(line_) + ": '" + token_ + "' is not a valid number.";
      return false;
    }
    return true;
  }
  const std::string& token() const { return token_; }
  int tokenLine() const { return tokenLine_; }

 private:
  static bool IsBlank(char c) { return c == ' ' || c == '\t' || c == '\r'; }
  const std::string& t_;
  std::size_t p_ = 0;
  int line_ = 1;
  std::string token_;
  int tokenLine_ = 1;
};

// One number of a list with its name for the messages.
struct ListValue {
  double v = 0;
  std::string text;  // as written in the file
  int line = 0;
};

// Reads the next number and checks that it can be stored (a 32-bit float).
bool ReadValue(Scanner& sc, ListValue& out, const char* name, std::string& error,
               bool acrossLines = true) {
  if (!sc.number(out.v, error, acrossLines)) return false;
  out.text = sc.token();
  out.line = sc.tokenLine();
  // Values beyond the float range are refused with their text and line, so the later casts to
  // float stay finite.
  if (std::fabs(out.v) > std::numeric_limits<float>::max()) {
    error =
        "line " + std::to_string(out.line) + ": the " + name + " " + out.text + " is too large.";
    return false;
  }
  return true;
}

std::string TooFarMessage(const ListValue& x, const ListValue& y) {
  return "line " + std::to_string(x.line) + ": the borehole at x " + x.text + ", y " + y.text +
         " lies too far away to be drawn at this scale factor.";
}

const char* OutOfRangeMessage() {
  return "A borehole lies too far away to be drawn at this scale factor.";
}

}  // namespace

// The test is made on the float value, as in ImportRawList, so a tiny positive number that becomes
// 0 as a float is refused.
std::string SetLengthProblem(const std::string& text, char sep) {
  const auto v = ReadLocaleNumber(text, sep);
  if (!v) return NotANumberMessage(text);
  if (std::fabs(*v) > std::numeric_limits<float>::max())
    return "The length " + text + " is too large.";
  if (!(static_cast<float>(*v) > 0)) return "The length " + text + " must be above 0 m.";
  return {};
}

std::string SetDProblem(const std::string& text, char sep) {
  const auto v = ReadLocaleNumber(text, sep);
  if (!v) return NotANumberMessage(text);
  if (std::fabs(*v) > std::numeric_limits<float>::max()) return "D " + text + " is too large.";
  // Zero is accepted; only negative values are refused.
  if (*v < 0) return "D " + text + " must not be negative.";
  return {};
}

TImportResult ImportRawList(TDrawing& d, const TLayoutFrame& f, TBHGrid& grid,
                            const std::string& text, char sep) {
  // The whole list is read and checked before anything is added.
  struct Entry {
    float length, D;
    LogPoint a, b;
  };
  std::vector<Entry> entries;
  TImportResult r;
  const std::int32_t before = d.drillLineCount();
  r.Rows = before;
  Scanner sc(text);
  while (!sc.atEnd() && !sc.lineEmpty()) {
    // Drill lines already drawn count toward the limit; at 1156 reading stops, the entries read so
    // far are still added, and LimitReached is set.
    if (before + static_cast<std::int32_t>(entries.size()) >= MaxBoreholes) {
      r.LimitReached = true;
      break;
    }
    ListValue length, D, beta, x, y, alfa;
    if (!ReadValue(sc, length, "length", r.Error) || !ReadValue(sc, D, "D", r.Error) ||
        !ReadValue(sc, beta, "tilt", r.Error) || !ReadValue(sc, x, "x", r.Error) ||
        !ReadValue(sc, y, "y", r.Error) || !ReadValue(sc, alfa, "direction", r.Error))
      return r;
    // Anything after the direction on the second line is ignored.
    sc.skipLine();
    // Every refusal returns before the adding loop with Rows still the old count, so no part of
    // the list is drawn.
    if (!(static_cast<float>(length.v) > 0)) {
      r.Error = "line " + std::to_string(length.line) + ": the length " + length.text +
                " must be above 0 m.";
      return r;
    }
    if (D.v < 0) {
      r.Error = "line " + std::to_string(D.line) + ": D " + D.text + " must not be negative.";
      return r;
    }
    // The end lies sin(tilt) × length away in direction alfa: length 100, tilt 30 and direction 90
    // put it 50 m north of the start.
    const double lh = std::sin(beta.v * RadPerDeg) * length.v;
    const auto a = LogFromMetres(f.ScaleFactor, x.v, y.v);
    const auto b = LogFromMetres(f.ScaleFactor, x.v + std::cos(alfa.v * RadPerDeg) * lh,
                                 y.v + std::sin(alfa.v * RadPerDeg) * lh);
    if (!a || !b) {
      r.Error = TooFarMessage(x, y);
      return r;
    }
    entries.push_back({static_cast<float>(length.v), static_cast<float>(D.v), *a, *b});
  }
  // New grid rows follow the existing drill lines, so each row matches the borehole added for it.
  std::int32_t row = before;
  for (const Entry& e : entries) {
    ++row;
    grid.at(row, ColLength) = FormatFloat(e.length, sep);
    grid.at(row, ColD) = FormatFloat(e.D, sep);
    d.addDrillLine(e.a, e.b);
  }
  r.Rows = row;
  return r;
}

TImportResult ImportXYList(TDrawing& d, const TLayoutFrame& f, TBHGrid& grid,
                           const std::string& text, bool xyLines, char sep) {
  (void)sep;
  std::vector<LogPoint> points;
  TImportResult r;
  const std::int32_t before = d.drillLineCount();
  r.Rows = before;
  Scanner sc(text);
  while (!sc.atEnd() && !sc.lineEmpty()) {
    if (before + static_cast<std::int32_t>(points.size()) >= MaxBoreholes) {
      r.LimitReached = true;
      break;
    }
    ListValue x, y, skip;
    if (xyLines) {
      if (!ReadValue(sc, x, "x", r.Error, false) || !ReadValue(sc, y, "y", r.Error, false))
        return r;
      sc.skipLine();
    } else {
      // Four-line groups: line one is skipped, y is the second number of line two and x the second
      // of line three; the two final skipLine calls finish line three and pass line four.
      sc.skipLine();
      if (!ReadValue(sc, skip, "number", r.Error, false) || !ReadValue(sc, y, "y", r.Error, false))
        return r;
      sc.skipLine();
      if (!ReadValue(sc, skip, "number", r.Error, false) || !ReadValue(sc, x, "x", r.Error, false))
        return r;
      sc.skipLine();
      sc.skipLine();
    }
    const auto p = LogFromMetres(f.ScaleFactor, x.v, y.v);
    if (!p) {
      r.Error = TooFarMessage(x, y);
      return r;
    }
    points.push_back(*p);
  }
  std::int32_t row = before;
  for (const LogPoint& p : points) {
    ++row;
    grid.at(row, ColLength) = "100";
    grid.at(row, ColD) = "5";
    // Start and end coincide: a vertical borehole.
    d.addDrillLine(p, p);
  }
  r.Rows = row;
  return r;
}

TCurrentField CurrentFieldOf(const TGfuncDatabase& db, std::int32_t recNum, float B,
                             float BHDepth) {
  TCurrentField f;
  f.RecNum = recNum;
  f.B = B;
  f.BHDepth = BHDepth;
  // Name and count are copied only when the record lies within both GfuncLastRec and the vector;
  // otherwise they stay empty and 0.
  f.InDatabase = db.GfuncLoaded && recNum >= 0 && recNum <= db.GfuncLastRec &&
                 recNum < static_cast<std::int32_t>(db.GfuncDB.size());
  if (f.InDatabase) {
    const TGfuncRecord& rec = db.GfuncDB[static_cast<std::size_t>(recNum)];
    f.ConfigName = rec.rName;
    f.NumberOfBoreholes = rec.rNumberOfBoreholes;
  }
  return f;
}

TGetCurrentResult GetCurrent(TDrawing& d, const TLayoutFrame& f, TBHGrid& grid,
                             const TCurrentField& field, char sep) {
  TGetCurrentResult r;
  const std::string num = std::to_string(field.RecNum);
  if (!field.InDatabase) {
    r.Status = GetCurrentStatus::NotInDatabase;
    r.Message = "Configuration " + num + " is not in the g-function database; nothing is drawn.";
    return r;
  }
  const ConfigFamily family = FamilyOfConfig(field.RecNum);
  ConfigNameInfo info;
  // Single boreholes, lines and family None need no grid from the name; any other family must
  // parse it or nothing is drawn.
  if (family != ConfigFamily::None && family != ConfigFamily::Single &&
      family != ConfigFamily::Line) {
    const auto read = ReadConfigName(field.ConfigName);
    if (!read) {
      r.Status = GetCurrentStatus::NameUnreadable;
      r.Message = "The name of configuration " + num + " (\"" + field.ConfigName +
                  "\") does not give its grid; nothing is drawn.";
      return r;
    }
    info = *read;
  }
  info.numbh = field.NumberOfBoreholes;

  // The whole field or nothing: a field cut at the limit would be a different field.
  const std::int64_t bound = std::max<std::int64_t>(
      field.NumberOfBoreholes, static_cast<std::int64_t>(info.MaxN) * info.MinN * 2);
  std::vector<BoreholePos> positions;
  // bound is 64-bit so MaxN × MinN × 2 cannot overflow; positions are computed only for
  // non-negative grid sizes and bound ≤ 64 × 1156 = 73984, otherwise positions stays empty.
  if (info.MaxN >= 0 && info.MinN >= 0 && bound <= 64 * MaxBoreholes)
    positions = ConfigPositions(field.RecNum, field.B, info, field.NumberOfBoreholes);
  if (bound > 64 * MaxBoreholes || positions.size() > static_cast<std::size_t>(MaxBoreholes)) {
    r.Status = GetCurrentStatus::LimitReached;
    r.Message = MaxBHMessage;
    return r;
  }
  // Every point is converted before the drawing is touched, so an out-of-range borehole leaves the
  // drawing as it was.
  std::vector<LogPoint> points;
  for (const BoreholePos& p : positions) {
    const auto lp = LogFromMetres(f.ScaleFactor, p.x, p.y);
    if (!lp) {
      r.Status = GetCurrentStatus::OutOfRange;
      r.Message = OutOfRangeMessage();
      return r;
    }
    points.push_back(*lp);
  }

  // clear also drops the undo copy, so TDrawing::undo cannot restore the old drawing; the depth
  // goes to all 1156 rows.
  d.clear();
  grid.setColumn(ColLength, FormatFloat(field.BHDepth, sep));
  for (const LogPoint& p : points) {
    d.addDrillLine(p, p);
    ++r.Drawn;
  }
  return r;
}

std::string NumberOfBHText(std::int32_t n) { return "Number of BH: " + std::to_string(n); }

}  // namespace jyx::layout
