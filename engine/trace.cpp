/// @file trace.cpp
/// @brief Trace lines for the trace window.

#include "engine/trace.h"

#include <charconv>

#include "engine/format.h"

namespace jyx {

void Ds(const EngineUi& ui, const std::string& s) { ui.traceLines().traceLine(s); }

void Di(const EngineUi& ui, std::int32_t i) {
  char buf[16];
  const auto res = std::to_chars(buf, buf + sizeof buf, i);
  ui.traceLines().traceLine(std::string(buf, res.ptr));
}

void Dr(const EngineUi& ui, float r) { ui.traceLines().traceLine(FormatNumber(r, true)); }

void Dsr(const EngineUi& ui, const std::string& s, float r) {
  ui.traceLines().traceLine(s + " " + FormatNumber(r, true));
}

void DClear(const EngineUi& ui) { ui.traceLines().traceClear(); }

}  // namespace jyx
