/*
 * Catches any exception that escapes event delivery and reports it through the message service
 * when one is set, so the event loop keeps running.
 */
#include "app/application.h"

#include <exception>
#include <string>

#include "platform/messageservice.h"

namespace jyx {

Application::Application(int& argc, char** argv) : QApplication(argc, argv) {}

void ReportUnhandledException(MessageUi& messages, const char* what) {
  while (QApplication::overrideCursor()) QApplication::restoreOverrideCursor();
  messages.messageBox(MsgKind::Warning, MsgButtons::Ok, what && *what ? what : "Unknown error");
}

bool Application::notify(QObject* receiver, QEvent* event) {
  try {
    return QApplication::notify(receiver, event);
  } catch (const std::exception& e) {
    if (messages_) ReportUnhandledException(*messages_, e.what());
  } catch (...) {
    if (messages_) ReportUnhandledException(*messages_, nullptr);
  }
  return false;
}

}  // namespace jyx
