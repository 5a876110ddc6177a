#pragma once
/// @file monthcolumn.h
/// @brief Binds a 12-row table (one column) to 12 working values: shows them and takes
/// an edited cell only when its text is a number in the column's range; otherwise the
/// user is told why and the cell gets its previous value back.

#include <QObject>
#include <QString>
#include <array>
#include <vector>

class QTableWidget;
class QTableWidgetItem;

namespace jyx {

class MonthColumn : public QObject {
  Q_OBJECT
 public:
  /// @param table the 12-row table shown in the window
  /// @param values the working values, January first (display units)
  /// @param name what the column holds, for the messages ("Peak heat duration")
  MonthColumn(QTableWidget* table, std::array<float, 12>& values, double lo, double hi,
              const QString& name);

  /// @brief Sets the accepted range of the cells.
  void setRange(double lo, double hi);
  /// @brief Rewrites every cell from the working values.
  void repaint();

  /// @brief The cells of a column of computed values show them rounded to decimals places
  /// (the editors' mask), without trailing zeros like the stored values of the other
  /// columns; -1 (the default) shows every stored value in full.
  void setShownDecimals(int decimals);

  /// @brief The text a cell shows for a value: the shortest text without an exponent
  /// that reads back as the stored 32-bit value (with one where that would be long);
  /// with decimals >= 0 the value rounded to that many places, trailing zeros dropped.
  static QString cellText(float v, int decimals = -1);
  /// @brief The widest text cellText gives.
  static QString widestCellText();
  /// @brief Makes the table wide enough for its month names and the widest cell text.
  void fitWidth();

  /// @brief Tab and Shift+Tab move across the row of these columns, left to right,
  /// before they go down to the next month (and leave the grid after December).
  static void chainTab(const std::vector<MonthColumn*>& columns);

  QTableWidget* table() const { return table_; }

 signals:
  /// @brief A cell was edited and its value taken (row 0 = January).
  void edited(int row);

 protected:
  bool eventFilter(QObject* watched, QEvent* e) override;

 private:
  void onItemChanged(QTableWidgetItem* item);
  /// Moves from row to the next (or previous) cell of the chained row; editing says
  /// whether the cell left was being edited, and the next one is then edited too.
  void moveAcross(int row, bool forward, bool editing);

  QTableWidget* table_;
  std::array<float, 12>& values_;
  double lo_, hi_;
  QString name_;
  int decimals_ = -1;
  bool painting_ = false;
  std::vector<MonthColumn*> chain_;
};

}  // namespace jyx
