#pragma once
/// @file messageservice.h
/// @brief The two implementations of the message boxes (MessageUi, engine/engineui.h) that
/// the engine and the windows share: the program's shows modal QMessageBoxes; a test's
/// records every box and answers it from a queue, so no test ever blocks.

#include <deque>
#include <functional>
#include <string>
#include <vector>

#include "engine/engineui.h"

class QWidget;

namespace jyx {

/// The program's boxes: modal, above the window the user works in.
class MessageBoxService : public MessageUi {
 public:
  MsgAnswer messageBox(MsgKind kind, MsgButtons buttons, const std::string& text,
                       const std::string& caption = {}) override;
  /// @brief The parent window of the boxes (the main window); may be null.
  void setParentWindow(QWidget* w) { parent_ = w; }

 private:
  QWidget* parent_ = nullptr;
};

/// Scripted boxes: each is recorded and answered from the queue; a question without a
/// queued answer gets Yes, an OK box gets Ok.
class ScriptedMessageService : public MessageUi {
 public:
  struct Box {
    MsgKind kind;
    MsgButtons buttons;
    std::string text;
    std::string caption;
  };

  MsgAnswer messageBox(MsgKind kind, MsgButtons buttons, const std::string& text,
                       const std::string& caption = {}) override;
  /// @brief Queues answers for the next questions (scripted mode).
  void queueAnswers(std::initializer_list<MsgAnswer> a) { answers_.insert(answers_.end(), a); }
  /// @brief Forgets the recorded boxes and the queued answers.
  void reset() {
    shown_.clear();
    answers_.clear();
    onShown_ = {};
  }
  /// @brief Runs f as each box comes up (what the windows behind it show then).
  void whenShown(std::function<void(const Box&)> f) { onShown_ = std::move(f); }
  const std::vector<Box>& shown() const { return shown_; }
  std::size_t pendingAnswers() const { return answers_.size(); }

 private:
  std::deque<MsgAnswer> answers_;
  std::vector<Box> shown_;
  std::function<void(const Box&)> onShown_;
};

}  // namespace jyx
