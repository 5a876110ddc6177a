#pragma once
/// @file monthtable.h
/// @brief An editable table of monthly values: twelve rows, one column per quantity,
/// every cell a numeric entry field with its column's mask and range.

#include <QStringList>
#include <QTableWidget>
#include <vector>

namespace jyx {

/// @brief Twelve rows (January .. December) of numbers in columns.
///
/// Each cell keeps the full value it was given and shows it through its column's
/// mask; typing in a cell goes through a NumericField, so a value outside the
/// column's range is refused there, and setValue refuses it from code.
class MonthTable : public QTableWidget {
  Q_OBJECT
 public:
  /// One column: its heading, entry mask and ranges (display units).
  struct Column {
    QString heading;
    int before = 6;
    int after = 2;
    double siMin = 0, siMax = 3.4e38;
    double engMin = 0, engMax = 3.4e38;
  };

  explicit MonthTable(QWidget* parent = nullptr);

  /// @brief Replaces the columns; every cell becomes 0.
  void setColumns(const std::vector<Column>& columns);
  /// @brief The row headings (the twelve month abbreviations).
  void setMonthNames(const QStringList& names);
  /// @brief Chooses the ranges of the English (true) or the SI unit system.
  void setEnglish(bool english);
  bool english() const { return english_; }

  /// @brief The value of month m (1..12) in column c (from 0); 0 outside the table.
  double value(int month, int column) const;
  /// @brief Sets a cell; false (cell unchanged) when the value is not finite, lies
  /// outside the column's range, or the cell does not exist.
  bool setValue(int month, int column, double v);

  const Column& column(int c) const { return columns_[static_cast<std::size_t>(c)]; }
  /// @brief Whether v lies within the range of column c in the unit system in force.
  bool accepts(int column, double v) const;

 signals:
  /// @brief A cell changed, by typing or from code.
  void valueChanged(int month, int column, double value);

 private:
  void showCell(int row, int column);

  std::vector<Column> columns_;
  bool english_ = false;
};

}  // namespace jyx
