#pragma once
/// @file depthchartwindow.h
/// @brief The depth chart "Chart T(D)": the last year's lowest and highest mean fluid
/// temperature against borehole depth, the two temperature limits, the depth found and
/// a foot text describing the case and the result. A chart window with the shared chart
/// menu and the depth chart's own items ("Foot text visible", "Limit graph").

#include <QList>
#include <QPointF>
#include <QString>
#include <QStringList>
#include <functional>
#include <memory>

#include "charts/chartwindow.h"

namespace jyx {

namespace Ui {
struct ChartHTForm;
}

/// What the chart shows, in display units (x = depth, y = temperature).
struct DepthChartData {
  QList<QPointF> tmax;            // the scan's highest temperatures
  QList<QPointF> tmin;            // the scan's lowest temperatures
  QList<QPointF> tmaxConstraint;  // the upper limit
  QList<QPointF> tminConstraint;  // the lower limit
  QList<QPointF> depth;           // the depth found, from Tmin to Tmax
  QStringList foot;               // foot text, one line each
  QString bottomTitle = QStringLiteral("Depth [m]");
  QString leftTitle = QString::fromUtf8("Fluid temp. [\u00baC]");
  QString rightTitle = QStringLiteral("Heat extraction rate [W/m]");
};

class DepthChartWindow : public ChartWindow {
  Q_OBJECT
 public:
  /// The series, in the order of the chart ("Series1" .. "Series5").
  enum SeriesIndex { Tmax, Tmin, TmaxConstraint, TminConstraint, Depth };

  explicit DepthChartWindow(const Services& services, ChartContext& charts,
                            QWidget* parent = nullptr);
  ~DepthChartWindow() override;

  Ui::ChartHTForm& form() { return *ui_; }

  /// @brief Shows data: every series replaced in one call, the depth axis fitted to the
  /// points, the temperature axis to the limits and the points near them.
  void setData(const DepthChartData& data);
  const DepthChartData& data() const { return data_; }

  /// @brief Whether "Limit graph" is ticked (the search then leaves out far points).
  bool limitGraph() const;

  /// Shows a message ("Press F10 to update"); set by the owner to its message service.
  std::function<void(const QString&)> inform;

 private:
  void showFoot();

  std::unique_ptr<Ui::ChartHTForm> ui_;
  DepthChartData data_;
};

}  // namespace jyx
