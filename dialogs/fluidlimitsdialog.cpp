#include "dialogs/fluidlimitsdialog.h"

#include "forms/smalldialogforms.h"

namespace jyx {

FluidLimitsDialog::FluidLimitsDialog(EngineState& s, MessageUi& boxes, QWidget* parent)
    : QDialog(parent), s_(s), boxes_(boxes), ui_(std::make_unique<Ui::FluidTconsForm>()) {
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
  u.Includepeakloads->setChecked(s_.sim.include_peak_load);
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
  s_.sim.include_peak_load = f.Includepeakloads;
  return true;
}

void FluidLimitsDialog::done(int r) {
  if (apply()) QDialog::done(r);
}

void FluidLimitsDialog::showEvent(QShowEvent* e) {
  s_.run.ProjectSaved = false;
  load();
  QDialog::showEvent(e);
}

}  // namespace jyx
