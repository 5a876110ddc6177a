#include "charts/hourlychart.h"

#include <QApplication>
#include <QClipboard>
#include <QFileDialog>
#include <QLabel>
#include <QLineSeries>
#include <QPixmap>
#include <QScreen>
#include <QVBoxLayout>
#include <QValueAxis>
#include <algorithm>
#include <cmath>
#include <filesystem>

#include "engine/enginestate.h"
#include "engine/format.h"
#include "forms/hourlyforms.h"
#include "platform/messageservice.h"

namespace jyx {

namespace {

constexpr int kHoursPerYear = 8760;

std::string UpperBareName(const std::string& path) {
  std::string n = std::filesystem::path(path).filename().string();
  for (char& c : n)
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
  return n;
}

}  // namespace

HourlyLoadChartData MakeHourlyLoadChartData(const EngineState& s, HourlyChartPeriod period,
                                            HourlyChartUnit unit) {
  HourlyLoadChartData d;
  const QString power = QString::fromStdString(s.units.UnitPeakPower);
  d.axisY = QStringLiteral("Heat injected to boreholes [%1]").arg(power);
  static const char* const kAxis[4] = {"Years", "Months", "Days", "Hours"};
  static const double kPer[4] = {8760, 730, 24, 1};
  const int u = static_cast<int>(unit);
  d.axisX = QString::fromLatin1(kAxis[u]);
  d.dx = 1.0 / kPer[u];
  if (!s.win.HourlyForm.CB_SolveHours) return d;
  const int years = std::clamp(s.sim.max_number_of_cycles, 0, THourArray::high / kHoursPerYear);
  int n = kHoursPerYear * years;
  if (period == HourlyChartPeriod::FirstYear) n = kHoursPerYear;
  if (period == HourlyChartPeriod::FirstFiveYears) n = 5 * kHoursPerYear;
  n = std::min(n, THourArray::high);
  // HourlyLoad is held in the display unit of power (W or Btu/h): /1000 gives kW or kBtu/h.
  d.y.resize(static_cast<std::size_t>(n));
  float a = -1e20f, b = 1e20f;  // largest and smallest stored value
  for (int h = 1; h <= n; ++h) {
    const float v = s.res.HourlyLoad[h];
    a = std::max(a, v);
    b = std::min(b, v);
    d.y[static_cast<std::size_t>(h - 1)] = static_cast<float>(-static_cast<double>(v) / 1000);
  }
  d.foot = QString::fromStdString(UpperBareName(s.paths.ProjectFileName));
  QString extremes;
  const auto& mf = s.win.MainForm;
  if (a > 0)
    extremes += QStringLiteral(" max heat load: ") +
                QString::fromStdString(FormatResult(mf, static_cast<float>(-a / 1000.0))) + " " +
                power;
  if (b < 0)
    extremes += QStringLiteral(" max cool load: ") +
                QString::fromStdString(FormatResult(mf, static_cast<float>(-b / 1000.0))) + " " +
                power;
  if (!extremes.isEmpty()) d.foot += QStringLiteral("\nLoad extremes:") + extremes;
  return d;
}

std::vector<QPointF> DecimateStairs(const std::vector<float>& y, double dx, std::size_t first,
                                    std::size_t last, int columns) {
  std::vector<QPointF> p;
  if (y.empty() || first > last || first >= y.size()) return p;
  last = std::min(last, y.size() - 1);
  const std::size_t n = last - first + 1;
  const std::size_t cols = static_cast<std::size_t>(std::max(columns, 1));
  if (n <= cols) {
    p.reserve(2 * n);
    for (std::size_t i = first; i <= last; ++i) {
      p.emplace_back(static_cast<double>(i) * dx, y[i]);
      p.emplace_back(static_cast<double>(i + 1) * dx, y[i]);
    }
    return p;
  }
  // Each column: the values of its hours; lowest and highest in the order they occur.
  p.reserve(2 * cols + 2);
  for (std::size_t c = 0; c < cols; ++c) {
    const std::size_t b = first + c * n / cols, e = first + (c + 1) * n / cols;  // [b, e)
    if (b >= e) continue;
    std::size_t lo = b, hi = b;
    for (std::size_t i = b; i < e; ++i) {
      if (y[i] < y[lo]) lo = i;
      if (y[i] > y[hi]) hi = i;
    }
    const double x = static_cast<double>(b) * dx;
    const std::size_t i1 = std::min(lo, hi), i2 = std::max(lo, hi);
    p.emplace_back(x, y[i1]);
    if (i2 != i1) p.emplace_back(x, y[i2]);
  }
  p.emplace_back(static_cast<double>(last + 1) * dx, y[last]);
  return p;
}

// ---------------------------------------------------------------------------------

HourlyLoadChart::HourlyLoadChart(QWidget* parent) : QChartView(new QChart, parent) {
  QChart* c = chart();
  series_ = new QLineSeries(c);
  series_->setName(QStringLiteral("Loads"));
  series_->setPen(QPen(Qt::black, 1));
  c->addSeries(series_);
  axisX_ = new QValueAxis(c);
  axisY_ = new QValueAxis(c);
  c->addAxis(axisX_, Qt::AlignBottom);
  c->addAxis(axisY_, Qt::AlignLeft);
  series_->attachAxis(axisX_);
  series_->attachAxis(axisY_);
  axisX_->setGridLineVisible(false);
  axisY_->setGridLineVisible(false);
  c->legend()->setVisible(false);
  setRubberBand(QChartView::RectangleRubberBand);
  // A zoom shows more detail: the visible hours are drawn anew.
  connect(axisX_, &QValueAxis::rangeChanged, this, [this] { redecimate(); });
}

void HourlyLoadChart::setData(HourlyLoadChartData d) {
  data_ = std::move(d);
  axisX_->setTitleText(data_.axisX);
  axisY_->setTitleText(data_.axisY);
  chart()->zoomReset();
  updating_ = true;
  const double xmax = static_cast<double>(std::max<std::size_t>(data_.y.size(), 1)) * data_.dx;
  axisX_->setRange(0, xmax);
  // Ticks at round values from 0 (1, 2 or 5 times a power of ten, about 5 of them).
  const double raw = xmax / 5, mag = std::pow(10.0, std::floor(std::log10(raw)));
  const double step = raw / mag < 1.5   ? mag
                      : raw / mag < 3.5 ? 2 * mag
                      : raw / mag < 7.5 ? 5 * mag
                                        : 10 * mag;
  axisX_->setTickType(QValueAxis::TicksDynamic);
  axisX_->setTickAnchor(0);
  axisX_->setTickInterval(step);
  axisX_->setLabelFormat(step >= 1 ? QStringLiteral("%.0f") : QStringLiteral("%.2g"));
  if (!data_.y.empty()) {
    const auto [lo, hi] = std::minmax_element(data_.y.begin(), data_.y.end());
    double a = *lo, b = *hi;
    if (a == b) {
      a -= 1;
      b += 1;
    }
    const double pad = (b - a) * 0.05;
    axisY_->setRange(a - pad, b + pad);
    axisY_->applyNiceNumbers();
  } else {
    axisY_->setRange(-1, 1);
  }
  updating_ = false;
  redecimate();
}

void HourlyLoadChart::resizeEvent(QResizeEvent* e) {
  QChartView::resizeEvent(e);
  redecimate();
}

void HourlyLoadChart::redecimate() {
  if (updating_) return;
  if (data_.y.empty()) {
    series_->clear();
    return;
  }
  const double x0 = std::max(0.0, axisX_->min()), x1 = axisX_->max();
  const std::size_t n = data_.y.size();
  const auto first =
      static_cast<std::size_t>(std::clamp(std::floor(x0 / data_.dx), 0.0, double(n - 1)));
  const auto last =
      static_cast<std::size_t>(std::clamp(std::ceil(x1 / data_.dx), 0.0, double(n - 1)));
  const int columns = std::max(1, static_cast<int>(chart()->plotArea().width()));
  const std::vector<QPointF> p = DecimateStairs(data_.y, data_.dx, first, last, columns);
  series_->replace(QList<QPointF>(p.begin(), p.end()));
}

// ---------------------------------------------------------------------------------

HourlyLoadChartWindow::HourlyLoadChartWindow(EngineState& s, QWidget* parent)
    : QMainWindow(parent, Qt::Tool), s_(s), menus_(std::make_unique<Ui::HourlyLoadChartMenus>()) {
  menus_->setupUi(this);
  auto* central = new QWidget(this);
  auto* v = new QVBoxLayout(central);
  chart_ = new HourlyLoadChart(central);
  foot_ = new QLabel(central);
  foot_->setObjectName(QStringLiteral("Foot"));
  foot_->setAlignment(Qt::AlignHCenter);
  v->addWidget(chart_, 1);
  v->addWidget(foot_);
  setCentralWidget(central);
  resize(720, 480);
  chart_->chart()->setBackgroundBrush(QBrush(QColor(0xE0, 0xE8, 0xF8)));

  Ui::HourlyLoadChartMenus& m = *menus_;
  for (QAction* a : {m.Showsimulationyears1, m.Showfirstyear1, m.Showfirst5years1, m.Useyears1,
                     m.Usemonths1, m.Usedays1, m.Usehours1})
    connect(a, &QAction::triggered, this, [this] { DrawIt(0); });
  connect(m.Showgrid1, &QAction::toggled, this, [this](bool on) {
    chart_->axisX()->setGridLineVisible(on);
    chart_->axisY()->setGridLineVisible(on);
  });
  connect(m.Legendsvisible1, &QAction::toggled, this,
          [this](bool on) { chart_->chart()->legend()->setVisible(on); });
  connect(m.Undozoom1, &QAction::triggered, this, [this] { chart_->chart()->zoomReset(); });
  connect(m.Blue1, &QAction::toggled, this, [this](bool on) {
    chart_->chart()->setBackgroundBrush(on ? QBrush(QColor(0xE0, 0xE8, 0xF8)) : QBrush(Qt::white));
  });
  connect(m.Exit1, &QAction::triggered, this, &QWidget::close);
  connect(m.CopytoclipboardBMP1, &QAction::triggered, this, [this] { copyPicture(false); });
  connect(m.CopyEmf, &QAction::triggered, this, [this] { copyPicture(true); });
  connect(m.SaveAs1, &QAction::triggered, this, [this] {
    const QString f = QFileDialog::getSaveFileName(this, QStringLiteral("Save picture"), QString(),
                                                   QStringLiteral("PNG pictures (*.png)"));
    if (!f.isEmpty()) chart_->grab().save(f, "PNG");
  });
}

HourlyLoadChartWindow::~HourlyLoadChartWindow() = default;

HourlyChartPeriod HourlyLoadChartWindow::period() const {
  if (menus_->Showfirstyear1->isChecked()) return HourlyChartPeriod::FirstYear;
  if (menus_->Showfirst5years1->isChecked()) return HourlyChartPeriod::FirstFiveYears;
  return HourlyChartPeriod::SimulationYears;
}

HourlyChartUnit HourlyLoadChartWindow::unit() const {
  if (menus_->Usemonths1->isChecked()) return HourlyChartUnit::Months;
  if (menus_->Usedays1->isChecked()) return HourlyChartUnit::Days;
  if (menus_->Usehours1->isChecked()) return HourlyChartUnit::Hours;
  return HourlyChartUnit::Years;
}

void HourlyLoadChartWindow::DrawIt(int) {
  HourlyLoadChartData d = MakeHourlyLoadChartData(s_, period(), unit());
  foot_->setText(d.foot);
  chart_->setData(std::move(d));
}

void HourlyLoadChartWindow::placeBeside(const QWidget* hourlyWindow) {
  if (placed_ || hourlyWindow == nullptr) return;
  placed_ = true;
  const QRect r = hourlyWindow->frameGeometry();
  int left = r.right() + 10;
  const QScreen* screen = hourlyWindow->screen();
  const int width = screen != nullptr ? screen->availableGeometry().width() : 1280;
  if (left > width) left = width - 100;
  // Keep the whole window on the screen: narrower where there is room beside the
  // hourly window, else moved left.
  int w = this->width();
  if (left + w > width) {
    if (width - left >= 480)
      w = width - left;
    else
      left = std::max(0, width - w);
  }
  move(left, r.top());
  resize(w, r.height());
}

void HourlyLoadChartWindow::copyPicture(bool askWhenLarge) {
  const std::size_t points = chart_->data().y.size();
  if (askWhenLarge && points > 1000) {
    const std::string text =
        "There are " + std::to_string(points) +
        " values and the amount of data copied will be large. If you copy this image into e.g. "
        "Word there might be a problem with slow handling.\n\rConsider instead to copy to BMP "
        "format. Do you really want to continue to copy image in EMF format?";
    if (MessageService::instance().show(MsgKind::Confirmation, MsgButtons::YesNo, text) ==
        MsgAnswer::No)
      return;
  }
  QApplication::clipboard()->setPixmap(chart_->grab());
}

}  // namespace jyx
