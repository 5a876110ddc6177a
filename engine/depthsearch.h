#pragma once
/// @file depthsearch.h
/// @brief The required borehole depth: the depth at which the mean fluid temperature
/// of the last simulated year stays between tfluid_min_required and
/// tfluid_max_required, found by a secant iteration on the window evaluation of the
/// monthly simulation, with a scan of the lowest and highest temperature against
/// depth for the depth chart.

#include <cmath>
#include <cstdint>
#include <string>
#include <vector>

#include "engine/runcontext.h"
#include "engine/simulation.h"

namespace jyx {

/// How a secant solve ended and where.
struct TSecantResult {
  float P2 = 0;            ///< m, the last estimate
  float Y2 = 0;            ///< objective at the last evaluated estimate
  float Dp = 0;            ///< m, the last step
  std::int32_t Cond = 0;   ///< exit code, see SecantSolve
  std::int32_t Count = 0;  ///< iterations (for trace lines)
  float Pa = 0;            ///< m, estimate after the first step (for trace lines)
  float Pb = 0;            ///< m, estimate after the second step (for trace lines)
};

/// Largest depth estimate the secant iteration accepts, m.
inline constexpr float kSecantMaxDepth = 100000.0f;

/// @brief Solves objective(x) = 0 by the secant method from the start depths x1, x2,
/// at most 20 steps.
///
/// Exit codes (Cond): 0 no convergence within 20 steps, or an estimate outside
/// 0 .. 100 000 m, or a value that is not finite; 1 zero slope (the last point is
/// returned); 2 relative step |Dp| / |P2| <= 1e-4; 3 |objective| < 1e-5; 4 both.
/// A zero slope still evaluates its point, so that test can turn 1 into 2, 3 or 4.
/// @param objective float(float depth in m), e.g. the lowest fluid temperature at that
///        depth minus the required minimum, in K
/// @param x1, x2 start depths, m (different)
template <class Objective>
TSecantResult SecantSolve(Objective&& objective, float x1, float x2) {
  TSecantResult r;
  float y1 = objective(x1);
  float y2 = objective(x2);
  bool leftRange = false;
  while (r.Count < 20 && r.Cond == 0) {
    const float slope = static_cast<float>((static_cast<long double>(y2) - y1) /
                                           (static_cast<long double>(x2) - x1));
    if (slope == 0.0f) {
      r.Cond = 1;
      r.Dp = static_cast<float>(static_cast<long double>(x2) - x1);
      r.P2 = x2;
    } else {
      r.Dp = static_cast<float>(static_cast<long double>(y2) / slope);
      r.P2 = static_cast<float>(static_cast<long double>(x2) - r.Dp);
    }
    // Outside the depth range, or no number at all: give up at once.
    if (!(r.P2 >= 0.0f && r.P2 <= kSecantMaxDepth)) {
      r.Cond = 0;
      leftRange = true;
      break;
    }
    const float y = objective(r.P2);
    if (!std::isfinite(y)) {
      r.Cond = 0;
      r.Y2 = y;
      leftRange = true;
      break;
    }
    const long double rel = std::fabs(static_cast<long double>(r.Dp)) /
                            (std::fabs(static_cast<long double>(r.P2)) + 1e-20L);
    const bool stepSmall = rel <= 1e-4L;
    const bool valueSmall = std::fabs(y) < 1e-5f;
    if (stepSmall) r.Cond = 2;
    if (valueSmall) r.Cond = 3;
    if (stepSmall && valueSmall) r.Cond = 4;
    x1 = x2;
    x2 = r.P2;
    y1 = y2;
    y2 = y;
    ++r.Count;
    if (r.Count == 1) r.Pa = r.P2;
    if (r.Count == 2) r.Pb = r.P2;
  }
  if (!leftRange) {
    ++r.Count;
    r.Y2 = y2;
  }
  return r;
}

/// The values one depth search keeps between its steps.
struct TDepthSearch {
  TEvalWindow w;   ///< evaluation window (months, or hours in hourly mode) and constants
  float H = 0;     ///< m, depth of the last evaluation
  float Tm = 0;    ///< °C, undisturbed ground temperature at H
  float Tmin = 0;  ///< °C, lowest temperature of the last evaluation
  float Tmax = 0;  ///< °C, highest temperature of the last evaluation
  std::int32_t TminMonth = 0;
  std::int32_t TmaxMonth = 0;
  float t_min_1 = 0;       ///< °C, Tmin at the depth being judged
  float t_max_1 = 0;       ///< °C, Tmax at the depth being judged
  TSecantResult sec;       ///< the last secant solve
  float Pcool = 0;         ///< m, depth found for the upper limit (cooling design)
  bool nonFinite = false;  ///< an evaluation gave a temperature that is not a number
  TGfuncTables tables;     ///< the configuration's tables, prepared for each depth tried
  TMonthlyGArray G{};      ///< the monthly g values of the depth tried
  /// G holds the values of depth GH at spacing GB (monthly mode): a search judges one depth
  /// over several windows, and they share its g values.
  bool GSet = false;
  float GH = 0, GB = 0;
};

/// How a depth search ended.
enum class DepthSearchEnd {
  Searched,   ///< ran to its end; SearchSolutionFound tells whether it found a depth
  Cancelled,  ///< SolveCancelled was set; flags and depth as they were
  NonFinite,  ///< a temperature was not a finite number; no depth
};

/// @brief Evaluates the lowest and highest fluid temperature of the search's window
/// (at its spacing d.w.B) at depth H into d.H, d.Tm, d.Tmin, d.Tmax and their months.
/// @param w the run's values (radius, resistances)
/// @param H depth, m
void EvaluateDepth(const RunContext& c, const RunWork& w, TDepthSearch& d, float H);

/// @brief Keeps the evaluation e at depth H (m) in d as EvaluateDepth does.
void StoreEvaluation(TDepthSearch& d, float H, const TDepthEvaluation& e);

/// @brief The objective of the secant solve at depth x (m): Tmin - tfluid_min_required
/// (mode 1, heating design) or Tmax - tfluid_max_required (mode 2, cooling design), K.
float DepthObjective(const RunContext& c, const RunWork& w, TDepthSearch& d, float x, int mode);

/// @brief Searches the required depth of the design (run mode 2) in the run's work area.
/// A depth deeper than the options' MaxBoreholeDepth is no solution (DepthBeyondRange
/// keeps it). Writes w.depth (unchanged when no depth is found), SearchSolutionFound,
/// HeatSolutionOK, MinAccuracyOK, SolveError, CaseWarning, DepthBeyondRange, my_min, my_max,
/// FSIsSet; outside the
/// optimisation also the depth chart. The depths tried are evaluated on the search's
/// own copy of the context's g-function tables; the run's tables and results stay as they
/// were.
DepthSearchEnd SolveBhLength(const RunContext& c, RunWork& w);

/// @brief The depth chart's foot text of the case: kind of simulation and project,
/// years, configuration and (not for the single borehole) the spacing.
std::vector<std::string> DepthChartCaseLines(const RunContext& c, const RunWork& w);

/// @brief Why the search of w found no depth, where it knows more than that: the depth the
/// limits need lies beyond the deepest a run takes (TRunOptions::MaxBoreholeDepth), or,
/// in an optimisation whose largest depth (OptMaxDepth) is shallower, beyond that one;
/// both depths in display units. Empty otherwise.
std::string NoSolutionReason(const RunContext& c, const RunWork& w);

/// @brief The message of a search that found no depth: "No solution found! Depth not
/// changed.", followed by its reason when there is one (NoSolutionReason).
std::string NoSolutionText(const RunContext& c, const RunWork& w);

/// @brief The depth chart's foot lines of the result: the depth and the temperatures
/// T1, T2 (°C) at it, or the no-solution line (and its reason, when there is one).
std::vector<std::string> DepthChartResultLines(const RunContext& c, const RunWork& w, float T1,
                                               float T2);

}  // namespace jyx
