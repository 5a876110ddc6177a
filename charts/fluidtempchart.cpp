/*
 * Turns a kept run's results into chart contents in display units and hands them to two chart
 * windows. FillFluidTempChartData takes one of two paths: hourly, giving Tf, inlet, outlet and
 * extraction per hour plus the extremes of the final 8760 hours; or monthly, giving Tf, the peak
 * temperatures, each year's base and peak extremes and extraction. Both paths end by building the
 * three-line footer. FluidTempChartWindow keeps its run in run_ and its options in opt_. Its menu
 * actions change opt_ and call redraw, which draws only after drawIt has drawn results;
 * clearCurves drops the run. LastYearChartWindow draws the twelve months of the final year from
 * MakeLastYearChartData.
 */
#include "charts/fluidtempchart.h"

#include <QAction>
#include <QActionGroup>
#include <QMenu>
#include <QValueAxis>
#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/format.h"
#include "engine/keptrun.h"

namespace jyx {

namespace {

QString Q(const std::string& s) { return QString::fromStdString(s); }

// Keeps what follows the last slash or backslash, upper-cased; "dir/a.dat" gives "A.DAT", and a
// name with no separator is taken whole.
QString FileNameUpper(const std::string& path) {
  const std::size_t cut = path.find_last_of("/\\");
  return Q(cut == std::string::npos ? path : path.substr(cut + 1)).toUpper();
}

// Only space characters are removed; tabs and other whitespace stay.
QString NoBlanks(const std::string& s) {
  QString r = Q(s);
  r.remove(QLatin1Char(' '));
  return r;
}

/// Simulated years of the run as the result arrays can hold them: 1 .. 100.
int Years(const KeptRun& k) {
  // The upper bound keeps 12 * Years at least 12 below TMonthlyTfArray::high, so the closing
  // point's read of MonthlyTf[12 * N] stays inside the array.
  return std::clamp<int>(k.design.sim.max_number_of_cycles, 1, (TMonthlyTfArray::high) / 12 - 1);
}

/// The footer of the run k: its project, configuration, spacing and depth, and the last
/// year's extremes, in the units and digits it ran with.
QStringList Footer(const KeptRun& k, bool hourly, double mn, double mx) {
  const TBoreholeDesign& bh = k.design.bh;
  const units::System m = DisplayUnits(k.opt);
  const bool moreDigits = k.opt.MoreDigits;
  // Numbers with the decimal separator of the report.
  auto R = [&](float v) {
    return Q(WithDecimalSeparator(FormatResult(moreDigits, v), k.numbers.DecimalSeparator));
  };
  const QString len = Q(k.units.UnitLength);
  // The configuration heading loses its spaces and is followed by the record number and the quoted
  // configuration name.
  QString conf = NoBlanks(k.text.Out(Text::Configuration)) + " " + QString::number(bh.RecNum) +
                 " (\"" + Q(bh.ConfigName) + "\")";
  // The spacing B is written only for a configuration with a positive record number; the depth D
  // is always written.
  if (bh.RecNum > 0) conf += ", B: " + R(ToDisplayLength(m, bh.B)) + " " + len + " ";
  conf += ", D: " + R(ToDisplayLength(m, bh.BHDepth)) + " " + len + " ";
  const QString unit = Q(k.units.UnitTemp);
  return {
      (hourly ? QStringLiteral("Hourly simulation: ") : QStringLiteral("Monthly simulation: ")) +
          FileNameUpper(k.paths.ProjectFileName),
      conf,
      "Fluid temperatures for last year: min: " + R(static_cast<float>(mn)) + unit +
          " max: " + R(static_cast<float>(mx)) + unit + " "};
}

}  // namespace

QString ExtractionTitle(const TTextTables& text, const TUnitLabels& units) {
  // The whole heading is lower-cased and then only its first letter raised; an empty heading
  // leaves just " [unit]".
  QString rate = Q(text.Out(Text::SpecificRateHeading)).toLower();
  if (!rate.isEmpty()) rate[0] = rate[0].toUpper();
  return rate + " [" + Q(units.UnitSpecRate) + "]";
}

// Month m begins m - 1 months in, at 730 hours or 730 / 24 days per month; m = 13 gives 1 year, 12
// months, 365 days or 8760 hours.
double MonthX(int m, AxisUnit unit) {
  const double v = m - 1;
  switch (unit) {
    case AxisUnit::Years:
      return v / 12;
    case AxisUnit::Months:
      return v;
    case AxisUnit::Days:
      return 730 * v / 24;
    case AxisUnit::Hours:
      return 730 * v;
  }
  // Reached only for a value outside the four enumerators; it falls back to months.
  return v;
}

// Uses the scale of MonthX: 8760 hours a year, 730 a month, 24 a day; h = 8760 gives 1, 12, 365 or
// 8760.
double HourX(double h, AxisUnit unit) {
  switch (unit) {
    case AxisUnit::Years:
      return h / 8760;
    case AxisUnit::Months:
      return h / 730;
    case AxisUnit::Days:
      return h / 24;
    case AxisUnit::Hours:
      return h;
  }
  return h;
}

FluidTempChartData MakeFluidTempChartData(const KeptRun& run, const FluidTempChartOptions& o) {
  // A fresh value, so no hourly buffers are reused.
  FluidTempChartData d;
  FillFluidTempChartData(run, o, d);
  return d;
}

void FillFluidTempChartData(const KeptRun& run, const FluidTempChartOptions& o,
                            FluidTempChartData& into) {
  // The hourly buffers of the last drawing are written over: a hundred years of hours
  // is tens of megabytes, and fresh memory costs more to touch than to fill.
  FluidTempChartData old = std::move(into);
  // Every field starts at its default, and only the moved-out old copy keeps the previous buffers.
  into = FluidTempChartData{};
  FluidTempChartData& d = into;
  const units::System mf = DisplayUnits(run.opt);
  const TSimResults& r = run.result.res;
  auto T = [&mf](float c) { return static_cast<double>(ToDisplayTemperature(mf, c)); };
  auto P = [&mf](float q) { return static_cast<double>(ToDisplayLinearPower(mf, q)); };
  const int N = Years(run);
  // An hourly run without ready hourly results or without an hourly buffer falls through to the
  // monthly path.
  d.hourly = run.result.rv.SimKind == 2 && r.HourlyResultsReady && r.hoursIfAny() != nullptr;

  d.peakHeatTitle = Q(run.text.Out(Text::PeakHeatLoad));
  d.peakCoolTitle = Q(run.text.Out(Text::PeakCoolLoad));
  // One name in the legend and in "Edit chart", whatever the kind of run.
  d.baseMaxTitle = Q(run.text.Out(Text::BaseMax));
  d.baseMinTitle = Q(run.text.Out(Text::BaseMin));
  d.peakMaxTitle = Q(run.text.Out(Text::PeakMax));
  d.peakMinTitle = Q(run.text.Out(Text::PeakMin));
  d.leftTitle = Q(run.text.Out(Text::FluidTemperature)) + " [" + Q(run.units.UnitTemp) + "]";
  d.rightTitle = ExtractionTitle(run.text, run.units);
  static const char* const kUnits[] = {"Years", "Months", "Days", "Hours"};
  // kUnits follows the enumerators' order 0..3, so the cast indexes it directly.
  d.bottomTitle = kUnits[static_cast<int>(o.unit)];

  const double nan = std::numeric_limits<double>::quiet_NaN();
  // NaN means no fixed bottom axis; only lastYearOnly sets a range.
  d.axisLo = d.axisHi = nan;
  // The range covers year N only; for N = 25 in months it is 288..300, and in hours it is
  // 210240..218999, since the last hour index is 8760 * N - 1.
  if (o.lastYearOnly) {
    switch (o.unit) {
      case AxisUnit::Years:
        d.axisLo = N - 1, d.axisHi = N;
        break;
      case AxisUnit::Months:
        d.axisLo = 12.0 * N - 12, d.axisHi = 12.0 * N;
        break;
      case AxisUnit::Days:
        d.axisLo = 365.0 * N - 365, d.axisHi = 365.0 * N;
        break;
      case AxisUnit::Hours:
        d.axisLo = 8760.0 * N - 8760, d.axisHi = 8760.0 * N - 1;
        break;
    }
  }

  if (d.hourly) {
    const int hi = THourArray::high;
    // Both ends are held inside the hour array, so the loop below never reads past it.
    const int b = std::clamp<int>(r.BeginHour, 0, hi), e = std::clamp<int>(r.EndHour, 0, hi);
    // Inlet and outlet differ from the mean by half the rise of the flow; no flow, no rise.
    const double flow = static_cast<double>(run.design.bh.FlowPerBorehole) *
                        run.design.fluid.hc_heatcap * run.design.fluid.hc_dens;
    // k is half the depth over the flow's heat capacity; with SimDepth 100 and flow 2000, k =
    // 0.025, so q = 20 puts inlet and outlet 0.5 above and below Tf. A zero or non-finite flow
    // gives k = 0, and all three curves coincide.
    const double k = flow > 0 && std::isfinite(flow) ? 0.5 * run.result.rv.SimDepth / flow : 0.0;
    // An end before the begin gives no points; the loop then never runs and no extremes are found.
    const qsizetype n = e >= b ? e - b + 1 : 0;
    // Written in place: appending point by point costs more than the rest together.
    d.tf.points = std::move(old.tf.points);
    d.tfIn.points = std::move(old.tfIn.points);
    d.tfOut.points = std::move(old.tfOut.points);
    d.extraction.points = std::move(old.extraction.points);
    // resize keeps the capacity moved in from the last drawing, so only the element count changes.
    for (SeriesPoints* sp : {&d.tf, &d.tfIn, &d.tfOut, &d.extraction}) sp->points.resize(n);
    QPointF *pTf = d.tf.points.data(), *pIn = d.tfIn.points.data(), *pOut = d.tfOut.points.data(),
            *pQ = d.extraction.points.data();
    double mn = 1e20, mx = -1e20;
    const THourlyResults& hs = *r.hoursIfAny();  // present: the hourly run filled it
    for (int h = b; h <= e; ++h) {
      const float tf = hs.HourlyTf[h];
      // The load of hour h is read at index h + 1, capped at the array's last index.
      const float q = hs.LoadPerMetre[std::min(h + 1, hi)];
      const double x = HourX(h, o.unit);
      const qsizetype j = h - b;
      pQ[j] = {x, P(q)};
      pTf[j] = {x, T(tf)};
      pIn[j] = {x, T(static_cast<float>(tf + k * q))};
      pOut[j] = {x, T(static_cast<float>(tf - k * q))};
      // The last year: exactly the 8760 hours ending at EndHour, from the first hour of
      // operation.
      if (h > e - 8760 && h >= 730 * (run.design.sim.start_month - 1)) {
        if (tf > mx) mx = tf;
        if (tf < mn) mn = tf;
      }
    }
    // mn <= mx only when at least one hour passed the test above; otherwise both extremes are
    // reported as 0.
    d.hourlyExtremesFound = mn <= mx;
    d.lastMin = d.hourlyExtremesFound ? T(static_cast<float>(mn)) : 0;
    d.lastMax = d.hourlyExtremesFound ? T(static_cast<float>(mx)) : 0;
    d.footer = Footer(run, true, d.lastMin, d.lastMax);
    return;
  }

  const bool labels = o.unit == AxisUnit::Months && o.monthLabels;
  // The first year drawn is held within 0 .. N - 1, so the year loop always runs at least once.
  const int first = std::clamp<int>(run.result.rv.StartYearIndex, 0, N - 1);
  double bmax = -1e10, bmin = 1e10, pmax = -1e10, pmin = 1e10;
  double xbmax = 0, xbmin = 0, xpmax = 0, xpmin = 0;
  float lastMin = 0, lastMax = 0;
  // Each year resets its extremes; month index m = 12 * t + u, so t = 0 and u = 1 gives month 1.
  for (int t = first; t < N; ++t) {
    bmax = pmax = -1e10;
    bmin = pmin = 1e10;
    for (int u = 1; u <= 12; ++u) {
      const int m = 12 * t + u;
      const float tf = r.MonthlyTf[m];
      const double x = MonthX(m, o.unit);
      // The peak offsets are indexed by calendar month u and are the same for every year.
      const float cool = tf + r.PeakCoolDT[u], heat = tf - r.PeakHeatDT[u];
      // A month before the start of operation has no load and no peak: no extreme.
      if (m > 12 || m >= run.design.sim.start_month) {
        // The >= and <= comparisons move an extreme's x to the later month on a tie.
        if (tf >= bmax) bmax = tf, xbmax = x;
        if (tf <= bmin) bmin = tf, xbmin = x;
        if (cool >= pmax) pmax = cool, xpmax = x;
        if (heat <= pmin) pmin = heat, xpmin = x;
      }
      d.tf.points.append({x, T(tf)});
      // January carries the year index, such as "[3]: " followed by month 1's name; other months
      // carry only their name.
      if (labels)
        d.tf.labels.append(u == 1 ? "[" + QString::number(t) + "]: " + Q(run.text.MonthName[1])
                                  : Q(run.text.MonthName[u]));
      // The peak curves start one month before start_month, so their first step leads into the
      // first month of operation.
      if (m >= run.design.sim.start_month - 1) {
        d.peakHeat.points.append({x, T(heat)});
        d.peakCool.points.append({x, T(cool)});
      }
      // Months before operation start draw zero extraction.
      d.extraction.points.append({x, m < run.design.sim.start_month ? 0.0 : P(r.LoadPerMetre[u])});
    }
    // The footer's extremes are the peak ones when peak loads are included, else the base ones.
    if (t == N - 1) {
      lastMin = static_cast<float>(run.design.sim.include_peak_load ? pmin : bmin);
      lastMax = static_cast<float>(run.design.sim.include_peak_load ? pmax : bmax);
    }
    // The first year drawn adds no extreme point; each later year's point sits at the month where
    // its extreme fell.
    if (t > first) {
      d.baseMax.points.append({xbmax, T(static_cast<float>(bmax))});
      d.baseMin.points.append({xbmin, T(static_cast<float>(bmin))});
      d.peakMax.points.append({xpmax, T(static_cast<float>(pmax))});
      d.peakMin.points.append({xpmin, T(static_cast<float>(pmin))});
    }
  }
  // Closing points at the end of the period, so the last month is a full step.
  const int last = 12 * N;
  // xe is the end of month 12 * N; for N = 25 in years it is 25.0.
  const double xe = MonthX(last + 1, o.unit);
  const float tfe = r.MonthlyTf[last];
  d.tf.points.append({xe, T(tfe)});
  if (labels) d.tf.labels.append(Q(run.text.MonthName[1]));
  // The extreme series close with the values of the last year from the loop.
  d.baseMax.points.append({xe, T(static_cast<float>(bmax))});
  d.baseMin.points.append({xe, T(static_cast<float>(bmin))});
  d.peakMax.points.append({xe, T(static_cast<float>(pmax))});
  d.peakMin.points.append({xe, T(static_cast<float>(pmin))});
  // The peak curves close with December's offsets.
  d.peakHeat.points.append({xe, T(tfe - r.PeakHeatDT[12])});
  d.peakCool.points.append({xe, T(tfe + r.PeakCoolDT[12])});
  // Extraction repeats its last value, so its final step runs to the end.
  d.extraction.points.append(
      {xe, d.extraction.points.isEmpty() ? 0.0 : d.extraction.points.back().y()});
  d.lastMin = T(lastMin);
  d.lastMax = T(lastMax);
  d.footer = Footer(run, false, d.lastMin, d.lastMax);
}

FluidTempChartWindow::FluidTempChartWindow(const TTextTables& text, const TUnitLabels& units,
                                           const Services& services, ChartContext& charts,
                                           QWidget* parent)
    : ChartWindow(services, charts, parent) {
  setObjectName("MinMaxTempForm");
  setWindowTitle("Plot fluid temperatures");
  const QColor footerColour(64, 0, 64);
  // Series are added in the order of Index, which the other methods use as series numbers.
  addSeries("Tf", Qt::black);
  addSeries("Peak heat load", Qt::red);
  addSeries("Peak cool load", Qt::blue);
  addSeries("Base max", Qt::black);
  addSeries("Base min", footerColour);
  addSeries("Peak max", Qt::blue);
  addSeries("Peak min", Qt::red);
  addSeries("Tf_in", QColor(200, 60, 0));
  addSeries("Tf_out", Qt::blue);
  addSeries(ExtractionTitle(text, units), QColor(0, 128, 0), true, Qt::DashLine);
  // At first only Tf and the two peak curves are shown.
  for (int i : {BaseMax, BaseMin, PeakMax, PeakMin, TfIn, TfOut, Extraction}) setActive(i, false);
  // Inlet and outlet stay out of the legend until an hourly drawing puts them in.
  for (int i : {TfIn, TfOut}) setInLegend(i, false);
  axisY2()->setReverse(true);
  addLegendValuesItem(false);  // hidden: the legend lists the series

  // The actions' object names are what action() looks up in syncMenu and setUnit.
  QMenu* o = optionsMenu();
  o->addSeparator();
  QAction* stairs = o->addAction("Line mode stairs");
  stairs->setObjectName("Linemodestairs1");
  stairs->setCheckable(true);
  stairs->setChecked(true);
  connect(stairs, &QAction::toggled, this, &FluidTempChartWindow::setStairsMode);
  auto* thick = new QActionGroup(this);
  for (int w = 1; w <= 3; ++w) {
    QAction* a = o->addAction("Line thickness " + QString::number(w));
    a->setObjectName("Linethickness" + QString::number(w));
    a->setCheckable(true);
    a->setChecked(w == 1);
    thick->addAction(a);
    connect(a, &QAction::triggered, this, [this, w] { setThickness(w); });
  }
  o->addSeparator();
  auto* unitGroup = new QActionGroup(this);
  static const char* const kNames[] = {"Useyears1", "Usemonths1", "Usedays1", "Usehours1"};
  static const char* const kTexts[] = {"Use years", "Use months", "Use days", "Use hours"};
  for (int u = 0; u < 4; ++u) {
    QAction* a = o->addAction(kTexts[u]);
    a->setObjectName(kNames[u]);
    a->setCheckable(true);
    // Years is checked first, matching the default unit in opt_.
    a->setChecked(u == 0);
    unitGroup->addAction(a);
    connect(a, &QAction::triggered, this, [this, u] { setUnit(static_cast<AxisUnit>(u)); });
  }
  QAction* lab = o->addAction("Text labels for months (for Tf monthly calculations)");
  lab->setObjectName("Textlabels1");
  lab->setCheckable(true);
  lab->setChecked(true);
  connect(lab, &QAction::toggled, this, [this](bool on) {
    opt_.monthLabels = on;
    redraw();
  });
  o->addSeparator();
  // The asterisk marks the range in force; syncMenu moves it between the two entries.
  QAction* all = o->addAction("*All years");
  all->setObjectName("Allyears1");
  connect(all, &QAction::triggered, this, [this] { setLastYearOnly(false); });
  QAction* lastYear = o->addAction("Last year");
  lastYear->setObjectName("Lastyear1");
  connect(lastYear, &QAction::triggered, this, [this] { setLastYearOnly(true); });
  syncMenu();
}

void FluidTempChartWindow::syncMenu() {
  // Month text labels apply only with months on the bottom axis.
  action("Textlabels1")->setEnabled(opt_.unit == AxisUnit::Months);
  action("Allyears1")->setText(opt_.lastYearOnly ? "All years" : "*All years");
  action("Lastyear1")->setText(opt_.lastYearOnly ? "*Last year" : "Last year");
}

void FluidTempChartWindow::setUnit(AxisUnit u) {
  opt_.unit = u;
  // These names must match the constructor's, in enumerator order.
  static const char* const kNames[] = {"Useyears1", "Usemonths1", "Usedays1", "Usehours1"};
  // Checking the action keeps the menu in step when the unit is set from code.
  action(kNames[static_cast<int>(u)])->setChecked(true);
  syncMenu();
  redraw();
}

void FluidTempChartWindow::setLastYearOnly(bool on) {
  opt_.lastYearOnly = on;
  syncMenu();
  redraw();
}

void FluidTempChartWindow::setStairsMode(bool on) {
  stairs_ = on;
  // Only these six series become stairs; the yearly extremes stay plain lines. No redraw follows,
  // and drawIt applies stairs_ again.
  for (int i : {Tf, Extraction, TfIn, TfOut, PeakHeat, PeakCool}) setStairs(i, on);
}

void FluidTempChartWindow::setThickness(int thickness) {
  // Thickness 1..3 becomes line width 0..2.
  setLineWidth(std::clamp(thickness, 1, 3) - 1);  // 0 draws one pixel
}

void FluidTempChartWindow::redraw() {
  // Before a first drawing or after clearCurves, option changes only update opt_ and the menu.
  if (drawn_) drawIt(0);
}

void FluidTempChartWindow::clearCurves() {
  drawn_ = false;
  run_.reset();
  // Each series is emptied by index over all Count series.
  for (int i = 0; i < Count; ++i) setPoints(i, {});
  setXLabels({});
  setFooter({});
}

void FluidTempChartWindow::drawIt(int /*thisHour*/) {
  // The chart draws the run it was handed, with the design it ran on; after New or Open
  // there is none.
  if (!run_) {
    clearCurves();
    return;
  }
  const KeptRun& run = *run_;
  drawn_ = true;
  for (int i = 0; i < Count; ++i) series(i).points = {};  // the buffers are reused below
  // data_ gives up its hourly buffers to the new fill, so repeated drawings reuse them.
  FillFluidTempChartData(run, opt_, data_);
  const FluidTempChartData& d = data_;
  const bool h = d.hourly;
  // Inlet and outlet are listed only for hourly runs; the peak and extreme series only for monthly
  // runs.
  for (int i : {TfIn, TfOut}) setInLegend(i, h);
  for (int i : {PeakHeat, PeakCool, BaseMax, BaseMin, PeakMax, PeakMin}) setInLegend(i, !h);
  setName(PeakHeat, d.peakHeatTitle);
  setName(PeakCool, d.peakCoolTitle);
  setName(BaseMax, d.baseMaxTitle);
  setName(BaseMin, d.baseMinTitle);
  setName(PeakMax, d.peakMaxTitle);
  setName(PeakMin, d.peakMinTitle);
  setName(Extraction, d.rightTitle);
  // The pointers follow Index order, so all[i] feeds series(i).
  const SeriesPoints* all[Count] = {&d.tf,      &d.peakHeat,  &d.peakCool, &d.baseMax,
                                    &d.baseMin, &d.peakMax,   &d.peakMin,  &d.tfIn,
                                    &d.tfOut,   &d.extraction};
  // Stairs set before the points so each series is drawn once.
  for (int i = 0; i < Count; ++i) {
    // The same six series that setStairsMode switches.
    const bool st = stairs_ && (i == Tf || i == Extraction || i == TfIn || i == TfOut ||
                                i == PeakHeat || i == PeakCool);
    series(i).stairs = st;
    series(i).points = all[i]->points;
    series(i).labels = all[i]->labels;
  }
  axisY()->setTitleText(d.leftTitle);
  axisY2()->setTitleText(d.rightTitle);
  axisX()->setTitleText(d.bottomTitle);
  QList<QPair<double, QString>> labels;
  // Month labels go on the axis only for monthly data, paired with Tf's points by index up to the
  // shorter list.
  if (!d.tf.labels.isEmpty() && !h)
    for (qsizetype i = 0; i < d.tf.points.size() && i < d.tf.labels.size(); ++i)
      labels.append({d.tf.points[i].x(), d.tf.labels[i]});
  setFooter(d.footer);
  // The zoom is reset before the range is set.
  resetZoom();
  setXRange(d.axisLo, d.axisHi);  // fits the axes and draws every series
  // Labels are set after the range.
  setXLabels(labels);
}

LastYearChartData MakeLastYearChartData(const KeptRun& run) {
  LastYearChartData d;
  const units::System mf = DisplayUnits(run.opt);
  const TSimResults& r = run.result.res;
  auto T = [&mf](float c) { return static_cast<double>(ToDisplayTemperature(mf, c)); };
  const int N = Years(run);
  d.baseTitle = Q(run.text.Out(Text::FluidTemperature));
  d.coolTitle = Q(run.text.Out(Text::PeakCoolLoad));
  d.heatTitle = Q(run.text.Out(Text::PeakHeatLoad));
  d.leftTitle = Q(run.text.Out(Text::FluidTemperature)) + " [" + Q(run.units.UnitTemp) + "]";
  d.bottomTitle = Q(run.text.Out(Text::Year)) + " " + QString::number(N);
  d.peaksActive = run.design.sim.include_peak_load;
  // first is the month index of January in year N; for N = 25 the chart spans 289..300.
  const int first = 12 * N - 11;
  for (int i = 0; i < 12; ++i) {
    const int x = first + i;
    const QString label = Q(run.text.MonthName[i + 1]);
    d.xLabels.append({static_cast<double>(x), label});
    if (x <= 1) continue;  // the value at x is that of month x - 1: month 1 has none
    // The point at x shows month x - 1's temperature, while the peak offsets below use calendar
    // month i + 1.
    const float tf = r.MonthlyTf[x - 1];
    // Month x - 1 before the start of operation has no peak.
    if (d.peaksActive && (x - 1 > 12 || x - 1 >= run.design.sim.start_month)) {
      d.cool.points.append({double(x), T(tf + r.PeakCoolDT[i + 1])});
      d.cool.labels.append(label);
      d.heat.points.append({double(x), T(tf - r.PeakHeatDT[i + 1])});
      d.heat.labels.append(label);
    }
    // The base curve gets a point for every month except the first month of a one-year run.
    d.base.points.append({double(x), T(tf)});
    d.base.labels.append(label);
  }
  return d;
}

LastYearChartWindow::LastYearChartWindow(const Services& services, ChartContext& charts,
                                         QWidget* parent)
    : ChartWindow(services, charts, parent) {
  setObjectName("FluidTempGraphForm");
  setWindowTitle("Plot fluid temperatures");
  action("copy")->setText(QStringLiteral("Copy to clipboard"));
  addSeries("Base load", Qt::black);
  addSeries("Peak cool load", Qt::blue);
  addSeries("Peak heat load", Qt::red);
  // The last-year chart draws thicker lines, stairs only for the base curve, and a grid.
  setLineWidth(2);
  setStairs(Base, true);
  setGridVisible(true);
  addLegendValuesItem(false);  // hidden: the legend lists the series
}

void LastYearChartWindow::drawIt() {
  if (!run_) {  // no run handed since New or Open: nothing to draw
    // Every series is emptied and the footer cleared, leaving an empty chart.
    for (int i = 0; i < seriesCount(); ++i) setPoints(i, {});
    setFooter({});
    return;
  }
  const LastYearChartData d = MakeLastYearChartData(*run_);
  setName(Base, d.baseTitle);
  setName(Cool, d.coolTitle);
  setName(Heat, d.heatTitle);
  series(Base).points = d.base.points;
  series(Base).labels = d.base.labels;
  series(Cool).points = d.cool.points;
  series(Cool).labels = d.cool.labels;
  series(Heat).points = d.heat.points;
  series(Heat).labels = d.heat.labels;
  // The peak curves are shown only when the run included peak loads.
  setActive(Cool, d.peaksActive);
  setActive(Heat, d.peaksActive);
  axisY()->setTitleText(d.leftTitle);
  axisX()->setTitleText(d.bottomTitle);
  resetZoom();
  // The axes fit the points just set; the month labels follow.
  fitAxes();
  setXLabels(d.xLabels);
}

}  // namespace jyx
