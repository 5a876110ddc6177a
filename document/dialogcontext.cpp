/*
 * Builds a dialog context referring to the document, which must outlive it.
 */
#include "document/dialogcontext.h"

#include "document/documentstate.h"

namespace jyx {

DialogContext DialogContextOf(DocumentState& s) {
  return {s.win.MainForm, s.env.units, s.env.text, s.flags.ProjectSaved};
}

}  // namespace jyx
