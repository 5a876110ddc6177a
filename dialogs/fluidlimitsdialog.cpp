#include "dialogs/fluidlimitsdialog.h"

#include "forms/smalldialogforms.h"
#include "platform/numericfield.h"

namespace jyx {

FluidLimitsDialog::FluidLimitsDialog(TFluidTconsFormState& fields, const DialogContext& context,
                                     MessageUi& boxes, QWidget* parent)
    : InputDialog(context, true, parent),
      fields_(fields),
      boxes_(boxes),
      ui_(std::make_unique<Ui::FluidTconsForm>()) {
  ui_->setupUi(this);
  setModal(false);
  // Open beside the other windows: every change is in the fields at once, where the input
  // transfer of a run started meanwhile takes it.
  auto take = [this] {
    if (loading_) return;
    TFluidTconsFormState& f = fields_;
    f.Tfluidmin = ui_->Tfluidmin->value();
    f.Tfluidmax = ui_->Tfluidmax->value();
    f.Includepeakloads = ui_->Includepeakloads->isChecked();
    context_.projectSaved = false;
  };
  connect(ui_->Tfluidmin, &NumericField::valueChanged, this, take);
  connect(ui_->Tfluidmax, &NumericField::valueChanged, this, take);
  connect(ui_->Includepeakloads, &QCheckBox::toggled, this, take);
}

FluidLimitsDialog::~FluidLimitsDialog() = default;

void FluidLimitsDialog::load() {
  auto& u = *ui_;
  loading_ = true;
  const bool english = context_.mainForm.Englishunits1;
  u.Tfluidmin->setEnglish(english);
  u.Tfluidmax->setEnglish(english);
  u.Tfluidmin->setValue(fields_.Tfluidmin);
  u.Tfluidmax->setValue(fields_.Tfluidmax);
  u.Includepeakloads->setChecked(fields_.Includepeakloads);
  if (!context_.units.UnitTemp.empty())
    for (QLabel* l : u.Units) l->setText(QString::fromStdString(context_.units.UnitTemp));
  loading_ = false;
}

void FluidLimitsDialog::focusFirstField() {
  ui_->Tfluidmin->setFocus(Qt::OtherFocusReason);
  ui_->Tfluidmin->selectAll();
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
