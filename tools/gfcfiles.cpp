/*
 * Builds the list of database configurations, computes each one's g values over the fixed B/H
 * columns and ln(t/ts) points, and formats them as source text. DatabaseConfigs numbers records in
 * the order they are added and checks each layout from ConfigPositions against the borehole count
 * read back from its name. ComputeGValues hands a configuration's cells to the field solver, and
 * SourceText writes one block per returned column. ComputeSources runs those two steps over a list
 * on a pool of threads and reports each result through the callback under a lock.
 */
#include "tools/gfcfiles.h"

#include <algorithm>
#include <atomic>
#include <charconv>
#include <chrono>
#include <cmath>
#include <mutex>
#include <stdexcept>
#include <thread>

#include "engine/configgrids.h"

namespace jyx::gfc {

const std::vector<double>& ColumnBH() {
  // SourceText pairs solver column c with bh[c] by index, so this order is also the order of the
  // blocks in every file.
  static const std::vector<double> bh{0.02, 0.03, 0.05, 0.075, 0.12, 0.18, 0.3, 0.5};
  return bh;
}

const std::vector<double>& PointLnTts() {
  // Closer where the g-functions bend: from the start of the interaction of
  // the closest fields to the approach of the steady state.
  static const std::vector<double> x{-8.5, -7.8, -7.2, -6.6, -6.0, -5.5, -5.0, -4.6, -4.2,
                                     -3.8, -3.4, -3.0, -2.6, -2.2, -1.8, -1.4, -1.0, -0.6,
                                     -0.2, 0.2,  0.6,  1.0,  1.5,  2.0,  2.5,  3.0,  3.5};
  return x;
}

namespace {

std::string Num(int v) {
  char buf[16];
  auto r = std::to_chars(buf, buf + sizeof buf, v);
  return std::string(buf, r.ptr);
}

std::string Fixed(double v, int decimals) {
  char buf[64];
  if (v == 0) v = 0;  // no "-0.0000"
  auto r = std::to_chars(buf, buf + sizeof buf, v, std::chars_format::fixed, decimals);
  std::string s(buf, r.ptr);
  // Rounding can still print a tiny negative value as "-0.0000" (v = -0.00001 with 4 decimals);
  // when only '-', '0' and '.' remain, the sign is dropped.
  if (s.find_first_not_of("-0.") == std::string::npos && s[0] == '-') s.erase(0, 1);
  return s;
}

// Zero-pads on the left to at least digits characters; longer numbers stay whole, e.g. Padded(7,
// 2) is "07" and Padded(123, 2) is "123".
std::string Padded(int v, int digits) {
  std::string s = Num(v);
  while (static_cast<int>(s.size()) < digits) s.insert(s.begin(), '0');
  return s;
}

// The name is parsed back by ReadConfigName in DatabaseConfigs, so its form must stay readable to
// it.
std::string NameOf(int count, int n1, int n2, const char* description) {
  return Num(count) + ":" + Num(n1) + "x" + Num(n2) + ", " + description;
}

}  // namespace

std::vector<SourceConfig> DatabaseConfigs() {
  std::vector<SourceConfig> out;
  auto add = [&](std::string file, std::string name) {
    SourceConfig c;
    // The record number is the position in out, so the order of the add calls below fixes both
    // record numbers and database order.
    c.recNum = static_cast<int>(out.size());
    c.fileName = std::move(file);
    c.name = std::move(name);
    const auto info = ReadConfigName(c.name);
    if (!info) throw std::logic_error("unreadable configuration name " + c.name);
    // Positions come back in units of B and are rounded to integer grid cells; their count must
    // then match the borehole count taken from the name.
    for (const auto& p : ConfigPositions(c.recNum, 1.0f, *info, info->numbh))
      c.cells.push_back(
          {static_cast<int>(std::nearbyint(p.x)), static_cast<int>(std::nearbyint(p.y))});
    if (static_cast<int>(c.cells.size()) != info->numbh)
      throw std::logic_error("layout does not match the count of " + c.name);
    out.push_back(std::move(c));
  };

  add("gf000.gfc", NameOf(1, 1, 1, "single borehole"));
  for (int n = 2; n <= 21; ++n) add("gf0" + Padded(n, 2) + ".gfc", NameOf(n, n, 1, "line"));
  // k restarts for each family, so every prefix numbers its files from 01.
  int k = 0;
  for (int n2 = 2; n2 <= 10; ++n2)
    for (int n1 = n2; n1 <= 10; ++n1)
      add("gf2" + Padded(++k, 2) + ".gfc", NameOf(n1 + n2 - 1, n1, n2, "L-shape"));
  k = 0;
  for (int n2 = 3; n2 <= 10; ++n2)
    for (int n1 = n2; n1 <= 10; ++n1)
      add("gf5" + Padded(++k, 2) + ".gfc", NameOf(2 * n1 + 2 * (n2 - 2), n1, n2, "L2-shape"));
  k = 0;
  for (int n2 = 2; n2 <= 10; ++n2)
    for (int n1 = 3; n1 <= 10; ++n1)
      add("gf3" + Padded(++k, 2) + ".gfc", NameOf(n1 + 2 * (n2 - 1), n1, n2, "U-shape"));
  k = 0;
  for (int n2 = 3; n2 <= 10; ++n2)
    for (int n1 = n2; n1 <= std::min(13, 4 * n2); ++n1)
      add("gf4" + Padded(++k, 2) + ".gfc", NameOf(2 * n1 + 2 * n2 - 4, n1, n2, "open rectangle"));
  k = 0;
  for (int n2 = 2; n2 <= 20; ++n2)
    for (int n1 = n2; n1 <= 50 && n1 * n2 <= 410; ++n1)
      if (!(n1 == 33 && n2 == 11))
        add("gfr" + Padded(++k, 3) + ".gfc", NameOf(n1 * n2, n1, n2, "rectangle"));
  struct Large {
    const char* prefix;
    int a, b, kFirst, kLast;  // N1 = a k, N2 = b k
  };
  // Each entry scales a fixed aspect a:b by kk, e.g. gfs1 with kk = 6 gives 24x18, 432 boreholes.
  for (const Large& f :
       {Large{"gfr6", 1, 1, 21, 34}, Large{"gfr7", 2, 1, 15, 24}, Large{"gfr8", 3, 1, 11, 19},
        Large{"gfr9", 4, 1, 11, 17}, Large{"gfs0", 5, 1, 10, 15}, Large{"gfs1", 4, 3, 6, 9}}) {
    int nn = 0;
    for (int kk = f.kFirst; kk <= f.kLast; ++kk) {
      const int n1 = f.a * kk, n2 = f.b * kk;
      add(std::string(f.prefix) + Padded(++nn, 2) + ".gfc", NameOf(n1 * n2, n1, n2, "rectangle"));
    }
  }
  return out;
}

std::vector<std::vector<double>> ComputeGValues(const SourceConfig& config,
                                                const gfunc::SolverOptions& options) {
  gfunc::FieldProblem pb;
  pb.cells = config.cells;
  pb.lnTts = PointLnTts();
  pb.BH = ColumnBH();
  // With one B/H entry the solver returns one column, which is why SourceText writes a single
  // block for this record.
  if (config.recNum == 0) pb.BH.resize(1);  // the single borehole has no spacing
  return gfunc::FieldGFunction(pb, options);
}

std::string SourceText(const SourceConfig& config, const std::vector<std::vector<double>>& g) {
  std::string out = config.name + "\n";
  const auto& x = PointLnTts();
  // Each g[c] must hold one value per ln(t/ts) point, since p runs over PointLnTts.
  for (size_t c = 0; c < g.size(); ++c) {
    char bh[32];
    auto r = std::to_chars(bh, bh + sizeof bh, ColumnBH()[c]);
    out += Num(static_cast<int>(config.cells.size())) + " " + std::string(bh, r.ptr) + "\n";
    out += Num(static_cast<int>(x.size())) + "\n";
    for (size_t p = 0; p < x.size(); ++p) out += Fixed(x[p], 2) + " " + Fixed(g[c][p], 4) + "\n";
  }
  return out;
}

void ComputeSources(const std::vector<SourceConfig>& configs, int threads, const SourceDone& done) {
  // The largest fields first, so that no thread is left with one at the end.
  std::vector<size_t> order(configs.size());
  for (size_t i = 0; i < order.size(); ++i) order[i] = i;
  // The stable sort keeps database order among fields of equal size.
  std::stable_sort(order.begin(), order.end(), [&](size_t a, size_t b) {
    return configs[a].cells.size() > configs[b].cells.size();
  });
  std::atomic<size_t> next{0};
  std::mutex doneLock;
  auto work = [&] {
    // next++ hands each index to exactly one thread; a thread stops as soon as it draws an index
    // past the end.
    for (size_t i; (i = next++) < order.size();) {
      const auto& c = configs[order[i]];
      const auto t0 = std::chrono::steady_clock::now();
      const std::string text = SourceText(c, ComputeGValues(c));
      const double sec =
          std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
      // The lock covers only the callback, so the computation itself runs in parallel.
      std::lock_guard lock(doneLock);
      done(c, text, sec);
    }
  };
  std::vector<std::thread> pool;
  // threads - 1 extra threads, the caller being the last worker; a count of 1 or less runs
  // everything on the caller.
  for (int t = 1; t < threads; ++t) pool.emplace_back(work);
  work();
  for (auto& t : pool) t.join();
}

}  // namespace jyx::gfc
