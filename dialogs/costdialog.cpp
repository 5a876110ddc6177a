/*
 * Keeps the cost window's widgets and the cost data in step. The constructor ties each numeric
 * field to its member, so every edit is written into the data at once. reload() fills the widgets
 * with loading_ set, so those writes are skipped, and updateCurrStrings() rewrites the unit
 * captions from the currency text and the length unit. costDataChanged_ is cleared when the window
 * is shown and set by each caption rewrite. When it is set, hiding the window emits
 * currencyChanged() once.
 */
#include "dialogs/costdialog.h"

#include <QShowEvent>

#include "document/forms/costformstate.h"
#include "engine/texttables.h"
#include "forms/costform.h"

namespace jyx {

CostDialog::CostDialog(TCostData& form, const TUnitLabels& units, QWidget* parent)
    : QDialog(parent), form_(form), units_(units), ui_(std::make_unique<Ui::CostForm>()) {
  ui_->setupUi(this);
  move(5, 50);
  // The fields are the store of the cost data: every change is written at once.
  const std::pair<NumericField*, float TCostFormState::*> fields[] = {
      {ui_->Cost_fix, &TCostFormState::Cost_fix},
      {ui_->Cost_Fix_per_BH, &TCostFormState::Cost_Fix_per_BH},
      {ui_->Cost_Borrning_per_m, &TCostFormState::Cost_Borrning_per_m},
      {ui_->Cost_JordBorr_Fix_per_bh, &TCostFormState::Cost_JordBorr_Fix_per_bh},
      {ui_->Cost_JordBorr_per_m, &TCostFormState::Cost_JordBorr_per_m},
      {ui_->L_JordBorr, &TCostFormState::L_JordBorr},
      {ui_->Cost_Dike_per_m, &TCostFormState::Cost_Dike_per_m},
  };
  // Each pair ties a widget to a float member. The member pointer is captured by value, so each
  // lambda writes only its own field, with the double narrowed to float.
  for (const auto& [field, member] : fields)
    connect(field, &NumericField::valueChanged, this, [this, member = member](double v) {
      // The setValue calls in reload() emit valueChanged, and this guard keeps them from writing
      // the shown values back.
      if (!loading_) form_.*member = static_cast<float>(v);
    });
  connect(ui_->CurrStr, &QLineEdit::textChanged, this, [this](const QString& t) {
    if (loading_) return;
    form_.CurrStr = t.toStdString();
    // A typed currency rewrites every caption at once and marks the currency as changed.
    updateCurrStrings();
  });
  connect(ui_->BitBtn5, &QPushButton::clicked, this, &QDialog::close);
  // The widgets show the stored data as soon as they exist.
  reload();
}

CostDialog::~CostDialog() = default;

void CostDialog::reload() {
  loading_ = true;
  const TCostFormState& c = form_;
  ui_->CurrStr->setText(QString::fromStdString(c.CurrStr));
  ui_->Cost_fix->setValue(c.Cost_fix);
  ui_->Cost_Fix_per_BH->setValue(c.Cost_Fix_per_BH);
  ui_->Cost_Borrning_per_m->setValue(c.Cost_Borrning_per_m);
  ui_->Cost_JordBorr_Fix_per_bh->setValue(c.Cost_JordBorr_Fix_per_bh);
  ui_->Cost_JordBorr_per_m->setValue(c.Cost_JordBorr_per_m);
  ui_->L_JordBorr->setValue(c.L_JordBorr);
  ui_->Cost_Dike_per_m->setValue(c.Cost_Dike_per_m);
  loading_ = false;
  // The guarded textChanged handler skipped updateCurrStrings() during loading, so it is called
  // here. It always sets costDataChanged_, so the flag is saved and restored and a reload alone
  // does not count as a currency change.
  const bool changed = costDataChanged_;
  updateCurrStrings();
  costDataChanged_ = changed;
}

void CostDialog::updateCurrStrings() {
  const QString curr = QString::fromStdString(form_.CurrStr);
  const QString length = QString::fromStdString(units_.UnitLength);
  ui_->Label10->setText(curr);
  ui_->Label11->setText(curr);
  // Per-metre costs read currency over length, e.g. "EUR/m" from the currency "EUR" and the length
  // unit "m".
  ui_->Label12->setText(curr + "/" + length);
  ui_->Label13->setText(curr);
  ui_->Label14->setText(curr + "/" + length);
  ui_->Label15->setText(length);
  ui_->Label18->setText(curr + "/" + length);
  costDataChanged_ = true;
}

void CostDialog::showEvent(QShowEvent* e) {
  reload();
  // Cleared after reload(), so only currency edits made while the window is open lead to
  // currencyChanged().
  costDataChanged_ = false;
  QDialog::showEvent(e);
}

void CostDialog::hideEvent(QHideEvent* e) {
  QDialog::hideEvent(e);
  // Cleared before the signal, so each change is reported once.
  if (costDataChanged_) {
    costDataChanged_ = false;
    emit currencyChanged();
  }
}

}  // namespace jyx
