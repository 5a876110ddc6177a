/*
 * Binds one column of a 12-row table to a float array. repaint() writes every cell through
 * cellText, and onItemChanged parses each edit with NumericField::read: it stores an accepted
 * value, or puts the stored text back and shows a message. The painting_ flag marks the column's
 * own writes, so the itemChanged they fire is ignored. chainTab links several columns so that Tab
 * walks across a month's row before it goes down. The table's event filter handles Tab when no
 * cell is being edited, and AcrossDelegate handles it inside an open cell editor.
 */
#include "dialogs/monthcolumn.h"

#include <QHeaderView>
#include <QKeyEvent>
#include <QStyledItemDelegate>
#include <QTableWidget>
#include <algorithm>
#include <charconv>
#include <cmath>
#include <functional>

#include "platform/numericfield.h"

namespace jyx {

namespace {

/// The cell editor of a chained column: Tab and Shift+Tab commit the cell and go on
/// across the row instead of down the column.
class AcrossDelegate : public QStyledItemDelegate {
 public:
  AcrossDelegate(QObject* parent, std::function<void(bool forward)> onTab)
      : QStyledItemDelegate(parent), onTab_(std::move(onTab)) {}

 protected:
  // Inside an open editor, Tab would otherwise move down the column. Committing and closing the
  // editor first hands the typed text to the table, and then onTab_ moves to the next chained
  // column and opens its cell.
  bool eventFilter(QObject* watched, QEvent* e) override {
    if (e->type() == QEvent::KeyPress) {
      const int key = static_cast<QKeyEvent*>(e)->key();
      auto* editor = qobject_cast<QWidget*>(watched);
      if (editor && (key == Qt::Key_Tab || key == Qt::Key_Backtab)) {
        emit commitData(editor);
        emit closeEditor(editor, QAbstractItemDelegate::NoHint);
        onTab_(key == Qt::Key_Tab);
        return true;
      }
    }
    return QStyledItemDelegate::eventFilter(watched, e);
  }

 private:
  std::function<void(bool)> onTab_;
};

}  // namespace

QString MonthColumn::cellText(float v, int decimals) {
  // As the report writes shares and energies: without an exponent (a share of 1e-05 is
  // 0.00001), as long as the plain text stays short.
  const bool rounded = decimals >= 0 && std::fabs(v) < 1e9f;
  if (rounded || v == 0 || (std::fabs(v) >= 1e-5f && std::fabs(v) < 1e9f)) {
    char buf[64];
    const auto r = rounded ? std::to_chars(buf, buf + sizeof buf, static_cast<double>(v),
                                           std::chars_format::fixed, decimals)
                           : std::to_chars(buf, buf + sizeof buf, v, std::chars_format::fixed);
    if (r.ec == std::errc()) {
      QString text = QString::fromLatin1(buf, static_cast<qsizetype>(r.ptr - buf));
      // The check for a point keeps the zeros of whole numbers. For example, 100 with 0 decimals
      // is "100", and trimming it would give "1".
      if (rounded && text.contains(QLatin1Char('.'))) {
        while (text.endsWith(QLatin1Char('0'))) text.chop(1);
        if (text.endsWith(QLatin1Char('.'))) text.chop(1);
      }
      // A small negative rounded to zero, such as -0.004 with 2 decimals, gives "-0.00". Trimming
      // turns it into "-0", which is shown as "0".
      if (text == QLatin1String("-0")) text = QStringLiteral("0");
      text.replace(QLatin1Char('.'), NumericField::decimalSeparator());
      return text;
    }
  }
  // Unrounded values below 1e-5 or from 1e9 up, any value of 1e9 or more, and a failed conversion
  // all fall back to the shared shortest text.
  return NumericField::shortest(v);
}

void MonthColumn::setShownDecimals(int decimals) {
  decimals_ = decimals;
  repaint();
}

QString MonthColumn::widestCellText() {
  // Nine significant digits, a sign, a point and an exponent or the zeros after the point.
  return QStringLiteral("-0.000888888888");
}

void MonthColumn::fitWidth() {
  const QHeaderView* names = table_->verticalHeader();
  // The minimum width is the row header when it is shown, plus the widest cell text, 12 pixels and
  // the frame on both sides.
  table_->setMinimumWidth((names->isHidden() ? 0 : names->sizeHint().width()) +
                          table_->fontMetrics().horizontalAdvance(widestCellText()) + 12 +
                          2 * table_->frameWidth());
}

// The object is parented to the table, so it is deleted with the table. values_ is a reference, so
// the array must outlive the table.
MonthColumn::MonthColumn(QTableWidget* table, std::array<float, 12>& values, double lo, double hi,
                         const QString& name)
    : QObject(table), table_(table), values_(values), lo_(lo), hi_(hi), name_(name) {
  // The missing items are created here so that repaint and onItemChanged can use item(r, 0) for
  // every row.
  for (int r = 0; r < 12; ++r)
    if (!table_->item(r, 0)) table_->setItem(r, 0, new QTableWidgetItem);
  connect(table_, &QTableWidget::itemChanged, this, &MonthColumn::onItemChanged);
  repaint();
}

void MonthColumn::setRange(double lo, double hi) {
  lo_ = lo;
  hi_ = hi;
}

void MonthColumn::repaint() {
  painting_ = true;
  for (int r = 0; r < 12; ++r)
    table_->item(r, 0)->setText(cellText(values_[static_cast<std::size_t>(r)], decimals_));
  painting_ = false;
}

void MonthColumn::onItemChanged(QTableWidgetItem* item) {
  // This skips the itemChanged signals fired by this column's own setText calls; without the
  // check, repaint would re-read its own text. Rows outside 0 to 11 are ignored as well.
  if (painting_ || item->column() != 0) return;
  const int row = item->row();
  if (row < 0 || row >= 12) return;
  const TypedNumber r = NumericField::read(item->text(), lo_, hi_, -1);
  if (!r.ok) {
    // The previous text goes back before the message. The message names the column, then the row's
    // header text after a comma, and shows the stored value.
    painting_ = true;
    item->setText(cellText(values_[static_cast<std::size_t>(row)], decimals_));
    painting_ = false;
    const QTableWidgetItem* month = table_->verticalHeaderItem(row);
    NumericField::refuse(table_, name_ + (month ? QStringLiteral(", ") + month->text() : QString()),
                         r.problem, cellText(values_[static_cast<std::size_t>(row)], decimals_));
    return;
  }
  // The value is stored as a 32-bit float, and the cell is rewritten from it: a typed "1.50" shows
  // as "1.5".
  values_[static_cast<std::size_t>(row)] = static_cast<float>(r.value);
  // The cell shows what is stored, also when the text typed was written otherwise.
  painting_ = true;
  item->setText(cellText(values_[static_cast<std::size_t>(row)], decimals_));
  painting_ = false;
  emit edited(row);
}

void MonthColumn::chainTab(const std::vector<MonthColumn*>& columns) {
  for (MonthColumn* c : columns) {
    // Every column gets the whole list, so moveAcross can find its own position and its
    // neighbours. The delegate is parented to the table.
    c->chain_ = columns;
    c->table_->installEventFilter(c);
    c->table_->setItemDelegate(new AcrossDelegate(
        c->table_, [c](bool forward) { c->moveAcross(c->table_->currentRow(), forward, true); }));
  }
}

bool MonthColumn::eventFilter(QObject* watched, QEvent* e) {
  // Only chained columns take Tab. Shift+Tab arrives either as Backtab or as Tab with Shift. When
  // there is no current row, std::max starts the move from January.
  if (watched == table_ && e->type() == QEvent::KeyPress && !chain_.empty()) {
    auto* k = static_cast<QKeyEvent*>(e);
    const bool backtab = k->key() == Qt::Key_Backtab ||
                         (k->key() == Qt::Key_Tab && (k->modifiers() & Qt::ShiftModifier));
    if (k->key() == Qt::Key_Tab || backtab) {
      moveAcross(std::max(0, table_->currentRow()), !backtab, false);
      return true;
    }
  }
  return QObject::eventFilter(watched, e);
}

void MonthColumn::moveAcross(int row, bool forward, bool editing) {
  const auto n = static_cast<int>(chain_.size());
  // For example, with four columns, forward from column 3 in row 5: next becomes 4, which wraps to
  // column 0 in row 6.
  const int at = static_cast<int>(std::find(chain_.begin(), chain_.end(), this) - chain_.begin());
  int next = at + (forward ? 1 : -1);
  if (next >= n) {
    next = 0;
    ++row;
  } else if (next < 0) {
    next = n - 1;
    --row;
  }
  // Forward from the last column in December gives row 12, so focus leaves the grid instead of
  // wrapping.
  if (row < 0 || row >= 12) {
    // Past December (or before January): on to the control after (before) the grid.
    QWidget* edge = (forward ? chain_.back() : chain_.front())->table_;
    QWidget* w = forward ? edge->nextInFocusChain() : edge->previousInFocusChain();
    // Walks the focus chain from the edge table. It skips widgets that take no Tab focus, hidden
    // or disabled ones, those in another window and those inside the table. It stops if the chain
    // leads back to the table.
    for (; w && w != edge; w = forward ? w->nextInFocusChain() : w->previousInFocusChain())
      if ((w->focusPolicy() & Qt::TabFocus) && w->isVisible() && w->isEnabled() &&
          w->window() == edge->window() && !edge->isAncestorOf(w)) {
        w->setFocus(forward ? Qt::TabFocusReason : Qt::BacktabFocusReason);
        return;
      }
    return;
  }
  QTableWidget* t = chain_[static_cast<std::size_t>(next)]->table_;
  t->setCurrentCell(row, 0);
  t->setFocus(forward ? Qt::TabFocusReason : Qt::BacktabFocusReason);
  // When the move started from an open editor, the next cell is opened too, so typing carries on
  // in edit mode.
  if (editing) t->editItem(t->item(row, 0));
}

}  // namespace jyx
