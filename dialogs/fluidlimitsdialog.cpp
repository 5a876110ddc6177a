#include "dialogs/fluidlimitsdialog.h"

#include "forms/smalldialogforms.h"

namespace jyx {

FluidLimitsDialog::FluidLimitsDialog(DocumentState& s, MessageUi& boxes, QWidget* parent)
    : InputDialog(s, true, parent), boxes_(boxes), ui_(std::make_unique<Ui::FluidTconsForm>()) {
  ui_->setupUi(this);
}

FluidLimitsDialog::~FluidLimitsDialog() = default;

void FluidLimitsDialog::load() {
  auto& u = *ui_;
  const bool english = s_.win.MainForm.Englishunits1;
  u.Tfluidmin->setEnglish(english);
  u.Tfluidmax->setEnglish(english);
  u.Tfluidmin->setValue(s_.win.FluidTconsForm.Tfluidmin);
  u.Tfluidmax->setValue(s_.win.FluidTconsForm.Tfluidmax);
  u.Includepeakloads->setChecked(s_.win.FluidTconsForm.Includepeakloads);
  if (!s_.units.UnitTemp.empty())
    for (QLabel* l : u.Units) l->setText(QString::fromStdString(s_.units.UnitTemp));
}

bool FluidLimitsDialog::apply() {
  TFluidTconsFormState& f = s_.win.FluidTconsForm;
  f.Tfluidmin = ui_->Tfluidmin->value();
  f.Tfluidmax = ui_->Tfluidmax->value();
  f.Includepeakloads = ui_->Includepeakloads->isChecked();
  if (!(f.Tfluidmax > f.Tfluidmin)) {
    boxes_.inform("Tmax must be larger than Tmin");
    return false;
  }
  return true;
}

}  // namespace jyx
