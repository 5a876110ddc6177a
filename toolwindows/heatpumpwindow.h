#pragma once
/// @file heatpumpwindow.h
/// @brief The heat pump viewer: brands and models of the heat pump library, the four
/// performance ratios of the chosen model as formulas and as curves.

#include <QDialog>
#include <array>
#include <functional>
#include <memory>
#include <string>

#include "platform/services.h"
#include "toolwindows/heatpumplib.h"

namespace jyx {
namespace Ui {
struct HPForm;
}
class ChartContext;
class ChartWindow;

class HeatPumpWindow : public QDialog {
  Q_OBJECT
 public:
  /// @param workDir the work folder that holds the library (ends with a separator)
  HeatPumpWindow(std::function<std::string()> workDir, const Services& services,
                 ChartContext& charts, QWidget* parent = nullptr);
  ~HeatPumpWindow() override;

  /// The coefficients of the model last read (zero at start).
  const std::array<double, 12>& HeatPumpCoef() const { return coef_; }
  const HeatPumpLibrary& library() const { return lib_; }
  Ui::HPForm& form() { return *ui_; }
  /// The chart of the four curves (series 0..3: "Rej/QC", "Power/QC", "Abs/QC", "Power/QH").
  ChartWindow& chart() { return *chart_; }

 protected:
  void showEvent(QShowEvent* e) override;

 private:
  Services services_;
  void ReadHeatPumpLibrary();
  void BrandsChange();
  void ModelsChange();
  void DrawHeatPumpCurves();
  void setLabels();

  std::function<std::string()> workDir_;
  std::unique_ptr<Ui::HPForm> ui_;
  ChartWindow* chart_ = nullptr;
  HeatPumpLibrary lib_;
  bool libraryFound_ = false;
  std::array<double, 12> coef_{};
};

}  // namespace jyx
