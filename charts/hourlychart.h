#pragma once
/// @file hourlychart.h
/// @brief The hourly load chart: the hourly load series (negated: heat injected into
/// the boreholes) as a stair line over the first year, the first five years or the whole
/// period, with the extreme loads in the foot. Hundreds of thousands of hours are drawn
/// thinned to the extremes of each pixel column (the chart window's drawing), so no
/// extreme is ever lost.

#include <QString>
#include <functional>
#include <memory>
#include <vector>

#include "charts/chartwindow.h"
#include "document/chartinputs.h"

namespace jyx {

namespace Ui {
struct HourlyLoadChartMenus;
}

/// What the chart shows: one value per hour from x0 on, x stepping by dx.
struct HourlyLoadChartData {
  std::vector<float> y;  ///< display units (kW or kBtu/h)
  double dx = 1;         ///< axis units per hour (1/8760 for years, ...)
  QString axisX, axisY;  ///< axis titles
  QString foot;          ///< the foot's lines
};

/// Period and unit choices of the chart's Options menu.
enum class HourlyChartPeriod { SimulationYears, FirstYear, FirstFiveYears };
enum class HourlyChartUnit { Years, Months, Days, Hours };

/// @brief The chart's data from HourlyLoad (hours 1 .. N of the period; empty without
/// "Solve for hours").
HourlyLoadChartData MakeHourlyLoadChartData(const HourlyLoadChartInput& in,
                                            HourlyChartPeriod period, HourlyChartUnit unit);

/// "Hourly load profile": one black stair line, "Loads", in the one chart window, with
/// the period and unit choices in its Options menu and the extreme loads in the foot. It
/// draws what its source gives at each drawing (HourlyLoadChartInputOf the program's
/// document: the hourly loads built last, the years the input transfer makes of the
/// simulation period dialog now, and its windows' fields).
class HourlyLoadChartWindow : public ChartWindow {
  Q_OBJECT
 public:
  using Source = std::function<HourlyLoadChartInput()>;
  HourlyLoadChartWindow(Source source, const Services& services, ChartContext& charts,
                        QWidget* parent = nullptr);
  ~HourlyLoadChartWindow() override;

  /// @brief Empties the chart and, with "Solve for hours", draws the period chosen.
  void DrawIt(int thisHour = 0);
  /// @brief Places the window beside the hourly window the first time it is shown.
  void placeBeside(const QWidget* hourlyWindow);

  /// @brief What was drawn last (series 0 holds it as logical points).
  const HourlyLoadChartData& data() const { return data_; }
  Ui::HourlyLoadChartMenus& menus() { return *menus_; }

 private:
  HourlyChartPeriod period() const;
  HourlyChartUnit unit() const;
  Source source_;
  std::unique_ptr<Ui::HourlyLoadChartMenus> menus_;
  HourlyLoadChartData data_;
  bool placed_ = false;
};

}  // namespace jyx
