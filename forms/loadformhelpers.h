#pragma once
// Small builders shared by the code-built window descriptions.

#include <QAbstractItemView>
#include <QHeaderView>
#include <QLocale>
#include <QStringList>
#include <QTableWidget>
#include <QWidget>

#include "platform/numericfield.h"

namespace jyx::forms {

/// A numeric entry field with a mask of `before` digits and `decimals` decimals and a
/// range; a value outside the range is refused by the field itself.
inline NumericField* Field(QWidget* parent, const char* name, int before, int decimals, double lo,
                           double hi) {
  auto* f = new NumericField(parent);
  f->setObjectName(name);
  f->setMask(before, decimals);
  f->setRange(lo, hi);
  return f;
}

/// A table of 12 rows labelled with the month names and one column.
inline QTableWidget* MonthTable(QWidget* parent, const char* name, const char* heading) {
  auto* t = new QTableWidget(12, 1, parent);
  t->setObjectName(name);
  t->setHorizontalHeaderLabels({QString::fromUtf8(heading)});
  t->setVerticalHeaderLabels({"January", "February", "March", "April", "May", "June", "July",
                              "August", "September", "October", "November", "December"});
  t->horizontalHeader()->setSectionResizeMode(QHeaderView::Stretch);
  t->setSelectionMode(QAbstractItemView::SingleSelection);
  for (int r = 0; r < 12; ++r) t->setItem(r, 0, new QTableWidgetItem);
  t->setFixedHeight(t->horizontalHeader()->height() + 12 * t->rowHeight(0) + 10);
  return t;
}

}  // namespace jyx::forms
