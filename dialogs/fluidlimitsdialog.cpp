#include "dialogs/fluidlimitsdialog.h"

#include "forms/smalldialogforms.h"

namespace jyx {

FluidLimitsDialog::FluidLimitsDialog(TFluidTconsFormState& fields, const DialogContext& context,
                                     MessageUi& boxes, QWidget* parent)
    : InputDialog(context, true, parent),
      fields_(fields),
      boxes_(boxes),
      ui_(std::make_unique<Ui::FluidTconsForm>()) {
  ui_->setupUi(this);
}

FluidLimitsDialog::~FluidLimitsDialog() = default;

void FluidLimitsDialog::load() {
  auto& u = *ui_;
  const bool english = context_.mainForm.Englishunits1;
  u.Tfluidmin->setEnglish(english);
  u.Tfluidmax->setEnglish(english);
  u.Tfluidmin->setValue(fields_.Tfluidmin);
  u.Tfluidmax->setValue(fields_.Tfluidmax);
  u.Includepeakloads->setChecked(fields_.Includepeakloads);
  if (!context_.units.UnitTemp.empty())
    for (QLabel* l : u.Units) l->setText(QString::fromStdString(context_.units.UnitTemp));
}

bool FluidLimitsDialog::apply() {
  TFluidTconsFormState& f = fields_;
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
