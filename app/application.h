#pragma once
/// @file application.h
/// @brief The application object: every exception that an event handler lets through
/// ends that handler only; the cursor goes back to the arrow and the exception's text
/// is shown, and the program stays in its event loop.

#include <QApplication>

namespace jyx {

class MessageUi;

class Application : public QApplication {
 public:
  Application(int& argc, char** argv);
  bool notify(QObject* receiver, QEvent* event) override;
  /// @brief Where the text of an exception is shown; none: the exception is only ended.
  void setMessages(MessageUi* messages) { messages_ = messages; }

 private:
  MessageUi* messages_ = nullptr;
};

/// @brief What the application does with an exception that reached it.
void ReportUnhandledException(MessageUi& messages, const char* what);

}  // namespace jyx
