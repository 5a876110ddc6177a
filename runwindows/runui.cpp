/*
 * Answers a run's progress, warning and depth-chart calls by passing them to whichever run windows
 * setWindows supplied; progress and warnings also go on to base_'s pieces. Depth-chart points
 * accumulate in chartData_: updateChart only marks them pending, and flushChart hands the whole
 * data to the chart window. A flush happens from processEvents at most every kChartEveryMs, and at
 * once after clearing, after foot text and after a depth result.
 */
#include "runwindows/runui.h"

#include <QCoreApplication>

#include "charts/fluidtempchart.h"
#include "document/documentstate.h"
#include "engine/format.h"
#include "runwindows/solvewindow.h"
#include "runwindows/warningwindow.h"

namespace jyx {

namespace {
QString Q(const std::string& s) { return QString::fromStdString(s); }
}  // namespace

RunUiContext RunUiContextOf(const DocumentState& s) {
  // The context refers to s's members, so it is valid only while s lives.
  return {s.win.MainForm, s.env.text, s.env.units};
}

void RunUi::setSolvePhase(const std::string& text) {
  if (solve_) solve_->setPhase(text);
  base_.runProgress().setSolvePhase(text);
}

void RunUi::setSolveProgress(const std::string& text) {
  if (solve_) solve_->setProgress(text);
  base_.runProgress().setSolveProgress(text);
}

void RunUi::setSolveCaption(const std::string& text) {
  if (solve_) solve_->setRunCaption(text);
  base_.runProgress().setSolveCaption(text);
}

void RunUi::processEvents() {
  // An invalid timer means nothing has been drawn yet, so the first pending update draws at once;
  // later ones wait until 100 ms have passed since the last draw.
  if (chartPending_ && (!chartDrawn_.isValid() || chartDrawn_.elapsed() >= kChartEveryMs))
    flushChart();
  QCoreApplication::processEvents();
  base_.runProgress().processEvents();
}

bool RunUi::stopRequested() {
  // Stop counts when pressed in either the solve window or base_'s progress piece.
  return (solve_ != nullptr && solve_->stopPressed()) || base_.runProgress().stopRequested();
}

void RunUi::warningClose() {
  if (warning_) warning_->hide();
  base_.warningLines().warningClose();
}

void RunUi::warningClear() {
  if (warning_) warning_->clearLines();
  base_.warningLines().warningClear();
}

void RunUi::showInWarningWindow(const std::string& line) {
  if (warning_) {
    warning_->addLine(line);
    // A warning nobody sees warns nobody: the window comes up with its first line.
    if (!warning_->isVisible()) warning_->show();
  }
}

void RunUi::warningAdd(const std::string& line) {
  showInWarningWindow(line);
  base_.warningLines().warningAdd(line);
}

void RunUi::noteAdd(const std::string& line) {
  showInWarningWindow(line);
  base_.warningLines().noteAdd(line);
}

bool RunUi::depthChartVisible() { return chart_ != nullptr && chart_->isVisible(); }

bool RunUi::depthChartLimitGraph() { return chart_ != nullptr && chart_->limitGraph(); }

QPointF RunUi::point(float H, float T) const {
  // Each point is converted into the unit system the main form holds at the time of the call.
  const units::System m = DisplayUnits(context_.mainForm);
  return {ToDisplayLength(m, H), ToDisplayTemperature(m, T)};
}

void RunUi::updateChart() { chartPending_ = true; }

void RunUi::flushChart() {
  if (!chartPending_) return;
  // The pending mark is cleared and the timer restarted even without a chart window, so throttling
  // carries on unchanged.
  chartPending_ = false;
  chartDrawn_.start();
  if (chart_) chart_->setData(chartData_);
}

void RunUi::depthChartClear() {
  // Resets all curves and the foot, then sets the titles in the current units; the flush below
  // empties the chart at once instead of waiting for the timer.
  chartData_ = DepthChartData{};
  chartData_.leftTitle =
      Q(context_.text.Out(Text::FluidTemperature) + " [" + context_.units.UnitTemp + "]");
  chartData_.bottomTitle =
      Q(context_.text.In(InText::Depth) + " [" + context_.units.UnitLength + "]");
  chartData_.rightTitle = ExtractionTitle(context_.text, context_.units);
  updateChart();
  flushChart();
}

void RunUi::depthChartAddMin(float H, float T) {
  chartData_.tmin.append(point(H, T));
  updateChart();
}

void RunUi::depthChartAddMax(float H, float T) {
  chartData_.tmax.append(point(H, T));
  updateChart();
}

void RunUi::depthChartAddMinConstraints(float H1, float H2, float T) {
  // A constraint is drawn as a horizontal segment at temperature T, from depth H1 to H2.
  chartData_.tminConstraint.append(point(H1, T));
  chartData_.tminConstraint.append(point(H2, T));
  updateChart();
}

void RunUi::depthChartAddMaxConstraints(float H1, float H2, float T) {
  chartData_.tmaxConstraint.append(point(H1, T));
  chartData_.tmaxConstraint.append(point(H2, T));
  updateChart();
}

void RunUi::depthChartAddText(const std::vector<std::string>& lines) {
  chartData_.foot.clear();
  for (const std::string& l : lines) chartData_.foot << Q(l);
  updateChart();
  flushChart();
}

void RunUi::depthChartAddH(bool found, float H, float T1, float T2,
                           const std::vector<std::string>& lines) {
  if (found) {
    // A found depth is drawn as a vertical segment at H from T1 to T2; unlike depthChartAddText,
    // the lines are appended to the existing foot rather than replacing it.
    chartData_.depth.append(point(H, T1));
    chartData_.depth.append(point(H, T2));
  }
  for (const std::string& l : lines) chartData_.foot << Q(l);
  updateChart();
  flushChart();
}

}  // namespace jyx
