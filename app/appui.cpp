#include "app/appui.h"

#include <QCoreApplication>

#include "app/tracewindow.h"
#include "platform/messageservice.h"

namespace jyx {

AppUi::AppUi()
    : EngineUi(*this, *this, *this, nullUi(), *this, nullUi(), nullUi(), nullUi(), nullUi()) {}

MsgAnswer AppUi::messageBox(MsgKind kind, MsgButtons buttons, const std::string& text,
                            const std::string& caption) {
  return MessageService::instance().show(kind, buttons, text, caption);
}

void AppUi::processEvents() { QCoreApplication::processEvents(); }

void AppUi::traceLine(const std::string& line) {
  if (trace) trace->traceLine(line);
}

void AppUi::traceShow() {
  if (trace) {
    trace->show();
    trace->raise();
  }
}

void AppUi::traceClear() {
  if (trace) trace->traceClear();
}

void AppUi::logLine(const std::string& line) {
  if (onLogLine) onLogLine(line);
}

void AppUi::setStatusMessage(const std::string& text) {
  if (onStatusMessage) onStatusMessage(text);
}

}  // namespace jyx
