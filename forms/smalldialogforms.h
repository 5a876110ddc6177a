#pragma once
/// @file smalldialogforms.h
/// @brief Controls and captions of the ground, fluid, resistance, simulation period,
/// fluid temperature limit and memory note dialogs.

#include <QButtonGroup>
#include <QCheckBox>
#include <QDialog>
#include <QGroupBox>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QToolButton>

#include "platform/numericfield.h"

namespace jyx::Ui {

struct GroundPropForm {
  NumericField* TC;
  NumericField* VHC;
  NumericField* GST;
  NumericField* GHF;
  QToolButton* BitBtn2;  // conductivity list
  QToolButton* BitBtn3;  // heat capacity list
  QToolButton* BitBtn4;  // surface temperature list
  QToolButton* BitBtn5;  // heat flux list
  QLabel* Units[4];      // unit captions, written by the dialog from the rows of its fields
  QPushButton* BitBtn1;  // close
  void setupUi(QDialog* dialog);
};

struct HCFForm {
  NumericField* TC;
  NumericField* SHC;
  NumericField* Dens;
  NumericField* Visc;
  NumericField* FP;
  QToolButton* BitBtn2;  // fluid list
  QLabel* Units[5];      // unit captions, written by the dialog from the rows of its fields
  QPushButton* BitBtn1;
  void setupUi(QDialog* dialog);
};

struct BTRForm {
  QGroupBox* RG;
  QButtonGroup* RGGroup;  // 0 "Calculate values", 1 "Use constant values"
  QRadioButton* RGCalculate;
  QRadioButton* RGConstant;
  QCheckBox* account;
  NumericField* FG;
  NumericField* Inter;
  QLabel* Units[2];  // unit captions, written by the dialog from the rows of its fields
  QPushButton* BitBtn1;
  void setupUi(QDialog* dialog);
};

struct SimPeriodForm {
  NumericField* Cycles;
  NumericField* start;
  QLabel* Label7;
  NumericField* Startyear;
  QPushButton* BitBtn1;
  void setupUi(QDialog* dialog);
};

struct FluidTconsForm {
  NumericField* Tfluidmin;
  NumericField* Tfluidmax;
  QCheckBox* Includepeakloads;
  QLabel* Units[2];  // unit captions, written by the dialog from the rows of its fields
  QPushButton* BitBtn1;
  void setupUi(QDialog* dialog);
};

struct MemoForm {
  QPlainTextEdit* Memo1;
  QPushButton* BitBtn1;
  void setupUi(QDialog* dialog);
};

}  // namespace jyx::Ui
