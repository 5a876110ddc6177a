#include "dialogs/inputdialog.h"

#include "document/documentstate.h"
#include "platform/numericfield.h"

namespace jyx {

InputDialog::InputDialog(DocumentState& s, bool marksChange, QWidget* parent)
    : QDialog(parent), s_(s), marksChange_(marksChange) {}

void InputDialog::done(int r) {
  // Escape or Enter while a field is being typed in: the field reads its text first.
  if (auto* field = qobject_cast<NumericField*>(focusWidget()); field && !field->commit()) return;
  if (apply()) QDialog::done(r);
}

void InputDialog::showEvent(QShowEvent* e) {
  if (marksChange_) s_.run.ProjectSaved = false;
  load();
  QDialog::showEvent(e);
}

}  // namespace jyx
