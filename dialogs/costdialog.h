#pragma once
/// @file costdialog.h
/// @brief The "Cost data" window: the cost data of the borehole field, the only store
/// of them (the project file and the cost of a case read its fields).

#include <QDialog>
#include <memory>

namespace jyx {

namespace Ui {
struct CostForm;
}

struct TCostData;  // the cost window's fields (TCostFormState)
struct TUnitLabels;

class CostDialog : public QDialog {
  Q_OBJECT
 public:
  /// @param form the cost data the window edits (every change is written at once)
  /// @param units the unit labels in force (the length unit of the per-metre costs)
  CostDialog(TCostData& form, const TUnitLabels& units, QWidget* parent = nullptr);
  ~CostDialog() override;

  /// @brief Rewrites the unit labels from the currency and the length unit in force
  /// and notes that the currency texts changed. Called when the currency changes and
  /// by the unit switch.
  void updateCurrStrings();
  /// @brief Shows the stored cost data again (after a project was read or the units
  /// were switched while the window is open).
  void reload();
  /// @brief Whether the currency text changed since the window was last shown.
  bool costDataChanged() const { return costDataChanged_; }

 signals:
  /// @brief The window closed after its currency text changed: the optimisation list
  /// rebuilds its columns, whose cost caption carries the currency.
  void currencyChanged();

 protected:
  void showEvent(QShowEvent* e) override;
  void hideEvent(QHideEvent* e) override;

 private:
  TCostData& form_;
  const TUnitLabels& units_;
  std::unique_ptr<Ui::CostForm> ui_;
  bool costDataChanged_ = false;
  bool loading_ = false;
};

}  // namespace jyx
