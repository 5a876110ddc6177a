/// @file cpuusage.cpp
/// @brief Per-process CPU shares and the meter's tick.

#include "infotools/cpuusage.h"

#include <algorithm>
#include <cmath>

namespace jyx {

void CpuUsage::GetProcessIdList(std::vector<std::uint32_t>& ids) {
  std::vector<std::uint32_t> snap;
  if (!procs_.processIds(snap)) return;
  ids.insert(ids.end(), snap.begin(), snap.end());
  std::sort(ids.begin(), ids.end());
}

double CpuUsage::ProcessCpuPercent(std::uint32_t pid) {
  TProcessCpuUsage& e = cache_[pid];
  // A process that cannot be read (it ended, or it is not ours to read) keeps its entry
  // and contributes nothing, like a process that cannot be opened.
  TProcessTimesRec pt;
  if (!procs_.processTimes(pid, pt)) return 0;
  TSystemTimesRec sys;
  if (!procs_.systemTimes(sys)) return 0;
  const std::int64_t dK = FileTimeDelta(sys.KernelTime, e.LastSystemTimes.KernelTime);
  const std::int64_t dU = FileTimeDelta(sys.UserTime, e.LastSystemTimes.UserTime);
  e.LastSystemTimes = sys;
  const std::int64_t pK = FileTimeDelta(pt.KernelTime, e.LastProcessTimes.KernelTime);
  const std::int64_t pU = FileTimeDelta(pt.UserTime, e.LastProcessTimes.UserTime);
  e.LastProcessTimes = pt;
  if (dK + dU <= 0) return 0;
  return static_cast<double>(pK + pU) / static_cast<double>(dK + dU) * 100.0;
}

void CpuUsage::PurgeCpuCache(const std::vector<std::uint32_t>& sorted) {
  for (auto it = cache_.begin(); it != cache_.end();) {
    if (std::binary_search(sorted.begin(), sorted.end(), it->first))
      ++it;
    else
      it = cache_.erase(it);
  }
}

double CpuUsage::TotalCpuPercent() {
  std::vector<std::uint32_t> ids;
  GetProcessIdList(ids);
  PurgeCpuCache(ids);
  double sum = 0;
  for (std::uint32_t pid : ids) sum += ProcessCpuPercent(pid);
  return sum;
}

void CpuMeterTick(CpuUsage& usage, ProcessTable& procs, const std::string& programName,
                  CpuMeterState& st) {
  const double x = usage.TotalCpuPercent();
  // std::nearbyint rounds half to even in the default rounding mode.
  const double r = std::isfinite(x) ? std::nearbyint(std::clamp(x, -1e9, 1e9)) : 0.0;
  st.last = static_cast<std::int32_t>(r);
  st.meterValid = st.last >= 0 && st.last <= 100;
  st.peak = std::max(st.peak, st.last);
  st.count = CountProcessesNamed(procs, programName);
}

std::string CpuLabelText(const CpuMeterState& st) {
  return "Server load: " + std::to_string(st.last) + "% (peak at " + std::to_string(st.peak) +
         "%) " + " [" + std::to_string(st.count) + "]";
}

}  // namespace jyx
