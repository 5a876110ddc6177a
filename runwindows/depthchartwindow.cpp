#include "runwindows/depthchartwindow.h"

#include <QApplication>
#include <QBuffer>
#include <QByteArray>
#include <QChart>
#include <QChartView>
#include <QClipboard>
#include <QFileDialog>
#include <QLegend>
#include <QLineSeries>
#include <QLinearGradient>
#include <QScreen>
#include <QValueAxis>
#include <algorithm>
#include <cmath>
#include <string>
#include <string_view>

#include "charts/chartaxes.h"
#include "engine/atomicfile.h"
#include "forms/runwindowforms.h"

namespace jyx {

DepthChartWindow::DepthChartWindow(QWidget* parent)
    : QMainWindow(parent), ui_(std::make_unique<Ui::ChartHTForm>()) {
  ui_->setupUi(this);
  Ui::ChartHTForm& f = *ui_;

  connect(f.copy, &QAction::triggered, this,
          [this] { QApplication::clipboard()->setPixmap(ui_->ChartView->grab()); });
  connect(f.SaveAs1, &QAction::triggered, this, [this] {
    const QString name = QFileDialog::getSaveFileName(this, QString(), QString(),
                                                      QStringLiteral("PNG image (*.png)"));
    if (name.isEmpty()) return;
    QByteArray png;
    QBuffer buffer(&png);
    buffer.open(QIODevice::WriteOnly);
    const bool drawn = ui_->ChartView->grab().save(&buffer, "PNG");
    const std::string error =
        drawn ? WriteFileAtomic(
                    name.toStdString(),
                    std::string_view(png.constData(), static_cast<std::size_t>(png.size())))
              : std::string("the picture cannot be made");
    if (!error.empty() && inform)
      inform(name + QStringLiteral(" could not be written (") + QString::fromStdString(error) +
             QStringLiteral(")."));
  });
  connect(f.Exit1, &QAction::triggered, this, &QWidget::close);
  connect(f.Legendsvisible1, &QAction::toggled, this,
          [this](bool on) { ui_->Chart1->legend()->setVisible(on); });
  connect(f.Foottextvisible1, &QAction::toggled, this,
          [this](bool on) { ui_->Foot->setVisible(on); });
  connect(f.Showgrid1, &QAction::toggled, this, [this](bool on) {
    ui_->AxisBottom->setGridLineVisible(on);
    ui_->AxisLeft->setGridLineVisible(on);
  });
  connect(f.Limitgraph1, &QAction::toggled, this, [this] {
    if (inform) inform(QStringLiteral("Press F10 to update"));
  });
  connect(f.Undozoom1, &QAction::triggered, this, [this] { ui_->Chart1->zoomReset(); });
  connect(f.Blue1, &QAction::toggled, this, [this] { applyBackground(); });
  applyBackground();

  if (const QScreen* screen = QApplication::primaryScreen()) {
    const QSize size = screen->size();
    resize(static_cast<int>(std::nearbyint(size.width() / 2.0)),
           static_cast<int>(std::nearbyint(size.height() / 2.0)));
  }
  setData(data_);
}

DepthChartWindow::~DepthChartWindow() = default;

bool DepthChartWindow::limitGraph() const { return ui_->Limitgraph1->isChecked(); }

void DepthChartWindow::setData(const DepthChartData& data) {
  data_ = data;
  Ui::ChartHTForm& f = *ui_;
  f.Series1->replace(data_.tmax);
  f.Series2->replace(data_.tmin);
  f.Series3->replace(data_.tmaxConstraint);
  f.Series4->replace(data_.tminConstraint);
  f.Series5->replace(data_.depth);
  f.AxisBottom->setTitleText(data_.bottomTitle);
  f.AxisLeft->setTitleText(data_.leftTitle);
  f.Foot->setText(data_.foot.join(QLatin1Char('\n')));
  fitAxes();
}

void DepthChartWindow::fitAxes() {
  double x0 = 0, x1 = 0, y0 = 0, y1 = 0;
  bool any = false;
  for (const QList<QPointF>* list :
       {&data_.tmax, &data_.tmin, &data_.tmaxConstraint, &data_.tminConstraint, &data_.depth}) {
    for (const QPointF& p : *list) {
      if (!std::isfinite(p.x()) || !std::isfinite(p.y())) continue;
      if (!any) {
        x0 = x1 = p.x();
        y0 = y1 = p.y();
        any = true;
      }
      x0 = std::min(x0, p.x());
      x1 = std::max(x1, p.x());
      y0 = std::min(y0, p.y());
      y1 = std::max(y1, p.y());
    }
  }
  if (!any) {
    x0 = 0;
    x1 = 100;
    y0 = 0;
    y1 = 10;
  }
  SetRoundRange(ui_->AxisBottom, x0, x1);
  SetRoundRange(ui_->AxisLeft, y0, y1);
}

void DepthChartWindow::applyBackground() {
  if (ui_->Blue1->isChecked()) {
    QLinearGradient g(0, 0, 0, 1);
    g.setCoordinateMode(QGradient::ObjectBoundingMode);
    g.setColorAt(0, QColor(0xdc, 0xe6, 0xf8));
    g.setColorAt(1, QColor(0x3a, 0x5f, 0xb0));
    ui_->Chart1->setBackgroundBrush(g);
  } else {
    ui_->Chart1->setBackgroundBrush(Qt::white);
  }
}

}  // namespace jyx
