#include "app/application.h"

#include <exception>
#include <string>

#include "platform/messageservice.h"

namespace jyx {

Application::Application(int& argc, char** argv) : QApplication(argc, argv) {}

void ReportUnhandledException(const char* what) {
  while (QApplication::overrideCursor()) QApplication::restoreOverrideCursor();
  MessageService::instance().show(MsgKind::Warning, MsgButtons::Ok,
                                  what && *what ? what : "Unknown error");
}

bool Application::notify(QObject* receiver, QEvent* event) {
  try {
    return QApplication::notify(receiver, event);
  } catch (const std::exception& e) {
    ReportUnhandledException(e.what());
  } catch (...) {
    ReportUnhandledException(nullptr);
  }
  return false;
}

}  // namespace jyx
