#include "studies/casepool.h"

#include <algorithm>
#include <bit>
#include <chrono>
#include <condition_variable>
#include <cstring>
#include <limits>
#include <thread>
#include <type_traits>

#include "engine/engineui.h"
#include "engine/rundriver.h"

namespace jyx {

/// The jobs of one start of a pool: how many have not come back to the crew yet.
struct CrewBatch {
  std::size_t out = 0;
};

namespace {

constexpr std::size_t kNone = std::numeric_limits<std::size_t>::max();
/// How far ahead of the search a worker runs a case the search surely comes to (the first
/// of a configuration, or one after a case that goes on), and how near it (per worker) one
/// the search may pass.
constexpr std::size_t kFar = 4096;
constexpr std::size_t kNear = 4;

bool SameBits(float a, float b) {
  return std::bit_cast<std::uint32_t>(a) == std::bit_cast<std::uint32_t>(b);
}

// The resistances a case takes from the one before it: every field compared.
static_assert(sizeof(TPipeResistances) == 11 * sizeof(float),
              "SameResistances compares every field of TPipeResistances");
bool SameResistances(const TRunCarry& a, const TRunCarry& b) {
  const TPipeResistances& p = a.pipe;
  const TPipeResistances& q = b.pipe;
  return p.Turbulent == q.Turbulent && SameBits(p.Reynolds, q.Reynolds) &&
         SameBits(p.ReynoldsInner, q.ReynoldsInner) && SameBits(p.RFluid, q.RFluid) &&
         SameBits(p.RPipeWall, q.RPipeWall) && SameBits(p.ROuterPipeWall, q.ROuterPipeWall) &&
         SameBits(p.RAnnulusInner, q.RAnnulusInner) && SameBits(p.RAnnulusOuter, q.RAnnulusOuter) &&
         SameBits(p.RPipeTotal, q.RPipeTotal) && SameBits(p.RInnerTotal, q.RInnerTotal) &&
         SameBits(p.RPipe, q.RPipe) && SameBits(a.ScratchValue, b.ScratchValue) &&
         SameBits(a.bore_rb, b.bore_rb) && SameBits(a.bore_ra, b.bore_ra);
}

/// Whether two carries hold the same months (hours) of the extremes for the fast scan.
bool SameScan(const TRunCarry& a, const TRunCarry& b) {
  return a.FSIsSet == b.FSIsSet && (!a.FSIsSet || (a.my_min == b.my_min && a.my_max == b.my_max));
}

static_assert(std::is_trivially_copyable_v<TGfuncTables>);
bool SameTables(const TGfuncTables& a, const TGfuncTables& b) {
  return std::memcmp(&a, &b, sizeof(TGfuncTables)) == 0;
}

/// The threads the pools of the process's searches run on. A thread is kept when its
/// worker ends, with the engine's thread-local tables and plans it built, so the next
/// search's workers start without making threads or building those again. Never
/// destroyed: a kept thread waits for its next job until the process ends.
class Crew {
 public:
  static Crew& instance() {
    static Crew* const crew = new Crew;
    return *crew;
  }

  /// Runs the jobs on kept threads that wait for one, or on new threads. The calling thread
  /// makes one new thread at most: a new thread makes the next one before its job, so the
  /// cost of making threads (their stacks and thread-local storage) is not the caller's.
  /// Wait for the batch before anything a job reads goes.
  std::shared_ptr<CrewBatch> run(std::vector<std::function<void()>> jobs) {
    auto batch = std::make_shared<CrewBatch>();
    bool make = false;
    {
      const std::lock_guard lock(mu_);
      batch->out = jobs.size();
      for (auto& job : jobs) jobs_.push_back(Job{std::move(job), batch});
      make = more();
    }
    if (make) std::thread([this] { serve(); }).detach();
    changed_.notify_all();
    return batch;
  }

  /// Waits until every job of the batch has ended and its thread is kept again (counted
  /// by kept), so that a search that returns leaves its threads ready for the next one.
  void wait(const CrewBatch& batch) {
    std::unique_lock lock(mu_);
    changed_.wait(lock, [&] { return batch.out == 0; });
  }

  /// Makes threads, off the calling thread, until the crew has n at least (the calling
  /// thread makes one at most; each new thread makes the next before it waits for a job).
  void make(std::size_t n) {
    bool make = false;
    {
      const std::lock_guard lock(mu_);
      wanted_ = std::max(wanted_, n);
      make = more();
    }
    if (make) std::thread([this] { serve(); }).detach();
  }

  /// Threads kept, waiting for a job; warm: only those that have run one before.
  std::size_t kept(bool warm) {
    const std::lock_guard lock(mu_);
    const std::size_t n = warm ? served_ : idle_;
    return n > jobs_.size() ? n - jobs_.size() : 0;
  }

 private:
  struct Job {
    std::function<void()> run;
    std::shared_ptr<CrewBatch> batch;
  };

  /// Whether a thread is to be made for the jobs waiting (then counted as waiting already).
  bool more() {
    if (jobs_.size() <= idle_ && made_ >= wanted_) return false;
    ++idle_;  // it takes a job before it waits
    ++made_;
    return true;
  }

  void serve() {
    std::unique_lock lock(mu_);
    if (more()) {
      lock.unlock();
      std::thread([this] { serve(); }).detach();
      lock.lock();
    }
    bool served = false;
    for (;;) {
      changed_.wait(lock, [&] { return !jobs_.empty(); });
      Job job = std::move(jobs_.front());
      jobs_.pop_front();
      --idle_;
      if (served) --served_;
      lock.unlock();
      job.run();
      job.run = nullptr;
      lock.lock();
      ++idle_;
      ++served_;
      served = true;
      --job.batch->out;
      changed_.notify_all();
    }
  }

  std::mutex mu_;
  std::condition_variable changed_;  // a job to take, or a job ended
  std::deque<Job> jobs_;
  std::size_t idle_ = 0;    // threads waiting for a job, or made for one not yet taken
  std::size_t served_ = 0;  // threads waiting for a job that have run one before
  std::size_t made_ = 0;    // threads made
  std::size_t wanted_ = 0;  // threads to make ahead of the jobs (make)
};

}  // namespace

/// The engine's upward calls of a case on a worker: kept in order, answered as the search
/// answers them; Stop only when the pool ends.
class CasePool::CaseUi : public NullUi {
 public:
  explicit CaseUi(const std::atomic<bool>& abort) : abort_(abort) {}
  MsgAnswer messageBox(MsgKind /*kind*/, MsgButtons buttons, const std::string& text,
                       const std::string& /*caption*/) override {
    lines.push_back(text);
    return buttons == MsgButtons::Ok ? MsgAnswer::Ok : MsgAnswer::No;
  }
  bool stopRequested() override { return abort_.load(std::memory_order_relaxed); }
  void traceLine(const std::string& line) override { lines.push_back(line); }

  std::vector<std::string> lines;

 private:
  const std::atomic<bool>& abort_;
};

CaseOutcome OutcomeOf(const RunResult& r) {
  return CaseOutcome{r.carry,
                     r.depth,
                     r.res.TotalLength,
                     r.run.CaseWarning,
                     r.run.SolveCancelled,
                     r.run.FirstSolverMessage};
}

struct CasePool::Worker {
  Worker(std::shared_ptr<const CaseInputs> inputs, const TDesign& d, const std::atomic<bool>& abort)
      : ui(abort), runner(std::move(inputs), ui), design(d) {}
  CaseUi ui;
  CaseRunner runner;
  TDesign design;
};

struct CasePool::Block {
  const CaseConfig* config;    // in planned_, never written after add
  std::size_t endsAt = kNone;  // a case with an outcome that ends the configuration's cases
};

struct CasePool::Slot {
  enum class State : std::uint8_t {
    Free,     ///< to run
    Running,  ///< on a worker
    Done,     ///< outcome kept
    Gone,     ///< handed over, run by the search, or passed by it
  };
  std::size_t block = 0;
  float B = 0;         // m
  bool first = false;  // the first case of its block
  State state = State::Free;
  bool known = false;  // its outcome (or the search's) is known: ends says whether it ends
  bool ends = false;   // the configuration's cases
  bool stale = false;  // running on what turned out not to be the case before it: run again
  // What it ran on (besides its block and spacing) and what came out.
  TRunCarry carryIn;
  float depthIn = 0;
  CaseOutcome out;
  std::vector<std::string> traces;
};

CasePool::CasePool(std::shared_ptr<const CaseInputs> inputs, const TDesign& design,
                   const TRunOptions& options, units::System m, double minDepth, int workers)
    : options_(options),
      m_(m),
      minDepth_(minDepth),
      workerCount_(std::max(1, inputs->loads ? workers : workers - 1)),
      inputs_(std::move(inputs)),
      design_(std::make_unique<TDesign>(design)),
      committedBlock_(kNone),
      pendingBlock_(kNone) {}

CasePool::~CasePool() {
  {
    // Every job begins on a thread of its own before the workers end (a thread that ended
    // its job could take another of this pool's): the threads kept after a search are
    // those that ran its workers.
    std::unique_lock lock(mu_);
    changed_.wait(lock, [&] { return !jobs_ || begun_ == workerCount_; });
    quit_ = true;
    abort_.store(true);
  }
  changed_.notify_all();
  // Its threads are kept again, for the next search, before the search goes on.
  if (jobs_) Crew::instance().wait(*jobs_);
}

void CasePool::start(const TRunCarry& carry, float depth) {
  if (started_) return;
  started_ = true;
  committedCarry_ = carry;
  committedDepth_ = depth;
  // Each worker makes its work area and its copy of the design on its own thread.
  std::vector<std::function<void()>> jobs;
  for (int k = 0; k < workerCount_; ++k) {
    jobs.emplace_back([this] {
      {
        const std::lock_guard lock(mu_);
        ++begun_;
      }
      changed_.notify_all();
      Worker w(inputs_, *design_, abort_);
      work(w);
    });
  }
  jobs_ = Crew::instance().run(std::move(jobs));
}

void CasePool::makeThreads(int workers) {
  if (workers <= 1) return;
  Crew::instance().make(static_cast<std::size_t>(workers - 1));
}

bool CasePool::threadsKept(int workers, bool warm) {
  return keptThreads(warm) >= static_cast<std::size_t>(std::max(1, workers - 1));
}

std::size_t CasePool::keptThreads(bool warm) { return Crew::instance().kept(warm); }

void CasePool::planWith(std::function<bool()> more) {
  {
    const std::lock_guard lock(mu_);
    planner_ = std::move(more);
    planLeft_ = true;
  }
  changed_.notify_all();
}

void CasePool::planEnded() {
  std::unique_lock lock(mu_);
  planLeft_ = false;
  changed_.wait(lock, [&] { return !planBusy_; });
  planner_ = nullptr;
}

void CasePool::add(CaseConfig config, const std::vector<float>& spacings) {
  std::vector<PlannedConfig> one;
  one.push_back(PlannedConfig{std::move(config), spacings});
  add(std::move(one));
}

void CasePool::add(std::vector<PlannedConfig> configs) {
  {
    const std::lock_guard lock(mu_);
    // The configurations stay where they are (their tables are large): the blocks point to
    // them.
    const std::vector<PlannedConfig>& kept = planned_.emplace_back(std::move(configs));
    for (const PlannedConfig& c : kept) {
      blocks_.push_back(Block{&c.config});
      for (std::size_t k = 0; k < c.spacings.size(); ++k) {
        Slot& s = slots_.emplace_back();
        s.block = blocks_.size() - 1;
        s.B = c.spacings[k];
        s.first = k == 0;
      }
    }
  }
  changed_.notify_all();
}

CasePool::Counts CasePool::counts() const {
  const std::lock_guard lock(mu_);
  return counts_;
}

bool CasePool::ends(const CaseOutcome& o) const {
  return !o.caseWarning && !o.cancelled && o.depth <= minDepth_;
}

/// Slot j is free and not after the case that ends its configuration's cases.
bool CasePool::open(std::size_t j) const {
  const Slot& s = slots_[j];
  return s.state == Slot::State::Free && blocks_[s.block].endsAt >= j;
}

/// The next case to run: the first open one the search surely comes to (sure), far ahead;
/// else the first open one near the search, which it may pass; kNone when there is none.
std::size_t CasePool::pick(bool& sure) {
  sure = false;
  std::size_t j = std::max(firstFree_, cursor_);
  while (j < slots_.size() && !open(j)) ++j;
  firstFree_ = j;  // cases running or done, or passed for good, are not looked at again
  const std::size_t near =
      std::min(slots_.size(), cursor_ + kNear * static_cast<std::size_t>(workerCount_));
  const std::size_t far = std::min(slots_.size(), cursor_ + kFar);
  std::size_t maybe = kNone;
  for (; j < far; ++j) {
    if (!open(j)) continue;
    const Slot& s = slots_[j];
    if (s.first || (slots_[j - 1].known && !slots_[j - 1].ends)) {
      sure = true;
      return j;
    }
    if (maybe == kNone && j < near) maybe = j;
  }
  return maybe;
}

/// What slot j most likely starts from: the carry and the depth the nearest case before it
/// with an outcome leaves (or the search's last case), with the configuration's resets.
void CasePool::predict(std::size_t j, TRunCarry& carry, float& depth) const {
  const Slot& target = slots_[j];
  bool newScan = target.first && blocks_[target.block].config->newScan;
  const Slot* source = nullptr;
  for (std::size_t k = j; k > cursor_;) {
    const Slot& s = slots_[--k];
    if (s.state == Slot::State::Done && blocks_[s.block].endsAt >= k) {
      source = &s;
      break;
    }
    if (s.first && blocks_[s.block].config->newScan) newScan = true;
  }
  bool sameBlock = false;
  if (source) {
    carry = source->out.carry;
    const float shown = ToDisplayLength(m_, source->out.depth);
    depth = FromDisplayLength(m_, shown);
    sameBlock = source->block == target.block;
  } else {
    carry = committedCarry_;
    depth = committedDepth_;
    sameBlock = committedBlock_ == target.block;
  }
  if (newScan) carry.FSIsSet = false;
  if (target.first || !sameBlock) carry.ResistancesComputed = false;
}

void CasePool::work(Worker& w) {
  std::unique_lock lock(mu_);
  for (;;) {
    std::size_t j = kNone;
    bool sure = false;
    changed_.wait(lock, [&] {
      if (quit_) return true;
      j = pick(sure);
      return sure || (planLeft_ && !planBusy_) || j != kNone;
    });
    if (quit_) return;
    if (!sure && planLeft_ && !planBusy_) {
      // No case the search surely comes to: plan the next ones before guessing.
      planBusy_ = true;
      lock.unlock();
      const bool more = planner_();
      lock.lock();
      planBusy_ = false;
      planLeft_ = planLeft_ && more;
      changed_.notify_all();
      continue;
    }
    // Case j on what the case before it most likely leaves.
    Slot& s = slots_[j];  // a deque's elements stay where they are while it grows
    s.state = Slot::State::Running;
    s.stale = false;
    predict(j, s.carryIn, s.depthIn);
    const CaseConfig& cfg = *blocks_[s.block].config;
    const TRunCarry carry = s.carryIn;
    TBoreholeDesign& bh = w.design.bh;
    bh.RecNum = cfg.recNum;
    bh.NumBoreholes = cfg.numBoreholes;
    bh.FlowPerBorehole = cfg.flowPerBorehole;
    bh.ConfigName = cfg.configName;
    bh.B = s.B;
    bh.BHDepth = s.depthIn;
    lock.unlock();

    w.ui.lines.clear();
    CaseOutcome out = OutcomeOf(w.runner.run(w.design, cfg.tables, options_, carry));

    lock.lock();
    ++counts_.runs;
    if (s.state == Slot::State::Running) {  // else passed by the search
      if (s.stale || abort_.load()) {
        s.state = Slot::State::Free;
        firstFree_ = std::min(firstFree_, j);
      } else {
        s.out = std::move(out);
        s.traces.swap(w.ui.lines);
        s.state = Slot::State::Done;
        s.known = true;
        s.ends = ends(s.out);
        Block& b = blocks_[s.block];
        if (s.ends && j < b.endsAt) b.endsAt = j;
        recheck(j + 1, s.out.carry);
      }
    }
    changed_.notify_all();
  }
}

/// The slot of the search's case: the first from the cursor on with its configuration's
/// values, tables and spacing.
std::size_t CasePool::find(const TDesign& d, const TGfuncTables& tables) const {
  const TBoreholeDesign& bh = d.bh;
  const std::size_t end = std::min(slots_.size(), cursor_ + kFar);
  for (std::size_t j = cursor_; j < end; ++j) {
    const Slot& s = slots_[j];
    const CaseConfig& c = *blocks_[s.block].config;
    if (c.recNum != bh.RecNum || !SameBits(s.B, bh.B)) continue;
    if (c.numBoreholes == bh.NumBoreholes && SameBits(c.flowPerBorehole, bh.FlowPerBorehole) &&
        c.configName == bh.ConfigName && SameTables(c.tables, tables))
      return j;
    return kNone;
  }
  return kNone;
}

/// Whether the outcome of s is that of the search's case (d, carry): it ran on the same
/// values, or on values that give the same run.
bool CasePool::valid(const Slot& s, const TDesign& d, const TRunCarry& carry) const {
  const TRunCarry& a = carry;
  const TRunCarry& p = s.carryIn;
  // The months of the extremes count only when the scan keeps them.
  if (!SameScan(a, p)) return false;
  // Resistances taken from the case before are those the case computed itself.
  if (a.ResistancesComputed) {
    const TRunCarry& r = p.ResistancesComputed ? p : s.out.carry;
    if (!r.ResistancesComputed || !SameResistances(a, r)) return false;
  } else if (p.ResistancesComputed) {
    return false;
  }
  // The start depth is what a case without a depth keeps, and what the trace names.
  if (!SameBits(d.bh.BHDepth, s.depthIn) &&
      (options_.WriteDebugInfo || SameBits(s.out.depth, s.depthIn)))
    return false;
  return true;
}

/// Runs again the cases from j on that ran on months (hours) of the extremes other than
/// those the cases before them leave, starting from what scan holds: the first that differs
/// (or all from there when it is running), up to the next configuration that starts its scan
/// afresh or the first case whose outcome is not known.
void CasePool::recheck(std::size_t j, const TRunCarry& scan) {
  TRunCarry expected = scan;
  for (std::size_t k = j; k < slots_.size(); ++k) {
    Slot& s = slots_[k];
    if (s.first && blocks_[s.block].config->newScan) break;
    if (blocks_[s.block].endsAt < k) continue;  // most likely passed
    if (s.state != Slot::State::Done && s.state != Slot::State::Running) break;
    if (SameScan(s.carryIn, expected)) {
      if (s.state == Slot::State::Running) break;
      expected = s.out.carry;
      continue;
    }
    if (s.state == Slot::State::Running) {
      s.stale = true;
      break;
    }
    ++counts_.dropped;
    s.state = Slot::State::Free;
    s.known = false;
    s.out = CaseOutcome{};
    s.traces.clear();
    firstFree_ = std::min(firstFree_, k);
    Block& b = blocks_[s.block];
    if (b.endsAt == k) b.endsAt = kNone;
    break;
  }
}

/// What the search's case left: the state the cases ahead start from.
void CasePool::committed(const CaseOutcome& o) {
  if (pendingBlock_ != kNone && cursor_ > 0) {
    // What the search's case left decides whether the next of its configuration runs.
    Slot& s = slots_[cursor_ - 1];
    s.known = true;
    s.ends = ends(o);
    Block& b = blocks_[s.block];
    if (b.endsAt == cursor_ - 1 && !s.ends) {
      b.endsAt = kNone;
      firstFree_ = std::min(firstFree_, cursor_);  // its cases after it are to run again
    }
    if (s.ends && cursor_ - 1 < b.endsAt) b.endsAt = cursor_ - 1;
  }
  committedCarry_ = o.carry;
  const float shown = ToDisplayLength(m_, o.depth);
  committedDepth_ = FromDisplayLength(m_, shown);
  committedBlock_ = pendingBlock_;
}

CaseTake CasePool::take(const TDesign& d, const TGfuncTables& tables, const TRunCarry& carry,
                        const std::function<bool()>& stop, CaseOutcome& out,
                        std::vector<std::string>& traces) {
  traces.clear();
  if (stop()) return CaseTake::Stopped;
  std::unique_lock lock(mu_);
  const std::size_t j = find(d, tables);
  if (j == kNone) {
    ++counts_.ranHere;
    pendingBlock_ = kNone;
    return CaseTake::RunHere;
  }
  // The cases the search passed are not run.
  for (std::size_t k = cursor_; k < j; ++k) {
    Slot& s = slots_[k];
    if (s.state == Slot::State::Done || s.state == Slot::State::Running) ++counts_.passed;
    if (s.state == Slot::State::Done) {
      s.out = CaseOutcome{};
      s.traces.clear();
    }
    s.state = Slot::State::Gone;
  }
  cursor_ = j + 1;
  Slot& s = slots_[j];
  pendingBlock_ = s.block;
  // A case running on months of the extremes the search's case does not have is of no use.
  while (s.state == Slot::State::Running && SameScan(s.carryIn, carry)) {
    if (changed_.wait_for(lock, std::chrono::milliseconds(10),
                          [&] { return s.state != Slot::State::Running; }))
      break;
    lock.unlock();
    const bool stopped = stop();
    lock.lock();
    if (stopped) return CaseTake::Stopped;
  }
  if (s.state == Slot::State::Done && valid(s, d, carry)) {
    s.state = Slot::State::Gone;
    out = std::move(s.out);
    traces = std::move(s.traces);
    ++counts_.handed;
    committed(out);
    lock.unlock();
    changed_.notify_all();
    return CaseTake::Outcome;
  }
  if (s.state == Slot::State::Done || s.state == Slot::State::Running) ++counts_.invalid;
  s.state = Slot::State::Gone;
  s.out = CaseOutcome{};
  s.traces.clear();
  ++counts_.ranHere;
  return CaseTake::RunHere;
}

void CasePool::ran(const CaseOutcome& out) {
  {
    const std::lock_guard lock(mu_);
    committed(out);
    // The cases ahead ran on what the search's case was expected to leave.
    recheck(cursor_, committedCarry_);
  }
  changed_.notify_all();
}

}  // namespace jyx
