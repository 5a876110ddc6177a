#pragma once
/// @file loadcharts.h
/// @brief The monthly load charts: the data they show, the two chart widgets and the
/// two chart windows ("Base load" and "Peak load").
///
/// Both charts show 13 points as stairs: point i (1..12) carries month i, point 13 the
/// label of January and December's values again, so that December is a full step.

#include <QChartView>
#include <QMainWindow>
#include <QString>
#include <array>
#include <memory>

class QAreaSeries;
class QLineSeries;
class QCategoryAxis;
class QValueAxis;

namespace jyx {

struct EngineState;

/// Base loads of the 13 points, display units (MWh or million Btu).
struct BaseLoadChartData {
  QString caption;                 // window caption
  QString axisTitle;               // left axis
  std::array<QString, 5> titles;   // DHW, heat, cool, total, earth
  std::array<QString, 13> labels;  // month names, January again last
  std::array<double, 13> dhw{}, heat{}, cool{}, total{}, earth{};  // cool negative
};

/// Peak powers of the 13 points, display units (kW or kBtu/h).
struct PeakLoadChartData {
  QString caption;
  QString axisTitle;
  std::array<QString, 2> titles;  // heat peak, cool peak
  std::array<QString, 13> labels;
  std::array<double, 13> heat{}, cool{};  // cool positive
};

/// @brief The base-load chart's data from the design's monthly tables and the base-load
/// dialog's annual energies.
BaseLoadChartData MakeBaseLoadChartData(const EngineState& s);
/// @brief The peak-load chart's data from the monthly peak powers.
PeakLoadChartData MakePeakLoadChartData(const EngineState& s);

/// Stacked stairs: DHW and heat areas stacked, cool area below zero, total and earth lines.
class BaseLoadChart : public QChartView {
  Q_OBJECT
 public:
  explicit BaseLoadChart(QWidget* parent = nullptr);
  /// @brief Replaces every series and the titles.
  void setData(const BaseLoadChartData& d);

  QAreaSeries* dhwSeries() const { return series1_; }
  QAreaSeries* heatSeries() const { return series2_; }
  QAreaSeries* coolSeries() const { return series3_; }
  QLineSeries* totalSeries() const { return series4_; }
  QLineSeries* earthSeries() const { return series5_; }
  QCategoryAxis* monthAxis() const { return axisX_; }
  QValueAxis* valueAxis() const { return axisY_; }

 private:
  QAreaSeries *series1_, *series2_, *series3_;
  QLineSeries *series4_, *series5_;
  QCategoryAxis* axisX_;
  QValueAxis* axisY_;
};

/// Heat peaks with the cool peaks stacked on them, both upwards.
class PeakLoadChart : public QChartView {
  Q_OBJECT
 public:
  explicit PeakLoadChart(QWidget* parent = nullptr);
  void setData(const PeakLoadChartData& d);

  QAreaSeries* heatSeries() const { return series1_; }
  QAreaSeries* coolSeries() const { return series2_; }
  QCategoryAxis* monthAxis() const { return axisX_; }
  QValueAxis* valueAxis() const { return axisY_; }

 private:
  QAreaSeries *series1_, *series2_;
  QCategoryAxis* axisX_;
  QValueAxis* axisY_;
};

/// @brief The stairs of 13 values: (i, v[i]) and (i + 1, v[i]) for the first 12, then
/// (13, v[13]); the y value of month m is that of points 2m - 2 and 2m - 1.
QList<QPointF> StairPoints(const std::array<double, 13>& v);

/// A chart window with the shared menu (copy, exit, legend, undo zoom, blue panel).
class LoadChartWindow : public QMainWindow {
  Q_OBJECT
 public:
  /// @param baseLoad true: the base-load chart with its "Show baseload values" item
  LoadChartWindow(EngineState& s, bool baseLoad, QWidget* parent = nullptr);
  ~LoadChartWindow() override;

  /// @brief Clears and refills the chart from the design.
  void drawIt();

  BaseLoadChart* baseChart() const { return baseChart_; }
  PeakLoadChart* peakChart() const { return peakChart_; }
  QChartView* chartView() const;

 protected:
  void showEvent(QShowEvent* e) override;

 private:
  void setLegendVisible(bool on);
  void setBluePanel(bool on);
  void showValues(bool on);

  EngineState& s_;
  bool baseLoad_;
  BaseLoadChart* baseChart_ = nullptr;
  PeakLoadChart* peakChart_ = nullptr;
  BaseLoadChartData lastBase_;
  struct Menu;
  std::unique_ptr<Menu> menu_;
};

}  // namespace jyx
