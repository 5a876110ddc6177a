#include "document/dialogcontext.h"

#include "document/documentstate.h"

namespace jyx {

DialogContext DialogContextOf(DocumentState& s) {
  return {s.win.MainForm, s.units, s.text, s.run.ProjectSaved};
}

}  // namespace jyx
