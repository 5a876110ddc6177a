/*
 * Drives a tool window that matches a borehole field read from a coordinate file to a regular
 * configuration of the loaded g-function database. readFile computes the file's interference value
 * F, its extent and its borehole count, and keeps them in fileF_, fileExtent_ and fileCount_.
 * findSpacing and findAll then search for the spacing B at which a database configuration reaches
 * that F, and exportToF2 copies the chosen configuration and spacing into the borehole form.
 * Ground values and the borehole depth are read through the context's callbacks each time they are
 * needed. project_ and stop_ let a new project or the stop button end a findAll search that runs
 * while events are processed.
 */
#include "studywindows/irregularwindow.h"

#include <QApplication>
#include <QFileInfo>
#include <QScrollBar>
#include <utility>

#include "document/documentstate.h"
#include "document/inputtransfer.h"
#include "engine/format.h"
#include "engine/units.h"
#include "forms/studyforms.h"
#include "platform/messageservice.h"
#include "platform/numericfield.h"

namespace jyx {

namespace {
const std::string kRuler(70, '-');
// Passing false gives the padded column form used in the table rows; ShortNum below passes true.
std::string Num(double x) { return NumericField::general(x, false); }
// A number without padding, as the trace lines write it.
std::string ShortNum(double x) { return NumericField::general(x, true); }
}  // namespace

// The lambdas capture s by reference, so the DocumentState must outlive the window's context; each
// call reads the dialogs afresh.
IrregularContext IrregularContextOf(DocumentState& s) {
  return {s.env.gf,
          s.env.text,
          s.env.units,
          s.win.MainForm,
          s.win.GroundPropForm,
          [&s] {
            // The ground dialog's values as the input transfer stores them (SI).
            const TGroundProps ground = GroundInputOf(s.win, s.design.ground);
            IrregularGround g;
            g.lambda = ground.ThermCondGround;
            g.C = ground.HeatCap;
            return g;
          },
          [&s] { return static_cast<double>(BoreholeDepthInputOf(s.win)); },
          s.win.BoreHEForm,
          s.flags.ProjectSaved};
}

IrregularWindow::IrregularWindow(IrregularContext context, const Services& services,
                                 QWidget* parent)
    : QWidget(parent),
      services_(services),
      context_(std::move(context)),
      ui_(std::make_unique<Ui::IrregularForm>()) {
  ProvideMessages(this, services.messages);  // its number fields say why they refuse a value
  ui_->setupUi(this);
  // In front of the main window, never above other programs or message boxes.
  setWindowFlags((windowFlags() & ~Qt::WindowType_Mask) | Qt::Tool);
  move(40, 90);
  // Runs before any signal is connected, so setting Edit1 here does not yet trigger checkFile.
  resetForNewProject();
  // Each edit of the file name updates the not-found label at once.
  connect(ui_->Edit1, &QLineEdit::textChanged, this, [this] { checkFile(); });
  connect(ui_->Button1, &QPushButton::clicked, this, &IrregularWindow::calcFForFile);
  connect(ui_->Btn_CalcF, &QPushButton::clicked, this, &IrregularWindow::calcFForConfig);
  connect(ui_->BtnFindB, &QPushButton::clicked, this, &IrregularWindow::findSpacing);
  connect(ui_->BTN_Find_all, &QPushButton::clicked, this, &IrregularWindow::findAll);
  connect(ui_->BtnExport, &QPushButton::clicked, this, &IrregularWindow::exportToF2);
  connect(ui_->Button3, &QPushButton::clicked, ui_->Memo1, &QPlainTextEdit::clear);
  // Only sets a flag; findAll's progress callback reads it after processEvents and ends the
  // search.
  connect(ui_->BtnStop, &QPushButton::clicked, this, [this] { stop_ = true; });
}

IrregularWindow::~IrregularWindow() = default;

void IrregularWindow::resetForNewProject() {
  // A findAll that is still running compares its saved project_ with this value when it returns,
  // and drops its results if they differ.
  ++project_;
  if (busy_) stop_ = true;  // a search in progress ends at its next case
  ui_->Memo1->clear();
  ui_->Edit1->setText("BH_coordinates_xy.txt");
  ui_->PlusMinus->setValue(0);
  ui_->Config->setValue(283);
  ui_->Space->setValue(10);
  ui_->Progress->setValue(0);  // no search of this project yet
  // The stored file results are cleared so a search cannot use a file from the previous project.
  fileF_ = 0;
  fileExtent_ = FieldExtent();
  fileCount_ = 0;
}

QStringList IrregularWindow::memoLines() const { return ui_->Memo1->toPlainText().split('\n'); }

void IrregularWindow::showEvent(QShowEvent* e) {
  QWidget::showEvent(e);
  checkFile();
}

void IrregularWindow::checkFile() {
  const QString name = ui_->Edit1->text();
  ui_->LabelFile1->setText(QFileInfo::exists(name) ? QString() : name + " not found!");
}

void IrregularWindow::add(const std::string& line) {
  ui_->Memo1->appendPlainText(QString::fromStdString(line));
}

// The record count is bounded by both the vector's size and the last record index, and each
// record's position becomes its number; an unloaded database gives an empty list.
std::vector<IrregularConfig> IrregularWindow::database() const {
  std::vector<IrregularConfig> db;
  if (!context_.gf.GfuncLoaded) return db;
  const std::size_t n =
      std::min(context_.gf.GfuncDB.size(), static_cast<std::size_t>(context_.gf.GfuncLastRec) + 1);
  for (std::size_t i = 0; i < n; ++i)
    db.push_back({static_cast<int>(i), context_.gf.GfuncDB[i].rName,
                  context_.gf.GfuncDB[i].rNumberOfBoreholes});
  return db;
}

// out is left untouched when recNum is out of range; the user sees a message box, and the caller
// must stop.
bool IrregularWindow::configOf(int recNum, IrregularConfig& out) {
  const std::vector<IrregularConfig> db = database();
  if (recNum < 0 || recNum >= static_cast<int>(db.size())) {
    services_.messages.messageBox(
        MsgKind::Information, MsgButtons::Ok,
        "Configuration " + std::to_string(recNum) + " is not in the g-function database.");
    return false;
  }
  out = db[static_cast<std::size_t>(recNum)];
  return true;
}

bool IrregularWindow::readFile(bool showIterations) {
  checkFile();  // the label tells of the file as it is now, not as it was when typed
  const std::string path = ui_->Edit1->text().toStdString();
  const IrregularGround g = context_.ground();
  // Written with ! and > so that a NaN conductivity or heat capacity is refused as well.
  if (!(g.lambda > 0) || !(g.C > 0)) {
    add("The ground conductivity and heat capacity must be above 0.");
    return false;
  }
  const CoordFileResult r =
      ReadCoordinateFile(path, static_cast<CoordFormat>(ui_->FileFormat->currentIndex()));
  // A failure that is not a missing file, has no message and read no borehole counts as malformed
  // and keeps fileCount_. Every other failure sets fileCount_ to 0, while fileF_ and fileExtent_
  // keep their values.
  const bool malformed = !r.ok && !r.notFound && r.message.empty() && r.bh.empty();
  if (!r.ok && !malformed) fileCount_ = 0;  // no stale values of an earlier file
  if (!r.message.empty())
    services_.messages.messageBox(MsgKind::Information, MsgButtons::Ok, r.message);
  if (!r.memoLine.empty()) add(r.memoLine);
  if (!r.ok) return false;
  const InterferenceResult f = InterferenceF(r.bh, g);
  // Two boreholes at the same place end the read: the memo is cleared so only the error shows, and
  // fileCount_ goes to 0.
  if (f.zeroDistance) {
    ui_->Memo1->clear();
    add("Error: Distance is zero. Check file!");
    fileCount_ = 0;
    return false;
  }
  // Stored only after every check has passed, so all three values come from the same file.
  fileCount_ = static_cast<int>(r.bh.size());
  fileExtent_ = r.extent;
  fileF_ = f.F;
  if (showIterations)
    add("Number of BH read: " + std::to_string(fileCount_) + ". dx:" + ShortNum(r.extent.dx) +
        " dy:" + ShortNum(r.extent.dy) + " K:" + ShortNum(r.extent.K) + " F:" + Num(fileF_));
  return true;
}

std::string IrregularWindow::row(const IrregularConfig& cfg, float B, double F) const {
  return RowPrefix(cfg.recNum, cfg.name) + " " + Num(B) + " " + Num(F);
}

void IrregularWindow::showIterationLines(const SpacingSearch& s) {
  if (!ui_->CB_Showiterations->isChecked()) return;
  // Indented by 27 blanks so the values sit under the B column of the rows.
  for (const auto& [B, F] : s.trace) add(std::string(27, ' ') + Num(B) + " F:" + Num(F));
}

void IrregularWindow::setBusy(bool busy) {
  busy_ = busy;
  for (QPushButton* b : {ui_->Button1, ui_->Btn_CalcF, ui_->BtnFindB, ui_->BTN_Find_all,
                         ui_->BtnExport, ui_->Button3})
    b->setEnabled(!busy);
  ui_->BtnStop->setEnabled(busy);
  // setOverrideCursor stacks, so each setBusy(true) must be matched by one setBusy(false); both
  // callers call it once each way.
  if (busy)
    QApplication::setOverrideCursor(Qt::WaitCursor);
  else
    QApplication::restoreOverrideCursor();
}

// The summary line of the read is always shown here, whatever CB_Showiterations says.
void IrregularWindow::calcFForFile() { readFile(true); }

void IrregularWindow::calcFForConfig() {
  add("");
  add("Config                         B       F          dx      dy      K");
  add(kRuler);
  IrregularConfig cfg;
  if (!configOf(ui_->Config->intValue(), cfg)) return;
  const float B = static_cast<float>(ui_->Space->value());
  // The layout uses the ground values the dialog holds now.
  const ConfigLayout l = LayoutConfig(cfg, B, context_.ground());
  if (!l.laidOut) {
    add("Configuration " + std::to_string(cfg.recNum) + " cannot be laid out.");
    return;
  }
  if (l.f.zeroDistance) {
    ui_->Memo1->clear();
    add("Error: Distance is zero. Check file!");
    return;
  }
  add(row(cfg, B, l.f.F) + "     " + Num(l.extent.dx) + " " + Num(l.extent.dy) + " " +
      Num(l.extent.K));
}

void IrregularWindow::findSpacing() {
  add("");
  IrregularConfig cfg;
  if (!configOf(ui_->Config->intValue(), cfg)) return;
  // The configuration is checked before the file, so a bad number shows its message without the
  // file being read.
  if (!readFile(ui_->CB_Showiterations->isChecked())) return;
  add("Config                         B       F   iter   dx      dy      K");
  add(kRuler);
  setBusy(true);
  const IrregularGround g = context_.ground();
  // The target F comes from readFile, which the check above has just renewed.
  const SpacingSearch s = SecantFindSpacing(cfg, fileF_, g);
  const ConfigLayout l = LayoutConfig(cfg, s.B, g);
  setBusy(false);
  showIterationLines(s);
  // A search without a positive B leaves the spacing field as it was; the row still prints, marked
  // when status is 0.
  if (s.B > 0) ui_->Space->setValue(s.B);
  add(row(cfg, s.B, l.f.F) + "  " + std::to_string(s.iterations) + "  " + Num(l.extent.dx) + " " +
      Num(l.extent.dy) + " " + Num(l.extent.K) + (s.status == 0 ? "  (no solution)" : ""));
}

void IrregularWindow::findAll() {
  ui_->Memo1->clear();
  if (!readFile(ui_->CB_Showiterations->isChecked())) return;
  const int n = fileCount_;
  // PlusMinus widens the borehole count to n - p .. n + p: 40 boreholes with 2 try configurations
  // of 38 to 42.
  const int p = ui_->PlusMinus->intValue();
  if (p != 0)
    add("Finding all regular solutions with " + std::to_string(n - p) + "-" +
        std::to_string(n + p) + " boreholes");
  else
    add("Finding all regular solutions with " + std::to_string(n) + " boreholes");
  add("Trying to match F-value for irregular config: " + Num(fileF_));
  add("Choose solution with closest match for K: " + Num(fileExtent_.K));
  add("[TC=" + ShortNum(context_.groundForm.TC) + " " + context_.units.UnitCond +
      "  VHC=" + ShortNum(context_.groundForm.VHC) + " " + context_.units.UnitHeatCap + "]");
  add("Config                         B       F   iter   dx      dy      K");
  add(kRuler);
  // Reset before the search, so a stop pressed during an earlier search does not end this one at
  // once.
  stop_ = false;
  setBusy(true);
  ui_->Progress->setValue(0);
  // Saved because processEvents in the callback can let resetForNewProject run during the search.
  const int project = project_;
  const FindAllResult r = FindAllRegular(database(), n, p, fileF_, fileExtent_.K, context_.ground(),
                                         0, [this](int done, int total) {
                                           ui_->Progress->setMaximum(std::max(1, total));
                                           ui_->Progress->setValue(done);
                                           // Lets the stop button and other events be handled
                                           // between cases; setBusy has disabled the buttons that
                                           // start work meanwhile.
                                           QApplication::processEvents();
                                           return !stop_;
                                         });
  setBusy(false);
  // The memo and fields now belong to the new project, so no result is written.
  if (project != project_) return;  // a new project meanwhile
  if (r.stopped) {
    add("Search stopped.");
    return;
  }
  if (r.tried == 0) add("No configuration of the database has that number of boreholes.");
  for (const SpacingRow& row_ : r.rows) {
    showIterationLines(row_.search);
    add(row(row_.cfg, row_.search.B, row_.F) + "  " + std::to_string(row_.search.iterations) +
        "  " + Num(row_.extent.dx) + " " + Num(row_.extent.dy) + " " + Num(row_.extent.K));
  }
  // A negative best means no row was chosen, and the configuration and spacing fields stay as they
  // were.
  if (r.best < 0) return;
  const SpacingRow& best = r.rows[static_cast<std::size_t>(r.best)];
  ui_->Config->setValue(best.cfg.recNum);
  ui_->Space->setValue(best.search.B);
  std::string name = best.cfg.name;
  // Trims blanks at both ends; a name of only blanks becomes empty, because both erases then start
  // at 0.
  name.erase(0, name.find_first_not_of(' '));
  name.erase(name.find_last_not_of(' ') + 1);
  add(kRuler);
  add("Best matching config: #" + std::to_string(best.cfg.recNum) + ": \"" + name +
      "\" B=" + Num(best.search.B));
  add("(Press button \"Export to F2\" to export values for config and B)");
  add(kRuler);
}

void IrregularWindow::exportToF2() {
  const int config = ui_->Config->intValue();
  IrregularConfig cfg;
  if (!configOf(config, cfg)) return;
  const units::System system = InputUnits(context_.mainForm);
  const double depth = context_.boreholeDepth();  // m
  const double space = ui_->Space->value();       // m
  // The spacing-to-depth check takes both values in metres, before any unit conversion.
  switch (CheckExportSpacing(config, space, depth)) {
    case ExportCheck::TooSmall:
      services_.messages.messageBox(MsgKind::Information, MsgButtons::Ok,
                                    context_.text.Out(Text::SpacingDepthRatioTooSmall));
      return;
    case ExportCheck::TooLarge:
      services_.messages.messageBox(MsgKind::Information, MsgButtons::Ok,
                                    context_.text.Out(Text::SpacingDepthRatioTooLarge));
      return;
    case ExportCheck::Ok:
      break;
  }
  context_.boreholeForm.Config = config;
  // The spacing is stored in the display units of the main form's input system, while the check
  // above used metres.
  context_.boreholeForm.Space =
      static_cast<double>(units::ToDisplay(units::Quantity::Length, space, system));
  // Marks the project as changed, so the exported values count as unsaved.
  context_.projectSaved = false;
  add(kRuler);
  add("Values for config and B have been exported to F2-window");
  add(kRuler);
}

}  // namespace jyx
