#include "optwindow/optwindow.h"

#include <xlsxwriter.h>

#include <QAbstractButton>
#include <QApplication>
#include <QCloseEvent>
#include <QCursor>
#include <QDate>
#include <QDialogButtonBox>
#include <QFileInfo>
#include <QFontMetrics>
#include <QHeaderView>
#include <QMenu>
#include <QPainter>
#include <QPrintDialog>
#include <QPrinter>
#include <QPushButton>
#include <QTime>
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <filesystem>
#include <utility>

#include "document/documentstate.h"
#include "document/inputtransfer.h"
#include "document/runstep.h"
#include "engine/atomicfile.h"
#include "engine/filereader.h"
#include "engine/format.h"
#include "engine/textutil.h"
#include "engine/units.h"
#include "forms/formhelpers.h"
#include "platform/filedialogs.h"
#include "platform/messageservice.h"
#include "platform/shellopen.h"
#include "runwindows/xlsxreport.h"
#include "studies/casepool.h"

namespace jyx {
namespace {

QString Q(const std::string& t) { return QString::fromStdString(t); }

}  // namespace

OptWindowContext OptWindowContextOf(DocumentState& s) {
  return {s.win.OptForm,
          s.win.BoreHEForm,
          s.win.MainForm,
          s.win.CostForm,
          s.win.HourlyForm,
          s.env.gf,
          s.env.text,
          s.env.units,
          s.env.numbers,
          s.env.paths,
          s.flags.OutputShown,
          s.flags.OptimizationRunning,
          s.flags.ProjectSaved,
          s.flags.Solving,
          s.flags.WriteDebugInfo,
          s.ui,
          [&s] { return OptConstraintsOf(s.win); },
          [&s] { s.opt = RunOptionsOf(s.win); },
          [&s] { return OptInputOf(s); }};
}

OptWindow::OptWindow(OptWindowContext context, const Services& services, QWidget* parent)
    : QMainWindow(parent),
      services_(services),
      context_(std::move(context)),
      printer_(std::make_unique<QPrinter>()) {
  ProvideMessages(this, services.messages);  // its number fields say why they refuse a value
  printer_->setPageOrientation(QPageLayout::Portrait);
  ui_.setupUi(this);
  Ui::KeepInFrontOfParent(this);
  move(20, 50);
  ui_.LabelHourly->hide();
  ui_.Label18->hide();  // the area unit: kept for the unit switch, the list's caption shows it
  ui_.LabelSolFound->clear();
  initThis();
  loadFields();
  keepFieldsInSettings();
  doColumns();
  auto syncDetail = [this] {
    ui_.OvcNumericField_dec->setEnabled(!ui_.CBDetail->isChecked() && !running_);
    ui_.RGSort->setEnabled(ui_.CBDetail->isChecked() && !running_);
  };
  connect(ui_.CBDetail, &QCheckBox::toggled, this, syncDetail);
  syncDetail();
  // A press of Stop whose release comes after the search ended is a Stop, not a new search.
  connect(ui_.BitBtn1, &QPushButton::pressed, this, [this] { pressedWhileRunning_ = running_; });
  connect(ui_.BitBtn1, &QPushButton::clicked, this, [this] {
    if (!running_ && std::exchange(pressedWhileRunning_, false)) return;
    startOrStop();
  });
  connect(ui_.ListView1->header(), &QHeaderView::sectionClicked, this, [this](int column) {
    sortColumn_ = column;
    // The row chosen stays chosen where the order puts it.
    std::vector<OptRow>& rows = list_.rows;
    const bool chosen = list_.chosen >= 0 && list_.chosen < static_cast<int>(rows.size());
    const OptRow was = chosen ? rows[static_cast<std::size_t>(list_.chosen)] : OptRow{};
    SortOptRows(rows, column);
    const auto at =
        std::find_if(rows.begin(), rows.end(), [&](const OptRow& r) { return chosen && r == was; });
    fillList(at == rows.end() ? -1 : static_cast<int>(at - rows.begin()));
  });
  connect(ui_.ListView1, &QTreeWidget::currentItemChanged, this, [this](QTreeWidgetItem* item) {
    if (!running_) list_.chosen = item ? ui_.ListView1->indexOfTopLevelItem(item) : -1;
  });
  connect(ui_.ListView1, &QTreeWidget::itemDoubleClicked, this, [this](QTreeWidgetItem* item, int) {
    applyRow(ui_.ListView1->indexOfTopLevelItem(item));
  });
  connect(ui_.FileMenu, &QMenu::aboutToShow, this, [this] {
    const bool any = !list_.rows.empty();
    for (QAction* a : {ui_.ExportXlsOpen, ui_.ExportXls, ui_.ExportText, ui_.Print})
      a->setEnabled(any && !running_);
  });
  connect(ui_.ExportText, &QAction::triggered, this, [this] { exportText(); });
  connect(ui_.ExportXls, &QAction::triggered, this, [this] { exportSpreadsheet({}, false); });
  connect(ui_.ExportXlsOpen, &QAction::triggered, this, [this] { exportSpreadsheet({}, true); });
  connect(ui_.Print, &QAction::triggered, this, &OptWindow::printList);
  connect(ui_.PrintSetup, &QAction::triggered, this, [this] {
    // The printer's dialog (printer, paper, orientation), which also serves where no
    // printer of the system is set up; what is chosen stays for the next print.
    QPrintDialog d(printer_.get(), this);
    d.setWindowTitle("Print Setup");
    if (auto* box = d.findChild<QDialogButtonBox*>())
      if (QPushButton* ok = box->button(QDialogButtonBox::Ok)) ok->setText("OK");
    d.exec();
  });
  connect(ui_.Exit, &QAction::triggered, this, &QWidget::close);
}

OptWindow::~OptWindow() = default;

void OptWindow::initThis() {
  list_ = OptList{};
  ui_.ListView1->clear();
  // The constraints go back to their defaults; the user's preferences of how to search
  // and list stay (the fields keep them in the settings as they change).
  const TOptFormState kept = context_.settings;
  context_.settings = TOptFormState{};
  context_.settings.CBDetail = kept.CBDetail;
  context_.settings.RoundOff = kept.RoundOff;
  context_.settings.ListSolutionsWithWarnings = kept.ListSolutionsWithWarnings;
  context_.settings.RGSort = kept.RGSort;
  context_.settings.MyMaxConfig = std::max(0, context_.gf.GfuncLastRec);
  for (QLabel* l : {ui_.Label14, ui_.LabelConfigs, ui_.BLabel, ui_.Label5, ui_.Label6, ui_.MyCount,
                    ui_.LabelTime})
    l->clear();
  ui_.OvcMeter1->setValue(0);
  ui_.OvcMeter2->setValue(0);
  ui_.OvcMeter1->hide();
  ui_.OvcMeter2->hide();
  ui_.Label11->hide();
  ui_.LabelSolFound->hide();
  ui_.MyMinBH->setValue(1);
  loadFields();
  doColumns();  // an empty list names the units now
  if (clearTimeBar) clearTimeBar();
}

void OptWindow::setOptimizationPhase(const std::string& text) {
  // The label shows the phase of this window's search; a required-length run of the
  // program (F10) runs the same depth search but is no part of it.
  if (running_) ui_.Label6->setText(Q(text));
}

OptRowUnits OptWindow::unitsNow() const {
  return {context_.mainForm.Englishunits1, context_.units.UnitLength, context_.units.UnitArea,
          context_.costForm.CurrStr};
}

std::vector<std::string> OptWindow::captions() const {
  // The words in the window's language now; the units and the currency of the rows' search
  // (of the next search while the list is empty).
  return OptCaptions(context_.text, list_.rows.empty() && !running_ ? unitsNow() : list_.made);
}

void OptWindow::doColumns() {
  const std::vector<std::string> caps = captions();
  QStringList labels;
  for (const std::string& c : caps) labels << Q(c);
  ui_.ListView1->setHeaderLabels(labels);
  for (int k = 0; k < kOptColumns; ++k) {
    // The widths of the list, widened where a caption would be cut.
    const int width = kOptColumnTable[k].width;
    const int part = width > 0 ? width : 8 * static_cast<int>(labels[k].size());
    const int w = std::max(part, 9 * static_cast<int>(labels[k].size()));
    ui_.ListView1->setColumnWidth(k, w);
  }
  // The fields hold the settings in the units now.
  for (QLabel* l : {ui_.Label4, ui_.Label16, ui_.Label17}) l->setText(Q(context_.units.UnitLength));
  ui_.Label18->setText(Q(context_.units.UnitArea));
}

void OptWindow::loadFields() {
  const bool wasLoading = std::exchange(loading_, true);
  const TOptFormState o = context_.settings;
  ui_.Mywidth->setValue(o.Mywidth);
  ui_.Myheight->setValue(o.Myheight);
  ui_.MyMinDepth->setValue(o.MyMinDepth);
  ui_.MyMaxDepth->setValue(o.MyMaxDepth);
  ui_.MyMinSpacing->setValue(o.MyMinSpacing);
  ui_.MyMaxSpacing->setValue(o.MyMaxSpacing);
  ui_.MyMaxBH->setValue(o.MyMaxBH);
  ui_.MyMinConfig->setRange(0, std::max(0, context_.gf.GfuncLastRec));
  ui_.MyMaxConfig->setRange(0, std::max(0, context_.gf.GfuncLastRec));
  ui_.MyMinConfig->setValue(o.MyMinConfig);
  ui_.MyMaxConfig->setValue(o.MyMaxConfig);
  ui_.OvcNumericField_dec->setValue(o.OvcNumericField_dec);
  ui_.CBDetail->setChecked(o.CBDetail);
  ui_.RoundOff->setChecked(o.RoundOff);
  ui_.ListSolutionsWithWarnings->setChecked(o.ListSolutionsWithWarnings);
  (o.RGSort == 1 ? ui_.RGSortCost : ui_.RGSortLength)->setChecked(true);
  loading_ = wasLoading;
}

void OptWindow::keepFieldsInSettings() {
  // Each field writes its own setting as it changes (a project read meanwhile keeps the
  // others); loading the fields writes nothing.
  const auto number = [this](NumericField* f, double TOptFormState::*m) {
    connect(f, &NumericField::valueChanged, this, [this, f, m] {
      if (!loading_) context_.settings.*m = f->value();
    });
  };
  const auto whole = [this](NumericField* f, std::int32_t TOptFormState::*m) {
    connect(f, &NumericField::valueChanged, this, [this, f, m] {
      if (!loading_) context_.settings.*m = f->intValue();
    });
  };
  const auto box = [this](QAbstractButton* b, auto apply) {
    connect(b, &QAbstractButton::toggled, this, [this, b, apply] {
      if (!loading_) apply(context_.settings, b->isChecked());
    });
  };
  number(ui_.Mywidth, &TOptFormState::Mywidth);
  number(ui_.Myheight, &TOptFormState::Myheight);
  number(ui_.MyMinDepth, &TOptFormState::MyMinDepth);
  number(ui_.MyMaxDepth, &TOptFormState::MyMaxDepth);
  whole(ui_.MyMinSpacing, &TOptFormState::MyMinSpacing);
  whole(ui_.MyMaxSpacing, &TOptFormState::MyMaxSpacing);
  whole(ui_.MyMaxBH, &TOptFormState::MyMaxBH);
  whole(ui_.MyMinConfig, &TOptFormState::MyMinConfig);
  whole(ui_.MyMaxConfig, &TOptFormState::MyMaxConfig);
  whole(ui_.OvcNumericField_dec, &TOptFormState::OvcNumericField_dec);
  box(ui_.CBDetail, [](TOptFormState& f, bool on) { f.CBDetail = on; });
  box(ui_.RoundOff, [](TOptFormState& f, bool on) { f.RoundOff = on; });
  box(ui_.ListSolutionsWithWarnings,
      [](TOptFormState& f, bool on) { f.ListSolutionsWithWarnings = on; });
  box(ui_.RGSortCost, [](TOptFormState& f, bool on) { f.RGSort = on ? 1 : 0; });
}

std::string OptWindow::projectName() const {
  return QFileInfo(Q(context_.paths.ProjectFileName)).fileName().toUpper().toStdString();
}

void OptWindow::showTitle() {
  setWindowTitle(Q(context_.text.In(InText::Optimization) + "   " + projectName() + "  JYX v4.3"));
}

void OptWindow::showEvent(QShowEvent* e) {
  showTitle();
  ui_.MyMinConfig->setRange(0, std::max(0, context_.gf.GfuncLastRec));
  ui_.MyMaxConfig->setRange(0, std::max(0, context_.gf.GfuncLastRec));
  if (!running_) {
    loadFields();
    doColumns();
  }
  ui_.BitBtn1->setFocus();
  // The search's threads (one worker per core: OptWorkers) are made while the user looks at
  // the window.
  CasePool::makeThreads(OptWorkers(0));
  QMainWindow::showEvent(e);
}

void OptWindow::closeEvent(QCloseEvent* e) {
  if (running_) {
    services_.messages.messageBox(MsgKind::Information, MsgButtons::Ok,
                                  context_.text.Menu(MenuText::StopSimulationFirst));
    e->ignore();
    return;
  }
  QMainWindow::closeEvent(e);
}

void OptWindow::changeEvent(QEvent* e) {
  if (e->type() == QEvent::ActivationChange) {
    if (running_ && !isActiveWindow()) activateWindow();
    // The currency may have changed in the cost window meanwhile.
    if (!running_ && isActiveWindow()) doColumns();
  }
  QMainWindow::changeEvent(e);
}

void OptWindow::setInputsEnabled(bool on) {
  for (QWidget* w : std::initializer_list<QWidget*>{
           ui_.Mywidth, ui_.Myheight, ui_.MyMinDepth, ui_.MyMaxDepth, ui_.MyMinSpacing,
           ui_.MyMaxSpacing, ui_.MyMinBH, ui_.MyMaxBH, ui_.MyMinConfig, ui_.MyMaxConfig,
           ui_.CBDetail, ui_.RoundOff, ui_.ListSolutionsWithWarnings})
    w->setEnabled(on);
  ui_.OvcNumericField_dec->setEnabled(on && !ui_.CBDetail->isChecked());
  ui_.RGSort->setEnabled(on && ui_.CBDetail->isChecked());
  ui_.FileMenu->setEnabled(on);
}

void OptWindow::startOrStop() {
  if (running_) {
    stopRequested_ = true;
    ui_.BitBtn1->setText(Q(context_.text.In(InText::Optimize)));
    return;
  }
  context_.outputShown = false;
  if (prepare && !prepare()) return;
  // The window's settings and the borehole dialog's spacing, depth and flow.
  OptConstraints c = context_.constraints();
  c.minBoreholes = ui_.MyMinBH->intValue();
  std::string bad = CheckOptConstraints(c, context_.gf);
  if (bad.empty()) bad = CheckOptInput(context_.input());
  if (!bad.empty()) {
    services_.messages.messageBox(MsgKind::Information, MsgButtons::Ok, bad);
    return;
  }
  ui_.LabelHourly->setVisible(context_.hourlyForm.CB_SolveHours);
  stopRequested_ = false;
  ui_.Label5->setText(Q(context_.text.In(InText::OptSpacing)));
  ui_.Label6->setText(Q(context_.text.In(InText::Config)));
  ui_.LabelConfigs->clear();
  ui_.OvcMeter1->setValue(0);
  ui_.OvcMeter2->setValue(0);
  ui_.OvcMeter1->show();
  ui_.OvcMeter2->show();
  ui_.Label11->show();
  ui_.LabelSolFound->show();
  ui_.LabelSolFound->setText("0");
  running_ = true;
  setInputsEnabled(false);
  ui_.BitBtn1->setText(Q(context_.text.In(InText::Stop)));
  ui_.BitBtn1->setStyleSheet("color: #b00000; background-color: white;");
  const QString started = Q(context_.text.In(InText::AnalysisStarted)) + " " +
                          QTime::currentTime().toString(Qt::TextDate);
  ui_.LabelTime->setText(started);
  // The list of this search: its rows are made in the units and the currency of the run.
  context_.takeRunOptions();  // what the cases read besides the design
  list_ = OptList{};
  list_.made = unitsNow();
  doColumns();
  ui_.ListView1->clear();
  // Nothing else may change the design while the search runs: every other window, and of
  // a window that holds this one (the main window) its menus, commands and contents.
  disabled_.clear();
  disabledActions_.clear();
  auto disable = [this](QWidget* w) {
    if (w->isEnabled()) {
      w->setEnabled(false);
      disabled_.push_back(w);
    }
  };
  // Whether a holds b, across window borders (QWidget::isAncestorOf stops at them).
  const auto holds = [](const QWidget* a, const QWidget* b) {
    for (const QWidget* p = b->parentWidget(); p; p = p->parentWidget())
      if (p == a) return true;
    return false;
  };
  for (QWidget* w : QApplication::topLevelWidgets()) {
    if (w == this || holds(this, w)) continue;
    if (!holds(w, this)) {
      disable(w);
      continue;
    }
    for (QObject* o : w->children())
      if (auto* c = qobject_cast<QWidget*>(o); c && !c->isWindow()) disable(c);
    for (QAction* a : w->findChildren<QAction*>()) {
      auto* owner = qobject_cast<QWidget*>(a->parent());
      if (owner && (owner == this || holds(this, owner))) continue;  // this window's own
      if (a->isEnabled()) {
        a->setEnabled(false);
        disabledActions_.push_back(a);
      }
    }
  }
  QElapsedTimer watch;
  watch.start();
  // The first question runs the window's events at once: a Stop pressed right away, or a
  // search that ends within the first few cases, is seen before the search ends.
  sinceEvents_.invalidate();
  sinceFill_.invalidate();
  // The solve commands and the peer link leave the design alone while the search runs.
  context_.optimizationRunning = true;
  const OptResult r = RunOptimisation(context_.input(), c, *this);
  context_.optimizationRunning = false;
  listDirty_ = false;
  for (QWidget* w : disabled_) w->setEnabled(true);
  for (QAction* a : disabledActions_) a->setEnabled(true);
  disabled_.clear();
  disabledActions_.clear();
  showRows(r.rows, r.best, list_.made);
  ui_.Label14->setText(Q(r.endText));
  ui_.BitBtn1->setText(Q(context_.text.In(InText::Optimize)));
  ui_.BitBtn1->setStyleSheet({});
  ui_.OvcMeter2->setValue(100);
  running_ = false;
  setInputsEnabled(true);
  const QString ended =
      started + ", " + Q(context_.text.In(InText::Stopped)) + " " +
      QTime::currentTime().toString(Qt::TextDate) + "  " + Q(context_.text.In(InText::TimeLabel)) +
      " " +
      Q(WithDecimalSeparator(DurationToText(static_cast<double>(watch.elapsed()) / 1000.0),
                             context_.numbers.DecimalSeparator));
  ui_.LabelTime->setText(ended + "    " + Q(context_.text.In(InText::DoubleClickForDetails)));
  // An empty list says why when every case with a depth was left out for a warning, and a
  // list without a best case why none is chosen.
  std::string why = NothingListedText(r, context_.text);
  if (why.empty()) why = NoBestCaseText(r);
  if (!why.empty() && !r.stopped)
    services_.messages.messageBox(MsgKind::Information, MsgButtons::Ok, why);
}

void OptWindow::showRows(std::vector<OptRow> rows, int chosen, const OptRowUnits& made) {
  list_.rows = std::move(rows);
  list_.chosen = chosen;
  list_.made = made;
  doColumns();
  fillList(chosen);
}

void OptWindow::fillList(int chosen) {
  QTreeWidget* list = ui_.ListView1;
  list->setUpdatesEnabled(false);
  list->clear();
  QList<QTreeWidgetItem*> items;
  items.reserve(static_cast<qsizetype>(list_.rows.size()));
  for (const OptRow& row : list_.rows) {
    auto* item = new QTreeWidgetItem;
    for (int k = 0; k < kOptColumns; ++k) {
      // The numbers with the report's decimal separator (the exports write them as the
      // search does).
      const OptListColumn& c = kOptColumnTable[k];
      const std::string cell = OptCellText(row, k);
      item->setText(k, Q(c.format == OptFormat::Text
                             ? cell
                             : WithDecimalSeparator(cell, context_.numbers.DecimalSeparator)));
      if (c.rightAligned) item->setTextAlignment(k, Qt::AlignRight | Qt::AlignVCenter);
    }
    items << item;
  }
  list->addTopLevelItems(items);
  if (chosen >= 0 && chosen < list->topLevelItemCount()) {
    QTreeWidgetItem* item = list->topLevelItem(chosen);
    list->setCurrentItem(item);
    list->scrollToItem(item);
  }
  list->setUpdatesEnabled(true);
}

void OptWindow::rowsChanged(const std::vector<OptRow>& rows, int best) {
  list_.rows = rows;
  list_.chosen = best;
  // The list is redrawn a few times a second while the search runs, and at its end.
  if (!sinceFill_.isValid() || sinceFill_.elapsed() >= 250) {
    fillList(best);
    sinceFill_.start();
    listDirty_ = false;
  } else {
    listDirty_ = true;
  }
}

void OptWindow::progress(const OptProgress& p) {
  ui_.OvcMeter1->setValue(p.configPercent);
  ui_.OvcMeter2->setValue(p.spacingPercent);
  ui_.Label14->setText(Q(p.caseText));
  ui_.LabelSolFound->setText(Q(p.solutionsText));
  ui_.BLabel->setText(Q(p.spacingText));
  ui_.MyCount->setText(Q(p.configText));
  ui_.LabelConfigs->setText(Q(p.configsText));
}

bool OptWindow::cancelRequested() {
  // The engine asks often; the window's events run a few times a second.
  if (!sinceEvents_.isValid() || sinceEvents_.elapsed() >= 40) {
    if (listDirty_ && sinceFill_.elapsed() >= 250) {
      fillList(list_.chosen);
      sinceFill_.start();
      listDirty_ = false;
    }
    QApplication::processEvents();
    sinceEvents_.start();
  }
  return stopRequested_;
}

void OptWindow::trace(const std::string& line) {
  if (context_.writeDebugInfo) context_.ui->traceLines().traceLine(line);
}

void OptWindow::inform(const std::string& text) {
  services_.messages.messageBox(MsgKind::Information, MsgButtons::Ok, text);
}

void OptWindow::applyRow(int k) {
  // Nothing changes the design under a running search or a running solve.
  if (running_ || context_.solving || k < 0 || k >= static_cast<int>(list_.rows.size())) return;
  const OptRow& row = list_.rows[static_cast<std::size_t>(k)];
  // The row's lengths are in the units of its search; the fields take the units now.
  const bool english = context_.mainForm.Englishunits1;
  const auto inFieldUnits = [&](double length) {
    return list_.made.english == english
               ? length
               : static_cast<double>(units::Switch(units::Quantity::Length, length, english));
  };
  if (row.config < 0 || row.config > context_.gf.GfuncLastRec) return;
  context_.boreholeForm.Config = row.config;
  // The depth and spacing as the row lists them.
  double b = 0, depth = 0;
  if (row.config > 0) {
    if (!OptCellNumber(row, kOptSpacing, b)) return;
    if (b > 0) context_.boreholeForm.Space = inFieldUnits(b);
  }
  if (context_.writeDebugInfo) trace("String=" + OptCellText(row, kOptDepth));
  if (OptCellNumber(row, kOptDepth, depth) && depth > 0)
    context_.boreholeForm.Depth = inFieldUnits(depth);
  trace("Config=" + OptCellText(row, kOptConfig));
  trace("Spacing B=" + FormatNumber(context_.boreholeForm.Space, true));
  trace("BHDepth=" + FormatNumber(context_.boreholeForm.Depth, true));
  context_.projectSaved = false;
  if (solveMeanFluidTemperatures) solveMeanFluidTemperatures();
}

bool OptWindow::refusedEmpty() {
  if (!list_.rows.empty()) return false;
  services_.messages.inform(kNothingListedToExportText);
  return true;
}

bool OptWindow::exportText(const std::string& given) {
  if (refusedEmpty()) return false;
  std::string path = given;
  if (path.empty())
    path = services_.files.saveFile(this, {"Export to text-file", "*.txt (*.txt)", "txt", {}});
  if (path.empty()) return false;
  const std::string text = OptRowsText(captions(), list_.rows, ui_.Only20->isChecked());
  if (const std::string error = WriteFileAtomic(path, text); !error.empty()) {
    services_.messages.messageBox(MsgKind::Warning, MsgButtons::Ok, error);
    return false;
  }
  return true;
}

bool OptWindow::exportSpreadsheet(const std::string& given, bool open) {
  if (refusedEmpty()) return false;
  std::string path = given;
  if (path.empty())
    path = services_.files.saveFile(this, {"Export to xls-file", "*.xlsx (*.xlsx)", "xlsx", {}});
  if (path.empty()) return false;
  QApplication::setOverrideCursor(Qt::WaitCursor);
  const std::vector<std::string> caps = captions();
  std::string error;
  const std::string folder = CreatePrivateTempFolder(path, error);
  bool ok = !folder.empty();
  const std::filesystem::path tmp = std::filesystem::path(folder) / "book.xlsx";
  lxw_workbook* wb = ok ? workbook_new(tmp.c_str()) : nullptr;
  ok = wb != nullptr;
  if (ok) {
    lxw_worksheet* ws = workbook_add_worksheet(wb, SpreadsheetSheetName(projectName()).c_str());
    if (ws == nullptr) ws = workbook_add_worksheet(wb, nullptr);
    lxw_format* bold = workbook_add_format(wb);
    format_set_bold(bold);
    lxw_format* head = workbook_add_format(wb);
    format_set_bold(head);
    format_set_font_color(head, 0x0000FF);
    format_set_align(head, LXW_ALIGN_CENTER);
    lxw_format* centre = workbook_add_format(wb);
    format_set_align(centre, LXW_ALIGN_CENTER);
    ok = ws != nullptr;
    for (int c = 0; ok && c < kOptColumns; ++c)
      worksheet_set_column(ws, static_cast<lxw_col_t>(c), static_cast<lxw_col_t>(c),
                           kOptColumnTable[c].sheetWidth, nullptr);
    const std::string title =
        QFileInfo(Q(context_.paths.ProjectFileName)).absoluteFilePath().toUpper().toStdString() +
        "    " + QDate::currentDate().toString(Qt::TextDate).toStdString();
    if (ok) ok = worksheet_write_string(ws, 0, 0, title.c_str(), bold) == LXW_NO_ERROR;
    for (std::size_t c = 0; ok && c < caps.size(); ++c)
      ok = worksheet_write_string(ws, 2, static_cast<lxw_col_t>(c), caps[c].c_str(), head) ==
           LXW_NO_ERROR;
    const std::vector<OptRow>& rows = list_.rows;
    const std::size_t n =
        ui_.Only20->isChecked() ? std::min<std::size_t>(20, rows.size()) : rows.size();
    for (std::size_t r = 0; ok && r < n; ++r)
      for (int c = 0; ok && c < kOptColumns; ++c) {
        lxw_format* f = kOptColumnTable[c].sheetCentred ? centre : nullptr;
        double v = 0;
        const auto row = static_cast<lxw_row_t>(r + 3);
        const auto col = static_cast<lxw_col_t>(c);
        ok = (OptCellNumber(rows[r], c, v)
                  ? worksheet_write_number(ws, row, col, v, f)
                  : worksheet_write_string(ws, row, col, OptCellText(rows[r], c).c_str(), f)) ==
             LXW_NO_ERROR;
      }
    ok = workbook_close(wb) == LXW_NO_ERROR && ok;
  }
  std::string tooLarge;
  if (ok) {
    std::string bytes;
    const FileError e = ReadFileBytes(tmp.string(), maxWorkbookBytes_, bytes);
    if (e.kind == FileErrorKind::TooLarge)
      tooLarge = "The workbook " + path + " is not written: it is too large (" +
                 IntText(static_cast<std::int64_t>(e.size)) + " bytes; at most " +
                 IntText(static_cast<std::int64_t>(e.maxBytes)) + ").";
    ok = !e && WriteFileAtomic(path, bytes).empty();
  }
  if (!folder.empty()) RemovePrivateTempFolder(folder);
  QApplication::restoreOverrideCursor();
  if (!tooLarge.empty()) {
    services_.messages.messageBox(MsgKind::Warning, MsgButtons::Ok, tooLarge);
    return false;
  }
  if (!ok) {
    services_.messages.messageBox(MsgKind::Plain, MsgButtons::Ok,
                                  context_.text.Menu(MenuText::SpreadsheetNotAvailable));
    return false;
  }
  if (open) services_.opener.open(path);
  return true;
}

void OptWindow::printList() {
  // The printer "Print Setup" configured: its paper and orientation stay.
  QPrinter& printer = *printer_;
  printer.setDocName("Listview Print");
  printer.setCopyCount(1);
  QPrintDialog dialog(&printer, this);
  if (dialog.exec() != QDialog::Accepted) return;
  printTo(printer);
}

namespace {

/// The columns of a printed list: each as wide as its caption and its widest cell, the
/// comments taking the room left and breaking their lines between words. Where even the
/// comments' longest words leave no room, the font is made smaller, so that every caption
/// and every cell shows whole.
struct PrintedColumns {
  QFont font;
  std::vector<int> x;  // column bounds, x[0] .. x[kOptColumns]
};

PrintedColumns LayOutColumns(const std::vector<QString>& captions,
                             const std::vector<std::vector<QString>>& cells, QPaintDevice* device,
                             int left, int right, int pad) {
  PrintedColumns out;
  for (int points = 10;; --points) {
    QFont font("Times New Roman", points);
    QFont bold = font;
    bold.setBold(true);
    const QFontMetrics fm(font, device), bm(bold, device);
    std::vector<int> need(kOptColumns), least(kOptColumns);
    for (int k = 0; k < kOptColumns; ++k) {
      need[k] = least[k] = bm.horizontalAdvance(captions[static_cast<std::size_t>(k)]);
      for (const auto& row : cells) {
        const QString& cell = row[static_cast<std::size_t>(k)];
        need[k] = std::max(need[k], fm.horizontalAdvance(cell));
        if (k != kOptComments)
          least[k] = need[k];
        else
          for (const QString& word : cell.split(' ', Qt::SkipEmptyParts))
            least[k] = std::max(least[k], fm.horizontalAdvance(word));
      }
      need[k] += 2 * pad + 2;
      least[k] += 2 * pad + 2;
    }
    const int room = right - left;
    int others = 0;
    for (int k = 0; k < kOptColumns; ++k)
      if (k != kOptComments) others += need[k];
    const int comments = room - others;
    if (comments >= least[kOptComments] || points <= 5) {
      out.font = font;
      out.x.assign(kOptColumns + 1, left);
      // Room to spare goes to every column in proportion to what it needs.
      const int total = others + need[kOptComments];
      for (int k = 0; k < kOptColumns; ++k) {
        int w = need[k];
        if (total <= room)
          w = static_cast<int>(static_cast<long long>(need[k]) * room / std::max(1, total));
        else if (k == kOptComments)
          w = std::max(comments, least[k]);
        out.x[static_cast<std::size_t>(k) + 1] = out.x[static_cast<std::size_t>(k)] + w;
      }
      return out;
    }
  }
}

}  // namespace

void OptWindow::printTo(QPrinter& printer) {
  printer.setDocName("Listview Print");
  QPainter p;
  if (!p.begin(&printer)) return;
  const QRect page = printer.pageLayout().paintRectPixels(printer.resolution());
  const QRect paper = printer.pageLayout().fullRectPixels(printer.resolution());
  const double H = page.height(), W = page.width();
  const double oy = page.top() - paper.top(), ox = page.left() - paper.left();
  const double uy = (2 * oy + H) / 28.215, ux = (2 * ox + W) / 21;
  const std::vector<OptRow>& rows = list_.rows;
  std::vector<QString> caps;
  for (const std::string& c : captions()) caps.push_back(Q(c));
  std::vector<std::vector<QString>> cells(rows.size(), std::vector<QString>(kOptColumns));
  for (std::size_t r = 0; r < rows.size(); ++r)
    for (int k = 0; k < kOptColumns; ++k)
      cells[r][static_cast<std::size_t>(k)] = Q(OptCellText(rows[r], k));
  const int x0 = static_cast<int>(std::lround(1.5 * ux));
  const int xN = static_cast<int>(W) - static_cast<int>(std::lround(1.5 * ux));
  const int pad = static_cast<int>(std::lround(0.1 * ux));
  const PrintedColumns columns = LayOutColumns(caps, cells, &printer, x0, xN, pad);
  const std::vector<int>& x = columns.x;
  const QFont font = columns.font;
  QFont bold = font;
  bold.setBold(true);
  const QFontMetrics fm(font, &printer);
  const int h = std::max(1, fm.height());
  const int top = static_cast<int>(std::lround(2.5 * uy));
  const int bottom = static_cast<int>(H) - static_cast<int>(std::lround(1.5 * uy));
  const auto cellRect = [&](int k, int y, int height) {
    return QRect(x[static_cast<std::size_t>(k)] + pad, y,
                 x[static_cast<std::size_t>(k) + 1] - x[static_cast<std::size_t>(k)] - 2 * pad,
                 height);
  };
  // Each row as high as its longest comment; the rows of each page, the first row of a
  // page always on it.
  std::vector<int> heights(rows.size());
  for (std::size_t r = 0; r < rows.size(); ++r)
    heights[r] = std::max(
        h, fm.boundingRect(cellRect(kOptComments, 0, 1 << 20),
                           Qt::AlignLeft | Qt::AlignTop | Qt::TextWordWrap, cells[r][kOptComments])
               .height());
  std::vector<std::size_t> firsts = {0};
  for (std::size_t r = 0, y = static_cast<std::size_t>(top + h); r < rows.size(); ++r) {
    if (r > firsts.back() && static_cast<int>(y) + heights[r] > bottom) {
      firsts.push_back(r);
      y = static_cast<std::size_t>(top + h);
    }
    y += static_cast<std::size_t>(heights[r]);
  }
  const int pages = static_cast<int>(firsts.size());
  for (int pageNo = 1; pageNo <= pages; ++pageNo) {
    if (pageNo > 1) printer.newPage();
    const std::size_t first = firsts[static_cast<std::size_t>(pageNo) - 1];
    const std::size_t end = pageNo < pages ? firsts[static_cast<std::size_t>(pageNo)] : rows.size();
    int y = top + h;
    for (std::size_t r = first; r < end; ++r) y += heights[r];
    // The heading: separators, captions, the rule under them and the date and page.
    for (int k = 1; k < kOptColumns; ++k)
      p.drawLine(x[static_cast<std::size_t>(k)], top, x[static_cast<std::size_t>(k)], y);
    p.setFont(bold);
    for (int k = 0; k < kOptColumns; ++k)
      p.drawText(cellRect(k, top - static_cast<int>(std::lround(0.1 * uy)), h),
                 Qt::AlignHCenter | Qt::AlignTop, caps[static_cast<std::size_t>(k)]);
    const int rule = top + h - static_cast<int>(std::lround(0.05 * uy));
    p.drawLine(x[0] - pad, rule, xN + pad, rule);
    QFont small = font;
    small.setPointSizeF(font.pointSizeF() * 0.8);
    p.setFont(small);
    const QString foot = "Date: " + QDate::currentDate().toString(Qt::TextDate) +
                         " Page: " + QString::number(pageNo) + " / " + QString::number(pages);
    p.drawText(QRect(0, static_cast<int>(std::lround(0.5 * uy)), xN, h),
               Qt::AlignRight | Qt::AlignTop, foot);
    p.setFont(font);
    y = top + h;
    for (std::size_t r = first; r < end; ++r) {
      for (int k = 0; k < kOptColumns; ++k)
        p.drawText(cellRect(k, y, heights[r]), Qt::AlignLeft | Qt::AlignTop | Qt::TextWordWrap,
                   cells[r][static_cast<std::size_t>(k)]);
      y += heights[r];
    }
  }
  p.end();
}

}  // namespace jyx
