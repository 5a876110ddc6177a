#include "engine/hourlysim.h"

#include <algorithm>
#include <cmath>
#include <complex>
#include <kissfft/kissfft.hh>
#include <memory>
#include <string>

#include "engine/enginestate.h"
#include "engine/format.h"
#include "engine/gfuncdb.h"
#include "engine/simulation.h"
#include "engine/textutil.h"
#include "engine/trace.h"
#include "engine/units.h"

namespace jyx {

namespace {

constexpr long double kPiF = 3.1415927f;  // pi as the program's 32-bit constant
constexpr int kHoursPerYear = 8760;
constexpr int kHoursPerMonth = 730;
constexpr long double kBtuToWatt = units::kWattPerBtu;

using Cpx = std::complex<double>;

// ---------------------------------------------------------------------------------
// Real FFT convolution
//
// kissfft's C++ template (BSD licence) in double precision: the Debian package builds
// its C library for float only, and float spectra of 10^5..10^6 points would lose the
// 1e-6 K the hourly results must keep. FFTW would be faster, but its GPL would extend
// to the whole program; the template's speed is ample for the periods of a design
// (a 25-year run is a few tens of milliseconds).

/// A forward complex FFT of N points with the half-step twiddles exp(+i pi k / N)
/// that turn it into a real transform of 2N points and back. The twiddle of k = jB + r
/// is coarse[j] · fine[r]: two short tables of exact values and one product (error
/// about 1e-16) instead of a table of N values.
struct FftPlan {
  static constexpr std::size_t kB = 1024;
  explicit FftPlan(std::size_t n) : N(n), fft(n, false), fine(kB), coarse(n / kB + 1) {
    const double step = std::acos(-1.0) / static_cast<double>(n);
    for (std::size_t r = 0; r < kB; ++r) fine[r] = std::polar(1.0, step * static_cast<double>(r));
    for (std::size_t j = 0; j < coarse.size(); ++j)
      coarse[j] = std::polar(1.0, step * static_cast<double>(j * kB));
  }
  Cpx half(std::size_t k) const {
    const Cpx c = coarse[k / kB], f = fine[k % kB];
    return Cpx(c.real() * f.real() - c.imag() * f.imag(),
               c.real() * f.imag() + c.imag() * f.real());
  }
  std::size_t N;
  kissfft<double> fft;
  std::vector<Cpx> fine, coarse;
};

/// The plan of the last size used by this thread (a run and the depth search's
/// evaluations reuse it).
FftPlan& PlanFor(std::size_t N) {
  thread_local std::unique_ptr<FftPlan> plan;
  if (!plan || plan->N != N) {
    plan.reset();  // free the old tables before building the new ones
    plan = std::make_unique<FftPlan>(N);
  }
  return *plan;
}

/// Smallest N >= n whose only prime factors are 2, 3 and 5.
std::size_t FastSize(std::size_t n) {
  for (std::size_t m = std::max<std::size_t>(n, 1);; ++m) {
    std::size_t r = m;
    for (std::size_t p : {2u, 3u, 5u})
      while (r % p == 0) r /= p;
    if (r == 1) return m;
  }
}

/// The buffers of a convolution, kept by the thread between runs so that a run
/// neither zeroes nor faults in fresh pages beyond what it uses.
struct Workspace {
  std::vector<double> a, b;  // 2N real values each; also read as N complex values
  std::vector<Cpx> A;        // N complex values
};

Workspace& ThreadWorkspace() {
  thread_local Workspace w;
  return w;
}

/// Linear convolution c[i] = sum over j <= i of a[j] b[i - j] for i = 0 .. n-1 of
/// w.a[0 .. n-1] and w.b[0 .. n-1]; the result replaces w.a[0 .. n-1]. Each buffer
/// serves twice once its contents have been consumed (spectrum of b into a, the
/// inverse's input into b, its output into a), so a run touches three arrays of 2N
/// doubles.
void ConvolveFirstN(Workspace& w, std::size_t n) {
  const std::size_t N = FastSize(n);  // real length 2N >= 2n - 1: no wrap-around
  if (w.a.size() < 2 * N) w.a.resize(2 * N);
  if (w.b.size() < 2 * N) w.b.resize(2 * N);
  if (w.A.size() < N) w.A.resize(N);
  std::fill(w.a.begin() + static_cast<std::ptrdiff_t>(n),
            w.a.begin() + static_cast<std::ptrdiff_t>(2 * N), 0.0);
  std::fill(w.b.begin() + static_cast<std::ptrdiff_t>(n),
            w.b.begin() + static_cast<std::ptrdiff_t>(2 * N), 0.0);
  FftPlan& p = PlanFor(N);
  Cpx* A = w.A.data();
  Cpx* B = reinterpret_cast<Cpx*>(w.a.data());  // a is consumed by the first transform
  Cpx* Z = reinterpret_cast<Cpx*>(w.b.data());  // b by the second
  p.fft.transform_real(w.a.data(), A);
  p.fft.transform_real(w.b.data(), B);
  // Product of the spectra; bin 0 packs the DC (real) and Nyquist (imaginary) values.
  const double dc = A[0].real() * B[0].real();
  const double ny = A[0].imag() * B[0].imag();
  for (std::size_t k = 1; k < N; ++k) {
    const double ar = A[k].real(), ai = A[k].imag(), br = B[k].real(), bi = B[k].imag();
    A[k] = Cpx(ar * br - ai * bi, ar * bi + ai * br);
  }
  // Back to the even and odd samples: Z[k] = E[k] + i O[k] with
  // E = (X[k] + X[k+N]) / 2, O = (X[k] - X[k+N]) / 2 · exp(+i pi k / N), X[k+N] =
  // conj(X[N-k]); then z = IDFT_N(Z) = conj(DFT_N(conj Z)) / N.
  for (std::size_t k = 0; k < N; ++k) {
    const Cpx h = p.half(k);
    double xr, xi, yr, yi;  // X[k] and X[k+N]
    if (k == 0) {
      xr = dc, xi = 0, yr = ny, yi = 0;
    } else {
      xr = A[k].real(), xi = A[k].imag(), yr = A[N - k].real(), yi = -A[N - k].imag();
    }
    const double er = 0.5 * (xr + yr), ei = 0.5 * (xi + yi);
    const double dr = 0.5 * (xr - yr), di = 0.5 * (xi - yi);
    const double or_ = dr * h.real() - di * h.imag();
    const double oi = dr * h.imag() + di * h.real();
    // Z = E + i O = (er - oi) + i (ei + or); stored conjugated
    Z[k] = Cpx(er - oi, -(ei + or_));
  }
  Cpx* out = reinterpret_cast<Cpx*>(w.a.data());
  p.fft.transform(Z, out);
  // z[k] = conj(out[k]) / N holds the samples 2k (real part) and 2k + 1 (imaginary
  // part), which are the two doubles of out[k] itself.
  const double inv = 1.0 / static_cast<double>(N);
  double* x = w.a.data();
  for (std::size_t k = 0; 2 * k < n; ++k) {
    const double re = out[k].real(), im = out[k].imag();
    x[2 * k] = re * inv;
    x[2 * k + 1] = -im * inv;
  }
}

// ---------------------------------------------------------------------------------

float LineSource(const TGfuncCurve& g, float x) {
  return static_cast<float>(ExpIntegralE1(9 * g.rbh * g.rbh / (4.0L * x)).value * 0.5L /
                            (2 * kPiF * g.k));
}

float Interpolate(const TGfuncCurve& g, float a, int j) {
  const long double x0 = g.X[static_cast<std::size_t>(j - 1)],
                    x1 = g.X[static_cast<std::size_t>(j)];
  const float f = static_cast<float>((a - x0) / (x1 - x0));
  const long double g0 = g.G[static_cast<std::size_t>(j - 1)],
                    g1 = g.G[static_cast<std::size_t>(j)];
  return static_cast<float>(g0 + (g1 - g0) * f);
}

float TimeRatio(const TGfuncCurve& g, long long L) {
  return static_cast<float>(static_cast<long double>(L) * 3600 / g.ts);
}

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

/// Tf of the hours 1..n by FFT into the workspace's a[0 .. n-1] (double).
const double* ConvolvedTf(const THourlySimInput& in, int n) {
  Workspace& w = ThreadWorkspace();
  const std::size_t un = static_cast<std::size_t>(n);
  if (w.a.size() < un) w.a.resize(un);
  if (w.b.size() < un) w.b.resize(un);
  double prev = 0;
  for (int j = 1; j <= n; ++j) {
    w.a[static_cast<std::size_t>(j - 1)] = static_cast<double>(in.q[j]) - prev;
    prev = in.q[j];
  }
  thread_local std::vector<float> g;
  if (g.size() < un) g.resize(un);
  GfuncHourTable(in.g, n, g.data());
  for (std::size_t i = 0; i < un; ++i) w.b[i] = g[i];
  ConvolveFirstN(w, un);
  const double tm = in.tm, rb = in.rb;
  double* a = w.a.data();
  for (int i = 0; i < n; ++i) a[i] = tm - a[i] - rb * in.q[i + 1];
  return a;
}

}  // namespace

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

TGfuncCurve GfuncCurveOf(const EngineState& s) {
  return GfuncCurveOf(s.gt, static_cast<long double>(s.rv.BHRadius) / s.rv.SimDepth,
                      s.ground.ThermCondGround, s.rv.SimTimeScale);
}

float GfuncAtHours(const TGfuncCurve& g, long long L) {
  const float x = TimeRatio(g, L);
  if (x <= 0) return 0.0f;
  if (std::isnan(x)) return x;
  const float a = static_cast<float>(std::log(static_cast<double>(x)));
  if (g.n < 1 || a <= g.X[0]) return LineSource(g, x);
  if (a > g.X[static_cast<std::size_t>(g.n - 1)]) return g.G[static_cast<std::size_t>(g.n - 1)];
  const auto it = std::lower_bound(g.X.begin() + 1, g.X.begin() + g.n, a);
  return Interpolate(g, a, static_cast<int>(it - g.X.begin()));
}

void GfuncHourTable(const TGfuncCurve& g, int n, float* out) {
  int j = 1;
  for (int L = 1; L <= n; ++L) {
    const float x = TimeRatio(g, L);
    float v;
    if (x <= 0) {
      v = 0.0f;
    } else if (std::isnan(x)) {
      v = x;
    } else {
      const float a = static_cast<float>(std::log(static_cast<double>(x)));
      if (g.n < 1 || a <= g.X[0]) {
        v = LineSource(g, x);
      } else if (a > g.X[static_cast<std::size_t>(g.n - 1)]) {
        v = g.G[static_cast<std::size_t>(g.n - 1)];
      } else {
        while (j < g.n - 1 && a > g.X[static_cast<std::size_t>(j)]) ++j;
        v = Interpolate(g, a, j);
      }
    }
    out[L - 1] = v;
  }
}

void HourlyLoadPerMetre(const float* load, int hours, int startMonth, long double factor,
                        float* q) {
  const int first = startMonth <= 1 ? 1
                                    : (startMonth > 12 ? kHoursPerYear + 1
                                                       : kHoursPerMonth * (startMonth - 1) + 1);
  q[0] = 0.0f;
  for (int a = 1; a <= hours; ++a) q[a] = a < first ? 0.0f : static_cast<float>(load[a] * factor);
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
    const double* all = ConvolvedTf(in, hi);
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
    if (!std::isfinite(t)) {
      r.finite = false;
      r.Tmin = r.Tmax = std::nanf("");
      r.TminHour = r.TmaxHour = 0;
      return r;
    }
    if (t <= r.Tmin) {
      r.Tmin = t;
      r.TminHour = h;
    }
    if (t >= r.Tmax) {
      r.Tmax = t;
      r.TmaxHour = h;
    }
  }
  return r;
}

// ---------------------------------------------------------------------------------
// Glue to the design

namespace {

bool StopHourly(EngineState& s, const std::string& text) {
  s.run.SolveError = true;
  if (s.run.FirstSolverMessage.empty()) s.run.FirstSolverMessage = text;
  s.ui->messages().inform(text);
  return false;
}

/// Loads per metre of the design at depth H into q[0 .. hours] (none while the design has
/// no hour series yet).
void DesignLoadPerMetre(const EngineState& s, long double H, long double E, int hours,
                        std::vector<float>& q) {
  q.resize(static_cast<std::size_t>(hours) + 1);
  const THourlySeries* series = s.res.hoursIfAny();
  if (series == nullptr) {
    std::fill(q.begin(), q.end(), 0.0f);
    return;
  }
  const long double factor = E / (static_cast<long double>(s.bh.NumBoreholes) * H);
  HourlyLoadPerMetre(series->HourlyLoad.data(), hours, s.sim.start_month, factor, q.data());
}

bool AllFinite(const std::vector<float>& v) {
  return std::all_of(v.begin(), v.end(), [](float x) { return std::isfinite(x); });
}

}  // namespace

bool RunHourlySimulation(EngineState& s) {
  TSimSettings& sim = s.sim;
  TRunValues& rv = s.rv;
  TSimResults& res = s.res;
  if (!s.run.OptimizationRunning) s.ui->runProgress().setSolvePhase("Solving year:");
  SetSimulationRunValues(s);
  const long double H = rv.SimDepth;
  Ds(*s.ui, "run_tfstep_hourly H:" + FormatNumber(rv.SimDepth, true));

  const int years = sim.max_number_of_cycles;
  if (years < 1 || years > THourArray::high / kHoursPerYear)
    return StopHourly(s, "The simulation period of " + IntText(years) +
                             " years cannot be simulated by hours (1 to 100 years).");
  const int hours = kHoursPerYear * years;
  rv.StartYearIndex = 0;
  TDepthValues d;
  d.H = rv.SimDepth;
  d.BH = rv.SimBH;
  PrepareGfunc(s.gt, GfuncDepthOf(s, d), *s.ui);
  const long double E = s.opt.EnglishUnits ? kBtuToWatt : 1.0L;
  std::vector<float> q;
  DesignLoadPerMetre(s, H, E, hours, q);
  auto notFinite = [&](const std::string& what) {
    return StopHourly(s, "The hourly simulation stopped: " + what +
                             " is not a finite number. Please check the input.");
  };
  if (!std::isfinite(rv.SimTm)) return notFinite("the undisturbed ground temperature");
  if (!std::isfinite(rv.SimRb)) return notFinite("the effective borehole resistance");
  if (!AllFinite(q)) return notFinite("the load per metre");

  THourlySimInput in;
  in.q = q.data();
  in.hours = hours;
  in.tm = rv.SimTm;
  in.rb = rv.SimRb;
  in.g = GfuncCurveOf(s);
  const THourlySimResult r = SimulateHourly(in);
  if (!r.finite) return notFinite("the fluid temperature");

  res.PeakHeatDT.fill(0.0f);
  res.PeakCoolDT.fill(0.0f);
  res.SimulationNotFinished = false;
  res.BeginHour = 0;
  res.EndHour = hours - 1;
  res.hours().LoadPerMetre[0] = 0.0f;
  const int maxMonths = std::min(12 * years, TMonthlyTfArray::high);
  for (int y = 1; y <= years; ++y) {
    const int h0 = kHoursPerYear * (y - 1);
    std::copy(r.Tf.begin() + h0, r.Tf.begin() + h0 + kHoursPerYear,
              res.hours().HourlyTf.data() + h0);
    std::copy(q.begin() + h0 + 1, q.begin() + h0 + kHoursPerYear + 1,
              res.hours().LoadPerMetre.data() + h0 + 1);
    for (int m = 12 * (y - 1) + 1; m <= 12 * y && m <= maxMonths; ++m)
      res.MonthlyTf[m] = r.Tf[static_cast<std::size_t>(kHoursPerMonth * m - 1)];
    if (!s.run.OptimizationRunning)
      s.ui->runProgress().setSolveProgress(IntText(y) + " / " + IntText(years));
    s.ui->runProgress().processEvents();
    if (s.run.SolveCancelled) {
      res.EndHour = kHoursPerYear * y - 1;
      res.SimulationNotFinished = y < years;
      res.HourlyResultsReady = true;
      return true;
    }
  }
  res.HourlyResultsReady = true;
  HourlyLastYearExtremes(s);
  return true;
}

TDepthEvaluation HourlyWindowEvaluation(const EngineState& s, float H, const TEvalWindow& w,
                                        TGfuncTables& t) {
  const TSimSettings& sim = s.sim;
  const TDepthValues d = DepthValuesOf(s, H);
  const long double h = H;
  PrepareGfunc(t, GfuncDepthOf(s, d), *s.ui);
  TDepthEvaluation r;
  r.Tm = d.Tm;
  r.RbEffective = EffectiveBoreholeResistance(s, H);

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
  lo = std::max(lo, 1);
  hi = std::min(hi, hours);
  if (hi < lo) return r;  // no hour evaluated

  thread_local std::vector<float> q;
  DesignLoadPerMetre(s, h, w.E, hi, q);
  if (!std::isfinite(r.Tm) || !std::isfinite(r.RbEffective) || !AllFinite(q)) return notFinite();
  THourlySimInput in;
  in.q = q.data();
  in.hours = hi;
  in.tm = r.Tm;
  in.rb = r.RbEffective;
  in.g = GfuncCurveOf(t, static_cast<long double>(s.rv.BHRadius) / h, s.ground.ThermCondGround,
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

void HourlyLastYearExtremes(EngineState& s) {
  TSimResults& r = s.res;
  const int years = s.sim.max_number_of_cycles;
  s.rv.NumMonths = 12 * years;
  if (years < 1 || years > THourArray::high / kHoursPerYear || !r.HourlyResultsReady) return;
  const int lo = std::max(kHoursPerYear * (years - 1), r.BeginHour);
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

}  // namespace jyx
