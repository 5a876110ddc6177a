#include "runwindows/depthchartwindow.h"

#include <QAction>
#include <QApplication>
#include <QScreen>
#include <QValueAxis>
#include <algorithm>
#include <cmath>
#include <limits>

#include "charts/chartaxes.h"
#include "forms/runwindowforms.h"

namespace jyx {

DepthChartWindow::DepthChartWindow(const Services& services, ChartContext& charts, QWidget* parent)
    : ChartWindow(services, charts, parent), ui_(std::make_unique<Ui::ChartHTForm>()) {
  ui_->setupUi(this);
  Ui::ChartHTForm& f = *ui_;
  addSeries(QStringLiteral("Tmax"), QColor(Qt::red));
  addSeries(QStringLiteral("Tmin"), QColor(Qt::blue));
  addSeries(QStringLiteral("Tmax constraint"), QColor(200, 0, 0), false, Qt::DashLine);
  addSeries(QStringLiteral("Tmin constraint"), QColor(0, 0, 200), false, Qt::DashLine);
  addSeries(QStringLiteral("Depth"), QColor(0, 140, 0));
  setLineWidth(2);
  // The right axis carries the heat extraction rate; it is drawn once a series lies on it.
  axisY2()->setVisible(false);

  connect(f.Foottextvisible1, &QAction::toggled, this, [this] { showFoot(); });
  connect(f.Limitgraph1, &QAction::toggled, this, [this] {
    if (inform) inform(QStringLiteral("Press F10 to update"));
  });
  f.Showgrid1->setChecked(true);
  f.Blue1->setChecked(false);  // the gradient follows the tick

  if (const QScreen* screen = QApplication::primaryScreen()) {
    const QSize size = screen->size();
    resize(static_cast<int>(std::nearbyint(size.width() / 2.0)),
           static_cast<int>(std::nearbyint(size.height() / 2.0)));
  }
  setData(data_);
}

DepthChartWindow::~DepthChartWindow() = default;

bool DepthChartWindow::limitGraph() const { return ui_->Limitgraph1->isChecked(); }

void DepthChartWindow::showFoot() {
  setFooter(ui_->Foottextvisible1->isChecked() ? data_.foot : QStringList{});
}

void DepthChartWindow::setData(const DepthChartData& data) {
  data_ = data;
  setPoints(Tmax, data_.tmax);
  setPoints(Tmin, data_.tmin);
  setPoints(TmaxConstraint, data_.tmaxConstraint);
  setPoints(TminConstraint, data_.tminConstraint);
  setPoints(Depth, data_.depth);
  axisX()->setTitleText(data_.bottomTitle);
  axisY()->setTitleText(data_.leftTitle);
  axisY2()->setTitleText(data_.rightTitle);
  showFoot();
  // The depth axis on whole round steps around the points (0..1000 for 13..987).
  double x0 = std::numeric_limits<double>::infinity(), x1 = -x0;
  for (const QList<QPointF>* list :
       {&data_.tmax, &data_.tmin, &data_.tmaxConstraint, &data_.tminConstraint, &data_.depth})
    for (const QPointF& p : *list)
      if (std::isfinite(p.x()) && std::isfinite(p.y())) {
        x0 = std::min(x0, p.x());
        x1 = std::max(x1, p.x());
      }
  if (!std::isfinite(x0)) {
    x0 = 0;
    x1 = 100;
  }
  if (!(x1 > x0)) {
    x0 -= 1;
    x1 += 1;
  }
  // The temperature axis around the limits: a scan point far beyond them (tens or
  // thousands of degrees at the shallowest depths of a heavy load) would squeeze the
  // curves where they meet the limits into flat lines. The axis fits the points up to the
  // gap between the limits (at least 10 degrees) beyond either limit.
  double band0 = std::numeric_limits<double>::quiet_NaN(), band1 = band0;
  if (!data_.tminConstraint.isEmpty() && !data_.tmaxConstraint.isEmpty()) {
    const double low = data_.tminConstraint.first().y(), high = data_.tmaxConstraint.first().y();
    const double margin = std::max(std::fabs(high - low), 10.0);
    band0 = std::min(low, high) - margin;
    band1 = std::max(low, high) + margin;
    // A curve that stays far from the limits at every depth is still shown where it comes
    // nearest to them, with the same margin beyond.
    for (const QList<QPointF>* curve : {&data_.tmin, &data_.tmax}) {
      double nearest = std::numeric_limits<double>::quiet_NaN(), distance = 0;
      for (const QPointF& p : *curve) {
        if (!std::isfinite(p.y())) continue;
        const double d = std::max({band0 - p.y(), p.y() - band1, 0.0});
        if (std::isnan(nearest) || d < distance) nearest = p.y(), distance = d;
      }
      if (std::isnan(nearest) || distance == 0) continue;
      band0 = std::min(band0, nearest - margin);
      band1 = std::max(band1, nearest + margin);
    }
  }
  setYBand(band0, band1);
  const double step = RoundTickStep(x1 - x0);
  setXRange(std::floor(x0 / step + 1e-9) * step, std::ceil(x1 / step - 1e-9) * step);
}

}  // namespace jyx
