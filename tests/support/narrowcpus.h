#pragma once
// The calling thread's CPU set narrowed to its first n CPUs for the life of the object, as
// `taskset` or a container's CPU set narrow a process; the set it had is restored after.
#include <sched.h>

namespace jyx::test {

class NarrowedCpus {
 public:
  explicit NarrowedCpus(int n) {
    CPU_ZERO(&before_);
    if (sched_getaffinity(0, sizeof before_, &before_) != 0) return;
    cpu_set_t narrow;
    CPU_ZERO(&narrow);
    for (int cpu = 0; cpu < CPU_SETSIZE && count_ < n; ++cpu) {
      if (!CPU_ISSET(cpu, &before_)) continue;
      CPU_SET(cpu, &narrow);
      ++count_;
    }
    narrowed_ = sched_setaffinity(0, sizeof narrow, &narrow) == 0;
  }
  ~NarrowedCpus() {
    if (narrowed_) sched_setaffinity(0, sizeof before_, &before_);
  }
  NarrowedCpus(const NarrowedCpus&) = delete;
  NarrowedCpus& operator=(const NarrowedCpus&) = delete;

  /// Whether the set is narrowed, and to how many CPUs (fewer than n when it had fewer).
  bool narrowed() const { return narrowed_; }
  int count() const { return count_; }

 private:
  cpu_set_t before_;
  bool narrowed_ = false;
  int count_ = 0;
};

}  // namespace jyx::test
