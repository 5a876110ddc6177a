#pragma once
/// @file peakloaddialog.h
/// @brief The "Peak load" dialog: monthly peak powers and durations.

#include <array>
#include <memory>

#include "dialogs/inputdialog.h"
#include "document/forms/peakloadformstate.h"

namespace jyx {

namespace Ui {
struct PeakForm;
}

class LoadChartWindow;
class MonthColumn;

class PeakLoadDialog : public InputDialog {
  Q_OBJECT
 public:
  /// @param fields the dialog's fields (the input transfer takes them into the design)
  /// @param context the unit captions of the document
  /// @param chart the peak-load chart window (may be null)
  PeakLoadDialog(TPeakLoadFormState& fields, const DialogContext& context, LoadChartWindow* chart,
                 QWidget* parent = nullptr);
  ~PeakLoadDialog() override;

  /// @brief Loads the working copies from the fields.
  void load() override;
  /// @brief Stores the working copies into the fields and closes the chart.
  bool apply() override;

 protected:
  void showEvent(QShowEvent* e) override;

 private:
  void storePeakLoads();

  TPeakLoadFormState& fields_;
  LoadChartWindow* chart_;
  std::unique_ptr<Ui::PeakForm> ui_;
  std::array<float, 12> heatPower_{}, heatHours_{}, coolPower_{}, coolHours_{};
  std::array<MonthColumn*, 4> cols_{};
};

}  // namespace jyx
