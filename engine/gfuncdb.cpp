#include "engine/gfuncdb.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "engine/ansitext.h"
#include "engine/engineui.h"
#include "engine/filenames.h"
#include "engine/filereader.h"
#include "engine/format.h"
#include "engine/trace.h"

namespace jyx {

namespace {

// Record layout (byte offsets).
constexpr int kOffName = 0;
constexpr int kOffBoreholes = 52;
constexpr int kOffBH = 56;
constexpr int kOffNumG = 88;
constexpr int kOffX = 92;
constexpr int kOffG = 956;

constexpr long double kPiF = 3.1415927f;  // pi as the program's 32-bit constant

std::int32_t GetI32(const std::uint8_t* p) {
  std::uint32_t u = std::uint32_t(p[0]) | std::uint32_t(p[1]) << 8 | std::uint32_t(p[2]) << 16 |
                    std::uint32_t(p[3]) << 24;
  return static_cast<std::int32_t>(u);
}

float GetF32(const std::uint8_t* p) {
  std::uint32_t u = static_cast<std::uint32_t>(GetI32(p));
  float f;
  std::memcpy(&f, &u, 4);
  return f;
}

void PutI32(std::uint8_t* p, std::int32_t v) {
  auto u = static_cast<std::uint32_t>(v);
  for (int i = 0; i < 4; ++i) p[i] = static_cast<std::uint8_t>(u >> (8 * i));
}

void PutF32(std::uint8_t* p, float f) {
  std::uint32_t u;
  std::memcpy(&u, &f, 4);
  PutI32(p, static_cast<std::int32_t>(u));
}

std::string UpperAscii(std::string s) {
  for (char& c : s)
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
  return s;
}

std::string FileMessage(const std::string& path, const std::string& what) {
  const std::string crlf = "\n\r";  // the message's own line end, in this order
  return "File " + UpperAscii(path) + what + crlf + crlf +
         "Please see section \"installation\" in the manual." + crlf + crlf;
}

bool IsBlank(char c) { return static_cast<unsigned char>(c) <= ' '; }

}  // namespace

TGfuncRecord DecodeGfuncRecord(const std::uint8_t* p) {
  TGfuncRecord r;
  int len = std::min<int>(p[kOffName], kGfuncNameMax);
  r.rName = AnsiToUtf8(std::string_view(reinterpret_cast<const char*>(p + kOffName + 1),
                                        static_cast<std::size_t>(len)));
  r.rNumberOfBoreholes = GetI32(p + kOffBoreholes);
  for (int c = 0; c < kGfuncColumns; ++c) r.rBHValue[c] = GetF32(p + kOffBH + 4 * c);
  r.rNumberOfGValues = GetI32(p + kOffNumG);
  for (int pt = 0; pt < kGfuncMaxPoints; ++pt)
    for (int c = 0; c < kGfuncColumns; ++c) {
      int off = (pt * kGfuncColumns + c) * 4;
      r.rXvalue[pt][c] = GetF32(p + kOffX + off);
      r.rGvalue[pt][c] = GetF32(p + kOffG + off);
    }
  return r;
}

void EncodeGfuncRecord(const TGfuncRecord& r, TGfuncRecordBytes& out) {
  out.fill(0);
  std::string name = Utf8ToAnsi(r.rName);
  if (name.size() > static_cast<std::size_t>(kGfuncNameMax)) name.resize(kGfuncNameMax);
  out[kOffName] = static_cast<std::uint8_t>(name.size());
  std::memcpy(out.data() + kOffName + 1, name.data(), name.size());
  PutI32(out.data() + kOffBoreholes, r.rNumberOfBoreholes);
  for (int c = 0; c < kGfuncColumns; ++c) PutF32(out.data() + kOffBH + 4 * c, r.rBHValue[c]);
  PutI32(out.data() + kOffNumG, r.rNumberOfGValues);
  for (int pt = 0; pt < kGfuncMaxPoints; ++pt)
    for (int c = 0; c < kGfuncColumns; ++c) {
      int off = (pt * kGfuncColumns + c) * 4;
      PutF32(out.data() + kOffX + off, r.rXvalue[pt][c]);
      PutF32(out.data() + kOffG + off, r.rGvalue[pt][c]);
    }
}

std::string CheckGfuncRecord(const TGfuncRecord& r, int recnum) {
  const std::string where = "record " + std::to_string(recnum) + ": ";
  const int n = r.rNumberOfGValues;
  if (n < 1 || n > kGfuncMaxPoints) return where + std::to_string(n) + " points (1 to 27 allowed)";
  const std::int32_t count = r.rNumberOfBoreholes;
  if (count < 1 || count > kGfuncMaxBoreholes)
    return where + std::to_string(count) + " boreholes (1 to 1156 allowed)";
  const int cols = recnum == 0 ? 1 : kGfuncColumns;
  for (int p = 0; p < n; ++p) {
    if (!std::isfinite(r.rXvalue[p][0]) || (p > 0 && !(r.rXvalue[p][0] > r.rXvalue[p - 1][0])))
      return where + "ln(t/ts) values not ascending";
    for (int c = 0; c < cols; ++c)
      if (!std::isfinite(r.rGvalue[p][c])) return where + "g value not a number";
  }
  if (recnum > 0) {
    for (int c = 0; c < kGfuncColumns; ++c)
      if (!std::isfinite(r.rBHValue[c]) || !(r.rBHValue[c] > 0) ||
          (c > 0 && !(r.rBHValue[c] > r.rBHValue[c - 1])))
        return where + "B/H columns not ascending";
    if (r.rBHValue[kGfuncColumns - 1] < kGfuncMaxBH) return where + "B/H columns end below 0.5";
  }
  return {};
}

std::string ReadGfuncDatabaseFile(const std::string& path, TGfuncDatabase& db) {
  // The size is checked before anything is read: a database holds at most 1496 records.
  constexpr std::size_t kMaxBytes = std::size_t(kGfuncCapacity) * kGfuncRecordSize;
  std::string bytes;
  const FileError e = ReadFileBytes(path, kMaxBytes, bytes);
  auto sizeFault = [](std::size_t size) -> std::string {
    if (size % kGfuncRecordSize != 0)
      return "has a size of " + std::to_string(size) + " bytes, not a multiple of 1820";
    const std::size_t count = size / kGfuncRecordSize;
    if (count > static_cast<std::size_t>(kGfuncCapacity))
      return "holds " + std::to_string(count) + " records (at most 1496 allowed)";
    return {};
  };
  // Only a name that is not there is "not found"; a name that is there but cannot be
  // opened (a folder, a named pipe or a device in its place, a folder that may not be
  // read) could not be read, for the system's reason.
  if (e.kind == FileErrorKind::Missing) return "not found";
  if (e.kind == FileErrorKind::Unreadable) return "could not be read" + ReasonSuffix(e);
  if (e.kind == FileErrorKind::TooLarge) return sizeFault(e.size);
  if (e) return "could not be read";
  if (bytes.empty()) return "is empty";
  if (std::string fault = sizeFault(bytes.size()); !fault.empty()) return fault;
  const std::size_t count = bytes.size() / kGfuncRecordSize;
  const auto* data = reinterpret_cast<const std::uint8_t*>(bytes.data());
  std::vector<TGfuncRecord> recs;
  recs.reserve(count);
  for (std::size_t i = 0; i < count; ++i) {
    recs.push_back(DecodeGfuncRecord(data + i * kGfuncRecordSize));
    std::string fault = CheckGfuncRecord(recs.back(), static_cast<int>(i));
    if (!fault.empty()) return "is damaged: " + fault;
  }
  db.GfuncDB = std::move(recs);
  db.GfuncLastRec = static_cast<std::int32_t>(count) - 1;
  db.GfuncLoaded = true;
  return {};
}

TGfuncDatabase ReadGfuncDatabase(const std::string& folder, MessageUi& messages) {
  const std::string path = FindFileAnyCase(folder, kGfuncFileName);
  TGfuncDatabase db;
  // Read once, never probed first: a probe would wait on a named pipe in its place.
  std::string fault = ReadGfuncDatabaseFile(path, db);
  db.ReadFault = fault;
  // "<path> not found!", "<path> could not be read (<reason>)!", "<path> is empty!" ...
  if (!fault.empty()) messages.inform(FileMessage(path, " " + fault + "!"));
  return db;
}

bool LoadConfigGfunc(const TGfuncDatabase& db, TBoreholeDesign& bh, TGfuncTables& g,
                     MessageUi& messages) {
  if (!db.GfuncLoaded) return false;
  const int r = bh.RecNum;
  if (r < 0 || r > db.GfuncLastRec) {
    messages.inform("Configuration " + std::to_string(r) +
                    " is not in the g-function database (0-" + std::to_string(db.GfuncLastRec) +
                    ").");
    return false;
  }
  return LoadConfigTables(db, r, g, bh);
}

bool LoadConfigTables(const TGfuncDatabase& db, std::int32_t r, TGfuncTables& g,
                      TBoreholeDesign& bh) {
  if (!db.GfuncLoaded || r < 0 || r > db.GfuncLastRec ||
      static_cast<std::size_t>(r) >= db.GfuncDB.size())
    return false;
  const TGfuncRecord& rec = db.GfuncDB[static_cast<std::size_t>(r)];
  bh.NumBoreholes = rec.rNumberOfBoreholes;
  g.NumGValues = rec.rNumberOfGValues;  // 1..27, checked when read
  const int cols = r == 0 ? 1 : kGfuncColumns;
  for (int c = 1; c <= cols; ++c) {
    g.CurBHValue[c] = rec.rBHValue[c - 1];
    for (int p = 1; p <= g.NumGValues; ++p) {
      g.CurXvalue[p][c] = rec.rXvalue[p - 1][c - 1];
      g.CurGvalue[p][c] = rec.rGvalue[p - 1][c - 1];
    }
  }
  g.GfuncSearchIndex = 0;
  std::string name = rec.rName;
  auto b = std::find_if_not(name.begin(), name.end(), IsBlank);
  auto e = std::find_if_not(name.rbegin(), name.rend(), IsBlank).base();
  name = b < e ? std::string(b, e) : std::string();
  std::erase(name, ',');
  bh.ConfigName = name;
  return true;
}

namespace {

long double E1(long double x) {
  if (x <= 1) {
    const long double xf = static_cast<float>(x);
    const long double x2 = xf * xf, x3 = x2 * xf, x4 = x3 * xf, x5 = x4 * xf;
    return -std::log(x) - 0.57721566L + 0.99999193L * x - 0.24991055L * x2 + 0.05519968L * x3 -
           0.00976004L * x4 + 0.00107857L * x5;
  }
  // Beyond this e^x overflows; E1 is zero to every precision there.
  if (x > 11000) return 0;
  return (x * x + 2.334733L * x + 0.250621L) /
         (x * std::exp(x) * (x * x + 3.330657L * x + 1.681534L));
}

}  // namespace

ExpIntegralValue ExpIntegralE1(long double x) { return {E1(x), x != 0}; }

namespace {

/// The line source below the first point of the prepared g-function.
float LineSourceAt(long double rbh, long double k, float x, EngineUi& ui) {
  const ExpIntegralValue e1 = ExpIntegralE1(9 * rbh * rbh / (4.0L * x));
  if (!e1.defined) ui.messages().inform("x=0!");
  return static_cast<float>(e1.value * 0.5L / (2 * kPiF * k));
}

/// Linear interpolation in ln(t/ts) between the points j - 1 and j.
float InterpolateAt(const TGfuncTables& g, float a, int j) {
  const long double x0 = g.DesignXvalue[j - 1], x1 = g.DesignXvalue[j];
  const float f = static_cast<float>((a - x0) / (x1 - x0));
  const long double g0 = g.DesignGvalue[j - 1], g1 = g.DesignGvalue[j];
  return static_cast<float>(g0 + (g1 - g0) * f);
}

}  // namespace

float GfuncAtTime(TGfuncTables& g, long double rbh, long double k, float x, EngineUi& ui) {
  if (x <= 0) return 0.0f;
  if (std::isnan(x)) return x;  // a broken time scale must not pass for a zero response
  const int n = g.NumGValues;
  // The result is stored as a float: a double logarithm gives the same float as an
  // extended one (but for values within 1e-9 of a rounding tie) at a fraction of the
  // cost, and this runs for every month of every trial depth.
  const float a = static_cast<float>(std::log(static_cast<double>(x)));
  if (n < 1 || a <= g.DesignXvalue[1]) return LineSourceAt(rbh, k, x, ui);
  if (a > g.DesignXvalue[n]) return g.DesignGvalue[n];
  int j = std::clamp(g.GfuncSearchIndex, 0, n - 1) + 1;
  while (j < n && a > g.DesignXvalue[j]) ++j;
  if (j < 2) j = 2;  // a > X[1] here, so the search never stops at the first point
  g.GfuncSearchIndex = j - 1;
  return InterpolateAt(g, a, j);
}

void PrepareGfunc(TGfuncTables& g, const TGfuncDepth& d, EngineUi& ui) {
  const long double sc = 1.0L / (2 * kPiF * static_cast<long double>(d.k));
  const int n = std::clamp(g.NumGValues, 0, kGfuncMaxPoints);
  for (int i = 1; i <= n; ++i) g.DesignXvalue[i] = g.CurXvalue[i][1];
  const long double lnb = std::log(static_cast<long double>(d.rbh) / 0.0005L);
  if (d.RecNum == 0) {
    for (int i = 1; i <= n; ++i)
      g.DesignGvalue[i] = static_cast<float>((g.CurGvalue[i][1] - lnb) * sc);
    return;
  }
  const float BH = d.BH > 0.5f ? 0.5f : d.BH;
  // The columns reach 0.5 (checked when read); q stays within 1..7 in any case.
  int q = 1;
  while (q < kGfuncColumns - 1 && BH > g.CurBHValue[q + 1]) ++q;
  const long double lq = std::log(static_cast<long double>(g.CurBHValue[q]));
  const long double f = (std::log(static_cast<long double>(BH)) - lq) /
                        (std::log(static_cast<long double>(g.CurBHValue[q + 1])) - lq);
  for (int i = 1; i <= n; ++i) {
    const long double g1 = g.CurGvalue[i][q] - lnb;
    const long double g2 = g.CurGvalue[i][q + 1] - lnb;
    if (!d.logInterp) {
      g.DesignGvalue[i] = static_cast<float>((g1 + (g2 - g1) * f) * sc);
    } else if (g1 <= 0 || g2 <= 0) {
      g.DesignGvalue[i] = 0.0f;
      if (d.debug) {
        Ds(ui, "Gfunc value set to zero. H=" + FormatNumber(d.H, true));
        Ds(ui, "1:" + FormatNumber(static_cast<double>(g1), true) +
                   "  2:" + FormatNumber(static_cast<double>(g2), true));
        Ds(ui, "rbh " + FormatNumber(d.rbh, true));
        Ds(ui, "h " + FormatNumber(d.H, true));
        Ds(ui, "100*rp " + FormatNumber(static_cast<double>(d.radius) * 100, true));
      }
    } else {
      const long double l1 = std::log(g1), l2 = std::log(g2);
      g.DesignGvalue[i] = static_cast<float>(std::exp(l1 + (l2 - l1) * f) * sc);
    }
  }
}

void MonthlyGfuncTable(TGfuncTables& g, long double rbh, long double k, int months,
                       float secondsPerYear, float ts, EngineUi& ui, TMonthlyGArray& G) {
  // Every month the superposition reads: 0 .. months-1, and index 0 always.
  const int n = std::clamp(months, 1, TMonthlyGArray::high + 1);
  const long double spy = secondsPerYear, t = ts;
  const int np = g.NumGValues;
  // GfuncAtTime month by month, with the search index and the segment's constants kept
  // here: the same values without a call and the table's reads and writes every month.
  // The search starts at the point after the index (0 at first) and never goes back;
  // after an interpolation the index is j - 1, so the next search starts at j.
  int j = 1;
  bool searched = false;
  int segment = 0;  // j of the points j - 1, j whose constants follow
  long double x0 = 0, dx = 0, g0 = 0, dg = 0;
  for (int i = 0; i < n; ++i) {
    const float xi = static_cast<float>((i + 1) * spy / 12 / t);
    float v;
    if (!(xi > 0)) {
      v = xi <= 0 ? 0.0f : xi;  // zero, or not a number
    } else {
      const float a = static_cast<float>(std::log(static_cast<double>(xi)));
      if (np < 1 || a <= g.DesignXvalue[1]) {
        v = LineSourceAt(rbh, k, xi, ui);
      } else if (a > g.DesignXvalue[np]) {
        v = g.DesignGvalue[np];
      } else {
        while (j < np && a > g.DesignXvalue[j]) ++j;
        if (j < 2) j = 2;
        searched = true;
        if (j != segment) {
          segment = j;
          x0 = g.DesignXvalue[j - 1];
          dx = g.DesignXvalue[j] - x0;
          g0 = g.DesignGvalue[j - 1];
          dg = g.DesignGvalue[j] - g0;
        }
        const float f = static_cast<float>((a - x0) / dx);
        v = static_cast<float>(g0 + dg * f);
      }
    }
    G[i] = v;
  }
  g.GfuncSearchIndex = searched ? j - 1 : 0;
}

}  // namespace jyx
