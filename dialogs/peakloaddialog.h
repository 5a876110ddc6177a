#pragma once
/// @file peakloaddialog.h
/// @brief The "Peak heat and cool power" dialog: monthly peak powers and durations.

#include <QDialog>
#include <array>
#include <memory>

namespace jyx {

namespace Ui {
struct PeakForm;
}

struct EngineState;
class LoadChartWindow;
class MonthColumn;

class PeakLoadDialog : public QDialog {
  Q_OBJECT
 public:
  /// @param chart the peak-load chart window (may be null)
  PeakLoadDialog(EngineState& s, LoadChartWindow* chart, QWidget* parent = nullptr);
  ~PeakLoadDialog() override;

  /// @brief Stores the working copies into the design and closes the chart.
  void done(int r) override;

 protected:
  void showEvent(QShowEvent* e) override;

 private:
  void storePeakLoads();

  EngineState& s_;
  LoadChartWindow* chart_;
  std::unique_ptr<Ui::PeakForm> ui_;
  std::array<float, 12> heatPower_{}, heatHours_{}, coolPower_{}, coolHours_{};
  std::array<MonthColumn*, 4> cols_{};
};

}  // namespace jyx
