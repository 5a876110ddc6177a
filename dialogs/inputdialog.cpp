#include "dialogs/inputdialog.h"

#include <QLabel>

#include "platform/numericfield.h"

namespace jyx {

InputDialog::InputDialog(const DialogContext& context, bool marksChange, QWidget* parent)
    : QDialog(parent), context_(context), marksChange_(marksChange) {}

void InputDialog::done(int r) {
  // Escape or Enter while a field is being typed in: the field reads its text first.
  if (auto* field = qobject_cast<NumericField*>(focusWidget()); field && !field->commit()) return;
  if (apply()) QDialog::done(r);
}

void InputDialog::showEvent(QShowEvent* e) {
  if (marksChange_) context_.projectSaved = false;
  load();
  QDialog::showEvent(e);
}

void InputDialog::showUnit(QLabel* label, const std::string& unit) {
  if (!unit.empty()) label->setText(QString::fromStdString(unit));
}

}  // namespace jyx
