#pragma once
/// @file runstep.h
/// @brief One run of the document, as every command that runs the design starts it (the
/// solve commands, the optimisation's "apply a row" through them, the peer link, jyxrun),
/// and the one preparation of every run and of the optimisation: the design made from the
/// window fields by the input transfer and checked against the table of ranges, the warning
/// window closed, the run options from the windows and the configuration's tables. Then the
/// run (Go), the design report when the result calls for one, and the run kept as the
/// document's last run when it ended whole.

#include <memory>
#include <optional>
#include <string>
#include <utility>

#include "engine/rundriver.h"
#include "studies/optimisation.h"

namespace jyx {

struct DocumentState;

/// @brief A document prepared for a run by PrepareRun: the only way to a run of it.
class PreparedRun {
 public:
  DocumentState& document() const { return *s_; }
  /// The document's design as it was before the preparation.
  const TDesign& designBefore() const { return before_; }

 private:
  PreparedRun(DocumentState& s, TDesign before) : s_(&s), before_(std::move(before)) {}
  DocumentState* s_;
  TDesign before_;
  friend std::optional<PreparedRun> PrepareRun(DocumentState& s);
};

/// @brief Prepares the document s for a run or an optimisation: the input transfer
/// (GetInput), the refusal of values outside their ranges (DesignRangesAccepted), the
/// warning window closed, the run options from the windows (s.opt) and the selected
/// configuration's tables (LoadConfigGfunc). Refused input is said by a message and
/// prepares nothing further.
/// @return s prepared; none when the input or the configuration was refused
std::optional<PreparedRun> PrepareRun(DocumentState& s);

/// @brief Runs the prepared document in mode.
///
/// The report goes into reportFolder when the result calls for one; its path is
/// s.env.paths.ReportPath (empty when this run wrote none). A run that ended whole becomes
/// s.lastRun, with the design, options and environment it ran on, and leaves the depth it
/// settled on and the borehole resistances it used in the design (the project file stores
/// them); after a search that found a depth the borehole dialog shows it. A search that
/// found no depth leaves the design as it was before the preparation (its resistances,
/// the configuration's name) and the dialogs as they were. A run that was stopped,
/// answered No or failed changes neither the design nor the last run.
/// @return the result of the run
RunResult RunPrepared(const PreparedRun& p, RunMode mode, const std::string& reportFolder);

/// @brief Prepares the document's design (PrepareRun) and runs it in mode (RunPrepared).
/// @return the result of the run; none when the input or the configuration was refused
std::optional<RunResult> RunDocument(DocumentState& s, RunMode mode,
                                     const std::string& reportFolder);

/// @brief What the optimisation reads of the document s: its design, run options and
/// environment, and the hourly loads of an hourly search (as they were built last).
OptInput OptInputOf(const DocumentState& s);

}  // namespace jyx
