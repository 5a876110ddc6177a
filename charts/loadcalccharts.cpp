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
/// What a window frame adds to the height: a title bar and the borders.
constexpr int kFrame = 32;
}  // namespace

QRect LoadCalcChartWindow::placeOf(Kind kind, const QRect& available, int frame) {
  constexpr int kWidth = 500, kHeight = 340, kGap = 4;
  const KindRow row = RowOf(kind);
  const KindRow upper = RowOf(Kind::Temperature);
  // "Load" stands under "T_out": both must fit between T_out's top and the screen's bottom.
  const int top = std::max(available.top(), std::min(upper.top, available.top() + 100));
  const int room = (available.bottom() + 1 - top - kGap) / 2;
  const int height = std::clamp(room, 120 + frame, kHeight + frame);
  const int width = std::min(kWidth, std::max(200, available.width() / 2 - 2 * kGap));
  int left = std::clamp(row.left, available.left(), available.right() + 1 - width);
  int y = top;
  if (kind == Kind::Load) y = std::max(row.top, top + height + kGap);
  if (y + height > available.bottom() + 1)
    y = std::max(available.top(), available.bottom() + 1 - height);
  // The duration curves at the left of the other two, never under them.
  if (kind == Kind::Duration) {
    const int right = placeOf(Kind::Temperature, available, frame).left() - kGap;
    left = std::max(available.left(), std::min(left, right - width));
  }
  return {left, y, width, height};
}

LoadCalcChartWindow::LoadCalcChartWindow(Kind kind, const Services& services, ChartContext& charts,
                                         QWidget* parent)
    : ChartWindow(services, charts, parent),
      kind_(kind),
      menu_(std::make_unique<Ui::LoadCalcChartForm>()) {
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
  // The window's place: the three charts side by side and one above the other, each
  // with its axes in sight.
  const QRect avail = QGuiApplication::primaryScreen()
                          ? QGuiApplication::primaryScreen()->availableGeometry()
                          : QRect(0, 0, 1366, 768);
  const QRect place = placeOf(kind, avail, kFrame);
  resize(place.width(), place.height() - kFrame);
  move(place.topLeft());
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
