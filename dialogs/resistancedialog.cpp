#include "dialogs/resistancedialog.h"

#include "forms/smalldialogforms.h"

namespace jyx {

ResistanceDialog::ResistanceDialog(DocumentState& s, MessageUi& boxes, QWidget* parent)
    : InputDialog(s, true, parent), boxes_(boxes), ui_(std::make_unique<Ui::BTRForm>()) {
  ui_->setupUi(this);
  connect(ui_->RGGroup, &QButtonGroup::idClicked, this, [this] { enableConstants(); });
}

ResistanceDialog::~ResistanceDialog() = default;

void ResistanceDialog::load() {
  auto& u = *ui_;
  const bool english = s_.win.MainForm.Englishunits1;
  u.FG->setEnglish(english);
  u.Inter->setEnglish(english);
  u.FG->setValue(s_.win.BTRForm.FG);
  u.Inter->setValue(s_.win.BTRForm.Inter);
  u.account->setChecked(s_.win.BTRForm.account);
  (s_.win.BTRForm.RGGroup == 0 ? u.RGCalculate : u.RGConstant)->setChecked(true);
  enableConstants();
  if (!s_.units.UnitResist.empty())
    for (QLabel* l : u.Units) l->setText(QString::fromStdString(s_.units.UnitResist));
}

bool ResistanceDialog::apply() {
  s_.win.BTRForm.FG = ui_->FG->value();
  s_.win.BTRForm.Inter = ui_->Inter->value();
  s_.win.BTRForm.account = ui_->account->isChecked();
  s_.win.BTRForm.RGGroup = ui_->RGGroup->checkedId() == 0 ? 0 : 1;
  return true;
}

void ResistanceDialog::enableConstants() {
  // The given values stay in their fields while they are not used.
  const bool constant = ui_->RGGroup->checkedId() == 1;
  ui_->FG->setEnabled(constant);
  ui_->Inter->setEnabled(constant);
}

}  // namespace jyx
