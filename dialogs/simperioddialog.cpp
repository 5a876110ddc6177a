/*
 * Binds the simulation period's three integer fields (years simulated, starting month, first year
 * of shown results), loads them in the unit system in force and stores them through
 * StoreSimPeriod. A label beside the month field shows that month's name in brackets, refreshed on
 * load and whenever the month value changes.
 */
#include "dialogs/simperioddialog.h"

#include <array>

#include "dialogs/fieldbinding.h"
#include "document/dialogchecks.h"
#include "forms/smalldialogforms.h"

namespace jyx {

namespace {

/// The dialog's fields and the rows they show (in years and months, in both unit systems).
std::array<BoundField<TSimPeriodFormState>, 3> PeriodFields(Ui::SimPeriodForm& u) {
  return {Bind<&TWindowState::SimPeriodForm, &TSimPeriodFormState::Cycles>(u.Cycles),
          Bind<&TWindowState::SimPeriodForm, &TSimPeriodFormState::start>(u.start),
          Bind<&TWindowState::SimPeriodForm, &TSimPeriodFormState::Startyear>(u.Startyear)};
}

}  // namespace

SimPeriodDialog::SimPeriodDialog(TSimPeriodFormState& fields, const DialogContext& context,
                                 MessageUi& boxes, QWidget* parent)
    : InputDialog(context, true, parent),
      fields_(fields),
      boxes_(boxes),
      ui_(std::make_unique<Ui::SimPeriodForm>()) {
  ui_->setupUi(this);
  SetUpFields<TSimPeriodFormState>(PeriodFields(*ui_));
  // Keeps the month label current while the user edits, not only when the dialog is loaded.
  connect(ui_->start, &NumericField::valueChanged, this, [this] { showMonth(); });
}

SimPeriodDialog::~SimPeriodDialog() = default;

void SimPeriodDialog::load() {
  LoadFields<TSimPeriodFormState>(PeriodFields(*ui_), fields_, context_.mainForm.Englishunits1);
  showMonth();
}

void SimPeriodDialog::showMonth() {
  const int m = ui_->start->intValue();
  // Months outside 1..12 leave the label with its previous text, so MonthName is indexed only at
  // 1..12; a start of 3 shows "(" + MonthName[3] + ")".
  if (m >= 1 && m <= 12)
    ui_->Label7->setText(QStringLiteral("(") + QString::fromStdString(context_.text.MonthName[m]) +
                         QStringLiteral(")"));
}

bool SimPeriodDialog::apply() {
  // The three values are passed together in one call instead of through the binding's
  // field-by-field StoreFields.
  StoreSimPeriod(fields_, ui_->Cycles->intValue(), ui_->start->intValue(),
                 ui_->Startyear->intValue());
  return true;
}

}  // namespace jyx
