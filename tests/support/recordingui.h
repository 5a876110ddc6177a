#pragma once
// An EngineUi for tests: it keeps every upward call and answers questions from a
// script, so no test ever blocks on a box.

#include <deque>
#include <functional>
#include <string>
#include <vector>

#include "engine/engineui.h"

namespace jyx::test {

class RecordingUi : public EngineUi {
 public:
  struct Box {
    MsgKind kind;
    MsgButtons buttons;
    std::string text;
  };

  std::vector<Box> boxes;
  std::vector<std::string> trace;
  std::vector<std::string> phases;
  std::vector<std::string> progress;
  std::vector<std::string> captions;
  std::vector<std::string> warnings;
  std::vector<std::string> log;
  int eventsProcessed = 0;
  int warningCloses = 0;

  /// Answers for the next questions, in order; when empty, questions get Yes.
  std::deque<MsgAnswer> answers;
  /// Called on every processEvents (for example to press Stop in the middle of a run).
  std::function<void()> onProcessEvents;

  MsgAnswer messageBox(MsgKind kind, MsgButtons buttons, const std::string& text,
                       const std::string& caption = {}) override;
  void setSolvePhase(const std::string& t) override { phases.push_back(t); }
  void setSolveProgress(const std::string& t) override { progress.push_back(t); }
  void setSolveCaption(const std::string& t) override { captions.push_back(t); }
  void processEvents() override;
  void traceLine(const std::string& l) override { trace.push_back(l); }
  void traceClear() override { trace.clear(); }
  void warningClose() override { ++warningCloses; }
  void warningClear() override { warnings.clear(); }
  void warningAdd(const std::string& l) override { warnings.push_back(l); }
  void logLine(const std::string& l) override { log.push_back(l); }

  /// Texts of all boxes shown so far.
  std::vector<std::string> boxTexts() const;
};

}  // namespace jyx::test
