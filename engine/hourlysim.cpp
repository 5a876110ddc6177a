#include "engine/hourlysim.h"

#include <sys/mman.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <limits>
#include <memory>
#include <new>
#include <string>

#include "engine/format.h"
#include "engine/gfuncdb.h"
#include "engine/hourlyfiles.h"
#include "engine/runcontext.h"
#include "engine/rundriver.h"
#include "engine/simulation.h"
#include "engine/splitfft.h"
#include "engine/textutil.h"
#include "engine/trace.h"
#include "engine/units.h"

namespace jyx {

namespace {

constexpr long double kPiF = 3.1415927f;  // pi as the program's 32-bit constant
constexpr int kHoursPerYear = 8760;
constexpr int kHoursPerMonth = 730;
constexpr long double kBtuToWatt = units::kWattPerBtu;
constexpr int kSuperposedWindow = 64;  // hours: shorter windows use the running sums

/// The load per metre of hour a (from 1) of an hourly series: load[a] · factor, 0 in the
/// hours before first (and throughout without a series).
struct LoadPerMetreOf {
  const float* load = nullptr;
  int first = 1;
  long double factor = 0;
  float operator()(int a) const {
    return load == nullptr || a < first ? 0.0f : static_cast<float>(load[a] * factor);
  }
};

// ---------------------------------------------------------------------------------
// Real FFT convolution (engine/splitfft.h)
//
// The engine's own transform in double precision, as short transforms of a
// two-dimensional view done four at a time in vector registers: float spectra of
// 10^5..10^6 points would lose the 1e-6 K the hourly results must keep, and FFTW's GPL
// would extend to the whole program.

/// Whole 2 MiB pages, which the system may back by huge pages: one fault per 2 MiB
/// instead of one per 4 KiB when a run first touches them (a hundred years take some
/// 40 MiB). The mapping is trimmed to start and end on such a page.
void* MapLarge(std::size_t bytes) {
  constexpr std::size_t kPage = 2u << 20;
  const std::size_t size = (bytes + kPage - 1) / kPage * kPage;
  const std::size_t mapped = size + kPage;  // room to start on a page boundary
  void* p = mmap(nullptr, mapped, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
  if (p == MAP_FAILED) throw std::bad_alloc();
  const std::uintptr_t from = reinterpret_cast<std::uintptr_t>(p);
  const std::uintptr_t at = (from + kPage - 1) / kPage * kPage;
  if (at > from) munmap(p, at - from);
  if (at + size < from + mapped)
    munmap(reinterpret_cast<void*>(at + size), from + mapped - (at + size));
  void* aligned = reinterpret_cast<void*>(at);
#ifdef MADV_HUGEPAGE
  madvise(aligned, size, MADV_HUGEPAGE);  // a hint: without it the pages are merely smaller
#endif
  return aligned;
}

void UnmapLarge(void* p, std::size_t bytes) noexcept {
  constexpr std::size_t kPage = 2u << 20;
  if (p != nullptr) munmap(p, (bytes + kPage - 1) / kPage * kPage);
}

/// The large buffers of a run.
struct LargeBufferFree {
  std::size_t bytes = 0;
  void operator()(double* p) const { UnmapLarge(p, bytes); }
};
using LargeBuffer = std::unique_ptr<double[], LargeBufferFree>;

LargeBuffer AllocateLarge(std::size_t doubles) {
  const std::size_t bytes = doubles * sizeof(double);
  return LargeBuffer(static_cast<double*>(MapLarge(bytes)), LargeBufferFree{bytes});
}

}  // namespace

void* MapHourStorage(std::size_t bytes) { return MapLarge(bytes); }

void UnmapHourStorage(void* p, std::size_t bytes) noexcept { UnmapLarge(p, bytes); }

namespace {

/// The buffers of a convolution, kept by the thread between runs and never zeroed as a
/// whole: a run writes what it reads, so it touches no page it does not use.
struct Workspace {
  LargeBuffer a, b;          // 2N doubles each; also read as N complex values
  std::size_t capacity = 0;  // N the buffers hold
  void reserve(std::size_t N) {
    if (capacity >= N) return;
    a.reset();
    b.reset();
    a = AllocateLarge(2 * N);
    b = AllocateLarge(2 * N);
    capacity = N;
  }
};

Workspace& ThreadWorkspace() {
  thread_local Workspace w;
  return w;
}

// ---------------------------------------------------------------------------------

float LineSource(const TGfuncCurve& g, float x) {
  return static_cast<float>(ExpIntegralE1(9 * g.rbh * g.rbh / (4.0L * x)).value * 0.5L /
                            (2 * kPiF * g.k));
}

// ---------------------------------------------------------------------------------
// The g-function at whole hours in double precision, rounded as in long double
//
// G(L) is defined by long double arithmetic rounded to float: t/ts = L·3600/ts, then
// f = (a - x0)/(x1 - x0) and g0 + (g1 - g0)·f between two points. The x87 operations and
// the float roundings through memory cost most of a long table, so each value is found
// in double (four lags at a time, ln(t/ts) still by std::log one by one) and kept where
// that is sure to give the same float.
//
// Why that is sure: let r be the long double result the float is rounded from (r itself
// rounded, perhaps more than once, from the exact value X), and v the double found for
// the same X with a bound |v - X| <= k·u·m (u = 2^-53, m a magnitude known from v; k <= 4
// below). |r - X| <= 3·2^-64·m, so r lies in [v - e, v + e] for e = 2^-50·m = 8·u·m, even
// after v - e and v + e are rounded to double themselves (one more u). Rounding to float
// is monotone, so when both ends round to the same float F, every value between them
// does, r included: F is the float of the long double computation, with whatever double
// rounding it did, by the same rule (to nearest, ties to even; also where F is subnormal,
// zero or infinite). Nothing is claimed about X, so the fallback need not tell near-ties
// of X apart: any v within e of a float's rounding boundary is computed again in long
// double. A NaN or an infinity in v fails the test and falls back too. That happens for
// about one value in 2^25, and for the inputs double cannot take (below).
//
// This holds in the default floating-point environment (to nearest, no flush to zero),
// the one the program runs in.

/// The float r rounds to, when r lies within e of v (see above): false when unsure.
inline bool SureFloat(double v, double e, float& out) {
  const float f = static_cast<float>(v);
  if (static_cast<float>(v - e) != f || static_cast<float>(v + e) != f) return false;
  out = f;
  return true;
}

constexpr double kSureMargin = 0x1p-50;  // e = kSureMargin · m

// Four lanes at a time (two SSE registers of doubles, one of floats), the same operations
// as the scalar code, each rounded alike. The functions taking them are internal: no
// calling convention of another unit is concerned.
#pragma GCC diagnostic ignored "-Wpsabi"
using V4d = double __attribute__((vector_size(32)));
using V4f = float __attribute__((vector_size(16)));
using V4l = std::int64_t __attribute__((vector_size(32)));
using V4i = std::int32_t __attribute__((vector_size(16)));

inline V4f ToFloats(V4d v) { return __builtin_convertvector(v, V4f); }
inline V4d ToDoubles(V4f v) { return __builtin_convertvector(v, V4d); }
inline V4d Abs(V4d v) {
  return reinterpret_cast<V4d>(reinterpret_cast<V4l>(v) & std::numeric_limits<std::int64_t>::max());
}
/// Lanes where v - e or v + e rounds to another float than f = float(v) (NaN: unsure).
inline V4i Unsure(V4d v, V4d e, V4f f) { return (ToFloats(v - e) != f) | (ToFloats(v + e) != f); }
inline bool Any(V4i m) { return (m[0] | m[1] | m[2] | m[3]) != 0; }

/// t/ts after L hours, L·3600/ts in long double rounded to float.
class HourRatio {
 public:
  explicit HourRatio(const TGfuncCurve& g)
      : ts_(g.ts),
        // Time scales double holds as normal numbers with room to spare for 3600/ts;
        // others (0, negative, NaN, out of range) take the long double path throughout.
        fast_(g.ts >= 1e-300L && g.ts <= 1e300L),
        c_(fast_ ? 3600.0 / static_cast<double>(g.ts) : 0.0) {}

  float operator()(long long L) const {
    if (fast_) {
      // ts, 3600/ts, L (beyond 2^53) and L·c each rounded once: |v - X| <= 4u|v|.
      const double v = static_cast<double>(L) * c_;
      float x;
      if (SureFloat(v, std::fabs(v) * kSureMargin, x)) return x;
    }
    return static_cast<float>(static_cast<long double>(L) * 3600 / ts_);
  }

  /// x[i] = (*this)(L + i) for i = 0 .. m - 1: in double throughout when every value is
  /// sure, else one by one.
  void fill(int L, int m, float* x) const {
    V4i unsure = {!fast_, 0, 0, 0};
    int i = 0;
    if (fast_) {
      // L + i exact in double; v = (L + i)·c as in operator().
      V4d lag = {static_cast<double>(L), L + 1.0, L + 2.0, L + 3.0};
      for (; i + 4 <= m; i += 4, lag += 4) {
        const V4d v = lag * c_;
        const V4f f = ToFloats(v);
        unsure |= Unsure(v, Abs(v) * kSureMargin, f);
        std::memcpy(x + i, &f, sizeof f);
      }
    }
    for (; i < m; ++i) x[i] = (*this)(L + i);
    if (Any(unsure))
      for (i = 0; i < m; ++i) x[i] = (*this)(L + i);
  }

 private:
  long double ts_;
  bool fast_;
  double c_;
};

/// Linear interpolation in ln(t/ts) between the points j - 1 and j of g (the points
/// need not be ascending, nor finite).
class Segment {
 public:
  Segment() = default;
  Segment(const TGfuncCurve& g, int j)
      : x0f_(g.X[static_cast<std::size_t>(j - 1)]),
        x1f_(g.X[static_cast<std::size_t>(j)]),
        g0f_(g.G[static_cast<std::size_t>(j - 1)]),
        g1f_(g.G[static_cast<std::size_t>(j)]),
        x0_(x0f_),
        inv_(1.0 / (static_cast<double>(x1f_) - x0_)),
        g0_(g0f_),
        dg_(static_cast<double>(g1f_) - g0_) {}

  float operator()(float a) const {
    // The differences of floats are exact or rounded once, as is 1/(x1 - x0) and the
    // product: |q - X| <= 4u|q|. Then g0 + (g1 - g0)·f: g1 - g0, its product with f and
    // the sum rounded once each: |s - X| <= 3u(|s| + |p|) (the sum may cancel).
    const double q = (static_cast<double>(a) - x0_) * inv_;
    float f;
    if (!SureFloat(q, std::fabs(q) * kSureMargin, f))
      f = static_cast<float>((a - static_cast<long double>(x0f_)) /
                             (static_cast<long double>(x1f_) - x0f_));
    const double p = dg_ * f, s = g0_ + p;
    float v;
    if (SureFloat(s, (std::fabs(s) + std::fabs(p)) * kSureMargin, v)) return v;
    const long double g0 = g0f_, g1 = g1f_;
    return static_cast<float>(g0 + (g1 - g0) * f);
  }

  /// out[i] = (*this)(a[i]) for i = 0 .. m - 1: in double throughout when every value is
  /// sure, else one by one.
  void run(const float* a, int m, float* out) const {
    V4i unsure = {};
    int i = 0;
    for (; i + 4 <= m; i += 4) {
      V4f af;
      std::memcpy(&af, a + i, sizeof af);
      // As operator() does, lane by lane.
      const V4d q = (ToDoubles(af) - x0_) * inv_;
      const V4f f = ToFloats(q);
      const V4d p = dg_ * ToDoubles(f), s = g0_ + p;
      const V4f v = ToFloats(s);
      unsure |= Unsure(q, Abs(q) * kSureMargin, f) | Unsure(s, (Abs(s) + Abs(p)) * kSureMargin, v);
      std::memcpy(out + i, &v, sizeof v);
    }
    for (; i < m; ++i) out[i] = (*this)(a[i]);
    if (Any(unsure))
      for (i = 0; i < m; ++i) out[i] = (*this)(a[i]);
  }

 private:
  float x0f_ = 0, x1f_ = 0, g0f_ = 0, g1f_ = 0;
  double x0_ = 0, inv_ = 0, g0_ = 0, dg_ = 0;
};

/// The load steps of the hours 1..hi that change the load: (hour, step in W/m).
struct Step {
  int j;
  double d;
};

/// The steps into st (cleared first; its storage is kept between evaluations).
void LoadSteps(const float* q, int hi, std::vector<Step>& st) {
  st.clear();
  double prev = 0;
  for (int j = 1; j <= hi; ++j) {
    const double v = q[j];
    if (v != prev) st.push_back({j, v - prev});
    prev = v;
  }
}

/// Sums over the history of one hour h: sum of d · G(h - j + 1), G from gAt(lag).
template <class GAt>
double History(const std::vector<Step>& st, int h, GAt&& gAt) {
  double sum = 0;
  for (const Step& s : st) {
    if (s.j > h) break;
    sum += s.d * gAt(h - s.j + 1);
  }
  return sum;
}

/// Tf of the hours 1..n by FFT into the workspace's a[0 .. n-1] (double), exact from
/// hour first (1-based) on, with q(j) the load per metre of hour j (in.q is not read).
/// qFinite: every q(j) is a finite number.
template <class Q>
const double* ConvolvedTf(const THourlySimInput& in, const Q& q, int n, int first, bool& qFinite) {
  Workspace& w = ThreadWorkspace();
  const std::size_t un = static_cast<std::size_t>(n);
  const std::size_t N = ConvolutionSize(un, static_cast<std::size_t>(std::max(first, 1) - 1));
  w.reserve(std::max(N, un));  // room for the floats of G beside the doubles, see below
  double* a = w.a.get();
  double* b = w.b.get();
  double prev = 0;
  qFinite = true;
  for (int j = 1; j <= n; ++j) {
    const float v = q(j);
    qFinite = qFinite && std::isfinite(v);
    a[j - 1] = static_cast<double>(v) - prev;
    prev = v;
  }
  // G as floats into the upper half of b (the floats at bytes 8n + 4i never overlap the
  // doubles b[0 .. i] written from them), then widened in place.
  float* g = reinterpret_cast<float*>(b + un);
  GfuncHourTable(in.g, n, g);
  for (std::size_t i = 0; i < un; ++i) b[i] = g[i];
  ConvolveReal(a, b, un, N);
  const double tm = in.tm, rb = in.rb;
  for (int i = 0; i < n; ++i) a[i] = tm - a[i] - rb * q(i + 1);
  return a;
}

const double* ConvolvedTf(const THourlySimInput& in, int n, int first = 1) {
  bool finite;
  return ConvolvedTf(
      in, [q = in.q](int j) { return q[j]; }, n, first, finite);
}

// ---------------------------------------------------------------------------------
// A window of a few hours at many depths
//
// The depth search evaluates the same few hours at dozens of depths. With W(h, L) =
// Q(h - L + 1) - Q(h - L) the load steps (W or Btu/h, before the depth's factor
// f = E / (N H)) seen L hours back from hour h, the history term of hour h is
//
//   f · sum over L = 1..h of W(h, L) · G(L),
//
// and G is piecewise simple in L: the line source below the first point, which does
// not depend on the depth (9 (rb/H)² / (4 t/ts) = rb² / (4 a t)), linear in ln L
// between two points, constant beyond the last. The lags of each piece are a range of
// L, so the sums over a piece follow from running sums of W, W ln L and W·LS(L) over
// L, kept at every kBlock-th lag; the rest of a range is summed directly. A depth
// then costs a few hundred terms per hour instead of the whole history.

constexpr int kBlock = 64;

/// What the running sums of every window share: the load steps of the hours (for one
/// load series and start month) and, per lag, ln L and the line source (for one
/// borehole radius, diffusivity and conductivity). Both grow as longer histories need.
struct LagTables {
  // the load steps
  const float* load = nullptr;
  int first = 0;
  bool loadsValid = false;
  bool loadFinite = true;
  float loadMaxAbs = 0;
  std::vector<double> dq{0.0};  // dq[j] = Q(j) - Q(j - 1), j = 1..
  // the lags
  long double rb = -1, a = -1, k = -1;
  std::vector<double> lnL{0.0};  // ln L
  std::vector<double> ls{0.0};   // line source at L hours, (m·K)/W
  std::uint64_t generation = 0;  // changes whenever the load steps are rebuilt
};

/// The running sums of one window of hours lo..hi.
struct WindowSums {
  int lo = 0, hi = 0;
  std::uint64_t generation = 0;  // of the load steps it was built from; 0: empty
  std::size_t blocks = 0;        // per hour: hi / kBlock + 1
  std::vector<double> sums;      // per hour of the window, 3 running sums per block
  std::uint64_t used = 0;        // for replacing the longest unused
};

struct WindowCache {
  LagTables lags;
  std::array<WindowSums, 4> windows;  // the search alternates between a few windows
  std::uint64_t clock = 0;
  std::uint64_t nextGeneration = 1;
  std::uint64_t keptLoads = 0;  // the loads the sums hold for (0: none named)
  std::uint64_t built = 0;      // window sums built
};

WindowCache& ThreadWindowCache() {
  thread_local WindowCache c;
  return c;
}

/// The load steps of hours 1..hi of load (none before first) in t.
void EnsureLoadSteps(WindowCache& c, const float* load, int first, int hi) {
  LagTables& t = c.lags;
  if (!t.loadsValid || t.load != load || t.first != first) {
    t.load = load;
    t.first = first;
    t.loadsValid = true;
    t.loadFinite = true;
    t.loadMaxAbs = 0;
    t.dq.assign(1, 0.0);
    t.generation = c.nextGeneration++;
  }
  const int have = static_cast<int>(t.dq.size()) - 1;
  if (have >= hi) return;
  t.dq.resize(static_cast<std::size_t>(hi) + 1);
  double prev = have < first ? 0.0 : static_cast<double>(load[have]);
  for (int j = have + 1; j <= hi; ++j) {
    const float v = j < first ? 0.0f : load[j];
    if (!std::isfinite(v)) t.loadFinite = false;
    t.loadMaxAbs = std::max(t.loadMaxAbs, std::fabs(v));
    t.dq[static_cast<std::size_t>(j)] = static_cast<double>(v) - prev;
    prev = v;
  }
}

/// ln L and the line source for the lags 1..hi.
void EnsureLags(LagTables& t, const TGfuncCurve& g, long double rb, long double a, int hi) {
  if (t.rb != rb || t.a != a || t.k != g.k) {
    t.rb = rb;
    t.a = a;
    t.k = g.k;
    t.lnL.assign(1, 0.0);
    t.ls.assign(1, 0.0);
  }
  const int have = static_cast<int>(t.ls.size()) - 1;
  if (have >= hi) return;
  t.lnL.resize(static_cast<std::size_t>(hi) + 1);
  t.ls.resize(static_cast<std::size_t>(hi) + 1);
  const HourRatio ratio(g);
  for (int L = have + 1; L <= hi; ++L) {
    t.lnL[static_cast<std::size_t>(L)] = std::log(static_cast<double>(L));
    t.ls[static_cast<std::size_t>(L)] = LineSource(g, ratio(L));
  }
}

/// The running sums of the window lo..hi, built when the cache does not hold them.
const WindowSums& EnsureWindow(WindowCache& c, int lo, int hi) {
  const LagTables& t = c.lags;
  ++c.clock;
  WindowSums* slot = &c.windows[0];
  for (WindowSums& w : c.windows) {
    if (w.generation == t.generation && w.lo == lo && w.hi == hi) {
      w.used = c.clock;
      return w;
    }
    if (w.used < slot->used) slot = &w;
  }
  WindowSums& w = *slot;
  w.lo = lo;
  w.hi = hi;
  w.generation = t.generation;
  w.used = c.clock;
  w.blocks = static_cast<std::size_t>(hi / kBlock) + 1;
  ++c.built;
  w.sums.assign(static_cast<std::size_t>(hi - lo + 1) * w.blocks * 3, 0.0);
  for (int h = lo; h <= hi; ++h) {
    double* out = w.sums.data() + static_cast<std::size_t>(h - lo) * w.blocks * 3;
    double s0 = 0, s1 = 0, s2 = 0;
    const double* dq = t.dq.data() + h + 1;  // dq[h - L + 1] = dq[-L]
    for (int L = 1; L <= h; ++L) {
      const double d = dq[-L];
      s0 += d;
      s1 += d * t.lnL[static_cast<std::size_t>(L)];
      s2 += d * t.ls[static_cast<std::size_t>(L)];
      if (L % kBlock == 0) {
        double* at = out + static_cast<std::size_t>(L / kBlock) * 3;
        at[0] = s0;
        at[1] = s1;
        at[2] = s2;
      }
    }
  }
  return w;
}

/// Sum over l = 1..L of W(h, l) · {1, ln l, LS(l)} into out[0..2].
void RunningSums(const LagTables& t, const WindowSums& w, int h, int L, double out[3]) {
  const std::size_t b = static_cast<std::size_t>(L / kBlock);
  const double* c = w.sums.data() + (static_cast<std::size_t>(h - w.lo) * w.blocks + b) * 3;
  double s0 = c[0], s1 = c[1], s2 = c[2];
  for (int l = static_cast<int>(b) * kBlock + 1; l <= L; ++l) {
    const double d = t.dq[static_cast<std::size_t>(h - l + 1)];
    s0 += d;
    s1 += d * t.lnL[static_cast<std::size_t>(l)];
    s2 += d * t.ls[static_cast<std::size_t>(l)];
  }
  out[0] = s0;
  out[1] = s1;
  out[2] = s2;
}

/// ln(L·3600/ts) as GfuncHourTable rounds it.
float LogTimeRatio(const HourRatio& ratio, long long L) {
  return static_cast<float>(std::log(static_cast<double>(ratio(L))));
}

/// The largest L in 0..hi whose ln(t/ts) is at most x.
int LastLagAtMost(const HourRatio& ratio, int hi, float x) {
  int lo = 0;  // LogTimeRatio(lo) <= x holds (L = 0 stands for none)
  int up = hi + 1;
  while (up - lo > 1) {
    const int mid = lo + (up - lo) / 2;
    if (LogTimeRatio(ratio, mid) <= x)
      lo = mid;
    else
      up = mid;
  }
  return lo;
}

/// Takes the fluid temperature t of hour h into the window's extremes (equal values: the
/// later hour). A value that is not a finite number ends the window: false, and r says so.
bool TakeHour(THourlyWindowResult& r, float t, std::int32_t h) {
  if (!std::isfinite(t)) {
    r.finite = false;
    r.Tmin = r.Tmax = std::nanf("");
    r.TminHour = r.TmaxHour = 0;
    return false;
  }
  if (t <= r.Tmin) {
    r.Tmin = t;
    r.TminHour = h;
  }
  if (t >= r.Tmax) {
    r.Tmax = t;
    r.TmaxHour = h;
  }
  return true;
}

/// Tf of the window's hours at the depth of g, factor f (W/m per load unit), by the
/// running sums; the extremes as HourlyWindowExtremes finds them.
THourlyWindowResult WindowAtDepth(const LagTables& t, const WindowSums& w, const TGfuncCurve& g,
                                  long double f, float tm, float rb) {
  THourlyWindowResult r;
  // The lags of each piece: line source up to cut[0], the segment of points j - 1, j
  // up to cut[j], the last value beyond cut[n - 1].
  const int n = g.n;
  std::array<int, 31> cut{};
  const HourRatio ratio(g);
  cut[0] = n < 1 ? w.hi : LastLagAtMost(ratio, w.hi, g.X[0]);
  for (int j = 1; j < n; ++j)
    cut[static_cast<std::size_t>(j)] =
        std::max(cut[static_cast<std::size_t>(j - 1)],
                 LastLagAtMost(ratio, w.hi, g.X[static_cast<std::size_t>(j)]));
  const double c = std::log(3600.0 / static_cast<double>(g.ts));
  for (int h = w.lo; h <= w.hi; ++h) {
    double prev[3], cur[3];
    const int c0 = std::min(cut[0], h);
    RunningSums(t, w, h, c0, prev);
    double S = prev[2];
    if (n >= 1) {
      for (int j = 1; j < n; ++j) {
        const int cj = std::min(cut[static_cast<std::size_t>(j)], h);
        if (cj == std::min(cut[static_cast<std::size_t>(j - 1)], h)) continue;
        RunningSums(t, w, h, cj, cur);
        const double x0 = g.X[static_cast<std::size_t>(j - 1)],
                     x1 = g.X[static_cast<std::size_t>(j)];
        const double g0 = g.G[static_cast<std::size_t>(j - 1)],
                     g1 = g.G[static_cast<std::size_t>(j)];
        const double slope = (g1 - g0) / (x1 - x0);
        S += (g0 + slope * (c - x0)) * (cur[0] - prev[0]) + slope * (cur[1] - prev[1]);
        std::copy(cur, cur + 3, prev);
      }
      double all[3];
      RunningSums(t, w, h, h, all);
      S += static_cast<double>(g.G[static_cast<std::size_t>(n - 1)]) * (all[0] - prev[0]);
    }
    const float qh = static_cast<float>((h < t.first ? 0.0f : t.load[h]) * f);
    const float t = static_cast<float>(static_cast<double>(tm) - static_cast<double>(f) * S -
                                       static_cast<double>(rb) * qh);
    if (!TakeHour(r, t, h)) return r;
  }
  return r;
}

}  // namespace

void HourlyWindowCacheClear(std::uint64_t keptLoads) {
  WindowCache& c = ThreadWindowCache();
  if (keptLoads != 0 && keptLoads == c.keptLoads && c.lags.loadsValid) return;
  c.lags.loadsValid = false;
  c.keptLoads = keptLoads;
}

std::uint64_t HourlyWindowSumsBuilt() { return ThreadWindowCache().built; }

TGfuncCurve GfuncCurveOf(const TGfuncTables& t, long double rbh, long double k, long double ts) {
  TGfuncCurve g;
  g.n = std::clamp(t.NumGValues, 0, kGfuncMaxPoints);
  for (int i = 0; i < g.n; ++i) {
    g.X[static_cast<std::size_t>(i)] = t.DesignXvalue[i + 1];
    g.G[static_cast<std::size_t>(i)] = t.DesignGvalue[i + 1];
  }
  g.rbh = rbh;
  g.k = k;
  g.ts = ts;
  return g;
}

TGfuncCurve GfuncCurveOf(const RunContext& c, const RunWork& w) {
  return GfuncCurveOf(w.gt, static_cast<long double>(w.rv.BHRadius) / w.rv.SimDepth,
                      c.ground.ThermCondGround, w.rv.SimTimeScale);
}

float GfuncAtHours(const TGfuncCurve& g, long long L) {
  const float x = HourRatio(g)(L);
  if (x <= 0) return 0.0f;
  if (std::isnan(x)) return x;
  const float a = static_cast<float>(std::log(static_cast<double>(x)));
  if (g.n < 1 || a <= g.X[0]) return LineSource(g, x);
  if (a > g.X[static_cast<std::size_t>(g.n - 1)]) return g.G[static_cast<std::size_t>(g.n - 1)];
  const auto it = std::lower_bound(g.X.begin() + 1, g.X.begin() + g.n, a);
  return Segment(g, static_cast<int>(it - g.X.begin()))(a);
}

void GfuncHourTable(const TGfuncCurve& g, int n, float* out) {
  const HourRatio ratio(g);
  int j = 1;
  int segmentOf = 0;  // the j segment was made for
  Segment segment;
  // In chunks: t/ts, then ln(t/ts), then G of each lag, each a loop of its own.
  constexpr int kChunk = 512;
  constexpr float kNaN = std::numeric_limits<float>::quiet_NaN();
  float xs[kChunk], as[kChunk];
  for (int L0 = 1; L0 <= n; L0 += kChunk) {
    const int m = std::min(kChunk, n - L0 + 1);
    ratio.fill(L0, m, xs);
    for (int i = 0; i < m; ++i)  // NaN: no logarithm taken
      as[i] = xs[i] > 0 ? static_cast<float>(std::log(static_cast<double>(xs[i]))) : kNaN;
    for (int i = 0; i < m;) {
      const float x = xs[i];
      float v;
      if (x <= 0) {
        v = 0.0f;
      } else if (std::isnan(x)) {
        v = x;
      } else {
        const float a = as[i];
        if (g.n < 1 || a <= g.X[0]) {
          v = LineSource(g, x);
        } else if (a > g.X[static_cast<std::size_t>(g.n - 1)]) {
          v = g.G[static_cast<std::size_t>(g.n - 1)];
        } else {
          while (j < g.n - 1 && a > g.X[static_cast<std::size_t>(j)]) ++j;
          if (j != segmentOf) {
            segment = Segment(g, j);
            segmentOf = j;
          }
          // The lags that follow on the same segment, as one run: x > 0, a > X[0], neither
          // a > X[n - 1] nor a > X[j] (when j < n - 1).
          const float x0 = g.X[0], xl = g.X[static_cast<std::size_t>(g.n - 1)];
          const float xj = j < g.n - 1 ? g.X[static_cast<std::size_t>(j)] : xl;
          const float hi = std::isnan(xl) || std::isnan(xj) ? kNaN : std::min(xl, xj);
          int k = i + 1;
          while (k < m && as[k] > x0 && as[k] <= hi) ++k;
          segment.run(as + i, k - i, out + L0 - 1 + i);
          i = k;
          continue;
        }
      }
      out[L0 - 1 + i] = v;
      ++i;
    }
  }
}

void HourlyLoadPerMetre(const float* load, int hours, int startMonth, long double factor,
                        float* q) {
  const LoadPerMetreOf of{load, FirstLoadedHour(startMonth), factor};
  q[0] = 0.0f;
  for (int a = 1; a <= hours; ++a) q[a] = of(a);
}

THourlySimResult SimulateHourly(const THourlySimInput& in) {
  THourlySimResult r;
  if (in.hours < 1) return r;
  const double* tf = ConvolvedTf(in, in.hours);
  r.Tf.resize(static_cast<std::size_t>(in.hours));
  bool finite = true;
  for (std::size_t i = 0; i < r.Tf.size(); ++i) {
    r.Tf[i] = static_cast<float>(tf[i]);
    finite = finite && std::isfinite(r.Tf[i]);
  }
  r.finite = finite;
  return r;
}

THourlyWindowResult HourlyWindowExtremes(const THourlySimInput& in, int lo, int hi) {
  THourlyWindowResult r;
  lo = std::max(lo, 1);
  hi = std::min(hi, in.hours);
  if (hi < lo) return r;
  // Buffers of the thread, reused: the depth search evaluates hundreds of windows.
  thread_local std::vector<Step> st;
  thread_local std::vector<float> g;
  LoadSteps(in.q, hi, st);
  const double W = hi - lo + 1;
  const double nnz = static_cast<double>(st.size());
  // Rough costs in nanoseconds: a G evaluation ~30, a tabulated term ~1, the FFT
  // ~150 per hour of the period.
  const double costLag = W * nnz * 30;
  const double costTable = hi * 25.0 + W * nnz;
  const double costFft = hi * 150.0;
  std::vector<double> tf(static_cast<std::size_t>(hi - lo + 1));
  const double tm = in.tm, rb = in.rb;
  if (costFft < costLag && costFft < costTable) {
    const double* all = ConvolvedTf(in, hi, lo);
    for (int h = lo; h <= hi; ++h)
      tf[static_cast<std::size_t>(h - lo)] = all[static_cast<std::size_t>(h - 1)];
  } else if (costTable < costLag) {
    if (g.size() < static_cast<std::size_t>(hi)) g.resize(static_cast<std::size_t>(hi));
    GfuncHourTable(in.g, hi, g.data());
    for (int h = lo; h <= hi; ++h)
      tf[static_cast<std::size_t>(h - lo)] =
          tm -
          History(st, h,
                  [&](int L) { return static_cast<double>(g[static_cast<std::size_t>(L - 1)]); }) -
          rb * in.q[h];
  } else {
    for (int h = lo; h <= hi; ++h)
      tf[static_cast<std::size_t>(h - lo)] =
          tm - History(st, h, [&](int L) { return static_cast<double>(GfuncAtHours(in.g, L)); }) -
          rb * in.q[h];
  }
  for (int h = lo; h <= hi; ++h) {
    const float t = static_cast<float>(tf[static_cast<std::size_t>(h - lo)]);
    if (!TakeHour(r, t, h)) return r;
  }
  return r;
}

// ---------------------------------------------------------------------------------
// Glue to the design

namespace {

bool StopHourly(const RunContext& c, RunWork& w, const std::string& text) {
  w.run.SolveError = true;
  if (w.run.FirstSolverMessage.empty()) w.run.FirstSolverMessage = text;
  c.ui.messages().inform(text);
  return false;
}

/// The loads per metre of the design at depth H (none when the run has no hourly loads).
LoadPerMetreOf DesignLoadPerMetre(const RunContext& c, long double H, long double E) {
  if (c.loads == nullptr) return {};
  return {c.loads->HourlyLoad.data(), FirstLoadedHour(c.sim.start_month),
          E / (static_cast<long double>(c.bh.NumBoreholes) * H)};
}

/// Loads per metre of the design at depth H into q[0 .. hours].
void DesignLoadPerMetre(const RunContext& c, long double H, long double E, int hours,
                        std::vector<float>& q) {
  q.resize(static_cast<std::size_t>(hours) + 1);
  const LoadPerMetreOf of = DesignLoadPerMetre(c, H, E);
  q[0] = 0.0f;
  for (int a = 1; a <= hours; ++a) q[static_cast<std::size_t>(a)] = of(a);
}

bool AllFinite(const std::vector<float>& v) {
  return std::all_of(v.begin(), v.end(), [](float x) { return std::isfinite(x); });
}

}  // namespace

bool RunHourlySimulation(const RunContext& c, RunWork& w) {
  const TSimSettings& sim = c.sim;
  TRunValues& rv = w.rv;
  TSimResults& res = w.res;
  const long double H = BeginSimulation(c, w, "run_tfstep_hourly");

  const int years = sim.max_number_of_cycles;
  if (years < 1 || years > THourArray::high / kHoursPerYear)
    return StopHourly(c, w,
                      "The simulation period of " + IntText(years) +
                          " years cannot be simulated by hours (1 to 100 years).");
  const int hours = kHoursPerYear * years;
  rv.StartYearIndex = 0;
  TDepthValues d;
  d.H = rv.SimDepth;
  d.BH = rv.SimBH;
  PrepareGfunc(w.gt, GfuncDepthOf(c, rv, d), c.ui);
  const long double E = c.opt.EnglishUnits ? kBtuToWatt : 1.0L;
  // The loads per metre are computed where they are used (three passes of a product
  // cost less than the first touch of a buffer of their own).
  const LoadPerMetreOf q = DesignLoadPerMetre(c, H, E);
  auto notFinite = [&](const std::string& what) {
    return StopHourly(c, w,
                      "The hourly simulation stopped: " + what +
                          " is not a finite number. Please check the input.");
  };
  if (!std::isfinite(rv.SimTm)) return notFinite("the undisturbed ground temperature");
  if (!std::isfinite(rv.SimRb)) return notFinite("the effective borehole resistance");

  THourlySimInput in;
  in.hours = hours;
  in.tm = rv.SimTm;
  in.rb = rv.SimRb;
  in.g = GfuncCurveOf(c, w);
  // The temperatures straight from the convolution's buffer into the hour series.
  bool qFinite = true;
  const double* tf = ConvolvedTf(in, q, hours, 1, qFinite);
  if (!qFinite) return notFinite("the load per metre");
  for (int i = 0; i < hours; ++i)
    if (!std::isfinite(static_cast<float>(tf[i]))) return notFinite("the fluid temperature");

  res.PeakHeatDT.fill(0.0f);
  res.PeakCoolDT.fill(0.0f);
  res.SimulationNotFinished = false;
  res.BeginHour = 0;
  res.EndHour = hours - 1;
  res.hours().LoadPerMetre[0] = 0.0f;
  const int maxMonths = std::min(12 * years, TMonthlyTfArray::high);
  for (int y = 1; y <= years; ++y) {
    const int h0 = kHoursPerYear * (y - 1);
    float* out = res.hours().HourlyTf.data() + h0;
    float* load = res.hours().LoadPerMetre.data() + h0;
    for (int i = 0; i < kHoursPerYear; ++i) {
      out[i] = static_cast<float>(tf[h0 + i]);
      load[i + 1] = q(h0 + i + 1);
    }
    for (int m = 12 * (y - 1) + 1; m <= 12 * y && m <= maxMonths; ++m)
      res.MonthlyTf[m] = static_cast<float>(tf[kHoursPerMonth * m - 1]);
    if (!c.optimising) c.ui.runProgress().setSolveProgress(IntText(y) + " / " + IntText(years));
    c.ui.runProgress().processEvents();
    if (w.run.SolveCancelled) {
      res.EndHour = kHoursPerYear * y - 1;
      res.SimulationNotFinished = y < years;
      res.HourlyResultsReady = true;
      return true;
    }
  }
  res.HourlyResultsReady = true;
  HourlyLastYearExtremes(res, sim);
  rv.NumMonths = 12 * years;
  // Temperatures beyond 1E6 °C leave the last year without extremes, as in the monthly
  // run: no result to report.
  if (!(res.MinTf < 1000000.0f && res.MaxTf > -1000000.0f)) {
    w.run.SolveError = true;
    w.run.SolveErrorMessage = kNoExtremesRunText;
    if (!c.optimising) c.ui.messages().inform(kNoExtremesRunText);
    return false;
  }
  // What the load files left out goes with the run's warnings.
  if (sim.hourly.ReadFiles && c.loads != nullptr)
    for (const std::string& note : c.loads->LoadFileNotes) {
      if (std::find(w.run.RunWarnings.begin(), w.run.RunWarnings.end(), note) !=
          w.run.RunWarnings.end())
        continue;
      w.run.RunWarnings.push_back(note);
      if (!c.optimising) c.ui.warningLines().warningAdd(note);
    }
  return true;
}

TDepthEvaluation HourlyWindowEvaluation(const RunContext& rc, const RunWork& rw, float H,
                                        const TEvalWindow& w, TGfuncTables& t) {
  const TSimSettings& sim = rc.sim;
  const TDepthValues d = DepthValuesOf(rc, H, w.B);
  const long double h = H;
  PrepareGfunc(t, GfuncDepthOf(rc, rw.rv, d), rc.ui);
  TDepthEvaluation r;
  r.Tm = d.Tm;
  r.RbEffective = EffectiveBoreholeResistance(rc, rw, H);

  auto notFinite = [&] {
    r.Tmin = r.Tmax = std::nanf("");
    r.TminAt = r.TmaxAt = 0;
    r.finite = false;
    return r;
  };
  const int years = sim.max_number_of_cycles;
  if (years < 1 || years > THourArray::high / kHoursPerYear) return notFinite();
  const int hours = kHoursPerYear * years;
  int lo = w.Int1, hi = w.Int2;
  if (w.Int1 == w.Int2) {
    lo = w.Int1 - 2;
    hi = std::min(w.Int2 + 2, hours);
  }
  // The hours before the start of operation carry no load: nothing to judge there.
  lo = std::max(lo, FirstLoadedHour(sim.start_month));
  hi = std::min(hi, hours);
  if (hi < lo) return r;  // no hour evaluated

  // A window of a few hours, evaluated again and again at other depths: by the running
  // sums of the thread's window, built on the first evaluation of this window.
  const THourlyLoads* series = rc.loads;
  if (hi - lo < kSuperposedWindow && series != nullptr) {
    const TGfuncCurve g = GfuncCurveOf(t, static_cast<long double>(rw.rv.BHRadius) / h,
                                       rc.ground.ThermCondGround, d.TimeScale);
    WindowCache& c = ThreadWindowCache();
    EnsureLoadSteps(c, series->HourlyLoad.data(), FirstLoadedHour(sim.start_month), hi);
    EnsureLags(c.lags, g, rw.rv.BHRadius, d.Diffusivity, hi);
    const WindowSums& sums = EnsureWindow(c, lo, hi);
    const long double f = w.E / (static_cast<long double>(rc.bh.NumBoreholes) * h);
    if (!std::isfinite(r.Tm) || !std::isfinite(r.RbEffective) || !c.lags.loadFinite ||
        !std::isfinite(static_cast<float>(c.lags.loadMaxAbs * f)))
      return notFinite();
    const THourlyWindowResult x = WindowAtDepth(c.lags, sums, g, f, r.Tm, r.RbEffective);
    if (!x.finite) return notFinite();
    r.Tmin = x.Tmin;
    r.Tmax = x.Tmax;
    r.TminAt = x.TminHour;
    r.TmaxAt = x.TmaxHour;
    r.finite = std::isfinite(r.Tmin) && std::isfinite(r.Tmax);
    return r;
  }

  thread_local std::vector<float> q;
  DesignLoadPerMetre(rc, h, w.E, hi, q);
  if (!std::isfinite(r.Tm) || !std::isfinite(r.RbEffective) || !AllFinite(q)) return notFinite();
  THourlySimInput in;
  in.q = q.data();
  in.hours = hi;
  in.tm = r.Tm;
  in.rb = r.RbEffective;
  in.g = GfuncCurveOf(t, static_cast<long double>(rw.rv.BHRadius) / h, rc.ground.ThermCondGround,
                      d.TimeScale);
  const THourlyWindowResult x = HourlyWindowExtremes(in, lo, hi);
  if (!x.finite) return notFinite();
  r.Tmin = x.Tmin;
  r.Tmax = x.Tmax;
  r.TminAt = x.TminHour;
  r.TmaxAt = x.TmaxHour;
  r.finite =
      std::isfinite(r.Tmin) && std::isfinite(r.Tmax) && !(r.Tmin == 1000.0f && r.Tmax == -1000.0f);
  return r;
}

void HourlyLastYearExtremes(TSimResults& r, const TSimSettings& sim) {
  const int years = sim.max_number_of_cycles;
  if (years < 1 || years > THourArray::high / kHoursPerYear || !r.HourlyResultsReady) return;
  // From the first hour of operation (hour 0 at index 0).
  const int lo =
      std::max({kHoursPerYear * (years - 1), r.BeginHour, FirstLoadedHour(sim.start_month) - 1});
  const int hi = std::min(kHoursPerYear * years - 1, r.EndHour);
  r.MinTf = 1000000.0f;
  r.MaxTf = -1000000.0f;
  for (int i = lo; i <= hi; ++i) {
    const float v = r.hours().HourlyTf[i];
    const int month = i / kHoursPerMonth + 1;
    if (v > r.MaxTf) {
      r.MaxTf = v;
      r.MaxTfMonth = month;
    }
    if (v < r.MinTf) {
      r.MinTf = v;
      r.MinTfMonth = month;
    }
  }
  r.MinTfCheck = r.MinTf;
}

std::int32_t HourlyCalendarYear(const THourlyLoads* loads, const TSimSettings& sim) {
  return sim.hourly.ReadFiles && loads != nullptr ? loads->LoadFileCalendarYear : 0;
}

std::string HourlyHourName(std::int64_t hour, std::int32_t calendarYear) {
  auto two = [](int v) { return (v < 10 ? "0" : "") + IntText(v); };
  if (calendarYear > 0) {
    int clock = 0;
    const TLoadDate d = LoadDateAfterHours(calendarYear, hour - 1, clock);
    return IntText(d.year) + "-" + two(d.month) + "-" + two(d.day) + " " + two(clock) + ":00-" +
           two(clock + 1) + ":00";
  }
  return "hour " + IntText((hour - 1) % kHoursPerYear + 1) + " of year " +
         IntText((hour - 1) / kHoursPerYear + 1);
}

THourlyEarlierYearBreaches FindHourlyEarlierYearBreaches(const TSimResults& res,
                                                         const TSimSettings& sim, bool lastYear) {
  THourlyEarlierYearBreaches b;
  const int years = sim.max_number_of_cycles;
  const THourlyResults* series = res.hoursIfAny();
  if (years < (lastYear ? 1 : 2) || years > THourArray::high / kHoursPerYear ||
      !res.HourlyResultsReady || series == nullptr)
    return b;
  const long double lowLimit = static_cast<long double>(sim.tfluid_min_required) - kLimitTolerance;
  const long double highLimit = static_cast<long double>(sim.tfluid_max_required) + kLimitTolerance;
  int first = FirstLoadedHour(sim.start_month) - 1;  // 0-based
  if (lastYear) first = std::max(first, kHoursPerYear * (years - 1));
  const int last = std::min(kHoursPerYear * (lastYear ? years : years - 1) - 1, res.EndHour);
  for (int i = std::max(first, res.BeginHour); i <= last; ++i) {
    const float t = series->HourlyTf[i];
    if (t < lowLimit) {
      if (b.low.hours == 0 || t < b.low.T) b.low = {b.low.hours, i + 1, t};
      ++b.low.hours;
    }
    if (t > highLimit) {
      if (b.high.hours == 0 || t > b.high.T) b.high = {b.high.hours, i + 1, t};
      ++b.high.hours;
    }
  }
  return b;
}

std::vector<std::string> HourlyEarlierYearBreachTexts(const RunContext& c, const RunWork& w,
                                                      bool lastYear) {
  const THourlyEarlierYearBreaches b = FindHourlyEarlierYearBreaches(w.res, c.sim, lastYear);
  const units::System m = DisplayUnits(c.opt);
  const std::int32_t calendar = HourlyCalendarYear(c.loads, c.sim);
  auto line = [&](const THourlyLimitBreach& x, const std::string& limit, float required) {
    const auto [limitText, reached] = FormatResultsApart(
        c.opt.MoreDigits, ToDisplayTemperature(m, required), ToDisplayTemperature(m, x.T));
    return limit + " " + limitText + " " + c.units.UnitTemp +
           (lastYear ? " broken in the last year: " : " broken before the last year: ") + reached +
           " " + c.units.UnitTemp + " at " + HourlyHourName(x.hour, calendar) + " (hour " +
           IntText(x.hour) + " of the run; " + IntText(x.hours) +
           (x.hours == 1 ? " hour" : " hours") + " in all).";
  };
  std::vector<std::string> lines;
  if (b.low.hours > 0) lines.push_back(line(b.low, "Required minimum", c.sim.tfluid_min_required));
  if (b.high.hours > 0)
    lines.push_back(line(b.high, "Required maximum", c.sim.tfluid_max_required));
  return lines;
}

}  // namespace jyx
