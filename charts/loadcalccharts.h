#pragma once
/// @file loadcalccharts.h
/// @brief The load calculator's three chart windows: hourly outdoor temperature, hourly
/// heating load and the temperature duration curves. One class; the windows differ in
/// caption, position, axis titles and number of series. The load calculator fills the
/// series; the windows only set titles, reset the zoom and offer the chart commands.

#include <QList>
#include <QMainWindow>
#include <QPointF>
#include <memory>

class QChartView;
class QLineSeries;
class QPrinter;

namespace jyx {

namespace Ui {
struct LoadCalcChartForm;
}

class LoadCalcChartWindow : public QMainWindow {
  Q_OBJECT
 public:
  enum class Kind { Temperature, Load, Duration };
  LoadCalcChartWindow(Kind kind, QWidget* parent = nullptr);
  ~LoadCalcChartWindow() override;

  /// @brief Replaces the points of series i (0, or 1 for the duration curves); they are
  /// kept sorted by ascending x.
  void setPoints(int i, QList<QPointF> points);
  void clear(int i) { setPoints(i, {}); }
  int seriesCount() const;
  QLineSeries* series(int i) const;
  QChartView* chartView() const { return view_; }

  /// @brief Resets the zoom and sets the axis titles.
  void drawIt();

 protected:
  void showEvent(QShowEvent* e) override;

 private:
  void rescale();
  void setBluePanel(bool on);

  Kind kind_;
  QChartView* view_ = nullptr;
  QList<QLineSeries*> series_;
  std::unique_ptr<Ui::LoadCalcChartForm> menu_;
  std::unique_ptr<QPrinter> printer_;
};

}  // namespace jyx
