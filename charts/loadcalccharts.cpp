#include "charts/loadcalccharts.h"

#include <QAction>
#include <QChart>
#include <QGuiApplication>
#include <QLegend>
#include <QScreen>
#include <QValueAxis>
#include <algorithm>

#include "forms/studyforms.h"

namespace jyx {

namespace {
struct KindRow {
  const char* name;
  const char* caption;
  int left, top;
  int series;
  const char* leftTitle;
  const char* bottomTitle;
};
KindRow RowOf(LoadCalcChartWindow::Kind k) {
  switch (k) {
    case LoadCalcChartWindow::Kind::Temperature:
      return {"GraphForm3", "T_out", 700, 100, 1, "Temp", "Hours"};
    case LoadCalcChartWindow::Kind::Load:
      return {"GraphForm4", "Load", 700, 500, 1, "Load [kW]", "Hours"};
    case LoadCalcChartWindow::Kind::Duration:
      break;
  }
  return {"GraphForm5", "T_out/hours", 150, 100, 2, "Temp", "Hours"};
}
}  // namespace

LoadCalcChartWindow::LoadCalcChartWindow(Kind kind, QWidget* parent)
    : ChartWindow(parent), kind_(kind), menu_(std::make_unique<Ui::LoadCalcChartForm>()) {
  const KindRow row = RowOf(kind);
  setObjectName(row.name);
  setWindowTitle(row.caption);
  menu_->setupUi(this);
  // The title and the legend hidden ("Legends visible" ticked all the same).
  chart()->legend()->hide();
  if (kind == Kind::Duration) {
    addSeries("Hours at or below", Qt::red);
    addSeries("Hours at or above", Qt::blue);
  } else {
    addSeries(row.caption, Qt::red);
  }
  resize(500, 340);
  // The window's place, moved in where the screen is too small to hold it there.
  QPoint at(row.left, row.top);
  if (const QScreen* sc = QGuiApplication::primaryScreen()) {
    const QRect r = sc->availableGeometry();
    at.setX(std::max(r.left(), std::min(at.x(), r.right() - width() - 10)));
    at.setY(std::max(r.top(), std::min(at.y(), r.bottom() - height() - 40)));
  }
  move(at);
  connect(menu_->ShowPercent, &QAction::triggered, this, &LoadCalcChartWindow::drawIt);
  drawIt();
}

LoadCalcChartWindow::~LoadCalcChartWindow() = default;

void LoadCalcChartWindow::setPoints(int i, QList<QPointF> points) {
  if (i < 0 || i >= seriesCount()) return;
  std::stable_sort(points.begin(), points.end(),
                   [](const QPointF& a, const QPointF& b) { return a.x() < b.x(); });
  ChartWindow::setPoints(i, std::move(points));
  fitAxes();
}

void LoadCalcChartWindow::showEvent(QShowEvent* e) {
  ChartWindow::showEvent(e);
  drawIt();
}

void LoadCalcChartWindow::drawIt() {
  undoZoom();
  const KindRow row = RowOf(kind_);
  axisX()->setTitleText(row.bottomTitle);
  axisY()->setTitleText(row.leftTitle);
}

}  // namespace jyx
