/*
 * Edits the four monthly peak-load series through working float arrays. load() copies the form's
 * month arrays into the arrays shown by four chained MonthColumns. storePeakLoads copies them
 * back, both on the chart button and whenever the dialog closes.
 */
#include "dialogs/peakloaddialog.h"

#include <QShowEvent>

#include "charts/loadcharts.h"
#include "dialogs/monthcolumn.h"
#include "document/inputranges.h"
#include "forms/loadforms.h"

namespace jyx {

namespace {

// TMonthArray is read here at months 1 to 12, and the working arrays run 0 to 11. For example,
// month 1 goes to index 0.
void CopyTo(std::array<float, 12>& dst, const TMonthArray& src) {
  for (int m = 1; m <= 12; ++m) dst[static_cast<std::size_t>(m - 1)] = src[m];
}

void CopyTo(TMonthArray& dst, const std::array<float, 12>& src) {
  for (int m = 1; m <= 12; ++m) dst[m] = src[static_cast<std::size_t>(m - 1)];
}

// These are the upper bounds of the power and duration columns; both kinds of column start at 0.
const double kMaxPower = RangeOf(InputField::PeakPower).siMax;
const double kMaxHours = RangeOf(InputField::PeakDuration).siMax;

}  // namespace

PeakLoadDialog::PeakLoadDialog(TPeakLoadFormState& fields, const DialogContext& context,
                               LoadChartWindow* chart, QWidget* parent)
    : InputDialog(context, false, parent),
      fields_(fields),
      chart_(chart),
      ui_(std::make_unique<Ui::PeakForm>()) {
  ui_->setupUi(this);
  move(5, 50);
  // Each MonthColumn is parented to its table and goes with it; cols_ only keeps pointers for
  // load() and repaint.
  cols_ = {
      new MonthColumn(ui_->Array1, heatPower_, 0, kMaxPower, QStringLiteral("Peak heat power")),
      new MonthColumn(ui_->Array2, heatHours_, 0, kMaxHours, QStringLiteral("Peak heat duration")),
      new MonthColumn(ui_->Array3, coolPower_, 0, kMaxPower, QStringLiteral("Peak cool power")),
      new MonthColumn(ui_->Array4, coolHours_, 0, kMaxHours, QStringLiteral("Peak cool duration"))};
  // Tab goes across a month: heat power and duration, cool power and duration.
  MonthColumn::chainTab({cols_.begin(), cols_.end()});
  for (MonthColumn* c : cols_) c->fitWidth();
  // The working values are stored before the chart is shown, so the edits made so far reach the
  // fields.
  connect(ui_->BitBtn2, &QPushButton::clicked, this, [this] {
    storePeakLoads();
    if (chart_) chart_->showOver(this);  // drawn, and in front again
  });
  connect(ui_->BitBtn1, &QPushButton::clicked, this, &QDialog::accept);
}

PeakLoadDialog::~PeakLoadDialog() = default;

void PeakLoadDialog::load() {
  const TPeakLoadFormState& l = fields_;
  CopyTo(heatPower_, l.MonthlyHeatPeakLoad);
  CopyTo(heatHours_, l.MonthlyHeatDuration);
  CopyTo(coolPower_, l.MonthlyCoolPeakLoad);
  CopyTo(coolHours_, l.MonthlyCoolDuration);
  for (MonthColumn* c : cols_) c->repaint();
  const QString unit = "[" + QString::fromStdString(context_.units.UnitPeakPower) + "]";
  ui_->Label19->setText(unit);
  ui_->Label20->setText(unit);
}

// The base showEvent runs load() first. A chart that is still visible is then hidden.
void PeakLoadDialog::showEvent(QShowEvent* e) {
  InputDialog::showEvent(e);
  if (chart_ && chart_->isVisible()) chart_->hide();
}

void PeakLoadDialog::storePeakLoads() {
  TPeakLoadFormState& l = fields_;
  CopyTo(l.MonthlyHeatPeakLoad, heatPower_);
  CopyTo(l.MonthlyHeatDuration, heatHours_);
  CopyTo(l.MonthlyCoolPeakLoad, coolPower_);
  CopyTo(l.MonthlyCoolDuration, coolHours_);
}

// This never refuses, so every way of closing stores the values and closes the chart.
bool PeakLoadDialog::apply() {
  storePeakLoads();
  if (chart_) chart_->close();
  return true;
}

}  // namespace jyx
