/*
 * Runs the hourly load settings window and its help windows. HourlyWindow mirrors its check boxes,
 * a three-way radio group, five file names and a folder into the hourly fields. load() fills the
 * widgets with loading_ set; every later toggle or edit writes straight into the fields, marks the
 * project unsaved and refreshes which controls are enabled. Labels report whether the folder and
 * each named file exist, and the open buttons show only regular files lying directly in the hourly
 * folder. The chart button first runs the file check given by the caller, and each
 * HourlyHelpWindow places itself once to the right of its caller.
 */
#include "dialogs/hourlywindow.h"

#include <QCloseEvent>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QLocale>
#include <QScreen>
#include <algorithm>
#include <filesystem>
#include <utility>

#include "charts/hourlychart.h"
#include "document/inputtransfer.h"
#include "forms/hourlyforms.h"
#include "platform/filedialogs.h"
#include "platform/shellopen.h"

namespace jyx {

namespace fs = std::filesystem;

namespace {

// Both separators count, so a folder already ending in either one is left as it is.
bool IsSeparator(char c) { return c == '/' || c == '\\'; }

bool FileExists(const std::string& path) {
  // With the error_code form, a failing lookup yields false instead of throwing.
  std::error_code ec;
  return fs::exists(path, ec);
}

/// What the label beside a load file's name says: a name that is there but is no file (a
/// folder, a pipe, a device) is not called missing.
QString FileLabel(const std::string& path) {
  std::error_code ec;
  if (fs::is_regular_file(path, ec)) return QStringLiteral("OK");
  return FileExists(path) ? QStringLiteral("Not a file") : QStringLiteral("File not found");
}

/// The system's short date format and its separator (the first character that is not a
/// letter of the format).
void SystemDateSettings(THourlyFormState& h) {
  const QLocale loc = QLocale::system();
  QString f = loc.dateFormat(QLocale::ShortFormat);
  // A format with a month name cannot read the numeric dates of the load files.
  if (f.contains(QStringLiteral("MMM")) || !f.contains(QLatin1Char('d')) ||
      !f.contains(QLatin1Char('y')))
    f = QStringLiteral("yyyy-MM-dd");
  // The yyyy-MM-dd fallback is also taken when the locale's format has no day or no year.
  h.SystemDateFormat = f.toStdString();
  // For yyyy-MM-dd the first non-letter is '-'. A separator outside Latin-1 gives toLatin1() 0 and
  // is replaced by '-'.
  for (QChar c : f)
    if (!c.isLetter()) {
      h.SystemDateSeparator = c.toLatin1() != 0 ? c.toLatin1() : '-';
      break;
    }
  const QString dec = loc.decimalPoint();
  // A decimal point longer than one character, or one outside Latin-1, falls back to '.'.
  h.SystemDecimalSeparator = dec.size() == 1 && dec[0].toLatin1() != 0 ? dec[0].toLatin1() : '.';
}

}  // namespace

// ---------------------------------------------------------------------------------

HourlyHelpWindow::HourlyHelpWindow(int kind, QWidget* parent)
    : QWidget(parent, Qt::Tool), ui_(std::make_unique<Ui::HourlyHelpForm>()) {
  ui_->setupUi(this, kind);
}

HourlyHelpWindow::~HourlyHelpWindow() = default;

void HourlyHelpWindow::showBeside(const QWidget* beside) {
  // Placed only on the first showing; later showings keep wherever the user moved it.
  if (!placed_ && beside != nullptr) {
    placed_ = true;
    const QRect r = beside->frameGeometry();
    int left = r.right() + 10;
    const QScreen* screen = beside->screen();
    // Without a screen the available width is taken as 1280.
    const int width = screen != nullptr ? screen->availableGeometry().width() : 1280;
    // With width 1280 and a caller whose right edge is 1300, left is 1310 and is pulled back to
    // 1180. A 400-wide help window would then end at 1580, so it moves to 880.
    if (left > width) left = width - 100;
    if (left + this->width() > width) left = std::max(0, width - this->width());
    move(left, r.top());
  }
  show();
  // raise() brings an already visible help window to the front.
  raise();
}

// ---------------------------------------------------------------------------------

HourlyWindow::HourlyWindow(THourlyFormState& fields, const DialogContext& context,
                           const TProjectPaths& project, CheckFiles checkFiles, MessageUi& boxes,
                           HourlyLoadChartWindow* chart, const Services& services, QWidget* parent)
    : QWidget(parent, Qt::Tool),
      services_(services),
      fields_(fields),
      context_(context),
      project_(project),
      checkFiles_(std::move(checkFiles)),
      boxes_(boxes),
      chart_(chart),
      ui_(std::make_unique<Ui::HourlyForm>()) {
  ui_->setupUi(this);
  Ui::HourlyForm& u = *ui_;
  // Four help windows of kinds 0 to 3; help_[0] is the date help that showDateHelp() shows.
  for (int k = 0; k < 4; ++k)
    help_[static_cast<std::size_t>(k)] = std::make_unique<HourlyHelpWindow>(k, this);
  // Kinds 1 to 3 may carry a date-help button leading to help_[0]; a null button is skipped.
  for (int k = 1; k <= 3; ++k)
    if (QPushButton* b = help_[static_cast<std::size_t>(k)]->form().DateHelp)
      connect(b, &QPushButton::clicked, this, &HourlyWindow::showDateHelp);

  // FormCreate: place and date-format label (the start values of the settings are set
  // with the program's windows, SetHourlyWindowDefaults).
  move(5, 50);
  // The system's date and decimal settings are written into the fields each time the window is
  // made.
  SystemDateSettings(fields_);
  u.LabelDateFormat->setText(QStringLiteral("Default date format:  ") +
                             QString::fromStdString(fields_.SystemDateFormat));

  for (QCheckBox* c :
       {u.CB_SolveHours, u.CB_readqifile, u.CB_UseAnnualVariation, u.CB_UseInitialBase,
        u.CB_UseInitialPeak, u.CB_useheat, u.CB_usecool, u.CB_usedhw, u.CBDebug})
    connect(c, &QCheckBox::toggled, this, [this] {
      // Writes every box and the radio choice, not only the one toggled, then derives the enabled
      // states again.
      if (loading_) return;
      applyBoxes();
      UpdateHourlyControls();
    });
  connect(u.RBGroup, &QButtonGroup::idClicked, this, [this] {
    if (loading_) return;
    applyBoxes();
    UpdateHourlyControls();
  });
  for (int k = 0; k < 5; ++k) {
    // k is captured by value, so each of the five edits writes its own member through
    // kHourlyFileEdits[k].
    connect(u.Edit[k], &QLineEdit::textChanged, this, [this, k] {
      if (!loading_) editChanged(k);
    });
    connect(u.PickFile[k], &QToolButton::clicked, this, [this, k] { pickFile(k); });
    connect(u.Open[k], &QPushButton::clicked, this, [this, k] { openFile(k); });
  }
  connect(u.EditDir, &QLineEdit::textChanged, this, [this] {
    if (!loading_) dirChanged();
  });
  connect(u.Button4, &QToolButton::clicked, this, &HourlyWindow::pickFolder);
  for (int i = 0; i < 4; ++i) {
    // Each of the four Type1 buttons shows help_[1], and each Type2 button shows help_[2].
    connect(u.Type1[i], &QPushButton::clicked, this, [this] { help_[1]->showBeside(this); });
    connect(u.Type2[i], &QPushButton::clicked, this, [this] { help_[2]->showBeside(this); });
  }
  connect(u.Button15, &QPushButton::clicked, this, [this] { help_[3]->showBeside(this); });
  connect(u.Button21, &QPushButton::clicked, this, &HourlyWindow::showDateHelp);
  connect(u.BtnChart, &QPushButton::clicked, this, &HourlyWindow::BtnChartClick);
  // load() ends with UpdateHourlyControls(), so the enabled states are right before the first
  // showing.
  load();
}

HourlyWindow::~HourlyWindow() = default;

void HourlyWindow::load() {
  loading_ = true;
  Ui::HourlyForm& u = *ui_;
  const THourlyFormState& h = fields_;
  u.CB_SolveHours->setChecked(h.CB_SolveHours);
  u.CB_readqifile->setChecked(h.CB_readqifile);
  u.CB_UseAnnualVariation->setChecked(h.CB_UseAnnualVariation);
  u.CB_UseInitialBase->setChecked(h.CB_UseInitialBase);
  u.CB_UseInitialPeak->setChecked(h.CB_UseInitialPeak);
  u.CB_useheat->setChecked(h.CB_useheat);
  u.CB_usecool->setChecked(h.CB_usecool);
  u.CB_usedhw->setChecked(h.CB_usedhw);
  u.CBDebug->setChecked(h.CBDebug);
  // Exclusivity is lifted so every button can be unchecked. An RBGroup of -1, or one outside 0..2,
  // then leaves none checked, where an exclusive group would keep one on.
  u.RBGroup->setExclusive(false);
  for (int k = 0; k < 3; ++k) u.RBGroup->button(k)->setChecked(h.RBGroup == k);
  u.RBGroup->setExclusive(true);
  // The fields are reached through the member pointers of kHourlyFileEdits, in the order of
  // Edit[0] to Edit[4].
  for (int k = 0; k < 5; ++k) u.Edit[k]->setText(QString::fromStdString(h.*kHourlyFileEdits[k]));
  u.EditDir->setText(QString::fromStdString(h.EditDir));
  // dirChanged() also refreshes the five file labels; with loading_ set it does not mark the
  // project unsaved.
  dirChanged();
  loading_ = false;
  // The enabled states are read from the widgets, so they are derived only once all widgets are
  // filled.
  UpdateHourlyControls();
}

bool HourlyWindow::event(QEvent* e) {
  // A project opened meanwhile has changed the settings: the widgets show them before
  // the user edits any (an edit writes every box back).
  if (e->type() == QEvent::WindowActivate && !loading_) load();
  return QWidget::event(e);
}

void HourlyWindow::applyBoxes() {
  Ui::HourlyForm& u = *ui_;
  THourlyFormState& h = fields_;
  h.CB_SolveHours = u.CB_SolveHours->isChecked();
  h.CB_readqifile = u.CB_readqifile->isChecked();
  h.CB_UseAnnualVariation = u.CB_UseAnnualVariation->isChecked();
  h.CB_UseInitialBase = u.CB_UseInitialBase->isChecked();
  h.CB_UseInitialPeak = u.CB_UseInitialPeak->isChecked();
  h.CB_useheat = u.CB_useheat->isChecked();
  h.CB_usecool = u.CB_usecool->isChecked();
  h.CB_usedhw = u.CB_usedhw->isChecked();
  h.CBDebug = u.CBDebug->isChecked();
  // checkedId() is -1 when no button is checked.
  h.RBGroup = u.RBGroup->checkedId();
  context_.projectSaved = false;
}

void HourlyWindow::UpdateHourlyControls() {
  Ui::HourlyForm& u = *ui_;
  // S enables the chart button, the two initial-load boxes and the read-file box.
  const bool S = u.CB_SolveHours->isChecked();
  for (QWidget* w :
       {static_cast<QWidget*>(u.BtnChart), static_cast<QWidget*>(u.CB_UseInitialBase),
        static_cast<QWidget*>(u.CB_UseInitialPeak), static_cast<QWidget*>(u.CB_readqifile)})
    w->setEnabled(S);
  // R needs the read-file box to be both checked and enabled, so clearing S also disables
  // everything under it.
  const bool R = u.CB_readqifile->isChecked() && u.CB_readqifile->isEnabled();
  u.CB_UseAnnualVariation->setEnabled(R);
  u.EditDir->setEnabled(R);
  u.Button4->setEnabled(R);
  // The radio buttons follow the folder edit, that is R.
  for (QRadioButton* r : {u.RB0, u.RB1, u.RB2}) r->setEnabled(u.EditDir->isEnabled());
  const bool e1 = u.RB0->isChecked() && u.RB0->isEnabled();
  const bool eB = u.RB1->isChecked() && u.RB1->isEnabled();
  const bool e5 = u.RB2->isChecked() && u.RB2->isEnabled();
  // Index 0 follows RB0, indices 1 to 3 follow RB1 and index 4 follows RB2. Choosing RB1, for
  // example, enables Edit[1], Edit[2] and Edit[3] only.
  const bool enabled[5] = {e1, eB, eB, eB, e5};
  for (int k = 0; k < 5; ++k) {
    u.Edit[k]->setEnabled(enabled[k]);
    u.PickFile[k]->setEnabled(enabled[k]);
  }
  // The heat, cool and hot-water boxes follow files 1 to 3 under RB1, or all three follow RB2.
  u.CB_useheat->setEnabled(enabled[1] || e5);
  u.CB_usecool->setEnabled(enabled[2] || e5);
  u.CB_usedhw->setEnabled(enabled[3] || e5);
}

void HourlyWindow::editChanged(int k) {
  std::string& edit = fields_.*kHourlyFileEdits[k];
  edit = ui_->Edit[k]->text().toStdString();
  // A call from load() through dirChanged() leaves the saved mark alone.
  if (!loading_) context_.projectSaved = false;
  // An empty name names no file: nothing to say beside it.
  ui_->LabelFile[k]->setText(edit.empty() ? QString() : FileLabel(folder() + HourlyFileName(edit)));
}

std::string HourlyWindow::folder() const { return HourlyFolder(fields_.EditDir, project_.WorkDir); }

void HourlyWindow::dirChanged() {
  fields_.EditDir = ui_->EditDir->text().toStdString();
  if (!loading_) context_.projectSaved = false;
  const std::string dir = folder();
  std::error_code ec;
  // The label shows the folder as it is resolved, or says it is missing.
  ui_->LabelDir->setText(fs::is_directory(dir, ec)
                             ? QStringLiteral("Path:") + QString::fromStdString(dir)
                             : QStringLiteral("Path not found"));
  // A new folder changes where every file name is looked up, so all five labels are redone.
  for (int k = 0; k < 5; ++k) editChanged(k);
}

void HourlyWindow::takeFolder(const std::string& chosen) {
  std::string folder = chosen;
  // A trailing separator is added so file names can be appended directly, e.g. "/data/loads"
  // becomes "/data/loads/".
  if (!folder.empty() && !IsSeparator(folder.back())) folder += '/';
  // The working folder itself is stored as an empty EditDir. setText triggers dirChanged() through
  // textChanged.
  ui_->EditDir->setText(folder == project_.WorkDir ? QString() : QString::fromStdString(folder));
}

void HourlyWindow::pickFolder() {
  FileDialogSpec spec;
  spec.title = "Select Directory";
  spec.directory = folder();
  const std::string chosen = services_.files.chooseFolder(this, spec);
  // An empty result changes nothing.
  if (!chosen.empty()) takeFolder(chosen);
}

void HourlyWindow::pickFile(int k) {
  FileDialogSpec spec;
  spec.title = "Select load file (*.txt)";
  spec.filter = "*.txt (*.txt)";
  spec.directory = folder();
  const std::string path = services_.files.openFile(this, spec);
  if (path.empty()) return;
  const fs::path p(path);
  // The name is set before the folder. The folder change then checks all five labels again against
  // the new folder.
  ui_->Edit[k]->setText(QString::fromStdString(p.filename().string()));
  takeFolder(p.parent_path().string());
}

void HourlyWindow::openFile(int k) {
  const std::string dir = folder();
  const std::string path = dir + HourlyFileName(fields_.*kHourlyFileEdits[k]);
  // A missing file is reported with its full path.
  if (!FileExists(path)) {
    boxes_.inform("Error: " + path + " not found");
    return;
  }
  // Only a regular file of the hourly folder itself (a name that climbs out of it, or a
  // link that leads out of it, is refused), shown as plain text: nothing the desktop
  // associates with the name is started.
  std::error_code e1, e2;
  // canonical resolves links and ".." parts, so comparing the parent folders also catches a name
  // such as "../x.txt".
  const fs::path inside = fs::canonical(fs::path(dir), e1);
  const fs::path file = fs::canonical(fs::path(path), e2);
  // A failed resolution of either path is also refused.
  if (e1 || e2 || !fs::is_regular_file(file) || file.parent_path() != inside) {
    boxes_.inform("Error: " + path + " is not a file of the hourly folder " + dir);
    return;
  }
  services_.opener.showText(file.string(), this);
}

void HourlyWindow::showDateHelp() { help_[0]->showBeside(this); }

bool HourlyWindow::checkHourlyFiles() {
  // With the settings of the windows as they are now: a run takes its options only after
  // this check.
  return checkFiles_();
}

void HourlyWindow::BtnChartClick() {
  // The chart is shown only when the files pass the check.
  if (!checkHourlyFiles()) return;
  chart_->placeBeside(this);
  chart_->show();
  chart_->raise();
  chart_->DrawIt(0);
}

void HourlyWindow::showEvent(QShowEvent* e) {
  // Each showing reloads the widgets from the fields.
  load();
  QWidget::showEvent(e);
}

void HourlyWindow::closeEvent(QCloseEvent* e) {
  // Help windows 1 to 3 close with this window; the date help, help_[0], is left as it is.
  for (int k = 1; k <= 3; ++k)
    if (help_[static_cast<std::size_t>(k)]->isVisible())
      help_[static_cast<std::size_t>(k)]->close();
  QWidget::closeEvent(e);
}

void HourlyWindow::keyPressEvent(QKeyEvent* e) {
  // Only a bare Escape closes the window; with modifiers the key goes on to the base class.
  if (e->key() == Qt::Key_Escape && e->modifiers() == Qt::NoModifier) {
    close();
    return;
  }
  QWidget::keyPressEvent(e);
}

}  // namespace jyx
