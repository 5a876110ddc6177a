#include "dialogs/fluidlimitsdialog.h"

#include "forms/smalldialogforms.h"
#include "platform/numericfield.h"

namespace jyx {

FluidLimitsDialog::FluidLimitsDialog(DocumentState& s, MessageUi& boxes, QWidget* parent)
    : InputDialog(s, true, parent), boxes_(boxes), ui_(std::make_unique<Ui::FluidTconsForm>()) {
  ui_->setupUi(this);
  setModal(false);
  // Open beside the other windows: every change is in the fields at once, where the input
  // transfer of a run started meanwhile takes it.
  auto take = [this] {
    if (loading_) return;
    TFluidTconsFormState& f = s_.win.FluidTconsForm;
    f.Tfluidmin = ui_->Tfluidmin->value();
    f.Tfluidmax = ui_->Tfluidmax->value();
    f.Includepeakloads = ui_->Includepeakloads->isChecked();
    s_.run.ProjectSaved = false;
  };
  connect(ui_->Tfluidmin, &NumericField::valueChanged, this, take);
  connect(ui_->Tfluidmax, &NumericField::valueChanged, this, take);
  connect(ui_->Includepeakloads, &QCheckBox::toggled, this, take);
}

FluidLimitsDialog::~FluidLimitsDialog() = default;

void FluidLimitsDialog::load() {
  auto& u = *ui_;
  loading_ = true;
  const bool english = s_.win.MainForm.Englishunits1;
  u.Tfluidmin->setEnglish(english);
  u.Tfluidmax->setEnglish(english);
  u.Tfluidmin->setValue(s_.win.FluidTconsForm.Tfluidmin);
  u.Tfluidmax->setValue(s_.win.FluidTconsForm.Tfluidmax);
  u.Includepeakloads->setChecked(s_.win.FluidTconsForm.Includepeakloads);
  if (!s_.units.UnitTemp.empty())
    for (QLabel* l : u.Units) l->setText(QString::fromStdString(s_.units.UnitTemp));
  loading_ = false;
  focusFirstField();
}

void FluidLimitsDialog::focusFirstField() {
  ui_->Tfluidmin->setFocus(Qt::OtherFocusReason);
  ui_->Tfluidmin->selectAll();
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
