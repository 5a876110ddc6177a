/*
 * Builds the cost dialog's grid in code: a currency line edit, then seven numeric cost fields,
 * each with a caption and a unit label on its own row, under bold group headings, and finally a
 * Close button. Both local builders share one row counter, so the order of the calls fixes the
 * order of the rows.
 */
#include "forms/costform.h"

#include <QDialog>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include "platform/numericfield.h"

namespace jyx::Ui {

void CostForm::setupUi(QDialog* d) {
  d->setObjectName("CostForm");
  d->setWindowTitle("Cost data");
  // Kept in front of the main window as its child; never above other programs or boxes.
  auto* g = new QGridLayout(d);
  // Captured by reference in both lambdas; each call advances it, so headings and fields stack in
  // call order.
  int row = 0;
  auto heading = [&](const char* text) {
    auto* l = new QLabel(QString::fromUtf8(text), d);
    QFont f = l->font();
    f.setBold(true);
    l->setFont(f);
    // A heading spans the caption, field and unit columns and takes a whole row.
    g->addWidget(l, row++, 0, 1, 3);
  };
  // unit binds to the form's own member pointer, so the new unit label lands directly in Label10
  // and the others; it is created without text.
  auto field = [&](const char* caption, const char* name, const char* unitName, QLabel*& unit) {
    g->addWidget(new QLabel(QString::fromUtf8(caption), d), row, 0);
    auto* f = new NumericField(d);
    f->setObjectName(name);
    f->setMask(8, 2);
    // Negative costs are refused; the top end matches kFloatFieldMax, the largest 32-bit float.
    f->setRange(0, 3.4e38);
    // Soft validation keeps an out-of-range value read from a file and marks it, but refuses one
    // that is typed.
    f->setSoftValidation(true);
    g->addWidget(f, row, 1);
    unit = new QLabel(d);
    unit->setObjectName(unitName);
    g->addWidget(unit, row++, 2);
    return f;
  };
  g->addWidget(new QLabel("Currency string", d), row, 0);
  CurrStr = new QLineEdit(d);
  CurrStr->setObjectName("CurrStr");
  // The currency string is at most five characters long.
  CurrStr->setMaxLength(5);
  g->addWidget(CurrStr, row++, 1);
  Cost_fix = field("Fix initial cost", "Cost_fix", "Label10", Label10);
  heading("Drilling");
  Cost_Fix_per_BH = field("Fix cost per borehole", "Cost_Fix_per_BH", "Label11", Label11);
  Cost_Borrning_per_m = field("Cost per unit length", "Cost_Borrning_per_m", "Label12", Label12);
  heading("Optional soil drilling");
  Cost_JordBorr_Fix_per_bh =
      field("Fix cost per borehole", "Cost_JordBorr_Fix_per_bh", "Label13", Label13);
  Cost_JordBorr_per_m = field("Cost per unit length", "Cost_JordBorr_per_m", "Label14", Label14);
  L_JordBorr = field("Depth", "L_JordBorr", "Label15", Label15);
  heading("Ditch");
  Cost_Dike_per_m = field("Cost per unit length", "Cost_Dike_per_m", "Label18", Label18);
  BitBtn5 = new QPushButton("Close", d);
  BitBtn5->setObjectName("BitBtn5");
  // Column 2, under the unit labels, on the row after the last field; nothing follows, so row is
  // not advanced.
  g->addWidget(BitBtn5, row, 2);
}

}  // namespace jyx::Ui
