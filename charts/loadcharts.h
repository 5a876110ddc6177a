#pragma once
/// @file loadcharts.h
/// @brief The monthly load charts: the data they show and the two chart windows
/// ("Base load" and "Peak load").
///
/// Both charts show 13 points as stairs: point i (1..12) carries month i, point 13 the
/// label of January and December's values again, so that December is a full step.

#include <QString>
#include <array>

#include "charts/chartwindow.h"

namespace jyx {

struct TBaseLoadFormState;
struct TPeakLoadFormState;
struct TTextTables;
struct TUnitLabels;

/// What the load charts draw: the base-load dialog's and the peak-load dialog's forms as
/// they are (the values the dialogs show, in display units), with the texts and unit labels
/// of the captions.
struct LoadChartInput {
  const TBaseLoadFormState& base;
  const TPeakLoadFormState& peak;
  const TTextTables& text;
  const TUnitLabels& units;
};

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

/// @brief The base-load chart's data from the base-load dialog's monthly tables and annual
/// energies.
BaseLoadChartData MakeBaseLoadChartData(const LoadChartInput& in);
/// @brief The peak-load chart's data from the peak-load dialog's monthly peak powers.
PeakLoadChartData MakePeakLoadChartData(const LoadChartInput& in);

/// The base-load chart ("Base load") or the peak-load chart ("Peak load") in the one
/// chart window: areas and lines drawn as stairs over the 13 points.
///
/// Base load: DHW and heat as stacked areas, the cool area below zero, the total and
/// the earth lines. Peak load: heat peaks with the cool peaks stacked on them, upwards.
class LoadChartWindow : public ChartWindow {
  Q_OBJECT
 public:
  /// Series of the base-load chart.
  enum BaseSeries { Dhw = 0, Heat, Cool, Total, Earth };
  /// Series of the peak-load chart.
  enum PeakSeries { HeatPeak = 0, CoolPeak };

  /// @param baseLoad true: the base-load chart with its "Show baseload values" item
  LoadChartWindow(const LoadChartInput& in, bool baseLoad, const Services& services,
                  ChartContext& charts, QWidget* parent = nullptr);
  ~LoadChartWindow() override;

  /// @brief Clears and refills the chart from the dialogs' forms.
  void drawIt();
  /// @brief Draws and shows the chart over the dialog that asked: in front of that
  /// dialog and usable while it is open, though a modal dialog blocks other windows.
  void showOver(QWidget* owner);
  bool isBaseLoad() const { return baseLoad_; }

 protected:
  void showEvent(QShowEvent* e) override;
  void resizeEvent(QResizeEvent* e) override;
  void hideEvent(QHideEvent* e) override;
  QStringList legendValueTexts(int i) const override;

 private:
  LoadChartInput in_;
  bool baseLoad_;
  bool placed_ = false;
  QList<QPair<double, QString>> monthLabels_;
};

}  // namespace jyx
