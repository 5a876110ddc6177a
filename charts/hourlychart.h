#pragma once
/// @file hourlychart.h
/// @brief The hourly load chart: the hourly load series (negated: heat injected into
/// the boreholes) as a stair line over the first year, the first five years or the whole
/// period, with the extreme loads in the foot. Hundreds of thousands of hours are drawn
/// as the lowest and highest value of each pixel column, so no extreme is ever lost.

#include <QChartView>
#include <QMainWindow>
#include <QPointF>
#include <QString>
#include <memory>
#include <vector>

class QLabel;
class QLineSeries;
class QValueAxis;

namespace jyx {

struct EngineState;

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
HourlyLoadChartData MakeHourlyLoadChartData(const EngineState& s, HourlyChartPeriod period,
                                            HourlyChartUnit unit);

/// @brief Stair points of y[first .. last] (hour i spans x0 + i·dx .. x0 + (i+1)·dx)
/// for a plot `columns` pixels wide: every step while they fit, else the lowest and
/// highest value of each pixel column in the order they occur.
std::vector<QPointF> DecimateStairs(const std::vector<float>& y, double dx, std::size_t first,
                                    std::size_t last, int columns);

/// The chart widget: one black stair line, "Loads".
class HourlyLoadChart : public QChartView {
  Q_OBJECT
 public:
  explicit HourlyLoadChart(QWidget* parent = nullptr);
  /// @brief Shows the data (replacing what was shown) and undoes any zoom.
  void setData(HourlyLoadChartData d);
  QLineSeries* series() const { return series_; }
  QValueAxis* axisX() const { return axisX_; }
  QValueAxis* axisY() const { return axisY_; }
  const HourlyLoadChartData& data() const { return data_; }

 protected:
  void resizeEvent(QResizeEvent* e) override;

 private:
  void redecimate();
  HourlyLoadChartData data_;
  QLineSeries* series_;
  QValueAxis* axisX_;
  QValueAxis* axisY_;
  bool updating_ = false;
};

/// "Hourly load profile": the chart, its foot and menus.
class HourlyLoadChartWindow : public QMainWindow {
  Q_OBJECT
 public:
  HourlyLoadChartWindow(EngineState& s, QWidget* parent = nullptr);
  ~HourlyLoadChartWindow() override;

  /// @brief Empties the chart and, with "Solve for hours", draws the period chosen.
  void DrawIt(int thisHour = 0);
  /// @brief Places the window beside the hourly window the first time it is shown.
  void placeBeside(const QWidget* hourlyWindow);

  HourlyLoadChart* chart() const { return chart_; }
  QLabel* foot() const { return foot_; }
  Ui::HourlyLoadChartMenus& menus() { return *menus_; }

 private:
  HourlyChartPeriod period() const;
  HourlyChartUnit unit() const;
  void copyPicture(bool askWhenLarge);
  EngineState& s_;
  std::unique_ptr<Ui::HourlyLoadChartMenus> menus_;
  HourlyLoadChart* chart_;
  QLabel* foot_;
  bool placed_ = false;
};

}  // namespace jyx
