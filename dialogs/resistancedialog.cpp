/*
 * Binds the two given-resistance fields to their unit rows, loads them and the two switches from
 * the dialog's fields, and writes them back on apply. The radio group's choice enables the two
 * resistance edits only when given values are chosen (id 1), and each click re-evaluates it.
 */
#include "dialogs/resistancedialog.h"

#include <array>

#include "dialogs/fieldbinding.h"
#include "forms/smalldialogforms.h"

namespace jyx {

namespace {

/// The dialog's fields and the rows they show.
std::array<BoundField<TBTRFormState>, 2> ResistanceFields(Ui::BTRForm& u) {
  // Built anew at each call, so setup, load and store all see the same pairing of window-state
  // member and unit caption row: FG with Units[0], Inter with Units[1].
  return {Bind<&TWindowState::BTRForm, &TBTRFormState::FG>(u.FG, u.Units[0]),
          Bind<&TWindowState::BTRForm, &TBTRFormState::Inter>(u.Inter, u.Units[1])};
}

}  // namespace

ResistanceDialog::ResistanceDialog(TBTRFormState& fields, const DialogContext& context,
                                   MessageUi& boxes, QWidget* parent)
    : InputDialog(context, true, parent),
      fields_(fields),
      boxes_(boxes),
      ui_(std::make_unique<Ui::BTRForm>()) {
  ui_->setupUi(this);
  SetUpFields<TBTRFormState>(ResistanceFields(*ui_));
  connect(ui_->RGGroup, &QButtonGroup::idClicked, this, [this] { enableConstants(); });
}

ResistanceDialog::~ResistanceDialog() = default;

void ResistanceDialog::load() {
  auto& u = *ui_;
  LoadFields<TBTRFormState>(ResistanceFields(u), fields_, context_.mainForm.Englishunits1);
  u.account->setChecked(fields_.account);
  (fields_.RGGroup == 0 ? u.RGCalculate : u.RGConstant)->setChecked(true);
  // Needed after the check above, because setChecked does not emit idClicked, so the enabled state
  // would otherwise stay as the last click left it.
  enableConstants();
}

bool ResistanceDialog::apply() {
  StoreFields<TBTRFormState>(ResistanceFields(*ui_), fields_);
  fields_.account = ui_->account->isChecked();
  // Any id other than 0, including -1 when no button is checked, is stored as 1.
  fields_.RGGroup = ui_->RGGroup->checkedId() == 0 ? 0 : 1;
  return true;
}

void ResistanceDialog::enableConstants() {
  // The given values stay in their fields while they are not used.
  const bool constant = ui_->RGGroup->checkedId() == 1;
  ui_->FG->setEnabled(constant);
  ui_->Inter->setEnabled(constant);
}

}  // namespace jyx
