/*
 * Builds the monthly base-load and peak-load chart data from the dialog forms and draws it in a
 * chart window as 13 stair points. The Make functions read the forms that LoadChartInput refers to
 * each time they run, so each drawIt shows the forms' values at that moment. drawIt runs on every
 * show, and from showOver when the window is already visible. The constructor adds the series in
 * the order of the BaseSeries or PeakSeries enums, so those enum values are the indexes drawIt
 * fills. showOver and hideEvent move the window's transient parent between the asking dialog and
 * the main window.
 */
#include "charts/loadcharts.h"

#include <QAction>
#include <QChart>
#include <QImage>
#include <QLineSeries>
#include <QMenu>
#include <QPainter>
#include <QPolygonF>
#include <QScreen>
#include <QValueAxis>
#include <QWindow>

#include "document/forms/baseloadformstate.h"
#include "document/forms/peakloadformstate.h"
#include "engine/format.h"
#include "engine/texttables.h"

namespace jyx {

namespace {

QString Q(const std::string& s) { return QString::fromStdString(s); }

// Slots 0 to 11 take MonthName[1] to MonthName[12], since the table is read from index 1. Slot 12
// repeats January as the label of the closing point.
std::array<QString, 13> MonthLabels(const TTextTables& text) {
  std::array<QString, 13> l;
  for (int i = 1; i <= 12; ++i) l[static_cast<std::size_t>(i - 1)] = Q(text.MonthName[i]);
  l[12] = Q(text.MonthName[1]);
  return l;
}

/// Month of point i (0-based, 13 points): December again for the last.
int MonthOfPoint(std::size_t i) { return i < 12 ? static_cast<int>(i) + 1 : 12; }

/// Diamond points on the lines, as the load charts mark their months.
QImage Diamond(const QColor& colour) {
  QImage img(9, 9, QImage::Format_ARGB32_Premultiplied);
  img.fill(Qt::transparent);
  QPainter p(&img);
  p.setRenderHint(QPainter::Antialiasing);
  p.setPen(QPen(Qt::black, 1));
  p.setBrush(colour);
  p.drawPolygon(QPolygonF({{4.5, 0.5}, {8.5, 4.5}, {4.5, 8.5}, {0.5, 4.5}}));
  return img;
}

// Value i sits at x = i + 1, so the 13 values span x 1 to 13, the range drawIt sets.
QList<QPointF> Points(const std::array<double, 13>& v) {
  QList<QPointF> p;
  p.reserve(13);
  for (std::size_t i = 0; i < 13; ++i) p.append({static_cast<double>(i + 1), v[i]});
  return p;
}

}  // namespace

BaseLoadChartData MakeBaseLoadChartData(const LoadChartInput& in) {
  BaseLoadChartData d;
  const TBaseLoadFormState& f = in.base;
  const TBaseLoadFormState& l = f;
  d.caption = Q(in.text.Out(Text::BaseLoad));
  d.axisTitle = Q(in.text.Out(Text::BaseLoad) + " [" + in.units.UnitEnergy + "]");
  for (int i = 0; i < 5; ++i) d.titles[static_cast<std::size_t>(i)] = Q(in.text.Out(Text::Dhw + i));
  d.labels = MonthLabels(in.text);
  for (std::size_t i = 0; i < 13; ++i) {
    const int m = MonthOfPoint(i);
    // DHW is spread evenly: an annual 120 gives 10 at every point, December's repeat included.
    d.dhw[i] = f.AnnDHW / 12;
    d.earth[i] = l.MonthlyGroundLoad[m];
    // A RadioGroup1 of 1 takes the monthly tables as entered. Any other value spreads the annual
    // heat and cool energies by the monthly factors: AnnHeat 100 with a factor of 0.15 gives 15.
    if (f.RadioGroup1 == 1) {
      d.heat[i] = l.MonthlyHeatLoad[m];
      d.cool[i] = -static_cast<double>(l.MonthlyCoolLoad[m]);
    } else {
      d.heat[i] = f.AnnHeat * l.MonthlyHeatFactor[m];
      d.cool[i] = -f.AnnCool * l.MonthlyCoolFactor[m];
    }
    // Cool is already negative here, so the total is DHW plus heat minus the cooling energy: 10 +
    // 15 - 8 gives 17.
    d.total[i] = d.dhw[i] + d.heat[i] + d.cool[i];
  }
  return d;
}

PeakLoadChartData MakePeakLoadChartData(const LoadChartInput& in) {
  PeakLoadChartData d;
  d.caption = Q(in.text.Out(Text::PeakLoad));
  d.axisTitle = Q(in.text.Out(Text::PeakLoad) + " [" + in.units.UnitPeakPower + "]");
  d.titles = {Q(in.text.Out(Text::HeatPeakLoad)), Q(in.text.Out(Text::CoolPeakLoad))};
  d.labels = MonthLabels(in.text);
  for (std::size_t i = 0; i < 13; ++i) {
    const int m = MonthOfPoint(i);
    // Peaks are taken as stored, with cooling kept positive so its area stacks upwards on the heat
    // area.
    d.heat[i] = in.peak.MonthlyHeatPeakLoad[m];
    d.cool[i] = in.peak.MonthlyCoolPeakLoad[m];
  }
  return d;
}

LoadChartWindow::LoadChartWindow(const LoadChartInput& in, bool baseLoad, const Services& services,
                                 ChartContext& charts, QWidget* parent)
    : ChartWindow(services, charts, parent), in_(in), baseLoad_(baseLoad) {
  setObjectName(baseLoad ? "LoadGraphForm" : "PeakGraphForm");
  setWindowTitle(baseLoad ? "Base Load!" : "Peak Load!");
  if (baseLoad) {
    // Series are added in BaseSeries order, so Dhw through Earth are their indexes. The heat area
    // is given Dhw to stack on; the cool area is given none.
    addArea("DHW", Qt::cyan);
    addArea("Heat base load", Qt::red, Dhw);
    addArea("Cool base Load", Qt::blue);
    addSeries("Total base Load", Qt::black);
    addSeries("Earth base Load", Qt::yellow);
    // The two lines are drawn two pixels wide, with a diamond marker at each point filled in the
    // line's own colour.
    for (int i : {Total, Earth}) {
      QLineSeries* l = series(i).drawn;
      l->setLightMarker(Diamond(colour(i)));
      setPenWidth(i, 2);
    }
  } else {
    addArea("Heat peak load", Qt::red);
    addArea("Cool peak Load", Qt::blue, HeatPeak);
  }
  // Every series is drawn as stairs, so each month's value holds until the next point.
  for (int i = 0; i < seriesCount(); ++i) setStairs(i, true);

  addLegendValuesItem(baseLoad);  // "Show baseload values": the base-load chart only
  // Under the chart the legend leaves the months their width, also with the values.
  chart()->legend()->setAlignment(Qt::AlignBottom);
}

LoadChartWindow::~LoadChartWindow() = default;

void LoadChartWindow::showEvent(QShowEvent* e) {
  if (!placed_) {  // at the centre of the screen when first shown
    placed_ = true;
    // Centred on the parent's screen when there is a parent, otherwise on the window's own screen.
    // Only the first show moves the window.
    const QScreen* sc = parentWidget() ? parentWidget()->screen() : screen();
    if (sc) {
      QRect r = frameGeometry();
      r.moveCenter(sc->availableGeometry().center());
      move(r.topLeft());
    }
  }
  ChartWindow::showEvent(e);
  drawIt();
}

void LoadChartWindow::showOver(QWidget* owner) {
  if (isVisible()) drawIt();  // showing draws a hidden one
  QWidget* top = owner ? owner->window() : nullptr;
  if (top && top->windowHandle()) {
    winId();  // the window exists before it is shown, so it is mapped over the dialog
    windowHandle()->setTransientParent(top->windowHandle());
  }
  show();
  // Checked again after show(): if by then the transient parent is not the dialog's window, it is
  // set once more.
  if (top && top->windowHandle() && windowHandle()->transientParent() != top->windowHandle())
    windowHandle()->setTransientParent(top->windowHandle());
  raise();
  activateWindow();
}

void LoadChartWindow::hideEvent(QHideEvent* e) {
  ChartWindow::hideEvent(e);
  // Back under the main window (or on its own) for the next showing.
  if (QWindow* w = windowHandle())
    w->setTransientParent(parentWidget() ? parentWidget()->window()->windowHandle() : nullptr);
}

// Rebuilds the data from the forms on every call. setName walks indexes 0 to 4 (or 0 to 1),
// matching both the order of the titles and the order in which the series were added.
void LoadChartWindow::drawIt() {
  std::array<QString, 13> labels;
  if (baseLoad_) {
    const BaseLoadChartData d = MakeBaseLoadChartData(in_);
    setWindowTitle(d.caption);
    chart()->setTitle(d.caption);
    axisY()->setTitleText(d.axisTitle);
    setPoints(Dhw, Points(d.dhw));
    setPoints(Heat, Points(d.heat));
    setPoints(Cool, Points(d.cool));
    setPoints(Total, Points(d.total));
    setPoints(Earth, Points(d.earth));
    for (int i = 0; i < 5; ++i) setName(i, d.titles[static_cast<std::size_t>(i)]);
    labels = d.labels;
  } else {
    const PeakLoadChartData d = MakePeakLoadChartData(in_);
    setWindowTitle(d.caption);
    chart()->setTitle(d.caption);
    axisY()->setTitleText(d.axisTitle);
    setPoints(HeatPeak, Points(d.heat));
    setPoints(CoolPeak, Points(d.cool));
    for (int i = 0; i < 2; ++i) setName(i, d.titles[static_cast<std::size_t>(i)]);
    labels = d.labels;
  }
  // January to January: the 13th point closes December's step.
  setXRange(1, 13);
  // The labels are kept so that resizeEvent can apply them again at the new width.
  monthLabels_.clear();
  for (std::size_t i = 0; i < 13; ++i) monthLabels_.append({static_cast<double>(i + 1), labels[i]});
  setXLabels(monthLabels_);
}

void LoadChartWindow::resizeEvent(QResizeEvent* e) {
  ChartWindow::resizeEvent(e);
  // As many month labels as the new width shows.
  if (!monthLabels_.isEmpty()) setXLabels(monthLabels_);
}

QStringList LoadChartWindow::legendValueTexts(int i) const {
  // The twelve months (the 13th point repeats December).
  QStringList v = ChartWindow::legendValueTexts(i);
  return v.mid(0, 12);
}

}  // namespace jyx
