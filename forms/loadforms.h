#pragma once
/// @file loadforms.h
/// @brief Controls, captions and object names of the base-load and peak-load dialogs.

#include <QCheckBox>
#include <QDialog>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QTableWidget>

#include "platform/numericfield.h"

namespace jyx::Ui {

struct BaseLoadForm {
  QGroupBox* RadioGroup1;
  QRadioButton* RadioGroup1Item0;  // "Annual energy and monthly profile"
  QRadioButton* RadioGroup1Item1;  // "Monthly energy values"
  QLabel* Label5;                  // "Annual"
  NumericField* AnnHeat;
  NumericField* AnnCool;
  NumericField* SpfHeat;
  NumericField* SPFCool;
  QCheckBox* CBDirectHeat;
  QCheckBox* CBDirectCool;
  QLabel* Label4;        // energy unit beside the annual energies
  QTableWidget* Array1;  // heat column
  QTableWidget* Array2;  // cool column
  QTableWidget* Array3;  // ground column
  QLabel* Label20;       // sums
  QLabel* Label21;
  QLabel* Label22;
  QGroupBox* GroupBox1;  // domestic hot water
  NumericField* AnnDHW;
  NumericField* SPFDHW;
  QLabel* Label63;       // energy unit beside the hot water energy
  QPushButton* Button1;  // "Update"
  QPushButton* BitBtn2;  // "&Graph"
  QPushButton* LoadBtn;  // "Load": the load calculator
  QPushButton* BitBtn1;  // close
  QGroupBox* Balance;    // the energy-balance diagram
  /// The label of the balance diagram named `name`.
  QLabel* BalanceLabel(QDialog* d, const char* name) const;

  void setupUi(QDialog* d);
};

struct PeakForm {
  QTableWidget* Array1;  // heat peak power
  QTableWidget* Array2;  // heat peak duration
  QTableWidget* Array3;  // cool peak power
  QTableWidget* Array4;  // cool peak duration
  QLabel* Label19;       // power unit, heating
  QLabel* Label20;       // power unit, cooling
  QPushButton* BitBtn2;  // "&Graph"
  QPushButton* BitBtn1;  // close

  void setupUi(QDialog* d);
};

}  // namespace jyx::Ui
