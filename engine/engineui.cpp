#include "engine/engineui.h"

namespace jyx {

MsgAnswer EngineUi::messageBox(MsgKind, MsgButtons buttons, const std::string&,
                               const std::string&) {
  return buttons == MsgButtons::Ok ? MsgAnswer::Ok : MsgAnswer::Yes;
}

EngineUi& nullEngineUi() {
  static EngineUi ui;
  return ui;
}

}  // namespace jyx
