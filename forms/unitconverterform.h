#pragma once
// The unit dialog's controls, captions and object names, built in code.

#include <QDialog>
#include <QLabel>
#include <QPushButton>

namespace jyx::Ui {

struct UnitConverterForm {
  QLabel* Label1;
  QPushButton* Button1;  // "Convert input values and change units"
  QPushButton* Button2;  // "Change units only"
  QPushButton* BitBtn1;  // cancel

  void setupUi(QDialog* d);
};

}  // namespace jyx::Ui
