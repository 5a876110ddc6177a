#pragma once
/// @file application.h
/// @brief The application object: every exception that an event handler lets through
/// ends that handler only; the cursor goes back to the arrow and the exception's text
/// is shown, and the program stays in its event loop.

#include <QApplication>

namespace jyx {

class Application : public QApplication {
 public:
  Application(int& argc, char** argv);
  bool notify(QObject* receiver, QEvent* event) override;
};

/// @brief What the application does with an exception that reached it.
void ReportUnhandledException(const char* what);

}  // namespace jyx
