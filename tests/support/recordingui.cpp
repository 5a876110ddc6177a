/*
 * Keeps each call the engine makes to the recorder in its public fields, and answers message boxes
 * from the scripted answers queue.
 */
#include "tests/support/recordingui.h"

#include "engine/texttables.h"

namespace jyx::test {

MsgAnswer RecordingUi::messageBox(MsgKind kind, MsgButtons buttons, const std::string& text,
                                  const std::string&) {
  boxes.push_back({kind, buttons, text});
  // The hook runs after the box is recorded, so it already finds this box in boxes.
  if (onMessageBox) onMessageBox();
  // Boxes with only an Ok button never consume a scripted answer; only questions take from the
  // queue.
  if (buttons == MsgButtons::Ok) return MsgAnswer::Ok;
  if (answers.empty()) return MsgAnswer::Yes;
  MsgAnswer a = answers.front();
  answers.pop_front();
  return a;
}

void RecordingUi::applyUnitLabels(const TUnitLabels& labels) {
  ++unitLabelApplications;
  lastUnitFlowLabel = labels.UnitFlow;
}

void RecordingUi::processEvents() {
  ++eventsProcessed;
  if (onProcessEvents) onProcessEvents();
}

// Empties every chart series but keeps chartVisible, chartLimitGraph and the count of clears.
void RecordingUi::depthChartClear() {
  ++chartClears;
  chartMin.clear();
  chartMax.clear();
  chartMinConstraints.clear();
  chartMaxConstraints.clear();
  chartFoot.clear();
  chartResults.clear();
}

void RecordingUi::depthChartAddH(bool found, float H, float T1, float T2,
                                 const std::vector<std::string>& lines) {
  chartResults.push_back({found, H, T1, T2});
  // Appends to the footer, unlike depthChartAddText, which replaces it.
  chartFoot.insert(chartFoot.end(), lines.begin(), lines.end());
}

void RecordingUi::clearResultChart() {
  ++resultChartClears;
  resultSeries.clear();
}

void RecordingUi::resetOptimisationWindow() { ++optimisationResets; }

std::vector<std::string> RecordingUi::boxTexts() const {
  std::vector<std::string> t;
  for (const auto& b : boxes) t.push_back(b.text);
  return t;
}

}  // namespace jyx::test
