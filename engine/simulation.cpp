#include "engine/simulation.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <string>

#include "engine/format.h"
#include "engine/gfuncdb.h"
#include "engine/hourlysim.h"
#include "engine/resistance.h"
#include "engine/textutil.h"
#include "engine/trace.h"

namespace jyx {

namespace {

constexpr long double kPiF = 3.1415927f;  // pi as the program's 32-bit constant
constexpr long double kSecondsPerMonth = 2628000.0L;
constexpr int kMaxMonths = TMonthlyTfArray::high;

/// The load steps of the superposition. Month j (1-based) changes the specific load by
/// step[j] from the month before; months of the first year before start_month carry
/// no load. The sum of month k runs over j = first..k in order, each term computed in
/// long double and the running sum stored as a float, as the program stores it.
/// Only months 1..lastMonth are set: the arrays are not cleared beyond (a depth search
/// builds the steps of a few hundred months at every depth it tries).
struct LoadSteps {
  std::array<long double, kMaxMonths + 1> step;
  std::array<float, kMaxMonths + 1> load;  // load of the month (0 before the first loaded month)
  int first = 1;                           // first month that carries a load
  const float* G = nullptr;                // GMonthly: response after i + 1 months at [i]
  long double tm = 0, rb = 0;              // SimTm, SimRb

  LoadSteps(const TMonthlyGArray& g, float Tm, float Rb, const TMonthLoadArray& q12, int start,
            int lastMonth) {
    G = g.data();
    tm = Tm;
    rb = Rb;
    first = start <= 1 ? 1 : (start > 12 ? 13 : start);
    float prev = 0;
    lastMonth = std::min(lastMonth, kMaxMonths);
    const int unloaded = std::min(first - 1, lastMonth);
    for (int j = 1; j <= unloaded; ++j) {
      step[static_cast<std::size_t>(j)] = 0;
      load[static_cast<std::size_t>(j)] = 0;
    }
    // The first loaded month and the year after it; from then on a month's step and load
    // are those of the month a year before, copied a year at a time.
    const int firstYearEnd = std::min(first + 12, lastMonth);
    for (int j = unloaded + 1, m = (j - 1) % 12 + 1; j <= firstYearEnd; ++j) {
      const float q = q12[m];
      step[static_cast<std::size_t>(j)] = static_cast<long double>(q) - prev;
      load[static_cast<std::size_t>(j)] = q;
      prev = q;
      m = m == 12 ? 1 : m + 1;
    }
    for (int j = firstYearEnd + 1; j <= lastMonth; j += 12) {
      const auto from = static_cast<std::ptrdiff_t>(j - 12);
      const auto count = static_cast<std::ptrdiff_t>(std::min(12, lastMonth - j + 1));
      std::copy_n(step.begin() + from, count, step.begin() + (from + 12));
      std::copy_n(load.begin() + from, count, load.begin() + (from + 12));
    }
  }

  /// Base temperatures of B consecutive months kb .. kb+B-1 into out. The months share
  /// the steps up to kb, so their running sums advance side by side.
  template <int B>
  void Block(int kb, float* out) const {
    float sum[B] = {};
    for (int j = first; j <= kb; ++j) {
      const long double d = step[static_cast<std::size_t>(j)];
      const float* g = G + (kb - j);
      // Each product takes its g value straight from the table: without this the
      // compiler carries the B values over to the next step in registers, a move each.
      asm("" : "+r"(g));
#pragma GCC unroll 16
      for (int i = 0; i < B; ++i) sum[i] = static_cast<float>(sum[i] + d * g[i]);
    }
    for (int i = 1; i < B; ++i) {
      const int k = kb + i;
      for (int j = std::max(first, kb + 1); j <= k; ++j)
        sum[i] = static_cast<float>(sum[i] + step[static_cast<std::size_t>(j)] * G[k - j]);
    }
    for (int i = 0; i < B; ++i)
      out[i] = static_cast<float>(tm - sum[i] - rb * load[static_cast<std::size_t>(kb + i)]);
  }

  /// Months that advance side by side: enough independent sums to hide the latency of
  /// each step's rounding to float.
  static constexpr int kBlock = 12;

  /// Base temperatures of months k1..k2 into out[0 .. k2-k1].
  void Months(int k1, int k2, float* out) const {
    int k = k1;
    for (; k + kBlock - 1 <= k2; k += kBlock) Block<kBlock>(k, out + (k - k1));
    for (; k + 3 <= k2; k += 4) Block<4>(k, out + (k - k1));
    for (; k <= k2; ++k) Block<1>(k, out + (k - k1));
  }
};

/// Whether v[0 .. n-1] are all finite numbers: the exponent bits of each, four at a time,
/// without a branch a value (this runs over every month of every depth tried).
bool AllFinite(const float* v, int n) {
  using Lanes = std::uint32_t __attribute__((vector_size(16)));
  constexpr std::uint32_t kExp = 0x7f800000u;  // all ones: infinite or not a number
  Lanes bad{};
  int i = 0;
  for (; i + 4 <= n; i += 4) {
    Lanes x;
    std::memcpy(&x, v + i, sizeof x);
    bad |= (x & kExp) == kExp;
  }
  std::uint32_t any = bad[0] | bad[1] | bad[2] | bad[3];
  for (; i < n; ++i) any |= (std::bit_cast<std::uint32_t>(v[i]) & kExp) == kExp;
  return any == 0;
}

/// The first of the run's inputs that is not a finite number, or empty.
std::string NonFiniteInput(float Tm, float Rb, const TMonthLoadArray& q, const TPeakChanges& p,
                           const TMonthlyGArray& G, int months) {
  if (!std::isfinite(Tm)) return "the undisturbed ground temperature";
  if (!std::isfinite(Rb)) return "the effective borehole resistance";
  for (int m = 1; m <= 12; ++m)
    if (!std::isfinite(q[m])) return "the load per metre";
  for (int m = 1; m <= 12; ++m)
    if (!std::isfinite(p.PeakHeatDT[m]) || !std::isfinite(p.PeakCoolDT[m]))
      return "the temperature change of the peak loads";
  if (!AllFinite(G.data(), std::max(months, 1))) return "the g-function";
  return {};
}

bool StopRun(const RunContext& c, RunWork& w, const std::string& text) {
  w.run.SolveError = true;
  if (w.run.FirstSolverMessage.empty()) w.run.FirstSolverMessage = text;
  c.ui.messages().inform(text);
  return false;
}

std::string NotFiniteText(const std::string& what) {
  return "The monthly simulation stopped: " + what +
         " is not a finite number. Please check the input.";
}

std::string NonPositiveGfuncText(const RunContext& c, const RunWork& w) {
  const units::System m = DisplayUnits(c.opt);
  return "The monthly simulation stopped: at a depth of " +
         FormatResult(c.opt.MoreDigits, ToDisplayLength(m, w.rv.SimDepth)) + " " +
         c.units.UnitLength +
         " the g-function is not positive (the depth is too small for the borehole radius). "
         "Please check the depth.";
}

}  // namespace

TMonthLoadArray LoadPerMetreOfMonths(const TLoadDesign& ld, long double E, float x) {
  TMonthLoadArray q{};
  const long double xe = static_cast<float>(x * E);
  q[0] = 0.0f;
  for (int m = 1; m <= 12; ++m) q[m] = static_cast<float>(xe * ld.MonthlyGroundLoad[m]);
  return q;
}

namespace {

/// The factors from a peak (kW, or kBtu/h with E) to the ground's specific load (W/m) per
/// metre of nh = N·H metres of borehole: heating through the heat pump, cooling through it.
struct PeakFactors {
  float fh = 0, fc = 0;
  PeakFactors(const TLoadDesign& ld, long double nh)
      : fh(static_cast<float>((static_cast<long double>(ld.SPF_Heat) - 1) * 1000 /
                              (nh * ld.SPF_Heat))),
        fc(static_cast<float>((static_cast<long double>(ld.SPF_Cool) + 1) * 1000 /
                              (nh * ld.SPF_Cool))) {}
  /// The heating peak's specific load beyond the mean load q of month m, W/m.
  long double heat(const TLoadDesign& ld, int m, long double E, long double q) const {
    return static_cast<long double>(fh) * ld.MonthlyHeatPeakLoad[m] * E - q;
  }
  /// The cooling peak's specific heat injection beyond the mean one, W/m.
  long double cool(const TLoadDesign& ld, int m, long double E, long double q) const {
    return q + static_cast<long double>(fc) * ld.MonthlyCoolPeakLoad[m] * E;
  }
};

}  // namespace

TPeakChanges PeakTemperatureChanges(const TLoadDesign& ld, std::int32_t NumBoreholes,
                                    const TMonthLoadArray& LoadPerMetre, float SimRb, float l,
                                    float rr, long double E, float H) {
  TPeakChanges out;
  const PeakFactors f(ld, static_cast<long double>(NumBoreholes) * H);
  const long double rb = SimRb;
  // Line-source resistance of a pulse of t hours plus the borehole resistance.
  auto pulse = [&](float hours) {
    return static_cast<long double>(l) *
               (std::log(static_cast<long double>(rr) * hours) - 0.57722L) +
           rb;
  };
  // A peak below the month's mean load would make the month milder than its mean: the
  // mean decides such a month (a change of 0). Not a number stays one, for the checks.
  auto change = [](long double dt) { return dt < 0 ? 0.0f : static_cast<float>(dt); };
  for (int m = 1; m <= 12; ++m) {
    const long double q = LoadPerMetre[m];
    out.PeakHeatDT[m] = ld.MonthlyHeatDuration[m] < 1
                            ? 0.0f
                            : change(pulse(ld.MonthlyHeatDuration[m]) * f.heat(ld, m, E, q));
    out.PeakCoolDT[m] = ld.MonthlyCoolDuration[m] < 1
                            ? 0.0f
                            : change(pulse(ld.MonthlyCoolDuration[m]) * f.cool(ld, m, E, q));
  }
  return out;
}

bool TPeaksBelowMean::any() const {
  for (int m = 1; m <= 12; ++m)
    if (heat[m] || cool[m]) return true;
  return false;
}

TPeaksBelowMean PeaksBelowMean(const TLoadDesign& ld, long double E) {
  // The peak's and the mean's specific loads both scale with 1 / (N·H): one metre will do.
  TPeaksBelowMean b;
  const PeakFactors f(ld, 1.0L);
  const TMonthLoadArray q =
      LoadPerMetreOfMonths(ld, E, static_cast<float>(3.6e9L / kSecondsPerMonth));
  for (int m = 1; m <= 12; ++m) {
    b.heat[m] = ld.MonthlyHeatDuration[m] >= 1 && f.heat(ld, m, E, q[m]) < 0;
    b.cool[m] = ld.MonthlyCoolDuration[m] >= 1 && f.cool(ld, m, E, q[m]) < 0;
  }
  return b;
}

std::vector<std::string> PeaksBelowMeanTexts(const RunContext& c) {
  std::vector<std::string> lines;
  if (!c.sim.include_peak_load || c.opt.SolveHours) return lines;
  const TPeaksBelowMean b = PeaksBelowMean(c.load, EnglishFactorOf(c.opt));
  auto line = [&](const std::array<bool, 13>& below, const std::string& head) {
    std::string months;
    for (int m = 1; m <= 12; ++m)
      if (below[m]) months += (months.empty() ? "" : ", ") + c.text.MonthName[m];
    if (!months.empty())
      lines.push_back(head + " below the mean load of its month in " + months +
                      ": the month is judged by its mean load.");
  };
  line(b.heat, "Peak heat load");
  line(b.cool, "Peak cool load");
  return lines;
}

long double EnglishFactorOf(const TRunOptions& o) {
  return o.EnglishUnits ? kEnglishEnergyFactor : 1.0L;
}

TDepthValues DepthValuesOf(const RunContext& c, float H, float B) {
  TDepthValues d;
  const long double h = H;
  const long double k = c.ground.ThermCondGround, C = c.ground.HeatCap;
  d.H = H;
  d.Diffusivity = static_cast<float>(k / C);
  d.BH = static_cast<float>(B / h);
  d.Tm =
      static_cast<float>(h * (c.ground.GeothermalHeatFlux / k) / 2 + c.ground.InitGroundSurfTemp);
  d.TimeScale = static_cast<float>(h * h / (9 * static_cast<long double>(d.Diffusivity)));
  return d;
}

TGfuncDepth GfuncDepthOf(const RunContext& c, const TRunValues& rv, const TDepthValues& d) {
  TGfuncDepth g;
  g.rbh = static_cast<float>(static_cast<long double>(rv.BHRadius) / d.H);
  g.BH = d.BH;
  g.k = c.ground.ThermCondGround;
  g.RecNum = c.bh.RecNum;
  g.logInterp = c.opt.NewGfuncInterpolation;
  g.debug = c.opt.WriteDebugInfo;
  g.H = d.H;
  g.radius = rv.BHRadius;
  return g;
}

void SetSimulationRunValues(const RunContext& c, RunWork& w) {
  TRunValues& rv = w.rv;
  const TDepthValues d = DepthValuesOf(c, w.depth, c.bh.B);
  rv.SimCond = c.ground.ThermCondGround;
  rv.SimHeatCap = c.ground.HeatCap;
  rv.SimDepth = d.H;
  rv.SimDiffusivity = d.Diffusivity;
  rv.SimBH = d.BH;
  rv.SimTm = d.Tm;
  rv.SimTimeScale = d.TimeScale;
  rv.SimRb = rv.RbEffective;
}

float EffectiveBoreholeResistance(const RunContext& c, const RunWork& w, float H) {
  return EffectiveResistance(c.bh, c.fluid, w.bore_rb, w.bore_ra, H);
}

float BeginSimulation(const RunContext& c, RunWork& w, const std::string& name) {
  if (!c.optimising) c.ui.runProgress().setSolvePhase("Solving year:");
  SetSimulationRunValues(c, w);
  Ds(c.ui, name + " H:" + FormatNumber(w.rv.SimDepth, true));
  return w.rv.SimDepth;
}

bool run_tfstep(const RunContext& c, RunWork& w) {
  const TSimSettings& sim = c.sim;
  TRunValues& rv = w.rv;
  TSimResults& res = w.res;
  const long double H = BeginSimulation(c, w, "run_tfstep");

  const int years = sim.max_number_of_cycles;
  const int months = 12 * std::max(years, 0);
  if (months > kMaxMonths)
    return StopRun(
        c, w,
        "The simulation period of " + IntText(years) + " years is too long (at most 101 years).");

  const long double rb = rv.BHRadius;
  TDepthValues d;
  d.H = rv.SimDepth;
  d.BH = rv.SimBH;
  d.Tm = rv.SimTm;
  d.Diffusivity = rv.SimDiffusivity;
  d.TimeScale = rv.SimTimeScale;
  PrepareGfunc(w.gt, GfuncDepthOf(c, rv, d), c.ui);
  MonthlyGfuncTable(w.gt, rb / H, c.ground.ThermCondGround, 12 * sim.max_number_of_cycles,
                    sim.SecondsPerYear, rv.SimTimeScale, c.ui, res.GMonthly);
  res.LoadPerMetre =
      LoadPerMetreOfMonths(c.load, EnglishFactorOf(c.opt),
                           static_cast<float>(3.6e9L / (c.bh.NumBoreholes * kSecondsPerMonth * H)));
  const float l = static_cast<float>(1 / (4 * kPiF * rv.SimCond));
  const float rr =
      static_cast<float>(4 * static_cast<long double>(rv.SimDiffusivity) * 3600 / (rb * rb));
  const TPeakChanges peaks =
      PeakTemperatureChanges(c.load, c.bh.NumBoreholes, res.LoadPerMetre, rv.SimRb, l, rr,
                             EnglishFactorOf(c.opt), rv.SimDepth);
  res.PeakHeatDT = peaks.PeakHeatDT;
  res.PeakCoolDT = peaks.PeakCoolDT;
  rv.StartYearIndex = 0;

  const std::string bad =
      NonFiniteInput(rv.SimTm, rv.SimRb, res.LoadPerMetre, peaks, res.GMonthly, months);
  if (!bad.empty()) return StopRun(c, w, NotFiniteText(bad));
  // The radius correction turns the g-function negative where the borehole is short
  // for its radius: the ground would warm under extraction.
  for (int i = 0; i < std::max(months, 1); ++i)
    if (!(res.GMonthly[i] > 0)) return StopRun(c, w, NonPositiveGfuncText(c, w));

  const LoadSteps steps(res.GMonthly, rv.SimTm, rv.SimRb, res.LoadPerMetre, sim.start_month,
                        months);
  float year[12];
  for (int kb = 1; kb <= months; kb += 12) {
    const int ke = std::min(kb + 11, months);
    steps.Months(kb, ke, year);
    for (int m = kb; m <= ke; ++m) {
      if (m % 12 == 0) {
        if (!c.optimising)
          c.ui.runProgress().setSolveProgress(IntText(m / 12) + " / " + IntText(years));
        c.ui.runProgress().processEvents();
      }
      const float tf = year[m - kb];
      if (!std::isfinite(tf))
        return StopRun(c, w, NotFiniteText("the fluid temperature of month " + IntText(m)));
      res.MonthlyTf[m] = tf;
      if (w.run.SolveCancelled) return true;
    }
  }
  return true;
}

bool run_tfstep_hourly(const RunContext& c, RunWork& w) { return RunHourlySimulation(c, w); }

void MonthlyGOfDepth(const RunContext& c, const TRunValues& rv, float H, float B, TGfuncTables& t,
                     TMonthlyGArray& G) {
  const TSimSettings& sim = c.sim;
  const TDepthValues d = DepthValuesOf(c, H, B);
  PrepareGfunc(t, GfuncDepthOf(c, rv, d), c.ui);
  MonthlyGfuncTable(t, static_cast<long double>(rv.BHRadius) / static_cast<long double>(H),
                    c.ground.ThermCondGround, 12 * sim.max_number_of_cycles, sim.SecondsPerYear,
                    d.TimeScale, c.ui, G);
}

TDepthEvaluation run_tfstep_minmax(const RunContext& c, const RunWork& rw, float H,
                                   const TEvalWindow& w, TGfuncTables& t, TMonthlyGArray& G) {
  if (c.opt.SolveHours) return HourlyWindowEvaluation(c, rw, H, w, t);
  MonthlyGOfDepth(c, rw.rv, H, w.B, t, G);
  return run_tfstep_minmax_prepared(c, rw, H, w, G);
}

TDepthEvaluation run_tfstep_minmax_prepared(const RunContext& c, const RunWork& rw, float H,
                                            const TEvalWindow& w, const TMonthlyGArray& G) {
  const TSimSettings& sim = c.sim;
  const TDepthValues d = DepthValuesOf(c, H, w.B);
  const long double h = H;
  const float x = static_cast<float>(3.6e9L / (c.bh.NumBoreholes * kSecondsPerMonth * h));
  TDepthEvaluation r;
  r.Tm = d.Tm;
  r.RbEffective = EffectiveBoreholeResistance(c, rw, H);
  r.LoadPerMetre = LoadPerMetreOfMonths(c.load, EnglishFactorOf(c.opt), x);
  r.peaks = PeakTemperatureChanges(c.load, c.bh.NumBoreholes, r.LoadPerMetre, r.RbEffective, w.l,
                                   w.rr, w.E, H);

  int lo = w.Int1, hi = w.Int2;
  if (w.Int1 == w.Int2) {
    lo = w.Int1 - 2;
    hi = std::min(w.Int2 + 2, w.months);
  }
  lo = std::max(lo, 1);
  // Only the months whose response MonthlyGfuncTable has filled.
  hi = std::min({hi, std::max(12 * sim.max_number_of_cycles, 1), kMaxMonths});

  auto notFinite = [&] {
    r.Tmin = r.Tmax = std::nanf("");
    r.TminAt = r.TmaxAt = 0;
    r.finite = false;
    return r;
  };
  if (!NonFiniteInput(r.Tm, r.RbEffective, r.LoadPerMetre, r.peaks, G, hi).empty())
    return notFinite();
  if (hi < lo) return r;  // no month evaluated
  const LoadSteps steps(G, r.Tm, r.RbEffective, r.LoadPerMetre, sim.start_month, hi);
  std::array<float, kMaxMonths> base;
  steps.Months(lo, hi, base.data());
  for (int i = lo; i <= hi; ++i) {
    if (!MonthInOperation(sim, i)) continue;  // no load, no peak: nothing to judge
    const float b = base[static_cast<std::size_t>(i - lo)];
    const int cm = (i - 1) % 12 + 1;
    float tlow = b, thigh = b;
    if (sim.include_peak_load) {
      tlow = static_cast<float>(static_cast<long double>(b) - r.peaks.PeakHeatDT[cm]);
      thigh = static_cast<float>(static_cast<long double>(b) + r.peaks.PeakCoolDT[cm]);
    }
    if (!std::isfinite(tlow) || !std::isfinite(thigh)) return notFinite();
    if (tlow <= r.Tmin) {
      r.Tmin = tlow;
      r.TminAt = i;
    }
    if (thigh >= r.Tmax) {
      r.Tmax = thigh;
      r.TmaxAt = i;
    }
  }
  // Every g value the search may read, and at least one month evaluated.
  r.finite = !(r.Tmin == 1000.0f && r.Tmax == -1000.0f) &&
             AllFinite(G.data(), std::clamp(w.months, 0, TMonthlyGArray::high + 1));
  return r;
}

}  // namespace jyx
