#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QCategoryAxis>
#include <QChartView>
#include <QDialog>
#include <QDoubleSpinBox>
#include <QFile>
#include <QFont>
#include <QFontInfo>
#include <QFontMetricsF>
#include <QGraphicsScene>
#include <QGraphicsTextItem>
#include <QLabel>
#include <QLineSeries>
#include <QLocale>
#include <QPointer>
#include <QPrinter>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>
#include <QValueAxis>
#include <memory>
#include <set>

#include "charts/chartwindow.h"
#include "charts/configsketch.h"
#include "charts/fluidtempchart.h"
#include "charts/hourlychart.h"
#include "charts/textprint.h"
#include "document/chartinputs.h"
#include "document/defaults.h"
#include "document/documentstate.h"
#include "document/inputtransfer.h"
#include "engine/configgrids.h"
#include "engine/format.h"
#include "engine/gfuncdb.h"
#include "engine/texttables.h"
#include "platform/messageservice.h"
#include "tests/charts/chartinput.h"
#include "tests/support/keptruns.h"
#include "tests/support/modalwatch.h"
#include "tests/support/recordingui.h"
#include "tests/support/services.h"
#include "tests/support/testcharts.h"
#include "tests/support/waitfor.h"
#include "tests/support/windowinput.h"

namespace jyx {
namespace {

// A 25-year monthly run: month u of year t has Tf = u + t/10 °C, every heating peak
// lowers it by 2 K and every cooling peak raises it by 3 K; 20 W/m in every month.
class ResultCharts : public ::testing::Test {
 protected:
  std::unique_ptr<DocumentState> st = std::make_unique<DocumentState>();
  DocumentState& s = *st;
  RunResult run;  // the results of the run the charts show
  test::RecordingUi ui;

  /// The run as the program keeps it: the results above on the design of s, with the run
  /// options of its windows and its environment.
  KeptRun kept() const {
    return test::KeptRunOn(run, s.design, RunOptionsOf(s.win), RunEnvironmentOf(s));
  }
  /// Keeps that run as the last run of s and hands it to the windows that show it.
  template <class... Windows>
  void keep(Windows&... windows) {
    s.lastRun = std::make_shared<const KeptRun>(kept());
    (windows.setRun(s.lastRun), ...);
  }
  /// The run made an hourly run of one year: 5 °C and 30 W/m in every hour.
  void oneHourlyYear() {
    run.rv.SimKind = 2;
    s.design.sim.max_number_of_cycles = 1;
    run.res.HourlyResultsReady = true;
    run.res.BeginHour = 0;
    run.res.EndHour = 8760;
    run.res.hours().HourlyTf.fill(5);
    run.res.hours().LoadPerMetre.fill(30);
  }
  /// Keeps the run, shows w at the given size and draws it.
  void showDrawn(FluidTempChartWindow& w, QSize size) {
    keep(w);
    w.resize(size);
    w.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&w));
    w.drawIt(0);
  }

  void SetUp() override {
    s.ui = &ui;
    LoadDefaultLangOut(s.env.text);
    LoadDefaultLangMenu(s.env.text);
    LoadDefaultLangIn(s.env.text);
    SetDefaultInput(s);
    run.rv.SimKind = 1;
    s.design.sim.max_number_of_cycles = 25;
    run.rv.StartYearIndex = 0;
    s.design.sim.start_month = 1;
    s.design.sim.include_peak_load = true;
    for (int t = 0; t < 25; ++t)
      for (int u = 1; u <= 12; ++u) run.res.MonthlyTf[12 * t + u] = u + t / 10.0f;
    run.res.PeakHeatDT.fill(2);
    run.res.PeakCoolDT.fill(3);
    for (int u = 1; u <= 12; ++u) run.res.LoadPerMetre[u] = 20;
    test::messages().reset();
  }
};

TEST_F(ResultCharts, MonthlyRunHasAPointPerMonthAndYearlyExtremes) {
  FluidTempChartWindow w(s.env.text, s.env.units, test::services(), test::charts());
  keep(w);
  w.drawIt(0);
  using W = FluidTempChartWindow;
  EXPECT_EQ(w.series(W::Tf).points.size(), 301);
  for (int i : {W::BaseMax, W::BaseMin, W::PeakMax, W::PeakMin})
    EXPECT_EQ(w.series(i).points.size(), 25) << i;
  EXPECT_DOUBLE_EQ(w.series(W::Tf).points.back().x(), 25.0);
  // Year 1's base maximum is December (12.1 °C) at x = 1 + 11/12.
  EXPECT_NEAR(w.series(W::BaseMax).points[0].x(), 1 + 11 / 12.0, 1e-12);
  EXPECT_NEAR(w.series(W::BaseMax).points[0].y(), 12.1, 1e-5);
  // Stairs change what is drawn, never the logical count.
  EXPECT_GT(w.series(W::Tf).drawn->count(), 301);
  // The last year (months 289..300): 1 + 2.4 - 2 and 12 + 2.4 + 3.
  const QStringList f = w.footer();
  ASSERT_EQ(f.size(), 3);
  const bool moreDigits = s.win.MainForm.Showresultswithmoredigits1;
  EXPECT_EQ(f[2].toStdString(),
            "Fluid temperatures for last year: min: " + FormatResult(moreDigits, 1.4f) +
                s.env.units.UnitTemp + " max: " + FormatResult(moreDigits, 17.4f) +
                s.env.units.UnitTemp + " ");
  EXPECT_TRUE(f[0].startsWith("Monthly simulation: "));
  EXPECT_TRUE(f[1].startsWith("Configuration: 0 (\"")) << f[1].toStdString();
  // The right axis runs downwards: extraction grows towards the bottom.
  EXPECT_TRUE(w.axisY2()->isReverse());
}

// With the comma of a German locale the footer writes its numbers as the report does.
TEST_F(ResultCharts, FooterNumbersTakeTheReportsDecimalSeparator) {
  s.env.numbers.DecimalSeparator = ',';
  FluidTempChartWindow w(s.env.text, s.env.units, test::services(), test::charts());
  keep(w);
  w.drawIt(0);
  const QStringList f = w.footer();
  ASSERT_EQ(f.size(), 3);
  const bool moreDigits = s.win.MainForm.Showresultswithmoredigits1;
  EXPECT_EQ(f[2].toStdString(),
            "Fluid temperatures for last year: min: " +
                WithDecimalSeparator(FormatResult(moreDigits, 1.4f), ',') + s.env.units.UnitTemp +
                " max: " + WithDecimalSeparator(FormatResult(moreDigits, 17.4f), ',') +
                s.env.units.UnitTemp + " ");
  EXPECT_NE(f[2].indexOf(QLatin1Char(',')), -1);
  EXPECT_EQ(f[2].indexOf(QLatin1Char('.')), -1);
  EXPECT_EQ(f[1].indexOf(QLatin1Char('.')), -1) << f[1].toStdString();
}

// The axes write their numbers with the separator of the number fields and the report:
// with the comma of a German locale, "0,55" and never "0.55".
TEST_F(ResultCharts, AxisNumbersTakeTheDecimalSeparatorOfTheWindows) {
  QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
  struct LocaleBack {
    ~LocaleBack() { QLocale::setDefault(QLocale::c()); }
  } back;
  for (int t = 0; t < 25; ++t)
    for (int u = 1; u <= 12; ++u) run.res.MonthlyTf[12 * t + u] = 0.5f + 0.01f * u;
  run.res.PeakHeatDT.fill(0);
  run.res.PeakCoolDT.fill(0);
  keep();
  FluidTempChartWindow w(s.env.text, s.env.units, test::services(), test::charts());
  w.setRun(s.lastRun);
  w.resize(760, 480);
  w.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&w));
  w.drawIt(0);
  const QRegularExpression comma(QStringLiteral("^-?\\d+,\\d+$"));
  const QRegularExpression point(QStringLiteral("^-?\\d+\\.\\d+$"));
  auto texts = [&] {
    QStringList l;
    for (QGraphicsItem* item : w.chart()->scene()->items())
      if (auto* t = dynamic_cast<QGraphicsTextItem*>(item)) l << t->toPlainText();
    return l;
  };
  ASSERT_TRUE(test::WaitFor([&] { return !texts().filter(comma).isEmpty(); }))
      << texts().join(QLatin1Char('|')).toStdString();
  EXPECT_TRUE(texts().filter(point).isEmpty()) << texts().join(QLatin1Char('|')).toStdString();
}

TEST_F(ResultCharts, PeakLinesAndExtractionFollowTheStartMonth) {
  s.design.sim.start_month = 9;
  const FluidTempChartData d = MakeFluidTempChartData(kept(), {});
  // Peak lines from month index 8 on (293 monthly points and the closing one).
  EXPECT_EQ(d.peakHeat.points.size(), 300 - 7 + 1);
  EXPECT_NEAR(d.peakHeat.points.front().x(), 7 / 12.0, 1e-12);
  EXPECT_EQ(d.extraction.points[7].y(), 0.0);
  EXPECT_EQ(d.extraction.points[8].y(), 20.0);
}

TEST_F(ResultCharts, BaseExtremesInTheFooterWithoutPeakLoad) {
  s.design.sim.include_peak_load = false;
  const FluidTempChartData d = MakeFluidTempChartData(kept(), {});
  EXPECT_NEAR(d.lastMin, 3.4, 1e-5);
  EXPECT_NEAR(d.lastMax, 14.4, 1e-5);
}

TEST_F(ResultCharts, MonthLabelsAndLastYearInHours) {
  FluidTempChartWindow w(s.env.text, s.env.units, test::services(), test::charts());
  keep(w);
  w.drawIt(0);
  w.action("Usemonths1")->trigger();
  const ChartSeries& tf = w.series(FluidTempChartWindow::Tf);
  ASSERT_EQ(tf.labels.size(), 301);
  EXPECT_EQ(tf.labels[36], "[3]: JAN");  // month index 37
  EXPECT_EQ(tf.labels[37], "FEB");
  EXPECT_TRUE(w.xLabels().contains("[3]: JAN"));
  EXPECT_TRUE(w.action("Textlabels1")->isEnabled());

  w.action("Usehours1")->trigger();
  EXPECT_FALSE(w.action("Textlabels1")->isEnabled());
  EXPECT_TRUE(w.series(FluidTempChartWindow::Tf).labels.isEmpty());
  w.action("Lastyear1")->trigger();
  EXPECT_EQ(w.action("Lastyear1")->text(), "*Last year");
  EXPECT_EQ(w.action("Allyears1")->text(), "All years");
  EXPECT_DOUBLE_EQ(w.axisX()->min(), 210240);
  EXPECT_DOUBLE_EQ(w.axisX()->max(), 218999);
}

// The bottom axis lays out a tick per step at once: a new range under the old step (or
// the other way round) must never stand for a moment, or 25 years in hours under a
// step of years lay out some 43 800 ticks and the program freezes.
TEST_F(ResultCharts, UnitsAndUndoZoomLayOutFewTicksOn25Years) {
  FluidTempChartWindow w(s.env.text, s.env.units, test::services(), test::charts());
  w.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&w));
  keep(w);
  w.drawIt(0);
  QMenuBar* bar = test::VisibleMenuBar(&w);
  ASSERT_TRUE(bar);
  for (const char* unit : {"Usehours1", "Useyears1", "Usedays1", "Usemonths1", "Usehours1"}) {
    test::TickProbe probe(w.axisX());
    ASSERT_TRUE(test::ClickMenuItem(bar, unit)) << unit;
    EXPECT_LE(probe.most(), 20) << unit;
  }
  EXPECT_DOUBLE_EQ(w.axisX()->max(), 219000);
  // A few pixels dragged in the plot zoom to some hundred hours; "Undo zoom" brings back
  // the whole period.
  QChartView* view = w.view();
  const QPoint from = view->mapFromScene(w.chart()->plotArea().center());
  const QPoint at = view->mapTo(&w, from);
  QTest::mousePress(w.windowHandle(), Qt::LeftButton, {}, at);
  QTest::mouseMove(w.windowHandle(), at + QPoint(2, 2));
  QTest::mouseMove(w.windowHandle(), at + QPoint(4, 4));
  QTest::mouseRelease(w.windowHandle(), Qt::LeftButton, {}, at + QPoint(4, 4));
  QTest::qWait(0);
  ASSERT_LT(w.axisX()->max() - w.axisX()->min(), 5000);
  test::TickProbe probe(w.axisX()), left(w.axisY());
  ASSERT_TRUE(test::ClickMenuItem(bar, "Undozoom1"));
  EXPECT_LE(probe.most(), 20);
  EXPECT_LE(left.most(), 20);
  EXPECT_DOUBLE_EQ(w.axisX()->max(), 219000);
}

// Month labels are chosen for the range shown: after a zoom (dragged through the window)
// or a range typed into "Edit chart", no label stands outside the bottom axis (where
// they used to pile up at its end) and the labels keep room between them.
TEST_F(ResultCharts, MonthLabelsFollowTheRangeShown) {
  FluidTempChartWindow w(s.env.text, s.env.units, test::services(), test::charts());
  w.resize(760, 480);
  w.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&w));
  keep(w);
  w.drawIt(0);
  QMenuBar* bar = test::VisibleMenuBar(&w);
  ASSERT_TRUE(bar);
  ASSERT_TRUE(test::ClickMenuItem(bar, "Usemonths1"));
  QCategoryAxis* labels = nullptr;
  for (QAbstractAxis* a : w.chart()->axes(Qt::Horizontal))
    if (auto* c = qobject_cast<QCategoryAxis*>(a)) labels = c;
  ASSERT_TRUE(labels);
  auto expectInsideAndApart = [&](const char* step) {
    const double lo = w.axisX()->min(), hi = w.axisX()->max();
    const QStringList shown = labels->categoriesLabels();
    ASSERT_FALSE(shown.isEmpty()) << step;
    const QFontMetrics fm(labels->labelsFont());
    const double perUnit = w.chart()->plotArea().width() / (hi - lo);
    double last = -1e300;
    for (const QString& l : shown) {
      const double x = labels->endValue(l);
      EXPECT_GE(x, lo - 1e-9) << step << " " << l.toStdString();
      EXPECT_LE(x, hi + 1e-9) << step << " " << l.toStdString();
      EXPECT_GE((x - last) * perUnit, fm.horizontalAdvance(l.trimmed()))
          << step << " " << l.toStdString();
      last = x;
    }
  };
  expectInsideAndApart("whole period");
  const QStringList whole = labels->categoriesLabels();
  // A drag over about a third of the plot's width.
  const QRectF plot = w.chart()->plotArea();
  auto at = [&](double fx, double fy) {
    return w.view()->mapTo(&w, w.view()->mapFromScene(QPointF(plot.left() + fx * plot.width(),
                                                              plot.top() + fy * plot.height())));
  };
  const double before = w.axisX()->max() - w.axisX()->min();
  QTest::mousePress(w.windowHandle(), Qt::LeftButton, {}, at(0.3, 0.2));
  QTest::mouseMove(w.windowHandle(), at(0.45, 0.5));
  QTest::mouseMove(w.windowHandle(), at(0.62, 0.8));
  QTest::mouseRelease(w.windowHandle(), Qt::LeftButton, {}, at(0.62, 0.8));
  QTRY_VERIFY_WITH_TIMEOUT(w.axisX()->max() - w.axisX()->min() < before / 2, 10000);
  // The labels follow once the chart has taken in the new range (a queued redraw).
  auto lastLabelInside = [&] {
    const QStringList l = labels->categoriesLabels();
    return !l.isEmpty() && labels->endValue(l.back()) <= w.axisX()->max() + 1e-9;
  };
  QTRY_VERIFY_WITH_TIMEOUT(lastLabelInside(), 10000);
  expectInsideAndApart("zoomed");
  ASSERT_TRUE(test::ClickMenuItem(bar, "Undozoom1"));
  QTest::qWait(0);
  expectInsideAndApart("zoom undone");
  EXPECT_EQ(labels->categoriesLabels(), whole);
}

// "Use months", then "Last year": every month of the year has its label, none covering
// the next (side by side, or upright where the plot is too narrow for that).
TEST_F(ResultCharts, LastYearInMonthsLabelsEveryMonth) {
  FluidTempChartWindow w(s.env.text, s.env.units, test::services(), test::charts());
  ASSERT_NO_FATAL_FAILURE(showDrawn(w, QSize(760, 480)));
  QMenuBar* bar = test::VisibleMenuBar(&w);
  ASSERT_TRUE(bar);
  ASSERT_TRUE(test::ClickMenuItem(bar, "Usemonths1"));
  ASSERT_TRUE(test::ClickMenuItem(bar, "Lastyear1"));
  QCategoryAxis* labels = nullptr;
  for (QAbstractAxis* a : w.chart()->axes(Qt::Horizontal))
    if (auto* c = qobject_cast<QCategoryAxis*>(a)) labels = c;
  ASSERT_TRUE(labels);
  QStringList shown;
  for (const QString& l : w.xLabels()) shown << l.trimmed();
  EXPECT_TRUE(shown.contains("[24]: " + QString::fromStdString(s.env.text.MonthName[1])))
      << shown.join('|').toStdString();
  for (int u = 2; u <= 12; ++u)
    EXPECT_TRUE(shown.contains(QString::fromStdString(s.env.text.MonthName[u])))
        << u << " " << shown.join('|').toStdString();
  const QFontMetrics fm(labels->labelsFont());
  const double perUnit = w.chart()->plotArea().width() / (w.axisX()->max() - w.axisX()->min());
  const QStringList all = labels->categoriesLabels();
  for (qsizetype i = 1; i < all.size(); ++i) {
    const double dx = (labels->endValue(all[i]) - labels->endValue(all[i - 1])) * perUnit;
    const double need = labels->labelsAngle() != 0 ? fm.height()
                                                   : (fm.horizontalAdvance(all[i - 1].trimmed()) +
                                                      fm.horizontalAdvance(all[i].trimmed())) /
                                                         2.0;
    EXPECT_GE(dx, need) << all[i].toStdString();
  }
}

// A range typed into "Edit chart" is taken when the field is left, never digit by digit
// (typing 200 as the minimum set 2, then 20); a minimum not below the maximum is
// refused with a message and the field shows the axis again.
TEST_F(ResultCharts, EditChartTakesATypedRangeWhenTheFieldIsLeft) {
  FluidTempChartWindow w(s.env.text, s.env.units, test::services(), test::charts());
  w.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&w));
  keep(w);
  w.drawIt(0);
  QMenuBar* bar = test::VisibleMenuBar(&w);
  ASSERT_TRUE(bar);
  ASSERT_TRUE(test::ClickMenuItem(bar, "Editchart1"));
  QPointer<QDialog> dlg = qobject_cast<QDialog*>(QApplication::activeModalWidget());
  ASSERT_TRUE(dlg);
  ASSERT_TRUE(QTest::qWaitForWindowActive(dlg));
  auto* lo = dlg->findChild<QDoubleSpinBox*>("BottomAxisMin");
  ASSERT_TRUE(lo);
  const double min0 = w.axisX()->min(), max0 = w.axisX()->max();
  ASSERT_LT(max0, 200);
  auto type = [&](const char* text) {
    test::ClickThroughWindow(lo);
    QTest::keyClick(dlg->windowHandle(), Qt::Key_A, Qt::ControlModifier);
    for (const char* c = text; *c; ++c) QTest::keyClick(dlg->windowHandle(), *c);
  };
  type("200");
  EXPECT_EQ(w.axisX()->min(), min0);  // nothing taken while typing
  EXPECT_EQ(w.axisX()->max(), max0);
  QTest::keyClick(dlg->windowHandle(), Qt::Key_Tab);
  const auto& boxes = test::messages().shown();
  ASSERT_EQ(boxes.size(), 1u);
  EXPECT_NE(boxes[0].text.find("must be smaller than"), std::string::npos) << boxes[0].text;
  EXPECT_EQ(w.axisX()->min(), min0);
  EXPECT_EQ(w.axisX()->max(), max0);
  EXPECT_DOUBLE_EQ(lo->value(), min0);
  type("3");
  QTest::keyClick(dlg->windowHandle(), Qt::Key_Tab);
  EXPECT_DOUBLE_EQ(w.axisX()->min(), 3);
  EXPECT_EQ(w.axisX()->max(), max0);
  EXPECT_EQ(test::messages().shown().size(), 1u);
  dlg->close();
  test::messages().reset();  // the refusal is this test's, not the next one's
}

// The extraction rate is off at first; ticked in the legend, the right axis takes in its
// values at once. Its legend entry and axis title name one quantity in the units in force.
// At a first size as narrow as the room beside the report, every legend entry shows
// whole, the longest ("Specific heat extraction rate [Btu/(h·ft)]") over two lines.
TEST_F(ResultCharts, EveryLegendEntryShowsWholeAtANarrowFirstSize) {
  for (const bool english : {false, true}) {
    SCOPED_TRACE(english);
    s.win.MainForm.SIunits1 = !english;
    s.win.MainForm.Englishunits1 = english;
    SetUnitLabels(s.env.units, english);
    FluidTempChartWindow w(s.env.text, s.env.units, test::services(), test::charts());
    ASSERT_NO_FATAL_FAILURE(showDrawn(w, QSize(560, 400)));
    QApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
    QCoreApplication::processEvents();
    QStringList entries;
    for (QGraphicsItem* item : w.view()->scene()->items())
      if (auto* t = dynamic_cast<QGraphicsTextItem*>(item);
          t && t->isVisible() && t->parentItem() &&
          (t->toPlainText().startsWith(QString::fromUtf8("\u2610")) ||
           t->toPlainText().startsWith(QString::fromUtf8("\u2611"))))
        entries << t->toPlainText().simplified();
    ASSERT_GE(entries.size(), 8) << entries.join('|').toStdString();
    for (int i = 0; i < FluidTempChartWindow::Count; ++i) {
      if (!w.series(i).inLegend) continue;
      const QString name = w.series(i).name;
      EXPECT_EQ(entries.filter(name).size(), 1)
          << name.toStdString() << ": " << entries.join('|').toStdString();
    }
  }
}

TEST_F(ResultCharts, ExtractionTickedInTheLegendRescalesTheRightAxisInTheUnitsInForce) {
  s.win.MainForm.SIunits1 = false;
  s.win.MainForm.Englishunits1 = true;
  SetUnitLabels(s.env.units, true);
  FluidTempChartWindow w(s.env.text, s.env.units, test::services(), test::charts());
  w.resize(900, 500);
  w.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&w));
  keep(w);
  w.drawIt(0);
  using W = FluidTempChartWindow;
  ASSERT_FALSE(w.isActive(W::Extraction));
  const QString title = w.axisY2()->titleText();
  EXPECT_EQ(w.legendText(W::Extraction), title);
  EXPECT_TRUE(title.endsWith("[" + QString::fromStdString(s.env.units.UnitSpecRate) + "]"));
  EXPECT_FALSE(title.contains("W/m"));
  // The legend entry's text (its check box first, unlike the axis title), clicked through
  // the window system.
  QGraphicsTextItem* entry = nullptr;
  for (QGraphicsItem* item : w.view()->scene()->items())
    if (auto* t = dynamic_cast<QGraphicsTextItem*>(item);
        t && t->toPlainText().startsWith(QString::fromUtf8("\u2610 Specific heat")))
      entry = t;
  ASSERT_TRUE(entry);
  const QPoint at = w.view()->mapFromScene(entry->sceneBoundingRect().center());
  QTest::mouseClick(w.windowHandle(), Qt::LeftButton, {}, w.view()->mapTo(&w, at));
  ASSERT_TRUE(w.isActive(W::Extraction));
  // 20 W/m in every month, in the display unit: inside the right axis, which is not
  // many times wider.
  const double q = w.series(W::Extraction).points[5].y();
  EXPECT_LE(w.axisY2()->min(), q);
  EXPECT_GE(w.axisY2()->max(), q);
  EXPECT_LT(w.axisY2()->max() - w.axisY2()->min(), 4 * std::abs(q));
}

TEST_F(ResultCharts, HourlyLoadChartOfTheFirstYearInHoursLaysOutFewTicks) {
  s.win.HourlyForm.CB_SolveHours = true;
  HourlyLoadChartWindow w([this] { return HourlyLoadChartInputOf(s); }, test::services(),
                          test::charts());
  w.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&w));
  w.DrawIt(0);
  QMenuBar* bar = test::VisibleMenuBar(&w);
  ASSERT_TRUE(bar);
  ASSERT_TRUE(test::ClickMenuItem(bar, "Showfirstyear1"));
  test::TickProbe probe(w.axisX());
  ASSERT_TRUE(test::ClickMenuItem(bar, "Usehours1"));
  EXPECT_LE(probe.most(), 20);
  EXPECT_GE(w.axisX()->max(), 8759);
}

TEST_F(ResultCharts, HourlyKindUsesTheLast8760HoursAndNeverDividesByZeroFlow) {
  oneHourlyYear();
  run.res.hours().HourlyTf[0] = -50;  // 8761 hours back: not in the last year
  run.res.hours().HourlyTf[100] = 9;
  s.design.bh.FlowPerBorehole = 0;
  const FluidTempChartData d = MakeFluidTempChartData(kept(), {AxisUnit::Hours, true, false});
  EXPECT_TRUE(d.hourly);
  EXPECT_EQ(d.tf.points.size(), 8761);
  EXPECT_DOUBLE_EQ(d.lastMin, 5);
  EXPECT_DOUBLE_EQ(d.lastMax, 9);
  EXPECT_EQ(d.tfIn.points[1].y(), 5.0);  // no flow: inlet equals the mean
  EXPECT_EQ(d.baseMaxTitle, "Base max");
  EXPECT_TRUE(d.footer[0].startsWith("Hourly simulation: "));

  // With flow: half the rise over the borehole on each side of the mean.
  s.design.bh.FlowPerBorehole = 0.0005f;
  s.design.fluid.hc_heatcap = 4000;
  s.design.fluid.hc_dens = 1000;
  run.rv.SimDepth = 200;
  const FluidTempChartData f = MakeFluidTempChartData(kept(), {AxisUnit::Hours, true, false});
  EXPECT_NEAR(f.tfIn.points[1].y(), 5 + 0.5 * 200 * 30 / 2000.0, 1e-5);
  EXPECT_NEAR(f.tfOut.points[1].y(), 5 - 1.5, 1e-5);

  // The very last hour reads the load array within its bounds.
  run.res.BeginHour = 875990;
  run.res.EndHour = 876000;
  EXPECT_EQ(MakeFluidTempChartData(kept(), {}).extraction.points.size(), 11);
}

// "Edit chart" names the series as the legend does, after an hourly run as after a
// monthly one.
TEST_F(ResultCharts, EditChartNamesTheSeriesAsTheLegendDoes) {
  oneHourlyYear();
  keep();  // the run of one year
  FluidTempChartWindow w(s.env.text, s.env.units, test::services(), test::charts());
  w.setRun(s.lastRun);
  w.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&w));
  for (const int kind : {2, 1}) {
    SCOPED_TRACE(kind);
    run.rv.SimKind = kind;
    keep(w);
    w.drawIt(0);
    QMenuBar* bar = test::VisibleMenuBar(&w);
    ASSERT_TRUE(bar);
    ASSERT_TRUE(test::ClickMenuItem(bar, "Editchart1"));
    auto* dlg = w.findChild<QDialog*>("EditChartDialog");
    ASSERT_TRUE(dlg);
    QStringList rows;
    for (QLabel* l : dlg->findChildren<QLabel*>()) rows << l->text();
    for (const char* name : {"Base max", "Base min"}) EXPECT_TRUE(rows.contains(name)) << name;
    for (const char* name : {"Tf_max", "Tf_min"}) EXPECT_FALSE(rows.contains(name)) << name;
    dlg->close();
    QTest::qWait(0);
    delete w.findChild<QDialog*>("EditChartDialog");
  }
}

TEST_F(ResultCharts, LastYearChartOfOneYearStartsInFebruary) {
  s.design.sim.max_number_of_cycles = 1;
  LastYearChartData d = MakeLastYearChartData(kept());
  ASSERT_EQ(d.base.points.size(), 11);
  EXPECT_EQ(d.base.points[0].x(), 2);
  EXPECT_EQ(d.base.labels[0], "FEB");
  EXPECT_NEAR(d.base.points[0].y(), 1, 1e-6);      // the value of month 1
  EXPECT_NEAR(d.cool.points[0].y(), 1 + 3, 1e-6);  // with February's peak
  EXPECT_EQ(d.bottomTitle, "Year 1");

  s.design.sim.include_peak_load = false;
  LastYearChartWindow w(test::services(), test::charts());
  keep(w);
  w.drawIt();
  EXPECT_TRUE(w.series(1).points.isEmpty());
  EXPECT_FALSE(w.isActive(1));
  EXPECT_FALSE(w.isActive(2));
  EXPECT_TRUE(w.isActive(0));
  QAction* values = w.action("Showbaseloadvalues1");  // in the menu, but hidden
  ASSERT_TRUE(values);
  EXPECT_FALSE(values->isVisible());

  // 25 years: x = 289 .. 300, the January point shows December of year 24.
  s.design.sim.max_number_of_cycles = 25;
  d = MakeLastYearChartData(kept());
  ASSERT_EQ(d.base.points.size(), 12);
  EXPECT_EQ(d.base.points[0].x(), 289);
  EXPECT_NEAR(d.base.points[0].y(), 12 + 2.3, 1e-5);
}

TEST(ChartWindow, VectorCopyAsksAbove1000Points) {
  ScriptedMessageService& msg = test::messages();
  ChartWindow w(test::services(), test::charts());
  const int i = w.addSeries("a", Qt::black);
  QList<QPointF> p;
  for (int k = 0; k < 1000; ++k) p.append({double(k), double(k % 7)});
  w.setPoints(i, p);
  msg.reset();
  EXPECT_TRUE(w.copyVector());
  EXPECT_TRUE(msg.shown().empty());
  p.append({1000, 0});
  w.setPoints(i, p);
  msg.queueAnswers({MsgAnswer::No});
  EXPECT_FALSE(w.copyVector());
  ASSERT_EQ(msg.shown().size(), 1u);
  EXPECT_NE(msg.shown()[0].text.find("There are 1001 values"), std::string::npos);
  // The question names the format that is copied.
  EXPECT_NE(msg.shown()[0].text.find("copy image in SVG format?"), std::string::npos);
  EXPECT_EQ(msg.shown()[0].text.find("EMF"), std::string::npos);
  // Hidden series are not copied.
  w.setActive(i, false);
  msg.reset();
  EXPECT_EQ(w.vectorPointCount(), 0);
}

TEST(ChartWindow, DecimationKeepsEveryExtremeOfAPixelColumn) {
  QList<QPointF> p;
  for (int k = 0; k < 100000; ++k) p.append({double(k), 0.0});
  p[31337].setY(7);
  p[77777].setY(-4);
  const QList<QPointF> d = DecimateMinMax(p, 0, 99999, 500);
  EXPECT_LE(d.size(), 4 * 500);
  double lo = 0, hi = 0;
  for (int k = 1; k < d.size(); ++k) EXPECT_LT(d[k - 1].x(), d[k].x());
  for (const QPointF& q : d) lo = std::min(lo, q.y()), hi = std::max(hi, q.y());
  EXPECT_EQ(hi, 7);
  EXPECT_EQ(lo, -4);
  EXPECT_EQ(d.front().x(), 0);
  EXPECT_EQ(d.back().x(), 99999);
  // Zoomed in: of the points outside only those next to the plot stay, so the line
  // still enters and leaves it where it did (and stairs draw no step along its edge).
  const QList<QPointF> z = DecimateMinMax(p, 40000, 40999, 500);
  EXPECT_LE(z.size(), 4 * 500 + 2);
  EXPECT_EQ(z.front(), QPointF(39999, 0));
  EXPECT_EQ(z.back(), QPointF(41000, 0));
  // Small series stay as they are; stairs hold each value to the next x.
  EXPECT_EQ(DecimateMinMax(p.mid(0, 100), 0, 99, 500).size(), 100);
  const QList<QPointF> st = StairsOf({{0, 1}, {1, 2}, {2, 3}});
  EXPECT_EQ(st, (QList<QPointF>{{0, 1}, {1, 1}, {1, 2}, {2, 2}, {2, 3}}));
}

TEST(ChartWindow, SavesSvgAndPrintsToPdf) {
  QTemporaryDir dir;
  ChartWindow w(test::services(), test::charts());
  w.resize(600, 400);
  const int i = w.addSeries("Tf", Qt::black);
  w.setPoints(i, {{0, 1}, {1, 2}});
  w.setFooter({"first line"});
  w.fitAxes();
  const QString svg = dir.filePath("c.svg");
  ASSERT_TRUE(w.saveVector(svg));
  QFile f(svg);
  ASSERT_TRUE(f.open(QIODevice::ReadOnly));
  EXPECT_TRUE(f.readAll().contains("<svg"));

  QPrinter printer;
  printer.setOutputFormat(QPrinter::PdfFormat);
  printer.setOutputFileName(dir.filePath("c.pdf"));
  w.printTo(printer);
  QFile pdf(dir.filePath("c.pdf"));
  ASSERT_TRUE(pdf.open(QIODevice::ReadOnly));
  EXPECT_TRUE(pdf.read(5).startsWith("%PDF"));
}

// Without a printer "Print Setup" sets up the page of the PDF file that printing writes:
// the page set-up dialog comes up (no "No printer is installed."), and what it keeps is
// the PDF printer's.
TEST(ChartWindow, PrinterSetUpWithoutAPrinterSetsUpThePdfPage) {
  if (PrinterInstalled()) GTEST_SKIP() << "a printer is installed here";
  ScriptedMessageService& msg = test::messages();
  msg.reset();
  ChartWindow w(test::services(), test::charts());
  w.show();
  const QString shown = test::ClassOfModalOpenedBy([&] { w.action("PrintSetup1")->trigger(); });
  EXPECT_TRUE(msg.shown().empty()) << msg.shown()[0].text;
  EXPECT_EQ(shown, QStringLiteral("QPageSetupDialog"));
  EXPECT_EQ(test::charts().printer().outputFormat(), QPrinter::PdfFormat);
  test::charts().printer().setOutputFormat(QPrinter::NativeFormat);
}

TEST(ConfigSketch, TenByTenRectangleOnA397PixelPicture) {
  // p = 19, w = 340, c = 340 / 9 = 37.78, v = 3; the first column at x = 2p = 38.
  const SketchInput in{796, "100:10x10, rectangle", 5, 100};
  const auto k = ComputeConfigSketch(in, 397, 397);
  ASSERT_TRUE(k);
  ASSERT_EQ(k->circles.size(), 100u);
  EXPECT_EQ(k->radius, 3);
  for (int i = 0; i < 10; ++i)
    EXPECT_NEAR(k->circles[static_cast<std::size_t>(i)].centre.x(), 38 + 37.78 * i, 0.05);
  EXPECT_NEAR(k->circles[0].centre.y(), 397 - 38, 1e-9);
  for (std::size_t i = 0; i < k->circles.size(); ++i)  // numbered row by row, as in the BH map
    EXPECT_EQ(k->circles[i].number, static_cast<int>(i) + 1);
  ASSERT_EQ(k->texts.size(), 2u);
  EXPECT_EQ(k->texts[0].text, "  45  ");  // 9 spacings of 5 m
  EXPECT_TRUE(k->texts[1].vertical);
  QImage img(397, 397, QImage::Format_RGB32);
  PaintConfigSketch(img, *k);
  EXPECT_EQ(img.pixelColor(38, 397 - 38), QColor(Qt::blue));
}

// The sketch goes beside the borehole dialog and the configuration list, covering
// neither (the dialog's "?" buttons stay in view): on a 1366 x 768 screen where the list
// fills the room right of the dialog, the list gives up the lower part of its height to
// the sketch below it; on a wide screen the sketch stands right of the list, as high.
TEST(ConfigSketch, PlacedBesideTheDialogAndTheListCoveringNeither) {
  const struct {
    const char* name;
    QRect avail, dialog, list;
    bool cut;
  } cases[] = {
      {"1366 x 768", {0, 0, 1366, 768}, {4, 0, 806, 676}, {809, 40, 422, 501}, true},
      {"1920 x 1080", {0, 0, 1920, 1080}, {4, 0, 806, 676}, {809, 40, 422, 501}, false},
      {"list left of the dialog", {0, 0, 1366, 768}, {540, 0, 806, 676}, {119, 40, 422, 501}, true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const int titleBar = 20, border = 1, panel = 40, panelWidth = 287;
    const SketchPlacement p =
        PlaceSketchBeside(c.avail, c.dialog, c.list, titleBar, border, panel, panelWidth);
    ASSERT_TRUE(p.fits);
    const QRect frame = p.client.adjusted(-border, -titleBar, border, border);
    QRect list = c.list;
    list.setBottom(list.bottom() - p.listCut);
    EXPECT_FALSE(frame.intersects(c.dialog));
    EXPECT_FALSE(frame.intersects(list));
    EXPECT_TRUE(c.avail.contains(frame));
    EXPECT_EQ(p.listCut > 0, c.cut);
    EXPECT_GE(list.height(), 200);
    EXPECT_GE(p.client.height() - panel, 240);  // a picture that shows the field
    EXPECT_GE(p.client.width(), panelWidth);
  }
}

// The list is placed by its frame's top-left corner and the sketch right after it is
// shown, before the window manager has framed it: the sketch below the list still keeps
// clear of the list's frame (its "Close" button stays in view), framed or not yet.
TEST(ConfigSketch, PlacedClearOfAListNotFramedYet) {
  const int titleBar = 23, border = 1, panel = 40, panelWidth = 287;
  const QRect avail(0, 0, 1600, 1000), dialog(0, 0, 810, 675);
  // The list moved to (812, 77): framed, its client area is a title bar lower.
  const QRect client(813, 100, 420, 480);
  const QRect frame = client.adjusted(-border, -titleBar, border, border);
  const struct {
    const char* name;
    QRect geometry, frameGeometry;
  } cases[] = {
      {"framed", client, frame},
      {"not framed yet", QRect(frame.topLeft(), client.size()),
       QRect(frame.topLeft(), client.size())},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(WindowFrameOf(c.geometry, c.frameGeometry, titleBar, border), frame);
    const SketchPlacement p = PlaceSketchBeside(
        avail, dialog, WindowFrameOf(c.geometry, c.frameGeometry, titleBar, border), titleBar,
        border, panel, panelWidth);
    QRect list = frame;
    list.setBottom(list.bottom() - p.listCut);
    EXPECT_FALSE(p.client.adjusted(-border, -titleBar, border, border).intersects(list));
  }
}

TEST(ConfigSketch, LinesNumberedAndUnreadableInputLeavesThePicture) {
  const auto two = ComputeConfigSketch({1, "2:2x1, line", 6, 2}, 400, 300);
  ASSERT_TRUE(two);
  ASSERT_EQ(two->circles.size(), 2u);
  EXPECT_EQ(two->circles[1].centre.x() - two->circles[0].centre.x(), 400 - 2 * 20);
  EXPECT_EQ(two->circles[0].number, 1);
  EXPECT_EQ(two->circles[1].number, 2);
  EXPECT_EQ(two->texts[0].text, "  6  ");
  EXPECT_FALSE(ComputeConfigSketch({796, "100:10x10, rectangle", 0, 100}, 397, 397));
  EXPECT_FALSE(ComputeConfigSketch({796, "100:10xten, rectangle", 5, 100}, 397, 397));
  // Above the last configuration: the white background only.
  const auto none = ComputeConfigSketch({900, "x", 5, 0}, 397, 397);
  ASSERT_TRUE(none);
  EXPECT_TRUE(none->circles.empty());
  // A turned U (N2 > N1): rows of MaxN at the bottom and the top, every borehole numbered.
  const auto u = ComputeConfigSketch({150, "8:2x4, U", 5, 8}, 400, 400);
  ASSERT_TRUE(u);
  int numbered = 0;
  for (const auto& c : u->circles) {
    EXPECT_TRUE(std::isfinite(c.centre.x()) && std::isfinite(c.centre.y()));
    numbered += c.number > 0;
  }
  EXPECT_EQ(numbered, 8);
}

// What a sketch must be on a picture: every circle whole on it, numbered 1 to n in the
// order of the BH map, every number written whole on the picture and clear of every
// circle and every other number, two pixels at least from the next one, so that numbers
// side by side do not read as one. Returns the numbers written.
int ExpectSketchLegible(const ConfigSketch& k, const SketchInput& in, const QSize& size) {
  const QRectF picture(QPointF(0, 0), QSizeF(size));
  const double v = k.radius;
  int written = 0;
  for (std::size_t i = 0; i < k.circles.size(); ++i) {
    const ConfigSketch::Circle& c = k.circles[i];
    const QRectF circle(c.centre - QPointF(v, v), QSizeF(2 * v, 2 * v));
    EXPECT_TRUE(picture.contains(circle))
        << "borehole " << i + 1 << " at " << c.centre.x() << ", " << c.centre.y();
    if (in.recNum > 0) {
      EXPECT_EQ(c.number, static_cast<int>(i) + 1);
    }
    if (c.numberBox.isEmpty()) continue;
    ++written;
    EXPECT_TRUE(picture.contains(c.numberBox)) << "number " << c.number;
    for (std::size_t j = 0; j < k.circles.size(); ++j) {
      const ConfigSketch::Circle& o = k.circles[j];
      EXPECT_FALSE(
          o.numberBox.adjusted(-1, -1, 1, 1).intersects(c.numberBox.adjusted(-1, -1, 1, 1)) &&
          j != i)
          << "numbers " << c.number << " and " << o.number;
      EXPECT_FALSE(QRectF(o.centre - QPointF(v, v), QSizeF(2 * v, 2 * v)).intersects(c.numberBox))
          << "number " << c.number << " over borehole " << j + 1;
    }
  }
  return written;
}

// Every configuration of the shipped database, drawn at the sketch's own size and beside
// the list on a small screen (wider than high), lies whole on the picture with its numbers
// apart: the top row of the 2 x 2 rectangle and the top of the 3 x 3 L were off the
// picture, numbers 18 to 21 of the line of 21 overlapped, the top row of the 36 x 27
// rectangle read as one long number.
TEST(ConfigSketch, EveryConfigurationOfTheDatabaseIsWholeWithItsNumbersApart) {
  const std::string file = JYX_TEST_BINARY_DIR "/data/folder/gfunc4.jyx";
  if (!QFile::exists(QString::fromStdString(file))) GTEST_SKIP() << "no database " << file;
  TGfuncDatabase db;
  ASSERT_EQ(ReadGfuncDatabaseFile(file, db), "");
  ASSERT_EQ(db.GfuncLastRec, kConfigCount - 1);
  const ConfigSketchWindow window({});
  const QSize own(window.width(), window.height() - window.panelHeight());
  ASSERT_EQ(own, QSize(397, 397));
  for (const QSize size : {own, QSize(287, 240)}) {
    std::set<int> allWritten;  // the configurations with every number written
    for (int r = 0; r <= db.GfuncLastRec; ++r) {
      const TGfuncRecord& rec = db.GfuncDB[static_cast<std::size_t>(r)];
      const SketchInput in{r, rec.rName, 5, rec.rNumberOfBoreholes};
      SCOPED_TRACE(std::to_string(r) + " " + in.configName + " on " + std::to_string(size.width()) +
                   " x " + std::to_string(size.height()));
      const auto k = ComputeConfigSketch(in, size.width(), size.height());
      ASSERT_TRUE(k);
      ASSERT_EQ(k->circles.size(), static_cast<std::size_t>(in.numbh));
      const int written = ExpectSketchLegible(*k, in, size);
      if (r > 0) {
        EXPECT_GE(written, 1);
      }
      if (written == in.numbh) allWritten.insert(r);
    }
    // At the sketch's own size: every number of the line of 21, the 3 x 3 L, the 10 x 9
    // double L, the 13 x 10 open rectangle and the 2 x 2 and 10 x 10 rectangles.
    if (size == own) {
      for (const int r : {20, 30, 100, 232, 233, 592}) EXPECT_TRUE(allWritten.count(r)) << r;
    }
  }
}

// Where a number has no room beside its circle, the numbers get smaller or fewer, never
// overlapping: every size the window takes, from the smallest.
TEST(ConfigSketch, NumbersGetSmallerOrFewerWhereTheyHaveNoRoom) {
  const SketchInput configs[] = {
      {3, "4:4x1, line", 5, 4},        {20, "21:21x1, line", 5, 21},
      {21, "3:2x2, L-shape", 5, 3},    {101, "36:10x10, L2-shape", 5, 36},
      {150, "17:3x8, U-shape", 5, 17}, {232, "42:13x10, open rectangle", 5, 42},
      {233, "4:2x2, rectangle", 5, 4}, {796, "100:10x10, rectangle", 5, 100},
  };
  for (const QSize size : {QSize(100, 100), QSize(240, 240), QSize(500, 300), QSize(300, 500)})
    for (const SketchInput& in : configs) {
      SCOPED_TRACE(in.configName + " on " + std::to_string(size.width()) + " x " +
                   std::to_string(size.height()));
      const auto k = ComputeConfigSketch(in, size.width(), size.height());
      ASSERT_TRUE(k);
      ASSERT_EQ(k->circles.size(), static_cast<std::size_t>(in.numbh));
      EXPECT_GE(ExpectSketchLegible(*k, in, size), 1);
    }
  // The line of 21 at the sketch's size: every number, in a font no larger than asked.
  const QFont font;
  const auto line = ComputeConfigSketch(configs[1], 397, 397, font);
  ASSERT_TRUE(line);
  EXPECT_EQ(ExpectSketchLegible(*line, configs[1], QSize(397, 397)), 21);
  EXPECT_LE(QFontInfo(line->numberFont).pixelSize(), QFontInfo(font).pixelSize());
}

TEST(TextPrinting, ThePrintedReportHoldsItsFirstLine) {
  QTemporaryDir dir;
  QFile report(dir.filePath("Temp.txt"));
  ASSERT_TRUE(report.open(QIODevice::WriteOnly));
  report.write("DESIGN REPORT first line\nsecond line\n");
  report.close();
  QPrinter& printer = test::charts().printer();
  printer.setOutputFormat(QPrinter::PdfFormat);
  // The PDF entry asks for its file each time, named without ".pdf" here.
  test::fileDialogs().reset();
  test::fileDialogs().queuePaths({dir.filePath("out").toStdString()});
  PrintTextDialog dlg(test::messages(), test::fileDialogs(), test::charts().printer());
  ASSERT_TRUE(dlg.printDocument(report.fileName()));
  EXPECT_EQ(test::fileDialogs().titles(), std::vector<std::string>{kPrintToPdfTitle});
  QProcess p;
  p.start("pdftotext", {dir.filePath("out.pdf"), "-"});
  ASSERT_TRUE(p.waitForFinished(20000));
  EXPECT_TRUE(p.readAllStandardOutput().contains("DESIGN REPORT first line"));
  printer.setOutputFileName({});
  printer.setOutputFormat(QPrinter::NativeFormat);
}

}  // namespace
}  // namespace jyx
