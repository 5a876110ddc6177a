#pragma once
/// @file programwindows.h
/// @brief The program's windows besides the main window, created once after it in a
/// fixed order and living until the program ends, and the main-menu commands that open
/// them.

#include <memory>

#include "engine/engineui.h"

namespace jyx {

struct DocumentState;

namespace layout {
class PressureWindow;
class BHMapWindow;
}  // namespace layout

class ChartContext;
class MainWindow;
class GpsWindow;
class PickerDialog;
class WindowPlacer;
class GroundPropDialog;
class BoreholeDialog;
class ResistanceDialog;
class FluidDialog;
class SimPeriodDialog;
class FluidLimitsDialog;
class MemoDialog;
class BaseLoadDialog;
class PeakLoadDialog;
class LoadChartWindow;
class ConfigSketchWindow;
class FluidTempChartWindow;
class LastYearChartWindow;
class CostDialog;
class UnitConverterDialog;
class SolveCommands;
class HourlyWindow;
class HourlyLoadChartWindow;
class IrregularWindow;
class LoadCalcWindow;
class ExportQyvWindow;
class OptWindow;
class ToolWindowSet;
class InfoTools;

/// The windows are also the program's side of the design reset: a new or opened
/// project clears the optimisation window and the result charts (with the output
/// window's report and the depth chart of the last run) through the main window's
/// engine UI.
class ProgramWindows : private ResultChartUi {
 public:
  /// @brief Creates the windows (children of the main window) and gives the main
  /// window's menu items their commands. The windows reach the user through the main
  /// window's services; the charts share charts (printer, chart language).
  ProgramWindows(DocumentState& s, MainWindow& main, ChartContext& charts);
  ~ProgramWindows() override;

  PickerDialog* picker() const { return picker_.get(); }
  SolveCommands* solve() const { return solve_.get(); }
  OptWindow* optimisation() const { return opt_.get(); }
  ToolWindowSet* tools() const { return tools_.get(); }
  HourlyWindow* hourly() const { return hourly_.get(); }
  HourlyLoadChartWindow* hourlyChart() const { return hourlyChart_.get(); }
  IrregularWindow* irregular() const { return irregular_.get(); }
  LoadCalcWindow* loadCalc() const { return loadCalc_.get(); }
  layout::PressureWindow* pressure() const { return pressure_.get(); }
  layout::BHMapWindow* bhMap() const { return bhmap_.get(); }
  FluidTempChartWindow* fluidTempChart() const { return fluidTemp_.get(); }
  LastYearChartWindow* lastYearChart() const { return lastYear_.get(); }
  InfoTools& infoTools() const { return *info_; }

 private:
  // The steps of the construction, in this order.
  void createInputDialogs();
  void connectInputCommands();
  void createHourlyWindows();
  void createRunWindows();
  void connectRunHooks();
  void createOptimisationWindow();
  void connectSolveCommands();
  void createResultCharts();
  void connectResultCommands();
  void createStudyWindows();
  void connectLoadCalculator();
  void createLayoutWindows();
  void createToolWindows();
  void connectProjectReset();

  void showResultChart();
  // ResultChartUi: the reset of the design empties what the last run showed.
  void clearResultChart() override;
  void addResultSeries(const ResultSeries&) override {}  // the charts read the results

  DocumentState& s_;
  MainWindow& main_;
  ChartContext& charts_;
  // Every window the program opens comes up whole inside the screen's available area.
  std::unique_ptr<WindowPlacer> placer_;

  std::unique_ptr<PickerDialog> picker_;
  std::unique_ptr<GroundPropDialog> ground_;
  std::unique_ptr<BoreholeDialog> borehole_;
  std::unique_ptr<ResistanceDialog> resistance_;
  std::unique_ptr<FluidDialog> fluid_;
  std::unique_ptr<SimPeriodDialog> simPeriod_;
  std::unique_ptr<FluidLimitsDialog> fluidLimits_;
  std::unique_ptr<MemoDialog> memo_;
  std::unique_ptr<LoadChartWindow> loadGraph_;  // base-load chart
  std::unique_ptr<LoadChartWindow> peakGraph_;  // peak-load chart
  std::unique_ptr<BaseLoadDialog> baseLoad_;
  std::unique_ptr<PeakLoadDialog> peakLoad_;
  std::unique_ptr<CostDialog> cost_;
  std::unique_ptr<UnitConverterDialog> units_;          // "Unit converter"
  std::unique_ptr<HourlyLoadChartWindow> hourlyChart_;  // "Hourly load profile"
  std::unique_ptr<HourlyWindow> hourly_;                // "Hourly calculation (load profile)"
  std::unique_ptr<SolveCommands> solve_;                // Solve menu and the windows of a run
  std::unique_ptr<ExportQyvWindow> exportQyv_;          // "Export to qyv"
  std::unique_ptr<layout::PressureWindow> pressure_;    // "Pressure"
  std::unique_ptr<layout::BHMapWindow> bhmap_;          // "BH map", opened from "Pressure"
  std::unique_ptr<GpsWindow> gps_;                      // placemarks, opened from "BH map"
  std::unique_ptr<ToolWindowSet> tools_;                // small tool windows and the peer link
  std::unique_ptr<IrregularWindow> irregular_;          // "Irregular configuration"
  std::unique_ptr<LoadCalcWindow> loadCalc_;            // "Load Calculator"
  std::unique_ptr<FluidTempChartWindow> fluidTemp_;     // "Plot fluid temperatures"
  std::unique_ptr<LastYearChartWindow> lastYear_;       // the last year's monthly temperatures
  std::unique_ptr<ConfigSketchWindow> sketch_;          // "Config", beside the configuration list
  bool resultChartPlaced_ = false;                      // placed beside the output window once
  std::unique_ptr<OptWindow> opt_;                      // "Optimization"
  std::unique_ptr<InfoTools> info_;                     // language windows, options, CPU meter
  bool resultsShown_ = false;  // the result charts show a run of the current project
};

}  // namespace jyx
