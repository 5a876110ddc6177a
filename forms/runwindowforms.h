#pragma once
/// @file runwindowforms.h
/// @brief Controls, captions and menus of the solve window, the warning window, the
/// depth chart, the output window and the g-function database builder window.

#include <QAction>
#include <QDialog>
#include <QLabel>
#include <QMainWindow>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTimer>
#include <QWidget>

#include "forms/chartmenuform.h"
#include "platform/numericfield.h"

namespace jyx::Ui {

/// "Solving...": phase and progress labels, the Stop button and the closing timer.
struct SolveForm {
  QLabel* Year;          // phase text
  QLabel* YearCount;     // progress
  QPushButton* Button1;  // Stop
  QTimer* Timer1;        // closes the window after the run
  void setupUi(QDialog* dialog);
};

/// "Warning": the warning lines of the last required-length run.
struct ErrForm {
  QPlainTextEdit* Memo1;
  void setupUi(QWidget* window);
};

/// "Chart T(D)": the depth chart's caption and its own menu items, set on the shared
/// chart menu of its window ("File1", "Options1" and their items, found by name).
struct ChartHTForm : SharedChartMenu {
  QAction* Foottextvisible1;
  QAction* Limitgraph1;
  void setupUi(QMainWindow* window);
};

/// "Design data from last simulation": the report editor and its menus.
struct OutPutForm {
  QPlainTextEdit* Editor1;
  QMenu* File1;
  QAction* Open2;
  QAction* SaveAs2;
  QAction* Exporttoxlsfileandopenit1;
  QAction* Copytoclipboard1;
  QAction* ExporttoNotepad1;
  QAction* Print1;  // "&Print" (hidden)
  QAction* Exit1;
  QMenu* Edit1;
  QAction* EditMode;
  QAction* Readonlymode;
  QAction* Font1;
  void setupUi(QMainWindow* window);
};

/// "Make Gfunc": build and inspect the g-function database.
struct MakeGfuncForm {
  QPushButton* BitBtn1;            // Make file
  QPushButton* BitBtn2;            // Check record
  NumericField* OvcNumericField1;  // record number to check
  QPlainTextEdit* Memo1;           // log
  QPlainTextEdit* Memo2;           // not used
  void setupUi(QWidget* window);
};

}  // namespace jyx::Ui
