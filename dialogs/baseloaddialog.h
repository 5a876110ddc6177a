#pragma once
/// @file baseloaddialog.h
/// @brief The "Base load" dialog: annual or monthly heating and cooling energies with
/// their performance factors, hot water, the monthly ground energies and the energy
/// balance.

#include <array>
#include <functional>
#include <memory>

#include "dialogs/inputdialog.h"
#include "document/forms/baseloadformstate.h"
#include "engine/engineui.h"

namespace jyx {

namespace Ui {
struct BaseLoadForm;
}

class LoadChartWindow;
class MonthColumn;

class BaseLoadDialog : public InputDialog {
  Q_OBJECT
 public:
  /// @param fields the dialog's fields (the input transfer takes them into the design)
  /// @param context the unit captions and texts of the document
  /// @param boxes the message boxes of the factor checks
  /// @param chart the base-load chart window (may be null)
  BaseLoadDialog(TBaseLoadFormState& fields, const DialogContext& context, MessageUi& boxes,
                 LoadChartWindow* chart, QWidget* parent = nullptr);
  ~BaseLoadDialog() override;

  /// @brief Takes the load calculator's result into the design, whether the dialog is
  /// open or not: annual heating energy myh (display units), its performance factor
  /// cop (heating is then no longer direct), the hot water energy dhw with its factor
  /// copdhw; the monthly heating energies and factors are already in the design. The
  /// design goes to the annual mode and its ground energies are recomputed; an open
  /// dialog keeps its cooling entries and shows the result. myc (cooling) is not used.
  void useLoads(float myh, float myc, double cop, double dhw, double copdhw);

  /// @brief "Load": shows the load calculator in front of this dialog, where it takes
  /// input while the dialog is open. Set by the program.
  std::function<void()> showLoadCalculator;
  /// @brief Hides (close false) or closes the load calculator, wherever it is shown.
  std::function<void(bool close)> dropLoadCalculator;
  /// @brief The dialog is being shown: a load calculator that is open stays usable.
  std::function<void()> keepLoadCalculator;

  /// @brief Whether every stored monthly heat factor lies in 0..1; with showmess one
  /// information box per month that does not.
  bool checkRangeOK(bool showmess);
  /// @brief Whether the factor columns sum to 1 (within 0.0005) where their annual
  /// energy is above 0; always true for monthly energies.
  bool checkSum(bool showmess);

  /// @brief The working columns (January first): heat, cool and ground.
  const std::array<float, 12>& heatColumn() const { return heat_; }
  const std::array<float, 12>& coolColumn() const { return cool_; }
  const std::array<float, 12>& groundColumn() const { return ground_; }

  /// @brief Loads the widgets from the design.
  void load() override;
  /// @brief Stores the columns, runs the close check and, when it passes, stores the
  /// rest and closes the chart and the load calculator.
  bool apply() override;
  void setVisible(bool visible) override;

 protected:
  void showEvent(QShowEvent* e) override;

 private:
  bool monthlyMode() const;
  void loadColumnsFrom(bool monthly);
  void storeColumnsAs(bool monthly);
  void storeBaseLoads();
  void annHeatChange();
  void updateBalanceLabels();
  void modeClicked(bool monthly);
  void directClicked(bool heating, bool ticked);
  void fieldsToState();
  void drawChart(bool showIfHidden);

  TBaseLoadFormState& fields_;
  MessageUi& boxes_;
  LoadChartWindow* chart_;
  std::unique_ptr<Ui::BaseLoadForm> ui_;
  std::array<float, 12> heat_{}, cool_{}, ground_{};
  std::array<double, 3> columnSum_{};
  double savedSpfHeat_ = 3, savedSpfCool_ = 2;
  MonthColumn *col1_, *col2_, *col3_;
  bool loading_ = false;
};

}  // namespace jyx
