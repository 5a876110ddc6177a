#include "dialogs/resistancedialog.h"

#include "forms/smalldialogforms.h"

namespace jyx {

ResistanceDialog::ResistanceDialog(TBTRFormState& fields, const DialogContext& context,
                                   MessageUi& boxes, QWidget* parent)
    : InputDialog(context, true, parent),
      fields_(fields),
      boxes_(boxes),
      ui_(std::make_unique<Ui::BTRForm>()) {
  ui_->setupUi(this);
  connect(ui_->RGGroup, &QButtonGroup::idClicked, this, [this] { enableConstants(); });
}

ResistanceDialog::~ResistanceDialog() = default;

void ResistanceDialog::load() {
  auto& u = *ui_;
  const bool english = context_.mainForm.Englishunits1;
  u.FG->setEnglish(english);
  u.Inter->setEnglish(english);
  u.FG->setValue(fields_.FG);
  u.Inter->setValue(fields_.Inter);
  u.account->setChecked(fields_.account);
  (fields_.RGGroup == 0 ? u.RGCalculate : u.RGConstant)->setChecked(true);
  enableConstants();
  if (!context_.units.UnitResist.empty())
    for (QLabel* l : u.Units) l->setText(QString::fromStdString(context_.units.UnitResist));
}

bool ResistanceDialog::apply() {
  fields_.FG = ui_->FG->value();
  fields_.Inter = ui_->Inter->value();
  fields_.account = ui_->account->isChecked();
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
