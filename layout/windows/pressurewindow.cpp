/*
 * Implements the pressure-drop window: fields() and setFields() move values between its number
 * fields and a TPressureFields, and the handlers combine them with the linked BH map window. When
 * the map link is checked, Calc, Draw and both kinds of Minimize first take the borehole count
 * from the map and the borehole lengths from its grid (CalcBHLengths), which also fills the
 * manifold panels; a failed read stops the handler there. mycalc then runs CalcPressureDrop on the
 * fields and writes the results, or clears them and reports why. state_ holds the manifold records
 * that CalcBHLengths, the minimisation and ShowSS share.
 */
#include "layout/windows/pressurewindow.h"

#include <QApplication>
#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <cmath>

#include "engine/format.h"
#include "forms/pressureform.h"
#include "layout/windows/bhmapwindow.h"
#include "platform/messageservice.h"
#include "platform/numericfield.h"

namespace jyx::layout {

namespace {

// Shows the wait cursor for its scope and restores it on every way out, including the early
// returns of MinSS and BtnMinimizeClick.
struct BusyCursor {
  BusyCursor() { QApplication::setOverrideCursor(Qt::WaitCursor); }
  ~BusyCursor() { QApplication::restoreOverrideCursor(); }
};

// A value as its field holds it: rounded (half to even) to the field's decimals.
void Put(NumericField* f, double v) {
  // The value is rounded to the field's decimals with the default rounding mode, so halves go to
  // the even neighbour: with 0 decimals 2.5 is held as 2 and 3.5 as 4.
  const double scale = std::pow(10.0, f->decimals());
  const double held = std::nearbyint(v * scale) / scale;
  // When the field refuses the held value, it is clamped to the field's minimum and maximum and
  // set again.
  if (!f->setValue(held)) f->setValue(std::clamp(held, f->minimum(), f->maximum()));
}

float Get(const NumericField* f) { return static_cast<float>(f->value()); }
std::int32_t GetInt(const NumericField* f) { return f->intValue(); }

QString Num(double v) {
  const QChar sep = NumericField::decimalSeparator();
  // A separator with no Latin-1 form gives 0 from toLatin1, and then '.' is used.
  return QString::fromStdString(
      WithDecimalSeparator(FormatNumber(v, true), sep.toLatin1() ? sep.toLatin1() : '.'));
}

// Without a flow every label shows " -"; a null label pointer is skipped.
void ShowPipe(const Ui::PipeResultLabels& l, const std::optional<TPipeFlow>& p) {
  auto set = [](QLabel* label, std::optional<double> v) {
    if (label) label->setText(v ? Num(*v) : QStringLiteral(" -"));
  };
  // Reads one member of the flow through a member pointer and widens it to double, or gives
  // nothing when there is no flow.
  auto val = [&p](auto member) -> std::optional<double> {
    if (!p) return std::nullopt;
    return static_cast<double>((*p).*member);
  };
  set(l.d, val(&TPipeFlow::d));
  set(l.Q, val(&TPipeFlow::Q));
  set(l.v, val(&TPipeFlow::v));
  set(l.Re, val(&TPipeFlow::Re));
  set(l.ksi, val(&TPipeFlow::ksi));
  set(l.dpdx, val(&TPipeFlow::dpdx));
  set(l.Le, val(&TPipeFlow::Le));
  set(l.kPa, p ? std::optional<double>(p->dp / 1000.0) : std::nullopt);
  set(l.mVs, p ? std::optional<double>(p->dp / 9810.0) : std::nullopt);
}

}  // namespace

PressureWindow::PressureWindow(const Services& services, QWidget* parent)
    : QWidget(parent, Qt::Window), services_(services), ui_(std::make_unique<Ui::PressureForm>()) {
  ProvideMessages(this, services.messages);  // its number fields say why they refuse a value
  ui_->setupUi(this);
  move(30, 60);
  // The defaults go in before ApplyLinkState, so the enabled fields follow the default link box;
  // clearResults then puts " -" in every result.
  setFields(TPressureFields());
  ApplyLinkState();
  clearResults();

  Ui::PressureForm& u = *ui_;
  connect(u.CBLinkBHMap, &QCheckBox::toggled, this, &PressureWindow::ApplyLinkState);
  connect(u.BtnCalc, &QPushButton::clicked, this, &PressureWindow::BtnCalcClick);
  connect(u.BtnGetData, &QPushButton::clicked, this, &PressureWindow::BtnGetDataClick);
  connect(u.Button2, &QPushButton::clicked, this, &PressureWindow::openMap);
  connect(u.BtnDraw, &QPushButton::clicked, this, &PressureWindow::ShowSS);
  connect(u.BtnMinimize, &QPushButton::clicked, this, &PressureWindow::BtnMinimizeClick);
  // The two manifold panels pass index 0 (S1) or 1 (S2) to the same handler.
  connect(u.SS[0].BtnMin, &QPushButton::clicked, this, [this] { MinSS(0); });
  connect(u.SS[1].BtnMin, &QPushButton::clicked, this, [this] { MinSS(1); });
}

PressureWindow::~PressureWindow() = default;

TPressureFields PressureWindow::fields() const {
  const Ui::PressureForm& u = *ui_;
  TPressureFields f;
  f.NumBH = GetInt(u._NumBH);
  f.Temp = Get(u._Temp);
  f.BHDepth = Get(u._BHDepth);
  f.TotallBHLen = Get(u._TotallBHLen);
  f.Diam = Get(u._Diam);
  f.Thickness = Get(u._Thickness);
  f.Flow = Get(u._Flow);
  f.Num180 = GetInt(u._Num180);
  f.Dens = Get(u._Dens);
  f.Visc = Get(u._Visc);
  f.effPumpWork = GetInt(u._effPumpWork);
  f.LinkBHMap = u.CBLinkBHMap->isChecked();
  for (std::size_t k = 0; k < 2; ++k) {
    const Ui::ManifoldPanel& p = u.SS[k];
    TManifoldFields& m = f.SS[k];
    m.x = Get(p.x);
    m.y = Get(p.y);
    m.BHList = p.mystring->text().toStdString();
    m.NumBH = GetInt(p.NumBH);
    m.Len = Get(p.Len);
    m.Diam = Get(p.Diam);
    m.Thick = Get(p.Thick);
    m.Nr5d = GetInt(p.Nr5d);
    m.Nr15d = GetInt(p.Nr15d);
    m.Nsq = GetInt(p.Nsq);
    m.Ncon = GetInt(p.Ncon);
    m.Nexp = GetInt(p.Nexp);
    m.Nball = GetInt(p.Nkule);
  }
  return f;
}

void PressureWindow::setFields(const TPressureFields& f) {
  Ui::PressureForm& u = *ui_;
  Put(u._NumBH, f.NumBH);
  Put(u._Temp, f.Temp);
  Put(u._BHDepth, f.BHDepth);
  Put(u._TotallBHLen, f.TotallBHLen);
  Put(u._Diam, f.Diam);
  Put(u._Thickness, f.Thickness);
  Put(u._Flow, f.Flow);
  Put(u._Num180, f.Num180);
  Put(u._Dens, f.Dens);
  Put(u._Visc, f.Visc);
  Put(u._effPumpWork, f.effPumpWork);
  u.CBLinkBHMap->setChecked(f.LinkBHMap);
  for (std::size_t k = 0; k < 2; ++k) {
    Ui::ManifoldPanel& p = u.SS[k];
    const TManifoldFields& m = f.SS[k];
    Put(p.x, m.x);
    Put(p.y, m.y);
    p.mystring->setText(QString::fromStdString(m.BHList));
    Put(p.NumBH, m.NumBH);
    Put(p.Len, m.Len);
    Put(p.Diam, m.Diam);
    Put(p.Thick, m.Thick);
    Put(p.Nr5d, m.Nr5d);
    Put(p.Nr15d, m.Nr15d);
    Put(p.Nsq, m.Nsq);
    Put(p.Ncon, m.Ncon);
    Put(p.Nexp, m.Nexp);
    Put(p.Nkule, m.Nball);
  }
}

// Linked, the borehole count and depth come from the map, so their fields are disabled while
// manifold positions, lists, Draw and Minimize are enabled; unlinked it is the other way round.
void PressureWindow::ApplyLinkState() {
  Ui::PressureForm& u = *ui_;
  const bool linked = u.CBLinkBHMap->isChecked();
  for (QWidget* w :
       std::initializer_list<QWidget*>{u._NumBH, u.NumBHLabel, u._BHDepth, u.BHDepthLabel})
    w->setEnabled(!linked);
  for (Ui::ManifoldPanel& p : u.SS)
    for (QWidget* w :
         std::initializer_list<QWidget*>{p.x, p.y, p.xyLabel, p.mystring, p.listLabel, p.BtnMin})
      w->setEnabled(linked);
  u.BtnDraw->setEnabled(linked);
  u.BtnMinimize->setEnabled(linked);
}

void PressureWindow::resetForNewProject() {
  setFields(TPressureFields());
  state_ = TManifoldState();
  ApplyLinkState();
  clearResults();
  // An empty error with interactive false only clears the error label.
  report({}, false);
  for (Ui::ManifoldPanel& p : ui_->SS) p.LabelBHused->clear();
}

void PressureWindow::clearResults() {
  Ui::PressureForm& u = *ui_;
  ShowPipe(u.hx, std::nullopt);
  for (Ui::ManifoldPanel& p : u.SS) ShowPipe(p.results, std::nullopt);
  for (QLabel* l : u.sum) l->setText(" -");
}

void PressureWindow::report(const std::string& error, bool interactive) {
  ui_->LabelError->setText(QString::fromStdString(error));
  if (interactive && !error.empty())
    services_.messages.messageBox(MsgKind::Information, MsgButtons::Ok, error);
}

// Without a map the count is 0.
std::int32_t PressureWindow::mapCount() { return map_ ? map_->ExportToPressure() : 0; }

void PressureWindow::BtnCalcClick() {
  if (ui_->CBLinkBHMap->isChecked()) {
    setNumBH(mapCount());
    // A borehole length that does not read stops here, before any result is cleared.
    if (!CalcBHLengths(true)) return;
  } else {
    TPressureFields f = fields();
    // Unlinked, the total length is count times depth: 10 boreholes of 150 give 1500.
    Put(ui_->_TotallBHLen, static_cast<float>(f.NumBH) * f.BHDepth);
  }
  clearResults();
  mycalc(true);
}

void PressureWindow::BtnGetDataClick() {
  setNumBH(mapCount());
  // The result is not needed here: a failure has already been reported.
  CalcBHLengths(true);
}

void PressureWindow::openMap() {
  if (!map_) return;
  // The map is placed beside this window only when hidden, so an open map keeps its place.
  if (!map_->isVisible()) map_->placeBeside(this);
  map_->show();
  map_->raise();
  map_->activateWindow();
}

void PressureWindow::ShowSS() {
  if (!map_) return;
  setNumBH(mapCount());
  if (!CalcBHLengths(true)) return;
  // Drawn afresh, and only the manifolds that have at least one borehole in state_, numbered 1 and
  // 2 on the map.
  map_->RemoveAllSS();
  const TPressureFields f = fields();
  for (int k = 0; k < 2; ++k)
    if (state_.SS[static_cast<std::size_t>(k)].SS_numBH > 0)
      map_->SetNewSS(k + 1, f.SS[static_cast<std::size_t>(k)].x,
                     f.SS[static_cast<std::size_t>(k)].y);
}

void PressureWindow::putManifold(int k) {
  Ui::ManifoldPanel& p = ui_->SS[static_cast<std::size_t>(k)];
  const TSSRecord& r = state_.SS[static_cast<std::size_t>(k)];
  Put(p.Len, r.SSLen);
  Put(p.x, r.SSx);
  Put(p.y, r.SSy);
}

void PressureWindow::MinSS(int k) {
  if (!map_) return;
  BusyCursor busy;
  setNumBH(mapCount());
  if (!CalcBHLengths(true)) return;
  // Interactive run for the one manifold; with no trace set, the lines go to nullEngineUi.
  MinimiseManifold(state_, fields(), k, map_->document().List, true,
                   trace_ ? *trace_ : nullEngineUi());
  putManifold(k);
  ShowSS();
}

void PressureWindow::BtnMinimizeClick() {
  if (!map_) return;
  BusyCursor busy;
  setNumBH(mapCount());
  if (!CalcBHLengths(true)) return;
  EngineUi& trace = trace_ ? *trace_ : nullEngineUi();
  for (int k = 0; k < 2; ++k) {
    // fields() is read again for each k, so the S2 search sees the S1 length and position
    // putManifold(0) has just written.
    MinimiseManifold(state_, fields(), k, map_->document().List, false, trace);
    putManifold(k);
  }
  ShowSS();
}

void PressureWindow::setSSPosition(int k, float x, float y) {
  // Any k other than 0 or 1 is ignored.
  if (k < 0 || k > 1) return;
  Put(ui_->SS[static_cast<std::size_t>(k)].x, x);
  Put(ui_->SS[static_cast<std::size_t>(k)].y, y);
}

void PressureWindow::setNumBH(std::int32_t n) { Put(ui_->_NumBH, n); }

bool PressureWindow::CalcBHLengths(bool interactive) {
  if (!map_) return false;
  TPressureFields f = fields();
  const TLayoutDocument& doc = map_->document();
  std::vector<float> lengths;
  std::string error;
  // Reads NumBH lengths from the map's grid with the list's decimal separator; on failure the
  // fields stay as they were.
  if (!ReadGridLengths(doc.Grid, f.NumBH, doc.ListSettings.DecimalSep, lengths, error)) {
    report(error, interactive);
    return false;
  }
  // Fills state_ and the manifold lists, counts and lengths in f; the values it leaves in f are
  // written back to the panels and the total and depth fields.
  const TBHUsedLabels labels = layout::CalcBHLengths(state_, f, doc.List, lengths);
  Ui::PressureForm& u = *ui_;
  for (std::size_t k = 0; k < 2; ++k) {
    Ui::ManifoldPanel& p = u.SS[k];
    p.mystring->setText(QString::fromStdString(f.SS[k].BHList));
    Put(p.NumBH, f.SS[k].NumBH);
    Put(p.Len, f.SS[k].Len);
  }
  u.SS[0].LabelBHused->setText(QString::fromStdString(labels.SS1));
  u.SS[1].LabelBHused->setText(QString::fromStdString(labels.SS2));
  Put(u._TotallBHLen, f.TotallBHLen);
  Put(u._BHDepth, f.BHDepth);
  return true;
}

void PressureWindow::mycalc(bool interactive) {
  std::string error;
  const auto r = CalcPressureDrop(fields(), error);
  if (!r) {
    clearResults();
    report(error, interactive);
    return;
  }
  // A successful calculation clears the error of an earlier one.
  report({}, false);
  Ui::PressureForm& u = *ui_;
  ShowPipe(u.hx, r->HX);
  ShowPipe(u.SS[0].results, r->SS[0]);
  ShowPipe(u.SS[1].results, r->SS[1]);
  // The order must match the u.sum labels, as each value goes to the label of the same index.
  const float values[9] = {r->HeatExchangerkPa, r->ManifoldskPa,  r->SecuritykPa,
                           r->TotalkPa,         r->IdealPumpWork, r->RealPumpWork,
                           r->Hours8760,        r->Hours6000,     r->Hours4000};
  for (std::size_t i = 0; i < 9; ++i) u.sum[i]->setText(Num(values[i]));
}

}  // namespace jyx::layout
