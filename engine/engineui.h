#pragma once
/// @file engineui.h
/// @brief What the engine asks of the windows: message and question boxes, the solve
/// window's labels and the yield to the event loop, trace lines, and the other upward
/// calls of a run. The application implements it with Qt; tests record the calls.
///
/// Every method has a harmless default, so an implementation overrides only what it
/// shows and a new upward call never breaks an existing implementation.

#include <string>

namespace jyx {

enum class MsgKind { Information, Warning, Confirmation, Plain };
enum class MsgButtons { Ok, YesNo, YesCancel, YesNoCancel };
enum class MsgAnswer { Ok, Yes, No, Cancel };

class EngineUi {
 public:
  virtual ~EngineUi() = default;

  /// @brief Shows a message box and returns the button the user pressed.
  /// The default answers Ok for Ok boxes and Yes for questions.
  virtual MsgAnswer messageBox(MsgKind kind, MsgButtons buttons, const std::string& text,
                               const std::string& caption = {});

  /// @brief Information box with OK.
  void inform(const std::string& text) { messageBox(MsgKind::Information, MsgButtons::Ok, text); }
  /// @brief Confirmation box with Yes and No; true when the answer is Yes.
  bool askYesNo(const std::string& text) {
    return messageBox(MsgKind::Confirmation, MsgButtons::YesNo, text) == MsgAnswer::Yes;
  }

  // Solve window ---------------------------------------------------------------
  /// @brief The phase label (the solve window's "Year" label).
  virtual void setSolvePhase(const std::string& /*text*/) {}
  /// @brief The progress label (the solve window's "YearCount" label).
  virtual void setSolveProgress(const std::string& /*text*/) {}
  /// @brief The solve window's caption.
  virtual void setSolveCaption(const std::string& /*text*/) {}
  /// @brief Lets pending window events run (a Stop button may set the cancel flag).
  virtual void processEvents() {}

  // Trace window ---------------------------------------------------------------
  /// @brief Appends one line to the trace window.
  virtual void traceLine(const std::string& /*line*/) {}
  /// @brief Removes all lines of the trace window.
  virtual void traceClear() {}

  // Warning window -------------------------------------------------------------
  virtual void warningClose() {}
  virtual void warningClear() {}
  virtual void warningAdd(const std::string& /*line*/) {}

  // Main window ----------------------------------------------------------------
  /// @brief A line in the main window's log memo.
  virtual void logLine(const std::string& /*line*/) {}
};

/// @brief An implementation that shows nothing and answers every question with Yes.
EngineUi& nullEngineUi();

}  // namespace jyx
