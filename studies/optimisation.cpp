#include "studies/optimisation.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <chrono>
#include <cmath>
#include <memory>

#include "engine/configgrids.h"
#include "engine/fieldcost.h"
#include "engine/format.h"
#include "engine/gfuncdb.h"
#include "engine/hourlyloads.h"
#include "engine/processes.h"
#include "engine/rundriver.h"
#include "engine/textutil.h"
#include "studies/casepool.h"

namespace jyx {
namespace {

/// Configurations planned for the workers when they start, and at once after that.
constexpr std::size_t kPlannedFirst = 16;
constexpr std::size_t kPlannedAtOnce = 32;

/// Round half to even, as the list and the step rules round.
double RoundEven(double x) { return std::nearbyint(x); }

std::string Int(long long x) {
  char buf[24];
  const auto r = std::to_chars(buf, buf + sizeof buf, x);
  return std::string(buf, r.ptr);
}

std::string WithoutBlanks(std::string t) {
  t.erase(std::remove(t.begin(), t.end(), ' '), t.end());
  return t;
}

/// The part of a configuration name after its first ":", blanks removed.
std::string NameAfterColon(const std::string& name) {
  const auto colon = name.find(':');
  return WithoutBlanks(colon == std::string::npos ? name : name.substr(colon + 1));
}

std::string Cut(const std::string& t, std::size_t n) { return t.size() > n ? t.substr(0, n) : t; }

/// The engine's upward calls during the search: quiet, with Stop through the sink.
class SearchUi : public NullUi {
 public:
  SearchUi(OptimisationSink& sink, bool& stop) : sink_(sink), stop_(stop) {}
  MsgAnswer messageBox(MsgKind /*kind*/, MsgButtons buttons, const std::string& text,
                       const std::string& /*caption*/) override {
    sink_.trace(text);
    return buttons == MsgButtons::Ok ? MsgAnswer::Ok : MsgAnswer::No;
  }
  void processEvents() override {
    if (sink_.cancelRequested()) stop_ = true;
  }
  bool stopRequested() override { return stop_; }
  void traceLine(const std::string& line) override { sink_.trace(line); }

 private:
  OptimisationSink& sink_;
  bool& stop_;
};

/// How a configuration was set up for its cases.
enum class ConfigStatus : std::uint8_t {
  Ready,
  NotInDatabase,  ///< no such record: the search stops
  NotLaidOut,     ///< its name gives no grid: the search stops ("Spacing not ok")
};

/// The grid of a configuration set up for its cases.
struct ConfigGrid {
  ConfigStatus status = ConfigStatus::Ready;
  std::int32_t numbh = 1, maxN = 1, minN = 1;
};

/// Sets up configuration i as the search does before its cases: its tables and boreholes
/// into gt and d (with the field's flow split over them when the flow is the field's), and
/// for a grid (i > 0) the largest spacing on the land (maxSpacing) and the first spacing
/// (optSpacing), both in display units. The single borehole leaves both as they were.
ConfigGrid SetUpConfiguration(std::int32_t i, const TGfuncDatabase& gf, const OptConstraints& c,
                              units::System m, float longSide, float shortSide, TDesign& d,
                              TGfuncTables& gt, float& optSpacing, float& maxSpacing) {
  d.bh.RecNum = i;
  if (!LoadConfigTables(gf, i, gt, d.bh)) return {ConfigStatus::NotInDatabase};
  const TGfuncRecord& rec = gf.GfuncDB[static_cast<std::size_t>(i)];
  if (!c.flowPerBorehole) {
    // The field's flow split over this configuration's boreholes.
    d.bh.NumBoreholes = std::max<std::int32_t>(rec.rNumberOfBoreholes, 1);
    if (c.volFlowFactor != 0)
      d.bh.FlowPerBorehole =
          FromDisplayFlow(m, SystemFlowPerBorehole(c.volFlow, c.volFlowFactor, d.bh.NumBoreholes));
  }
  ConfigGrid g;
  if (i != 0) {
    const auto info = ReadConfigName(rec.rName);
    if (!info) return {ConfigStatus::NotLaidOut};
    g.numbh = info->numbh;
    g.maxN = info->MaxN;
    g.minN = info->MinN;
    optSpacing = LargestSpacing(longSide, shortSide, g.maxN, g.minN);
    maxSpacing = std::trunc(optSpacing);
    if (static_cast<float>(c.maxSpacing) < maxSpacing)
      maxSpacing = static_cast<float>(c.maxSpacing);
    optSpacing = static_cast<float>(c.minSpacing);
  }
  return g;
}

/// One search: the state of the window's search while it runs.
class Search {
 public:
  Search(const OptInput& in, const OptConstraints& c, OptimisationSink& sink, int workers)
      : d_(in.design),
        opt_(in.opt),
        gf_(in.env.gf),
        text_(in.env.text),
        units_(in.env.units),
        c_(c),
        sink_(sink),
        ui_(sink, stop_),
        inputs_(std::make_shared<const CaseInputs>(in.env, in.loads)),
        runner_(inputs_, ui_),
        start_(in.design) {
    // The depth search reads the depth bounds and the warning switch from the options.
    m_ = DisplayUnits(opt_);
    opt_.OptMinDepth = FromDisplayLength(m_, static_cast<float>(c_.minDepth));
    opt_.OptMaxDepth = FromDisplayLength(m_, static_cast<float>(c_.maxDepth));
    opt_.ListCasesWithWarnings = c_.listWithWarnings;
    workers_ = workers;
  }

  // The pool's workers and planning end before the search's state does: the planning
  // first, while a worker that plans still finds the pool (a search stopped during the
  // grid pass ends with the workers planning its configurations).
  ~Search() {
    if (pool_) pool_->planEnded();
    pool_.reset();
  }
  Search(const Search&) = delete;
  Search& operator=(const Search&) = delete;

  OptResult run();

 private:
  units::System m() const { return m_; }
  std::string listValue(double x) const {
    return FormatNumber(c_.roundOff ? RoundEven(x) : x, false);
  }
  std::string wholeOrList(double x) const {
    return x >= 10000 ? Int(static_cast<long long>(RoundEven(x))) : listValue(x);
  }
  /// Whether a depth found (m) lies within the accepted depths. The bounds are compared as
  /// the depth search holds them, in metres: a depth held at a bound is within it in any
  /// unit system (the bound taken to the display unit and back is not always the same float).
  bool withinDepths(float depth) const {
    return opt_.OptMinDepth <= depth && depth <= opt_.OptMaxDepth;
  }
  void report() { sink_.progress(p_); }
  void sortRows() { SortOptRows(r_.rows, sortColumn_); }
  int findBest() const;
  void listed();
  void configuration(std::int32_t i);
  void chooseDetailConfigs();
  /// The planning of the pool's cases: the configurations to plan, the next one, and the
  /// search's state before it.
  struct PlanStart {
    std::unique_ptr<TDesign> d;
    TGfuncTables gt;
    float optSpacing = 0, maxSpacing = 0;
    bool detail = false;
    std::int32_t minConfig = 0, step = 1;
    std::vector<std::int32_t> configs;
    std::size_t next = 0;
    /// The state before the first configuration is a guess (where the configuration before
    /// it ends is not known yet).
    bool guessed = false;
    bool broken = false;  ///< a configuration that ends the search was planned
  };
  PlanStart planStart(std::vector<std::int32_t> configs) const;
  bool plan(PlanStart& from, std::size_t n, bool guess = false) const;
  std::vector<std::int32_t> detailConfigsOf(const std::vector<std::size_t>& order) const;
  void guessDetailConfigs();
  bool worthStarting(std::int32_t i) const;
  void startWorkers(std::int32_t i);
  bool runCase(CaseOutcome& out);

  TDesign d_;        // the design of the case in hand
  TRunOptions opt_;  // the cases' run options
  TGfuncTables gt_;  // the configuration's tables
  const TGfuncDatabase& gf_;
  const TTextTables& text_;
  const TUnitLabels& units_;
  units::System m_ = units::System::SI;  // the display units of the run options
  const OptConstraints& c_;
  OptimisationSink& sink_;
  bool stop_ = false;
  SearchUi ui_;
  // The environment and hourly loads of the cases, copied once: the search's own and its
  // workers' cases read this copy.
  const std::shared_ptr<const CaseInputs> inputs_;
  CaseRunner runner_;
  // What the pool starts from, once the search is long enough for it.
  const TDesign& start_;
  TRunCarry carry_;                  // what the next case may take from the one before
  std::unique_ptr<CasePool> pool_;   // the cases on the workers; none: one after the other here
  std::vector<std::string> traces_;  // the trace lines of the case from the pool
  int workers_ = 1;
  std::chrono::steady_clock::time_point begun_ = std::chrono::steady_clock::now();
  // The case just run: its warning and message, its depth and total length.
  bool caseWarning_ = false;
  std::string caseMessage_;
  float caseTotalLength_ = 0;
  OptResult r_;
  OptProgress p_;

  bool detail_ = false;
  float longSide_ = 0, shortSide_ = 0;
  std::int32_t minConfig_ = 0, maxConfig_ = 0, step_ = 1;
  std::size_t passIndex_ = 0;
  float optSpacing_ = 0, optDepth_ = 0, maxSpacing_ = 0;
  std::int32_t numbh_ = 1, maxN_ = 1, minN_ = 1;
  int sortColumn_ = kOptTotalLength;
  float bestKey_ = 1e20f;
  std::int32_t bestConfig_ = -1;
  float bestSpacing_ = 0;
  // The detailed pass planned for the workers before the grid pass ends: the grid pass's
  // planning (planned whole once the pool's planning ends), the keys of the grid pass's rows
  // in their order, and the configurations guessed (empty: none) from how many rows.
  std::shared_ptr<PlanStart> gridPlan_;
  std::vector<double> rowKeys_;
  std::vector<std::int32_t> guess_;
  std::size_t guessRows_ = 0;
};

int Search::findBest() const {
  if (bestConfig_ < 0) return -1;
  for (std::size_t k = 0; k < r_.rows.size(); ++k) {
    const OptRow& row = r_.rows[k];
    if (row.config != bestConfig_) continue;
    if (bestConfig_ == 0 || RoundEven(row.spacing) == RoundEven(bestSpacing_))
      return static_cast<int>(k);
  }
  sink_.trace("*** index not found " + Int(bestConfig_));
  return -1;
}

/// Builds the row of the case just evaluated.
void Search::listed() {
  OptRow row;
  row.config = d_.bh.RecNum;
  row.numbh = numbh_;
  row.type = Cut(NameAfterColon(Cut(d_.bh.ConfigName, 35)), 35);
  row.spacing = optSpacing_;
  row.depth = optDepth_;
  row.warning = caseWarning_;
  row.totalLength = ToDisplayLength(m(), caseTotalLength_);
  if (row.config != 0) {
    row.length = (maxN_ - 1) * static_cast<double>(optSpacing_);
    row.width = minN_ == 1 ? 1.0 : (minN_ - 1) * static_cast<double>(optSpacing_);
    row.landArea = minN_ == 1 ? row.length : row.length * row.width;
  }
  if (row.warning)
    row.comment = caseMessage_;
  else if (detail_)
    row.comment = text_.In(InText::DetailedAnalysis);
  row.cost = FieldCost(opt_.Cost, m(), caseTotalLength_, numbh_, d_.bh.B);
  row.rounded = c_.roundOff;
  sink_.trace("i=" + Int(row.config) + " numbh:" + Int(numbh_) +
              " D:" + OptCellText(row, kOptDepth) + " B:" + listValue(d_.bh.B));

  const bool newBest = [&] {
    if (row.warning) return false;
    const float key = c_.sortByCost ? row.cost : caseTotalLength_;
    if (!(key < bestKey_)) return false;
    bestKey_ = key;
    bestConfig_ = row.config;
    bestSpacing_ = optSpacing_;
    return true;
  }();
  if (!detail_) {
    double key = 0;
    rowKeys_.push_back(OptCellNumber(row, sortColumn_, key) ? key : 0);
  }
  r_.rows.push_back(std::move(row));
  if (newBest && detail_) sortRows();
  r_.best = findBest();
  sink_.rowsChanged(r_.rows, r_.best);
}

void Search::configuration(std::int32_t i) {
  if (!detail_ && !stop_ && worthStarting(i)) startWorkers(i);
  if (detail_ || (minConfig_ == 0 && i == 1)) carry_.FSIsSet = false;
  carry_.ResistancesComputed = false;
  sink_.trace("Config: " + Int(i));
  if (stop_) return;

  const std::string& name = gf_.GfuncDB[static_cast<std::size_t>(i)].rName;
  p_.configText = Int(i) + "/" + Int(maxConfig_) + "   \"" + NameAfterColon(name) + "\"";
  const ConfigGrid grid =
      SetUpConfiguration(i, gf_, c_, m(), longSide_, shortSide_, d_, gt_, optSpacing_, maxSpacing_);
  if (grid.status == ConfigStatus::NotInDatabase) {
    sink_.trace("Configuration " + Int(i) + " is not in the g-function database (0-" +
                Int(gf_.GfuncLastRec) + ").");
    stop_ = true;
    return;
  }
  const double span = detail_ ? std::max<double>(1.0, static_cast<double>(r_.detailConfigs.size()))
                              : std::max(1, maxConfig_ - minConfig_);
  const double done = detail_ ? static_cast<double>(passIndex_) : i - minConfig_;
  // The meter holds 0 .. 100: the last configuration of a pass fills it (a value past its
  // end would leave the meter where it was).
  p_.configPercent = std::clamp(static_cast<int>(RoundEven(done / span * 100)) + 1, 3, 100);
  numbh_ = grid.numbh;
  maxN_ = grid.maxN;
  minN_ = grid.minN;
  if (grid.status == ConfigStatus::NotLaidOut) {
    // The configuration cannot be laid out: none of its cases is run.
    sink_.inform("Spacing not ok");
    stop_ = true;
    return;
  }

  for (bool first = true;; first = false) {
    ++r_.casesTried;
    p_.caseText =
        text_.In(detail_ ? InText::DetailedAnalysisInProgress : InText::AnalysisInProgress) + " [" +
        Int(r_.casesTried) + "]";
    caseWarning_ = false;
    if (detail_ || !first) {
      optSpacing_ = static_cast<float>(RoundEven(optSpacing_ + step_));
      if (optSpacing_ > maxSpacing_) optSpacing_ = maxSpacing_;
      const double range = maxSpacing_ - c_.minSpacing + 1;
      const double pc = range > 0 ? (optSpacing_ - c_.minSpacing) / range * 100 : 100;
      p_.spacingPercent = std::clamp(static_cast<int>(RoundEven(pc)) + 1, 0, 100);
    }
    const bool evaluate = i == 0 || (optSpacing_ <= maxSpacing_ && c_.minBoreholes <= numbh_ &&
                                     numbh_ <= c_.maxBoreholes);
    if (!evaluate) break;

    p_.spacingText = FormatNumber(optSpacing_, true) + " " + units_.UnitLength;
    report();
    d_.bh.B = FromDisplayLength(m(), optSpacing_);
    d_.bh.BHDepth = FromDisplayLength(m(), optDepth_);
    CaseOutcome result;
    if (!runCase(result)) {
      // Stopped before the case ended: it is not listed.
      report();
      break;
    }
    carry_ = result.carry;
    caseWarning_ = result.caseWarning;
    caseMessage_ = result.message;
    if (result.cancelled) {
      caseWarning_ = true;
      if (caseMessage_.empty()) caseMessage_ = std::string("Simulation cancelled.");
    }
    // The summary of a warned case is not made: its length is that of its depth.
    caseTotalLength_ =
        caseWarning_
            ? static_cast<float>(static_cast<long double>(d_.bh.NumBoreholes) * result.depth)
            : result.totalLength;
    optSpacing_ = static_cast<float>(RoundEven(ToDisplayLength(m(), d_.bh.B)));
    optDepth_ = ToDisplayLength(m(), result.depth);
    ui_.processEvents();

    if ((!caseWarning_ || c_.listWithWarnings) && withinDepths(result.depth)) {
      if (!caseWarning_) {
        ++r_.solutions;
        p_.solutionsText = Int(r_.solutions);
      }
      listed();
    } else if (caseWarning_ && !result.cancelled && withinDepths(result.depth)) {
      ++r_.leftOutForWarnings;
    }
    report();

    if (i == 0 || optSpacing_ >= maxSpacing_ || stop_) break;
    if (result.depth <= opt_.OptMinDepth && !caseWarning_) break;
  }
  if (detail_) {
    sortRows();
    r_.best = findBest();
    sink_.rowsChanged(r_.rows, r_.best);
  }
}

/// Whether the rest of the search is long enough for the workers (a short one ends sooner
/// on one core than the workers start and end), before configuration i of the grid pass
/// (or, i < 0, before the detailed pass): after 3 ms, the configurations left would take
/// 15 ms at the pace so far, or the search has run for 20 ms before its detailed pass. The
/// workers' threads are kept from one search to the next, so then starting them costs
/// little. The program has them made before its first search (CasePool::makeThreads), but
/// threads that never ran a search's workers still build their memory and the engine's
/// caches: then the configurations left must take 40 ms, from 3 ms on. A search that finds
/// no threads kept makes them, which takes some milliseconds: it starts them after 10 ms,
/// once the configurations left would take 40 ms.
bool Search::worthStarting(std::int32_t i) const {
  if (workers_ <= 1 || pool_) return false;
  const double elapsed =
      std::chrono::duration<double>(std::chrono::steady_clock::now() - begun_).count();
  const bool kept = CasePool::threadsKept(workers_);
  if (elapsed < (kept ? 0.003 : 0.010)) return false;
  if (i < 0) return elapsed >= 0.020;
  const double done = i - minConfig_;
  const double left = kept ? (CasePool::threadsKept(workers_, true) ? 0.015 : 0.040) : 0.040;
  return done > 0 && elapsed / done * (maxConfig_ - i + 1) >= left;
}

/// Starts the workers on the configurations from i on (the grid pass), or on the detailed
/// pass (i < 0), from the state of the search.
void Search::startWorkers(std::int32_t i) {
  pool_ = std::make_unique<CasePool>(inputs_, start_, opt_, m_, opt_.OptMinDepth, workers_);
  pool_->start(carry_, FromDisplayLength(m(), optDepth_));
  r_.workers = workers_;
  if (i < 0) {
    PlanStart from = planStart(r_.detailConfigs);
    plan(from, from.configs.size());
    return;
  }
  // The grid pass's first configurations now, the rest by the workers that have no case
  // to run, while the search goes on (its cases not planned yet it runs itself).
  std::vector<std::int32_t> configs;
  for (std::int32_t k = i; k <= maxConfig_; ++k) configs.push_back(k);
  auto from = std::make_shared<PlanStart>(planStart(std::move(configs)));
  // An hourly search's workers run the detailed pass's cases on a guess once those of the
  // grid pass are all running (its cases are long; a monthly one's wait for no worker).
  if (opt_.SolveHours && c_.automaticStep) gridPlan_ = from;
  if (plan(*from, kPlannedFirst))
    pool_->planWith([this, from] { return plan(*from, kPlannedAtOnce); });
}

/// The configurations the detailed pass takes from the rows of the grid pass in this order
/// (chooseDetailConfigs): the first ten without a comment.
std::vector<std::int32_t> Search::detailConfigsOf(const std::vector<std::size_t>& order) const {
  std::vector<std::int32_t> configs;
  for (std::size_t k : order) {
    if (configs.size() >= 10) break;
    const OptRow& row = r_.rows[k];
    if (!row.comment.empty()) continue;
    if (std::find(configs.begin(), configs.end(), row.config) == configs.end())
      configs.push_back(row.config);
  }
  return configs;
}

/// Once every case of the grid pass is planned, the workers have nothing sure to run while
/// its last cases end: they run the detailed pass of the best configurations so far, planned
/// from where the grid pass's planning ends. A row that changes them plans them again.
void Search::guessDetailConfigs() {
  if (r_.rows.size() == guessRows_ && !guess_.empty()) return;
  if (pool_->planning()) return;
  guessRows_ = r_.rows.size();
  const PlanStart& grid = *gridPlan_;
  if (grid.broken) {
    gridPlan_.reset();
    return;
  }
  // The order of sortRows: stable, by the key of the list's column.
  std::vector<std::size_t> order(r_.rows.size());
  for (std::size_t k = 0; k < order.size(); ++k) order[k] = k;
  std::stable_sort(order.begin(), order.end(),
                   [&](std::size_t a, std::size_t b) { return rowKeys_[a] < rowKeys_[b]; });
  std::vector<std::int32_t> configs = detailConfigsOf(order);
  if (configs.empty() || configs == guess_) return;
  guess_ = configs;
  PlanStart from{std::make_unique<TDesign>(*grid.d),
                 grid.gt,
                 grid.optSpacing,
                 grid.maxSpacing,
                 true,
                 minConfig_,
                 static_cast<std::int32_t>(RoundEven(ToDisplayLength(m(), 1.0f))),
                 std::move(configs)};
  from.guessed = true;
  plan(from, from.configs.size(), true);
}

/// What the planning of configs starts from: the search's state before its next
/// configuration.
Search::PlanStart Search::planStart(std::vector<std::int32_t> configs) const {
  return PlanStart{std::make_unique<TDesign>(d_),
                   gt_,
                   optSpacing_,
                   maxSpacing_,
                   detail_,
                   minConfig_,
                   step_,
                   std::move(configs)};
}

/// The case of d_, gt_ and carry_: from the pool, or run here. False when the search was
/// stopped before the case ended.
bool Search::runCase(CaseOutcome& out) {
  if (!pool_ || !pool_->started()) {
    out = OutcomeOf(runner_.run(d_, gt_, opt_, carry_));
    ++r_.casesRun;
    return true;
  }
  const auto stop = [this] {
    ui_.processEvents();
    // While it waits for a worker: the detailed pass for the workers, once they can take it.
    if (gridPlan_ && !detail_) guessDetailConfigs();
    return stop_;
  };
  const CaseTake take = pool_->take(d_, gt_, carry_, stop, out, traces_);
  for (const std::string& line : traces_) sink_.trace(line);
  if (take == CaseTake::Stopped) return false;
  if (take == CaseTake::RunHere) {
    out = OutcomeOf(runner_.run(d_, gt_, opt_, carry_));
    ++r_.casesRun;
    pool_->ran(out);
  }
  return true;
}

/// Hands the pool the cases of the next (at most) n configurations of from as this search
/// will come to them: its own steps without the runs, each configuration's spacings up to
/// the largest (a depth at the smallest one can end them sooner). Reads only what stays as
/// it is while the search runs (and from), so a worker can plan while the search goes on.
/// False when every configuration of from is planned.
bool Search::plan(PlanStart& from, std::size_t n, bool guess) const {
  TDesign& d = *from.d;
  TGfuncTables& gt = from.gt;
  std::vector<CasePool::PlannedConfig> planned;
  planned.reserve(std::min(n, from.configs.size() - from.next));
  for (; from.next < from.configs.size() && planned.size() < n; ++from.next) {
    const std::int32_t i = from.configs[from.next];
    const ConfigGrid grid = SetUpConfiguration(i, gf_, c_, m(), longSide_, shortSide_, d, gt,
                                               from.optSpacing, from.maxSpacing);
    if (grid.status != ConfigStatus::Ready) {
      from.next = from.configs.size();
      from.broken = true;
      break;
    }
    CaseConfig config{i,
                      d.bh.NumBoreholes,
                      d.bh.FlowPerBorehole,
                      d.bh.ConfigName,
                      gt,
                      from.detail || (from.minConfig == 0 && i == 1)};
    // The single borehole keeps the spacing where the configuration before it ended, which
    // its depths decide (the plan takes its largest spacing).
    if (i == 0 && from.detail && (from.next > 0 || from.guessed)) {
      config.spacingFollows = true;
      config.step = from.step;
      config.maxSpacing = from.maxSpacing;
    }
    std::vector<float> spacings;
    float& optSpacing = from.optSpacing;
    const float maxSpacing = from.maxSpacing;
    for (bool first = true;; first = false) {
      if (from.detail || !first) {
        optSpacing = static_cast<float>(RoundEven(optSpacing + from.step));
        if (optSpacing > maxSpacing) optSpacing = maxSpacing;
      }
      const bool evaluate = i == 0 || (optSpacing <= maxSpacing && c_.minBoreholes <= grid.numbh &&
                                       grid.numbh <= c_.maxBoreholes);
      if (!evaluate) break;
      const float B = FromDisplayLength(m(), optSpacing);
      spacings.push_back(B);
      optSpacing = static_cast<float>(RoundEven(ToDisplayLength(m(), B)));
      if (i == 0 || optSpacing >= maxSpacing || spacings.size() >= 100000) break;
    }
    planned.push_back(CasePool::PlannedConfig{std::move(config), std::move(spacings)});
  }
  if (guess)
    pool_->guess(std::move(planned));
  else if (!planned.empty())
    pool_->add(std::move(planned));
  return from.next < from.configs.size();
}

void Search::chooseDetailConfigs() {
  p_.phaseText = text_.In(InText::DetailedAnalysisInProgress);
  p_.caseText = p_.phaseText;
  sortRows();
  for (OptRow& row : r_.rows) {
    if (r_.detailConfigs.size() >= 10) break;
    if (!row.comment.empty()) continue;
    row.comment = text_.In(InText::ChosenForDetailedAnalysis);
    if (std::find(r_.detailConfigs.begin(), r_.detailConfigs.end(), row.config) ==
        r_.detailConfigs.end())
      r_.detailConfigs.push_back(row.config);
    sink_.trace("-------- Best configs int1=" + Int(row.config));
  }
  p_.configsText = text_.In(InText::BestConfigs);
  for (std::int32_t k : r_.detailConfigs) p_.configsText += " " + Int(k);
  r_.best = findBest();
  sink_.rowsChanged(r_.rows, r_.best);
  report();
}

OptResult Search::run() {
  const bool english = opt_.EnglishUnits;
  longSide_ = static_cast<float>(c_.landWidth >= c_.landHeight ? c_.landWidth : c_.landHeight);
  shortSide_ = static_cast<float>(c_.landWidth >= c_.landHeight ? c_.landHeight : c_.landWidth);
  optSpacing_ = static_cast<float>(c_.startSpacing);
  optDepth_ = static_cast<float>(c_.startDepth);
  maxSpacing_ = d_.sim.MaxSpacing;
  sortColumn_ = c_.sortByCost ? kOptCost : kOptTotalLength;
  caseWarning_ = false;
  carry_ = TRunCarry{};
  minConfig_ = c_.minConfig;
  maxConfig_ = c_.maxConfig;
  step_ = c_.automaticStep ? AutomaticGridStep(shortSide_, english) : c_.step;
  p_.solutionsText = "0";
  p_.caseText = text_.In(InText::AnalysisInProgress);
  report();

  bool done = false;
  do {
    if (detail_) {
      minConfig_ = maxConfig_ = r_.detailConfigs[passIndex_ - 1];
      step_ = static_cast<std::int32_t>(RoundEven(ToDisplayLength(m(), 1.0f)));
    }
    sink_.trace("Configs " + Int(minConfig_) + " .. " + Int(maxConfig_));
    if (detail_ && passIndex_ == 1) {
      // Every configuration of the detailed pass, in its order, after those of the grid pass.
      if (pool_ && pool_->started()) {
        pool_->planEnded();
        if (!guess_.empty() && guess_ == r_.detailConfigs) {
          pool_->keepGuess();
        } else {
          pool_->dropGuess();
          PlanStart from = planStart(r_.detailConfigs);
          plan(from, from.configs.size());
        }
      } else if (worthStarting(-1)) {
        startWorkers(-1);
      }
    }
    for (std::int32_t i = minConfig_; i <= maxConfig_; ++i) configuration(i);
    if (stop_) break;
    if (c_.automaticStep && !detail_) chooseDetailConfigs();
    detail_ = true;
    ++passIndex_;
    done = passIndex_ > r_.detailConfigs.size();
  } while (c_.automaticStep && !done);

  r_.stopped = stop_;
  if (pool_) {
    // The workers end with the search: what they ran counts.
    pool_->planEnded();
    r_.casesRun += pool_->end().runs;
  }
  r_.endText = Int(r_.casesTried) + " " + text_.In(InText::CasesTried);
  p_.caseText = r_.endText;
  p_.spacingPercent = 100;
  // A search that ran to its end has done every configuration; a stopped one shows how
  // far it came.
  if (!stop_) p_.configPercent = 100;
  report();
  return std::move(r_);
}

}  // namespace

std::string NothingListedText(const OptResult& r, const TTextTables& text) {
  const std::int32_t n = r.leftOutForWarnings;
  if (!r.rows.empty() || n <= 0) return {};
  return "No case is listed: " + Int(n) + (n == 1 ? " case was" : " cases were") +
         " left out for a warning. Tick \"" + text.In(InText::ListCasesWithWarnings) +
         "\" to list " + (n == 1 ? "it" : "them") + " with " +
         (n == 1 ? "its warning." : "their warnings.");
}

std::string NoBestCaseText(const OptResult& r) {
  if (r.best >= 0 || r.rows.empty()) return {};
  const bool allWarned =
      std::all_of(r.rows.begin(), r.rows.end(), [](const OptRow& row) { return row.warning; });
  if (!allWarned) return {};
  const std::size_t n = r.rows.size();
  return "No case is chosen as best: " +
         std::string(n == 1 ? "the only listed case has a warning"
                            : "every one of the " + Int(static_cast<long long>(n)) +
                                  " listed cases has a warning") +
         " (see Comments), and a case with a warning is never the best.";
}

std::int32_t AutomaticGridStep(double shortSide, bool english) {
  const double step = RoundEven(0.1 * shortSide);
  return static_cast<std::int32_t>(english ? std::clamp(step, 16.0, 33.0)
                                           : std::clamp(step, 5.0, 10.0));
}

std::string CheckOptConstraints(const OptConstraints& c, const TGfuncDatabase& gf) {
  if (!gf.GfuncLoaded || gf.GfuncLastRec < 0) return "The g-function database is not loaded.";
  if (c.minConfig < 0 || c.maxConfig > gf.GfuncLastRec)
    return "The configurations must lie within 0 .. " + Int(gf.GfuncLastRec) + ".";
  if (!(c.landWidth >= 1 && c.landWidth <= 9999 && c.landHeight >= 1 && c.landHeight <= 9999))
    return "The land sides must lie within 1 .. 9999.";
  if (!(c.minDepth >= 1 && c.minDepth <= 9999 && c.maxDepth >= 1 && c.maxDepth <= 9999))
    return "The borehole depths must lie within 1 .. 9999.";
  if (c.minSpacing < 1 || c.maxSpacing < 1) return "The borehole spacing must be at least 1.";
  if (!c.automaticStep && (c.step < 1 || c.step > 999)) return "The step must lie within 1 .. 999.";
  // A range whose lower end lies above its upper end holds no case.
  const auto reversed = [](const char* field, const std::string& lo, const std::string& hi) {
    return std::string(field) + ": the lower value (" + lo + ") is above the upper value (" + hi +
           "). No case can meet it.";
  };
  if (c.minDepth > c.maxDepth)
    return reversed("Borehole depth", FormatNumber(c.minDepth, true),
                    FormatNumber(c.maxDepth, true));
  if (c.minSpacing > c.maxSpacing)
    return reversed("Borehole spacing", Int(c.minSpacing), Int(c.maxSpacing));
  if (c.minBoreholes > c.maxBoreholes)
    return reversed("Number of boreholes", Int(c.minBoreholes), Int(c.maxBoreholes));
  if (c.minConfig > c.maxConfig) return reversed("Config", Int(c.minConfig), Int(c.maxConfig));
  // A configuration whose name gives no positive spacing on the land has no case either.
  const float a = static_cast<float>(std::max(c.landWidth, c.landHeight));
  const float b = static_cast<float>(std::min(c.landWidth, c.landHeight));
  for (std::int32_t i = std::max(1, c.minConfig);
       i <= c.maxConfig && static_cast<std::size_t>(i) < gf.GfuncDB.size(); ++i) {
    const std::string& name = gf.GfuncDB[static_cast<std::size_t>(i)].rName;
    const auto info = ReadConfigName(name);
    if (!info) continue;  // "Spacing not ok" when the search reaches it
    const float largest = LargestSpacing(a, b, info->MaxN, info->MinN);
    if (!(largest >= 0) || info->numbh < 1)
      return "Config: configuration " + Int(i) + " \"" + Trim(name) +
             "\" cannot be laid out on the land (its rows and columns give no borehole " +
             "spacing). Choose a Config range without it.";
  }
  return {};
}

namespace {

/// The list's number for x: width 7, five digits, whole when the row is rounded.
std::string ListNumber(const OptRow& row, double x) {
  return FormatNumber(row.rounded ? RoundEven(x) : x, false);
}

/// The value of the decimal that the list writes for a number, as a spreadsheet reads the
/// cell (the list orders, exports and applies what it shows): false when it writes no
/// finite number.
bool ValueWritten(const std::string& written, double& value) {
  const std::string t = WithoutBlanks(written);
  const char* end = t.data() + t.size();
  const auto r = std::from_chars(t.data(), end, value);
  return r.ec == std::errc() && r.ptr == end && std::isfinite(value);
}

}  // namespace

std::string OptCaption(int column, const TTextTables& text, const OptRowUnits& units) {
  if (column < 0 || column >= kOptColumns) return {};
  const OptListColumn& c = kOptColumnTable[column];
  const std::string& word = text.In(c.caption);
  switch (c.unit) {
    case OptUnit::Length:
      return word + " [" + units.length + "]";
    case OptUnit::Area:
      return word + " [" + units.area + "]";
    case OptUnit::Currency:
      return word + " [" + units.currency + "]";
    case OptUnit::None:
      break;
  }
  return word;
}

std::vector<std::string> OptCaptions(const TTextTables& text, const OptRowUnits& units) {
  std::vector<std::string> out;
  for (int k = 0; k < kOptColumns; ++k) out.push_back(OptCaption(k, text, units));
  return out;
}

std::string OptCellText(const OptRow& row, int column) {
  if (column < 0 || column >= kOptColumns) return {};
  const OptListColumn& c = kOptColumnTable[column];
  if (c.format == OptFormat::Text) return c.text(row);
  const double x = c.number(row);
  switch (c.format) {
    case OptFormat::Whole:
      return Int(static_cast<long long>(RoundEven(x)));
    case OptFormat::Spacing:
      return row.config == 0 ? std::string() : WithoutBlanks(ListNumber(row, x));
    case OptFormat::WholeFrom10000:
      return x >= 10000 ? Int(static_cast<long long>(RoundEven(x))) : ListNumber(row, x);
    case OptFormat::Number:
    case OptFormat::Text:
      break;
  }
  return ListNumber(row, x);
}

bool OptCellNumber(const OptRow& row, int column, double& value) {
  if (column < 0 || column >= kOptColumns) return false;
  const OptListColumn& c = kOptColumnTable[column];
  if (c.format == OptFormat::Text || (c.format == OptFormat::Spacing && row.config == 0))
    return false;
  const double x = c.number(row);
  if (c.format == OptFormat::Whole || (c.format == OptFormat::WholeFrom10000 && x >= 10000)) {
    value = RoundEven(x);
    return std::isfinite(value);
  }
  return ValueWritten(ListNumber(row, x), value);
}

namespace {

/// The key a row is ordered by in a column: the configuration for 0 and 2, the number
/// listed for the others (the empty spacing of configuration 0 as 0).
double OrderKey(const OptRow& row, int column) {
  if (column == kOptType || column == kOptConfig) return row.config;
  double v = 0;
  return OptCellNumber(row, column, v) ? v : 0;
}

std::string Lowered(std::string t) {
  for (char& ch : t) ch = static_cast<char>(std::tolower(static_cast<unsigned char>(ch)));
  return t;
}

}  // namespace

int CompareOptRows(const OptRow& a, const OptRow& b, int column) {
  if (column < 0 || column >= kOptColumns) return 0;
  if (column == kOptComments) {
    const int r = Lowered(a.comment).compare(Lowered(b.comment));
    return r < 0 ? -1 : (r > 0 ? 1 : 0);
  }
  const double x = OrderKey(a, column), y = OrderKey(b, column);
  return x > y ? 1 : (x < y ? -1 : 0);
}

void SortOptRows(std::vector<OptRow>& rows, int column) {
  // As CompareOptRows orders them, with each row's key made once: the list is sorted again
  // at every new best case of the detailed pass.
  if (column < 0 || column >= kOptColumns) return;
  std::vector<std::size_t> order(rows.size());
  for (std::size_t k = 0; k < order.size(); ++k) order[k] = k;
  if (column == kOptComments) {
    std::vector<std::string> keys(rows.size());
    for (std::size_t k = 0; k < rows.size(); ++k) keys[k] = Lowered(rows[k].comment);
    std::stable_sort(order.begin(), order.end(),
                     [&](std::size_t a, std::size_t b) { return keys[a] < keys[b]; });
  } else {
    std::vector<double> keys(rows.size());
    for (std::size_t k = 0; k < rows.size(); ++k) keys[k] = OrderKey(rows[k], column);
    std::stable_sort(order.begin(), order.end(),
                     [&](std::size_t a, std::size_t b) { return keys[a] < keys[b]; });
  }
  std::vector<OptRow> sorted;
  sorted.reserve(rows.size());
  for (std::size_t k : order) sorted.push_back(std::move(rows[k]));
  rows = std::move(sorted);
}

std::string OptRowsText(const std::vector<std::string>& captions, const std::vector<OptRow>& rows,
                        bool only20) {
  std::string out;
  for (std::size_t k = 0; k < captions.size(); ++k) {
    if (k > 0) out += "; ";
    out += captions[k];
  }
  out += "\r\n";
  const std::size_t n = only20 ? std::min<std::size_t>(20, rows.size()) : rows.size();
  for (std::size_t r = 0; r < n; ++r) {
    for (std::size_t k = 0; k < captions.size() && k < kOptColumns; ++k)
      out += OptCellText(rows[r], static_cast<int>(k)) + "; ";
    out += "\r\n";
  }
  return out;
}

int OptWorkers(int requested) {
  const int cpus = UsableCpus();
  return requested > 0 ? std::min(requested, cpus) : cpus;
}

std::string CheckOptInput(const OptInput& in) {
  if (in.opt.SolveHours && !HourlyLoadCarried(in.loads, in.design.sim)) return kNoHourlyLoadText;
  return {};
}

OptResult RunOptimisation(const OptInput& in, const OptConstraints& c, OptimisationSink& sink,
                          int workers) {
  OptResult r;
  r.error = CheckOptConstraints(c, in.env.gf);
  if (r.error.empty()) r.error = CheckOptInput(in);
  if (!r.error.empty()) return r;
  Search search(in, c, sink, workers > 0 ? workers : OptWorkers(0));
  return search.run();
}

}  // namespace jyx
