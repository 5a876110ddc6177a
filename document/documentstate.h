#pragma once
/// @file documentstate.h
/// @brief The project document as the program holds it: the current design with what a
/// run reads and what the windows show of its result (EngineState), and the window fields
/// (`win`) from which the input transfer fills the design. The application owns one;
/// tests make as many as they like. The engine sees only the EngineState part.

#include "document/windowstate.h"
#include "engine/enginestate.h"

namespace jyx {

struct DocumentState : EngineState {
  TWindowState win;
};

}  // namespace jyx
