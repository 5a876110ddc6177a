/*
 * Builds the hourly ground-load series of a run and checks whether it carries any load.
 * BuildHourlyLoadSeries fills the series in a fixed order: end-of-month peak profiles, monthly
 * base values, a per-hour combination converted by the seasonal performance factors, then option A
 * file overrides, then an optional repeat of year 1. HourlyLoadSwitchesOf gathers the switches
 * from the hourly settings and the run options. BuildHourlyLoads points the file arrays and the
 * output at the stored buffers, then passes the trace notes and any error to the UI.
 */
#include "engine/hourlyloads.h"

#include <algorithm>
#include <cmath>

#include "engine/engineui.h"
#include "engine/hourlysim.h"

namespace jyx {

namespace {

constexpr int kHoursPerYear = 8760;
constexpr int kHoursPerMonth = 730;

// Counts a value as given only when the array exists and the value is not below kMissingBelow; a
// NaN fails the comparison and so counts as given.
bool Present(const float* a, int i) { return a != nullptr && !(a[i] < kMissingBelow); }

}  // namespace

THourlyLoadBuild BuildHourlyLoadSeries(const TLoadDesign& ld, const THourlyLoadSwitches& sw,
                                       const THourlyLoadFiles& files, int years, float* out) {
  THourlyLoadBuild b;
  // On a rejected period the function returns with ok false and writes nothing to out.
  if (years < 1 || years > THourArray::high / kHoursPerYear) {
    b.error = "The simulation period of " + std::to_string(years) +
              " years cannot be simulated by hours (1 to 100 years).";
    return b;
  }
  const int hours = kHoursPerYear * years;

  // 1. Peak profiles of one year: the last n hours of each month.
  std::vector<float> heatPeak(kHoursPerYear + 1, 0.0f), coolPeak(kHoursPerYear + 1, 0.0f);
  if (sw.usePeak) {
    auto place = [&](std::vector<float>& profile, const TMonthArray& dur, const TMonthArray& peak,
                     const char* what) {
      for (int m = 1; m <= 12; ++m) {
        if (!(dur[m] > 0)) continue;
        // Clamping to 1e9 keeps the rounded value inside long long, and NaN durations were already
        // skipped. For example, 5.6 h in month 3 rounds to 6, so hours 2185..2190 (month end 3·730
        // = 2190) take the peak.
        long long n = static_cast<long long>(std::nearbyint(std::min(dur[m], 1e9f)));
        if (n < 1) continue;
        if (n > kHoursPerMonth) {
          b.trace.push_back(std::string(what) + " peak duration of month " + std::to_string(m) +
                            " (" + std::to_string(n) + " h) is longer than the month; " +
                            std::to_string(kHoursPerMonth) + " h used.");
          n = kHoursPerMonth;
        }
        const int e = kHoursPerMonth * m;
        const float p = static_cast<float>(static_cast<long double>(peak[m]) * 1000);
        for (long long h = e - n + 1; h <= e; ++h) profile[static_cast<std::size_t>(h)] = p;
      }
    };
    place(heatPeak, ld.MonthlyHeatDuration, ld.MonthlyHeatPeakLoad, "Heating");
    place(coolPeak, ld.MonthlyCoolDuration, ld.MonthlyCoolPeakLoad, "Cooling");
  }

  // Base values of each month.
  float baseH[13] = {}, baseC[13] = {}, baseW[13] = {};
  if (sw.useBase) {
    for (int m = 1; m <= 12; ++m) {
      if (ld.baseloadenergy_mode) {
        // Turns a monthly energy into that month's mean power over 730 h; for example, 73 MWh
        // gives 73/730·1e6 = 100000.
        baseH[m] = static_cast<float>(static_cast<long double>(ld.MonthlyHeatLoad[m]) / 730 * 1e6L);
        baseC[m] = static_cast<float>(static_cast<long double>(ld.MonthlyCoolLoad[m]) / 730 * 1e6L);
      } else {
        baseH[m] = static_cast<float>(static_cast<long double>(sw.annHeat) *
                                      ld.MonthlyHeatFactor[m] / 730 * 1e6L);
        baseC[m] = static_cast<float>(static_cast<long double>(sw.annCool) *
                                      ld.MonthlyCoolFactor[m] / 730 * 1e6L);
      }
      // The annual DHW energy is spread evenly over the twelve months.
      baseW[m] = static_cast<float>(static_cast<long double>(sw.annDhw) / 12 / 730 * 1e6L);
    }
  }

  const long double sh = ld.SPF_Heat, sd = ld.SPF_DHW, sc = ld.SPF_Cool;
  const bool filesBC = sw.readFiles && (sw.option == 1 || sw.option == 2);

  // 2. Every hour of the period.
  for (int a = 1; a <= hours; ++a) {
    // Months repeat every year. Hour 8760 gives 12 % 12 = 0, which maps to 12, and hour 8761 gives
    // 13 % 12 = 1.
    int m = ((a - 1) / kHoursPerMonth + 1) % 12;
    if (m == 0) m = 12;
    const int h = (a - 1) % kHoursPerYear + 1;
    float H = baseH[m], C = baseC[m], W = baseW[m];
    if (sw.usePeak) {
      const long double P = heatPeak[static_cast<std::size_t>(h)];
      // The peak takes over only when its ground share exceeds that of base heating plus DHW. H is
      // then solved so that (sh-1)·H/sh + (sd-1)·W/sd equals (sh-1)·P/sh. The case sh == 1 is
      // skipped because it would divide by zero.
      if (sh != 1 && (sh - 1) * P / sh > (sh - 1) * H / sh + (sd - 1) * W / sd)
        H = static_cast<float>(sh * ((sh - 1) * P / sh - (sd - 1) * W / sd) / (sh - 1));
      const float cp = coolPeak[static_cast<std::size_t>(h)];
      // Cooling peaks replace the base value only in the hours the peak profile filled.
      if (cp > 0) C = cp;
    }
    if (filesBC) {
      // Heating and DHW file values are negated, while cooling is taken as it stands.
      if (sw.useHeat && Present(files.qh, a)) H = -files.qh[a];
      if (sw.useCool && Present(files.qc, a)) C = files.qc[a];
      if (sw.useDhw && Present(files.qdhw, a)) W = -files.qdhw[a];
    }
    // Converts the building load to its ground share; with sh = 4, a heating load of 100 becomes
    // 75. Cooling gains the compressor heat, (sc+1)/sc.
    if (!sw.directHeat) H = static_cast<float>((sh - 1) * H / sh);
    if (!sw.directCool) C = static_cast<float>((sc + 1) * C / sc);
    // DHW is always converted by its SPF, whatever the direct switches are.
    out[a] = static_cast<float>(static_cast<long double>(H) - C + (sd - 1) * W / sd);
  }

  // 3. Option A: the net file values replace the hours they give.
  if (sw.readFiles && sw.option == 0 && files.q != nullptr) {
    // Uses only as many file hours as the period holds, and none when the count is zero or
    // negative.
    const int n = std::min<long long>(files.qCount, hours) > 0
                      ? static_cast<int>(std::min<long long>(files.qCount, hours))
                      : 0;
    for (int i = 1; i <= n; ++i)
      if (Present(files.q, i)) out[i] = -files.q[i];
  }

  // 4. The same annual variation: year 1 repeats.
  if (sw.annualVariation)
    for (int y = 1; y < years; ++y)
      std::copy(out + 1, out + 1 + kHoursPerYear, out + 1 + y * kHoursPerYear);

  b.ok = true;
  return b;
}

THourlyLoadSwitches HourlyLoadSwitchesOf(const THourlyLoadSettings& h, const TRunOptions& o) {
  THourlyLoadSwitches sw;
  sw.useBase = h.UseInitialBase;
  sw.usePeak = h.UseInitialPeak;
  sw.readFiles = h.ReadFiles;
  sw.useHeat = h.UseHeat;
  sw.useCool = h.UseCool;
  sw.useDhw = h.UseDHW;
  sw.annualVariation = h.UseAnnualVariation;
  sw.option = h.FileOption;
  sw.directHeat = o.DirectHeat;
  sw.directCool = o.DirectCool;
  sw.annHeat = o.AnnualHeat;
  sw.annCool = o.AnnualCool;
  sw.annDhw = o.AnnualDHW;
  return sw;
}

bool BuildHourlyLoads(THourlyLoads& loads, const TLoadDesign& load, const TSimSettings& sim,
                      const TRunOptions& o, EngineUi& ui) {
  const THourlyLoadSwitches sw = HourlyLoadSwitchesOf(sim.hourly, o);
  THourlyLoadFiles files;
  files.q = loads.q_file.data();
  files.qCount = loads.q_file_count;
  files.qh = loads.qh_file.data();
  files.qc = loads.qc_file.data();
  files.qdhw = loads.qdhw_file.data();
  const THourlyLoadBuild b =
      BuildHourlyLoadSeries(load, sw, files, sim.max_number_of_cycles, loads.HourlyLoad.data());
  for (const std::string& t : b.trace) ui.traceLines().traceLine(t);
  if (!b.ok) ui.messages().inform(b.error);
  return b.ok;
}

const char* const kNoHourlyLoadText =
    "The hourly loads are 0 in every hour: there is no load to design for. Tick \"Make hourly "
    "loads from monthly base loads\", \"Make hourly loads from monthly peak loads\" or \"Read "
    "file(s) with hourly values (exchanging any value given by monthly base and peak loads)\" "
    "in \"Hourly calculation (load profile)\" (F8), with loads that are not 0.";

bool HourlyLoadCarried(const THourlyLoads* loads, const TSimSettings& sim) {
  if (loads == nullptr) return false;
  // Clamping keeps the scan inside the array even for a period that BuildHourlyLoadSeries would
  // reject.
  const int years = std::clamp(sim.max_number_of_cycles, 1, THourArray::high / kHoursPerYear);
  const float* load = loads->HourlyLoad.data();
  for (int a = FirstLoadedHour(sim.start_month); a <= kHoursPerYear * years; ++a)
    if (load[a] != 0) return true;
  return false;
}

}  // namespace jyx
