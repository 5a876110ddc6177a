#pragma once
/// @file bhgridmodel.h
/// @brief The borehole grid of the layout editor as a table model: rows 1 to 1156 of the
/// document's grid under its column headers; every cell is editable text.

#include <QAbstractTableModel>

#include "layout/model/bhlist.h"

namespace jyx::layout {

class BHGridModel : public QAbstractTableModel {
  Q_OBJECT
 public:
  BHGridModel(TBHGrid& grid, QObject* parent = nullptr)
      : QAbstractTableModel(parent), grid_(grid) {}

  int rowCount(const QModelIndex& parent = {}) const override;
  int columnCount(const QModelIndex& parent = {}) const override;
  QVariant data(const QModelIndex& index, int role) const override;
  bool setData(const QModelIndex& index, const QVariant& value, int role) override;
  QVariant headerData(int section, Qt::Orientation o, int role) const override;
  Qt::ItemFlags flags(const QModelIndex& index) const override;
  /// @brief The grid's cells changed behind the model.
  void reload();

 private:
  TBHGrid& grid_;
};

}  // namespace jyx::layout
