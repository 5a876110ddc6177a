#pragma once
/// @file peakloaddialog.h
/// @brief The "Peak load" dialog: monthly peak powers and durations.

#include <array>
#include <memory>

#include "dialogs/inputdialog.h"

namespace jyx {

namespace Ui {
struct PeakForm;
}

struct DocumentState;
class LoadChartWindow;
class MonthColumn;

class PeakLoadDialog : public InputDialog {
  Q_OBJECT
 public:
  /// @param chart the peak-load chart window (may be null)
  PeakLoadDialog(DocumentState& s, LoadChartWindow* chart, QWidget* parent = nullptr);
  ~PeakLoadDialog() override;

  /// @brief Loads the working copies from the design.
  void load() override;
  /// @brief Stores the working copies into the design and closes the chart.
  bool apply() override;

 protected:
  void showEvent(QShowEvent* e) override;

 private:
  void storePeakLoads();

  LoadChartWindow* chart_;
  std::unique_ptr<Ui::PeakForm> ui_;
  std::array<float, 12> heatPower_{}, heatHours_{}, coolPower_{}, coolHours_{};
  std::array<MonthColumn*, 4> cols_{};
};

}  // namespace jyx
