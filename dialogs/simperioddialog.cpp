#include "dialogs/simperioddialog.h"

#include "document/dialogchecks.h"
#include "forms/smalldialogforms.h"

namespace jyx {

SimPeriodDialog::SimPeriodDialog(TSimPeriodFormState& fields, const DialogContext& context,
                                 MessageUi& boxes, QWidget* parent)
    : InputDialog(context, true, parent),
      fields_(fields),
      boxes_(boxes),
      ui_(std::make_unique<Ui::SimPeriodForm>()) {
  ui_->setupUi(this);
  connect(ui_->start, &NumericField::valueChanged, this, [this] { showMonth(); });
}

SimPeriodDialog::~SimPeriodDialog() = default;

void SimPeriodDialog::load() {
  const TSimPeriodFormState& f = fields_;
  ui_->Cycles->setValue(f.Cycles);
  ui_->start->setValue(f.start);
  ui_->Startyear->setValue(f.Startyear);
  showMonth();
}

void SimPeriodDialog::showMonth() {
  const int m = ui_->start->intValue();
  if (m >= 1 && m <= 12)
    ui_->Label7->setText(QStringLiteral("(") + QString::fromStdString(context_.text.MonthName[m]) +
                         QStringLiteral(")"));
}

bool SimPeriodDialog::apply() {
  StoreSimPeriod(fields_, ui_->Cycles->intValue(), ui_->start->intValue(),
                 ui_->Startyear->intValue());
  return true;
}

}  // namespace jyx
