#pragma once
/// @file cpuusage.h
/// @brief The total CPU load of all running processes for the main window's meter. Each
/// process's share is its CPU time since its previous measurement over the processor
/// time that passed on all processors over the same interval.

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/processes.h"

namespace jyx {

/// The values seen at the previous measurement of a process (zero for a new entry).
struct TProcessCpuUsage {
  TSystemTimesRec LastSystemTimes;
  TProcessTimesRec LastProcessTimes;
};

class CpuUsage {
 public:
  /// @param procs where the processes are read; outlives this object
  explicit CpuUsage(ProcessTable& procs) : procs_(procs) {}

  /// @brief The identifiers of all running processes, sorted ascending (the list is
  /// left as it is when the snapshot fails).
  void GetProcessIdList(std::vector<std::uint32_t>& ids);
  /// @brief The percentage of all processor time that pid used since its previous
  /// measurement; 0 when it cannot be read.
  double ProcessCpuPercent(std::uint32_t pid);
  /// @brief Removes the entries of processes not in the sorted list.
  void PurgeCpuCache(const std::vector<std::uint32_t>& sorted);
  /// @brief The sum of ProcessCpuPercent over all running processes.
  double TotalCpuPercent();

  std::size_t cacheSize() const { return cache_.size(); }
  bool cached(std::uint32_t pid) const { return cache_.count(pid) != 0; }

 private:
  ProcessTable& procs_;
  std::map<std::uint32_t, TProcessCpuUsage> cache_;
};

/// @brief a - b for two time counts.
inline std::int64_t FileTimeDelta(std::uint64_t a, std::uint64_t b) {
  return static_cast<std::int64_t>(a - b);
}

/// The meter's state and its display texts.
struct CpuMeterState {
  std::int32_t last = 0;
  std::int32_t peak = 0;
  std::int32_t count = 0;
  bool meterValid = false;  // 0 <= last <= 100: the meter shows it
};

/// @brief One tick of the meter: the total rounded half to even, the peak, the count of
/// running instances of the program named programName.
void CpuMeterTick(CpuUsage& usage, ProcessTable& procs, const std::string& programName,
                  CpuMeterState& st);

/// @brief "Server load: v% (peak at p%)  [n]".
std::string CpuLabelText(const CpuMeterState& st);

}  // namespace jyx
