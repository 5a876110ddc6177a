#pragma once
/// @file hourlyforms.h
/// @brief Controls and captions of the hourly settings window, its four help windows
/// (load file types 1, 2, 3 and the date formats) and the hourly load chart's menus.

#include <QAction>
#include <QActionGroup>
#include <QButtonGroup>
#include <QCheckBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMainWindow>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QToolButton>
#include <QWidget>

namespace jyx::Ui {

/// "Hourly calculation (load profile)".
struct HourlyForm {
  QCheckBox* CB_SolveHours;
  QCheckBox* CB_readqifile;
  QCheckBox* CB_UseAnnualVariation;
  QCheckBox* CB_UseInitialBase;
  QCheckBox* CB_UseInitialPeak;
  QGroupBox* GB1;         // "File load options:"
  QButtonGroup* RBGroup;  // RB0, RB1, RB2 with ids 0, 1, 2
  QRadioButton* RB0;
  QRadioButton* RB1;
  QRadioButton* RB2;
  QLineEdit* Edit[5];        // Edit1 .. Edit5
  QLabel* LabelFile[5];      // LabelFile1 .. LabelFile5
  QToolButton* PickFile[5];  // Button16 .. Button20
  QPushButton* Open[5];      // Button5, Button6, Button7, Button8, Button1
  QCheckBox* CB_useheat;
  QCheckBox* CB_usecool;
  QCheckBox* CB_usedhw;
  QLineEdit* EditDir;
  QLabel* LabelDir;
  QToolButton* Button4;   // pick folder
  QPushButton* Type1[4];  // Button2, Button11, Button9, Button13: help on type 1
  QPushButton* Type2[4];  // Button3, Button12, Button10, Button14: help on type 2
  QPushButton* Button15;  // help on type 3
  QPushButton* Button21;  // "Help on date formats"
  QLabel* LabelDateFormat;
  QPushButton* BtnChart;
  QCheckBox* CBDebug;
  void setupUi(QWidget* window);
};

/// One help window: a read-only text and, for types 1 and 3, "Help on date formats".
struct HourlyHelpForm {
  QPlainTextEdit* Memo1;
  QPushButton* DateHelp;  // null for type 2 and for the date help itself
  /// @param kind 1, 2, 3: load file type; 0: date formats
  void setupUi(QWidget* window, int kind);
};

/// The help text of load file type 1, 2 or 3, or of the date formats (kind 0).
QString HourlyHelpText(int kind);

/// The hourly load chart's own Options items (the chart window has the shared ones).
struct HourlyLoadChartMenus {
  QAction* Showsimulationyears1;
  QAction* Showfirstyear1;
  QAction* Showfirst5years1;
  QAction* Useyears1;
  QAction* Usemonths1;
  QAction* Usedays1;
  QAction* Usehours1;
  /// @brief Adds the period and unit choices (radio groups) to the Options menu.
  void setupUi(QMenu* options, QObject* owner);
};

}  // namespace jyx::Ui
