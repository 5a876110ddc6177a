#pragma once
/// @file appui.h
/// @brief The windows' side of the engine's upward calls: message boxes through the
/// message service, trace lines into the trace window, the main window's status line
/// and log, and the yield to the event loop.

#include <functional>
#include <string>

#include "engine/engineui.h"

namespace jyx {

class TraceWindow;

class AppUi : public EngineUi {
 public:
  MsgAnswer messageBox(MsgKind kind, MsgButtons buttons, const std::string& text,
                       const std::string& caption = {}) override;
  void processEvents() override;
  void traceLine(const std::string& line) override;
  void traceClear() override;
  void traceShow() override;
  void showDateFormatHelp() override {
    if (onDateFormatHelp) onDateFormatHelp();
  }
  void logLine(const std::string& line) override;
  void setStatusMessage(const std::string& text) override;
  /// @brief The cost of a field from the cost window's data.
  void calcCosts(EngineState& s, std::int32_t config, std::int32_t numbh, float thisB) override;

  TraceWindow* trace = nullptr;
  std::function<void(const std::string&)> onLogLine;
  std::function<void()> onDateFormatHelp;  // the hourly window's date-format help
  std::function<void(const std::string&)> onStatusMessage;
};

}  // namespace jyx
