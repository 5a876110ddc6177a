#include "app/mainwindow.h"

#include <QAction>
#include <QActionGroup>
#include <QApplication>
#include <QCheckBox>
#include <QCloseEvent>
#include <QFileInfo>
#include <QLabel>
#include <QLocale>
#include <QMenu>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QRandomGenerator>
#include <QShowEvent>
#include <QTimer>

#include "app/desktopfile.h"
#include "app/recentfilelist.h"
#include "app/startup.h"
#include "app/theme.h"
#include "app/tracewindow.h"
#include "document/documentstate.h"
#include "engine/gfuncdb.h"
#include "engine/texttables.h"
#include "engine/trace.h"
#include "forms/formhelpers.h"
#include "forms/mainwindowform.h"
#include "platform/filedialogs.h"
#include "platform/shellopen.h"

namespace jyx {

namespace {

const char* kVersionText = "Version: 4.3  (March 27, 2024)";
const char* kLinkBase = "https://jyx.halvek.example/";
const char* kLinkPages[] = {"manual4", "faq", "tutorial", "", "manual3", "webmanual", "versions"};

std::string upperBareName(const std::string& path) {
  return QFileInfo(QString::fromStdString(path)).fileName().toUpper().toStdString();
}

// The titles are menu texts 35 and 36, so that the language files translate them.
FileDialogSpec openSpec(const TTextTables& t) {
  return {t.Menu(MenuText::OpenDataFile), "*.DAT (*.DAT *.dat);;*.* (*)", "dat", {}};
}

FileDialogSpec saveSpec(const TTextTables& t) {
  return {t.Menu(MenuText::SaveDataFile), "*.dat (*.dat *.DAT)", "dat", {}};
}

}  // namespace

MainWindow::MainWindow(DocumentState& s, const Services& services, ShellHooks hooks,
                       QWidget* parent)
    : QMainWindow(parent),
      s_(s),
      services_(services),
      hooks_(std::move(hooks)),
      appUi_(services.messages),
      ui_(std::make_unique<Ui::MainWindowForm>()) {
  ProvideMessages(this, services_.messages);
  previousUi_ = s_.ui;
  s_.ui = &appUi_;
  appUi_.onStatusMessage = [this](const std::string& t) { setMessage(QString::fromStdString(t)); };
  appUi_.onStatusText = [this](Text lead, const std::string& tail) {
    showMessage([this, lead, tail] {
      return QString::fromStdString(StatusTextShown(s_.env.text.Out(lead), tail));
    });
  };
  appUi_.onLogLine = [this](const std::string& l) {
    ui_->MemoJYXengine->appendPlainText(QString::fromStdString(l));
  };
  ui_->setupUi(this);
  recent_ = new RecentFileList(this);
  recent_->setFileMenu(ui_->menus.value("File1"));
  recent_->setIniFileName("RecFileJYX");
  recent_->setMaxRecFiles(10);
  recent_->createFileList();
  connect(recent_, &RecentFileList::fileClicked, this,
          [this](const QString& p) { OpenRecentFile(p.toStdString()); });
  connectCommands();
  FormCreate();

  // The trace window comes next; its creation tells whether the database was found.
  trace_ = std::make_unique<TraceWindow>();
  appUi_.trace = trace_.get();
  setMessage(QString::fromStdString((s_.env.gf.GfuncLoaded
                                         ? "Current directory: "
                                         : "gfunc4.jyx not found.  Current directory: ") +
                                    s_.env.paths.WorkDir));
}

MainWindow::~MainWindow() {
  appUi_.trace = nullptr;
  if (s_.ui == &appUi_) s_.ui = previousUi_;
}

QAction* MainWindow::action(const QString& name) const { return ui_->action(name); }

void MainWindow::setMessage(const QString& text) {
  message_ = nullptr;
  ui_->MessBar->setText(text);
}

void MainWindow::showMessage(std::function<QString()> text) {
  message_ = std::move(text);
  ui_->MessBar->setText(message_());
}

void MainWindow::setTimeBar(const QString& text) { ui_->TimeBar->setText(text); }

void MainWindow::FormCreate() {
  ui_->IdleLabel->clear();
  ui_->IdleLabel2->clear();
  ui_->IdleLabel3->clear();
  ui_->OvcMeterCPU->setValue(1);
  ui_->OvcMeterCPU->setVisible(true);
  ui_->LabelCPU->setText("Server load:");
  ui_->LabelCPU->setVisible(true);

  s_.flags.WriteDebugInfo = ui_->CB_Writedebuginfo->isChecked();
  s_.win.MainForm.CB_Writedebuginfo = s_.flags.WriteDebugInfo;
  s_.win.MainForm.CB_Fastscan = ui_->CB_Fastscan->isChecked();
  s_.win.MainForm.CB_use_new_gfunc = ui_->CB_use_new_gfunc->isChecked();
  connect(ui_->CB_Writedebuginfo, &QCheckBox::toggled, this, [this](bool on) {
    s_.flags.WriteDebugInfo = on;
    s_.win.MainForm.CB_Writedebuginfo = on;
  });
  ui_->TimeBar->clear();

  ui_->LabelSpecial->clear();
  ui_->DebugLab->clear();
  s_.env.gf = ReadGfuncDatabase(s_.env.paths.WorkDir, s_.ui->messages());

  ui_->LBLWeb->setText(kVersionText);
  ui_->LBLWeb->setVisible(true);
  const QString dirText = QString::fromStdString(s_.env.paths.DirStatusText);
  ui_->Labeldir->setText(dirText);
  if (dirText.toUpper().contains("ERROR"))
    Ui::SetFixedColours(ui_->Labeldir, Ui::WarningTextColour(), Qt::white);
  else
    Ui::UseThemeColours(ui_->Labeldir);

  // Windows takes the list separator from the locale; it is a semicolon where the
  // decimal separator is a comma, else a comma.
  s_.env.paths.ListSeparator = QLocale::system().decimalPoint() == "," ? ";" : ",";
  // The decimal separator of the user's settings, for the reports and the number fields
  // (one plain character; a separator outside ASCII leaves the period).
  const QString point = QLocale::system().decimalPoint();
  s_.env.numbers.DecimalSeparator =
      point.size() == 1 && point.at(0).unicode() > 32 && point.at(0).unicode() < 127
          ? static_cast<char>(point.at(0).unicode())
          : '.';

  if (s_.env.gf.GfuncLoaded) LoadConfigGfunc(s_.env.gf, s_.design.bh, s_.gt, s_.ui->messages());

  UpdateFileName(kUntitledProject);
  LoadDefaultLangOut(s_.env.text);
  LoadDefaultLangMenu(s_.env.text);
  LoadDefaultLangIn(s_.env.text);

  for (int i = 0; i < ui_->links.size(); ++i) {
    QLabel* l = ui_->links[i];
    const QString url = QString(kLinkBase) + kLinkPages[i];
    l->setText(QString("<a href=\"%1\">%2</a>").arg(url, l->property("caption").toString()));
    connect(l, &QLabel::linkActivated, this,
            [this](const QString& u) { services_.opener.open(u.toStdString()); });
  }

  syncMenuChecks();
  connect(ui_->TimerCheckUpdates, &QTimer::timeout, this, &MainWindow::TimerCheckUpdatesTimer);
  if (UpdatePromptEnabled()) ui_->TimerCheckUpdates->start();
  // The CPU-load meter's timer; the meter itself is updated by its own routine.
  connect(ui_->TimerCPU, &QTimer::timeout, this, [] {});
}

void MainWindow::connectCommands() {
  for (const Ui::MainMenuItem& it : Ui::MainMenuItems()) {
    const QString name = it.name;
    connect(ui_->action(name), &QAction::triggered, this, [this, name] { runCommand(name); });
  }
  setCommand("New1", [this] { New1Click(); });
  setCommand("Open1", [this] { Open1Click(); });
  setCommand("Save1", [this] { Save1Click(); });
  setCommand("SaveAs1", [this] { SaveAs1Click(); });
  setCommand("Exit1", [this] { close(); });
  setCommand("Showdebug1", [this] {
    trace_->show();
    trace_->raise();
  });
  setCommand("RegisterActiveX1", [this] {
    s_.ui->messages().messageBox(MsgKind::Information, MsgButtons::Ok, "Not implemented #314...");
  });
  setCommand("Showresultswithmoredigits1", [this] {
    s_.win.MainForm.Showresultswithmoredigits1 =
        ui_->action("Showresultswithmoredigits1")->isChecked();
  });
  if (hooks_.useCurrentInputAsDefault)
    setCommand("Usecurrentinputasdefaultinput1", [this] { hooks_.useCurrentInputAsDefault(s_); });
  if (hooks_.clearDefaultInput)
    setCommand("Cleardefaultinput1", [this] { hooks_.clearDefaultInput(s_); });
}

void MainWindow::setCommand(const QString& actionName, std::function<void()> fn) {
  commands_[actionName] = std::move(fn);
}

void MainWindow::runCommand(const QString& name) {
  const auto it = commands_.find(name);
  if (it == commands_.end() || !it->second) {
    notAvailable(name);
    return;
  }
  for (const Ui::MainMenuItem& m : Ui::MainMenuItems())
    if (name == m.name && m.clearsSaved) s_.flags.ProjectSaved = false;
  it->second();
}

void MainWindow::notAvailable(const QString& name) {
  // The item's caption as the menu now shows it.
  showMessage([this, name] {
    QString caption = ui_->action(name) ? ui_->action(name)->text() : name;
    caption.remove('&');
    return QString("\"%1\" is not available yet.").arg(caption);
  });
  syncMenuChecks();  // a radio item without its command keeps its old mark
}

void MainWindow::syncMenuChecks() {
  ui_->action("SIunits1")->setChecked(s_.win.MainForm.SIunits1);
  ui_->action("Englishunits1")->setChecked(s_.win.MainForm.Englishunits1);
  ui_->action("Showresultswithmoredigits1")->setChecked(s_.win.MainForm.Showresultswithmoredigits1);
}

// Title ------------------------------------------------------------------------------

void MainWindow::SetTitle() {
  setWindowTitle(QString("Kelmorra Planner 4.3    %1 ")
                     .arg(QString::fromStdString(upperBareName(s_.env.paths.ProjectFileName))));
}

void MainWindow::UpdateFileName(const std::string& fname) {
  s_.env.paths.ProjectFileName = fname;
  if (!fname.empty())
    SetTitle();
  else
    setWindowTitle(" Kelmorra Planner (no current filename)");
  for (const ProjectWindow& p : projectWindows_)
    if (p.reactions.named) p.reactions.named();
}

void MainWindow::addProjectWindow(QWidget* w, ProjectReactions reactions) {
  projectWindows_.push_back({w, std::move(reactions)});
}

void MainWindow::CloseWindows() {
  for (const ProjectWindow& p : projectWindows_)
    if (p.reactions.closes) p.window->close();
  // The message line speaks of the project left ("Press F9 ... for calculated depth").
  setMessage({});
  for (const ProjectWindow& p : projectWindows_)
    if (p.reactions.reset) p.reactions.reset();
}

void MainWindow::showProjectInOpenWindows() {
  if (message_) ui_->MessBar->setText(message_());
  for (const ProjectWindow& p : projectWindows_)
    if (p.reactions.show) p.reactions.show();
}

void MainWindow::SetTopWindows() {
  // The language, error and themes windows are brought forward by their owners once
  // they exist; the trace window stays where the user put it.
}

// Show, activation, close ------------------------------------------------------------

void MainWindow::showEvent(QShowEvent* e) {
  QMainWindow::showEvent(e);
  // A spontaneous show is the window system restoring the window (from minimised or
  // another desktop): the user's input stays.
  if (!e->spontaneous()) FormShow();
}

void MainWindow::FormShow() {
  if (hooks_.stylesWindowVisible && hooks_.stylesWindowVisible()) return;
  if (hooks_.resetInput) hooks_.resetInput(s_);
  SetTitle();
  const int last = s_.env.gf.GfuncLastRec;
  ui_->RecnumLab->setText(QString("%1 configurations (0-%2)").arg(last + 1).arg(last));
  QAction* debug = ui_->action("Showdebug1");
  if (QMenu* m = ui_->menus.value("Output1"); m && m->actions().contains(debug)) {
    m->removeAction(debug);
    addAction(debug);  // reached through its shortcut from now on
    ui_->hiddenActions.append(debug);
  }
  syncMenuChecks();
}

bool MainWindow::event(QEvent* e) {
  if (e->type() == QEvent::WindowActivate && !activated_) {
    activated_ = true;
    FirstActivation();
  }
  return QMainWindow::event(e);
}

void MainWindow::FirstActivation() {
  ui_->Panel1->setVisible(true);
  ui_->TimerCPU->start();
  DesktopActions act;
  act.setToEnglish = hooks_.setToEnglish;
  act.setUnits = hooks_.setUnits;
  act.applyChartLanguage = hooks_.applyChartLanguage;
  act.loadLanguageFile = hooks_.loadLanguageFile;
  if (ReadDesktopFile(s_, s_.env.paths.WorkDir + kDesktopFileName, act) ==
      DesktopReadResult::Missing) {
    if (hooks_.showLanguageChoice) hooks_.showLanguageChoice();
  }
  syncMenuChecks();
  if (hooks_.readDefaultInput) hooks_.readDefaultInput(s_);
  syncMenuChecks();
  showProjectInOpenWindows();  // the desktop file's units, the default input
}

void MainWindow::paintEvent(QPaintEvent* e) {
  QMainWindow::paintEvent(e);
  SetTopWindows();
}

void MainWindow::closeEvent(QCloseEvent* e) {
  if (!confirmLeavingProject()) {
    e->ignore();
    return;
  }
  FormClose();
  e->accept();
}

void MainWindow::FormClose() {
  Savedesktop(s_, s_.env.paths.WorkDir + kDesktopFileName);
  SaveTheme(s_, s_.env.paths.WorkDir, ActiveStyleName());
  if (trace_) trace_->close();
}

// Update prompt ------------------------------------------------------------------------

void MainWindow::TimerCheckUpdatesTimer() {
  ui_->TimerCheckUpdates->stop();
  const int draw = randomDraw_ ? randomDraw_() : QRandomGenerator::global()->bounded(100);
  if (draw >= 10) return;
  // Yes: the update window checks and shows itself.
  if (s_.ui->messages().askYesNo(s_.env.text.Menu(MenuText::CheckForUpdates) + "?"))
    runCommand("CheckForUpdates");
}

// Project commands -------------------------------------------------------------------

bool MainWindow::writeProjectTo(const std::string& path) {
  if (!hooks_.writeProject) {
    notAvailable("Save1");
    return false;
  }
  if (!hooks_.writeProject(s_, path)) return false;
  recent_->addFile(QString::fromStdString(path));
  return true;
}

std::string MainWindow::askSaveFileName() {
  return services_.files.saveFile(this, saveSpec(s_.env.text));
}

bool MainWindow::AskSaveBeforeClose() {
  if (s_.flags.ProjectSaved) return true;
  const std::string& name = s_.env.paths.ProjectFileName;
  std::string text = s_.env.text.Menu(MenuText::SaveCurrentInput);
  if (name != kUntitledProject) {
    // One question with the file's name in it: "... input data (HOUSE6.DAT)?".
    if (!name.empty()) {
      while (!text.empty() && (text.back() == '?' || text.back() == ' ')) text.pop_back();
      text += " (" + upperBareName(name) + ")?";
    }
    switch (s_.ui->messages().messageBox(MsgKind::Confirmation, MsgButtons::YesNoCancel, text)) {
      case MsgAnswer::Yes:
        return Save1Click();  // leave only when it was saved
      case MsgAnswer::No:
        return true;
      default:
        return false;
    }
  }
  switch (s_.ui->messages().messageBox(MsgKind::Confirmation, MsgButtons::YesNoCancel, text)) {
    case MsgAnswer::Yes: {
      const std::string path = askSaveFileName();
      return !path.empty() && writeProjectTo(path);
    }
    case MsgAnswer::No:
      return true;
    default:
      return false;
  }
}

bool MainWindow::confirmLeavingProject() {
  if (!AskSaveBeforeClose()) return false;
  // The other documents of the project (the BH map's drawing) are asked about before
  // anything changes: a Cancel there leaves the project, its windows and the drawing.
  for (const ProjectWindow& p : projectWindows_)
    if (p.reactions.confirmLeave && !p.reactions.confirmLeave()) return false;
  return true;
}

void MainWindow::New1Click() {
  if (!confirmLeavingProject()) return;
  if (hooks_.resetInput) hooks_.resetInput(s_);
  if (s_.win.MainForm.Englishunits1 && hooks_.setToEnglish) hooks_.setToEnglish(s_);
  if (hooks_.readDefaultInput) hooks_.readDefaultInput(s_);
  UpdateFileName(kUntitledProject);
  CloseWindows();
  syncMenuChecks();
  showProjectInOpenWindows();
}

void MainWindow::OpenRecentFile(const std::string& path) {
  if (!AskSaveBeforeClose()) return;
  // Only a name that is not there is not found: a folder, a named pipe or a device in
  // place of the file goes to the reader, which says why it cannot be read.
  const QFileInfo fi(QString::fromStdString(path));
  if (!fi.exists()) {
    s_.ui->messages().messageBox(MsgKind::Information, MsgButtons::Ok, "Could not find " + path);
    return;
  }
  if (fi.suffix().toUpper() != "DAT") return;
  if (!hooks_.readProject) {
    notAvailable("Open1");
    return;
  }
  for (const ProjectWindow& p : projectWindows_)
    if (p.reactions.confirmLeave && !p.reactions.confirmLeave()) return;
  CloseWindows();
  // The reader applies the file only when all of it was read; on failure it has shown
  // why and the input, the title and the recent files stay as they were.
  if (!hooks_.readProject(s_, path)) {
    syncMenuChecks();
    return;
  }
  UpdateFileName(path);
  recent_->addFile(QString::fromStdString(path));
  syncMenuChecks();
  showProjectInOpenWindows();
}

void MainWindow::Open1Click() {
  const std::string path = services_.files.openFile(this, openSpec(s_.env.text));
  if (!path.empty()) OpenRecentFile(path);
}

bool MainWindow::Save1Click() {
  const std::string& name = s_.env.paths.ProjectFileName;
  if (name.empty() || name == kUntitledProject) return SaveAs1Click();
  return writeProjectTo(name);
}

bool MainWindow::SaveAs1Click() {
  const std::string path = askSaveFileName();
  if (path.empty() || !writeProjectTo(path)) return false;
  UpdateFileName(path);
  return true;
}

}  // namespace jyx
