#include "charts/loadcalccharts.h"

#include <QChart>
#include <QChartView>
#include <QClipboard>
#include <QGuiApplication>
#include <QLineSeries>
#include <QPageSetupDialog>
#include <QPainter>
#include <QPrintPreviewDialog>
#include <QPrinter>
#include <QScreen>
#include <QValueAxis>
#include <algorithm>

#include "forms/studyforms.h"
#include "platform/filedialogs.h"
#include "platform/messageservice.h"

namespace jyx {

namespace {
struct KindRow {
  const char* caption;
  int left, top;
  int series;
  const char* leftTitle;
  const char* bottomTitle;
};
KindRow RowOf(LoadCalcChartWindow::Kind k) {
  switch (k) {
    case LoadCalcChartWindow::Kind::Temperature:
      return {"T_out", 700, 100, 1, "Temp", "Hours"};
    case LoadCalcChartWindow::Kind::Load:
      return {"Load", 700, 500, 1, "Load [kW]", "Hours"};
    case LoadCalcChartWindow::Kind::Duration:
      break;
  }
  return {"T_out/hours", 150, 100, 2, "Temp", "Hours"};
}
}  // namespace

LoadCalcChartWindow::LoadCalcChartWindow(Kind kind, QWidget* parent)
    : QMainWindow(parent), kind_(kind), menu_(std::make_unique<Ui::LoadCalcChartForm>()) {
  const KindRow row = RowOf(kind);
  setObjectName(kind == Kind::Temperature ? "GraphForm3"
                : kind == Kind::Load      ? "GraphForm4"
                                          : "GraphForm5");
  setWindowTitle(row.caption);
  // In front of the main window, never above other programs or message boxes.
  setWindowFlags((windowFlags() & ~Qt::WindowType_Mask) | Qt::Tool);
  menu_->setupUi(this);
  auto* chart = new QChart;
  chart->legend()->hide();
  chart->setBackgroundBrush(Qt::white);
  auto* x = new QValueAxis;
  auto* y = new QValueAxis;
  chart->addAxis(x, Qt::AlignBottom);
  chart->addAxis(y, Qt::AlignLeft);
  for (int i = 0; i < row.series; ++i) {
    auto* s = new QLineSeries;
    s->setName(i == 0 ? (kind == Kind::Duration ? "Hours at or below" : row.caption)
                      : "Hours at or above");
    if (i == 1) s->setColor(Qt::blue);
    chart->addSeries(s);
    s->attachAxis(x);
    s->attachAxis(y);
    series_.push_back(s);
  }
  view_ = new QChartView(chart, this);
  view_->setObjectName("Chart1");
  view_->setRenderHint(QPainter::Antialiasing);
  view_->setRubberBand(QChartView::RectangleRubberBand);
  setCentralWidget(view_);
  resize(500, 340);
  // The window's place, moved in where the screen is too small to hold it there.
  QPoint at(row.left, row.top);
  if (const QScreen* sc = QGuiApplication::primaryScreen()) {
    const QRect r = sc->availableGeometry();
    at.setX(std::max(r.left(), std::min(at.x(), r.right() - width() - 10)));
    at.setY(std::max(r.top(), std::min(at.y(), r.bottom() - height() - 40)));
  }
  move(at);
  rescale();

  connect(menu_->copy, &QAction::triggered, this,
          [this] { QGuiApplication::clipboard()->setPixmap(view_->grab()); });
  connect(menu_->SaveAs1, &QAction::triggered, this, [this] {
    const std::string path = FileDialogService::instance().saveFile(
        this, {"Save chart", "PNG pictures (*.png)", "png", {}});
    if (path.empty()) return;
    if (!view_->grab().save(QString::fromStdString(path), "PNG"))
      MessageService::instance().show(MsgKind::Warning, MsgButtons::Ok, "Could not write " + path);
  });
  connect(menu_->Print1, &QAction::triggered, this, [this] {
    if (!printer_) printer_ = std::make_unique<QPrinter>();
    QPrintPreviewDialog preview(printer_.get(), this);
    connect(&preview, &QPrintPreviewDialog::paintRequested, this, [this](QPrinter* p) {
      QPainter painter(p);
      view_->render(&painter);
    });
    preview.exec();
  });
  connect(menu_->PrintSetup1, &QAction::triggered, this, [this] {
    if (!printer_) printer_ = std::make_unique<QPrinter>();
    QPageSetupDialog(printer_.get(), this).exec();
  });
  connect(menu_->Exit1, &QAction::triggered, this, &QWidget::close);
  connect(menu_->ShowPercent, &QAction::triggered, this, &LoadCalcChartWindow::drawIt);
  connect(menu_->Legendsvisible1, &QAction::triggered, this,
          [this](bool on) { view_->chart()->legend()->setVisible(on); });
  connect(menu_->Undozoom1, &QAction::triggered, this, [this] { view_->chart()->zoomReset(); });
  connect(menu_->Blue1, &QAction::toggled, this, &LoadCalcChartWindow::setBluePanel);
  drawIt();
}

LoadCalcChartWindow::~LoadCalcChartWindow() = default;

int LoadCalcChartWindow::seriesCount() const { return static_cast<int>(series_.size()); }

QLineSeries* LoadCalcChartWindow::series(int i) const { return series_.value(i); }

void LoadCalcChartWindow::setPoints(int i, QList<QPointF> points) {
  if (i < 0 || i >= series_.size()) return;
  std::stable_sort(points.begin(), points.end(),
                   [](const QPointF& a, const QPointF& b) { return a.x() < b.x(); });
  series_[i]->replace(points);
  rescale();
}

void LoadCalcChartWindow::rescale() {
  double x0 = 0, x1 = 1, y0 = 0, y1 = 1;
  bool any = false;
  for (QLineSeries* s : series_)
    for (const QPointF& p : s->points()) {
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
  if (x1 <= x0) x1 = x0 + 1;
  if (y1 <= y0) y1 = y0 + 1;
  const auto axes = view_->chart()->axes();
  for (QAbstractAxis* a : axes) {
    auto* v = qobject_cast<QValueAxis*>(a);
    if (!v) continue;
    if (a->alignment() == Qt::AlignBottom)
      v->setRange(x0, x1);
    else
      v->setRange(y0, y1);
    v->applyNiceNumbers();
  }
}

void LoadCalcChartWindow::showEvent(QShowEvent* e) {
  QMainWindow::showEvent(e);
  drawIt();
}

void LoadCalcChartWindow::drawIt() {
  view_->chart()->zoomReset();
  const KindRow row = RowOf(kind_);
  for (QAbstractAxis* a : view_->chart()->axes())
    a->setTitleText(a->alignment() == Qt::AlignBottom ? row.bottomTitle : row.leftTitle);
}

void LoadCalcChartWindow::setBluePanel(bool on) {
  QChart* c = view_->chart();
  if (on) {
    QLinearGradient g(0, 0, 0, 1);
    g.setCoordinateMode(QGradient::ObjectBoundingMode);
    g.setColorAt(0, QColor(255, 255, 255));
    g.setColorAt(1, QColor(160, 190, 235));
    c->setBackgroundBrush(g);
  } else {
    c->setBackgroundBrush(Qt::white);
  }
}

}  // namespace jyx
