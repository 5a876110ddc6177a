#pragma once
/// @file documentstate.h
/// @brief The project document as the program holds it: the current design with what a
/// run reads (EngineState), the window fields (`win`) from which the input transfer fills
/// the design, and the last run that ended whole (`lastRun`), which everything that shows
/// or exports a run reads. The application owns one; tests make as many as they like. The
/// engine sees only the EngineState part.

#include <optional>

#include "document/windowstate.h"
#include "engine/enginestate.h"
#include "engine/keptrun.h"

namespace jyx {

struct DocumentState : EngineState {
  TWindowState win;
  /// The last run that ended whole, with the design, options and environment it ran on;
  /// none after New or Open, and none before the first run.
  std::optional<KeptRun> lastRun;
};

}  // namespace jyx
