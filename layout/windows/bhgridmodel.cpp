/*
 * Adapts the document's borehole grid to a Qt table. View row r reads and writes grid row r + 1,
 * so grid row 0 never shows. The BH column is read-only and every other cell takes edited text.
 * reload resets the model so that views re-read cells changed behind it.
 */
#include "layout/windows/bhgridmodel.h"

namespace jyx::layout {

int BHGridModel::rowCount(const QModelIndex& parent) const {
  return parent.isValid() ? 0 : MaxBoreholes;
}

int BHGridModel::columnCount(const QModelIndex& parent) const {
  return parent.isValid() ? 0 : ColCount;
}

QVariant BHGridModel::data(const QModelIndex& index, int role) const {
  if (!index.isValid() || (role != Qt::DisplayRole && role != Qt::EditRole)) return {};
  // The row is shifted by one, e.g. view row 4 shows grid row 5.
  return QString::fromStdString(grid_.at(index.row() + 1, index.column()));
}

bool BHGridModel::setData(const QModelIndex& index, const QVariant& value, int role) {
  // Only EditRole writes are taken, so a view's other roles never alter the grid.
  if (!index.isValid() || role != Qt::EditRole || index.column() == ColBH) return false;
  grid_.at(index.row() + 1, index.column()) = value.toString().toStdString();
  emit dataChanged(index, index);
  return true;
}

QVariant BHGridModel::headerData(int section, Qt::Orientation o, int role) const {
  if (role != Qt::DisplayRole) return {};
  if (o == Qt::Horizontal && section >= 0 && section < ColCount)
    return QString::fromLatin1(BHColumnHeaders[static_cast<std::size_t>(section)]);
  // Vertical headers, and horizontal sections outside the columns, show the 1-based section
  // number.
  return section + 1;
}

Qt::ItemFlags BHGridModel::flags(const QModelIndex& index) const {
  Qt::ItemFlags f = QAbstractTableModel::flags(index);
  if (index.isValid() && index.column() != ColBH) f |= Qt::ItemIsEditable;
  return f;
}

void BHGridModel::reload() {
  beginResetModel();
  // An empty reset is enough: attached views drop what they cached and query every cell again.
  endResetModel();
}

}  // namespace jyx::layout
