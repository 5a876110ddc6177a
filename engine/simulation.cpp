#include "engine/simulation.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <string>

#include "engine/format.h"
#include "engine/gfuncdb.h"
#include "engine/hourlysim.h"
#include "engine/textutil.h"
#include "engine/trace.h"

namespace jyx {

namespace {

constexpr long double kPiF = 3.1415927f;  // pi as the program's 32-bit constant
constexpr long double kSecondsPerMonth = 2628000.0L;
constexpr int kMaxMonths = TMonthlyTfArray::high;

long double EnglishFactor(const EngineState& s) {
  return s.win.MainForm.Englishunits1 ? kEnglishEnergyFactor : 1.0L;
}

/// The load steps of the superposition. Month j (1-based) changes the specific load by
/// step[j] from the month before; months of the first year before start_month carry
/// no load. The sum of month k runs over j = first..k in order, each term computed in
/// long double and the running sum stored as a float, as the program stores it.
struct LoadSteps {
  std::array<long double, kMaxMonths + 1> step{};
  std::array<float, kMaxMonths + 1> load{};  // load of the month (0 before the first loaded month)
  int first = 1;                             // first month that carries a load
  const float* G = nullptr;                  // GMonthly: response after i + 1 months at [i]
  long double tm = 0, rb = 0;                // SimTm, SimRb

  LoadSteps(const EngineState& s, int lastMonth) {
    G = s.res.GMonthly.data();
    tm = s.rv.SimTm;
    rb = s.rv.SimRb;
    const int start = s.sim.start_month;
    first = start <= 1 ? 1 : (start > 12 ? 13 : start);
    float prev = 0;
    for (int j = 1; j <= lastMonth; ++j) {
      if (j < first) continue;
      const float q = s.res.LoadPerMetre[(j - 1) % 12 + 1];
      step[static_cast<std::size_t>(j)] = static_cast<long double>(q) - prev;
      load[static_cast<std::size_t>(j)] = q;
      prev = q;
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

/// The first of the run's inputs that is not a finite number, or empty.
std::string NonFiniteInput(const EngineState& s, int months) {
  if (!std::isfinite(s.rv.SimTm)) return "the undisturbed ground temperature";
  if (!std::isfinite(s.rv.SimRb)) return "the effective borehole resistance";
  for (int m = 1; m <= 12; ++m)
    if (!std::isfinite(s.res.LoadPerMetre[m])) return "the load per metre";
  for (int m = 1; m <= 12; ++m)
    if (!std::isfinite(s.res.PeakHeatDT[m]) || !std::isfinite(s.res.PeakCoolDT[m]))
      return "the temperature change of the peak loads";
  for (int i = 0; i < std::max(months, 1); ++i)
    if (!std::isfinite(s.res.GMonthly[i])) return "the g-function";
  return {};
}

bool StopRun(EngineState& s, const std::string& text) {
  s.run.SolveError = true;
  if (s.run.FirstSolverMessage.empty()) s.run.FirstSolverMessage = text;
  s.ui->messages().inform(text);
  return false;
}

std::string NotFiniteText(const std::string& what) {
  return "The monthly simulation stopped: " + what +
         " is not a finite number. Please check the input.";
}

std::string NonPositiveGfuncText(const EngineState& s) {
  const TMainFormState& m = s.win.MainForm;
  return "The monthly simulation stopped: at a depth of " +
         FormatResult(m, ToDisplayLength(m, s.rv.SimDepth)) + " " + s.units.UnitLength +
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

void ComputeLoadPerMetre(EngineState& s, float x) {
  s.res.LoadPerMetre = LoadPerMetreOfMonths(s.load, EnglishFactor(s), x);
}

TPeakChanges PeakTemperatureChanges(const TLoadDesign& ld, std::int32_t NumBoreholes,
                                    const TMonthLoadArray& LoadPerMetre, float SimRb, float l,
                                    float rr, long double E, float H) {
  TPeakChanges out;
  const long double nh = static_cast<long double>(NumBoreholes) * H;
  const float fh =
      static_cast<float>((static_cast<long double>(ld.SPF_Heat) - 1) * 1000 / (nh * ld.SPF_Heat));
  const float fc =
      static_cast<float>((static_cast<long double>(ld.SPF_Cool) + 1) * 1000 / (nh * ld.SPF_Cool));
  const long double rb = SimRb;
  // Line-source resistance of a pulse of t hours plus the borehole resistance.
  auto pulse = [&](float hours) {
    return static_cast<long double>(l) *
               (std::log(static_cast<long double>(rr) * hours) - 0.57722L) +
           rb;
  };
  for (int m = 1; m <= 12; ++m) {
    const long double q = LoadPerMetre[m];
    out.PeakHeatDT[m] =
        ld.MonthlyHeatDuration[m] < 1
            ? 0.0f
            : static_cast<float>(
                  pulse(ld.MonthlyHeatDuration[m]) *
                  (static_cast<long double>(fh) * ld.MonthlyHeatPeakLoad[m] * E - q));
    out.PeakCoolDT[m] = ld.MonthlyCoolDuration[m] < 1
                            ? 0.0f
                            : static_cast<float>(pulse(ld.MonthlyCoolDuration[m]) *
                                                 (q + static_cast<long double>(fc) *
                                                          ld.MonthlyCoolPeakLoad[m] * E));
  }
  return out;
}

void ComputePeakTemperatureChanges(EngineState& s, float l, float rr, long double E, float H) {
  const TPeakChanges p = PeakTemperatureChanges(s.load, s.bh.NumBoreholes, s.res.LoadPerMetre,
                                                s.rv.SimRb, l, rr, E, H);
  s.res.PeakHeatDT = p.PeakHeatDT;
  s.res.PeakCoolDT = p.PeakCoolDT;
}

void SetSimulationRunValues(EngineState& s) {
  TRunValues& rv = s.rv;
  const long double k = s.ground.ThermCondGround, C = s.ground.HeatCap;
  rv.SimCond = s.ground.ThermCondGround;
  rv.SimHeatCap = s.ground.HeatCap;
  rv.SimDepth = s.bh.BHDepth;
  rv.SimDiffusivity = static_cast<float>(k / C);
  SetDepthRunValues(s);
  rv.SimRb = rv.RbEffective;
}

float EffectiveBoreholeResistance(const EngineState& s, float H) {
  const TBoreholeDesign& bh = s.bh;
  if (!bh.internal_heat_transfer) return bh.bore_rb;
  const long double x = static_cast<long double>(H) / (static_cast<long double>(s.fluid.hc_dens) *
                                                       s.fluid.hc_heatcap * bh.FlowPerBorehole);
  return static_cast<float>(bh.bore_rb + x * x / (3.0L * bh.bore_ra));
}

void SetDepthRunValues(EngineState& s) {
  TRunValues& rv = s.rv;
  const long double H = rv.SimDepth;
  const long double k = s.ground.ThermCondGround;
  rv.SimBH = static_cast<float>(s.bh.B / H);
  rv.SimTm =
      static_cast<float>(H * (s.ground.GeothermalHeatFlux / k) / 2 + s.ground.InitGroundSurfTemp);
  rv.SimTimeScale = static_cast<float>(H * H / (9 * static_cast<long double>(rv.SimDiffusivity)));
}

bool run_tfstep(EngineState& s) {
  const TSimSettings& sim = s.sim;
  TRunValues& rv = s.rv;
  if (!s.run.OptimizationRunning) s.ui->runProgress().setSolvePhase("Solving year:");
  SetSimulationRunValues(s);
  const long double H = rv.SimDepth;
  Ds(*s.ui, "run_tfstep H:" + FormatNumber(rv.SimDepth, true));

  const int years = sim.max_number_of_cycles;
  const int months = 12 * std::max(years, 0);
  if (months > kMaxMonths)
    return StopRun(s, "The simulation period of " + IntText(years) +
                          " years is too long (at most 101 years).");

  const long double rb = s.rv.BHRadius;
  PrepareGfunc(s, static_cast<float>(rb / H));
  MonthlyGfuncTable(s);
  ComputeLoadPerMetre(s, static_cast<float>(3.6e9L / (s.bh.NumBoreholes * kSecondsPerMonth * H)));
  const float l = static_cast<float>(1 / (4 * kPiF * rv.SimCond));
  const float rr =
      static_cast<float>(4 * static_cast<long double>(rv.SimDiffusivity) * 3600 / (rb * rb));
  ComputePeakTemperatureChanges(s, l, rr, EnglishFactor(s), rv.SimDepth);
  rv.StartYearIndex = 0;

  const std::string bad = NonFiniteInput(s, months);
  if (!bad.empty()) return StopRun(s, NotFiniteText(bad));
  // The radius correction turns the g-function negative where the borehole is short
  // for its radius: the ground would warm under extraction.
  for (int i = 0; i < std::max(months, 1); ++i)
    if (!(s.res.GMonthly[i] > 0)) return StopRun(s, NonPositiveGfuncText(s));

  const LoadSteps steps(s, months);
  float year[12];
  for (int kb = 1; kb <= months; kb += 12) {
    const int ke = std::min(kb + 11, months);
    steps.Months(kb, ke, year);
    for (int m = kb; m <= ke; ++m) {
      if (m % 12 == 0) {
        if (!s.run.OptimizationRunning)
          s.ui->runProgress().setSolveProgress(IntText(m / 12) + " / " + IntText(years));
        s.ui->runProgress().processEvents();
      }
      const float tf = year[m - kb];
      if (!std::isfinite(tf))
        return StopRun(s, NotFiniteText("the fluid temperature of month " + IntText(m)));
      s.res.MonthlyTf[m] = tf;
      if (s.run.SolveCancelled) return true;
    }
  }
  return true;
}

bool run_tfstep_hourly(EngineState& s) { return RunHourlySimulation(s); }

void run_tfstep_minmax(EngineState& s, std::int32_t Int1, std::int32_t Int2, std::int32_t months,
                       float l, float rr, float E, float& Tmin, float& Tmax,
                       std::int32_t& TminMonth, std::int32_t& TmaxMonth) {
  if (s.win.HourlyForm.CB_SolveHours) {
    run_tfstep_minmax_hourly(s, Int1, Int2, months, l, rr, E, Tmin, Tmax, TminMonth, TmaxMonth);
    return;
  }
  const TSimSettings& sim = s.sim;
  TRunValues& rv = s.rv;
  const long double H = rv.SimDepth;
  SetDepthRunValues(s);
  const float x = static_cast<float>(3.6e9L / (s.bh.NumBoreholes * kSecondsPerMonth * H));
  PrepareGfunc(s, static_cast<float>(s.rv.BHRadius / H));
  MonthlyGfuncTable(s);
  Tmax = -1000.0f;
  Tmin = 1000.0f;
  s.rv.RbEffective = EffectiveBoreholeResistance(s, rv.SimDepth);
  rv.SimRb = s.rv.RbEffective;
  ComputeLoadPerMetre(s, x);
  ComputePeakTemperatureChanges(s, l, rr, E, rv.SimDepth);

  int lo = Int1, hi = Int2;
  if (Int1 == Int2) {
    lo = Int1 - 2;
    hi = std::min(Int2 + 2, months);
  }
  lo = std::max(lo, 1);
  // Only the months whose response MonthlyGfuncTable has filled.
  hi = std::min({hi, std::max(12 * sim.max_number_of_cycles, 1), kMaxMonths});

  auto notFinite = [&] {
    Tmin = Tmax = std::nanf("");
    TminMonth = TmaxMonth = 0;
  };
  if (!NonFiniteInput(s, hi).empty()) return notFinite();
  if (hi < lo) return;
  const LoadSteps steps(s, hi);
  std::array<float, kMaxMonths> base;
  steps.Months(lo, hi, base.data());
  for (int i = lo; i <= hi; ++i) {
    const float b = base[static_cast<std::size_t>(i - lo)];
    const int cm = (i - 1) % 12 + 1;
    float tlow = b, thigh = b;
    if (sim.include_peak_load) {
      tlow = static_cast<float>(static_cast<long double>(b) - s.res.PeakHeatDT[cm]);
      thigh = static_cast<float>(static_cast<long double>(b) + s.res.PeakCoolDT[cm]);
    }
    if (!std::isfinite(tlow) || !std::isfinite(thigh)) return notFinite();
    if (tlow <= Tmin) {
      Tmin = tlow;
      TminMonth = i;
    }
    if (thigh >= Tmax) {
      Tmax = thigh;
      TmaxMonth = i;
    }
  }
}

void run_tfstep_minmax_hourly(EngineState& s, std::int32_t Int1, std::int32_t Int2, std::int32_t,
                              float, float, float E, float& Tmin, float& Tmax,
                              std::int32_t& TminMonth, std::int32_t& TmaxMonth) {
  HourlyWindowEvaluation(s, Int1, Int2, E, Tmin, Tmax, TminMonth, TmaxMonth);
}

}  // namespace jyx
