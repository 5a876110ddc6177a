#pragma once
/// @file loadcalccharts.h
/// @brief The load calculator's three chart windows: hourly outdoor temperature, hourly
/// heating load and the temperature duration curves. One class; the windows differ in
/// caption, position, axis titles and number of series. The load calculator fills the
/// series; the windows only set titles, reset the zoom and offer the chart commands.

#include <QList>
#include <QPointF>
#include <QRect>
#include <memory>

#include "charts/chartwindow.h"

namespace jyx {

namespace Ui {
struct LoadCalcChartForm;
}

class LoadCalcChartWindow : public ChartWindow {
  Q_OBJECT
 public:
  enum class Kind { Temperature, Load, Duration };

  /// @brief Where a chart's frame goes on a screen's available area (frame: what the
  /// title bar and borders add to the height): "T_out/hours" at the left, "T_out" at the
  /// right with "Load" under it. The three are 500 by 340 where there is room; on a
  /// smaller screen they are shorter and moved in, so that no chart covers another's
  /// axes.
  static QRect placeOf(Kind kind, const QRect& available, int frame);
  LoadCalcChartWindow(Kind kind, const Services& services, ChartContext& charts,
                      QWidget* parent = nullptr);
  ~LoadCalcChartWindow() override;

  /// @brief Replaces the points of series i (0, or 1 for the duration curves); they are
  /// kept sorted by ascending x.
  void setPoints(int i, QList<QPointF> points);
  void clear(int i) { setPoints(i, {}); }

  Ui::LoadCalcChartForm& form() { return *menu_; }

  /// @brief Resets the zoom and sets the axis titles.
  void drawIt();

 protected:
  void showEvent(QShowEvent* e) override;

 private:
  Kind kind_;
  std::unique_ptr<Ui::LoadCalcChartForm> menu_;
};

}  // namespace jyx
