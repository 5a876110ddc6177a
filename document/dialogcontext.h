#pragma once
/// @file dialogcontext.h
/// @brief What an input dialog reads of the document beside its own form: the unit system
/// its fields are in, the unit captions, the language texts and the project's saved mark,
/// which showing a dialog that edits the design clears. The program and the tests make it
/// from the document; a dialog gets it with its own form and never the whole document.

#include "document/forms/mainformstate.h"
#include "engine/texttables.h"

namespace jyx {

struct DocumentState;

struct DialogContext {
  const TMainFormState& mainForm;  // the unit system of the fields (Englishunits1)
  const TUnitLabels& units;        // the unit captions in force
  const TTextTables& text;         // the language texts
  bool& projectSaved;              // the project's saved mark
};

/// @brief The context of the input dialogs of document s (refers to s).
DialogContext DialogContextOf(DocumentState& s);

}  // namespace jyx
