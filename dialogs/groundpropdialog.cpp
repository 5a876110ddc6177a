/*
 * Binds the four ground property widgets to their rows, each with a list button. The constructor
 * wires button i to kGroundLists[i]. openPicker() stores the typed values and hands the kind and
 * the button to the shared picker, and picked() redisplays only the field whose kind came back.
 * load(), storeFields() and apply() move all four values between the widgets and the fields;
 * apply() always returns true and hides the picker.
 */
#include "dialogs/groundpropdialog.h"

#include <array>
#include <iterator>

#include "dialogs/fieldbinding.h"
#include "dialogs/pickerdialog.h"
#include "forms/smalldialogforms.h"

namespace jyx {

namespace {

/// The dialog's fields and the rows they show.
auto GroundFields(Ui::GroundPropForm& u) {
  // The array takes its size from the four bindings; picked() indexes it in step with
  // kGroundLists.
  return std::array{
      Bind<&TWindowState::GroundPropForm, &TGroundPropFormState::TC>(u.TC, u.Units[0]),
      Bind<&TWindowState::GroundPropForm, &TGroundPropFormState::VHC>(u.VHC, u.Units[1]),
      Bind<&TWindowState::GroundPropForm, &TGroundPropFormState::GST>(u.GST, u.Units[2]),
      Bind<&TWindowState::GroundPropForm, &TGroundPropFormState::GHF>(u.GHF, u.Units[3])};
}

/// The list beside each of the first fields of GroundFields, in their order (a field after
/// them has no list).
constexpr PickKind kGroundLists[] = {PickKind::GroundConductivity, PickKind::HeatCapacity,
                                     PickKind::SurfaceTemperature, PickKind::HeatFlux};

}  // namespace

GroundPropDialog::GroundPropDialog(TGroundPropFormState& fields, const DialogContext& context,
                                   MessageUi& boxes, PickerDialog* picker, QWidget* parent)
    : InputDialog(context, true, parent),
      fields_(fields),
      picker_(picker),
      boxes_(boxes),
      ui_(std::make_unique<Ui::GroundPropForm>()) {
  ui_->setupUi(this);
  SetUpFields<TGroundPropFormState>(GroundFields(*ui_));
  QToolButton* const lists[] = {ui_->BitBtn2, ui_->BitBtn3, ui_->BitBtn4, ui_->BitBtn5};
  // The index and the button are captured by value, so each lambda opens its own list.
  for (std::size_t i = 0; i < std::size(lists); ++i)
    connect(lists[i], &QToolButton::clicked, this,
            [this, i, b = lists[i]] { openPicker(kGroundLists[i], b); });
}

GroundPropDialog::~GroundPropDialog() {
  if (picker_) picker_->release(this);
}

void GroundPropDialog::load() {
  LoadFields<TGroundPropFormState>(GroundFields(*ui_), fields_, context_.mainForm.Englishunits1);
}

void GroundPropDialog::storeFields() {
  StoreFields<TGroundPropFormState>(GroundFields(*ui_), fields_);
}

bool GroundPropDialog::apply() {
  storeFields();
  if (picker_) picker_->hide();
  return true;
}

void GroundPropDialog::picked(PickKind kind) {
  // Each list fills its own field; the others may hold what was typed since.
  const auto fields = GroundFields(*ui_);
  for (std::size_t i = 0; i < std::size(kGroundLists); ++i)
    if (kGroundLists[i] == kind) ShowValues<TGroundPropFormState>({&fields[i], 1}, fields_);
}

void GroundPropDialog::openPicker(PickKind kind, QWidget* button) {
  // Without a picker the list buttons do nothing.
  if (!picker_) return;
  storeFields();
  picker_->pickdata(kind, this, button);
}

}  // namespace jyx
