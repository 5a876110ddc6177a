#include "engine/depthsearch.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <limits>

#include "engine/format.h"
#include "engine/hourlysim.h"
#include "engine/simulation.h"
#include "engine/textutil.h"
#include "engine/units.h"

namespace jyx {

namespace {

constexpr float kPi = 3.1415927f;
constexpr float kEnglishEnergy = units::kWattPerBtuF;
constexpr int kHoursPerYear = 8760;
constexpr float kMaxChartDepth = 1000.0f;  // m, deepest point of the chart scan
// K: the whole last year at a depth found holds when it meets the limits to within the
// accuracy of the secant iteration.
constexpr float kLastYearTolerance = 0.005f;

std::string Num(float x) { return FormatNumber(x, true); }

/// One search: the run's inputs, its work area and the search's own values, with the
/// trace switch.
class Search {
 public:
  Search(const RunContext& c, RunWork& w) : c_(c), w_(w), ui_(c.ui), dbg_(c.opt.WriteDebugInfo) {
    d_.tables = c.tables;
  }

  DepthSearchEnd run();

 private:
  const RunContext& c_;
  RunWork& w_;
  EngineUi& ui_;
  bool dbg_;
  TDepthSearch d_;
  std::int32_t firstWindow1_ = 0, firstWindow2_ = 0;  // the window of the first evaluation

  bool config0() const { return c_.bh.RecNum == 0; }
  bool optimising() const { return c_.optimising; }
  bool fastScan() const { return c_.opt.FastScan; }
  float B() const { return d_.w.B; }
  float twoB() const { return static_cast<float>(static_cast<long double>(B()) / 0.5L); }
  float fiftyB() const { return static_cast<float>(static_cast<long double>(B()) / 0.02L); }
  /// The deepest depth searched, in both directions: 50B for a field, the deepest a run
  /// takes for the single borehole.
  float maxDepth() const {
    return config0() ? std::min(c_.opt.MaxBoreholeDepth, kSecantMaxDepth) : fiftyB();
  }
  float minRequired() const { return c_.sim.tfluid_min_required; }
  float maxRequired() const { return c_.sim.tfluid_max_required; }

  void trace(const std::string& line) { ui_.traceLines().traceLine(line); }
  void window(std::int32_t month) {
    d_.w.Int1 = month;
    d_.w.Int2 = month;
  }
  std::string windowText() const { return " int:" + IntText(d_.w.Int1) + " " + IntText(d_.w.Int2); }

  /// Evaluates at H; true when the search must end here (cancelled or no number).
  bool evaluateEnds(float H) {
    EvaluateDepth(c_, w_, d_, H);
    return w_.run.SolveCancelled || d_.nonFinite;
  }
  DepthSearchEnd endEarly() {
    if (w_.run.SolveCancelled) return DepthSearchEnd::Cancelled;
    w_.run.SearchSolutionFound = false;
    w_.run.HeatSolutionOK = false;
    w_.run.SolveError = true;
    w_.run.CaseWarning = true;
    return DepthSearchEnd::NonFinite;
  }

  /// How solveAtKnownExtremes ended.
  enum class Found {
    Searched,   ///< a depth was searched (SearchSolutionFound says whether one was found)
    AtMinimum,  ///< the smallest depth meets both limits
    Early,      ///< cancelled, or a temperature that is not a number
  };
  /// Searches around moved extremes, at most.
  static constexpr int kRounds = 8;
  /// How the whole last year at the depth found compares with the limits.
  enum class LastYear {
    Holds,   ///< both limits hold (t_min_1, t_max_1 take its extremes)
    Moved,   ///< search again around the months (hours) found there: my_min, my_max
    Broken,  ///< a limit is broken where the search already looked: no depth
    Early,   ///< cancelled, or a temperature that is not a number
  };

  bool hourly() const { return c_.opt.SolveHours; }
  float minDepth() const;
  bool chartScan();
  Found solveAtKnownExtremes();
  void bracketIfNeeded(int mode, float lo, float hi);
  LastYear checkLastYear(bool refine);
  void secantLine(const std::string& head, const std::string& a, const std::string& b,
                  const std::string& k, float x1, float x2, bool emptyLine = true);
  void judge(float P2);
  void fail() {
    w_.run.HeatSolutionOK = false;
    w_.run.SearchSolutionFound = false;
  }
  void showResult();
};

/// 2B, or 10 m for the single borehole; while optimising at least the window's minimum.
float Search::minDepth() const {
  float H = config0() ? 10.0f : twoB();
  if (optimising() && c_.opt.OptMinDepth > H) H = c_.opt.OptMinDepth;
  return H;
}

/// The Tmin and Tmax curves against depth for the depth chart; true when cancelled.
bool Search::chartScan() {
  const std::int32_t keep1 = d_.w.Int1, keep2 = d_.w.Int2;
  const bool limit = ui_.depthChart().depthChartLimitGraph();
  const std::int32_t myMin = w_.res.my_min, myMax = w_.res.my_max;
  ui_.depthChart().depthChartClear();
  if (!config0()) {
    const float h1 = twoB();
    const float h2 = std::min(fiftyB(), kMaxChartDepth);
    ui_.depthChart().depthChartAddMaxConstraints(h1, h2, maxRequired());
    ui_.depthChart().depthChartAddMinConstraints(h1, h2, minRequired());
    window(myMin);
    for (int i = 4; i <= 100; ++i) {
      const float H = static_cast<float>(i * static_cast<long double>(B()) / 2);
      if (H > kMaxChartDepth) break;
      if (evaluateEnds(H)) return true;
      if (!(limit && d_.Tmin < minRequired() - 10)) ui_.depthChart().depthChartAddMin(H, d_.Tmin);
    }
    window(myMax);
    for (int i = 4; i <= 100; ++i) {
      const float H = static_cast<float>(i * static_cast<long double>(B()) / 2);
      if (H > kMaxChartDepth) break;
      if (evaluateEnds(H)) return true;
      if (!(limit && d_.Tmax > maxRequired() + 10)) ui_.depthChart().depthChartAddMax(H, d_.Tmax);
    }
  } else {
    ui_.depthChart().depthChartAddMaxConstraints(10.0f, kMaxChartDepth, maxRequired());
    ui_.depthChart().depthChartAddMinConstraints(10.0f, kMaxChartDepth, minRequired());
    window(myMin);
    for (int i = 1; i <= 100; ++i) {
      const float H = 10.0f * static_cast<float>(i);
      if (evaluateEnds(H)) return true;
      if (!limit || (minRequired() - 10 <= d_.Tmin && d_.Tmin <= maxRequired()))
        ui_.depthChart().depthChartAddMin(H, d_.Tmin);
    }
    window(myMax);
    for (int i = 1; i <= 100; ++i) {
      const float H = 10.0f * static_cast<float>(i);
      if (evaluateEnds(H)) return true;
      if (!limit || (minRequired() <= d_.Tmax && d_.Tmax <= maxRequired() + 10))
        ui_.depthChart().depthChartAddMax(H, d_.Tmax);
    }
  }
  d_.w.Int1 = keep1;
  d_.w.Int2 = keep2;
  return false;
}

void Search::secantLine(const std::string& head, const std::string& a, const std::string& b,
                        const std::string& k, float x1, float x2, bool emptyLine) {
  if (!dbg_) return;
  const TSecantResult& r = d_.sec;
  trace(head + Num(r.P2) + " Y2:" + Num(r.Y2) + " Dp:" + Num(r.Dp) + a + Num(r.Pa) + b + Num(r.Pb) +
        " Hstart:" + Num(x1) + " - " + Num(x2) + " Cond:" + IntText(r.Cond) + k + IntText(r.Count));
  if (emptyLine) trace("");
}

/// Judges a depth found for the lower limit against the bounds and the upper limit.
void Search::judge(float P2) {
  if (!config0() && (P2 < twoB() || P2 > fiftyB())) {
    fail();
    if (dbg_) trace("Not ok, P2<(2.0*B) Tmin: " + Num(d_.Tmin));
    return;
  }
  d_.t_min_1 = d_.Tmin;
  if (dbg_) trace("!!!t_min_1=tfluid_min=" + Num(d_.t_min_1));
  window(w_.res.my_max);
  EvaluateDepth(c_, w_, d_, P2);
  d_.t_max_1 = d_.Tmax;
  if (dbg_) trace("!!!t_max_1=tfluid_max=" + Num(d_.t_max_1));
  if (d_.nonFinite) return;
  if (d_.Tmax > maxRequired()) {
    fail();
    if (dbg_) trace("Hmin: " + Num(P2) + " NOT ok for Tmax: " + Num(d_.Tmax));
  } else {
    w_.depth = d_.H;
    if (dbg_)
      trace("Hmin: " + Num(P2) + " ok for Tmax: " + Num(d_.Tmax) + "  BhDepth=" + Num(w_.depth));
  }
}

/// The depth chart's result (not while optimising).
void Search::showResult() {
  if (optimising()) return;
  ui_.depthChart().depthChartAddText(DepthChartCaseLines(c_, w_));
  ui_.depthChart().depthChartAddH(w_.run.SearchSolutionFound, w_.depth, d_.t_min_1, d_.t_max_1,
                                  DepthChartResultLines(c_, w_, d_.t_min_1, d_.t_max_1));
  if (w_.run.SearchSolutionFound)
    ui_.statusLines().setStatusMessage(
        "Press F9 to calculate yearly mean fluid temperatures for calculated depth");
  else
    ui_.statusLines().setStatusText(Text::NoSolutionFound, c_.text.Out(Text::NoSolutionFound),
                                    NoSolutionReason(c_, w_));
}

/// The whole last year at the depth found. A month (hour) of the year outside the
/// windows the search looked at can be colder or warmer there than the months of the
/// extremes found at the start depth: when it breaks a limit, the search goes again
/// around it. With refine (hourly), moved extreme hours are searched again also when the
/// limits hold, since an hourly window is only a few hours wide.
Search::LastYear Search::checkLastYear(bool refine) {
  const float H = w_.depth;
  if (hourly()) {
    d_.w.Int2 = kHoursPerYear * c_.sim.max_number_of_cycles;
    d_.w.Int1 = d_.w.Int2 - (kHoursPerYear - 1);
  } else {
    d_.w.Int1 = d_.w.months - 11;
    d_.w.Int2 = d_.w.months;
  }
  // The last evaluation was mostly at the depth found: its g values serve again.
  if (!hourly() && d_.H == H && !d_.nonFinite) {
    StoreEvaluation(d_, H, run_tfstep_minmax_prepared(c_, w_, H, d_.w, d_.G));
    if (d_.nonFinite) return LastYear::Early;
  } else if (evaluateEnds(H)) {
    return LastYear::Early;
  }
  TSimResults& res = w_.res;
  auto near = [](std::int32_t at, std::int32_t c) { return at >= c - 2 && at <= c + 2; };
  const bool lowMoved = !near(d_.TminMonth, res.my_min);
  const bool highMoved = !near(d_.TmaxMonth, res.my_max);
  const bool lowBroken = d_.Tmin < minRequired() - kLastYearTolerance;
  const bool highBroken = d_.Tmax > maxRequired() + kLastYearTolerance;
  if (dbg_)
    trace("Last year at H=" + Num(H) + ": Tmin=" + Num(d_.Tmin) + " at " + IntText(d_.TminMonth) +
          " Tmax=" + Num(d_.Tmax) + " at " + IntText(d_.TmaxMonth));
  if (!lowBroken && !highBroken && !(refine && (lowMoved || highMoved))) {
    d_.t_min_1 = d_.Tmin;
    d_.t_max_1 = d_.Tmax;
    return LastYear::Holds;
  }
  if ((lowBroken && !lowMoved) || (highBroken && !highMoved)) return LastYear::Broken;
  if (dbg_)
    trace("Extremes moved at H=" + Num(H) + ": my_min: " + IntText(d_.TminMonth) +
          " my_max:" + IntText(d_.TmaxMonth));
  res.my_min = d_.TminMonth;
  res.my_max = d_.TmaxMonth;
  return LastYear::Moved;
}

/// An hourly objective is not smooth: where the line source below the g-function's
/// first point meets the tabulated values, every load step of the last hours adds a
/// small jump as the depth changes, and a secant solve can circle a jump across the
/// limit without settling. When the solve gave no depth but the limit is met at hi and
/// broken at lo, the smallest depth that meets it is found by bisection instead (to a
/// relative 1e-5), and the last evaluation is left at that depth.
void Search::bracketIfNeeded(int mode, float lo, float hi) {
  if (!hourly() || d_.sec.Cond != 0 || d_.nonFinite || w_.run.SolveCancelled || !(lo < hi)) return;
  auto meets = [&](float x) {
    const float y = DepthObjective(c_, w_, d_, x, mode);
    return mode == 1 ? y >= 0 : y <= 0;
  };
  if (meets(lo) || d_.nonFinite || !meets(hi) || d_.nonFinite) return;
  while (hi - lo > 1e-5f * hi) {
    const float mid = lo + (hi - lo) / 2;
    if (mid <= lo || mid >= hi) break;
    const bool ok = meets(mid);
    if (d_.nonFinite || w_.run.SolveCancelled) return;
    (ok ? hi : lo) = mid;
  }
  d_.sec = TSecantResult{};
  d_.sec.Y2 = DepthObjective(c_, w_, d_, hi, mode);
  d_.sec.P2 = hi;
  d_.sec.Dp = hi - lo;
  d_.sec.Cond = 2;
  if (dbg_) trace("Bisection: P2:" + Num(hi) + " Y2:" + Num(d_.sec.Y2) + " Dp:" + Num(d_.sec.Dp));
}

/// The extremes at the smallest depth and, unless they meet the limits,
/// the secant solve, with the windows around the months (hours) my_min and my_max.
Search::Found Search::solveAtKnownExtremes() {
  TRunFlags& run = w_.run;
  TSimResults& res = w_.res;
  if (config0()) d_.w.B = 1.0f;
  if (!fastScan()) {
    d_.w.Int1 = firstWindow1_;
    d_.w.Int2 = firstWindow2_;
  }

  // The fluid temperature extremes at the smallest allowed depth.
  float H = minDepth();
  const float Hmin = H;
  if (fastScan()) window(res.my_min);
  if (evaluateEnds(H)) return Found::Early;
  if (dbg_)
    trace("nytt H:=B/0.5=" + Num(H) + " --> T_min_1=" + Num(d_.Tmin) + " TMax=" + Num(d_.Tmax) +
          windowText());
  d_.t_min_1 = d_.Tmin;
  if (dbg_) trace("t_min_1=tfluid_min=" + Num(d_.t_min_1));
  if (fastScan()) {
    window(res.my_max);
    if (evaluateEnds(H)) return Found::Early;
    if (dbg_) {
      trace("int:" + IntText(d_.w.Int1) + " " + IntText(d_.w.Int2) +
            " my_min: " + IntText(res.my_min) + " my_max:" + IntText(res.my_max));
      trace("          T_max_1=" + Num(d_.Tmax) + windowText());
    }
  }
  d_.t_max_1 = d_.Tmax;
  if (dbg_) trace("t_max_1=tfluid_max=" + Num(d_.t_max_1));

  // When the smallest depth already meets both temperature limits it is the answer.
  run.MinAccuracyOK = true;
  run.HeatSolutionOK = true;
  run.SearchSolutionFound = true;
  if (d_.t_min_1 >= minRequired() && d_.t_max_1 <= maxRequired()) {
    w_.depth = d_.H;
    if (dbg_) trace("MIN REQUIREMENT OK");
    return Found::AtMinimum;
  }

  // Otherwise search a depth: a heating design when the lowest temperature decides,
  // a cooling design when the highest one does.
  if (config0()) d_.w.B = 5.0f;
  const int mode = d_.Tmax >= d_.Tm ? 2 : 1;
  if (dbg_) trace("");
  const float x0 = config0() ? 10.0f : 0.0f;  // start depths of the single borehole
  auto objective = [&](int m) {
    return [this, m](float x) { return DepthObjective(c_, w_, d_, x, m); };
  };

  if (mode == 1) {
    // Heating design: the lower limit decides.
    if (dbg_) trace("Mode=1 heating");
    window(res.my_min);
    H = maxDepth();
    const bool deepestOfARun = config0() && !(optimising() && c_.opt.OptMaxDepth < H);
    if (optimising() && c_.opt.OptMaxDepth < H) H = c_.opt.OptMaxDepth;
    if (evaluateEnds(H)) return Found::Early;
    const float t_min_2 = d_.Tmin;
    if (dbg_) trace("new test: t_min_2=" + Num(t_min_2) + " req=" + Num(minRequired()));
    if (t_min_2 < minRequired()) {
      run.SearchSolutionFound = false;
      if (dbg_) trace("***could break");
      // Even the deepest depth a run takes is too cold: the depth needed, for the message.
      if (deepestOfARun && std::isfinite(c_.opt.MaxBoreholeDepth)) {
        d_.sec = SecantSolve(objective(1), H / 2, H);
        secantLine("SECANT Min beyond: P2:", " P_a:", " P_b:", " iter:", H / 2, H);
        if (d_.nonFinite) return Found::Early;
        if (d_.sec.Cond != 0 && d_.sec.P2 > H) run.DepthBeyondRange = d_.sec.P2;
      }
    } else {
      if (d_.t_min_1 >= minRequired()) {
        d_.sec = TSecantResult{};
        d_.sec.Cond = 1;
        d_.sec.P2 = twoB();
        if (dbg_) trace("t_min_1 requirement ok P2:" + Num(d_.sec.P2));
      } else {
        const float x1 = config0() ? x0 : B();
        const float x2 = config0() ? 2 * x0 : 5 * B();
        d_.sec = SecantSolve(objective(1), x1, x2);
        secantLine("SECANT Min: P2:", " P_a:", " P_b:", " iter:", x1, x2);
        bracketIfNeeded(1, Hmin, H);
      }
      if (d_.nonFinite) return Found::Early;
      if (d_.sec.Cond != 0) {
        judge(d_.sec.P2);
        if (d_.nonFinite) return Found::Early;
      } else {
        run.SearchSolutionFound = false;
      }
    }
  } else {
    // Cooling design: the upper limit decides, then the lower limit is checked.
    if (dbg_) trace("Mode=2 cooling");
    window(res.my_max);
    if (d_.t_max_1 > maxRequired()) {
      const float x1 = config0() ? x0 : twoB();
      const float x2 = config0() ? 2 * x0 : 5 * B();
      d_.sec = SecantSolve(objective(2), x1, x2);
      secantLine("SECANT Max: P2:", " Ptwo:", " Pthree:", " KK:", x1, x2);
      if (c_.ground.GeothermalHeatFlux > 0 && d_.sec.Cond == 0 && !d_.nonFinite) {
        d_.sec = SecantSolve(objective(2), 5 * B(), 10 * B());
        secantLine("TEST 2 SECANT Max: P2:", " Ptwo:", " Pthree:", " KK:", 5 * B(), 10 * B());
      }
      bracketIfNeeded(2, Hmin, maxDepth());
    } else {
      d_.sec = TSecantResult{};
      d_.sec.Cond = 1;
      d_.sec.P2 = twoB();
      if (dbg_) trace("t_max_1 requirement ok P2:" + Num(d_.sec.P2));
    }
    if (d_.nonFinite) return Found::Early;
    const float P2 = d_.sec.P2;
    if (d_.sec.Cond == 0) {
      run.SearchSolutionFound = false;
    } else if (!config0() && (twoB() > P2 || P2 > fiftyB())) {
      fail();
      if (dbg_) trace("Not ok, P2<(2.0*B) Tmin: " + Num(d_.Tmin));
    } else {
      d_.t_max_1 = d_.Tmax;
      if (dbg_) trace("!!!t_max_1=tfluid_max=" + Num(d_.t_max_1));
      d_.Pcool = P2;
      window(res.my_min);
      EvaluateDepth(c_, w_, d_, P2);
      if (d_.nonFinite) return Found::Early;
      d_.t_min_1 = d_.Tmin;
      if (dbg_) trace("!!!t_min_1=tfluid_min=" + Num(d_.t_min_1));
      if (d_.Tmin >= minRequired()) {
        w_.depth = P2;
        if (dbg_)
          trace("Hmax: " + Num(P2) + " ok for Tmin: " + Num(d_.Tmin) +
                "  BhDepth=" + Num(w_.depth));
      } else {
        // The lower limit needs more depth than the upper one: search it upwards from
        // the cooling depth, 100 m further at every try, down to the deepest depth
        // searched (at most kSecantMaxDepth: at most 1000 tries); it stops where a step
        // of 100 m no longer changes the depth.
        const double top = std::min(maxDepth(), kSecantMaxDepth);
        double Hs = d_.Pcool;
        for (std::int32_t r = 1;; ++r) {
          const float x1 = static_cast<float>(Hs), x2 = static_cast<float>(Hs + 10);
          d_.sec = SecantSolve(objective(1), x1, x2);
          if (d_.sec.Cond > 0 && d_.sec.P2 < d_.Pcool) d_.sec.Cond = 0;
          if (dbg_) {
            secantLine("Iter=" + IntText(r) + " SECANT Min test: P2:", " Ptwo:", " Pthree:", " KK:",
                       x1, x2, false);
            trace("----------");
          }
          if (d_.nonFinite) return Found::Early;
          const double next = Hs + 100;
          if (next > top || next == Hs || d_.sec.Cond > 0) break;
          Hs = next;
        }
        bracketIfNeeded(1, d_.Pcool, static_cast<float>(top));
        if (d_.sec.Cond != 0) {
          window(res.my_min);
          judge(d_.sec.P2);
          if (d_.nonFinite) return Found::Early;
        } else {
          run.SearchSolutionFound = false;
        }
      }
    }
  }

  return Found::Searched;
}

DepthSearchEnd Search::run() {
  const TSimSettings& sim = c_.sim;
  TRunFlags& run = w_.run;
  TSimResults& res = w_.res;
  const float depthOnEntry = w_.depth;
  run.DepthBeyondRange = 0;

  HourlyWindowCacheClear(c_.keptLoads);

  // Clear the depth chart and announce the search.
  if (!optimising() && ui_.depthChart().depthChartVisible()) ui_.depthChart().depthChartClear();
  if (dbg_) {
    trace("");
    trace("Solving BH length:");
  }
  if (!optimising()) ui_.runProgress().setSolvePhase("Solving BH length:");

  // The ground properties of the run and the constants of the peak-load terms.
  const float k = c_.ground.ThermCondGround;
  const float diffusivity = static_cast<float>(static_cast<long double>(k) / c_.ground.HeatCap);
  TEvalWindow& w = d_.w;
  w.l = static_cast<float>(1.0L / (4.0L * kPi * static_cast<long double>(k)));
  const long double rb = w_.rv.BHRadius;
  w.rr = static_cast<float>(4.0L * diffusivity * 3600.0L / (rb * rb));
  w.months = 12 * sim.max_number_of_cycles;

  // The evaluation window: the last simulated year, in hours or in months.
  if (c_.opt.SolveHours) {
    w.Int2 = kHoursPerYear * sim.max_number_of_cycles;
    w.Int1 = w.Int2 - (kHoursPerYear - 1);
  } else {
    w.Int1 = w.months - 11;
    w.Int2 = w.months;
  }
  if (dbg_) trace("First:    Int1=" + IntText(w.Int1) + " Int2=" + IntText(w.Int2));

  // The depths are judged with the design's spacing; the single borehole searches with a
  // nominal spacing of 1 m.
  w.B = config0() ? 1.0f : c_.bh.B;
  w.E = c_.opt.EnglishUnits ? kEnglishEnergy : 1.0f;
  if (dbg_) {
    trace("bigiter:" + IntText(1) + " B=" + Num(B()) + " Config=" + IntText(c_.bh.RecNum));
    trace("*** Hitta tidpunkt för min/max  BhDepth=" + Num(w_.depth) +
          " BHDepth_old=" + Num(depthOnEntry));
  }

  // The depth at which the months of the extremes are found: twice the spacing, or
  // the optimisation's smallest depth when that is deeper, or 100 m in a single run.
  float H = twoB();
  if (optimising()) {
    if (c_.opt.OptMinDepth > H) H = c_.opt.OptMinDepth;
  } else {
    // A single run finds the months of the extremes at 100 m at least.
    if (H < 100.0f) {
      H = 100.0f;
      if (dbg_) trace("H set to 100");
    }
    ui_.runProgress().setSolvePhase("Check Tmin");
    run.FSIsSet = false;
  }

  // The window of the first evaluation: the whole last year, unless the fast scan
  // already knows the months of the extremes.
  if (!run.FSIsSet) {
    res.my_min = w.Int1;
    res.my_max = w.Int2;
  }
  if (fastScan()) {
    if (run.FSIsSet) {
      window(res.my_min);
    } else {
      w.Int1 = res.my_min;
      w.Int2 = res.my_max;
      ui_.optimisation().setOptimizationPhase(c_.text.In(InText::Optimization));
    }
  } else {
    w.Int1 = res.my_min;
    w.Int2 = res.my_max;
  }

  // Without the fast scan the smallest depth is judged over this window (of months or
  // hours) in every round of the search.
  firstWindow1_ = d_.w.Int1;
  firstWindow2_ = d_.w.Int2;

  // Find the months of the lowest and highest fluid temperature and keep them.
  if (evaluateEnds(H)) return endEarly();
  auto settingLine = [&](const char* head) {
    trace(std::string(head) + "Setting Time my_min: " + IntText(res.my_min) +
          " my_max:" + IntText(res.my_max) + " B=" + Num(B()));
  };
  if (!fastScan()) {
    res.my_min = d_.TminMonth;
    res.my_max = d_.TmaxMonth;
    settingLine("No FS ");
  } else if (!run.FSIsSet) {
    res.my_min = d_.TminMonth;
    res.my_max = d_.TmaxMonth;
    run.FSIsSet = true;
    ui_.optimisation().setOptimizationPhase(c_.text.In(InText::Config));
    settingLine("FS not set ");
  }
  if (dbg_)
    trace("H=" + Num(H) + " --> Tmin=" + Num(d_.Tmin) + " TMax=" + Num(d_.Tmax) + windowText() +
          " my_min: " + IntText(res.my_min) + " my_max:" + IntText(res.my_max));

  // Draw the depth chart (outside the optimisation).
  if (!optimising() && chartScan()) return endEarly();

  // The extremes at the smallest depth and the depth that meets the limits. The months
  // (hours) of the extremes were found at the start depth and can move with the depth:
  // the whole last year at the depth found is checked, and the search repeats around the
  // months (hours) found there until the year holds.
  Found found = Found::Searched;
  for (int round = 1;; ++round) {
    found = solveAtKnownExtremes();
    if (found == Found::Early) return endEarly();
    if (!run.SearchSolutionFound) break;
    const LastYear year = checkLastYear(hourly() && round < kRounds);
    if (year == LastYear::Early) return endEarly();
    if (year == LastYear::Holds) break;
    if (year == LastYear::Broken || round == kRounds) {
      if (dbg_) trace("Last year NOT ok at H=" + Num(w_.depth));
      fail();
      found = Found::Searched;
      break;
    }
  }
  // A depth deeper than a run takes is no solution: the run at it would be refused.
  if (run.SearchSolutionFound && !(w_.depth <= c_.opt.MaxBoreholeDepth)) {
    run.DepthBeyondRange = w_.depth;
    if (dbg_) trace("H=" + Num(w_.depth) + " NOT ok: deeper than " + Num(c_.opt.MaxBoreholeDepth));
    fail();
    found = Found::Searched;
  }
  // No depth found: the depth stays as it was, also when an earlier round found one.
  if (!run.SearchSolutionFound) w_.depth = depthOnEntry;
  if (found == Found::AtMinimum) {
    showResult();
    return DepthSearchEnd::Searched;
  }

  // Show the result and set the flags of how the search ended.
  showResult();
  run.SolveError = !run.SearchSolutionFound;
  run.CaseWarning = !run.SearchSolutionFound;
  run.HeatSolutionOK = run.SearchSolutionFound;
  return DepthSearchEnd::Searched;
}

}  // namespace

void EvaluateDepth(const RunContext& c, const RunWork& w, TDepthSearch& d, float H) {
  if (c.opt.SolveHours) {
    StoreEvaluation(d, H, run_tfstep_minmax(c, w, H, d.w, d.tables, d.G));
    return;
  }
  // The g values of the depth and spacing of the last evaluation are kept (bit for bit the
  // same inputs); with debug information on, every preparation is traced anew.
  const bool same = d.GSet && !c.opt.WriteDebugInfo &&
                    std::bit_cast<std::uint32_t>(H) == std::bit_cast<std::uint32_t>(d.GH) &&
                    std::bit_cast<std::uint32_t>(d.w.B) == std::bit_cast<std::uint32_t>(d.GB);
  if (!same) {
    MonthlyGOfDepth(c, w.rv, H, d.w.B, d.tables, d.G);
    d.GSet = true;
    d.GH = H;
    d.GB = d.w.B;
  }
  StoreEvaluation(d, H, run_tfstep_minmax_prepared(c, w, H, d.w, d.G));
}

void StoreEvaluation(TDepthSearch& d, float H, const TDepthEvaluation& e) {
  d.H = H;
  d.Tm = e.Tm;
  d.Tmin = e.Tmin;
  d.Tmax = e.Tmax;
  d.TminMonth = e.TminAt;
  d.TmaxMonth = e.TmaxAt;
  if (!e.finite) d.nonFinite = true;
}

float DepthObjective(const RunContext& c, const RunWork& w, TDepthSearch& d, float x, int mode) {
  EvaluateDepth(c, w, d, x);
  const long double y = mode == 1 ? static_cast<long double>(d.Tmin) - c.sim.tfluid_min_required
                                  : static_cast<long double>(d.Tmax) - c.sim.tfluid_max_required;
  return static_cast<float>(y);
}

DepthSearchEnd SolveBhLength(const RunContext& c, RunWork& w) { return Search(c, w).run(); }

std::vector<std::string> DepthChartCaseLines(const RunContext& c, const RunWork& w) {
  std::vector<std::string> lines;
  std::string kind;
  if (w.rv.SimKind == 2) kind = "Hourly simulation: ";
  if (w.rv.SimKind == 1) kind = "Monthly simulation: ";
  lines.push_back(kind + UpperFileName(c.env.paths.ProjectFileName));
  lines.push_back("Year: " + IntText(c.sim.max_number_of_cycles));
  lines.push_back(Trim(c.text.Out(Text::Configuration)) + " " + IntText(c.bh.RecNum) + " (\"" +
                  c.bh.ConfigName + "\")");
  if (c.bh.RecNum != 0)
    lines.push_back("Spacing B: " +
                    WithDecimalSeparator(Num(ToDisplayLength(DisplayUnits(c.opt), c.bh.B)),
                                         c.env.numbers.DecimalSeparator) +
                    " " + c.units.UnitLength + " ");
  return lines;
}

std::vector<std::string> DepthChartResultLines(const RunContext& c, const RunWork& w, float T1,
                                               float T2) {
  if (!w.run.SearchSolutionFound) {
    std::vector<std::string> lines = {"***" + c.text.Out(Text::NoSolutionFound) + "***"};
    if (std::string why = NoSolutionReason(c, w); !why.empty()) lines.push_back(std::move(why));
    return lines;
  }
  const units::System m = DisplayUnits(c.opt);
  // With the decimal separator of the report.
  auto R = [&](float v) {
    return WithDecimalSeparator(FormatResult(c.opt.MoreDigits, v), c.env.numbers.DecimalSeparator);
  };
  return {"Calculated depth D: " + R(ToDisplayLength(m, w.depth)) + " " + c.units.UnitLength + " ",
          "Tf min: " + R(ToDisplayTemperature(m, T1)) + c.units.UnitTemp +
              " max: " + R(ToDisplayTemperature(m, T2)) + c.units.UnitTemp + " "};
}

std::string NoSolutionReason(const RunContext& c, const RunWork& w) {
  if (!(w.run.DepthBeyondRange > 0)) return {};
  const units::System m = DisplayUnits(c.opt);
  auto length = [&](float x) {
    return WithDecimalSeparator(Num(ToDisplayLength(m, x)), c.env.numbers.DecimalSeparator) + " " +
           Trim(c.units.UnitLength);
  };
  // The bound that applied: an optimisation lists no depth beyond its own largest depth.
  if (c.optimising && c.opt.OptMaxDepth < c.opt.MaxBoreholeDepth)
    return "The depth needed, " + length(w.run.DepthBeyondRange) +
           ", exceeds the largest depth of the optimisation, " + length(c.opt.OptMaxDepth) + ".";
  return "The depth needed, " + length(w.run.DepthBeyondRange) +
         ", exceeds the deepest the program takes, " + length(c.opt.MaxBoreholeDepth) + ".";
}

std::string NoSolutionText(const RunContext& c, const RunWork& w) {
  std::string text = c.text.Out(Text::NoSolutionFound);  // "No solution found! Depth not changed."
  if (std::string why = NoSolutionReason(c, w); !why.empty()) text += " " + why;
  return text;
}

}  // namespace jyx
