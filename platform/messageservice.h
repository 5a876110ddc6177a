#pragma once
/// @file messageservice.h
/// @brief The one service through which the program shows message and question boxes.
/// The program shows modal QMessageBoxes; a test switches the service to scripted mode,
/// in which every box is recorded and answered from a queue, so no test ever blocks.

#include <deque>
#include <string>
#include <vector>

#include "engine/engineui.h"

class QWidget;

namespace jyx {

class MessageService {
 public:
  struct Box {
    MsgKind kind;
    MsgButtons buttons;
    std::string text;
    std::string caption;
  };

  /// @brief Shows a box (or, scripted, records it and takes the next answer).
  /// @param text the message, UTF-8
  /// @param caption the box's title; empty: the application's name
  /// @return the button pressed; closing a question box counts as its No or Cancel
  MsgAnswer show(MsgKind kind, MsgButtons buttons, const std::string& text,
                 const std::string& caption = {});

  /// @brief Scripted mode: boxes are recorded and answered from answers(); a question
  /// without a queued answer gets Yes, an OK box gets Ok.
  void setScripted(bool on) { scripted_ = on; }
  bool scripted() const { return scripted_; }
  /// @brief Queues answers for the next questions (scripted mode).
  void queueAnswers(std::initializer_list<MsgAnswer> a) { answers_.insert(answers_.end(), a); }
  /// @brief Forgets the recorded boxes and the queued answers.
  void reset() {
    shown_.clear();
    answers_.clear();
  }
  const std::vector<Box>& shown() const { return shown_; }
  std::size_t pendingAnswers() const { return answers_.size(); }

  /// @brief The parent window of the boxes (the main window); may be null.
  void setParentWindow(QWidget* w) { parent_ = w; }

 private:
  bool scripted_ = false;
  std::deque<MsgAnswer> answers_;
  std::vector<Box> shown_;
  QWidget* parent_ = nullptr;
};

}  // namespace jyx
