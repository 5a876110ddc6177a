#include "charts/loadcharts.h"

#include <QAreaSeries>
#include <QCategoryAxis>
#include <QChart>
#include <QClipboard>
#include <QGuiApplication>
#include <QLineSeries>
#include <QLinearGradient>
#include <QValueAxis>
#include <algorithm>
#include <limits>

#include "charts/chartaxes.h"
#include "engine/enginestate.h"
#include "engine/format.h"
#include "forms/loadforms.h"

namespace jyx {

namespace {

QString Q(const std::string& s) { return QString::fromStdString(s); }

std::array<QString, 13> MonthLabels(const EngineState& s) {
  std::array<QString, 13> l;
  for (int i = 1; i <= 12; ++i) l[static_cast<std::size_t>(i - 1)] = Q(s.text.MonthName[i]);
  l[12] = Q(s.text.MonthName[1]);
  return l;
}

/// Month of point i (0-based, 13 points): December again for the last.
int MonthOfPoint(std::size_t i) { return i < 12 ? static_cast<int>(i) + 1 : 12; }

std::array<double, 13> Sum(const std::array<double, 13>& a, const std::array<double, 13>& b) {
  std::array<double, 13> r{};
  for (std::size_t i = 0; i < 13; ++i) r[i] = a[i] + b[i];
  return r;
}

QAreaSeries* MakeArea(QChart* chart, const QColor& colour) {
  auto* upper = new QLineSeries(chart);
  auto* lower = new QLineSeries(chart);
  auto* a = new QAreaSeries(upper, lower);
  a->setColor(colour);
  a->setBorderColor(colour.darker());
  chart->addSeries(a);
  return a;
}

QLineSeries* MakeLine(QChart* chart, const QColor& colour) {
  auto* l = new QLineSeries(chart);
  l->setColor(colour);
  l->setPointsVisible(true);
  chart->addSeries(l);
  return l;
}

void SetAxes(QChart* chart, QCategoryAxis*& x, QValueAxis*& y) {
  x = new QCategoryAxis(chart);
  x->setLabelsPosition(QCategoryAxis::AxisLabelsPositionOnValue);
  y = new QValueAxis(chart);
  chart->addAxis(x, Qt::AlignBottom);
  chart->addAxis(y, Qt::AlignLeft);
  for (QAbstractSeries* s : chart->series()) {
    s->attachAxis(x);
    s->attachAxis(y);
  }
}

void SetMonthLabels(QCategoryAxis* x, const std::array<QString, 13>& labels) {
  for (const QString& l : x->categoriesLabels()) x->remove(l);
  // Category labels must differ: the next January carries a trailing blank.
  for (std::size_t i = 0; i < 13; ++i) {
    QString l = labels[i];
    while (x->categoriesLabels().contains(l)) l += QLatin1Char(' ');
    x->append(l, static_cast<double>(i + 1));
  }
  x->setRange(1, 14);
}

void FitValues(QValueAxis* y, std::initializer_list<const QList<QPointF>*> lists) {
  double lo = 0, hi = 0;
  for (const auto* l : lists)
    for (const QPointF& p : *l) {
      lo = std::min(lo, p.y());
      hi = std::max(hi, p.y());
    }
  if (hi <= lo) hi = lo + 1;
  SetRoundRange(y, lo, hi + (hi - lo) * 0.05);
}

}  // namespace

QList<QPointF> StairPoints(const std::array<double, 13>& v) {
  QList<QPointF> p;
  for (std::size_t i = 0; i < 13; ++i) {
    const double x = static_cast<double>(i + 1);
    p.append({x, v[i]});
    if (i < 12) p.append({x + 1, v[i]});
  }
  return p;
}

BaseLoadChartData MakeBaseLoadChartData(const EngineState& s) {
  BaseLoadChartData d;
  const TLoadDesign& l = s.load;
  const TBaseLoadFormState& f = s.win.BaseLoadForm;
  d.caption = Q(s.text.Out(Text::BaseLoad));
  d.axisTitle = Q(s.text.Out(Text::BaseLoad) + " [" + s.units.UnitEnergy + "]");
  for (int i = 0; i < 5; ++i) d.titles[static_cast<std::size_t>(i)] = Q(s.text.Out(Text::Dhw + i));
  d.labels = MonthLabels(s);
  for (std::size_t i = 0; i < 13; ++i) {
    const int m = MonthOfPoint(i);
    d.dhw[i] = f.AnnDHW / 12;
    d.earth[i] = l.MonthlyGroundLoad[m];
    if (l.baseloadenergy_mode) {
      d.heat[i] = l.MonthlyHeatLoad[m];
      d.cool[i] = -static_cast<double>(l.MonthlyCoolLoad[m]);
    } else {
      d.heat[i] = f.AnnHeat * l.MonthlyHeatFactor[m];
      d.cool[i] = -f.AnnCool * l.MonthlyCoolFactor[m];
    }
    d.total[i] = d.dhw[i] + d.heat[i] + d.cool[i];
  }
  return d;
}

PeakLoadChartData MakePeakLoadChartData(const EngineState& s) {
  PeakLoadChartData d;
  d.caption = Q(s.text.Out(Text::PeakLoad));
  d.axisTitle = Q(s.text.Out(Text::PeakLoad) + " [" + s.units.UnitPeakPower + "]");
  d.titles = {Q(s.text.Out(Text::HeatPeakLoad)), Q(s.text.Out(Text::CoolPeakLoad))};
  d.labels = MonthLabels(s);
  for (std::size_t i = 0; i < 13; ++i) {
    const int m = MonthOfPoint(i);
    d.heat[i] = s.load.MonthlyHeatPeakLoad[m];
    d.cool[i] = s.load.MonthlyCoolPeakLoad[m];
  }
  return d;
}

BaseLoadChart::BaseLoadChart(QWidget* parent) : QChartView(new QChart, parent) {
  QChart* c = chart();
  series1_ = MakeArea(c, Qt::cyan);
  series2_ = MakeArea(c, Qt::red);
  series3_ = MakeArea(c, Qt::blue);
  series4_ = MakeLine(c, Qt::black);
  series5_ = MakeLine(c, Qt::yellow);
  SetAxes(c, axisX_, axisY_);
  setRubberBand(QChartView::RectangleRubberBand);
}

void BaseLoadChart::setData(const BaseLoadChartData& d) {
  const std::array<double, 13> zero{};
  const QList<QPointF> dhw = StairPoints(d.dhw), stacked = StairPoints(Sum(d.dhw, d.heat)),
                       cool = StairPoints(d.cool), total = StairPoints(d.total),
                       earth = StairPoints(d.earth), base = StairPoints(zero);
  series1_->lowerSeries()->replace(base);
  series1_->upperSeries()->replace(dhw);
  series2_->lowerSeries()->replace(dhw);
  series2_->upperSeries()->replace(stacked);
  series3_->lowerSeries()->replace(base);
  series3_->upperSeries()->replace(cool);
  series4_->replace(total);
  series5_->replace(earth);
  series1_->setName(d.titles[0]);
  series2_->setName(d.titles[1]);
  series3_->setName(d.titles[2]);
  series4_->setName(d.titles[3]);
  series5_->setName(d.titles[4]);
  chart()->setTitle(d.caption);
  axisY_->setTitleText(d.axisTitle);
  SetMonthLabels(axisX_, d.labels);
  FitValues(axisY_, {&stacked, &cool, &total, &earth, &dhw});
}

PeakLoadChart::PeakLoadChart(QWidget* parent) : QChartView(new QChart, parent) {
  QChart* c = chart();
  series1_ = MakeArea(c, Qt::red);
  series2_ = MakeArea(c, Qt::blue);
  SetAxes(c, axisX_, axisY_);
  setRubberBand(QChartView::RectangleRubberBand);
}

void PeakLoadChart::setData(const PeakLoadChartData& d) {
  const std::array<double, 13> zero{};
  const QList<QPointF> heat = StairPoints(d.heat), stacked = StairPoints(Sum(d.heat, d.cool)),
                       base = StairPoints(zero);
  series1_->lowerSeries()->replace(base);
  series1_->upperSeries()->replace(heat);
  series2_->lowerSeries()->replace(heat);
  series2_->upperSeries()->replace(stacked);
  series1_->setName(d.titles[0]);
  series2_->setName(d.titles[1]);
  chart()->setTitle(d.caption);
  axisY_->setTitleText(d.axisTitle);
  SetMonthLabels(axisX_, d.labels);
  FitValues(axisY_, {&heat, &stacked});
}

struct LoadChartWindow::Menu : Ui::LoadChartForm {};

LoadChartWindow::LoadChartWindow(EngineState& s, bool baseLoad, QWidget* parent)
    : QMainWindow(parent), s_(s), baseLoad_(baseLoad), menu_(std::make_unique<Menu>()) {
  menu_->setupUi(this, baseLoad);
  // A tool window of the main window: kept in front of it, never above other programs,
  // modal dialogs or message boxes.
  setWindowFlags((windowFlags() & ~Qt::WindowType_Mask) | Qt::Tool);
  if (baseLoad)
    setCentralWidget(baseChart_ = new BaseLoadChart(this));
  else
    setCentralWidget(peakChart_ = new PeakLoadChart(this));
  chartView()->setObjectName("Chart1");
  resize(700, 450);
  connect(menu_->CopytoclipboardBMP1, &QAction::triggered, this,
          [this] { QGuiApplication::clipboard()->setPixmap(chartView()->grab()); });
  connect(menu_->Exit1, &QAction::triggered, this, &QWidget::close);
  connect(menu_->Legendsvisible1, &QAction::toggled, this, &LoadChartWindow::setLegendVisible);
  connect(menu_->Showbaseloadvalues1, &QAction::toggled, this, &LoadChartWindow::showValues);
  connect(menu_->Undozoom1, &QAction::triggered, this,
          [this] { chartView()->chart()->zoomReset(); });
  connect(menu_->Blue1, &QAction::toggled, this, &LoadChartWindow::setBluePanel);
  setBluePanel(true);
}

LoadChartWindow::~LoadChartWindow() = default;

QChartView* LoadChartWindow::chartView() const {
  return baseChart_ ? static_cast<QChartView*>(baseChart_) : peakChart_;
}

void LoadChartWindow::showEvent(QShowEvent* e) {
  QMainWindow::showEvent(e);
  drawIt();
}

void LoadChartWindow::drawIt() {
  if (baseChart_) {
    lastBase_ = MakeBaseLoadChartData(s_);
    baseChart_->setData(lastBase_);
    setWindowTitle(lastBase_.caption);
    showValues(menu_->Showbaseloadvalues1->isChecked());
  } else {
    const PeakLoadChartData d = MakePeakLoadChartData(s_);
    peakChart_->setData(d);
    setWindowTitle(d.caption);
  }
}

void LoadChartWindow::setLegendVisible(bool on) {
  chartView()->chart()->legend()->setVisible(on);
  menu_->Showbaseloadvalues1->setEnabled(on);
}

void LoadChartWindow::showValues(bool on) {
  if (!baseChart_) return;
  // Ticked: each legend entry lists the twelve monthly values of its series.
  auto name = [on](const QString& title, const std::array<double, 13>& v) {
    if (!on) return title;
    QStringList parts;
    for (std::size_t i = 0; i < 12; ++i) parts << QString::fromStdString(FormatNumber(v[i], true));
    return title + ": " + parts.join(' ');
  };
  const BaseLoadChartData& d = lastBase_;
  baseChart_->dhwSeries()->setName(name(d.titles[0], d.dhw));
  baseChart_->heatSeries()->setName(name(d.titles[1], d.heat));
  baseChart_->coolSeries()->setName(name(d.titles[2], d.cool));
  baseChart_->totalSeries()->setName(name(d.titles[3], d.total));
  baseChart_->earthSeries()->setName(name(d.titles[4], d.earth));
}

void LoadChartWindow::setBluePanel(bool on) {
  QChart* c = chartView()->chart();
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
