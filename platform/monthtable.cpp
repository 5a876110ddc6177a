/*
 * Keeps twelve monthly rows of numbers in a QTableWidget whose items store the full value under a
 * private role and display it rounded to their column's decimals. Cell editing goes through a
 * delegate that builds a NumericField from the column's mask and ranges and the table's unit
 * system, then writes the result back through setValue. setValue checks the range, redraws the
 * cell and emits valueChanged only on a real change. Until setColumns runs, the table has no
 * columns and no cells.
 */
#include "platform/monthtable.h"

#include <QCoreApplication>
#include <QFocusEvent>
#include <QHeaderView>
#include <QStyledItemDelegate>
#include <cmath>

#include "platform/numericfield.h"

namespace jyx {

namespace {

// Holds the unrounded value; the item's text is only its rounded display, so reads and editors use
// this role.
constexpr int kFullValueRole = Qt::UserRole + 1;

/// Edits a cell with a numeric field set up for its column.
class MonthCellDelegate : public QStyledItemDelegate {
 public:
  explicit MonthCellDelegate(MonthTable* table) : QStyledItemDelegate(table), table_(table) {}

  QWidget* createEditor(QWidget* parent, const QStyleOptionViewItem&,
                        const QModelIndex& index) const override {
    auto* f = new NumericField(parent);
    const MonthTable::Column& c = table_->column(index.column());
    f->setMask(c.before, c.after);
    f->setRanges(c.siMin, c.siMax, c.engMin, c.engMax);
    f->setEnglish(table_->english());
    f->setObjectName(QStringLiteral("MonthCellEditor"));
    return f;
  }

  void setEditorData(QWidget* editor, const QModelIndex& index) const override {
    static_cast<NumericField*>(editor)->setValue(index.data(kFullValueRole).toDouble());
  }

  void setModelData(QWidget* editor, QAbstractItemModel*, const QModelIndex& index) const override {
    auto* f = static_cast<NumericField*>(editor);
    // The field has already refused a text out of range and gone back to the old value.
    QFocusEvent out(QEvent::FocusOut, Qt::OtherFocusReason);
    // The synthetic focus-out makes the field run its commit, so value() is then the typed number
    // or the value from before the typing.
    QCoreApplication::sendEvent(f, &out);
    // Rows count from 0, months from 1.
    table_->setValue(index.row() + 1, index.column(), f->value());
  }

 private:
  MonthTable* table_;
};

}  // namespace

MonthTable::MonthTable(QWidget* parent) : QTableWidget(12, 0, parent) {
  setItemDelegate(new MonthCellDelegate(this));
  horizontalHeader()->setSectionResizeMode(QHeaderView::Stretch);
  setMonthNames({QStringLiteral("JAN"), QStringLiteral("FEB"), QStringLiteral("MAR"),
                 QStringLiteral("APR"), QStringLiteral("MAY"), QStringLiteral("JUN"),
                 QStringLiteral("JUL"), QStringLiteral("AUG"), QStringLiteral("SEP"),
                 QStringLiteral("OCT"), QStringLiteral("NOV"), QStringLiteral("DEC")});
}

void MonthTable::setColumns(const std::vector<Column>& columns) {
  // Must come before the loop, since showCell formats with columns_.
  columns_ = columns;
  setColumnCount(static_cast<int>(columns_.size()));
  QStringList headings;
  for (const Column& c : columns_) headings << c.heading;
  setHorizontalHeaderLabels(headings);
  for (int r = 0; r < 12; ++r)
    for (int c = 0; c < columnCount(); ++c) {
      auto* item = new QTableWidgetItem;
      item->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
      // Every old cell is replaced by a fresh 0 item, shown as "0.00" for a column with two
      // decimals.
      item->setData(kFullValueRole, 0.0);
      setItem(r, c, item);
      showCell(r, c);
    }
}

void MonthTable::setMonthNames(const QStringList& names) { setVerticalHeaderLabels(names); }

void MonthTable::setEnglish(bool english) { english_ = english; }

bool MonthTable::accepts(int c, double v) const {
  if (c < 0 || c >= static_cast<int>(columns_.size()) || !std::isfinite(v)) return false;
  const Column& col = columns_[static_cast<std::size_t>(c)];
  // NaN, infinities and unknown columns are refused before the range test.
  return english_ ? v >= col.engMin && v <= col.engMax : v >= col.siMin && v <= col.siMax;
}

double MonthTable::value(int month, int c) const {
  // Months outside 1..12 or a bad column give a null item, so value returns 0.
  const QTableWidgetItem* it = item(month - 1, c);
  return it ? it->data(kFullValueRole).toDouble() : 0.0;
}

bool MonthTable::setValue(int month, int c, double v) {
  QTableWidgetItem* it = item(month - 1, c);
  if (!it || !accepts(c, v)) return false;
  // Read before overwriting: storing an equal value redraws the cell but emits nothing.
  const bool changed = it->data(kFullValueRole).toDouble() != v;
  it->setData(kFullValueRole, v);
  showCell(month - 1, c);
  if (changed) emit valueChanged(month, c, v);
  return true;
}

void MonthTable::showCell(int row, int c) {
  QTableWidgetItem* it = item(row, c);
  // A null item also means c lies outside columns_, since the column count always matches its
  // size.
  if (!it) return;
  it->setText(NumericField::format(it->data(kFullValueRole).toDouble(),
                                   columns_[static_cast<std::size_t>(c)].after));
}

}  // namespace jyx
