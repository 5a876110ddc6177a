/*
 * Edits a design's base loads through one dialog that keeps three twelve-month working arrays
 * (heat, cool and ground, January first) beside the stored state it was given. RadioGroup1 decides
 * what the heat and cool columns mean. In annual mode they hold factors that multiply the annual
 * energies; in monthly mode they hold energies. Each mode has its own stored arrays, and the
 * columns load from or store into the arrays of the current mode. Any column or field edit
 * recomputes the ground column and then the balance labels. load() fills the widgets with loading_
 * set, so the widgets' change signals do not write half-loaded values back; apply() stores and
 * checks before the dialog closes.
 */
#include "dialogs/baseloaddialog.h"

#include <QHeaderView>
#include <QScreen>
#include <QShowEvent>
#include <QTableWidget>
#include <QTimer>
#include <cmath>
#include <utility>

#include "charts/loadcharts.h"
#include "dialogs/monthcolumn.h"
#include "document/inputranges.h"
#include "document/inputtransfer.h"
#include "engine/format.h"
#include "forms/loadforms.h"
#include "platform/numericfield.h"

namespace jyx {

namespace {

using LD = long double;

// The performance factor that stands for direct heating or cooling. The SPF fields show a special
// text for it, and from this value up the balance counts the heat pump's share as 0.
constexpr double kDirect = 99999;
/// The decimals of the month columns' entry mask (5.3), with which the computed ground
/// column is shown.
constexpr int kColumnDecimals = 3;
// The heat and cool cells are bounded by ± the SI maximum of the monthly energy range; the
// computed ground column gets bounds near the float limit instead.
const double kCellLimit = RangeOf(InputField::MonthlyEnergy).siMax;

/// A number as the diagram shows it: with the decimal separator of the windows.
QString N(double x) { return QString::fromStdString(NumericField::general(x, true)); }

// TMonthArray is indexed by month 1..12 while the working arrays are indexed 0..11, so month m
// goes to index m - 1 in both directions.
void CopyTo(std::array<float, 12>& dst, const TMonthArray& src) {
  for (int m = 1; m <= 12; ++m) dst[static_cast<std::size_t>(m - 1)] = src[m];
}

void CopyTo(TMonthArray& dst, const std::array<float, 12>& src) {
  for (int m = 1; m <= 12; ++m) dst[m] = src[static_cast<std::size_t>(m - 1)];
}

// Accumulates in long double, so the factor-sum tests against 1 within 0.0005 compare the twelve
// floats' exact total.
LD SumOf(const std::array<float, 12>& a) {
  LD s = 0;
  for (float v : a) s += v;
  return s;
}

}  // namespace

BaseLoadDialog::BaseLoadDialog(TBaseLoadFormState& fields, const DialogContext& context,
                               MessageUi& boxes, LoadChartWindow* chart, QWidget* parent)
    : InputDialog(context, false, parent),
      fields_(fields),
      boxes_(boxes),
      chart_(chart),
      ui_(std::make_unique<Ui::BaseLoadForm>()) {
  ui_->setupUi(this);
  move(5, 1);
  // Each column is given its working array, the bounds of its cells and a caption; the edit
  // handler below reads the arrays right after a column signals an edit.
  col1_ = new MonthColumn(ui_->Array1, heat_, -kCellLimit, kCellLimit, QStringLiteral("Heat"));
  col2_ = new MonthColumn(ui_->Array2, cool_, -kCellLimit, kCellLimit, QStringLiteral("Cool"));
  col3_ = new MonthColumn(ui_->Array3, ground_, -3.4e38, 3.4e38, QStringLiteral("Ground"));
  // The ground energies are computed: shown to three decimals (a thousandth of a MWh), not
  // with the last digits of a 32-bit result (5.1200004 for 5.12).
  col3_->setShownDecimals(kColumnDecimals);
  // Start values equal to the remembered factors savedSpfHeat_ and savedSpfCool_; load() replaces
  // them with the stored ones.
  ui_->SpfHeat->setValue(3);
  ui_->SPFCool->setValue(2);

  // Uses the same ground formula as annHeatChange, but takes the annual energies from the stored
  // state and skips the range check. Example, monthly mode with SPFs 3, 2 and 2, heat 10, cool 4
  // and annual hot water 1200: dhw = 1200 / 12 * 1 / 2 = 50, ground = 2 * 10 / 3 - 3 * 4 / 2 + 50
  // ≈ 50.667.
  auto cellEdited = [this] {
    // One month at a time, as the cells are repainted: no factor test here.
    const TBaseLoadFormState& f = fields_;
    const LD sh = ui_->SpfHeat->value(), sc = ui_->SPFCool->value(), sd = ui_->SPFDHW->value();
    // A factor of 0 would divide by zero and a negative one would flip the shares, so the ground
    // column keeps its last values.
    if (sh <= 0 || sc <= 0 || sd <= 0) return;
    const bool monthly = monthlyMode();
    for (std::size_t i = 0; i < 12; ++i) {
      const LD h = heat_[i], c = cool_[i];
      // Hot water is spread evenly over the months: a twelfth of the annual energy, times the
      // ground share (sd - 1) / sd.
      const LD dhw = static_cast<LD>(f.AnnDHW) / 12 * (sd - 1) / sd;
      ground_[i] = static_cast<float>(monthly ? (sh - 1) * h / sh - (sc + 1) * c / sc + dhw
                                              : f.AnnHeat * h * (sh - 1) / sh -
                                                    f.AnnCool * c * (sc + 1) / sc + dhw);
    }
    col3_->repaint();
    updateBalanceLabels();
  };
  connect(col1_, &MonthColumn::edited, this, cellEdited);
  connect(col2_, &MonthColumn::edited, this, cellEdited);

  // Every one of these fields stores the annual energies into the state and recomputes, even the
  // SPF fields; the handler does nothing while load() fills them.
  for (NumericField* f :
       {ui_->AnnHeat, ui_->AnnCool, ui_->SpfHeat, ui_->SPFCool, ui_->AnnDHW, ui_->SPFDHW})
    connect(f, &NumericField::valueChanged, this, [this] {
      if (loading_) return;
      fieldsToState();
      annHeatChange();
    });
  // Only the second radio button is connected: its toggle reports true for monthly and false when
  // the first button takes over, which covers both directions.
  connect(ui_->RadioGroup1Item1, &QRadioButton::toggled, this,
          [this](bool on) { modeClicked(on); });
  connect(ui_->CBDirectHeat, &QCheckBox::toggled, this,
          [this](bool on) { directClicked(true, on); });
  connect(ui_->CBDirectCool, &QCheckBox::toggled, this,
          [this](bool on) { directClicked(false, on); });
  // The chart is redrawn only when it is already shown, and the state is stored first because the
  // chart draws from the stored values.
  connect(ui_->Button1, &QPushButton::clicked, this, [this] {
    annHeatChange();
    if (chart_ && chart_->isVisible()) {
      storeBaseLoads();
      chart_->drawIt();
    }
  });
  connect(ui_->BitBtn2, &QPushButton::clicked, this, [this] {
    storeBaseLoads();
    drawChart(true);
  });
  connect(ui_->LoadBtn, &QPushButton::clicked, this, [this] {
    if (showLoadCalculator) showLoadCalculator();
  });
  connect(ui_->BitBtn1, &QPushButton::clicked, this, &QDialog::accept);
}

BaseLoadDialog::~BaseLoadDialog() = default;

// RadioGroup1 == 1 is monthly energies; any other value is treated as annual factors.
bool BaseLoadDialog::monthlyMode() const { return fields_.RadioGroup1 == 1; }

void BaseLoadDialog::fieldsToState() {
  // The annual energies are read from the fields by the input transfer while the
  // dialog is open.
  TBaseLoadFormState& f = fields_;
  f.AnnHeat = ui_->AnnHeat->value();
  f.AnnCool = ui_->AnnCool->value();
  f.AnnDHW = ui_->AnnDHW->value();
}

// Both pairs of arrays stay in the state, so switching the mode never overwrites the other mode's
// columns.
void BaseLoadDialog::loadColumnsFrom(bool monthly) {
  const TBaseLoadFormState& l = fields_;
  CopyTo(heat_, monthly ? l.MonthlyHeatLoad : l.MonthlyHeatFactor);
  CopyTo(cool_, monthly ? l.MonthlyCoolLoad : l.MonthlyCoolFactor);
}

void BaseLoadDialog::storeColumnsAs(bool monthly) {
  TBaseLoadFormState& l = fields_;
  CopyTo(monthly ? l.MonthlyHeatLoad : l.MonthlyHeatFactor, heat_);
  CopyTo(monthly ? l.MonthlyCoolLoad : l.MonthlyCoolFactor, cool_);
}

void BaseLoadDialog::setVisible(bool visible) {
  // Before the window takes its size: every column shows the widest text of a stored
  // value in full, and the month names (translated ones may be long) take no room from
  // the heat column.
  if (visible)
    for (MonthColumn* c : {col1_, col2_, col3_}) c->fitWidth();
  QDialog::setVisible(visible);
}

void BaseLoadDialog::load() {
  loading_ = true;
  TBaseLoadFormState& f = fields_;
  const TBaseLoadFormState& l = f;
  const bool monthly = monthlyMode();
  (monthly ? ui_->RadioGroup1Item1 : ui_->RadioGroup1Item0)->setChecked(true);
  ui_->AnnHeat->setValue(f.AnnHeat);
  ui_->AnnCool->setValue(f.AnnCool);
  ui_->AnnDHW->setValue(f.AnnDHW);
  // In monthly mode the columns already hold energies, so the annual energies are not editable.
  ui_->AnnHeat->setEnabled(!monthly);
  ui_->AnnCool->setEnabled(!monthly);
  ui_->Label5->setEnabled(!monthly);
  ui_->CBDirectHeat->setChecked(f.CBDirectHeat);
  ui_->CBDirectCool->setChecked(f.CBDirectCool);
  for (NumericField* spf : {ui_->SpfHeat, ui_->SPFCool, ui_->SPFDHW})
    spf->setSpecialValueText(kDirect, QString::fromStdString(context_.text.DirectSpfText()));
  ui_->SpfHeat->setEnabled(!f.CBDirectHeat);
  ui_->SPFCool->setEnabled(!f.CBDirectCool);

  // The ground energies from the stored fields, in the units of the fields.
  ComputeMonthlyNetLoads(fields_);
  ui_->SpfHeat->setValue(l.SPF_Heat);
  ui_->SPFCool->setValue(l.SPF_Cool);
  ui_->SPFDHW->setValue(l.SPF_DHW);
  loadColumnsFrom(monthly);
  CopyTo(ground_, l.MonthlyGroundLoad);
  col1_->repaint();
  col2_->repaint();
  col3_->repaint();
  const QString energy = "[" + QString::fromStdString(context_.units.UnitEnergy) + "]";
  ui_->Label4->setText(energy);
  ui_->Label63->setText(energy);
  ui_->Balance->setTitle(energy);
  // Cleared before annHeatChange, which reads the widgets. In annual mode annHeatChange stops
  // early when a stored heat factor is out of range, so the balance labels are refreshed here in
  // any case.
  loading_ = false;
  annHeatChange();
  updateBalanceLabels();
}

// When the chart was shown, it is hidden and the load calculator is only hidden (false), not
// closed; otherwise an open calculator is kept usable.
void BaseLoadDialog::showEvent(QShowEvent* e) {
  InputDialog::showEvent(e);
  if (chart_ && chart_->isVisible()) {
    chart_->hide();
    if (dropLoadCalculator) dropLoadCalculator(false);
  } else if (keepLoadCalculator) {
    keepLoadCalculator();
  }
  // At the top of the screen: placed before the window manager framed it, the title bar
  // may end up above the screen; brought down once framed, so that it can be moved.
  QTimer::singleShot(250, this, [this] {
    if (!isVisible() || !screen()) return;
    const QRect avail = screen()->availableGeometry();
    if (frameGeometry().top() < avail.top()) move(frameGeometry().left(), avail.top());
  });
}

// In annual mode nothing is recomputed while any stored heat factor lies outside 0..1. Unlike the
// column-edit handler, the annual energies come from the widgets, so values typed but not yet
// stored count.
void BaseLoadDialog::annHeatChange() {
  const bool monthly = monthlyMode();
  if (!monthly && !checkRangeOK(false)) return;
  const LD sh = ui_->SpfHeat->value(), sc = ui_->SPFCool->value(), sd = ui_->SPFDHW->value();
  if (sh <= 0 || sc <= 0 || sd <= 0) return;
  const LD annHeat = ui_->AnnHeat->value(), annCool = ui_->AnnCool->value();
  const LD dhw = static_cast<LD>(ui_->AnnDHW->value()) / 12 * (sd - 1) / sd;
  for (std::size_t i = 0; i < 12; ++i) {
    const LD h = heat_[i], c = cool_[i];
    ground_[i] = static_cast<float>(monthly ? (sh - 1) * h / sh - (sc + 1) * c / sc + dhw
                                            : annHeat * h * (sh - 1) / sh -
                                                  annCool * c * (sc + 1) / sc + dhw);
  }
  col3_->repaint();
  updateBalanceLabels();
}

// Labels are looked up by their object names through BalanceLabel. The sums are kept in columnSum_
// and shown under the three columns.
void BaseLoadDialog::updateBalanceLabels() {
  auto label = [this](const char* name) { return ui_->BalanceLabel(this, name); };
  const bool monthly = monthlyMode();
  columnSum_ = {static_cast<double>(SumOf(heat_)), static_cast<double>(SumOf(cool_)),
                static_cast<double>(SumOf(ground_))};
  const double sH = columnSum_[0], sC = columnSum_[1];
  // The last row of the diagram repeats the captions of the first (translated or not).
  for (const auto& [copy, source] :
       {std::pair{"Label57", "Label27"}, std::pair{"Label52", "Label26"},
        std::pair{"Label53", "Label28"}})
    label(copy)->setText(label(source)->text());
  ui_->Label20->setText(N(sH));
  ui_->Label21->setText(N(sC));
  ui_->Label22->setText(N(columnSum_[2]));
  const double annHeat = ui_->AnnHeat->value(), annCool = ui_->AnnCool->value();
  // A sum is marked red only for annual factors whose annual energy is above 0; for example, a
  // heat factor sum of 0.9990 is off by 0.001 > 0.0005 and is marked.
  const bool heatOff = !monthly && annHeat > 0 && !(std::fabs(sH - 1) <= 0.0005);
  const bool coolOff = !monthly && annCool > 0 && !(std::fabs(sC - 1) <= 0.0005);
  // Red on white (legible under every theme), else the theme's colours.
  const QString warn = QStringLiteral("color: #b00000; background-color: white;");
  ui_->Label20->setStyleSheet(heatOff ? warn : QString());
  ui_->Label21->setStyleSheet(coolOff ? warn : QString());

  const double sh = ui_->SpfHeat->value(), sc = ui_->SPFCool->value(), sd = ui_->SPFDHW->value();
  // The negated test also stops on NaN, so the diagram keeps its last texts whenever any factor is
  // below 1.
  if (!(sh >= 1 && sc >= 1 && sd >= 1)) return;
  // In annual mode the energy is the annual value times the factor sum, e.g. 1000 × 1.0 = 1000; in
  // monthly mode it is the column sum itself.
  const double E = monthly ? sH : annHeat * sH;
  const double K = monthly ? sC : annCool * sC;
  const double D = ui_->AnnDHW->value();

  const bool heatDirect = sh >= kDirect;
  double Eg;
  if (!heatDirect) {
    // The ground gives the heat the pump does not take as electricity, e.g. E = 1000 and SPF 4
    // give 250 electric and Eg = 750; with direct heating all of E comes from the ground.
    Eg = E / sh * (sh - 1);
    label("Label24")->setText(N(E) + "x1/" + N(sh));
    label("Label25")->setText(N(E) + "x" + N(sh - 1) + "/" + N(sh));
    label("Label30")->setText("(" + N(E / sh) + ")");
  } else {
    Eg = E;
    label("Label24")->setText(N(E) + "x0");
    label("Label25")->setText(N(E) + "x1");
    label("Label30")->setText("(0)");
  }
  label("Label31")->setText("(" + N(Eg) + ")");

  double Kg;
  if (sc < kDirect) {
    // Cooling puts the cooled energy plus the compressor work into the ground, e.g. K = 400 and
    // SPF 4 give 100 electric and Kg = 500; direct cooling puts in K alone.
    Kg = K / sc * (sc + 1);
    label("Label36")->setText(N(K) + "x1/" + N(sc));
    label("Label38")->setText(N(-K) + "x" + N(sc + 1) + "/" + N(sc));
    label("Label37")->setText("(" + N(K / sc) + ")");
    label("Label58")->setText(N(K / sc));
  } else {
    Kg = K;
    label("Label36")->setText(N(K) + "x0");
    label("Label38")->setText(N(-K) + "x1");
    label("Label37")->setText("(0)");
    label("Label58")->setText("0");
  }
  label("Label39")->setText("(" + N(-Kg) + ")");

  // Hot water has no direct option, so its ground share always uses its SPF.
  const double Dg = D / sd * (sd - 1);
  label("Label68")->setText(N(D) + "x1/" + N(sd));
  label("Label69")->setText(N(D) + "x" + N(sd - 1) + "/" + N(sd));
  label("Label70")->setText(N(D));
  label("Label71")->setText("(" + N(D / sd) + ")");
  label("Label72")->setText("(" + N(Dg) + ")");
  // The electricity for heating and hot water; direct heating adds none.
  label("Label49")->setText(N(heatDirect ? D / sd : E / sh + D / sd));
  label("Label51")->setText(N(Dg + Eg));
  label("Label29")->setText(N(E));
  label("Label50")->setText(N(E + D));
  label("Label60")->setText(N(Kg));
  label("Label43")->setText(N(-K));
  label("Label59")->setText(N(K));
  // The net heat taken from the ground: heating and hot water shares minus what cooling puts back.
  label("Label32")->setText(
      QString::fromStdString(context_.text.In(InText::HeatExtractedFromGround)) + " " + N(Eg) +
      "+" + N(Dg) + "-" + N(Kg) + "=" + N(Eg + Dg - Kg));
}

// Ignores the signal while loading, while hidden, or when the mode is unchanged. The columns are
// stored under the old mode before the other mode's arrays are loaded; in the reverse order the
// edits would be lost.
void BaseLoadDialog::modeClicked(bool monthly) {
  if (loading_ || !isVisible() || monthly == monthlyMode()) return;
  fields_.RadioGroup1 = monthly ? 1 : 0;
  ui_->AnnHeat->setEnabled(!monthly);
  ui_->AnnCool->setEnabled(!monthly);
  ui_->Label5->setEnabled(!monthly);
  storeColumnsAs(!monthly);
  loadColumnsFrom(monthly);
  col1_->repaint();
  col2_->repaint();
  annHeatChange();
}

// The factor is remembered when direct is ticked and restored when it is unticked. loading_ keeps
// the field's own change handler from running, so the recomputation happens once, at the end.
void BaseLoadDialog::directClicked(bool heating, bool ticked) {
  if (loading_) return;
  NumericField* field = heating ? ui_->SpfHeat : ui_->SPFCool;
  double& saved = heating ? savedSpfHeat_ : savedSpfCool_;
  (heating ? fields_.CBDirectHeat : fields_.CBDirectCool) = ticked;
  loading_ = true;
  if (ticked) {
    saved = field->value();
    field->setValue(kDirect);
  } else {
    field->setValue(saved);
  }
  loading_ = false;
  field->setEnabled(!ticked);
  annHeatChange();
}

// Tests the stored factors, not the working column, which is why apply stores the columns first;
// NaN counts as out of range.
bool BaseLoadDialog::checkRangeOK(bool showmess) {
  bool ok = true;
  for (int m = 1; m <= 12; ++m) {
    const float f = fields_.MonthlyHeatFactor[m];
    if (f < 0 || f > 1 || std::isnan(f)) {
      ok = false;
      if (showmess) boxes_.inform(context_.text.Menu(MenuText::HeatFactorsOutOfRange));
    }
  }
  return ok;
}

// A column whose annual energy is 0 or less is exempt from the sum rule.
bool BaseLoadDialog::checkSum(bool showmess) {
  if (monthlyMode()) return true;
  const LD sH = SumOf(heat_), sC = SumOf(cool_);
  const bool ok = (std::fabs(sH - 1) <= 0.0005L || ui_->AnnHeat->value() <= 0) &&
                  (std::fabs(sC - 1) <= 0.0005L || ui_->AnnCool->value() <= 0);
  if (!ok && showmess) boxes_.inform(context_.text.Menu(MenuText::FactorSumNotOne));
  return ok;
}

// Writes everything the dialog holds: the three factors, the columns under the current mode, the
// ground column and the annual energies.
void BaseLoadDialog::storeBaseLoads() {
  TBaseLoadFormState& l = fields_;
  l.SPF_Heat = static_cast<float>(ui_->SpfHeat->value());
  l.SPF_Cool = static_cast<float>(ui_->SPFCool->value());
  l.SPF_DHW = static_cast<float>(ui_->SPFDHW->value());
  storeColumnsAs(monthlyMode());
  CopyTo(l.MonthlyGroundLoad, ground_);
  fieldsToState();
}

bool BaseLoadDialog::apply() {
  // The columns are stored first; a failed check keeps the dialog open.
  storeColumnsAs(monthlyMode());
  // The && stops at the first failing check, so the sum message appears only when all ranges are
  // valid.
  if (!monthlyMode() && !(checkRangeOK(true) && checkSum(true))) return false;
  if (chart_) chart_->close();
  if (dropLoadCalculator) dropLoadCalculator(true);
  storeBaseLoads();
  return true;
}

void BaseLoadDialog::drawChart(bool showIfHidden) {
  if (!chart_) return;
  if (showIfHidden)
    chart_->showOver(this);  // drawn, and in front again
  else if (chart_->isVisible())
    chart_->drawIt();
}

namespace {

// Rounds to five significant digits with scale = 10^(4 - floor(log10|x|)). For 1329.998 the floor
// is 3 and the scale 10, so 13299.98 rounds to 13300 and gives 1330.0. Zero, NaN and infinities
// are returned unchanged.
float FiveDigits(float x) {
  if (!(x != 0) || !std::isfinite(x)) return x;
  const double scale =
      std::pow(10.0, 4 - std::floor(std::log10(std::fabs(static_cast<double>(x)))));
  return static_cast<float>(std::nearbyint(static_cast<double>(x) * scale) / scale);
}

}  // namespace

// An open dialog's cooling entries, cooling factor and annual fields are written to the state
// first, so the load() below shows them again instead of the older stored ones.
void BaseLoadDialog::useLoads(float myh, float /*myc*/, double cop, double dhw, double copdhw) {
  TBaseLoadFormState& f = fields_;
  TBaseLoadFormState& l = f;
  if (isVisible()) {
    // What the open dialog holds for cooling is kept; the heating is replaced.
    CopyTo(monthlyMode() ? l.MonthlyCoolLoad : l.MonthlyCoolFactor, cool_);
    l.SPF_Cool = static_cast<float>(ui_->SPFCool->value());
    fieldsToState();
  }
  // The calculator's result is annual: the design switches to factors.
  f.RadioGroup1 = 0;
  // The annual heat with the five digits the report shows with more digits: the float
  // sum of the calculator's months (1329.998) is the 1330.0 it reports.
  f.AnnHeat = FiveDigits(myh);
  f.AnnDHW = dhw;
  l.SPF_Heat = static_cast<float>(cop);
  l.SPF_DHW = static_cast<float>(copdhw);
  f.CBDirectHeat = false;  // heating goes through the heat pump of the given SPF
  ComputeMonthlyNetLoads(fields_);
  // A hidden dialog only updates the state; an open one reloads its widgets and redraws a shown
  // chart.
  if (!isVisible()) return;
  load();
  if (chart_ && chart_->isVisible()) chart_->drawIt();
}

}  // namespace jyx
