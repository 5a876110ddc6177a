#pragma once
// The main window's controls, menus, status panel and timers, assembled in code.

#include <QHash>
#include <QList>
#include <QString>

class QAction;
class QActionGroup;
class QCheckBox;
class QLabel;
class QMainWindow;
class QMenu;
class QPlainTextEdit;
class QProgressBar;
class QTimer;
class QWidget;

namespace jyx::Ui {

struct MainWindowForm {
  // Labels and pictures
  QLabel* Label1 = nullptr;
  QLabel* LBLWeb = nullptr;
  QLabel* Labeldir = nullptr;
  QLabel* RecnumLab = nullptr;
  QLabel* Image1 = nullptr;
  QList<QLabel*> links;  // OvcURL1 .. OvcURL7
  QLabel* IdleLabel = nullptr;
  QLabel* IdleLabel2 = nullptr;
  QLabel* IdleLabel3 = nullptr;
  QLabel* LabelSpecial = nullptr;
  QLabel* DebugLab = nullptr;
  // Status panel
  QWidget* Panel1 = nullptr;
  QWidget* Panel2 = nullptr;
  QWidget* Panel3 = nullptr;
  QProgressBar* OvcMeterCPU = nullptr;
  QLabel* LabelCPU = nullptr;
  QLabel* MessBar = nullptr;
  QLabel* TimeBar = nullptr;
  // Hidden controls
  QPlainTextEdit* MemoJYXengine = nullptr;
  QCheckBox* CB_Fastscan = nullptr;
  QCheckBox* CB_use_new_gfunc = nullptr;
  QCheckBox* CB_Writedebuginfo = nullptr;
  // Menus and their items, by object name
  QHash<QString, QMenu*> menus;
  QHash<QString, QAction*> actions;
  QActionGroup* unitGroup = nullptr;
  /// Items reached through their shortcut keys only (not in any menu).
  QList<QAction*> hiddenActions;
  // Timers
  QTimer* TimerCheckUpdates = nullptr;
  QTimer* TimerCPU = nullptr;
  QTimer* QuitTimer = nullptr;

  void setupUi(QMainWindow* w);
  void createActions(QMainWindow* w);
  void createMenus(QMainWindow* w);
  void createCentralPanel(QMainWindow* w);
  void createStatusPanel(QMainWindow* w);
  void createTimers(QMainWindow* w);

  QAction* action(const QString& name) const { return actions.value(name); }
};

/// One main-menu item: object name, design caption, shortcut, menu, role.
struct MainMenuItem {
  const char* name;
  const char* caption;
  const char* shortcut;  // "" none
  const char* menu;      // object name of its menu; "" a top-level item
  bool hidden;           // reached through its shortcut only
  /// The command clears the project-saved flag before its window opens.
  bool clearsSaved;
};

/// The main menu in order.
const QList<MainMenuItem>& MainMenuItems();

}  // namespace jyx::Ui
