/*
 * Places four month tables side by side, heating power and duration under "Peak heat" and cooling
 * power and duration under "Peak cool", with a row of unit captions above them. The Graph and
 * Close buttons sit in a row below, pushed to opposite ends.
 */
#pragma once
// The peak-load dialog's controls, captions and object names, built in code.

#include <QDialog>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

#include "forms/loadformhelpers.h"

namespace Ui {

class PeakLoadDialog {
 public:
  QTableWidget* Array1;   // heat peak power
  QTableWidget* Array2;   // heat peak duration
  QTableWidget* Array3;   // cool peak power
  QTableWidget* Array4;   // cool peak duration
  QLabel* Label19;        // power unit, heating
  QLabel* Label20;        // power unit, cooling
  QPushButton* BitBtn2;   // "&Graph"
  QPushButton* BitBtn1;   // close

  void setupUi(QDialog* d) {
    using jyx::forms::MonthTable;
    d->setObjectName("PeakForm");
    d->setWindowTitle("Peak heat and cool power");
    auto* top = new QVBoxLayout(d);
    auto* grid = new QGridLayout;
    // Each heading spans two columns in row 0, columns 0 to 1 and 2 to 3, so it centres over its
    // pair of tables.
    grid->addWidget(new QLabel("Peak heat", d), 0, 0, 1, 2, Qt::AlignHCenter);
    grid->addWidget(new QLabel("Peak cool", d), 0, 2, 1, 2, Qt::AlignHCenter);
    // The two power-unit labels are kept as members with object names, unlike the anonymous "[h]"
    // labels beside them.
    Label19 = new QLabel("[kW]", d);
    Label19->setObjectName("Label19");
    Label20 = new QLabel("[kW]", d);
    Label20->setObjectName("Label20");
    grid->addWidget(Label19, 1, 0);
    grid->addWidget(new QLabel("[h]", d), 1, 1);
    grid->addWidget(Label20, 1, 2);
    grid->addWidget(new QLabel("[h]", d), 1, 3);
    // Each table is made from the dialog, its object name and a column caption; powers and
    // durations alternate from left to right.
    Array1 = MonthTable(d, "Array1", "Power");
    Array2 = MonthTable(d, "Array2", "Duration");
    Array3 = MonthTable(d, "Array3", "Power");
    Array4 = MonthTable(d, "Array4", "Duration");
    // Only Array1 keeps its vertical header, so the row headers appear once, at the left edge of
    // the four tables.
    Array2->verticalHeader()->hide();
    Array3->verticalHeader()->hide();
    Array4->verticalHeader()->hide();
    grid->addWidget(Array1, 2, 0);
    grid->addWidget(Array2, 2, 1);
    grid->addWidget(Array3, 2, 2);
    grid->addWidget(Array4, 2, 3);
    top->addLayout(grid);
    auto* buttons = new QHBoxLayout;
    BitBtn2 = new QPushButton("&Graph", d);
    BitBtn2->setObjectName("BitBtn2");
    BitBtn1 = new QPushButton("Close", d);
    BitBtn1->setObjectName("BitBtn1");
    buttons->addWidget(BitBtn2);
    buttons->addStretch();
    buttons->addWidget(BitBtn1);
    top->addLayout(buttons);
  }
};

}  // namespace Ui
