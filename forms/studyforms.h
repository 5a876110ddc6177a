#pragma once
/// @file studyforms.h
/// @brief Controls, captions and object names of the irregular-field window and the load
/// calculator.

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QMainWindow>
#include <QMenu>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QPushButton>
#include <array>

#include "forms/chartmenuform.h"
#include "platform/numericfield.h"

namespace jyx::Ui {

struct IrregularForm {
  QLineEdit* Edit1;              // coordinate file name
  QLabel* LabelFile1;            // "... not found!"
  QComboBox* FileFormat;         // "QYV" (0), "x,y" (1)
  NumericField* PlusMinus;       // accepted difference in the number of boreholes
  NumericField* Config;          // configuration number
  NumericField* Space;           // spacing B, m
  QPushButton* Button1;          // "Calculate F for file"
  QPushButton* Btn_CalcF;        // "Calculate F for config and B"
  QPushButton* BtnFindB;         // "Find spacing B for config"
  QPushButton* BTN_Find_all;     // "Find all regular solutions"
  QPushButton* BtnExport;        // "Export to F2"
  QPushButton* Button3;          // "Clear text"
  QPushButton* BtnStop;          // stops a search
  QProgressBar* Progress;        // configurations searched
  QCheckBox* CB_Showiterations;  // hidden
  QPlainTextEdit* Memo1;

  void setupUi(QWidget* w);
};

struct LoadCalcForm {
  NumericField* EnergyReq;
  NumericField* E_added;
  NumericField* HP;
  NumericField* COP;
  NumericField* DHW;
  NumericField* COPDHW;
  NumericField* TestK;
  NumericField* EnergyCoolReq;
  NumericField* HPCool;
  NumericField* COPCool;
  NumericField* TestKCool;
  NumericField* Ti;
  NumericField* DUT;
  std::array<NumericField*, 13> BalHeatTemp{};  // 1..12
  NumericField* BalCoolTemp;
  QCheckBox* CBBalTemp;    // "Use balance temp"
  QCheckBox* CBDailyAver;  // "Daily average of Tu"
  QCheckBox* CBSolveIter;  // "Solve iteratively"
  QLabel* Label9;          // heating fit iteration
  QLabel* Label25;         // cooling fit iteration
  QPushButton* Button4;    // "Read climate file"
  QPushButton* CalcBtn;    // "&Calc load"
  QPushButton* UseBtn;     // "Use values"
  QPushButton* Button2;    // "Show/hide graphs"
  QPlainTextEdit* Memo1;
  QMenu* File;
  QMenu* Graphs;
  QAction* SaveAs1;           // "Save load data"
  QAction* SaveloaddataQyv1;  // "Save load data (QYV)"
  QAction* Exit1;
  QAction* out1;      // "T_out"
  QAction* Load1;     // "Load"
  QAction* outtime1;  // "T_out - time"

  void setupUi(QMainWindow* w);
};

/// The menu of the load calculator's chart windows: their captions and their own items
/// ("Show %"), set on the shared chart menu of the window (found by name).
struct LoadCalcChartForm : SharedChartMenu {
  QAction* ShowPercent;  // "Show %"

  void setupUi(QMainWindow* w);
};

}  // namespace jyx::Ui
