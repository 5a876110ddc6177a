/// @file trace.cpp
/// @brief Trace lines for the trace window.

#include "engine/trace.h"

#include "engine/format.h"
#include "engine/textutil.h"

namespace jyx {

void Ds(EngineUi& ui, const std::string& s) { ui.traceLine(s); }

void Di(EngineUi& ui, std::int32_t i) { ui.traceLine(IntText(i)); }

void Dr(EngineUi& ui, float r) { ui.traceLine(FormatNumber(r, true)); }

void Dsr(EngineUi& ui, const std::string& s, float r) {
  ui.traceLine(s + " " + FormatNumber(r, true));
}

void DClear(EngineUi& ui) { ui.traceClear(); }

}  // namespace jyx
