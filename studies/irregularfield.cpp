/*
 * Reads borehole coordinates, measures a field's extent and aspect ratio, computes its
 * interference factor F from pairwise E1 line-source terms, and searches the configuration
 * database for regular layouts with the same F. ReadCoordinateFile yields positions that ExtentOf
 * and InterferenceF describe. LayoutConfig lays a database configuration out at a spacing and
 * measures it the same way. SecantFindSpacing calls LayoutConfig repeatedly to find the spacing at
 * which the two values of F agree, and FindAllRegular runs that search for every candidate
 * configuration across threads and picks the closest aspect ratio. No function keeps state between
 * calls.
 */
#include "studies/irregularfield.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <thread>

#include "engine/ansitext.h"
#include "engine/processes.h"
#include "engine/textreader.h"
#include "engine/textutil.h"

namespace jyx {

namespace {

// Ten 365-day years: the time at which InterferenceF evaluates each pair's response.
constexpr double kTenYears = 10 * 3.1536e7;  // s

// The numbers of a line, separated by blanks or tabs; false at the first word that
// is not a number (its text in bad).
bool ReadNumbers(std::string_view line, std::size_t want, std::vector<double>& out,
                 std::string& bad) {
  // Stops after `want` numbers, so words beyond them are never checked. A line that ends sooner
  // returns true with fewer values in out, so the caller must check out.size().
  out.clear();
  std::size_t i = 0;
  while (out.size() < want) {
    while (i < line.size() && (line[i] == ' ' || line[i] == '\t' || line[i] == '\r')) ++i;
    if (i >= line.size()) return true;
    std::size_t e = i;
    while (e < line.size() && line[e] != ' ' && line[e] != '\t' && line[e] != '\r') ++e;
    const std::string_view word = line.substr(i, e - i);
    double v = 0;
    const char* first = word.data();
    // A leading '+' is skipped because std::from_chars accepts only '-'. The parse must consume
    // the whole word, and infinities and NaN are refused, so "12.5m", "inf" and "1,5" all fail
    // with the word left in bad.
    if (!word.empty() && word[0] == '+') ++first;
    const auto [p, ec] = std::from_chars(first, word.data() + word.size(), v);
    if (ec != std::errc() || p != word.data() + word.size() || !std::isfinite(v)) {
      bad = std::string(word);
      return false;
    }
    out.push_back(v);
    i = e;
  }
  return true;
}

/// A coordinate as the messages show it: as short as it reads back exactly.
std::string FormatCoordinate(double v) {
  // 64 characters hold any double that std::to_chars writes in its shortest form: 1234.5 stays
  // "1234.5" and 0.1 stays "0.1".
  char buf[64];
  const auto r = std::to_chars(buf, buf + sizeof buf, v);
  return std::string(buf, r.ptr);
}

// A line holding only blanks, tabs or a carriage return counts as empty, and ReadCoordinateFile
// stops reading at it.
bool IsEmptyLine(std::string_view line) {
  return line.find_first_not_of(" \t\r") == std::string_view::npos;
}

}  // namespace

FieldExtent ExtentOf(const std::vector<BoreholePos>& bh) {
  // Starting from ±1e10 lets the first borehole set every bound, and the empty check afterwards
  // returns an all-zero extent. Example: x from 0 to 30 and y from 0 to 10 give dx 30, dy 10 and K
  // 3, inverted to 0.333. A field whose y values lie within 1 mm gets K 0.
  float minX = 1e10f, maxX = -1e10f, minY = 1e10f, maxY = -1e10f;
  for (const BoreholePos& p : bh) {
    minX = std::min(minX, p.x);
    maxX = std::max(maxX, p.x);
    minY = std::min(minY, p.y);
    maxY = std::max(maxY, p.y);
  }
  FieldExtent e;
  if (bh.empty()) return e;
  e.dx = maxX - minX;
  e.dy = maxY - minY;
  if (e.dy < 0.001f) {
    e.K = 0;
  } else {
    e.K = e.dx / e.dy;
    if (e.K > 1) e.K = 1 / e.K;
  }
  return e;
}

double ApproxE1(double u) {
  // The two branches meet at u = 1: a series with -ln u for small u, and a rational form divided
  // by u·exp(u) for large u. Example: u = 0.01223 gives about 4.404 - 0.577 + 0.012 = 3.839.
  if (u <= 1) {
    return -std::log(u) - 0.57721566 +
           u * (0.99999193 +
                u * (-0.24991055 + u * (0.05519968 + u * (-0.00976004 + u * 0.00107857))));
  }
  return (u * u + 2.334733 * u + 0.250621) / (u * std::exp(u) * (u * u + 3.330657 * u + 1.681534));
}

InterferenceResult InterferenceF(const std::vector<BoreholePos>& bh, const IrregularGround& g) {
  InterferenceResult r;
  const std::size_t n = bh.size();
  // Fewer than two boreholes form no pair, so F stays 0.
  if (n < 2) return r;
  // u = r² / (4 λ t / C); every unordered pair once (both orders give the same term).
  const double uPerR2 = g.C / (4 * g.lambda * kTenYears);
  double sum = 0;
  for (std::size_t i = 0; i + 1 < n; ++i) {
    const double xi = bh[i].x, yi = bh[i].y;
    double row = 0;
    for (std::size_t j = i + 1; j < n; ++j) {
      const double dx = bh[j].x - xi, dy = bh[j].y - yi;
      const double r2 = dx * dx + dy * dy;
      // Two boreholes at one place would put ln 0 into the sum, so the whole result is abandoned
      // at the first such pair.
      if (r2 == 0) {
        r.zeroDistance = true;
        r.F = -1;
        return r;
      }
      row += ApproxE1(r2 * uPerR2);
    }
    sum += row;
  }
  // F is the mean E1 over all n(n-1)/2 pairs, scaled by 20 / (12.56636 lambda). Two boreholes 5 m
  // apart on the default ground form one pair with E1 ≈ 3.84, so F ≈ 20 / 43.98 x 3.84 ≈ 1.75.
  const double pairs = static_cast<double>(n) * static_cast<double>(n - 1) / 2;
  r.F = 20 / (12.56636 * g.lambda) * (sum / pairs);
  return r;
}

CoordFileResult ReadCoordinateFile(const std::string& path, CoordFormat format) {
  CoordFileResult r;
  TextLineReader in(path, kMaxCoordFileBytes);
  // A missing file sets notFound and the "not found" line; any other fault of the reader is passed
  // on with its own message.
  if (!in.ok()) {
    r.fault = in.fault();
    if (r.fault.kind == FileErrorKind::Missing) {
      r.notFound = true;
      r.memoLine = path + " not found!";
    } else {
      r.memoLine = r.fault.message();
    }
    return r;
  }
  std::string line;
  std::vector<double> nums;
  std::string bad;
  std::vector<BoreholePos> bh;
  double minX = 0, maxX = 0, minY = 0, maxY = 0;
  // malformed records a refused line both as fault and as memoLine. at names the line the reader
  // stands on, quoting text when it is given.
  auto malformed = [&](const FileError& e) {
    r.fault = e;
    r.memoLine = e.message();
  };
  auto at = [&](const std::string& what, std::string_view text = {}) {
    return LineError(path, in.lineNumber(), what, text);
  };
  while (in.next(line)) {
    if (IsEmptyLine(line)) break;
    // The limit is checked before each new line is parsed, so a file may hold exactly
    // kMaxIrregularBoreholes boreholes. One more non-empty line fails through message (the
    // information box) instead of memoLine, and no boreholes are returned.
    if (static_cast<int>(bh.size()) >= kMaxIrregularBoreholes) {
      r.message = "Max number of Bh (" + std::to_string(kMaxIrregularBoreholes) + ") is reached!";
      return r;
    }
    // In the Qyv format each borehole takes two lines: three numbers that are checked and then
    // dropped, followed by the line whose first two numbers are x and y.
    if (format == CoordFormat::Qyv) {
      // The line of three numbers before every borehole is not used.
      if (!ReadNumbers(line, 3, nums, bad)) {
        malformed(at("\"" + MessageExcerpt(bad) + "\" is not a number."));
        return r;
      }
      if (!in.next(line)) {
        // The reader has hit the end of the file, so the error names the line after the last one
        // read.
        malformed(LineError(path, in.lineNumber() + 1, "the coordinates x y z are missing."));
        return r;
      }
    }
    // In the XY format, "12.5,-3" fails on the whole word "12.5,-3" and gets the hint about
    // blanks; in the Qyv format the hint is left out.
    if (!ReadNumbers(line, 2, nums, bad)) {
      // "x,y" names the two coordinates: a comma between them is the likely slip.
      const std::string hint = format == CoordFormat::XY && bad.find(',') != std::string::npos
                                   ? " x and y are separated by a blank, as in \"12.5 -3\"."
                                   : "";
      malformed(at("\"" + MessageExcerpt(bad) + "\" is not a number." + hint));
      return r;
    }
    // ReadNumbers succeeds on a line with a single number, so the count is checked here; a line
    // such as "12.5" fails.
    if (nums.size() < 2) {
      malformed(at("two coordinates x y expected in \"" + MessageExcerpt(Trim(line)) + "\"."));
      return r;
    }
    // Each coordinate is checked before the span, so a value beyond ±1e7 m is named by itself. The
    // check runs on the doubles before they are narrowed to float.
    for (const double v : {nums[0], nums[1]}) {
      if (std::fabs(v) > kMaxCoordinate) {
        malformed(at(
            "the coordinate " + FormatCoordinate(v) + " m lies outside -10000000 to 10000000 m in",
            Trim(line)));
        return r;
      }
    }
    // The first borehole seeds the running bounds and each later one widens them. The read fails
    // at the first borehole that takes either span beyond kMaxFieldSpan, for example x = 0
    // followed by x = 100001.
    if (bh.empty()) {
      minX = maxX = nums[0];
      minY = maxY = nums[1];
    }
    minX = std::min(minX, nums[0]), maxX = std::max(maxX, nums[0]);
    minY = std::min(minY, nums[1]), maxY = std::max(maxY, nums[1]);
    if (maxX - minX > kMaxFieldSpan || maxY - minY > kMaxFieldSpan) {
      malformed(at("with this borehole the field spans more than 100000 m in x or y:", Trim(line)));
      return r;
    }
    bh.push_back({static_cast<float>(nums[0]), static_cast<float>(nums[1])});
  }
  // Boreholes and extent are handed back even when fewer than two were read, but ok then stays
  // false.
  r.bh = std::move(bh);
  r.extent = ExtentOf(r.bh);
  if (r.bh.size() < 2) {
    r.memoLine = "Need at least two boreholes...";
    return r;
  }
  r.ok = true;
  return r;
}

ConfigLayout LayoutConfig(const IrregularConfig& cfg, float B, const IrregularGround& g) {
  ConfigLayout l;
  const ConfigFamily fam = FamilyOfConfig(cfg.recNum);
  ConfigNameInfo info;
  // Families other than Single and Line take their grid shape from the configuration's name. An
  // unreadable name or an empty layout returns laidOut false with F 0, which SecantFindSpacing
  // treats as a failure.
  if (fam == ConfigFamily::None) return l;
  if (fam != ConfigFamily::Single && fam != ConfigFamily::Line) {
    const auto read = ReadConfigName(cfg.name);
    if (!read) return l;
    info = *read;
  }
  l.bh = ConfigPositions(cfg.recNum, B, info, cfg.boreholes);
  if (l.bh.empty()) return l;
  l.laidOut = true;
  l.extent = ExtentOf(l.bh);
  l.f = InterferenceF(l.bh, g);
  return l;
}

SpacingSearch SecantFindSpacing(const IrregularConfig& cfg, double targetF,
                                const IrregularGround& g) {
  SpacingSearch s;
  bool failed = false;
  // mismatch lays the configuration out at B, appends (B, F) to the trace and returns F - targetF.
  // failed stays set once any layout is impossible or has coincident boreholes.
  auto mismatch = [&](double B) {
    const ConfigLayout l = LayoutConfig(cfg, static_cast<float>(B), g);
    s.trace.emplace_back(static_cast<float>(B), l.f.F);
    if (!l.laidOut || l.f.zeroDistance) failed = true;
    return l.f.F - targetF;
  };
  // The search starts from spacings of 1 m and 10 m, so the trace always begins with these two. If
  // either fails, the loop never runs and status stays 0.
  double x0 = 1, x1 = 10;
  double f0 = mismatch(x0), f1 = mismatch(x1);
  double x = x1;
  bool endedEarly = failed;
  // The loop stops after 20 steps or at the first step that sets a nonzero status. Each secant
  // step divides f1 by the slope through the last two points, and a step that lands at or below 0
  // m, beyond 100000 m, or on NaN gives up with status 0.
  while (!endedEarly && s.iterations < 20 && s.status == 0) {
    const double slope = (f1 - f0) / (x1 - x0);
    double step = 0;
    if (slope == 0 || !std::isfinite(slope)) {
      // A flat F: a solution only where F already matches.
      x = x1;
      s.status = std::abs(f1) < 0.0001 ? 1 : 0;
      endedEarly = true;
      break;
    }
    step = f1 / slope;
    x = x1 - step;
    if (!(x > 0) || x > 100000) {
      s.status = 0;
      endedEarly = true;
      break;
    }
    const double f = mismatch(x);
    if (failed) {
      s.status = 0;
      endedEarly = true;
      break;
    }
    // rel is the step relative to the new spacing: a step of 0.0005 m at B = 10 m gives 5e-5,
    // small enough for status 2. Status 3 needs |F - targetF| below 1e-4, and both together give
    // 4.
    const double rel = std::abs(step) / (std::abs(x) + 1e-20);
    const bool small = rel <= 0.0001, match = std::abs(f) < 0.0001;
    if (small) s.status = 2;
    if (match) s.status = 3;
    if (small && match) s.status = 4;
    x0 = x1;
    f0 = f1;
    x1 = x;
    f1 = f;
    ++s.iterations;
  }
  // iterations counts the secant steps taken, plus one when the loop ends by its own condition and
  // not by a break. B is always the last x, which is also returned when status is 0.
  if (!endedEarly) ++s.iterations;
  if (failed) s.status = 0;
  s.B = static_cast<float>(x);
  return s;
}

FindAllResult FindAllRegular(const std::vector<IrregularConfig>& db, int n, int plusMinus,
                             double fileF, float fileK, const IrregularGround& g, int threads,
                             const std::function<bool(int, int)>& progress) {
  FindAllResult out;
  std::vector<const IrregularConfig*> todo;
  // Configuration numbers outside 1..kConfigCount-1 are skipped. The others qualify when their
  // borehole count lies within plusMinus of n: n = 12 with plusMinus = 2 takes 10 to 14 boreholes.
  for (const IrregularConfig& c : db) {
    if (c.recNum <= 0 || c.recNum >= kConfigCount) continue;
    if (std::abs(c.boreholes - n) <= plusMinus) todo.push_back(&c);
  }
  // Largest first, so that the last work item to start is a small one.
  std::vector<std::size_t> order(todo.size());
  for (std::size_t i = 0; i < order.size(); ++i) order[i] = i;
  std::stable_sort(order.begin(), order.end(), [&](std::size_t a, std::size_t b) {
    return todo[a]->boreholes > todo[b]->boreholes;
  });
  out.tried = static_cast<int>(todo.size());
  std::vector<SpacingRow> rows(todo.size());
  std::vector<char> found(todo.size(), 0);

  // next hands out work items one at a time, and each thread keeps taking items until they run out
  // or stop is set; an item already started is always finished. Only the calling thread (caller
  // true) calls progress, never a pool thread, while done counts the items finished on every
  // thread.
  std::atomic<std::size_t> next{0};
  std::atomic<int> done{0};
  std::atomic<bool> stop{false};
  auto work = [&](bool caller) {
    for (;;) {
      if (stop.load()) return;
      const std::size_t k = next.fetch_add(1);
      if (k >= order.size()) return;
      const std::size_t i = order[k];
      SpacingRow row;
      row.cfg = *todo[i];
      row.search = SecantFindSpacing(row.cfg, fileF, g);
      // A search with a solution is laid out once more at its float spacing, so the row holds the
      // F and the extent actually reached there.
      if (row.search.status != 0) {
        const ConfigLayout l = LayoutConfig(row.cfg, row.search.B, g);
        row.F = l.f.F;
        row.extent = l.extent;
        found[i] = 1;
      }
      rows[i] = std::move(row);
      const int d = done.fetch_add(1) + 1;
      if (caller && progress && !progress(d, out.tried)) stop.store(true);
    }
  };
  // count includes the calling thread, so count - 1 threads are started. It never exceeds the
  // number of items and is at least 1.
  unsigned count = static_cast<unsigned>(threads > 0 ? threads : UsableCpus());
  count = std::min<unsigned>(count, static_cast<unsigned>(std::max<std::size_t>(1, todo.size())));
  std::vector<std::thread> pool;
  for (unsigned t = 1; t < count; ++t) pool.emplace_back(work, false);
  work(true);
  for (std::thread& t : pool) t.join();
  // A last progress call reports the final count unless a stop was already asked for. A stop, here
  // or earlier, discards all rows.
  if (progress && !stop.load() && !progress(done.load(), out.tried)) stop.store(true);
  if (stop.load()) {
    out.stopped = true;
    return out;
  }

  // bestDiff starts at 1, so a row is chosen only when its K lies within 1 of fileK, and <= lets a
  // later row win a tie.
  float bestDiff = 1;
  for (std::size_t i = 0; i < rows.size(); ++i) {
    if (!found[i]) continue;
    out.rows.push_back(std::move(rows[i]));
    const float d = std::abs(out.rows.back().extent.K - fileK);
    if (d <= bestDiff) {
      bestDiff = d;
      out.best = static_cast<int>(out.rows.size()) - 1;
    }
  }
  return out;
}

ExportCheck CheckExportSpacing(int config, double space, double depth) {
  // At a depth of 100 m a spacing below 2 m is TooSmall, one above 50 m TooLarge, and 2 to 50 m
  // Ok. Configuration 0 skips both checks.
  if (config != 0 && space < 0.02 * depth) return ExportCheck::TooSmall;
  if (config == 0 || space <= 0.5 * depth) return ExportCheck::Ok;
  return ExportCheck::TooLarge;
}

std::string RowPrefix(int recNum, const std::string& name) {
  // resize both pads and truncates. The number takes exactly 4 columns, a space follows, then at
  // most 21 characters of the name, all padded to 26. Example: 12 and " 4x3, rectangle" give "12
  // 4x3, rectangle" followed by 7 blanks.
  std::string s = std::to_string(recNum);
  s.resize(4, ' ');
  s += ' ';
  s += Trim(name).substr(0, 21);
  s.resize(26, ' ');
  return s;
}

}  // namespace jyx
