/*
 * Computes the pressure drop and pump work of the borehole circuit and manages which boreholes
 * feed each of two manifolds. CalcPressureDrop checks its fields, runs PipeFlow for the borehole
 * pipe with speed and Reynolds number halved and for each used manifold, adds bend and fitting
 * lengths, and sums the drops with a 10 % margin into pump power and yearly energy. ParseBHList
 * and CompactBHList convert between texts such as "1-3 5" and numbers. CalcBHLengths fills
 * TManifoldState's SSAssign, NumBH and summed distances, which CalcSSLength, the search helpers
 * and MinimiseManifold reuse to move a manifold towards the shortest total pipe length.
 */
#include "layout/model/pressuredrop.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <string_view>
#include <utility>

#include "engine/format.h"
#include "engine/textutil.h"
#include "engine/trace.h"
#include "layout/model/bhlist.h"

namespace jyx::layout {

namespace {

// π / 2000: the area of a circle of d mm is d · d · kHalfPiMilli · 0.001 · 0.5 m².
constexpr double kHalfPiMilli = 0.001570795;
// Used only for the Reynolds number; the speed uses kHalfPiMilli.
constexpr double kPi = 3.14159;

// Rejects NaN, infinities, zero and negatives.
bool Positive(double v) { return std::isfinite(v) && v > 0; }

std::string MustBePositive(const std::string& field) {
  return "\"" + field + "\" must be a number above 0.";
}

// Checks a pipe's diameter and wall; the inner diameter must stay above 0.
bool CheckPipe(const std::string& prefix, float diam, float thick, std::string& error) {
  if (!Positive(diam)) {
    error = MustBePositive(prefix + "Diameter");
    return false;
  }
  if (!Positive(thick)) {
    error = MustBePositive(prefix + "Thickness");
    return false;
  }
  // Written as a negated test so a NaN difference fails too; 40 mm with a 20 mm wall leaves 0 and
  // is rejected.
  if (!(diam - 2.0f * thick > 0.0f)) {
    error = "\"" + prefix + "Thickness\" must be less than half the diameter.";
    return false;
  }
  return true;
}

bool CheckCount(const std::string& field, std::int32_t n, std::string& error) {
  // Zero passes; only negative counts are refused.
  if (n >= 0) return true;
  error = "\"" + field + "\" must not be negative.";
  return false;
}

// Speed, Reynolds number, friction and drop per metre of a flow Q (l/s) in a pipe of inner
// diameter d (mm); the heat exchanger halves speed and Reynolds number (split).
TPipeFlow PipeFlow(float d, float Q, float dens, float visc, bool half) {
  TPipeFlow r;
  r.d = d;
  r.Q = Q;
  const double split = half ? 2.0 : 1.0;
  // Mean speed Q / area, with Q × 0.001 in m³/s and area d · d · π/4 · 10⁻⁶ m². For Q = 0.5 l/s
  // and d = 32.6 mm the area is 0.000835 m² and v is 0.599 m/s, halved to 0.300 in the heat
  // exchanger.
  r.v = static_cast<float>(static_cast<double>(Q) * 0.001 /
                           (static_cast<double>(d) * (d * kHalfPiMilli * 0.001 * 0.5)) / split);
  // Re = 4 ρ Q / (π μ d); the two factors 0.001 for Q and d cancel.
  r.Re = static_cast<float>(static_cast<double>(dens) * 4 * 0.001 * Q /
                            (static_cast<double>(visc) * kPi * 0.001 * d) / split);
  r.ksi = FrictionFactor(r.Re);
  // Darcy–Weisbach drop per metre, ξ ρ v² / (2 d) with d in metres.
  r.dpdx = static_cast<float>(static_cast<double>(r.v) * (static_cast<double>(r.ksi) * dens * r.v) /
                              (static_cast<double>(d) * 0.001 * 2));
  return r;
}

bool Finite(const TPipeFlow& p) {
  // Le and dp are checked too, so the caller sets them before this test.
  return std::isfinite(p.v) && std::isfinite(p.Re) && std::isfinite(p.ksi) &&
         std::isfinite(p.dpdx) && std::isfinite(p.Le) && std::isfinite(p.dp);
}

}  // namespace

float FrictionFactor(float Re) {
  // From Re 2320 the Blasius form 0.3164 / Re^0.25 (Re 10000 gives 0.0316); below it laminar 64 /
  // Re (Re 1000 gives 0.064).
  if (Re >= 2320.0f) return static_cast<float>(0.3164 / std::pow(static_cast<double>(Re), 0.25));
  return static_cast<float>(64.0 / Re);
}

std::optional<TPressureResult> CalcPressureDrop(const TPressureFields& f, std::string& error) {
  // Cleared first so a returned result always comes with an empty error; on failure the first
  // problem found is the only message.
  error.clear();
  // Every value the calculation divides by or takes as a physical size is checked first.
  const std::pair<const char*, double> positives[] = {
      {"Efficiency heat pump (%)", static_cast<double>(f.effPumpWork)},
      {"Flow", f.Flow},
      {"Density", f.Dens},
      {"Viscosity", f.Visc}};
  // Fields are checked in this order and the first failure is reported.
  for (const auto& [name, v] : positives)
    if (!Positive(v)) {
      error = MustBePositive(name);
      return std::nullopt;
    }
  if (!CheckCount("Number BH", f.NumBH, error) || !CheckCount("Number 180", f.Num180, error))
    return std::nullopt;
  if (!std::isfinite(f.TotallBHLen) || f.TotallBHLen < 0) {
    error = "\"Total BH length\" must be a number of 0 or more.";
    return std::nullopt;
  }
  // The borehole pipe is checked only when there are boreholes; with none its diameter and wall
  // may be anything.
  if (f.NumBH != 0 && !CheckPipe("", f.Diam, f.Thickness, error)) return std::nullopt;
  for (int k = 0; k < 2; ++k) {
    const TManifoldFields& m = f.SS[static_cast<std::size_t>(k)];
    const std::string prefix = k == 0 ? "Manifold S1: " : "Manifold S2: ";
    if (!CheckCount(prefix + "Used:", m.NumBH, error)) return std::nullopt;
    // A manifold with no boreholes skips its pipe, length and fitting checks.
    if (m.NumBH == 0) continue;
    if (!CheckPipe(prefix, m.Diam, m.Thick, error)) return std::nullopt;
    if (!std::isfinite(m.Len) || m.Len < 0) {
      error = "\"" + prefix + "Length\" must be a number of 0 or more.";
      return std::nullopt;
    }
    for (auto [name, n] : {std::pair{"R=5D", m.Nr5d}, std::pair{"R=1,5D", m.Nr15d},
                           std::pair{"Square", m.Nsq}, std::pair{"Contractions", m.Ncon},
                           std::pair{"Expansions", m.Nexp}, std::pair{"Ball valves", m.Nball}})
      if (!CheckCount(prefix + name, n, error)) return std::nullopt;
  }

  TPressureResult r;
  float dpHX = 0.0f;
  if (f.NumBH != 0) {
    const float d = f.Diam - 2.0f * f.Thickness;
    // Equivalent straight length is twice the mean borehole length: 3 boreholes totalling 450 m
    // give 300 m.
    const float Le0 = static_cast<float>(2.0 * f.TotallBHLen / f.NumBH);
    TPipeFlow p = PipeFlow(d, f.Flow, f.Dens, f.Visc, true);
    // Each 180-degree bend counts 5 Q + 1.1 metres (Q in l/s).
    p.Le = static_cast<float>((static_cast<double>(f.Flow) * 10 / 2 + 1.1) * f.Num180 + Le0);
    p.dp = static_cast<float>(static_cast<double>(p.dpdx) * p.Le);
    r.HX = p;
    dpHX = p.dp;
  }
  std::array<float, 2> dpSS{0.0f, 0.0f};
  for (std::size_t k = 0; k < 2; ++k) {
    const TManifoldFields& m = f.SS[k];
    if (m.NumBH == 0) continue;
    const float dk = m.Diam - 2.0f * m.Thick;
    // The manifold carries the flow of every borehole it serves, not halved: 4 boreholes at 0.5
    // l/s give 2 l/s.
    const float Qk = static_cast<float>(m.NumBH) * f.Flow;
    TPipeFlow p = PipeFlow(dk, Qk, f.Dens, f.Visc, false);
    // Equivalent lengths of the fittings in pipe diameters.
    const double diameters = 16.0 * m.Nr5d + 20.0 * m.Nr15d + 57.0 * m.Nsq + 8.0 * m.Ncon +
                             7.5 * m.Nexp + 18.0 * m.Nball;
    // Diameters times the inner diameter in metres plus the straight length: two square bends in a
    // 50 mm pipe add 114 × 0.05 = 5.7 m.
    p.Le = static_cast<float>(diameters * dk * 0.001 + m.Len);
    p.dp = static_cast<float>(static_cast<double>(p.dpdx) * p.Le);
    r.SS[k] = p;
    dpSS[k] = p.dp;
  }

  r.HeatExchangerkPa = dpHX / 1000.0f;
  r.ManifoldskPa = static_cast<float>((static_cast<double>(dpSS[0]) + dpSS[1]) / 1000.0);
  // s is the summed drop in kPa; the total adds 10 % and SecuritykPa reports that 10 % alone.
  const float s = static_cast<float>((static_cast<double>(dpHX) + dpSS[0] + dpSS[1]) / 1000.0);
  r.TotalkPa = static_cast<float>(1.1 * s);
  r.SecuritykPa = static_cast<float>(0.1 * s);
  // Pressure times flow over all boreholes with the same 10 % margin: 10 boreholes at 0.5 l/s and
  // s = 50 kPa give 10 × 0.055 × 0.5 = 0.275.
  r.IdealPumpWork = static_cast<float>(f.NumBH * (s * 0.001 * 1.1) * f.Flow);
  // effPumpWork is a percentage: 0.275 at 50 % becomes 0.55.
  r.RealPumpWork = static_cast<float>(r.IdealPumpWork * 100.0 / f.effPumpWork);
  // Yearly energy at 8760 (the whole year), 6000 and 4000 running hours.
  r.Hours8760 = static_cast<float>(8760.0 * r.RealPumpWork);
  r.Hours6000 = static_cast<float>(6000.0 * r.RealPumpWork);
  r.Hours4000 = static_cast<float>(4000.0 * r.RealPumpWork);

  // Empty pipe results are skipped; float overflow from extreme inputs shows up here as infinity
  // and becomes an error instead of a result.
  const bool finite = (!r.HX || Finite(*r.HX)) && (!r.SS[0] || Finite(*r.SS[0])) &&
                      (!r.SS[1] || Finite(*r.SS[1])) && std::isfinite(r.TotalkPa) &&
                      std::isfinite(r.RealPumpWork) && std::isfinite(r.Hours8760);
  if (!finite) {
    error = "The pressure drop is too large to be calculated: check the input values.";
    return std::nullopt;
  }
  return r;
}

// Borehole lists -----------------------------------------------------------------------

namespace {

// A whole number as the list reads it: optional leading blanks and a sign, digits only.
bool ReadWhole(std::string_view s, std::int32_t& out) {
  while (!s.empty() && s.front() == ' ') s.remove_prefix(1);
  if (!s.empty() && s.front() == '+') s.remove_prefix(1);
  if (s.empty()) return false;
  // from_chars must consume the rest, so trailing characters or a value outside int32 fail; only
  // blanks, not tabs, were skipped above.
  const auto [p, ec] = std::from_chars(s.data(), s.data() + s.size(), out);
  return ec == std::errc() && p == s.data() + s.size();
}

}  // namespace

bool ParseBHList(const std::string& text, std::vector<std::int32_t>& numbers) {
  numbers.clear();
  // The appended blank gives the last token a terminating separator. Tokens split at blanks, and a
  // '-' before the next blank makes a range: "1-3 5" yields 1, 2, 3 and then 5.
  std::string t = Trim(text) + " ";
  bool lastOk = false;
  // Duplicates are kept; once MaxBoreholes numbers are held, further ones are dropped.
  auto keep = [&numbers](std::int32_t n) {
    if (numbers.size() < static_cast<std::size_t>(MaxBoreholes)) numbers.push_back(n);
  };
  while (!t.empty()) {
    std::size_t a = t.find(' ');
    const std::size_t b = t.find('-');
    // Treating a leading blank as absent sends a token such as " 5-7" to the range branch, whose
    // ReadWhole skips the blank.
    if (a == 0) a = std::string::npos;  // a blank at the very start counts as none
    if (a == std::string::npos && b == std::string::npos) break;
    if (a != std::string::npos && (b == std::string::npos || a < b)) {
      std::int32_t n = 0;
      lastOk = ReadWhole(std::string_view(t).substr(0, a), n);
      t.erase(0, a + 1);
      // Numbers outside 1 .. MaxBoreholes are dropped silently yet still count as read.
      if (lastOk && n >= 1 && n <= MaxBoreholes) keep(n);
      continue;
    }
    // A range "first-last", up to the next blank.
    std::int32_t first = 0, last = 0;
    lastOk = ReadWhole(std::string_view(t).substr(0, b), first);
    const std::size_t end = t.find(' ', b + 1);
    if (lastOk && first >= 1) {
      const std::size_t len = (end == std::string::npos ? t.size() : end) - (b + 1);
      lastOk = ReadWhole(std::string_view(t).substr(b + 1, len), last);
      // A reversed range such as "5-3" adds nothing.
      if (lastOk && last >= 1 && last <= MaxBoreholes && last >= first)
        for (std::int32_t n = first; n <= last; ++n) keep(n);
    }
    t.erase(0, end == std::string::npos ? t.size() : end + 1);
  }
  // Only the last token decides the result: "x 3" returns true with {3}, while "3 x" returns false
  // though 3 was kept.
  return lastOk;
}

// Runs of three or more consecutive ascending numbers become "first-last", shorter runs are listed
// singly, in input order: {1, 2, 3, 5, 6} gives "1-3 5 6"; no numbers give an empty text.
std::string CompactBHList(const std::vector<std::int32_t>& numbers) {
  std::string out;
  auto put = [&out](const std::string& s) {
    if (!out.empty()) out += ' ';
    out += s;
  };
  std::size_t i = 0;
  while (i < numbers.size()) {
    std::size_t j = i;
    while (j + 1 < numbers.size() && numbers[j + 1] == numbers[j] + 1) ++j;
    if (j - i >= 2) {
      put(std::to_string(numbers[i]) + "-" + std::to_string(numbers[j]));
    } else {
      for (std::size_t m = i; m <= j; ++m) put(std::to_string(numbers[m]));
    }
    i = j + 1;
  }
  return out;
}

// Lengths of the manifolds --------------------------------------------------------------

bool ReadGridLengths(const TBHGrid& grid, std::int32_t n, char sep, std::vector<float>& lengths,
                     std::string& error) {
  // Rows 1 .. n of the grid's length column are read, n held to 0 .. MaxBoreholes.
  n = std::clamp(n, 0, MaxBoreholes);
  lengths.assign(static_cast<std::size_t>(n), 0.0f);
  for (std::int32_t i = 1; i <= n; ++i) {
    std::string s = Trim(grid.at(i, ColLength));
    // The user's decimal separator becomes a point before the locale-independent from_chars: with
    // ',' the text "12,5" reads as 12.5.
    std::replace(s.begin(), s.end(), sep, '.');
    float v = 0.0f;
    const auto [p, ec] = std::from_chars(s.data(), s.data() + s.size(), v);
    // The whole trimmed text must be a finite number; the first bad row stops the read with
    // earlier values filled and the rest left 0.
    if (s.empty() || ec != std::errc() || p != s.data() + s.size() || !std::isfinite(v)) {
      error = "The length of BH " + std::to_string(i) + " is not a number: \"" +
              grid.at(i, ColLength) + "\"";
      return false;
    }
    lengths[static_cast<std::size_t>(i - 1)] = v;
  }
  return true;
}

namespace {

float Distance(float x1, float y1, float x, float y) {
  const float dx = x1 - x, dy = y1 - y;
  return std::sqrt(dx * dx + dy * dy);
}

bool IsAll(const std::string& list) {
  std::string u = list;
  std::transform(u.begin(), u.end(), u.begin(),
                 [](unsigned char c) { return static_cast<char>(std::toupper(c)); });
  // Case-insensitive "all", or "*".
  return u == "ALL" || list == "*";
}

}  // namespace

TBHUsedLabels CalcBHLengths(TManifoldState& st, TPressureFields& fields, const TBHList& list,
                            const std::vector<float>& lengths) {
  // The count is also stored in st, which CalcSSLength later loops over.
  const std::int32_t n = std::clamp(fields.NumBH, 0, MaxBoreholes);
  st.NumBH = n;
  for (std::size_t k = 0; k < 2; ++k) {
    st.SS[k].SSx = fields.SS[k].x;
    st.SS[k].SSy = fields.SS[k].y;
    st.SS[k].mystr = fields.SS[k].BHList;
  }
  std::fill(st.SSAssign.begin(), st.SSAssign.end(), std::uint8_t{0});
  std::vector<std::int32_t> numbers;
  // S2 is applied after S1, so a borehole named in both lists belongs to S2; numbers above the
  // borehole count are ignored.
  for (std::uint8_t k = 1; k <= 2; ++k) {
    const std::string& text = st.SS[k - 1u].mystr;
    if (IsAll(text)) {
      for (std::int32_t i = 1; i <= n; ++i) st.SSAssign[static_cast<std::size_t>(i)] = k;
    } else if (ParseBHList(text, numbers)) {
      for (std::int32_t j : numbers)
        if (j <= n) st.SSAssign[static_cast<std::size_t>(j)] = k;
    }
  }
  for (TSSRecord& r : st.SS) {
    r.SSLen = 0.0f;
    r.SS_numBH = 0;
  }
  float total = 0.0f;
  std::array<std::vector<std::int32_t>, 2> members;
  for (std::int32_t i = 1; i <= n; ++i) {
    const auto ui = static_cast<std::size_t>(i);
    // Missing lengths add nothing to the total.
    if (ui - 1 < lengths.size()) total += lengths[ui - 1];
    const int k = st.SSAssign[ui];
    if (k < 1) continue;
    TSSRecord& r = st.SS[static_cast<std::size_t>(k - 1)];
    ++r.SS_numBH;
    // Each used borehole adds the straight distance from its top to the manifold position.
    r.SSLen += Distance(list.BHArray[ui].x1, list.BHArray[ui].y1, r.SSx, r.SSy);
    members[static_cast<std::size_t>(k - 1)].push_back(i);
  }

  // The lists in compact form.
  TBHUsedLabels labels;
  for (std::size_t k = 0; k < 2; ++k) {
    const std::string compact = CompactBHList(members[k]);
    // A "*" list is kept as typed; "ALL" and typed lists are replaced by the compact form of what
    // was actually assigned.
    if (fields.SS[k].BHList != "*") fields.SS[k].BHList = compact;
    fields.SS[k].NumBH = st.SS[k].SS_numBH;
    fields.SS[k].Len = st.SS[k].SSLen;
    if (k == 0)
      labels.SS1 = compact.empty() ? "none" : compact;
    else
      labels.SS2 =
          compact.empty() ? "none" : compact + " (" + std::to_string(st.SS[1].SS_numBH) + " used)";
  }
  fields.TotallBHLen = total;
  // The mean depth is left unchanged when there are no boreholes.
  if (n > 0) fields.BHDepth = total / static_cast<float>(n);
  return labels;
}

// Recomputes one manifold's count and summed distance at its current SSx, SSy; tag k + 1 is the
// value CalcBHLengths stores in SSAssign.
void CalcSSLength(TManifoldState& st, int k, const TBHList& list) {
  TSSRecord& r = st.SS[static_cast<std::size_t>(k)];
  const auto tag = static_cast<std::uint8_t>(k + 1);
  r.SSLen = 0.0f;
  r.SS_numBH = 0;
  for (std::int32_t i = 1; i <= st.NumBH; ++i) {
    const auto ui = static_cast<std::size_t>(i);
    if (st.SSAssign[ui] != tag) continue;
    ++r.SS_numBH;
    r.SSLen += Distance(list.BHArray[ui].x1, list.BHArray[ui].y1, r.SSx, r.SSy);
  }
}

namespace {

// One direction of one axis: steps while the pipes get no longer; the coordinate ends
// where they were shortest. Returns the steps taken; limited is set when the search had
// to stop before the pipes got longer.
int SearchAxis(TManifoldState& st, int k, float& coord, float step, const TBHList& list,
               bool& limited) {
  TSSRecord& r = st.SS[static_cast<std::size_t>(k)];
  int steps = 0;
  float best = r.SSLen;
  float kept = coord;
  auto walk = [&](float dir) {
    // Equal lengths keep the walk going across a flat stretch; it ends one step past the last
    // position that was no longer, which kept holds.
    while (r.SSLen <= best) {
      best = r.SSLen;
      kept = coord;
      const float next = coord + dir * step;
      // next == coord means the step no longer changes the coordinate; MaxSearchSteps bounds the
      // steps of one call.
      if (next == coord || steps >= MaxSearchSteps) {
        limited = true;
        return;
      }
      coord = next;
      CalcSSLength(st, k, list);
      ++steps;
    }
  };
  // For example, at 100000000 the float spacing is 8, so a step of 0.1 leaves the coordinate
  // unchanged.
  if (kept - step == kept || kept + step == kept) {
    limited = true;  // the step is below the coordinate's resolution
    return 0;
  }
  // The minus direction is tried first; plus is tried only when minus does not shorten the pipes.
  coord = kept - step;
  CalcSSLength(st, k, list);
  if (r.SSLen < best) {
    walk(-1.0f);
  } else {
    coord = kept + step;
    CalcSSLength(st, k, list);
    if (r.SSLen < best) walk(1.0f);
  }
  // The walk leaves coord and SSLen one step past the best, and a failed probe leaves them at the
  // probe, so both are reset to kept.
  coord = kept;
  CalcSSLength(st, k, list);
  return steps;
}

std::string FieldTrace(const TManifoldState& st, const TPressureFields& fields) {
  // S1's x and summed length, as entered and as currently searched.
  return FormatNumber(fields.SS[0].x, true) + " " + FormatNumber(st.SS[0].SSx, true) + "  " +
         FormatNumber(fields.SS[0].Len, true) + " " + FormatNumber(st.SS[0].SSLen, true);
}

}  // namespace

int CalcMin(TManifoldState& st, const TPressureFields& fields, int k, float step,
            const TBHList& list, EngineUi& trace) {
  TSSRecord& r = st.SS[static_cast<std::size_t>(k)];
  CalcSSLength(st, k, list);
  // Only S1 writes start and end lines.
  if (k == 0) Ds(trace, "start " + FieldTrace(st, fields));
  int steps = 0;
  bool limited = false;
  // x is searched before y; a length of 0.1 or less, as with no boreholes assigned, skips the
  // search.
  if (r.SSLen > 0.1f) steps += SearchAxis(st, k, r.SSx, step, list, limited);
  if (r.SSLen > 0.1f) steps += SearchAxis(st, k, r.SSy, step, list, limited);
  if (limited)
    Ds(trace, "S" + std::to_string(k + 1) +
                  ": search stopped (coordinate too large for the step, or too many steps)");
  if (k == 0)
    Ds(trace, "end " + FieldTrace(st, fields) + " iter=" + std::to_string(steps) +
                  " inc:" + FormatNumber(step, true));
  return steps;
}

bool MinimiseManifold(TManifoldState& st, const TPressureFields& fields, int k, const TBHList& list,
                      bool setBack, EngineUi& trace) {
  TSSRecord& r = st.SS[static_cast<std::size_t>(k)];
  CalcSSLength(st, k, list);
  // Taken after the recount, so it reflects the current assignment and position.
  const TSSRecord before = r;
  // Coarse to fine: steps of 10 and 1 once, then 0.1 repeated until a pass changes the length by
  // less than 0.1 or 26 passes have run.
  CalcMin(st, fields, k, 10.0f, list, trace);
  CalcMin(st, fields, k, 1.0f, list, trace);
  int passes = 0;
  for (;;) {
    const float len = r.SSLen;
    CalcMin(st, fields, k, 0.1f, list, trace);
    ++passes;
    if (std::fabs(len - r.SSLen) < 0.1f || passes >= 26) break;
  }
  Ds(trace, " NumIter:" + std::to_string(passes));
  // With setBack, a gain under 0.1 restores the original record: 120.0 reduced to 119.95 gives
  // 120.05 ≥ 120.0, so the old position returns and the result is true.
  if (setBack && r.SSLen + 0.1f >= before.SSLen) {
    Ds(trace, " setback");
    r = before;
    return true;
  }
  return false;
}

}  // namespace jyx::layout
