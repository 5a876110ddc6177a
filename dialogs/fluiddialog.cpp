/*
 * Binds the five fluid property widgets to their rows and moves values between them and the
 * dialog's fields. load() shows the fields in the unit system in force, and storeFields() and
 * apply() write the widgets back. The list button stores first and then hands the dialog to the
 * shared picker; picked() redisplays all five fields afterwards.
 */
#include "dialogs/fluiddialog.h"

#include <array>

#include "dialogs/fieldbinding.h"
#include "dialogs/pickerdialog.h"
#include "forms/smalldialogforms.h"

namespace jyx {

namespace {

/// The dialog's fields and the rows they show.
std::array<BoundField<THCFFormState>, 5> FluidFields(Ui::HCFForm& u) {
  // Rebuilt on every call from pointers and function pointers, so it is cheap and always matches
  // the widgets of ui_.
  return {Bind<&TWindowState::HCFForm, &THCFFormState::TC>(u.TC, u.Units[0]),
          Bind<&TWindowState::HCFForm, &THCFFormState::SHC>(u.SHC, u.Units[1]),
          Bind<&TWindowState::HCFForm, &THCFFormState::Dens>(u.Dens, u.Units[2]),
          Bind<&TWindowState::HCFForm, &THCFFormState::Visc>(u.Visc, u.Units[3]),
          Bind<&TWindowState::HCFForm, &THCFFormState::FP>(u.FP, u.Units[4])};
}

}  // namespace

FluidDialog::FluidDialog(THCFFormState& fields, const DialogContext& context, MessageUi& boxes,
                         PickerDialog* picker, QWidget* parent)
    : InputDialog(context, true, parent),
      fields_(fields),
      picker_(picker),
      boxes_(boxes),
      ui_(std::make_unique<Ui::HCFForm>()) {
  ui_->setupUi(this);
  SetUpFields<THCFFormState>(FluidFields(*ui_));
  connect(ui_->BitBtn2, &QToolButton::clicked, this, [this] {
    if (!picker_) return;
    // The typed values are stored first, so none are lost when picked() redisplays the fields.
    storeFields();
    picker_->pickdata(PickKind::Fluid, this, ui_->BitBtn2);
  });
}

FluidDialog::~FluidDialog() {
  // The shared picker is told this target is going away.
  if (picker_) picker_->release(this);
}

void FluidDialog::load() {
  LoadFields<THCFFormState>(FluidFields(*ui_), fields_, context_.mainForm.Englishunits1);
}

void FluidDialog::storeFields() { StoreFields<THCFFormState>(FluidFields(*ui_), fields_); }

bool FluidDialog::apply() {
  storeFields();
  if (picker_) picker_->hide();
  return true;
}

void FluidDialog::picked(PickKind kind) {
  // Picks of any other kind are ignored.
  if (kind == PickKind::Fluid) ShowValues<THCFFormState>(FluidFields(*ui_), fields_);
}

}  // namespace jyx
