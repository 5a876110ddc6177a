/*
 * Edits the two fluid temperature limits and the peak-load switch as a non-modal dialog. Every
 * change of the three widgets runs one handler, which writes all three values into the fields and
 * marks the project unsaved. load() fills the widgets with loading_ set, so that handler does
 * nothing while it runs. apply() writes the values back once more and refuses to close unless the
 * maximum exceeds the minimum.
 */
#include "dialogs/fluidlimitsdialog.h"

#include <array>

#include "dialogs/fieldbinding.h"
#include "forms/smalldialogforms.h"
#include "platform/numericfield.h"

namespace jyx {

namespace {

/// The dialog's fields and the rows they show.
std::array<BoundField<TFluidTconsFormState>, 2> LimitFields(Ui::FluidTconsForm& u) {
  return {Bind<&TWindowState::FluidTconsForm, &TFluidTconsFormState::Tfluidmin>(u.Tfluidmin,
                                                                                u.Units[0]),
          Bind<&TWindowState::FluidTconsForm, &TFluidTconsFormState::Tfluidmax>(u.Tfluidmax,
                                                                                u.Units[1])};
}

}  // namespace

FluidLimitsDialog::FluidLimitsDialog(TFluidTconsFormState& fields, const DialogContext& context,
                                     MessageUi& boxes, QWidget* parent)
    : InputDialog(context, true, parent),
      fields_(fields),
      boxes_(boxes),
      ui_(std::make_unique<Ui::FluidTconsForm>()) {
  ui_->setupUi(this);
  SetUpFields<TFluidTconsFormState>(LimitFields(*ui_));
  setModal(false);
  // Open beside the other windows: every change is in the fields at once, where the input
  // transfer of a run started meanwhile takes it.
  auto take = [this] {
    // Skips the writes that load() triggers, which would otherwise mark an unchanged project as
    // unsaved.
    if (loading_) return;
    StoreFields<TFluidTconsFormState>(LimitFields(*ui_), fields_);
    fields_.Includepeakloads = ui_->Includepeakloads->isChecked();
    context_.projectSaved = false;
  };
  connect(ui_->Tfluidmin, &NumericField::valueChanged, this, take);
  connect(ui_->Tfluidmax, &NumericField::valueChanged, this, take);
  // All three signals share one handler, and each change writes every value, so the fields never
  // hold a mix of old and new.
  connect(ui_->Includepeakloads, &QCheckBox::toggled, this, take);
}

FluidLimitsDialog::~FluidLimitsDialog() = default;

void FluidLimitsDialog::load() {
  auto& u = *ui_;
  loading_ = true;
  LoadFields<TFluidTconsFormState>(LimitFields(u), fields_, context_.mainForm.Englishunits1);
  u.Includepeakloads->setChecked(fields_.Includepeakloads);
  loading_ = false;
}

void FluidLimitsDialog::focusFirstField() {
  ui_->Tfluidmin->setFocus(Qt::OtherFocusReason);
  // With the text selected, a typed value replaces it.
  ui_->Tfluidmin->selectAll();
}

bool FluidLimitsDialog::apply() {
  TFluidTconsFormState& f = fields_;
  StoreFields<TFluidTconsFormState>(LimitFields(*ui_), f);
  f.Includepeakloads = ui_->Includepeakloads->isChecked();
  // Written as a negated greater-than, so a NaN in either limit also fails. Min 0 with max 0
  // fails; min -5 with max 20 passes.
  if (!(f.Tfluidmax > f.Tfluidmin)) {
    boxes_.inform("Tmax must be larger than Tmin");
    return false;
  }
  return true;
}

}  // namespace jyx
