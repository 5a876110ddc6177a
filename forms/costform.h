#pragma once
// The cost window's controls, captions and object names, built in code.

#include <QDialog>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include "platform/numericfield.h"

namespace jyx::Ui {

struct CostForm {
  QLineEdit* CurrStr;
  NumericField* Cost_fix;
  NumericField* Cost_Fix_per_BH;
  NumericField* Cost_Borrning_per_m;
  NumericField* Cost_JordBorr_Fix_per_bh;
  NumericField* Cost_JordBorr_per_m;
  NumericField* L_JordBorr;
  NumericField* Cost_Dike_per_m;
  QLabel *Label10, *Label11, *Label12, *Label13, *Label14, *Label15, *Label18;
  QPushButton* BitBtn5;

  void setupUi(QDialog* d);
};

}  // namespace jyx::Ui
