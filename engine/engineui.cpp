/*
 * Holds the one shared NullUi, made on first use, and its fixed message-box answers.
 */
#include "engine/engineui.h"

namespace jyx {

MsgAnswer NullUi::messageBox(MsgKind, MsgButtons buttons, const std::string&, const std::string&) {
  return buttons == MsgButtons::Ok ? MsgAnswer::Ok : MsgAnswer::Yes;
}

NullUi& nullUi() {
  static NullUi ui;
  return ui;
}

EngineUi& nullEngineUi() { return nullUi(); }

}  // namespace jyx
