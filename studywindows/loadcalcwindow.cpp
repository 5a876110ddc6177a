/*
 * Reads an hourly climate file, runs the heating and cooling load calculation on the window's
 * fields, lists the results in the memo and feeds three owned chart windows: temperature, load and
 * duration. readClimate fills climate_ and sets climateLoaded_. That flag gates Calc and Use in
 * setBusy and makes calcLoad and save refuse to work. calcLoad stores the hourly ground load and
 * the monthly heating and cooling sums. useValues passes the monthly heating sums on through
 * onUseValues, and save writes the stored hourly ground load to a file. The two factor fields
 * carry each run's found factors into the next run.
 */
#include "studywindows/loadcalcwindow.h"

#include <QApplication>
#include <QCloseEvent>
#include <QFileInfo>
#include <QGuiApplication>
#include <QMenuBar>
#include <QScreen>
#include <algorithm>

#include "charts/loadcalccharts.h"
#include "document/documentstate.h"
#include "engine/atomicfile.h"
#include "engine/trace.h"
#include "forms/studyforms.h"
#include "platform/filedialogs.h"
#include "platform/messageservice.h"
#include "platform/shellopen.h"

namespace jyx {

namespace {
// The decimal separator of the number fields as a single character, handed to the climate reader
// and the load calculation.
char Sep() { return NumericField::decimalSeparator().toLatin1(); }
// Narrows a field's double value to float.
float F(const NumericField* f) { return static_cast<float>(f->value()); }
}  // namespace

// ui binds to the document's slot itself, not to a copy of the pointer, so a run's trace lines go
// to whatever windows the slot holds at that time.
LoadCalcContext LoadCalcContextOf(const DocumentState& s) {
  return {s.win.MainForm, s.win.SimPeriodForm, s.ui};
}

LoadCalcWindow::LoadCalcWindow(LoadCalcContext context, const Services& services,
                               ChartContext& charts, QWidget* parent)
    : QMainWindow(parent),
      services_(services),
      context_(context),
      ui_(std::make_unique<Ui::LoadCalcForm>()) {
  ProvideMessages(this, services.messages);  // its number fields say why they refuse a value
  ui_->setupUi(this);
  // In front of the main window, never above other programs or message boxes.
  setWindowFlags((windowFlags() & ~Qt::WindowType_Mask) | Qt::Tool);
  // Left edge at 700 pixels where the screen is wide enough, else as far right as fits.
  if (const QScreen* sc = QGuiApplication::primaryScreen()) {
    const QRect r = sc->availableGeometry();
    // Example: a screen from 0 to 1919 and a window 600 wide gives min(700, 1919-600-10) = 700; on
    // a screen ending at 1023 it gives 413; a negative result is clamped to the screen's left
    // edge.
    move(std::max(r.left(), std::min(700, r.right() - width() - 10)), r.top() + 40);
  }
  // The charts belong to this window: where it goes (beside a modal dialog that opened
  // it) they go along and take input.
  g3_ = std::make_unique<LoadCalcChartWindow>(LoadCalcChartWindow::Kind::Temperature, services,
                                              charts, this);
  g4_ = std::make_unique<LoadCalcChartWindow>(LoadCalcChartWindow::Kind::Load, services, charts,
                                              this);
  g5_ = std::make_unique<LoadCalcChartWindow>(LoadCalcChartWindow::Kind::Duration, services, charts,
                                              this);

  // A default LoadCalcInputs supplies the starting values; only the two factor fields start at 1
  // instead.
  const LoadCalcInputs d;
  auto& u = *ui_;
  u.EnergyReq->setValue(d.EnergyReq);
  u.E_added->setValue(d.E_added);
  u.HP->setValue(d.HP);
  u.COP->setValue(d.COP);
  u.DHW->setValue(d.DHW);
  u.COPDHW->setValue(d.COPDHW);
  u.TestK->setValue(1);
  u.EnergyCoolReq->setValue(d.EnergyCoolReq);
  u.HPCool->setValue(d.HPCool);
  u.COPCool->setValue(d.COPCool);
  u.TestKCool->setValue(1);
  u.Ti->setValue(d.Ti);
  u.DUT->setValue(d.DUT);
  // The months are indexed 1 to 12; index 0 is not used.
  for (int m = 1; m <= 12; ++m) u.BalHeatTemp[m]->setValue(d.BalHeatTemp[m]);
  u.BalCoolTemp->setValue(d.BalCoolTemp);

  connect(u.Button4, &QPushButton::clicked, this, &LoadCalcWindow::readClimate);
  connect(u.CalcBtn, &QPushButton::clicked, this, &LoadCalcWindow::calcLoad);
  connect(u.UseBtn, &QPushButton::clicked, this, &LoadCalcWindow::useValues);
  connect(u.Button2, &QPushButton::clicked, this, &LoadCalcWindow::toggleGraphs);
  connect(u.SaveAs1, &QAction::triggered, this, [this] { save(false); });
  connect(u.SaveloaddataQyv1, &QAction::triggered, this, [this] { save(true); });
  connect(u.Exit1, &QAction::triggered, this, &QWidget::close);
  connect(u.out1, &QAction::triggered, this, [this] { showChart(g3_.get()); });
  connect(u.Load1, &QAction::triggered, this, [this] { showChart(g4_.get()); });
  connect(u.outtime1, &QAction::triggered, this, [this] { showChart(g5_.get()); });
}

LoadCalcWindow::~LoadCalcWindow() = default;

QStringList LoadCalcWindow::memoLines() const { return ui_->Memo1->toPlainText().split('\n'); }

// The three charts are closed together with the calculator.
void LoadCalcWindow::closeEvent(QCloseEvent* e) {
  g3_->close();
  g4_->close();
  g5_->close();
  QMainWindow::closeEvent(e);
}

void LoadCalcWindow::add(const std::string& line) {
  ui_->Memo1->appendPlainText(QString::fromStdString(line));
}

void LoadCalcWindow::showChart(LoadCalcChartWindow* w) {
  w->show();
  w->raise();
}

// The load chart's visibility alone decides: if it is shown all three close, otherwise all three
// open, even if one of the others was already open.
void LoadCalcWindow::toggleGraphs() {
  if (g4_->isVisible()) {
    g3_->close();
    g4_->close();
    g5_->close();
  } else {
    showChart(g3_.get());
    showChart(g4_.get());
    showChart(g5_.get());
  }
}

// Calc and Use come back only when a climate file has been read. The override cursor stacks, so
// each setBusy(true) needs its setBusy(false).
void LoadCalcWindow::setBusy(bool busy) {
  for (QWidget* w : std::initializer_list<QWidget*>{ui_->Button4, ui_->Button2, menuBar()})
    w->setEnabled(!busy);
  ui_->CalcBtn->setEnabled(!busy && climateLoaded_);
  ui_->UseBtn->setEnabled(!busy && climateLoaded_);
  if (busy)
    QApplication::setOverrideCursor(Qt::WaitCursor);
  else
    QApplication::restoreOverrideCursor();
}

LoadCalcInputs LoadCalcWindow::inputs() const {
  const auto& u = *ui_;
  LoadCalcInputs in;
  in.EnergyReq = F(u.EnergyReq);
  in.E_added = F(u.E_added);
  in.HP = F(u.HP);
  in.COP = F(u.COP);
  in.DHW = F(u.DHW);
  in.COPDHW = F(u.COPDHW);
  in.EnergyCoolReq = F(u.EnergyCoolReq);
  in.HPCool = F(u.HPCool);
  in.COPCool = F(u.COPCool);
  in.Ti = F(u.Ti);
  in.DUT = F(u.DUT);
  for (int m = 1; m <= 12; ++m) in.BalHeatTemp[m] = F(u.BalHeatTemp[m]);
  in.BalCoolTemp = F(u.BalCoolTemp);
  in.CBBalTemp = u.CBBalTemp->isChecked();
  in.CBDailyAver = u.CBDailyAver->isChecked();
  in.CBSolveIter = u.CBSolveIter->isChecked();
  return in;
}

void LoadCalcWindow::readClimate() {
  const std::string path =
      services_.files.openFile(this, {"Read climate file", "*.DAT (*.DAT *.dat);;*.* (*)", {}, {}});
  // An empty path is a cancelled dialog: the memo and the charts are left as they were.
  if (path.empty()) return;
  ui_->Memo1->clear();
  g3_->clear(0);
  const QFileInfo info(QString::fromStdString(path));
  // The suggested export name, for example clim.dat gives CLIM.TXT, later offered by save.
  saveName_ = (info.completeBaseName() + ".TXT").toUpper().toStdString();
  const ClimateReadResult r = ReadClimateFile(path, Sep());
  // A missing file only adds a memo line. climate_ and climateLoaded_ keep the previous read's
  // state.
  if (r.notFound) {
    add(r.error);
    return;
  }
  if (!r.ok) {
    // A damaged file: the temperatures read before stay.
    add(r.error);
    services_.messages.messageBox(MsgKind::Information, MsgButtons::Ok, r.error);
    return;
  }
  setWindowTitle("Load Calculator     climate file: " + info.fileName().toUpper());
  for (const std::string& l : r.lines) add(l);
  // climate_ is replaced only after a successful read.
  climate_ = r.data;
  QList<QPointF> pts;
  pts.reserve(static_cast<qsizetype>(r.points.size()));
  for (const auto& [h, t] : r.points) pts.append(QPointF(h, t));
  g3_->setPoints(0, pts);
  climateLoaded_ = true;
  ui_->CalcBtn->setEnabled(true);
  ui_->UseBtn->setEnabled(true);
}

void LoadCalcWindow::calcLoad() {
  if (!climateLoaded_) return;
  setBusy(true);
  ui_->Memo1->clear();
  g4_->clear(0);
  ui_->Label9->clear();
  ui_->Label25->clear();
  const LoadCalcInputs in = inputs();
  // The current factor fields are the starting guesses. The callback shows each iteration count,
  // and processEvents repaints the labels while setBusy keeps the buttons and menu off.
  const LoadCalcResult r = CalcLoads(
      climate_, in, F(ui_->TestK), F(ui_->TestKCool), Sep(), [this](bool heating, int it) {
        // Named, so that the count beside the factor's unit does not read as part of it.
        (heating ? ui_->Label9 : ui_->Label25)->setText(QStringLiteral("iterations: %1").arg(it));
        QApplication::processEvents();
      });
  // The trace lines go through the context's ui slot as it is at this moment.
  for (const auto& [text, k] : r.trace) Dsr(*context_.ui, text, k);
  // The factors found are written back, so the next Calc starts from them.
  ui_->TestK->setValue(r.TestK);
  ui_->TestKCool->setValue(r.TestKCool);
  groundLoad_ = r.HourlyGroundLoad;
  monthHeat_ = r.MonthHeat;
  monthCool_ = r.MonthCool;
  QStringList text;
  for (const std::string& l : r.lines) text << QString::fromStdString(l);
  ui_->Memo1->setPlainText(text.join('\n'));
  if (r.heatingDone) {
    QList<QPointF> load;
    // Hours run from 1 to kYearHours: the arrays are indexed by hour.
    load.reserve(kYearHours);
    for (int h = 1; h <= kYearHours; ++h) load.append(QPointF(h, r.HeatDelivered[h]));
    g4_->setPoints(0, load);
    QList<QPointF> below, above;
    // One point per whole degree from -25 to 25, 51 per series, with hours on x and temperature on
    // y.
    for (int t = -25; t <= 25; ++t) {
      below.append(QPointF(r.HoursAtOrBelow[BinIndex(t)], t));
      above.append(QPointF(r.HoursAtOrAbove[BinIndex(t)], t));
    }
    g5_->setPoints(0, below);
    g5_->setPoints(1, above);
    // The load chart is raised only if it is already shown; a run never opens it.
    if (g4_->isVisible()) g4_->raise();
  }
  // The cursor is restored before the result's message box is shown.
  setBusy(false);
  if (!r.message.empty())
    services_.messages.messageBox(MsgKind::Information, MsgButtons::Ok, r.message);
}

void LoadCalcWindow::useValues() {
  // The monthly heating sums stored by the last Calc. When v.ok is false there is nothing to hand
  // over and the user is told to calculate first.
  const UseValues v = ComputeUseValues(monthHeat_, F(ui_->DHW), context_.mainForm.Englishunits1);
  MessageUi& box = services_.messages;
  if (!v.ok) {
    box.messageBox(MsgKind::Information, MsgButtons::Ok,
                   "There are no heating loads to use: calculate the loads first.");
    return;
  }
  if (box.messageBox(MsgKind::Confirmation, MsgButtons::YesNo,
                     "Do you want to overwrite the current loads?") != MsgAnswer::Yes)
    return;
  // Without a handler the confirmation is still asked, but nothing changes.
  if (onUseValues) onUseValues(v, ui_->COP->value(), ui_->COPDHW->value());
}

void LoadCalcWindow::save(bool qyv) {
  MessageUi& box = services_.messages;
  if (!climateLoaded_) {
    box.messageBox(MsgKind::Information, MsgButtons::Ok, "Load climate file first!");
    return;
  }
  // Offers the name derived from the climate file, with TXT as the default extension.
  const std::string path = services_.files.saveFile(
      this, {"Save load data", "*.TXT (*.TXT *.txt);;*.* (*)", "TXT", saveName_});
  if (path.empty()) return;
  // These memo lines are written before the file, so the attempt is listed even when writing
  // fails.
  add("");
  add("Exporting to file " + path);
  // qyv writes the external program's load file, with the monthly sums, the heating SPF field and
  // the project's simulation cycles; otherwise only the hourly ground load is written as text.
  const std::string bytes =
      qyv ? QyvLoadFile(groundLoad_, monthHeat_, monthCool_, F(ui_->COP), context_.simPeriod.Cycles)
          : HourlyLoadText(groundLoad_);
  // An empty string means the file was written; otherwise it is the message to show.
  const std::string err = WriteFileAtomic(path, bytes);
  if (!err.empty()) {
    box.messageBox(MsgKind::Warning, MsgButtons::Ok, err);
    return;
  }
  // A written file is opened with the platform's opener.
  services_.opener.open(path);
}

}  // namespace jyx
