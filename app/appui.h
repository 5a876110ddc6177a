#pragma once
/// @file appui.h
/// @brief The main window's side of the engine's upward calls: message boxes through the
/// message service, the yield to the event loop, trace lines into the trace window and
/// the main window's status line and log. The main window shows no warning window, depth
/// chart, optimisation list or result chart of its own: those pieces of its set show
/// nothing (the run windows bring theirs).

#include <functional>
#include <string>

#include "engine/engineui.h"

namespace jyx {

class TraceWindow;

class AppUi : public MessageUi,
              public ProgressUi,
              public TraceUi,
              public StatusUi,
              public EngineUi {
 public:
  AppUi();
  AppUi(const AppUi&) = delete;  // the set refers to this object's pieces
  AppUi& operator=(const AppUi&) = delete;

  MsgAnswer messageBox(MsgKind kind, MsgButtons buttons, const std::string& text,
                       const std::string& caption = {}) override;
  void setSolvePhase(const std::string&) override {}
  void setSolveProgress(const std::string&) override {}
  void setSolveCaption(const std::string&) override {}
  void processEvents() override;
  void traceLine(const std::string& line) override;
  void traceClear() override;
  void traceShow() override;
  void showDateFormatHelp() override {
    if (onDateFormatHelp) onDateFormatHelp();
  }
  void logLine(const std::string& line) override;
  void setStatusMessage(const std::string& text) override;

  TraceWindow* trace = nullptr;
  std::function<void(const std::string&)> onLogLine;
  std::function<void()> onDateFormatHelp;  // the hourly window's date-format help
  std::function<void(const std::string&)> onStatusMessage;
};

}  // namespace jyx
