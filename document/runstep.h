#pragma once
/// @file runstep.h
/// @brief One run of the document, as every command that runs the design starts it (the
/// solve commands, the optimisation's "apply a row" through them, the peer link, jyxrun):
/// the design made from the window fields by the input transfer and checked against the
/// table of ranges, the run options from
/// the windows, the configuration's tables, the run (Go), the design report when the
/// result calls for one, and the run kept as the document's last run when it ended whole.

#include <optional>
#include <string>

#include "engine/rundriver.h"
#include "studies/optimisation.h"

namespace jyx {

struct DocumentState;

/// @brief Runs the document's design in mode.
///
/// The input transfer (GetInput), the refusal of values outside their ranges
/// (DesignRangesAccepted) and the configuration's tables come first: refused input runs
/// nothing. The report goes into reportFolder when the result calls for one; its path
/// is s.env.paths.ReportPath (empty when this run wrote none). A run that ended whole becomes
/// s.lastRun, with the design, options and environment it ran on, and leaves the depth it
/// settled on and the borehole resistances it used in the design (the project file stores
/// them); after a search that ran to its end the borehole dialog shows its depth. A run
/// that was stopped, answered No or failed changes neither the design nor the last run.
/// @return the result of the run; none when the input or the configuration was refused
std::optional<RunResult> RunDocument(DocumentState& s, RunMode mode,
                                     const std::string& reportFolder);

/// @brief What the optimisation reads of the document s: its design, run options and
/// environment, and the hourly loads of an hourly search (as they were built last).
OptInput OptInputOf(const DocumentState& s);

}  // namespace jyx
