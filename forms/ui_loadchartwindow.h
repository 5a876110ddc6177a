/*
 * One setupUi serves both the base-load and the peak-load chart windows: the baseLoad flag picks
 * the window's object name and title and whether the base-load values item is shown. A local
 * helper creates each menu action with its object name and initial check state.
 */
#pragma once
// The menu of the load chart windows, built in code.

#include <QAction>
#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>

namespace Ui {

class LoadChartWindow {
 public:
  QMenu* File;
  QMenu* Options;
  QAction* CopytoclipboardBMP1;
  QAction* Exit1;
  QAction* Legendsvisible1;
  QAction* Showbaseloadvalues1;
  QAction* Undozoom1;
  QAction* Blue1;

  void setupUi(QMainWindow* w, bool baseLoad) {
    w->setObjectName(baseLoad ? "LoadGraphForm" : "PeakGraphForm");
    w->setWindowTitle(baseLoad ? "Base Load!" : "Peak Load!");
    // Kept in front of the main window as its child; never above other programs or boxes.
    auto action = [w](QMenu* m, const char* name, const char* text, bool checkable, bool checked) {
      auto* a = m->addAction(QString::fromUtf8(text));
      a->setObjectName(name);
      a->setCheckable(checkable);
      // For the non-checkable items, passed false and false, the check state has no effect and
      // they stay plain commands.
      a->setChecked(checked);
      (void)w;
      return a;
    };
    File = w->menuBar()->addMenu("&File");
    File->setObjectName("File");
    CopytoclipboardBMP1 =
        action(File, "CopytoclipboardBMP1", "Copy to clipboard...(BMP)", false, false);
    File->addSeparator();
    Exit1 = action(File, "Exit1", "E&xit", false, false);
    Options = w->menuBar()->addMenu("Options");
    Options->setObjectName("Options");
    Legendsvisible1 = action(Options, "Legendsvisible1", "Legends visible", true, true);
    Showbaseloadvalues1 =
        action(Options, "Showbaseloadvalues1", "Show baseload values", true, false);
    // The item is created in the peak-load window too but hidden, so Showbaseloadvalues1 is never
    // left unset.
    Showbaseloadvalues1->setVisible(baseLoad);
    Undozoom1 = action(Options, "Undozoom1", "Undo zoom", false, false);
    Blue1 = action(Options, "Blue1", "Blue panel", true, true);
  }
};

}  // namespace Ui
