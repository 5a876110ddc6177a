#include "tests/support/recordingui.h"

namespace jyx::test {

MsgAnswer RecordingUi::messageBox(MsgKind kind, MsgButtons buttons, const std::string& text,
                                  const std::string&) {
  boxes.push_back({kind, buttons, text});
  if (buttons == MsgButtons::Ok) return MsgAnswer::Ok;
  if (answers.empty()) return MsgAnswer::Yes;
  MsgAnswer a = answers.front();
  answers.pop_front();
  return a;
}

void RecordingUi::processEvents() {
  ++eventsProcessed;
  if (onProcessEvents) onProcessEvents();
}

std::vector<std::string> RecordingUi::boxTexts() const {
  std::vector<std::string> t;
  for (const auto& b : boxes) t.push_back(b.text);
  return t;
}

}  // namespace jyx::test
