#include "dialogs/groundpropdialog.h"

#include "dialogs/pickerdialog.h"
#include "forms/smalldialogforms.h"

namespace jyx {

GroundPropDialog::GroundPropDialog(TGroundPropFormState& fields, const DialogContext& context,
                                   MessageUi& boxes, PickerDialog* picker, QWidget* parent)
    : InputDialog(context, true, parent),
      fields_(fields),
      picker_(picker),
      boxes_(boxes),
      ui_(std::make_unique<Ui::GroundPropForm>()) {
  ui_->setupUi(this);
  connect(ui_->BitBtn2, &QToolButton::clicked, this,
          [this] { openPicker(PickKind::GroundConductivity, ui_->BitBtn2); });
  connect(ui_->BitBtn3, &QToolButton::clicked, this,
          [this] { openPicker(PickKind::HeatCapacity, ui_->BitBtn3); });
  connect(ui_->BitBtn4, &QToolButton::clicked, this,
          [this] { openPicker(PickKind::SurfaceTemperature, ui_->BitBtn4); });
  connect(ui_->BitBtn5, &QToolButton::clicked, this,
          [this] { openPicker(PickKind::HeatFlux, ui_->BitBtn5); });
}

GroundPropDialog::~GroundPropDialog() {
  if (picker_) picker_->release(this);
}

void GroundPropDialog::load() {
  const TGroundPropFormState& f = fields_;
  const bool english = context_.mainForm.Englishunits1;
  auto& u = *ui_;
  for (NumericField* n : {u.TC, u.VHC, u.GST, u.GHF}) n->setEnglish(english);
  u.TC->setValue(f.TC);
  u.VHC->setValue(f.VHC);
  u.GST->setValue(f.GST);
  u.GHF->setValue(f.GHF);
  const TUnitLabels& l = context_.units;
  showUnits(u.Units, {&l.UnitCond, &l.UnitHeatCap, &l.UnitTemp, &l.UnitHeatFlux});
}

void GroundPropDialog::storeFields() {
  TGroundPropFormState& f = fields_;
  f.TC = ui_->TC->value();
  f.VHC = ui_->VHC->value();
  f.GST = ui_->GST->value();
  f.GHF = ui_->GHF->value();
}

bool GroundPropDialog::apply() {
  storeFields();
  if (picker_) picker_->hide();
  return true;
}

void GroundPropDialog::picked(PickKind kind) {
  const TGroundPropFormState& f = fields_;
  switch (kind) {
    case PickKind::GroundConductivity:
      ui_->TC->setValue(f.TC);
      break;
    case PickKind::HeatCapacity:
      ui_->VHC->setValue(f.VHC);
      break;
    case PickKind::SurfaceTemperature:
      ui_->GST->setValue(f.GST);
      break;
    case PickKind::HeatFlux:
      ui_->GHF->setValue(f.GHF);
      break;
    default:
      break;
  }
}

void GroundPropDialog::openPicker(PickKind kind, QWidget* button) {
  if (!picker_) return;
  storeFields();
  picker_->pickdata(kind, this, button);
}

}  // namespace jyx
