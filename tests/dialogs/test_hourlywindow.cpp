// The hourly settings window and the hourly load chart, headless: enabling rules, file
// names and folder, the check before the chart, and the chart's data and decimation.

#include <gtest/gtest.h>

#include <QChart>
#include <QLegend>
#include <QLineSeries>
#include <QTest>
#include <QValueAxis>
#include <filesystem>
#include <fstream>
#include <memory>

#include "charts/hourlychart.h"
#include "dialogs/hourlywindow.h"
#include "document/chartinputs.h"
#include "document/defaults.h"
#include "document/documentstate.h"
#include "document/inputtransfer.h"
#include "engine/texttables.h"
#include "forms/hourlyforms.h"
#include "tests/engine/gfunctestdb.h"
#include "tests/support/recordingui.h"
#include "tests/support/services.h"
#include "tests/support/testcharts.h"
#include "tests/support/waitfor.h"

namespace jyx {
namespace {

namespace fs = std::filesystem;

class HourlyWindowTest : public ::testing::Test {
 protected:
  std::unique_ptr<DocumentState> owner = std::make_unique<DocumentState>();
  DocumentState& s = *owner;
  test::RecordingUi ui;
  test::TempFolder work;
  std::unique_ptr<HourlyLoadChartWindow> chart;
  std::unique_ptr<HourlyWindow> w;

  void SetUp() override {
    s.ui = &ui;
    LoadDefaultLangOut(s.env.text);
    LoadDefaultLangMenu(s.env.text);
    LoadDefaultLangIn(s.env.text);
    SetUnitLabels(s.env.units, false);
    SetDefaultInput(s);
    SetHourlyWindowDefaults(s);
    s.env.paths.WorkDir = work.dir();
    s.design.sim.HourlyDir = work.dir();
    chart = std::make_unique<HourlyLoadChartWindow>([this] { return HourlyLoadChartInputOf(s); },
                                                    test::services(), test::charts());
    w = std::make_unique<HourlyWindow>(
        s.win.HourlyForm, DialogContextOf(s), s.env.paths, [this] { return CheckHourlyInput(s); },
        ui, chart.get(), test::services(), nullptr);
    w->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(w.get()));
  }
  Ui::HourlyForm& f() { return w->form(); }
  void click(QAbstractButton* b) {
    QTest::mouseClick(b, Qt::LeftButton, {}, QPoint(5, b->height() / 2));
  }
  void type(QLineEdit* e, const QString& text) {
    e->selectAll();
    QTest::keyClick(e, Qt::Key_Delete);
    QTest::keyClicks(e, text);
  }
  void file(const std::string& name, const std::string& text) {
    std::ofstream(work.path() / name, std::ios::binary) << text;
  }
};

TEST_F(HourlyWindowTest, StartsWithTheDefaultsAndFollowsTheEnablingRules) {
  EXPECT_EQ(w->windowTitle(), QStringLiteral("Hourly calculation (load profile)"));
  EXPECT_EQ(f().Edit[0]->text(), QStringLiteral("qtest.txt"));
  EXPECT_EQ(f().Edit[4]->text(), QStringLiteral("qxls.txt"));
  EXPECT_TRUE(f().CB_UseInitialBase->isChecked());
  EXPECT_TRUE(f().RB0->isChecked());
  EXPECT_FALSE(f().CB_readqifile->isEnabled());
  EXPECT_FALSE(f().BtnChart->isEnabled());

  click(f().CB_SolveHours);
  EXPECT_TRUE(s.win.HourlyForm.CB_SolveHours);
  EXPECT_TRUE(f().CB_readqifile->isEnabled());
  EXPECT_FALSE(f().EditDir->isEnabled());
  click(f().CB_readqifile);
  EXPECT_TRUE(f().EditDir->isEnabled());
  EXPECT_TRUE(f().Edit[0]->isEnabled());
  EXPECT_FALSE(f().Edit[1]->isEnabled());
  EXPECT_FALSE(f().CB_useheat->isEnabled());
  click(f().RB1);
  EXPECT_EQ(s.win.HourlyForm.RBGroup, 1);
  EXPECT_TRUE(f().Edit[1]->isEnabled());
  EXPECT_TRUE(f().CB_useheat->isEnabled());
  EXPECT_FALSE(f().Edit[0]->isEnabled());

  // Unticking "Solve for hours" disables the read box and, through it, the rest.
  click(f().CB_SolveHours);
  EXPECT_FALSE(f().CB_readqifile->isEnabled());
  EXPECT_FALSE(f().EditDir->isEnabled());
  EXPECT_FALSE(f().RB1->isEnabled());
  EXPECT_FALSE(f().Edit[1]->isEnabled());
  EXPECT_FALSE(f().CB_useheat->isEnabled());
}

TEST_F(HourlyWindowTest, FileNamesAndFolder) {
  click(f().CB_SolveHours);
  click(f().CB_readqifile);
  click(f().RB1);
  // A name without extension is looked up with ".txt".
  fs::create_directories(work.path() / "loads");
  std::ofstream(work.path() / "loads" / "heat.txt") << "1\n1\n";
  std::ofstream(work.path() / "loads" / "heat.dat") << "1\n1\n";
  type(f().Edit[1], QStringLiteral("heat"));
  EXPECT_EQ(s.win.HourlyForm.Edit2, "heat");
  EXPECT_EQ(f().LabelFile[1]->text(), QStringLiteral("File not found"));
  type(f().EditDir, QStringLiteral("loads"));  // a subfolder of the work folder by its name
  EXPECT_EQ(f().LabelFile[1]->text(), QStringLiteral("OK"));
  type(f().Edit[1], QStringLiteral("heat.dat"));
  EXPECT_EQ(s.win.HourlyForm.Edit2, "heat.dat");
  EXPECT_EQ(f().LabelFile[1]->text(), QStringLiteral("OK"));
  type(f().EditDir, QString::fromStdString(work.dir() + "loads//"));
  EXPECT_EQ(f().LabelFile[1]->text(), QStringLiteral("OK"));
  EXPECT_EQ(f().LabelDir->text(),
            QStringLiteral("Path:") + QString::fromStdString(work.dir() + "loads/"));
  // A name that is there but is no file is not called missing.
  fs::create_directories(work.path() / "loads" / "cool.txt");
  type(f().Edit[1], QStringLiteral("cool"));
  EXPECT_EQ(f().LabelFile[1]->text(), QStringLiteral("Not a file"));
  type(f().EditDir, QStringLiteral("/no/such/folder"));
  EXPECT_EQ(f().LabelDir->text(), QStringLiteral("Path not found"));
}

// The window keeps what it shows in its own fields: the design takes them only through
// the input transfer (GetInput, or the check of the load files before a run). There is no
// Cancel: what the window showed when it was closed stays, and shows again.
TEST_F(HourlyWindowTest, SettingsReachTheDesignOnlyThroughTheTransfer) {
  s.env.gf.GfuncDB.resize(1);
  s.env.gf.GfuncDB.edit(0).rNumberOfBoreholes = 1;
  s.env.gf.GfuncLastRec = 0;
  s.env.gf.GfuncLoaded = true;
  s.flags.ProjectSaved = true;
  const TSimSettings before = s.design.sim;
  click(f().CB_SolveHours);
  click(f().CB_readqifile);
  click(f().RB2);
  click(f().CB_usedhw);
  click(f().CB_UseInitialPeak);
  type(f().Edit[4], QStringLiteral("year2006"));
  type(f().EditDir, QStringLiteral("/elsewhere"));
  EXPECT_EQ(s.design.sim.hourly, before.hourly);
  EXPECT_EQ(s.design.sim.HourlyFileC, before.HourlyFileC);
  EXPECT_EQ(s.design.sim.HourlyDir, before.HourlyDir);
  EXPECT_FALSE(s.flags.ProjectSaved);

  QTest::keyClick(w->windowHandle(), Qt::Key_Escape);
  ASSERT_TRUE(test::WaitFor([&] { return !w->isVisible(); }));
  w->show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(w.get()));
  EXPECT_TRUE(f().CB_SolveHours->isChecked());
  EXPECT_TRUE(f().RB2->isChecked());
  EXPECT_TRUE(f().CB_usedhw->isChecked());
  EXPECT_FALSE(f().CB_UseInitialPeak->isChecked());
  EXPECT_EQ(f().Edit[4]->text(), QStringLiteral("year2006"));
  EXPECT_EQ(s.design.sim.hourly, before.hourly);

  ASSERT_TRUE(GetInput(s)) << (ui.boxes.empty() ? "" : ui.boxes.back().text);
  THourlyLoadSettings want;
  want.ReadFiles = true;
  want.FileOption = 2;
  want.UseDHW = true;
  want.UseInitialPeak = false;
  EXPECT_EQ(s.design.sim.hourly, want);
  EXPECT_EQ(s.design.sim.HourlyFileC, "year2006.txt");
  EXPECT_EQ(s.design.sim.HourlyDir, "/elsewhere/");
}

TEST_F(HourlyWindowTest, ShowsSettingsChangedMeanwhileWhenActivated) {
  chart->show();
  chart->activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(chart.get()));
  // A project read meanwhile: solve for hours with option C and a file of its own.
  s.win.HourlyForm.CB_SolveHours = true;
  s.win.HourlyForm.CB_readqifile = true;
  s.win.HourlyForm.RBGroup = 2;
  s.win.HourlyForm.Edit5 = "xls2006.txt";
  s.flags.ProjectSaved = true;
  w->activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(w.get()));
  EXPECT_TRUE(f().CB_SolveHours->isChecked());
  EXPECT_TRUE(f().RB2->isChecked());
  EXPECT_TRUE(f().Edit[4]->isEnabled());
  EXPECT_EQ(f().Edit[4]->text(), QStringLiteral("xls2006.txt"));
  EXPECT_TRUE(s.flags.ProjectSaved);  // showing the settings changes nothing
}

TEST_F(HourlyWindowTest, ChartButtonChecksTheFilesFirst) {
  click(f().CB_SolveHours);
  click(f().CB_readqifile);
  click(f().BtnChart);
  ASSERT_FALSE(ui.boxes.empty());
  EXPECT_EQ(ui.boxes.back().text, " Hourly file \"qtest.txt\" not found");
  EXPECT_FALSE(chart->isVisible());

  // A year of net heat injection: 1 kW, one hour of -5 kW (extraction).
  std::string text = "1 1000\n";
  for (int h = 1; h <= 8760; ++h) text += h == 100 ? "-5\n" : "1\n";
  file("qtest.txt", text);
  ui.boxes.clear();
  click(f().BtnChart);
  EXPECT_TRUE(ui.boxes.empty()) << ui.boxes.front().text;
  ASSERT_TRUE(chart->isVisible());
  const HourlyLoadChartData& d = chart->data();
  EXPECT_EQ(d.y.size(), 25u * 8760);
  EXPECT_FLOAT_EQ(d.y[0], 1.0f);
  EXPECT_FLOAT_EQ(d.y[99], -5.0f);
  EXPECT_EQ(chart->series(0).points.size(), 25 * 8760);
  EXPECT_EQ(chart->axisY()->titleText(), QStringLiteral("Heat injected to boreholes [kW]"));
  // Drawn thinned to the pixel columns, and the one hour of extraction still shows.
  const QList<QPointF> drawn = chart->series(0).drawn->points();
  EXPECT_LT(drawn.size(), 25 * 8760);
  double lo = 0, hi = 0;
  for (const QPointF& q : drawn) lo = std::min(lo, q.y()), hi = std::max(hi, q.y());
  EXPECT_EQ(lo, -5.0);
  EXPECT_EQ(hi, 1.0);
  EXPECT_EQ(
      chart->footer(),
      (QStringList{"UNTITLED.DAT", "Load extremes: max heat load: -5 kW max cool load: 1 kW"}));
  EXPECT_EQ(chart->windowTitle(), QStringLiteral("Hourly load profile"));
  EXPECT_FALSE(chart->chart()->legend()->isVisible());

  // "Show first year" in days: 8760 values, the first at 0, the last at 8759/24 days.
  chart->menus().Showfirstyear1->trigger();
  chart->menus().Usedays1->trigger();
  const QList<QPointF>& y1 = chart->series(0).points;
  ASSERT_EQ(y1.size(), 8760);
  EXPECT_DOUBLE_EQ(y1.front().x(), 0);
  EXPECT_DOUBLE_EQ(y1.back().x(), 8759.0 / 24);
  EXPECT_EQ(chart->axisX()->titleText(), QStringLiteral("Days"));

  // Without "Solve for hours" the chart is emptied.
  click(f().CB_SolveHours);
  chart->DrawIt(0);
  EXPECT_TRUE(chart->series(0).points.isEmpty());
  EXPECT_EQ(chart->series(0).drawn->count(), 0);
}

// The chart's series is made with what the other windows hold now: the base-load
// dialog's annual energies and the system's date settings the load files are read with.
TEST_F(HourlyWindowTest, ChartTakesTheBaseLoadsAndDateSettingsAsTheyAreNow) {
  click(f().CB_SolveHours);
  click(f().BtnChart);
  ASSERT_TRUE(chart->isVisible());
  EXPECT_LT(chart->data().y[0], 0.0f);  // January's heating and hot water extract

  // As the base-load dialog leaves its fields: no heating, no hot water.
  s.win.BaseLoadForm.AnnHeat = 0;
  s.win.BaseLoadForm.AnnDHW = 0;
  click(f().BtnChart);
  EXPECT_EQ(chart->data().y[0], 0.0f);

  // Option C with dates in the system's day-first format.
  s.win.HourlyForm.SystemDateFormat = "dd.MM.yyyy";
  s.win.HourlyForm.SystemDateSeparator = '.';
  file("qxls.txt", "3\n01.01.2006 00:00 -2 0 0\n");
  click(f().CB_readqifile);
  click(f().RB2);
  click(f().BtnChart);
  EXPECT_TRUE(ui.boxes.empty()) << ui.boxes.front().text;
  // 2 W of heating at SPF 3: two thirds of it taken from the ground, in kW injected.
  EXPECT_FLOAT_EQ(chart->data().y[0], -2.0f / 1000 * 2 / 3);
}

}  // namespace
}  // namespace jyx
