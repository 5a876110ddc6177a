#pragma once
/// @file casepool.h
/// @brief The optimisation's cases on several workers.
///
/// The search runs its cases one after the other, and a case may take from the one before
/// it: the months (hours) of the extremes the fast scan keeps, the borehole resistances of
/// the configuration and the depth it starts from (which a case without a depth keeps). The
/// pool runs the cases the search will come to ahead of it, each on what the case before it
/// most likely leaves, and hands the search an outcome only when the case ran on what the
/// search gives it, or on values that lead to the same outcome. Otherwise the search runs
/// the case itself. So every outcome, and with it every row, order, count and trace line,
/// is that of the search on one core, for any number of workers.
///
/// Each worker has its own case runner (work area, resistance memo) and its own thread-local
/// caches of the engine (FFT plans, hourly window sums, multipole tables); the environment,
/// the hourly loads and the configurations' tables are the same for all of them: built
/// before the workers read them and never written after. Nothing of the search's program is called
/// from a worker: the trace lines and messages of a case are kept and handed over with its outcome.

#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <deque>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "engine/runcontext.h"
#include "engine/rundriver.h"
#include "engine/units.h"

namespace jyx {

struct CrewBatch;

/// What the search reads of a case's run.
struct CaseOutcome {
  TRunCarry carry;           ///< for the next case
  float depth = 0;           ///< m: the depth found, or the one the case started from
  float totalLength = 0;     ///< m: the case summary's total length
  bool caseWarning = false;  ///< run.CaseWarning
  bool cancelled = false;    ///< run.SolveCancelled
  bool found = false;        ///< run.SearchSolutionFound: a depth found, not the start depth kept
  std::string message;       ///< run.FirstSolverMessage
};

/// @brief The outcome of a case's run.
CaseOutcome OutcomeOf(const RunResult& r);

/// The values a configuration gives its cases: the rest of the design is the search's.
struct CaseConfig {
  std::int32_t recNum = 0;
  std::int32_t numBoreholes = 1;
  float flowPerBorehole = 0;
  std::string configName;
  TGfuncTables tables;
  bool newScan = false;  ///< its first case starts without the months of the extremes
  /// Its one case's spacing steps on from the spacing of the case before it (the single
  /// borehole of the detailed pass, which keeps the spacing where the configuration before it
  /// ended): that spacing in display units, rounded, plus step, at most maxSpacing (display
  /// units). The configuration before it may end at any of its spacings, which the planning
  /// cannot know: the pool takes the spacing from the case that ends it. Else the spacing
  /// planned.
  bool spacingFollows = false;
  std::int32_t step = 0;
  float maxSpacing = 0;
};

/// @brief The spacing (m) of a case whose spacing steps on from before (m), the spacing of
/// the case before it, as the search steps it: in display units rounded, plus step, at most
/// maxSpacing (display units).
float FollowingSpacing(units::System m, float before, std::int32_t step, float maxSpacing);

/// How the pool answers the search's case.
enum class CaseTake {
  Outcome,  ///< the outcome is the case's
  RunHere,  ///< the search runs the case itself, then tells the pool (ran)
  Stopped,  ///< the search was asked to stop
};

/// @brief Whether the search likely comes to a case of a configuration, ahead (at least 1)
/// cases after the nearest case before it whose depth is known, from that depth (nearer, m)
/// and the one known apart (at least 1) cases before it (farther, m). A configuration's cases
/// end at the first whose depth is at or above minDepth (m), and the depths fall from spacing
/// to spacing by a step that shrinks as the spacing grows: the cases that the last step
/// leaves before one ends, twice over, and one more are likely reached. Depths that do not
/// fall say nothing: then true.
bool CaseLikelyReached(double nearer, double farther, std::size_t apart, std::size_t ahead,
                       double minDepth);

/// A mutex that a thread waits for by spinning a while before it sleeps: the pool's lock is
/// held for short steps only, and a thread put to sleep waits for a core again when the
/// workers keep every core busy.
class SpinningMutex {
 public:
  void lock();
  void unlock() { m_.unlock(); }
  bool try_lock() { return m_.try_lock(); }

 private:
  std::mutex m_;
};

class CasePool {
 public:
  /// The workers read the search's inputs (environment and hourly loads, never written
  /// while the pool lives) and a copy of the design each; no worker runs before start.
  /// @param design the search's design: the cases' design but for the configuration's
  /// values, the spacing and the start depth
  /// @param minDepth m, the depth search's smallest depth: a case at or above it ends its
  /// configuration's cases
  /// @param workers the threads that run cases. The monthly search's own thread is one of
  /// them: it hands over short cases at a pace that needs a core of its own, and runs the
  /// cases the pool does not hand it, so the pool starts one fewer (at least one). The
  /// hourly search mostly waits for its long cases: the pool starts them all.
  CasePool(std::shared_ptr<const CaseInputs> inputs, const TDesign& design,
           const TRunOptions& options, units::System m, double minDepth, int workers);
  ~CasePool();
  CasePool(const CasePool&) = delete;
  CasePool& operator=(const CasePool&) = delete;

  /// @brief Starts the workers from the search's state: what its last case left (carry)
  /// and the depth (m) its next case starts from.
  void start(const TRunCarry& carry, float depth);
  bool started() const { return started_; }
  /// @brief Starts making, in the background, the threads a search on this many workers
  /// starts on (none for one worker), so that the first search of the process finds them
  /// kept. For a program about to search: the threads wait for their jobs until it ends.
  static void makeThreads(int workers);
  /// @brief Whether threads are kept, made ahead (makeThreads) or from searches before,
  /// for a pool of this many workers: then it starts at little cost. warm: only threads
  /// that ran a search's workers before count (their memory and the engine's caches are
  /// ready; threads just made still build them).
  static bool threadsKept(int workers, bool warm = false);
  /// @brief The threads kept now (warm: those that ran a search's workers before).
  static std::size_t keptThreads(bool warm = false);

  /// @brief Lets a worker without a case call more, one at a time, until it answers false:
  /// more plans the next cases (calls add) while the search goes on.
  void planWith(std::function<bool()> more);
  /// @brief Ends the planning of planWith: no worker calls more after this returns.
  void planEnded();
  bool ending() const { return abort_.load(std::memory_order_relaxed); }

  /// @brief Adds a configuration and the spacings (m) of its cases, in the search's order.
  void add(CaseConfig config, const std::vector<float>& spacings);
  /// A configuration and the spacings (m) of its cases.
  struct PlannedConfig {
    CaseConfig config;
    std::vector<float> spacings;
  };
  /// @brief Adds configurations, in the search's order, at once.
  void add(std::vector<PlannedConfig> configs);
  /// @brief Adds configurations the search most likely comes to after those added, before it
  /// knows them (the detailed pass's, from the best cases so far): the workers run their
  /// cases only when no case added otherwise is left to run. keepGuess makes them the search's
  /// next configurations, dropGuess drops them (their cases are never handed over); a guess
  /// added after another drops it.
  void guess(std::vector<PlannedConfig> configs);
  void keepGuess();
  void dropGuess();
  /// @brief Whether the planning of planWith goes on.
  bool planning() const;

  /// @brief The search's next case: the design d with the tables and the carry it runs on.
  /// Waits for the outcome, calling stop now and then (first at once): when stop answers
  /// true the search ends. Fills out and the case's trace lines and messages, in order.
  CaseTake take(const TDesign& d, const TGfuncTables& tables, const TRunCarry& carry,
                const std::function<bool()>& stop, CaseOutcome& out,
                std::vector<std::string>& traces);

  /// @brief The outcome of the case the search ran itself (after CaseTake::RunHere).
  void ran(const CaseOutcome& out);

  /// How the cases went: outcomes handed over, cases the search ran itself.
  struct Counts {
    std::int64_t handed = 0, ranHere = 0, runs = 0, passed = 0, dropped = 0, invalid = 0;
  };
  Counts counts() const;
  /// @brief Ends the workers, as the pool's end does (their threads are kept again): no case
  /// runs after this returns. Returns how the cases went, those the workers ran last included.
  Counts end();

 private:
  class CaseUi;
  struct Worker;
  struct Block;
  struct Slot;

  struct Ran;
  void work(Worker& w);
  std::size_t runLength(std::size_t j) const;
  std::size_t pick(bool& sure);
  bool likelyReached(std::size_t j) const;
  /// Slot j is free and not after the case that ends its configuration's cases.
  bool open(std::size_t j) const;
  bool spacingOf(std::size_t j, float& B) const;
  void addBlocks(std::vector<PlannedConfig> configs, bool guess);
  std::size_t firstOpen();
  void wakeWorker();
  void predict(std::size_t j, TRunCarry& carry, float& depth) const;
  bool ends(const CaseOutcome& o) const;
  void recheck(std::size_t j, const TRunCarry& scan);
  void committed(const CaseOutcome& o);
  std::size_t find(const TDesign& d, const TGfuncTables& tables) const;
  bool valid(const Slot& s, const TDesign& d, const TRunCarry& carry) const;

  const TRunOptions options_;
  const units::System m_;
  const double minDepth_;  // m
  const int workerCount_;
  const std::size_t window_;
  // The cases' environment and hourly loads, shared by the workers, and their design.
  const std::shared_ptr<const CaseInputs> inputs_;
  const std::unique_ptr<const TDesign> design_;

  mutable SpinningMutex mu_;
  std::condition_variable_any work_;  // a case to pick, or the end
  std::condition_variable_any done_;  // a case ended
  std::atomic<bool> abort_{false};
  bool quit_ = false;
  std::deque<std::vector<PlannedConfig>> planned_;
  std::deque<Block> blocks_;
  std::deque<Slot> slots_;
  std::size_t cursor_ = 0;     // the slot after the search's last case
  std::size_t firstFree_ = 0;  // no free slot before this one
  // What the search's last case left, and its configuration's block (none: not planned).
  TRunCarry committedCarry_;
  float committedDepth_ = 0;
  std::size_t committedBlock_;
  std::size_t pendingBlock_;  // the block of the case the search is at
  std::size_t waitingFor_;    // the slot whose outcome the search waits for (none: kNone)
  int idle_ = 0;              // workers waiting for a case to pick
  Counts counts_;
  double caseSeconds_ = 0;  // the workers' cases together
  bool started_ = false;
  bool ended_ = false;
  std::shared_ptr<CrewBatch> jobs_;   // the workers' jobs (none before start)
  std::function<bool()> planner_;     // plans more cases (planWith)
  bool planLeft_ = false;             // the planner has more to plan
  bool planBusy_ = false;             // a worker is planning
  std::condition_variable_any left_;  // a worker began, or planned
  int begun_ = 0;                     // workers begun on their threads
};

}  // namespace jyx
