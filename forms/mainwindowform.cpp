/*
 * Builds the main window in code from one ordered table of menu items. setupUi runs the steps in
 * an order they depend on: the actions come first, then the menus, which fetch those actions by
 * object name; then the central panel, which becomes the window's central widget; then the status
 * panel, which is appended to that widget's vertical layout; and last the timers. Actions and
 * menus are kept in hashes keyed by object name, so later code reaches them through the names in
 * the table. Items flagged hidden belong to the window rather than to a menu, so only their
 * shortcut keys reach them.
 */
#include "forms/mainwindowform.h"

#include <QAction>
#include <QActionGroup>
#include <QCheckBox>
#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QTimer>
#include <QVBoxLayout>

#include "document/defaultinput.h"
#include "forms/formhelpers.h"

namespace jyx::Ui {

// A function-local static, built on the first call and returned by reference, so createActions and
// createMenus walk the same list in the same order. Within each menu the items appear in this
// order. An empty menu string marks a top-level item, which createMenus places from its own list.
// An empty shortcut string means no key.
const QList<MainMenuItem>& MainMenuItems() {
  static const QList<MainMenuItem> items{
      {"New1", "&New", "", "File1", false, false},
      {"Open1", "&Open...", "Ctrl+O", "File1", false, false},
      {"Save1", "&Save", "", "File1", false, false},
      {"SaveAs1", "Save &As...", "", "File1", false, false},
      {"Memorynotes1", "Memory notes", "", "File1", false, false},
      {"Exit1", "E&xit", "", "File1", false, false},
      {"Groundproperties1", "Ground properties", "F1", "Input1", false, true},
      {"Boreholeandheatexchanger1", "Borehole and heat exchanger", "F2", "Input1", false, true},
      {"Boreholethermalresistance1", "Borehole thermal resistance", "F3", "Input1", false, true},
      {"Heatcarrierfluid1", "Heat carrier fluid", "F4", "Input1", false, true},
      {"Baseload1", "Base load", "F5", "Input1", false, true},
      {"Peakload1", "Peak load", "F6", "Input1", false, true},
      {"Simulationperiod1", "Simulation period", "F7", "Input1", false, true},
      {"Heatpump1", "Heat pump", "Ctrl+H", "Input1", true, false},
      {"Loadcalculation1", "Load calculation", "Ctrl+L", "Input1", true, false},
      {"Hourlycalculation1", "Hourly calculation", "F8", "Input1", false, true},
      {"Irregularconfiguration1", "Irregular configuration", "", "Input1", false, false},
      {"Pressuredrop1", "Pressure drop", "", "Input1", false, true},
      {"Costdata1", "&Cost data", "", "", false, false},
      {"Meanfluidtemperatures1", "Solve mean fluid temperatures", "F9", "Solve1", false, false},
      {"Requiredboreholelength1", "Solve required borehole length", "F10", "Solve1", false, false},
      {"SolverequiredboreholelengthOptimization1", "Solve required borehole length - Optimization",
       "F11", "Solve1", false, false},
      {"Fluidtemperatureconstraints1", "Fluid temperature constraints", "F12", "Solve1", false,
       true},
      {"Viewdesigndata1", "View design data", "", "Output1", false, false},
      {"Plotfluidtemperatures1", "Plot fluid temperatures", "", "Output1", true, false},
      {"Plotminmax1", "Plot fluid temperatures", "", "Output1", false, false},
      {"PlotTD1", "Plot fluid temperatures - depth", "", "Output1", false, false},
      {"Showdebug1", "Show debug", "Ctrl+D", "Output1", false, false},
      {"Language1", "Language", "", "Settings1", false, false},
      {"SIunits1", "SI units", "", "Settings1", false, false},
      {"Englishunits1", "English units", "", "Settings1", false, false},
      {"Numericaloptions1", "Numerical options for hourly calculations", "", "Settings1", false,
       false},
      {"Usecurrentinputasdefaultinput1", "Use current input as default input", "", "Settings1",
       false, false},
      {"Cleardefaultinput1", "Clear default input", "", "Settings1", false, false},
      {"MakeGFunc1", "Make GFunc", "Ctrl+G", "Settings1", true, false},
      {"Exporttoqyv1", "Export to qyv", "Ctrl+S", "Settings1", true, false},
      {"RegisterActiveX1", "Register ActiveX", "Ctrl+R", "Settings1", true, false},
      {"Connect1", "Connect", "Ctrl+B", "Settings1", true, false},
      {"Styles1", "Themes", "", "Settings1", false, false},
      {"Showresultswithmoredigits1", "Show results with more digits", "", "Settings1", false,
       false},
      {"Update1", "Updates", "", "Info1", false, false},
      {"Systeminfo1", "System info", "", "Info1", false, false},
      {"About1", "&About", "", "", false, false},
  };
  return items;
}

// The order matters: createMenus reads the action hash filled by createActions, and
// createStatusPanel reads the central widget and its layout set by createCentralPanel.
void MainWindowForm::setupUi(QMainWindow* w) {
  w->setObjectName("MainForm");
  w->resize(1000, 700);
  createActions(w);
  createMenus(w);
  createCentralPanel(w);
  createStatusPanel(w);
  createTimers(w);
}

void MainWindowForm::createActions(QMainWindow* w) {
  // Each item becomes an action owned by the window and stored under its object name;
  // QHash::insert replaces an existing key, so a repeated name would leave only the last action
  // reachable.
  for (const MainMenuItem& it : MainMenuItems()) {
    auto* a = new QAction(QString::fromUtf8(it.caption), w);
    a->setObjectName(it.name);
    // An empty shortcut string starts with its terminating zero, so items without a key get no
    // shortcut and keep the default context; "F9" gets an application-wide shortcut, while
    // "Ctrl+O" stays window-wide.
    if (*it.shortcut) {
      a->setShortcut(QKeySequence(QString::fromLatin1(it.shortcut)));
      // The function keys (input dialogs, solve commands) answer in every window of the
      // program that no modal dialog blocks: F10 in the depth chart runs the search.
      a->setShortcutContext(it.shortcut[0] == 'F' ? Qt::ApplicationShortcut : Qt::WindowShortcut);
    }
    actions.insert(it.name, a);
  }
  // The group makes the two unit items exclusive, so checking one unchecks the other; SI starts
  // checked. These names must match entries of the table, because they are looked up with
  // operator[].
  unitGroup = new QActionGroup(w);
  for (const char* n : {"SIunits1", "Englishunits1"}) {
    actions[n]->setCheckable(true);
    unitGroup->addAction(actions[n]);
  }
  actions["SIunits1"]->setChecked(true);
  // A plain on/off item outside any group, unchecked until something checks it.
  actions["Showresultswithmoredigits1"]->setCheckable(true);
}

void MainWindowForm::createMenus(QMainWindow* w) {
  // The menu-bar order. An entry with a null caption is a top-level command taken from the action
  // hash ("Costdata1", "About1"); its table entries have an empty menu string and are skipped in
  // the second pass.
  const struct {
    const char* name;
    const char* caption;
  } menuDefs[] = {{"File1", "&File"},   {"Input1", "&Input"},   {"Costdata1", nullptr},
                  {"Solve1", "&Solve"}, {"Output1", "&Output"}, {"Settings1", "Se&ttings"},
                  {"Info1", "I&nfo"},   {"About1", nullptr}};
  QMenuBar* bar = w->menuBar();
  bar->setObjectName("MainMenu1");
  for (const auto& m : menuDefs) {
    if (!m.caption) {
      bar->addAction(actions[m.name]);  // a top-level item with its own command
      continue;
    }
    QMenu* menu = bar->addMenu(QString::fromUtf8(m.caption));
    menu->setObjectName(m.name);
    menus.insert(m.name, menu);
  }
  // Second pass: items go into their menus in table order. Each non-empty menu string must be one
  // of the menus created above, since menus[] is looked up by that name.
  for (const MainMenuItem& it : MainMenuItems()) {
    if (!*it.menu) continue;
    QAction* a = actions[it.name];
    // A hidden item is an action of the window only, so its shortcut keeps working.
    if (it.hidden) {
      // Adding the action to the window keeps its shortcut live although no menu shows it; the
      // list records which items these are (e.g. "Heatpump1", "MakeGFunc1").
      w->addAction(a);
      hiddenActions.append(a);
    } else {
      menus[it.menu]->addAction(a);
    }
    // The separator is added after the item that was just placed, e.g. File reads Save, Save As,
    // separator, Memory notes, Exit, separator.
    if (QString(it.name) == "Exit1" || QString(it.name) == "SaveAs1" ||
        QString(it.name) == "Englishunits1" || QString(it.name) == "Cleardefaultinput1")
      menus[it.menu]->addSeparator();
  }
}

// A vertical stack: the title, three information labels, a row with the picture and seven link
// labels, and controls that are never shown.
void MainWindowForm::createCentralPanel(QMainWindow* w) {
  auto* central = new QWidget(w);
  central->setObjectName("central");
  auto* v = new QVBoxLayout(central);

  Label1 = new QLabel("Kelmorra Planner - JYX", central);
  Label1->setObjectName("Label1");
  QFont f = Label1->font();
  f.setBold(true);
  // Doubles the inherited point size, e.g. 9 pt becomes 18 pt, in bold.
  f.setPointSizeF(f.pointSizeF() * 2);
  Label1->setFont(f);
  SetFixedColours(Label1, QColor(0, 128, 128), Qt::white);  // teal, legible under every theme
  v->addWidget(Label1, 0, Qt::AlignLeft);

  LBLWeb = new QLabel(central);
  LBLWeb->setObjectName("LBLWeb");
  v->addWidget(LBLWeb);
  Labeldir = new QLabel(central);
  Labeldir->setObjectName("Labeldir");
  Labeldir->setWordWrap(true);
  v->addWidget(Labeldir);
  RecnumLab = new QLabel(central);
  RecnumLab->setObjectName("RecnumLab");
  // Created and laid out but hidden from the start.
  RecnumLab->hide();
  v->addWidget(RecnumLab);

  auto* row = new QHBoxLayout;
  Image1 = new QLabel(central);
  Image1->setObjectName("Image1");
  Image1->setScaledContents(false);
  Image1->setMinimumSize(200, 150);
  row->addWidget(Image1, 1);
  auto* linkBox = new QVBoxLayout;
  const char* linkCaptions[] = {"Update manual v4",   "FAQ:s (frequently asked questions)",
                                "Tutorial",           "JYX home page",
                                "Manual v3",          "Web manual",
                                "Version update info"};
  // The count 7 must match linkCaptions. The labels get the object names OvcURL1 to OvcURL7 (i +
  // 1). The caption is stored as the "caption" property, not as text. Because external links are
  // off, a click emits linkActivated instead of opening a browser.
  for (int i = 0; i < 7; ++i) {
    auto* l = new QLabel(central);
    l->setObjectName(QString("OvcURL%1").arg(i + 1));
    l->setTextFormat(Qt::RichText);
    l->setOpenExternalLinks(false);
    l->setProperty("caption", QString::fromUtf8(linkCaptions[i]));
    linkBox->addWidget(l);
    links.append(l);
  }
  linkBox->addStretch();
  row->addLayout(linkBox);
  // Stretch factor 1 gives the picture and link row the spare height of the window.
  v->addLayout(row, 1);

  // Controls that are never shown; their states are read by the calculations.
  IdleLabel = new QLabel(central);
  IdleLabel2 = new QLabel(central);
  IdleLabel3 = new QLabel(central);
  LabelSpecial = new QLabel(central);
  DebugLab = new QLabel(central);
  IdleLabel->setObjectName("IdleLabel");
  IdleLabel2->setObjectName("IdleLabel2");
  IdleLabel3->setObjectName("IdleLabel3");
  LabelSpecial->setObjectName("LabelSpecial");
  DebugLab->setObjectName("DebugLab");
  MemoJYXengine = new QPlainTextEdit(central);
  MemoJYXengine->setObjectName("MemoJYXengine");
  CB_Fastscan = new QCheckBox("Use fast optimizing", central);
  CB_Fastscan->setObjectName("CB_Fastscan");
  // The initial check states come from a default-constructed ProgramSettings, not from a saved
  // file.
  CB_Fastscan->setChecked(jyx::ProgramSettings{}.fastScan);
  CB_use_new_gfunc = new QCheckBox("Use new Gfunc", central);
  CB_use_new_gfunc->setObjectName("CB_use_new_gfunc");
  CB_use_new_gfunc->setChecked(jyx::ProgramSettings{}.newGfuncInterpolation);
  CB_Writedebuginfo = new QCheckBox("Write debug info", central);
  CB_Writedebuginfo->setObjectName("CB_Writedebuginfo");
  // Hidden but still parented to the central widget, so their states can be read and they are
  // deleted with the window.
  for (QWidget* h : std::initializer_list<QWidget*>{IdleLabel, IdleLabel2, IdleLabel3, LabelSpecial,
                                                    DebugLab, MemoJYXengine, CB_Fastscan,
                                                    CB_use_new_gfunc, CB_Writedebuginfo})
    h->hide();

  // Must come before createStatusPanel, which fetches this widget and its layout.
  w->setCentralWidget(central);
}

// A row holding the CPU frame (label plus a 0–100 meter capped at 120 px wide) and a frame with
// the message and time labels stacked; the row starts hidden.
void MainWindowForm::createStatusPanel(QMainWindow* w) {
  auto* central = w->centralWidget();
  Panel1 = new QWidget(central);
  Panel1->setObjectName("Panel1");
  auto* h = new QHBoxLayout(Panel1);
  h->setContentsMargins(0, 0, 0, 0);

  Panel3 = new QFrame(Panel1);
  Panel3->setObjectName("Panel3");
  auto* h3 = new QHBoxLayout(Panel3);
  h3->setContentsMargins(2, 2, 2, 2);
  LabelCPU = new QLabel(Panel3);
  LabelCPU->setObjectName("LabelCPU");
  OvcMeterCPU = new QProgressBar(Panel3);
  OvcMeterCPU->setObjectName("OvcMeterCPU");
  OvcMeterCPU->setRange(0, 100);
  OvcMeterCPU->setMaximumWidth(120);
  h3->addWidget(LabelCPU);
  h3->addWidget(OvcMeterCPU);
  h->addWidget(Panel3);

  Panel2 = new QFrame(Panel1);
  Panel2->setObjectName("Panel2");
  auto* v2 = new QVBoxLayout(Panel2);
  v2->setContentsMargins(2, 2, 2, 2);
  MessBar = new QLabel(Panel2);
  MessBar->setObjectName("MessBar");
  TimeBar = new QLabel(Panel2);
  TimeBar->setObjectName("TimeBar");
  for (QLabel* l : {MessBar, TimeBar}) {
    l->setFrameShape(QFrame::StyledPanel);
    l->setFrameShadow(QFrame::Sunken);
    v2->addWidget(l);
  }
  // Stretch 1: the message frame takes the width the CPU frame leaves.
  h->addWidget(Panel2, 1);

  // The cast relies on the central layout being the QVBoxLayout made in createCentralPanel; Panel1
  // goes below the link row.
  static_cast<QVBoxLayout*>(central->layout())->addWidget(Panel1);
  Panel1->hide();
}

// Intervals of 1 s, 3 s and 5 s. None of the timers is started or connected here. They are owned
// by the window.
void MainWindowForm::createTimers(QMainWindow* w) {
  TimerCheckUpdates = new QTimer(w);
  TimerCheckUpdates->setObjectName("TimerCheckUpdates");
  TimerCheckUpdates->setInterval(1000);
  TimerCPU = new QTimer(w);
  TimerCPU->setObjectName("TimerCPU");
  TimerCPU->setInterval(3000);
  QuitTimer = new QTimer(w);
  QuitTimer->setObjectName("QuitTimer");
  QuitTimer->setInterval(5000);
}

}  // namespace jyx::Ui
