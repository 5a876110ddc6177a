#pragma once
/// @file fluidtempchart.h
/// @brief The result charts of a run: the fluid temperature chart (monthly or hourly,
/// over every simulated year) and the last-year chart. Their contents are computed by
/// plain functions from the results, so tests count logical points.

#include <QList>
#include <QPointF>
#include <QString>
#include <QStringList>
#include <array>
#include <functional>
#include <memory>

#include "charts/chartwindow.h"

namespace jyx {

struct KeptRun;
struct TTextTables;
struct TUnitLabels;

/// Bottom-axis units of the fluid temperature chart.
enum class AxisUnit { Years = 0, Months = 1, Days = 2, Hours = 3 };

/// What the chart shows besides the results.
struct FluidTempChartOptions {
  AxisUnit unit = AxisUnit::Years;
  bool monthLabels = true;    // "Text labels for months" (with "Use months" only)
  bool lastYearOnly = false;  // "Last year"
};

/// One series' logical points.
struct SeriesPoints {
  QList<QPointF> points;
  QStringList labels;  // empty or one per point
};

/// Everything the fluid temperature chart draws, in display units.
struct FluidTempChartData {
  bool hourly = false;
  // The yearly extremes are those of the base and peak temperatures (monthly) or of
  // Tf (hourly); the extraction rate lies on the right axis.
  SeriesPoints tf, peakHeat, peakCool, baseMax, baseMin, peakMax, peakMin, tfIn, tfOut, extraction;
  QString peakHeatTitle, peakCoolTitle, baseMaxTitle, baseMinTitle, peakMaxTitle, peakMinTitle;
  QString leftTitle, rightTitle, bottomTitle;
  QStringList footer;  // three lines
  double lastMin = 0, lastMax = 0;
  double axisLo = 0, axisHi = 0;  // fixed bottom axis (lastYearOnly); else NaN
  bool hourlyExtremesFound = false;
};

/// @brief "Specific heat extraction rate [W/m]" in the units in force: what every chart
/// calls the extraction rate, on its axis and in its legend.
QString ExtractionTitle(const TTextTables& text, const TUnitLabels& units);

/// @brief The x of month index m (1 = the first simulated month) in the chosen unit.
double MonthX(int m, AxisUnit unit);
/// @brief The x of hour h in the chosen unit.
double HourX(double h, AxisUnit unit);

/// @brief The chart's contents from a kept run: its results drawn with the design, options
/// and texts it ran with (monthly kind unless SimKind is 2 and hourly results exist).
FluidTempChartData MakeFluidTempChartData(const KeptRun& run, const FluidTempChartOptions& o);
/// @brief The same into d, reusing the memory of its hourly series.
void FillFluidTempChartData(const KeptRun& run, const FluidTempChartOptions& o,
                            FluidTempChartData& d);

/// The fluid temperature chart window ("Plot fluid temperatures").
class FluidTempChartWindow : public ChartWindow {
  Q_OBJECT
 public:
  enum Index {
    Tf,
    PeakHeat,
    PeakCool,
    BaseMax,
    BaseMin,
    PeakMax,
    PeakMin,
    TfIn,
    TfOut,
    Extraction,
    Count
  };

  /// text and units: the series' names before it draws a run. The chart shows no run
  /// until it is handed one (setRun).
  FluidTempChartWindow(const TTextTables& text, const TUnitLabels& units, const Services& services,
                       ChartContext& charts, QWidget* parent = nullptr);

  /// @brief The run the chart shows from now on, which is all it draws: its own menus
  /// redraw this run, whatever run ended after it.
  void setRun(std::shared_ptr<const KeptRun> run) { run_ = std::move(run); }
  const std::shared_ptr<const KeptRun>& run() const { return run_; }
  /// @brief Redraws the whole chart from its run (empties it when there is none).
  void drawIt(int thisHour = 0);
  /// @brief Empties the chart (no curve, no footer) and lets its run go: the results it
  /// drew are gone. The chart's own menus draw nothing until it draws a run again.
  void clearCurves();
  void setUnit(AxisUnit u);
  void setLastYearOnly(bool on);
  void setStairsMode(bool on);
  void setThickness(int thickness);  // 1, 2 or 3
  const FluidTempChartData& data() const { return data_; }
  FluidTempChartOptions options() const { return opt_; }

 private:
  void syncMenu();
  /// Draws anew after a change of the chart's options, if it shows results.
  void redraw();

  std::shared_ptr<const KeptRun> run_;
  FluidTempChartOptions opt_;
  FluidTempChartData data_;
  bool stairs_ = true;
  bool drawn_ = false;  // drawIt drew results; clearCurves took them away
};

/// The last-year chart: the monthly mean fluid temperature of the last simulated year
/// with the temperatures under the heating and cooling peaks.
struct LastYearChartData {
  SeriesPoints base, cool, heat;
  bool peaksActive = false;
  QString baseTitle, coolTitle, heatTitle, leftTitle, bottomTitle;
  QList<QPair<double, QString>> xLabels;
};
LastYearChartData MakeLastYearChartData(const KeptRun& run);

class LastYearChartWindow : public ChartWindow {
  Q_OBJECT
 public:
  enum Index { Base, Cool, Heat };
  /// The chart shows no run until it is handed one (setRun).
  LastYearChartWindow(const Services& services, ChartContext& charts, QWidget* parent = nullptr);
  /// @brief The run the chart shows from now on, which is all it draws.
  void setRun(std::shared_ptr<const KeptRun> run) { run_ = std::move(run); }
  const std::shared_ptr<const KeptRun>& run() const { return run_; }
  /// @brief Draws its run (empties the chart when there is none).
  void drawIt();

 private:
  std::shared_ptr<const KeptRun> run_;
};

}  // namespace jyx
