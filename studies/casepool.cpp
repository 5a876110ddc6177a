#include "studies/casepool.h"

#include <algorithm>
#include <bit>
#include <chrono>
#include <cstring>
#include <limits>
#include <type_traits>

#include "engine/engineui.h"
#include "engine/rundriver.h"

namespace jyx {
namespace {

constexpr std::size_t kNone = std::numeric_limits<std::size_t>::max();
/// How far ahead of the search the cases it surely comes to are run.
constexpr std::size_t kFar = 4096;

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
  Worker(const TRunEnvironment& env, const THourlyLoads* loads, const TDesign& d,
         const std::atomic<bool>& abort)
      : ui(abort), runner(env, ui, loads), design(d) {}
  CaseUi ui;
  CaseRunner runner;
  TDesign design;
};

struct CasePool::Block {
  CaseConfig config;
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

CasePool::CasePool(const TRunEnvironment& env, const THourlyLoads* loads, const TDesign& design,
                   const TRunOptions& options, units::System m, double minDepth, int workers)
    : options_(options),
      m_(m),
      minDepth_(minDepth),
      workerCount_(std::max(1, workers)),
      window_(static_cast<std::size_t>(workerCount_) * 24),
      gf_(env.gf),
      text_(env.text),
      units_(env.units),
      paths_(env.paths),
      numbers_(env.numbers),
      loads_(loads ? std::make_unique<THourlyLoads>(*loads) : nullptr),
      design_(std::make_unique<TDesign>(design)),
      committedBlock_(kNone),
      pendingBlock_(kNone) {}

void CasePool::start(const TRunCarry& carry, float depth) {
  if (!workers_.empty()) return;
  committedCarry_ = carry;
  committedDepth_ = depth;
  // Each worker makes its own copies, on its thread, of the pool's (which nothing writes).
  for (int k = 0; k < workerCount_; ++k) {
    workers_.push_back(std::make_unique<std::thread>([this] {
      const TRunEnvironment env{gf_, text_, units_, paths_, numbers_};
      Worker w(env, loads_.get(), *design_, abort_);
      work(w);
    }));
  }
}

CasePool::~CasePool() {
  {
    const std::lock_guard lock(mu_);
    quit_ = true;
    abort_.store(true);
  }
  work_.notify_all();
  for (auto& w : workers_)
    if (w->joinable()) w->join();
}

void CasePool::add(CaseConfig config, const std::vector<float>& spacings) {
  const std::lock_guard lock(mu_);
  blocks_.push_back(Block{std::move(config)});
  for (std::size_t k = 0; k < spacings.size(); ++k) {
    Slot s;
    s.block = blocks_.size() - 1;
    s.B = spacings[k];
    s.first = k == 0;
    slots_.push_back(std::move(s));
  }
  work_.notify_all();
}

CasePool::Counts CasePool::counts() const {
  const std::lock_guard lock(mu_);
  return counts_;
}

bool CasePool::ends(const CaseOutcome& o) const {
  return !o.caseWarning && !o.cancelled && o.depth <= minDepth_;
}

/// The next case to run: the first a free worker can be sure the search comes to (the
/// first of a configuration, or one whose case before it goes on), far ahead; else the first
/// that the search may come to, near the search.
std::size_t CasePool::pick() {
  std::size_t j = std::max(firstFree_, cursor_);
  while (j < slots_.size() && slots_[j].state != Slot::State::Free) ++j;
  firstFree_ = j;
  const std::size_t near = std::min(slots_.size(), cursor_ + window_);
  const std::size_t far = std::min(slots_.size(), cursor_ + kFar);
  std::size_t maybe = kNone;
  for (; j < far; ++j) {
    const Slot& s = slots_[j];
    if (s.state != Slot::State::Free || blocks_[s.block].endsAt < j) continue;
    if (s.first || (slots_[j - 1].known && !slots_[j - 1].ends)) return j;
    if (maybe == kNone && j < near) maybe = j;
  }
  return maybe;
}

/// What slot j most likely starts from: the carry and the depth the nearest case before it
/// with an outcome leaves (or the search's last case), with the configuration's resets.
void CasePool::predict(std::size_t j, TRunCarry& carry, float& depth) const {
  const Slot& target = slots_[j];
  bool newScan = target.first && blocks_[target.block].config.newScan;
  const Slot* source = nullptr;
  for (std::size_t k = j; k > cursor_;) {
    const Slot& s = slots_[--k];
    if (s.state == Slot::State::Done && blocks_[s.block].endsAt >= k) {
      source = &s;
      break;
    }
    if (s.first && blocks_[s.block].config.newScan) newScan = true;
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
    work_.wait(lock, [&] { return quit_ || (j = pick()) != kNone; });
    if (quit_) return;
    Slot& s = slots_[j];
    s.state = Slot::State::Running;
    s.stale = false;
    predict(j, s.carryIn, s.depthIn);
    const CaseConfig& cfg = blocks_[s.block].config;  // never written after add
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
    const auto began = std::chrono::steady_clock::now();
    const CaseOutcome out = OutcomeOf(w.runner.run(w.design, cfg.tables, options_, carry));
    const double took =
        std::chrono::duration<double>(std::chrono::steady_clock::now() - began).count();

    lock.lock();
    ++counts_.runs;
    caseSeconds_ += took;
    if (s.state == Slot::State::Running) {
      if (s.stale || abort_.load()) {
        s.state = Slot::State::Free;
        firstFree_ = std::min(firstFree_, j);
      } else {
        s.out = out;
        s.traces = std::move(w.ui.lines);
        s.state = Slot::State::Done;
        s.known = true;
        s.ends = ends(out);
        Block& b = blocks_[s.block];
        if (s.ends && j < b.endsAt) b.endsAt = j;
        recheck(j + 1, s.out.carry);
      }
    }
    done_.notify_all();
    work_.notify_all();
  }
}

/// The slot of the search's case: the first from the cursor on with its configuration's
/// values, tables and spacing.
std::size_t CasePool::find(const TDesign& d, const TGfuncTables& tables) const {
  const TBoreholeDesign& bh = d.bh;
  const std::size_t end = std::min(slots_.size(), cursor_ + 4096);
  for (std::size_t j = cursor_; j < end; ++j) {
    const Slot& s = slots_[j];
    const CaseConfig& c = blocks_[s.block].config;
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
    if (s.first && blocks_[s.block].config.newScan) break;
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

void CasePool::committed(const CaseOutcome& o) {
  if (pendingBlock_ != kNone && cursor_ > 0) {
    // What the search's case left decides whether the next of its configuration runs.
    Slot& s = slots_[cursor_ - 1];
    s.known = true;
    s.ends = ends(o);
    Block& b = blocks_[s.block];
    if (b.endsAt == cursor_ - 1 && !s.ends) b.endsAt = kNone;
    if (s.ends && cursor_ - 1 < b.endsAt) b.endsAt = cursor_ - 1;
  }
  committedCarry_ = o.carry;
  const float shown = ToDisplayLength(m_, o.depth);
  committedDepth_ = FromDisplayLength(m_, shown);
  committedBlock_ = pendingBlock_;
  work_.notify_all();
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
  const auto known = [&] {
    if (s.state != Slot::State::Running) return false;
    // Running on months of the extremes the search's case does not have: no use waiting.
    return !SameScan(s.carryIn, carry);
  };
  // A worker that the machine keeps waiting holds up every case after it: past twice the
  // time a case takes, the search runs the case itself.
  const auto waitFrom = std::chrono::steady_clock::now();
  const double patience = std::max(
      0.0005, counts_.runs > 0 ? 2 * caseSeconds_ / static_cast<double>(counts_.runs) : 1.0);
  while (s.state == Slot::State::Running && !known()) {
    done_.wait_for(lock, std::chrono::microseconds(std::clamp<long long>(
                             static_cast<long long>(patience * 1e6 / 2), 100, 20000)));
    if (s.state == Slot::State::Running &&
        std::chrono::duration<double>(std::chrono::steady_clock::now() - waitFrom).count() >
            patience)
      break;
    if (s.state == Slot::State::Running) {
      lock.unlock();
      const bool stopped = stop();
      lock.lock();
      if (stopped) return CaseTake::Stopped;
    }
  }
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
