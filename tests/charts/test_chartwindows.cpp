// The chart windows outside the result charts (depth chart, heat pump curves, the load
// calculator's three charts, the hourly load chart) on the common chart window: each reaches the
// shared commands through its own menu bar, clicked as a user clicks.

#include <gtest/gtest.h>

#include <QAbstractAxis>
#include <QAction>
#include <QApplication>
#include <QChart>
#include <QCheckBox>
#include <QColorDialog>
#include <QDialog>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QPointer>
#include <QPrintPreviewDialog>
#include <QPrintPreviewWidget>
#include <QPrinter>
#include <QProcess>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QWindow>
#include <functional>
#include <memory>
#include <string>

#include "charts/chartwindow.h"
#include "charts/hourlychart.h"
#include "charts/loadcalccharts.h"
#include "document/chartinputs.h"
#include "document/documentstate.h"
#include "platform/filedialogs.h"
#include "platform/messageservice.h"
#include "runwindows/depthchartwindow.h"
#include "tests/charts/chartinput.h"
#include "tests/support/services.h"
#include "tests/support/testcharts.h"
#include "toolwindows/heatpumpwindow.h"

namespace jyx {
namespace {

/// A window under test: its top-level window and the chart in it.
struct Subject {
  std::unique_ptr<QWidget> top;
  ChartWindow* chart = nullptr;
};

struct Row {
  const char* name;
  const char* caption;
  const char* bluePanel;  // the gradient item's name in this window's menu
  const char* saveCaption;
  std::function<Subject(const QString& dir)> make;
};

const Row kRows[] = {
    {"depth chart", "Chart T(D)", "Blue1", "Save (SVG)",
     [](const QString&) {
       auto* w = new DepthChartWindow(test::services(), test::charts());
       DepthChartData d;
       d.tmax = {{50, 12}, {100, 9}, {150, 7}};
       d.tmin = {{50, -6}, {100, -2}, {150, 0}};
       d.foot = {"Monthly simulation: X.DAT"};
       w->setData(d);
       return Subject{std::unique_ptr<QWidget>(w), w};
     }},
    {"heat pump viewer", "Heat pump selection", "Bluepanel1", "Save chart to *.SVG...",
     [](const QString& dir) {
       QFile lib(dir + "/Heatpump.lib");
       EXPECT_TRUE(lib.open(QIODevice::WriteOnly));
       lib.write("Brand\r\n1\r\nM1\r\n1 0.01 0 2 0 0 3 0 0 4 0 0\r\n");
       lib.close();
       auto* w = new HeatPumpWindow([dir] { return dir.toStdString() + "/"; }, test::services(),
                                    test::charts());
       return Subject{std::unique_ptr<QWidget>(w), &w->chart()};
     }},
    {"load calculator T_out", "T_out", "Blue1", "Save (SVG)",
     [](const QString&) {
       auto* w = new LoadCalcChartWindow(LoadCalcChartWindow::Kind::Temperature, test::services(),
                                         test::charts());
       w->setPoints(0, {{2, -3}, {1, -5}, {3, 1}});
       return Subject{std::unique_ptr<QWidget>(w), w};
     }},
    {"load calculator Load", "Load", "Blue1", "Save (SVG)",
     [](const QString&) {
       auto* w = new LoadCalcChartWindow(LoadCalcChartWindow::Kind::Load, test::services(),
                                         test::charts());
       w->setPoints(0, {{1, 4}, {2, 6}});
       return Subject{std::unique_ptr<QWidget>(w), w};
     }},
    {"load calculator T_out/hours", "T_out/hours", "Blue1", "Save (SVG)",
     [](const QString&) {
       auto* w = new LoadCalcChartWindow(LoadCalcChartWindow::Kind::Duration, test::services(),
                                         test::charts());
       w->setPoints(0, {{8760, 25}, {0, -25}});
       w->setPoints(1, {{0, 25}, {8760, -25}});
       return Subject{std::unique_ptr<QWidget>(w), w};
     }},
    {"hourly load chart", "Hourly load profile", "Blue1", "Save (SVG)",
     [](const QString&) {
       static const auto state = std::make_unique<DocumentState>();
       auto* w = new HourlyLoadChartWindow([] { return HourlyLoadChartInputOf(*state); },
                                           test::services(), test::charts());
       w->setPoints(0, {{0, 2}, {1, -3}, {2, 1}});
       return Subject{std::unique_ptr<QWidget>(w), w};
     }},
};

/// What a command-line tool writes to its standard output.
QByteArray ToolOutput(const QString& program, const QStringList& args) {
  QProcess p;
  p.start(program, args);
  EXPECT_TRUE(p.waitForFinished(60000)) << program.toStdString();
  return p.readAllStandardOutput();
}

using test::ClickMenuItem;
using test::MenuItem;
using test::VisibleMenuBar;

class ChartWindows : public ::testing::TestWithParam<Row> {
 protected:
  void SetUp() override {
    test::messages().reset();
    test::fileDialogs().reset();
    ASSERT_TRUE(dir_.isValid());
    w_ = GetParam().make(dir_.path());
    w_.top->show();
    ASSERT_TRUE(QTest::qWaitForWindowActive(w_.top.get()));
    bar_ = VisibleMenuBar(w_.top.get());
    ASSERT_TRUE(bar_);
  }
  QTemporaryDir dir_;
  Subject w_;
  QMenuBar* bar_ = nullptr;
};

TEST_P(ChartWindows, KeepCaptionAndTheSharedCommands) {
  EXPECT_EQ(w_.top->windowTitle(), GetParam().caption);
  for (const char* name : {"copy", "SaveAs1", "Print1", "PrintSetup1", "Exit1", "Legendsvisible1",
                           "Editchart1", "Undozoom1", GetParam().bluePanel}) {
    QAction* a = MenuItem(bar_, name);
    ASSERT_TRUE(a) << name;
    EXPECT_TRUE(a->isEnabled() && a->isVisible()) << name;
  }
  EXPECT_EQ(MenuItem(bar_, "SaveAs1")->text(), GetParam().saveCaption);
  EXPECT_GT(w_.chart->vectorPointCount(), 0);
}

TEST_P(ChartWindows, EditChartOpensModalInFrontAndAppliesAtOnce) {
  ASSERT_TRUE(ClickMenuItem(bar_, "Editchart1"));
  QPointer<QDialog> dlg = qobject_cast<QDialog*>(QApplication::activeModalWidget());
  ASSERT_TRUE(dlg);
  EXPECT_EQ(dlg->objectName(), "EditChartDialog");
  EXPECT_TRUE(QTest::qWaitForWindowActive(dlg));
  EXPECT_EQ(dlg->parentWidget()->window(), w_.top.get());
  // The title typed into the dialog is the chart's at once.
  auto* title = dlg->findChild<QLineEdit*>("ChartTitle");
  ASSERT_TRUE(title);
  title->setFocus();
  QTest::keyClick(dlg->windowHandle(), Qt::Key_Z);
  EXPECT_TRUE(w_.chart->chart()->title().endsWith('z'));
  // Enter keeps the title and opens nothing: no colour dialog, the dialog stays.
  QTest::keyClick(dlg->windowHandle(), Qt::Key_Return);
  QTest::qWait(0);
  ASSERT_TRUE(dlg);
  EXPECT_EQ(QApplication::activeModalWidget(), dlg.data());
  EXPECT_TRUE(dlg->isVisible());
  EXPECT_TRUE(w_.chart->chart()->title().endsWith('z'));
  // The colour dialog draws in the theme's colours: no style sheet of the series' colour
  // reaches it from the window it opens over.
  auto* colourButton = dlg->findChild<QPushButton*>("Colour0");
  ASSERT_TRUE(colourButton);
  bool colourOpened = false, styled = false;
  QTimer poll;
  QObject::connect(&poll, &QTimer::timeout, [&] {
    auto* picker = qobject_cast<QColorDialog*>(QApplication::activeModalWidget());
    if (!picker) return;
    poll.stop();
    colourOpened = true;
    for (QWidget* w = picker; w; w = w->parentWidget()) styled |= !w->styleSheet().isEmpty();
    picker->reject();
  });
  poll.start(10);
  QTest::mouseClick(dlg->windowHandle(), Qt::LeftButton, {},
                    colourButton->mapTo(dlg, colourButton->rect().center()));
  poll.stop();
  EXPECT_TRUE(colourOpened);
  EXPECT_FALSE(styled);
  // An axis title such as "Fluid temperature [°C]" shows whole.
  auto* axisTitle = dlg->findChild<QLineEdit*>("LeftAxisTitle");
  ASSERT_TRUE(axisTitle);
  EXPECT_GT(axisTitle->width(),
            axisTitle->fontMetrics().horizontalAdvance(QStringLiteral("Fluid temperature [°C]")));
  // The visibility boxes follow the series shown, whatever shows or hides them.
  auto* visible = dlg->findChild<QCheckBox*>("Visible0");
  ASSERT_TRUE(visible);
  const bool was = w_.chart->isActive(0);
  w_.chart->setActive(0, !was);
  EXPECT_EQ(visible->isChecked(), !was);
  w_.chart->setActive(0, was);
  EXPECT_EQ(visible->isChecked(), was);
  // Blocked by the dialog, the chart window's menu does not open.
  QMenu* options = nullptr;
  MenuItem(bar_, "Editchart1", &options);
  QTest::mouseClick(
      w_.top->windowHandle(), Qt::LeftButton, {},
      bar_->mapTo(w_.top.get(), bar_->actionGeometry(options->menuAction()).center()));
  EXPECT_FALSE(options->isVisible());
  QTest::keyClick(dlg->windowHandle(), Qt::Key_Escape);
  QTest::qWait(0);
  EXPECT_TRUE(!dlg || !dlg->isVisible());
  EXPECT_TRUE(w_.chart->chart()->title().endsWith('z'));  // kept after the dialog closed
}

TEST_P(ChartWindows, SaveWritesSvgAndThePreviewPrintsToPdf) {
  const QString svg = dir_.filePath("chart.svg");
  test::fileDialogs().queuePaths({svg.toStdString()});
  ASSERT_TRUE(ClickMenuItem(bar_, "SaveAs1"));
  ASSERT_FALSE(test::fileDialogs().titles().empty());
  EXPECT_EQ(test::fileDialogs().titles().back(), "Save to *.SVG...");
  QFile f(svg);
  ASSERT_TRUE(f.open(QIODevice::ReadOnly));
  EXPECT_TRUE(f.readAll().contains("<svg"));

  QPrinter& printer = test::charts().printer();
  printer.setOutputFormat(QPrinter::PdfFormat);
  printer.setOutputFileName(dir_.filePath("chart.pdf"));
  // The preview, once it is up: printed to the file, then closed.
  bool previewed = false;
  QTimer poll;
  QObject::connect(&poll, &QTimer::timeout, [&] {
    auto* preview = qobject_cast<QPrintPreviewDialog*>(QApplication::activeModalWidget());
    if (!preview) return;
    poll.stop();
    previewed = preview->objectName() == "ChartPreviewer1";
    if (auto* pages = preview->findChild<QPrintPreviewWidget*>()) pages->print();
    preview->reject();
  });
  poll.start(10);
  ASSERT_TRUE(ClickMenuItem(bar_, "Print1"));
  EXPECT_TRUE(previewed);
  printer.setOutputFileName({});
  printer.setOutputFormat(QPrinter::NativeFormat);
  QFile pdf(dir_.filePath("chart.pdf"));
  ASSERT_TRUE(pdf.open(QIODevice::ReadOnly));
  EXPECT_TRUE(pdf.read(5).startsWith("%PDF"));
  EXPECT_TRUE(test::messages().shown().empty());

  // Printed as lines and text: no picture of the chart on the page, and the chart's texts
  // (title, axis titles, footer) are there to read.
  const QByteArray images = ToolOutput("pdfimages", {"-list", pdf.fileName()});
  EXPECT_EQ(images.count('\n'), 2) << images.toStdString();  // the heading only
  const QString text = QString::fromUtf8(ToolOutput("pdftotext", {pdf.fileName(), "-"}));
  QStringList expected{w_.chart->chart()->title()};
  for (const QAbstractAxis* a : w_.chart->chart()->axes())
    if (a->isVisible() && a->isTitleVisible()) expected << a->titleText();
  if (auto* footer = w_.chart->findChild<QLabel*>("Footer"); footer && footer->isVisible())
    expected << footer->text();
  for (const QString& t : expected) EXPECT_TRUE(text.contains(t)) << t.toStdString();
}

// The load calculator opens its three charts together: on every screen each chart's
// frame is clear of the others (no axis hidden) and on the screen.
TEST(LoadCalcCharts, OpenTogetherWithoutCoveringOneAnother) {
  using K = LoadCalcChartWindow::Kind;
  for (const QRect screen : {QRect(0, 0, 1366, 768), QRect(0, 0, 1920, 1080),
                             QRect(0, 0, 1024, 768), QRect(0, 24, 1366, 720)}) {
    const QRect t = LoadCalcChartWindow::placeOf(K::Temperature, screen, 32);
    const QRect l = LoadCalcChartWindow::placeOf(K::Load, screen, 32);
    const QRect d = LoadCalcChartWindow::placeOf(K::Duration, screen, 32);
    for (const QRect& r : {t, l, d}) {
      EXPECT_TRUE(screen.contains(r)) << screen.width() << "x" << screen.height();
      EXPECT_GE(r.height() - 32, 120);
    }
    EXPECT_FALSE(t.intersects(l)) << screen.width() << "x" << screen.height();
    EXPECT_FALSE(t.intersects(d)) << screen.width() << "x" << screen.height();
    EXPECT_FALSE(l.intersects(d)) << screen.width() << "x" << screen.height();
  }
  // Where there is room, the places of old: 500 by 340 at (700, 100), (700, 500), (150, 100).
  const QRect big(0, 0, 1920, 1080);
  EXPECT_EQ(LoadCalcChartWindow::placeOf(K::Load, big, 32), QRect(700, 500, 500, 372));
  EXPECT_EQ(LoadCalcChartWindow::placeOf(K::Duration, big, 32).topLeft(), QPoint(150, 100));

  // The windows themselves, shown on this screen, keep clear of one another.
  LoadCalcChartWindow a(K::Temperature, test::services(), test::charts()),
      b(K::Load, test::services(), test::charts()),
      c(K::Duration, test::services(), test::charts());
  for (QWidget* w :
       {static_cast<QWidget*>(&a), static_cast<QWidget*>(&b), static_cast<QWidget*>(&c)})
    w->show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&c));
  EXPECT_FALSE(a.frameGeometry().intersects(b.frameGeometry()));
  EXPECT_FALSE(a.frameGeometry().intersects(c.frameGeometry()));
  EXPECT_FALSE(b.frameGeometry().intersects(c.frameGeometry()));
}

INSTANTIATE_TEST_SUITE_P(Family, ChartWindows, ::testing::ValuesIn(kRows),
                         [](const ::testing::TestParamInfo<Row>& info) {
                           std::string n;
                           for (const char* c = info.param.name; *c; ++c)
                             if (std::isalnum(static_cast<unsigned char>(*c))) n += *c;
                           return n;
                         });

}  // namespace
}  // namespace jyx
