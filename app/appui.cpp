/*
 * Forwards the engine's upward calls to the main window. Trace output goes to the trace window,
 * log and status text go to callbacks, and optimisation and chart calls go to windows set later.
 * Each forward does nothing while its target is null or unset.
 */
#include "app/appui.h"

#include <QCoreApplication>

#include "app/tracewindow.h"

namespace jyx {

// The object serves several pieces of the engine's set itself, and the pieces it does not serve
// come from nullUi().
AppUi::AppUi(MessageUi& messages)
    : EngineUi(messages, *this, *this, nullUi(), *this, nullUi(), nullUi(), *this, *this) {}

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

// With onStatusText set, the lead stays a Text so the receiver can render it again later.
// Otherwise the already rendered leadText is joined once.
void AppUi::setStatusText(Text lead, const std::string& leadText, const std::string& tail) {
  if (onStatusText)
    onStatusText(lead, tail);
  else if (onStatusMessage)
    onStatusMessage(StatusTextShown(leadText, tail));
}

void AppUi::resetOptimisationWindow() {
  if (optimisationWindow) optimisationWindow->resetOptimisationWindow();
}

void AppUi::setOptimizationPhase(const std::string& text) {
  if (optimisationWindow) optimisationWindow->setOptimizationPhase(text);
}

void AppUi::clearResultChart() {
  if (resultCharts) resultCharts->clearResultChart();
}

void AppUi::addResultSeries(const ResultSeries& series) {
  if (resultCharts) resultCharts->addResultSeries(series);
}

}  // namespace jyx
