/*
 * Turns the hourly loads a source supplies into a chart series and draws it.
 * MakeHourlyLoadChartData builds the negated per-hour values, the axis titles, the x step and the
 * foot text. HourlyLoadChartWindow::DrawIt calls the source, runs that builder with the period and
 * unit ticked in the Options menu, turns the values into points spaced by the x step and refits
 * the view. Each period or unit menu action redraws through DrawIt. placeBeside moves the window
 * to the right of another window once, keeping it within the screen's width.
 */
#include "charts/hourlychart.h"

#include <QAction>
#include <QScreen>
#include <QValueAxis>
#include <algorithm>
#include <filesystem>
#include <utility>

#include "engine/designdata.h"
#include "engine/format.h"
#include "forms/hourlyforms.h"

namespace jyx {

namespace {

// Hours in a non-leap year; it is also the divisor that turns the HourlyLoad capacity into whole
// years.
constexpr int kHoursPerYear = 8760;

// Keeps only the file name and raises ASCII lowercase letters, leaving other bytes as they are:
// "dir/proj.Dat" gives "PROJ.DAT".
std::string UpperBareName(const std::string& path) {
  std::string n = std::filesystem::path(path).filename().string();
  for (char& c : n)
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
  return n;
}

}  // namespace

HourlyLoadChartData MakeHourlyLoadChartData(const HourlyLoadChartInput& in,
                                            HourlyChartPeriod period, HourlyChartUnit unit) {
  HourlyLoadChartData d;
  const QString power = QString::fromStdString(in.unitPeakPower);
  d.axisY = QStringLiteral("Heat injected to boreholes [%1]").arg(power);
  static const char* const kAxis[4] = {"Years", "Months", "Days", "Hours"};
  // Hours per axis unit, indexed like kAxis by the HourlyChartUnit value: a month counts as 730
  // hours (8760/12). dx is the reciprocal, so with Months, hour 1460 lands at x = 2.
  static const double kPer[4] = {8760, 730, 24, 1};
  const int u = static_cast<int>(unit);
  d.axisX = QString::fromLatin1(kAxis[u]);
  d.dx = 1.0 / kPer[u];
  // Without solving for hours the axis titles are still set, but y and the foot stay empty, so
  // DrawIt draws no points and clears the footer.
  if (!in.solveHours) return d;
  // The years the series was made for: those of the simulation period dialog, as the
  // check before the chart (and the transfer of a run) takes them.
  const int years = std::clamp(in.years, 0, THourArray::high / kHoursPerYear);
  // With 25 years this gives 219000 hours. The first-year and five-year choices replace this count
  // whatever the years are, and the min keeps every choice within THourArray::high.
  int n = kHoursPerYear * years;
  if (period == HourlyChartPeriod::FirstYear) n = kHoursPerYear;
  if (period == HourlyChartPeriod::FirstFiveYears) n = 5 * kHoursPerYear;
  n = std::min(n, THourArray::high);
  // HourlyLoad is held in the display unit of power (W or Btu/h): /1000 gives kW or kBtu/h.
  d.y.resize(static_cast<std::size_t>(n));
  // With n zero both stay at these starting values, so neither foot test below passes.
  float a = -1e20f, b = 1e20f;  // largest and smallest stored value
  const THourlyLoads* hs = in.loads;
  // HourlyLoad is read from index 1 through n while y is 0-based, so hour h goes to y[h-1].
  // Without a loads pointer, every hour counts as zero.
  for (int h = 1; h <= n; ++h) {
    const float v = hs ? hs->HourlyLoad[h] : 0.0f;
    a = std::max(a, v);
    b = std::min(b, v);
    // Negated to show heat injected into the boreholes: a stored 12000 is drawn as -12.
    d.y[static_cast<std::size_t>(h - 1)] = static_cast<float>(-static_cast<double>(v) / 1000);
  }
  d.foot = QString::fromStdString(UpperBareName(in.projectFileName));
  QString extremes;
  const bool moreDigits = in.moreDigits;
  // A positive stored maximum is the largest heat load and is printed negated like the series: a =
  // 8000 gives -8. A negative minimum is the largest cool load and prints positive.
  if (a > 0)
    extremes +=
        QStringLiteral(" max heat load: ") +
        QString::fromStdString(WithDecimalSeparator(
            FormatResult(moreDigits, static_cast<float>(-a / 1000.0)), in.decimalSeparator)) +
        " " + power;
  if (b < 0)
    extremes +=
        QStringLiteral(" max cool load: ") +
        QString::fromStdString(WithDecimalSeparator(
            FormatResult(moreDigits, static_cast<float>(-b / 1000.0)), in.decimalSeparator)) +
        " " + power;
  // The extremes line is added only when at least one extreme was found, so all-zero loads leave
  // the file name alone in the foot.
  if (!extremes.isEmpty()) d.foot += QStringLiteral("\nLoad extremes:") + extremes;
  return d;
}

// Sets up the one "Loads" series as stairs, hides the legend and builds the Options menu. Every
// period and unit action triggers a full redraw, because period() and unit() read the ticks only
// when drawing.
HourlyLoadChartWindow::HourlyLoadChartWindow(Source source, const Services& services,
                                             ChartContext& charts, QWidget* parent)
    : ChartWindow(services, charts, parent),
      source_(std::move(source)),
      menus_(std::make_unique<Ui::HourlyLoadChartMenus>()) {
  setObjectName(QStringLiteral("HourlyLoadForm"));
  setWindowTitle(QStringLiteral("Hourly load profile"));
  action("copy")->setText(QStringLiteral("&Copy to clipboard (SVG)"));
  addSeries(QStringLiteral("Loads"), Qt::black);
  setStairs(0, true);
  action("Legendsvisible1")->setChecked(false);  // legend hidden at first
  menus_->setupUi(optionsMenu(), this);
  Ui::HourlyLoadChartMenus& m = *menus_;
  for (QAction* a : {m.Showsimulationyears1, m.Showfirstyear1, m.Showfirst5years1, m.Useyears1,
                     m.Usemonths1, m.Usedays1, m.Usehours1})
    connect(a, &QAction::triggered, this, [this] { DrawIt(0); });
}

HourlyLoadChartWindow::~HourlyLoadChartWindow() = default;

HourlyChartPeriod HourlyLoadChartWindow::period() const {
  // The checks run in this order, so if several items were ticked the first year would win. With
  // none ticked, the whole simulation period is drawn.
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

// The hour argument is not used. The source is called anew on each drawing; with no source, a
// default-constructed input is used.
void HourlyLoadChartWindow::DrawIt(int) {
  data_ = MakeHourlyLoadChartData(source_ ? source_() : HourlyLoadChartInput{}, period(), unit());
  QList<QPointF> points;
  points.reserve(static_cast<qsizetype>(data_.y.size()));
  for (std::size_t i = 0; i < data_.y.size(); ++i)
    points.append(QPointF(static_cast<double>(i) * data_.dx, data_.y[i]));
  axisX()->setTitleText(data_.axisX);
  axisY()->setTitleText(data_.axisY);
  setFooter(data_.foot.isEmpty() ? QStringList{} : data_.foot.split(QLatin1Char('\n')));
  series(0).points = std::move(points);  // drawn once, by the fit below
  series(0).labels.clear();
  undoZoom();
}

// Only the first call with a non-null window moves this one; every later call leaves the position
// as it is.
void HourlyLoadChartWindow::placeBeside(const QWidget* hourlyWindow) {
  if (placed_ || hourlyWindow == nullptr) return;
  placed_ = true;
  const QRect r = hourlyWindow->frameGeometry();
  int left = r.right() + 10;
  const QScreen* screen = hourlyWindow->screen();
  // Without a screen, a width of 1280 is assumed.
  const int width = screen != nullptr ? screen->availableGeometry().width() : 1280;
  // If the space to the right starts beyond the screen's width, the window is pulled back to 100
  // pixels from that edge.
  if (left > width) left = width - 100;
  // Keep the whole window on the screen: narrower where there is room beside the
  // hourly window, else moved left.
  int w = this->width();
  if (left + w > width) {
    // The window is narrowed only if at least 480 pixels remain. For example, with width 1920,
    // left 1500 and w 600, only 420 remain, so left becomes 1320 instead.
    if (width - left >= 480)
      w = width - left;
    else
      left = std::max(0, width - w);
  }
  move(left, r.top());
  resize(w, r.height());
}

}  // namespace jyx
