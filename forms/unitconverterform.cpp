/*
 * Builds the unit dialog as one column: a label with no preset text above two action buttons and a
 * Cancel button. The dialog itself is named "Form1".
 */
#include "forms/unitconverterform.h"

#include <QDialog>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace jyx::Ui {

void UnitConverterForm::setupUi(QDialog* d) {
  d->setObjectName("Form1");
  d->setWindowTitle("Unit converter");
  auto* v = new QVBoxLayout(d);
  Label1 = new QLabel(d);
  Label1->setObjectName("Label1");
  Button1 = new QPushButton("Convert input values and change units", d);
  Button1->setObjectName("Button1");
  Button2 = new QPushButton("Change units only", d);
  Button2->setObjectName("Button2");
  BitBtn1 = new QPushButton("Cancel", d);
  BitBtn1->setObjectName("BitBtn1");
  v->addWidget(Label1);
  v->addWidget(Button1);
  v->addWidget(Button2);
  v->addWidget(BitBtn1);
}

}  // namespace jyx::Ui
