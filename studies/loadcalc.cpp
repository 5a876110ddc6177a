/*
 * Turns hourly outdoor temperatures into hourly heating and cooling demands, caps them by heat
 * pump power, and derives monthly tables and the hourly ground load. ReadClimateFile fills
 * ClimateData. CalcLoads evaluates HeatDemand and CoolDemand over the year, optionally fitting
 * their factors so that the annual demand equals the required energy, and adds the heating and
 * cooling ground loads into one hourly array. HourlyLoadText, QyvLoadFile and ComputeUseValues
 * then format that array and the monthly sums, and GeneralFormat formats every number with a
 * chosen decimal separator.
 */
#include "studies/loadcalc.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdio>

#include "engine/ansitext.h"
#include "engine/format.h"
#include "engine/textreader.h"
#include "engine/units.h"

namespace jyx {

namespace {

// Hours elapsed at the end of each month of a 365-day year: index 0 is the start of the year and
// index 12 is 8760.
constexpr std::array<int, 13> kCumulativeHours{0,    744,  1416, 2160, 2880, 3624, 4344,
                                               5088, 5832, 6552, 7296, 8016, 8760};
constexpr std::int64_t kYearSeconds = 31536000;  // 8760 x 3600

// Right-aligned fields of width w for the report columns.
std::string Pad(const std::string& s, int w) { return PadLeft(s, w); }
std::string Pad(long long n, int w) { return PadLeft(std::to_string(n), w); }

// The next word of line from position i, blanks and tabs skipped.
std::string_view NextWord(std::string_view line, std::size_t& i) {
  while (i < line.size() && (line[i] == ' ' || line[i] == '\t' || line[i] == '\r')) ++i;
  // i is left just after the word, so successive calls walk along the line; at the end of the line
  // the word is empty.
  const std::size_t b = i;
  while (i < line.size() && line[i] != ' ' && line[i] != '\t' && line[i] != '\r') ++i;
  return line.substr(b, i - b);
}

template <typename T>
bool Parse(std::string_view w, T& v) {
  // from_chars rejects a leading '+', so it is skipped. The whole word must be consumed, so "12a"
  // fails, and so does an empty word.
  const char* first = w.data();
  if (!w.empty() && w[0] == '+') ++first;
  const auto [p, ec] = std::from_chars(first, w.data() + w.size(), v);
  return !w.empty() && ec == std::errc() && p == w.data() + w.size();
}

struct PassSums {
  float S = 0;         // demand
  // Starts far below any demand, so the first hour always replaces it, even with a demand of 0.
  float M = -1000000;  // largest demand
  float E = 0;         // delivered
};

template <typename Demand>
PassSums SummingPass(Demand demand, float cap) {
  PassSums p;
  // S sums the uncapped hourly demand in kW over the year, which gives kWh. E sums the same demand
  // capped at cap, the part the heat pump delivers.
  for (int h = 1; h <= kYearHours; ++h) {
    float q = demand(h);
    p.S += q;
    p.M = std::max(p.M, q);
    if (q > cap) q = cap;
    p.E += q;
  }
  return p;
}

// Fits the factor k so that the year's demand equals target (MWh). False with a
// message when it does not converge.
template <typename Demand>
bool Fit(Demand demand, float cap, float target, float& k, PassSums& sums, int& iterations,
         bool heating, LoadCalcResult& r, const std::function<void(bool, int)>& iteration) {
  const std::string noSolution =
      heating ? "Could not find solution..." : "Could not find solution for cool...";
  for (int it = 1; it <= 100; ++it) {
    const float kOld = k;
    // Each step rescales k by target x 1000 / S, turning MWh into kWh: with k = 1 and S = 50000
    // kWh, a target of 100 MWh gives k = 2. When S is at most 1000 kWh, k is doubled instead.
    // HeatDemand subtracts E_added and clips at zero, so its demand is not proportional to k, and
    // one rescaling may not reach the target.
    if (sums.S > 1000) {
      k = kOld * target * 1000 / sums.S;
    } else if (sums.S <= 0) {
      // Doubling cannot help when no hour has a demand.
      r.message = noSolution + "\nThe " + std::string(heating ? "heating" : "cooling") +
                  " demand is zero in every hour of the climate data: check the temperatures.";
      return false;
    } else {
      k = 2 * kOld;
    }
    r.trace.emplace_back(heating ? "testK=" : "testK cool=", k);
    iterations = it;
    if (!std::isfinite(k) || k > 3.4e38f) {
      r.message = noSolution +
                  "\nThe factor K outgrows its field: the demand stays at or "
                  "below 1000 kWh.";
      return false;
    }
    // Convergence is a relative change of k below 1e-4. sums then still belongs to kOld, which
    // differs from k by less than that.
    if (std::abs(1 - kOld / k) < 0.0001f) {
      if (iteration) iteration(heating, it);
      return true;
    }
    // sums is recomputed only after a step that did not converge, ready for the next rescaling.
    sums = SummingPass([&](int h) { return demand(k, h); }, cap);
    if (iteration) iteration(heating, it);
  }
  // After 100 steps the extra hint is added only when the demand is still at most 1000 kWh.
  r.message = sums.S <= 1000 ? noSolution + "\nThe demand stays at or below 1000 kWh." : noSolution;
  return false;
}

void MonthTable(std::vector<std::string>& L, const std::array<float, 13>& e,
                const std::array<std::int32_t, 13>& n, double k, double se, char sep) {
  // e holds each month's delivered heat in kWh and k the ground share. With COP 3, k is 0.667, so
  // 10000 kWh in a month shows a 10 MWh load and 6.67 MWh from the ground. The average power
  // divides by the month's hours, and the last column is the month's share of se, 0 when se is 0.
  auto G = [sep](double v, int p, int d) { return GeneralFormat(v, p, d, sep); };
  L.push_back("      Load  Ground   q_avr     heating      Distribution");
  L.push_back("     [MWh]   [MWh]    [kW]     [h]  [days]");
  for (int m = 1; m <= 12; ++m) {
    const double share = se > 0 ? e[m] / se : 0;
    L.push_back(Pad(m, 2) + Pad(G(e[m] / 1000.0, 3, 0), 8) + Pad(G(k * e[m] / 1000, 3, 0), 8) +
                Pad(G(k * e[m] / kMonthHours[m], 3, 0), 8) + Pad(n[m], 8) +
                Pad(G(n[m] / 24.0, 3, 0), 8) + Pad(G(share, 3, 1), 12));
  }
  L.push_back(std::string(42, '-'));
}

}  // namespace

int MonthOfHour(int h) {
  // Hour 744 is in month 1 and hour 745 in month 2; any hour past 8760 falls to month 12.
  for (int m = 1; m <= 12; ++m)
    if (h <= kCumulativeHours[m]) return m;
  return 12;
}

std::string GeneralFormat(double v, int p, int d, char sep) {
  // Writes v with p significant digits, in fixed form when its exponent lies in -5..p-1 and in
  // scientific form otherwise, with trailing zeros dropped and sep as the decimal mark.
  if (std::isnan(v)) return "NAN";
  if (std::isinf(v)) return v < 0 ? "-INF" : "INF";
  if (v == 0) return "0";
  char buf[64];
  // digits holds the p rounded significant digits and x the decimal exponent. For example, 0.00123
  // with p = 3 gives "123" and -3, written in fixed form as "0" + sep + "00123".
  std::snprintf(buf, sizeof buf, "%.*e", p - 1, std::abs(v));
  const std::string s = buf;
  const std::size_t ePos = s.find('e');
  std::string digits;
  for (std::size_t i = 0; i < ePos; ++i)
    if (s[i] != '.') digits += s[i];
  const int x = std::stoi(s.substr(ePos + 1));
  std::string out = v < 0 ? "-" : "";
  auto trimZeros = [](std::string f) {
    while (!f.empty() && f.back() == '0') f.pop_back();
    return f;
  };
  if (x >= -5 && x < p) {
    std::string intPart, frac;
    if (x >= 0) {
      intPart = digits.substr(0, static_cast<std::size_t>(x) + 1);
      frac = digits.substr(static_cast<std::size_t>(x) + 1);
    } else {
      intPart = "0";
      frac = std::string(static_cast<std::size_t>(-x - 1), '0') + digits;
    }
    frac = trimZeros(frac);
    out += intPart;
    if (!frac.empty()) out += sep + frac;
    return out;
  }
  // Scientific form: 1234.5 with p = 3 has x = 3, which is not below p, so it becomes "1" + sep +
  // "23E+3". The exponent is padded with zeros to min(d, 4) digits, giving "E+03" for d = 2.
  const std::string frac = trimZeros(digits.substr(1));
  out += digits.substr(0, 1);
  if (!frac.empty()) out += sep + frac;
  out += 'E';
  out += x < 0 ? '-' : '+';
  std::string ex = std::to_string(std::abs(x));
  const int minDigits = std::min(d, 4);
  if (static_cast<int>(ex.size()) < minDigits) ex.insert(0, minDigits - ex.size(), '0');
  return out + ex;
}

ClimateReadResult ReadClimateFile(const std::string& path, char sep) {
  ClimateReadResult r;
  TextLineReader in(path, kMaxClimateFileBytes);
  // A missing file sets notFound; any other fault of the reader is passed on with its own message.
  if (!in.ok()) {
    r.fault = in.fault();
    if (r.fault.kind == FileErrorKind::Missing) {
      r.notFound = true;
      r.error = "File " + path + " does not exists";
    } else {
      r.error = r.fault.message();
    }
    return r;
  }
  // seen marks each hour given in the file, so the hours never given can be counted afterwards.
  std::array<bool, kYearHours + 1> seen{};
  float maxT = -10000, minT = 10000, sum = 0;
  int last = 0;
  std::string line;
  ClimateData data;
  std::vector<std::pair<int, float>> points;
  // Each non-blank line gives an hour and a temperature, and words after the second are ignored. A
  // line without both numbers, or with a temperature outside kMinOutdoorTemp..kMaxOutdoorTemp,
  // fails the whole read with that line named. A line whose hour lies outside 1..8760 is only
  // counted in skipped.
  while (in.next(line)) {
    std::size_t pos = 0;
    const std::string_view w1 = NextWord(line, pos);
    if (w1.empty()) continue;
    const std::string_view w2 = NextWord(line, pos);
    long long i = 0;
    double t = 0;
    const bool numbers = Parse(w1, i) && Parse(w2, t) && std::isfinite(t);
    if (!numbers || t < kMinOutdoorTemp || t > kMaxOutdoorTemp) {
      r.fault = numbers ? in.lineError("the temperature " + std::string(w2) +
                                       " lies outside -100 to 100 °C in")
                        : in.lineError("an hour and a temperature expected, found");
      r.error = r.fault.message() + ".";
      return r;
    }
    if (i < 1 || i > kYearHours) {
      ++r.skipped;
      continue;
    }
    const float T = static_cast<float>(t);
    const int h = static_cast<int>(i);
    data.OutdoorTemp[h] = T;
    seen[h] = true;
    if (T > maxT) maxT = T;
    if (T < minT) minT = T;
    sum += T;
    last = h;
    points.emplace_back(h, T);
  }
  r.data = data;
  r.points = std::move(points);
  r.lines.push_back("Reading file " + path);
  for (int h = 1; h <= kYearHours; ++h)
    if (!seen[h]) ++r.missingHours;
  auto G = [sep](double v) { return GeneralFormat(v, 8, 4, sep); };
  r.lines.push_back("Read " + std::to_string(last) + " values");
  if (r.skipped > 0)
    r.lines.push_back("Skipped " + std::to_string(r.skipped) +
                      " lines whose hour lies outside 1..8760");
  if (r.missingHours > 0)
    r.lines.push_back(std::to_string(r.missingHours) +
                      " hours of the year missing in the file (their temperature is 0)");
  // The average divides by 8760 whatever number of hours was read, so each missing hour adds
  // nothing to the sum.
  r.lines.push_back("T_ut    average:  " + G(sum / 8760.0) + "  Min:" + "  " + G(minT) +
                    "    Max:" + "  " + G(maxT));
  float daySum = 0;
  // Each day's mean is its 24 hourly temperatures divided by 24: hours 1..24 go to day 1 and hour
  // 25 to day 2. The day average then averages the 365 daily means.
  for (int h = 1; h <= kYearHours; ++h)
    r.data.DailyMeanTemp[(h - 1) / 24 + 1] += r.data.OutdoorTemp[h] / 24;
  for (int d = 1; d <= 365; ++d) daySum += r.data.DailyMeanTemp[d];
  r.lines.push_back("T_ut day  average:  " + G(daySum / 365.0));
  r.ok = true;
  return r;
}

namespace {
float TempOf(const ClimateData& c, const LoadCalcInputs& in, int h) {
  // With CBDailyAver, every hour of a day uses that day's mean temperature instead of its own.
  return in.CBDailyAver ? c.DailyMeanTemp[(h - 1) / 24 + 1] : c.OutdoorTemp[h];
}
}  // namespace

float HeatDemand(const ClimateData& c, const LoadCalcInputs& in, float k, int h) {
  float T = TempOf(c, in, h);
  // A temperature below in.DUT counts as in.DUT, which caps the demand. The base Ti is lowered to
  // the month's balance temperature when CBBalTemp is set. Example: Ti 20, balance 15, T -5 (with
  // DUT below it), k 2 and E_added 10 give 2 x 20 - 10 = 30 kW; a negative result becomes 0.
  if (in.DUT > T) T = in.DUT;
  float Tb = in.Ti;
  const float bal = in.BalHeatTemp[MonthOfHour(h)];
  if (in.CBBalTemp && Tb > bal) Tb = bal;
  float q = T < Tb ? k * (Tb - T) : 0;
  q -= in.E_added;
  if (q < 0) q = 0;
  return q;
}

float CoolDemand(const ClimateData& c, const LoadCalcInputs& in, float k, int h) {
  const float T = TempOf(c, in, h);
  // Cooling starts above Ti, or above BalCoolTemp when that is enabled and higher. It has no
  // temperature cap and no E_added deduction.
  float Tc = in.Ti;
  if (in.CBBalTemp && in.BalCoolTemp > in.Ti) Tc = in.BalCoolTemp;
  return T > Tc ? k * (T - Tc) : 0;
}

LoadCalcResult CalcLoads(const ClimateData& c, const LoadCalcInputs& in, float testK,
                         float testKCool, char sep,
                         const std::function<void(bool, int)>& iteration) {
  LoadCalcResult r;
  r.TestK = testK;
  r.TestKCool = testKCool;
  auto G = [sep](double v, int p, int d) { return GeneralFormat(v, p, d, sep); };
  std::vector<std::string>& L = r.lines;

  // Heating runs only with a positive annual requirement. The first pass uses the given TestK, and
  // with CBSolveIter Fit replaces r.TestK. A failed fit returns r with its message and heatingDone
  // false, and cooling is then skipped too.
  if (in.EnergyReq > 0) {
    auto demand = [&](float k, int h) { return HeatDemand(c, in, k, h); };
    PassSums sums = SummingPass([&](int h) { return demand(r.TestK, h); }, in.HP);
    if (in.CBSolveIter &&
        !Fit(demand, in.HP, in.EnergyReq, r.TestK, sums, r.heatIterations, true, r, iteration))
      return r;
    // sums.M is the peak demand of the last summing pass: at the given TestK without fitting, and
    // at the factor before the last rescaling when fitted.
    L.push_back("Heating: max heat load=" + G(sums.M, 3, 0) + " kW");

    // The year is evaluated once more at the final factor. X collects the energy above HP, which
    // is left to electricity, and E what the heat pump delivers. Each hour's ground load is the
    // delivered heat's ground part (COP - 1)/COP, negative because the heat is taken from the
    // ground.
    float M = -1000000, S = 0, E = 0, X = 0;
    for (int h = 1; h <= kYearHours; ++h) {
      float q = demand(r.TestK, h);
      M = std::max(M, q);
      S += q;
      if (q > in.HP) {
        X += q - in.HP;
        q = in.HP;
      }
      E += q;
      const int m = MonthOfHour(h);
      r.MonthHeat[m] += q;
      if (q >= 0.0001f) ++r.MonthHeatHours[m];
      r.HourlyGroundLoad[h] = -q * (in.COP - 1) / in.COP;
      r.HeatDelivered[h] = q;
      // Temperature bins from -25 to 25 °C use the rounded hourly temperature, not the daily mean.
      // An hour at 3 °C counts in HoursAtOrAbove for every t up to 3 and in HoursAtOrBelow for
      // every t from 3, so bin 3 gets both.
      const float Tr = std::nearbyint(c.OutdoorTemp[h]);  // halves to even
      for (int t = -25; t <= 25; ++t) {
        if (static_cast<float>(t) <= Tr) ++r.HoursAtOrAbove[BinIndex(t)];
        if (static_cast<float>(t) >= Tr) ++r.HoursAtOrBelow[BinIndex(t)];
      }
    }
    float SH = 0;
    for (int m = 1; m <= 12; ++m) SH += r.MonthHeat[m];
    // No demand at all: the heat pump covers all of it.
    const double P = M > 0 ? std::min(1.0, static_cast<double>(in.HP) / M) : 1.0;
    const double g = (static_cast<double>(in.COP) - 1) / in.COP;
    MonthTable(L, r.MonthHeat, r.MonthHeatHours, g, SH, sep);
    int hours = 0;
    double shares = 0;
    // shares adds up each month's fraction of SH; with any heating it totals 1 up to rounding.
    for (int m = 1; m <= 12; ++m) {
      hours += r.MonthHeatHours[m];
      if (SH > 0) shares += r.MonthHeat[m] / static_cast<double>(SH);
    }
    L.push_back("Sum" + Pad(G(SH / 1000.0, 4, 4), 7) + Pad(G(g * SH / 1000, 4, 4), 8) +
                Pad(hours, 16) + "h " + Pad(G(shares, 4, 4), 8));
    L.push_back("HP electricity:" + Pad(G(SH / in.COP / 1000.0, 4, 4), 4) + " MWh ");
    L.push_back("E coverage: " + G(E / 1000.0 / in.EnergyReq * 100, 4, 4) + "% of " +
                G(S / 1000.0, 4, 4) + "   Q coverage:" + " " + G(P * 100, 4, 4) + "%" +
                " (covered by el.: " + G(X / 1000.0, 4, 4) + " MWh)");

    if (in.DHW > 0) {
      const double gd = (static_cast<double>(in.COPDHW) - 1) / in.COPDHW;
      // Domestic hot water is spread evenly over the 8760 hours: DHW 8.76 MWh gives D = 1 kW, and
      // with COPDHW 2.5 its ground share of 0.6 kW is taken off every hour's ground load.
      const double D = static_cast<double>(in.DHW) * 1000 / 8760;
      const float share = static_cast<float>(gd * D);
      for (int h = 1; h <= kYearHours; ++h) r.HourlyGroundLoad[h] -= share;
      L.push_back("");
      L.push_back("With DHW: required heat pump: heating=" + G(in.HP, 4, 4) +
                  " kW  DHW=" + G(D / in.COPDHW, 4, 4) +
                  " kW => total=" + G(in.HP + D / in.COPDHW, 4, 4) + " kW");
      for (int m = 1; m <= 12; ++m) {
        // dm is the month's DHW in MWh, in proportion to its hours, added to the heating month in
        // the table.
        const double dm = static_cast<double>(in.DHW) * kMonthHours[m] / 8760;
        L.push_back(Pad(m, 2) + Pad(G(dm + r.MonthHeat[m] / 1000.0, 3, 0), 8) +
                    Pad(G(g * r.MonthHeat[m] / 1000 + gd * dm, 3, 0), 8) +
                    Pad(G(g * r.MonthHeat[m] / kMonthHours[m] + gd * D, 3, 0), 8));
      }
      L.push_back(std::string(42, '-'));
      L.push_back("Sum" + Pad(G(in.DHW + SH / 1000.0, 4, 4), 7) +
                  Pad(G(g * SH / 1000 + gd * in.DHW, 4, 4), 8));
      L.push_back("HP electricity:" +
                  Pad(G(SH / in.COP / 1000.0 + static_cast<double>(in.DHW) / in.COPDHW, 4, 4), 4) +
                  " MWh ");
    }
    r.heatingDone = true;
  }

  // Cooling follows heating on the same r, so its ground load is added to whatever the heating
  // left in the hourly array, giving the net load per hour. Heat rejected to the ground by cooling
  // is positive.
  if (in.EnergyCoolReq > 0) {
    L.push_back("");
    L.push_back("");
    auto demand = [&](float k, int h) { return CoolDemand(c, in, k, h); };
    PassSums sums = SummingPass([&](int h) { return demand(r.TestKCool, h); }, in.HPCool);
    if (in.CBSolveIter) {
      const bool ok = Fit(demand, in.HPCool, in.EnergyCoolReq, r.TestKCool, sums, r.coolIterations,
                          false, r, iteration);
      // The cooling peak line is written whenever fitting runs, before the result is checked, so a
      // failed cooling fit still shows it; the heating results stay in r.
      L.push_back("Cooling: Max cool load: " + G(sums.M, 3, 0) + " kW");
      if (!ok) return r;
    }
    float M = -1000000, S = 0, E = 0, X = 0;
    const double gc = (static_cast<double>(in.COPCool) - 1) / in.COPCool;
    for (int h = 1; h <= kYearHours; ++h) {
      float q = demand(r.TestKCool, h);
      M = std::max(M, q);
      S += q;
      if (q > in.HPCool) {
        X += q - in.HPCool;
        q = in.HPCool;
      }
      E += q;
      const int m = MonthOfHour(h);
      r.MonthCool[m] += q;
      if (q >= 0.0001f) ++r.MonthCoolHours[m];
      r.HourlyGroundLoad[h] += q * (in.COPCool - 1) / in.COPCool;
    }
    float SC = 0;
    for (int m = 1; m <= 12; ++m) SC += r.MonthCool[m];
    const double P = M > 0 ? std::min(1.0, static_cast<double>(in.HPCool) / M) : 1.0;
    MonthTable(L, r.MonthCool, r.MonthCoolHours, gc, SC, sep);
    int hours = 0;
    for (int m = 1; m <= 12; ++m) hours += r.MonthCoolHours[m];
    L.push_back("Sum" + Pad(G(SC / 1000.0, 4, 4), 7) + Pad(G(gc * SC / 1000, 4, 4), 8) +
                Pad(hours, 16));
    L.push_back("E cool coverage: " + G(E / 1000.0 / in.EnergyCoolReq * 100, 4, 4) + "% of " +
                G(S / 1000.0, 4, 4) + "   Q cool coverage:" + " " + G(P * 100, 4, 4) + "%" +
                " (covered by el.: " + G(X / 1000.0, 4, 4) + " MWh)");
    L.push_back("Ground share of cooling: (COP cool - 1) / COP cool = " + G(gc, 4, 4));
  }
  return r;
}

std::string HourlyLoadText(const std::array<float, kYearHours + 1>& groundLoad) {
  std::string out;
  out.reserve(kYearHours * 20);
  // One "hour value" line per hour, with kW turned into W and each line ended by CR LF.
  for (int h = 1; h <= kYearHours; ++h)
    out += std::to_string(h) + " " +
           GeneralFormat(static_cast<double>(groundLoad[h]) * 1000, 8, 4) + "\r\n";
  return out;
}

std::string QyvLoadFile(const std::array<float, kYearHours + 1>& groundLoad,
                        const std::array<float, 13>& monthHeat,
                        const std::array<float, 13>& monthCool, float cop, std::int64_t years) {
  // Writes a fixed header whose times derive from the number of simulated years N, then twelve
  // monthly lines of average ground load in W, then one line per hour of the year.
  const std::int64_t N = years;
  std::string o;
  o.reserve(kYearHours * 40);
  auto line = [&o](const std::string& s) { o += s + "\r\n"; };
  line("6");
  line("0");
  line("0");
  line("0");
  line("0.0 " + std::to_string((N + 1) * kYearSeconds + 5184000));
  line(std::to_string((N - 1) * kYearSeconds) + " 3600");
  line("3153600000.0 3153600000.0");
  line("1");
  line(std::to_string((N - 1) * kYearSeconds) + " 3153600000.0");
  line("0");
  line("0");
  line("1 22 " + std::to_string(N) + "Y 0.0 0.0 ");
  for (int m = 1; m <= 12; ++m) {
    // The monthly value is (COP - 1) x (cool - heat) / COP per hour of the month, in W. With COP
    // 3, no cooling and 14880 kWh of heating in a 744-hour month, it is -13333 W.
    const double v = (static_cast<double>(cop) - 1) *
                     (static_cast<double>(monthCool[m]) - monthHeat[m]) / cop / kMonthHours[m] *
                     1000;
    line("2 1Q " + GeneralFormat(v, 10, 4) + " 0.07");
  }
  for (int h = 1; h <= kYearHours; ++h)
    line(" 1 2 " + std::to_string(N * kYearSeconds + static_cast<std::int64_t>(h) * 3600) + " " +
         GeneralFormat(static_cast<double>(groundLoad[h]) * 1000, 6, 0) + " 0.07 ");
  line("END");
  return o;
}

UseValues ComputeUseValues(const std::array<float, 13>& monthHeat, float dhw, bool english) {
  UseValues u;
  float SH = 0;
  for (int m = 1; m <= 12; ++m) SH += monthHeat[m];
  // Without heating (SH zero, negative or NaN) the values come back with ok false.
  if (!(SH > 0)) return u;
  const double toDisplay = english ? static_cast<double>(units::kBtuPerWatt) : 1.0;  // MWh -> MBtu
  for (int m = 1; m <= 12; ++m) {
    // A month of 1200 kWh in a year of 10000 kWh gives a load of 1.2 MWh and a factor of 0.12; a
    // share of 1/3 is kept as 0.33333.
    u.MonthlyHeatLoad[m] = static_cast<float>(monthHeat[m] / 1000.0 * toDisplay);
    // The share with the five decimals the project file keeps, half to even: the base
    // loads show what they hold, and hold what a saved project gives back.
    u.MonthlyHeatFactor[m] = static_cast<float>(
        std::nearbyint(static_cast<double>(monthHeat[m]) / static_cast<double>(SH) * 1e5) / 1e5);
  }
  u.annualHeat = static_cast<float>(SH / 1000.0 * toDisplay);
  // dhw is scaled by the same display factor, with no other conversion.
  u.annualDHW = static_cast<float>(dhw * toDisplay);
  u.ok = true;
  return u;
}

}  // namespace jyx
