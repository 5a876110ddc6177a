#pragma once
/// @file loadcalcwindow.h
/// @brief The "Load Calculator" window: reads an hourly climate file, computes the
/// hourly heating and cooling loads, shows the monthly tables and the three charts,
/// exports the hourly ground load and hands the heating loads to the base loads.

#include <QMainWindow>
#include <array>
#include <functional>
#include <memory>
#include <string>

#include "platform/services.h"
#include "studies/loadcalc.h"

namespace jyx {

class ChartContext;

namespace Ui {
struct LoadCalcForm;
}

struct DocumentState;
struct TMainFormState;
struct TSimPeriodFormState;
class EngineUi;
class LoadCalcChartWindow;

/// What the load calculator reads of the project: the unit system of the base loads that
/// "Use values" hands over, the simulation period written into the external program's load
/// file, and the slot of the windows a run talks to (the calculation's trace lines).
struct LoadCalcContext {
  const TMainFormState& mainForm;
  const TSimPeriodFormState& simPeriod;
  EngineUi* const& ui;
};

/// @brief The context of document s (refers to s).
LoadCalcContext LoadCalcContextOf(const DocumentState& s);

class LoadCalcWindow : public QMainWindow {
  Q_OBJECT
 public:
  LoadCalcWindow(LoadCalcContext context, const Services& services, ChartContext& charts,
                 QWidget* parent = nullptr);
  ~LoadCalcWindow() override;

  /// @brief "Use values": the values in display units with the heating SPF and the hot
  /// water SPF of the window's fields. Set by the program (the base-load dialog).
  std::function<void(const UseValues&, double cop, double copdhw)> onUseValues;

  Ui::LoadCalcForm& form() const { return *ui_; }
  LoadCalcChartWindow* temperatureChart() const { return g3_.get(); }
  LoadCalcChartWindow* loadChart() const { return g4_.get(); }
  LoadCalcChartWindow* durationChart() const { return g5_.get(); }
  QStringList memoLines() const;

 protected:
  void closeEvent(QCloseEvent* e) override;

 private:
  Services services_;
  LoadCalcInputs inputs() const;
  void setBusy(bool busy);
  void add(const std::string& line);
  void readClimate();
  void calcLoad();
  void useValues();
  void save(bool qyv);
  void toggleGraphs();
  void showChart(LoadCalcChartWindow* w);

  LoadCalcContext context_;
  std::unique_ptr<Ui::LoadCalcForm> ui_;
  std::unique_ptr<LoadCalcChartWindow> g3_, g4_, g5_;
  ClimateData climate_;
  bool climateLoaded_ = false;
  std::array<float, kYearHours + 1> groundLoad_{};
  std::array<float, 13> monthHeat_{}, monthCool_{};
  std::string saveName_;
};

}  // namespace jyx
