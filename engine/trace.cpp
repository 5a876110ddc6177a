/// @file trace.cpp
/// @brief Trace lines for the trace window.

#include "engine/trace.h"

#include "engine/format.h"
#include "engine/textutil.h"

namespace jyx {

// Each helper adds exactly one line through ui.traceLines(), and DClear removes them all.
void Ds(const EngineUi& ui, const std::string& s) { ui.traceLines().traceLine(s); }

// The int32 widens to IntText's int64 with no change in value.
void Di(const EngineUi& ui, std::int32_t i) { ui.traceLines().traceLine(IntText(i)); }

void Dr(const EngineUi& ui, float r) { ui.traceLines().traceLine(FormatNumber(r, true)); }

// The text and the number are joined by a single space on one line.
void Dsr(const EngineUi& ui, const std::string& s, float r) {
  ui.traceLines().traceLine(s + " " + FormatNumber(r, true));
}

void DClear(const EngineUi& ui) { ui.traceLines().traceClear(); }

}  // namespace jyx
