#pragma once
/// @file processes.h
/// @brief The running processes as the CPU-load meter and the instance count see them:
/// their identifiers, names and CPU times, and the system's CPU times. ProcFsTable reads
/// them from a /proc tree (the system's, or a fake one in tests); and the CPUs the
/// process may use.

#include <cstdint>
#include <string>
#include <vector>

namespace jyx {

/// System-wide CPU time summed over all processors, in clock ticks. Kernel time
/// includes idle time.
struct TSystemTimesRec {
  std::uint64_t KernelTime = 0;
  std::uint64_t UserTime = 0;
};

/// CPU time of one process, in clock ticks.
struct TProcessTimesRec {
  std::uint64_t KernelTime = 0;
  std::uint64_t UserTime = 0;
};

class ProcessTable {
 public:
  virtual ~ProcessTable() = default;
  /// @brief The identifiers of all running processes (any order).
  /// @return false when the snapshot could not be taken
  virtual bool processIds(std::vector<std::uint32_t>& ids) = 0;
  /// @return false when they cannot be read
  virtual bool systemTimes(TSystemTimesRec& t) = 0;
  /// @return false when the process cannot be read (ended, not accessible)
  virtual bool processTimes(std::uint32_t pid, TProcessTimesRec& t) = 0;
  /// @brief The names of the process's executable: the short name the system keeps and
  /// the program path it was started with (either may be empty).
  virtual std::vector<std::string> processNames(std::uint32_t pid) = 0;
};

/// The processes of a /proc tree: /proc/stat, /proc/<pid>/stat and /proc/<pid>/cmdline.
class ProcFsTable : public ProcessTable {
 public:
  explicit ProcFsTable(std::string root = "/proc") : root_(std::move(root)) {}
  bool processIds(std::vector<std::uint32_t>& ids) override;
  bool systemTimes(TSystemTimesRec& t) override;
  bool processTimes(std::uint32_t pid, TProcessTimesRec& t) override;
  std::vector<std::string> processNames(std::uint32_t pid) override;

 private:
  std::string root_;
};

/// @brief The CPUs the calling thread may run on, as `nproc` counts them: its CPU set
/// (sched_getaffinity), which `taskset` and a container's CPU set narrow; the machine's
/// cores when the set cannot be read. At least 1. Whatever runs work on one thread per
/// CPU counts them here.
int UsableCpus();

/// @brief The number of running processes whose executable name, with any path
/// removed, equals name, or whose stored name equals name, letter case ignored.
int CountProcessesNamed(ProcessTable& procs, const std::string& name);

}  // namespace jyx
