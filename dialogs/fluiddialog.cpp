#include "dialogs/fluiddialog.h"

#include "dialogs/pickerdialog.h"
#include "forms/smalldialogforms.h"

namespace jyx {

FluidDialog::FluidDialog(THCFFormState& fields, const DialogContext& context, MessageUi& boxes,
                         PickerDialog* picker, QWidget* parent)
    : InputDialog(context, true, parent),
      fields_(fields),
      picker_(picker),
      boxes_(boxes),
      ui_(std::make_unique<Ui::HCFForm>()) {
  ui_->setupUi(this);
  connect(ui_->BitBtn2, &QToolButton::clicked, this, [this] {
    if (!picker_) return;
    storeFields();
    picker_->pickdata(PickKind::Fluid, this, ui_->BitBtn2);
  });
}

FluidDialog::~FluidDialog() {
  if (picker_) picker_->release(this);
}

void FluidDialog::load() {
  const bool english = context_.mainForm.Englishunits1;
  auto& u = *ui_;
  for (NumericField* n : {u.TC, u.SHC, u.Dens, u.Visc, u.FP}) n->setEnglish(english);
  picked(PickKind::Fluid);
  const TUnitLabels& l = context_.units;
  showUnits(u.Units, {&l.UnitCond, &l.UnitSpecHeat, &l.UnitDensity, &l.UnitVisc, &l.UnitTemp});
}

void FluidDialog::storeFields() {
  THCFFormState& f = fields_;
  f.TC = ui_->TC->value();
  f.SHC = ui_->SHC->value();
  f.Dens = ui_->Dens->value();
  f.Visc = ui_->Visc->value();
  f.FP = ui_->FP->value();
}

bool FluidDialog::apply() {
  storeFields();
  if (picker_) picker_->hide();
  return true;
}

void FluidDialog::picked(PickKind kind) {
  if (kind != PickKind::Fluid) return;
  const THCFFormState& f = fields_;
  ui_->TC->setValue(f.TC);
  ui_->SHC->setValue(f.SHC);
  ui_->Dens->setValue(f.Dens);
  ui_->Visc->setValue(f.Visc);
  ui_->FP->setValue(f.FP);
}

}  // namespace jyx
