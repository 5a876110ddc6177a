#include "app/appui.h"

#include <QCoreApplication>

#include "app/tracewindow.h"
#include "platform/messageservice.h"
#include "studies/costs.h"

namespace jyx {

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

namespace jyx {

void AppUi::calcCosts(EngineState& s, std::int32_t config, std::int32_t numbh, float thisB) {
  CalcCosts(s, config, numbh, thisB);
}

}  // namespace jyx
