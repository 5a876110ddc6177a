#pragma once
/// @file monthcolumn.h
/// @brief Binds a 12-row table (one column) to 12 working values: shows them and takes
/// an edited cell only when its text is a number in the column's range, otherwise the
/// cell gets its previous value back.

#include <QObject>
#include <QString>
#include <array>

class QTableWidget;
class QTableWidgetItem;

namespace jyx {

class MonthColumn : public QObject {
  Q_OBJECT
 public:
  /// @param table the 12-row table shown in the window
  /// @param values the working values, January first (display units)
  MonthColumn(QTableWidget* table, std::array<float, 12>& values, double lo, double hi);

  /// @brief Sets the accepted range of the cells.
  void setRange(double lo, double hi);
  /// @brief Rewrites every cell from the working values.
  void repaint();

  /// @brief The text a cell shows for a value.
  static QString cellText(double v);

 signals:
  /// @brief A cell was edited and its value taken (row 0 = January).
  void edited(int row);

 private:
  void onItemChanged(QTableWidgetItem* item);

  QTableWidget* table_;
  std::array<float, 12>& values_;
  double lo_, hi_;
  bool painting_ = false;
};

/// @brief Reads a whole text as a finite number (period as the decimal separator).
/// @return false when the text is not a number
bool ParseNumber(const QString& text, double& value);

}  // namespace jyx
