#include "dialogs/monthcolumn.h"

#include <QTableWidget>
#include <charconv>
#include <cmath>
#include <string>

namespace jyx {

bool ParseNumber(const QString& text, double& value) {
  const std::string s = text.trimmed().toStdString();
  if (s.empty()) return false;
  const char* b = s.data();
  if (*b == '+') ++b;
  double v = 0;
  auto r = std::from_chars(b, s.data() + s.size(), v);
  if (r.ec != std::errc() || r.ptr != s.data() + s.size() || !std::isfinite(v)) return false;
  value = v;
  return true;
}

QString MonthColumn::cellText(double v) {
  char buf[32];
  auto r = std::to_chars(buf, buf + sizeof buf, static_cast<float>(v));
  return QString::fromLatin1(buf, static_cast<int>(r.ptr - buf));
}

MonthColumn::MonthColumn(QTableWidget* table, std::array<float, 12>& values, double lo, double hi)
    : QObject(table), table_(table), values_(values), lo_(lo), hi_(hi) {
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
    table_->item(r, 0)->setText(cellText(values_[static_cast<std::size_t>(r)]));
  painting_ = false;
}

void MonthColumn::onItemChanged(QTableWidgetItem* item) {
  if (painting_ || item->column() != 0) return;
  const int row = item->row();
  if (row < 0 || row >= 12) return;
  double v = 0;
  if (!ParseNumber(item->text(), v) || v < lo_ || v > hi_) {
    painting_ = true;
    item->setText(cellText(values_[static_cast<std::size_t>(row)]));
    painting_ = false;
    return;
  }
  values_[static_cast<std::size_t>(row)] = static_cast<float>(v);
  emit edited(row);
}

}  // namespace jyx
