#include "studies/casepool.h"

#include <algorithm>
#include <bit>
#include <chrono>
#include <cmath>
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
/// How far ahead of the search the cases it surely comes to are run.
constexpr std::size_t kFar = 4096;
/// The most cases a worker runs one after the other before it hands them over.
constexpr std::size_t kLongestRun = 16;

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

namespace {

/// A moment's pause of a thread that spins.
inline void Relax() {
#if defined(__x86_64__) || defined(__i386__)
  __builtin_ia32_pause();
#endif
}

}  // namespace

void SpinningMutex::lock() {
  for (int k = 0; k < 2000; ++k) {
    if (m_.try_lock()) return;
    Relax();
  }
  m_.lock();
}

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

bool CaseLikelyReached(double nearer, double farther, std::size_t apart, std::size_t ahead,
                       double minDepth) {
  const double step = (farther - nearer) / static_cast<double>(std::max<std::size_t>(apart, 1));
  if (!(step > 0) || !(nearer > minDepth)) return true;
  const double left = (nearer - minDepth) / step;
  return static_cast<double>(ahead) - 1 < 2 * left + 1;
}

float FollowingSpacing(units::System m, float before, std::int32_t step, float maxSpacing) {
  const float shown = static_cast<float>(std::nearbyint(ToDisplayLength(m, before)));
  float next = static_cast<float>(std::nearbyint(shown + step));
  if (next > maxSpacing) next = maxSpacing;
  return FromDisplayLength(m, next);
}

CaseOutcome OutcomeOf(const RunResult& r) {
  return CaseOutcome{r.carry,
                     r.depth,
                     r.res.TotalLength,
                     r.run.CaseWarning,
                     r.run.SolveCancelled,
                     r.run.SearchSolutionFound,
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
  const CaseConfig* config;        // in planned_, never written after add
  std::size_t begin = 0;           // its first slot
  std::size_t count = 0;           // its slots
  std::size_t endsAt = kNone;      // a case with an outcome that ends the configuration's cases
  std::size_t sameBefore = kNone;  // the block of the same configuration before it
  bool guess = false;              // planned on a guess (CasePool::guess), not kept yet
  bool dropped = false;            // a guess dropped: the search never comes to its cases
};

struct CasePool::Slot {
  enum class State : std::uint8_t {
    Free,     ///< to run
    Running,  ///< on a worker
    Done,     ///< outcome kept
    Gone,     ///< handed over, run by the search, or passed by it
  };
  std::size_t block = 0;
  float B = 0;         // m (a case whose spacing follows: set while it is free)
  bool first = false;  // the first case of its block
  State state = State::Free;
  bool known = false;    // its outcome (or the search's) is known: ends says whether it ends
  bool ends = false;     // the configuration's cases
  bool stale = false;    // running on what turned out not to be the case before it: run again
  bool chained = false;  // running after the case before it on the same worker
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
      window_(static_cast<std::size_t>(workerCount_) * 24),
      inputs_(std::move(inputs)),
      design_(std::make_unique<TDesign>(design)),
      committedBlock_(kNone),
      pendingBlock_(kNone),
      waitingFor_(kNone) {}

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
      left_.notify_all();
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
  const std::lock_guard lock(mu_);
  planner_ = std::move(more);
  planLeft_ = true;
  wakeWorker();
}

void CasePool::planEnded() {
  std::unique_lock lock(mu_);
  planLeft_ = false;
  left_.wait(lock, [&] { return !planBusy_; });
  planner_ = nullptr;
}

CasePool::~CasePool() { end(); }

CasePool::Counts CasePool::end() {
  if (ended_) return counts();
  ended_ = true;
  {
    // Every job begins on a thread of its own before the workers end (a thread that ended
    // its job could take another of this pool's): the threads kept after a search are
    // those that ran its workers.
    std::unique_lock lock(mu_);
    left_.wait(lock, [&] { return !jobs_ || begun_ == workerCount_; });
    quit_ = true;
    abort_.store(true);
  }
  work_.notify_all();
  // Its threads are kept again, for the next search, before the search goes on.
  if (jobs_) Crew::instance().wait(*jobs_);
  return counts();
}

void CasePool::add(CaseConfig config, const std::vector<float>& spacings) {
  std::vector<PlannedConfig> one;
  one.push_back(PlannedConfig{std::move(config), spacings});
  add(std::move(one));
}

void CasePool::add(std::vector<PlannedConfig> configs) {
  const std::lock_guard lock(mu_);
  addBlocks(std::move(configs), false);
}

void CasePool::guess(std::vector<PlannedConfig> configs) {
  const std::lock_guard lock(mu_);
  for (Block& b : blocks_)
    if (b.guess) {
      b.guess = false;
      b.dropped = true;
    }
  addBlocks(std::move(configs), true);
}

void CasePool::keepGuess() {
  const std::lock_guard lock(mu_);
  for (Block& b : blocks_) b.guess = false;
  wakeWorker();
}

void CasePool::dropGuess() {
  const std::lock_guard lock(mu_);
  for (Block& b : blocks_)
    if (b.guess) {
      b.guess = false;
      b.dropped = true;
    }
}

bool CasePool::planning() const {
  const std::lock_guard lock(mu_);
  return planLeft_ || planBusy_;
}

void CasePool::addBlocks(std::vector<PlannedConfig> configs, bool guess) {
  // The configurations stay where they are (their tables are large): the blocks point to them.
  const std::vector<PlannedConfig>& kept = planned_.emplace_back(std::move(configs));
  for (const PlannedConfig& c : kept) {
    Block& b = blocks_.emplace_back(Block{&c.config, slots_.size(), c.spacings.size()});
    b.guess = guess;
    for (std::size_t k = blocks_.size() - 1; k-- > 0;)
      if (blocks_[k].config->recNum == c.config.recNum) {
        b.sameBefore = k;
        break;
      }
    for (std::size_t k = 0; k < c.spacings.size(); ++k) {
      Slot& s = slots_.emplace_back();
      s.block = blocks_.size() - 1;
      s.B = c.spacings[k];
      s.first = k == 0;
    }
  }
  // Hourly: every worker waiting, the first cases of the configurations added are theirs at
  // once. Monthly cases are short: one worker woken wakes the next as it picks, so that no
  // more run ahead than the search comes to.
  if (!inputs_->loads)
    wakeWorker();
  else if (idle_ > 0)
    work_.notify_all();
}

CasePool::Counts CasePool::counts() const {
  const std::lock_guard lock(mu_);
  return counts_;
}

bool CasePool::ends(const CaseOutcome& o) const {
  return !o.caseWarning && !o.cancelled && o.depth <= minDepth_;
}

bool CasePool::open(std::size_t j) const {
  const Slot& s = slots_[j];
  const Block& b = blocks_[s.block];
  return s.state == Slot::State::Free && !b.dropped && b.endsAt >= j;
}

/// The spacing slot j runs on: the one planned, or for a case whose spacing follows, the one
/// stepped on from the case that most likely ends the configuration before it (its first
/// case whose outcome ends them, all before it known to go on, or its last). False while
/// that is not known.
bool CasePool::spacingOf(std::size_t j, float& B) const {
  const Slot& s = slots_[j];
  const CaseConfig& c = *blocks_[s.block].config;
  B = s.B;
  if (!c.spacingFollows) return true;
  std::size_t b = s.block;
  do {
    if (b == 0) return true;
  } while (blocks_[--b].dropped);
  const Block& before = blocks_[b];
  // A configuration without a case leaves the spacing planned.
  for (std::size_t k = before.begin; k < before.begin + before.count; ++k) {
    const Slot& p = slots_[k];
    if (k + 1 == before.begin + before.count || (p.known && p.ends)) {
      B = FollowingSpacing(m_, p.B, c.step, c.maxSpacing);
      return true;
    }
    if (!p.known) return false;
  }
  return true;
}

/// Whether a free case is left for a worker to pick (and wakes one when a worker waits).
void CasePool::wakeWorker() {
  if (idle_ == 0) return;
  if (planLeft_ && !planBusy_) {
    work_.notify_one();
    return;
  }
  if (firstOpen() < std::min(slots_.size(), cursor_ + kFar)) work_.notify_one();
}

/// The first open case from the search on. Cases running or done, and those after the case
/// that ends their configuration, are passed for good (firstFree_ is moved back when a case
/// is freed again or a configuration's end moves).
std::size_t CasePool::firstOpen() {
  std::size_t j = std::max(firstFree_, cursor_);
  while (j < slots_.size() && !open(j)) ++j;
  firstFree_ = j;
  return j;
}

/// The next case to run: the first a free worker can be sure the search comes to (the
/// first of a configuration, or one whose case before it goes on), far ahead (sure); else
/// the first that the search may come to, near the search.
std::size_t CasePool::pick(bool& sure) {
  sure = false;
  std::size_t j = firstOpen();
  const std::size_t near = std::min(slots_.size(), cursor_ + window_);
  const std::size_t far = std::min(slots_.size(), cursor_ + kFar);
  // The cases of a guess come after all others, and only those sure if the guess holds.
  std::size_t maybe = kNone, guessed = kNone;
  float guessedB = 0;
  for (; j < far; ++j) {
    if (!open(j)) continue;
    const Slot& s = slots_[j];
    const bool guess = blocks_[s.block].guess;
    if (s.first || (slots_[j - 1].known && !slots_[j - 1].ends)) {
      float B = 0;
      if (!spacingOf(j, B)) continue;
      if (!guess) {
        slots_[j].B = B;
        sure = true;
        return j;
      }
      if (guessed == kNone) {
        guessed = j;
        guessedB = B;
      }
      continue;
    }
    if (maybe == kNone && !guess && j < near && likelyReached(j)) maybe = j;
  }
  if (maybe != kNone) return maybe;
  if (guessed != kNone) slots_[guessed].B = guessedB;
  return guessed;
}

/// Whether the search likely comes to slot j, whose case before it has no outcome yet
/// (CaseLikelyReached, from the two nearest depths known before it in its configuration).
/// An hourly case only: a monthly one costs less than a wrong guess.
bool CasePool::likelyReached(std::size_t j) const {
  if (!inputs_->loads) return true;
  const Slot& target = slots_[j];
  std::size_t at[2] = {kNone, kNone};
  double depth[2] = {0, 0};
  int found = 0;
  for (std::size_t k = j; k > cursor_ && found < 2;) {
    const Slot& s = slots_[--k];
    if (s.block != target.block) break;
    if (s.state != Slot::State::Done) continue;
    at[found] = k;
    depth[found++] = s.out.depth;
  }
  if (found < 2 && cursor_ > 0 && committedBlock_ == target.block) {
    at[found] = cursor_ - 1;
    depth[found++] = committedDepth_;
  }
  if (found < 2) {
    // The depths fall as the spacing grows: where the configuration's cases (of the grid pass
    // before its detailed pass) ended at a spacing no larger than that of the case before
    // this one, that case most likely ends them too.
    const Block& b = blocks_[target.block];
    if (b.sameBefore == kNone) return true;
    const Block& before = blocks_[b.sameBefore];
    return before.endsAt == kNone || before.endsAt >= slots_.size() ||
           slots_[before.endsAt].B > slots_[j - 1].B;
  }
  return CaseLikelyReached(depth[0], depth[1], at[0] - at[1], j - at[0], minDepth_);
}

/// What slot j most likely starts from: the carry and the depth the nearest case before it
/// with an outcome leaves (or the search's last case), with the configuration's resets.
void CasePool::predict(std::size_t j, TRunCarry& carry, float& depth) const {
  const Slot& target = slots_[j];
  bool newScan = target.first && blocks_[target.block].config->newScan;
  const Slot* source = nullptr;
  for (std::size_t k = j; k > cursor_;) {
    const Slot& s = slots_[--k];
    if (blocks_[s.block].dropped) continue;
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

/// What a case of a worker's run of cases started from and what came out.
struct CasePool::Ran {
  // The slot and its configuration, taken under the lock (the deques grow while it runs).
  const Slot* slot = nullptr;
  const CaseConfig* config = nullptr;
  TRunCarry carryIn;
  float depthIn = 0;
  CaseOutcome out;
  std::vector<std::string> traces;
};

/// The length of the run of cases a worker takes from slot j on: one near the search (which
/// would wait for the whole run), longer far ahead of it, where the search comes only after
/// the workers' runs before it ended, as long as the cases are short. A run holds the cases free
/// after j, up to a case that its configuration's end passes.
std::size_t CasePool::runLength(std::size_t j) const {
  const std::size_t ahead = j - std::min(j, cursor_);
  // A run takes a millisecond or so: long cases (hourly ones) run one at a time.
  const double caseTime = counts_.runs > 0 ? caseSeconds_ / static_cast<double>(counts_.runs) : 1;
  const std::size_t most = std::min(
      std::clamp<std::size_t>(ahead / (4 * static_cast<std::size_t>(workerCount_)), 1, kLongestRun),
      static_cast<std::size_t>(std::clamp(0.001 / caseTime, 1.0, 64.0)));
  std::size_t n = 1;
  while (n < most && j + n < slots_.size() && open(j + n) &&
         !blocks_[slots_[j + n].block].config->spacingFollows)
    ++n;
  return n;
}

void CasePool::work(Worker& w) {
  std::vector<Ran> ran;
  std::unique_lock lock(mu_);
  for (;;) {
    std::size_t j = kNone;
    for (bool sure = false; !quit_;) {
      j = pick(sure);
      if (!sure && planLeft_ && !planBusy_) {
        // No case the search surely comes to: plan the next ones before guessing.
        planBusy_ = true;
        lock.unlock();
        const bool more = planner_();
        lock.lock();
        planBusy_ = false;
        planLeft_ = planLeft_ && more;
        left_.notify_all();
        if (!planLeft_) done_.notify_all();  // the search may plan what comes after
        continue;
      }
      if (j != kNone) break;
      ++idle_;
      work_.wait(lock);
      --idle_;
    }
    if (quit_) return;
    // The cases j .. j + n - 1, one after the other: each on what the one before it left.
    const std::size_t n = runLength(j);
    if (ran.size() < n) ran.resize(n);
    for (std::size_t k = j; k < j + n; ++k) {
      Slot& s = slots_[k];
      s.state = Slot::State::Running;
      s.stale = false;
      s.chained = k > j;
      ran[k - j].slot = &s;
      ran[k - j].config = blocks_[s.block].config;
    }
    predict(j, slots_[j].carryIn, slots_[j].depthIn);
    ran[0].carryIn = slots_[j].carryIn;
    ran[0].depthIn = slots_[j].depthIn;
    wakeWorker();  // the next waiting worker takes the cases after these
    lock.unlock();

    std::size_t done = 0;
    double took = 0;
    for (; done < n; ++done) {
      Ran& r = ran[done];
      const Slot& s = *r.slot;  // its block, spacing and place are never written after add
      const CaseConfig& cfg = *r.config;
      if (done > 0) {
        const Slot& before = *ran[done - 1].slot;
        const CaseOutcome& o = ran[done - 1].out;
        if (before.block == s.block && ends(o)) break;  // the configuration's cases end
        r.carryIn = o.carry;
        const float shown = ToDisplayLength(m_, o.depth);
        r.depthIn = FromDisplayLength(m_, shown);
        if (s.first && cfg.newScan) r.carryIn.FSIsSet = false;
        if (s.first || before.block != s.block) r.carryIn.ResistancesComputed = false;
      }
      if (abort_.load(std::memory_order_relaxed)) break;
      TBoreholeDesign& bh = w.design.bh;
      bh.RecNum = cfg.recNum;
      bh.NumBoreholes = cfg.numBoreholes;
      bh.FlowPerBorehole = cfg.flowPerBorehole;
      bh.ConfigName = cfg.configName;
      bh.B = s.B;
      bh.BHDepth = r.depthIn;
      w.ui.lines.clear();
      const auto began = std::chrono::steady_clock::now();
      r.out = OutcomeOf(w.runner.run(w.design, cfg.tables, options_, r.carryIn));
      took += std::chrono::duration<double>(std::chrono::steady_clock::now() - began).count();
      r.traces.swap(w.ui.lines);
    }

    lock.lock();
    counts_.runs += static_cast<std::int64_t>(done);
    caseSeconds_ += took;
    bool broken = false;  // a case of the run ran on what the case before it did not leave
    std::size_t last = kNone;
    for (std::size_t i = 0; i < n; ++i) {
      const std::size_t k = j + i;
      Slot& s = slots_[k];
      s.chained = false;
      if (s.state != Slot::State::Running) continue;  // passed by the search
      if (i >= done || broken || s.stale || abort_.load()) {
        broken = broken || s.stale;
        s.state = Slot::State::Free;
        firstFree_ = std::min(firstFree_, k);
        continue;
      }
      Ran& r = ran[i];
      s.carryIn = r.carryIn;
      s.depthIn = r.depthIn;
      s.out = std::move(r.out);
      s.traces.swap(r.traces);
      s.state = Slot::State::Done;
      s.known = true;
      s.ends = ends(s.out);
      Block& b = blocks_[s.block];
      if (s.ends && k < b.endsAt) b.endsAt = k;
      last = k;
    }
    if (last != kNone) recheck(last + 1, slots_[last].out.carry);
    // Only the search waiting for one of these cases, and workers without a case, need to know.
    if (waitingFor_ >= j && waitingFor_ < j + n) done_.notify_one();
    wakeWorker();
  }
}

/// The slot of the search's case: the first from the cursor on with its configuration's
/// values, tables and spacing.
std::size_t CasePool::find(const TDesign& d, const TGfuncTables& tables) const {
  const TBoreholeDesign& bh = d.bh;
  const std::size_t end = std::min(slots_.size(), cursor_ + 4096);
  for (std::size_t j = cursor_; j < end; ++j) {
    const Slot& s = slots_[j];
    if (blocks_[s.block].dropped) continue;
    const CaseConfig& c = *blocks_[s.block].config;
    // A case whose spacing follows is the search's whatever spacing it ran on (valid says).
    if (c.recNum != bh.RecNum || (!c.spacingFollows && !SameBits(s.B, bh.B))) continue;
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
  if (!SameBits(s.B, d.bh.B)) return false;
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
  // The start depth is what a case without a depth keeps, and what the trace names. A
  // depth found equal to the start depth (the smallest depth, which meets both limits,
  // found from the smallest depth) is found from any other start depth as well.
  const bool found = s.out.found && !s.out.caseWarning && !s.out.cancelled;
  if (!SameBits(d.bh.BHDepth, s.depthIn) &&
      (options_.WriteDebugInfo || (SameBits(s.out.depth, s.depthIn) && !found)))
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
    if (blocks_[s.block].dropped) continue;
    if (s.first && blocks_[s.block].config->newScan) break;
    if (blocks_[s.block].endsAt < k) continue;  // most likely passed
    if (s.state != Slot::State::Done && s.state != Slot::State::Running) break;
    if (s.chained) {  // what it runs on is not known yet
      s.stale = true;
      break;
    }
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
  wakeWorker();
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
  if (s.state == Slot::State::Free) s.B = d.bh.B;  // a spacing that follows is the search's
  const auto known = [&] {
    if (s.state != Slot::State::Running || s.chained) return false;
    // Running on months of the extremes or a spacing the search's case does not have: no use
    // waiting.
    return !SameScan(s.carryIn, carry) || !SameBits(s.B, d.bh.B);
  };
  // A worker that the machine keeps waiting holds up every case after it: past twice the
  // time a case takes, a monthly search runs the case itself.
  const auto waitFrom = std::chrono::steady_clock::now();
  const double patience = std::max(
      0.0005, counts_.runs > 0 ? 2 * caseSeconds_ / static_cast<double>(counts_.runs) : 1.0);
  waitingFor_ = j;
  // A short case about to end is waited for awake: a search put to sleep waits for a core
  // again while the workers keep every core busy. A long one is waited for asleep.
  const double caseTime = counts_.runs > 0 ? caseSeconds_ / static_cast<double>(counts_.runs) : 1.0;
  const double awake = caseTime < 0.001 ? std::min(patience, 0.001) : 0.0;
  while (s.state == Slot::State::Running && !known() &&
         std::chrono::duration<double>(std::chrono::steady_clock::now() - waitFrom).count() <
             awake) {
    lock.unlock();
    for (int k = 0; k < 64; ++k) Relax();
    lock.lock();
  }
  while (s.state == Slot::State::Running && !known()) {
    done_.wait_for(lock, std::chrono::microseconds(std::clamp<long long>(
                             static_cast<long long>(patience * 1e6 / 2), 100, 20000)));
    // An hourly search's thread is no worker, and its cases differ in length many times
    // over (a scan of the whole year, or of the hours known): it waits for the worker that
    // runs its case on what it gives rather than run the case a second time beside it.
    if (s.state == Slot::State::Running && !inputs_->loads &&
        std::chrono::duration<double>(std::chrono::steady_clock::now() - waitFrom).count() >
            patience)
      break;
    if (s.state == Slot::State::Running) {
      lock.unlock();
      const bool stopped = stop();
      lock.lock();
      if (stopped) {
        waitingFor_ = kNone;
        return CaseTake::Stopped;
      }
    }
  }
  waitingFor_ = kNone;
  if (s.state == Slot::State::Done && valid(s, d, carry)) {
    s.state = Slot::State::Gone;
    out = std::move(s.out);
    traces = std::move(s.traces);
    ++counts_.handed;
    committed(out);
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
  const std::lock_guard lock(mu_);
  committed(out);
  // The cases ahead ran on what the search's case was expected to leave.
  recheck(cursor_, committedCarry_);
}

}  // namespace jyx
