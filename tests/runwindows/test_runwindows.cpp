// The solve commands and the windows of a run, driven headless: a small database
// written by the test, message boxes scripted through RecordingUi.

#include <gtest/gtest.h>
#include <unistd.h>

#include <QApplication>
#include <QChart>
#include <QComboBox>
#include <QLabel>
#include <QLineSeries>
#include <QPlainTextEdit>
#include <QPrinter>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <QValueAxis>
#include <QWindow>
#include <clocale>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>

#include "charts/chartwindow.h"
#include "charts/textprint.h"
#include "document/defaults.h"
#include "document/documentstate.h"
#include "document/inputtransfer.h"
#include "document/runstep.h"
#include "engine/format.h"
#include "engine/gfuncdb.h"
#include "engine/texttables.h"
#include "forms/runwindowforms.h"
#include "platform/messageservice.h"
#include "platform/shellopen.h"
#include "runwindows/depthchartwindow.h"
#include "runwindows/makegfuncwindow.h"
#include "runwindows/outputwindow.h"
#include "runwindows/solvecommands.h"
#include "runwindows/solvewindow.h"
#include "runwindows/warningwindow.h"
#include "runwindows/xlsxreport.h"
#include "tests/engine/gfunctestdb.h"
#include "tests/support/plantedlinks.h"
#include "tests/support/recordingui.h"
#include "tests/support/services.h"
#include "tests/support/testcharts.h"

namespace jyx {
namespace {

namespace fs = std::filesystem;

std::string ReadAll(const fs::path& p) {
  std::ifstream in(p, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

/// A single borehole whose g-function rises from 2 at ln(t/ts) = -8 to 6.8 in steady state.
TGfuncRecord SingleBorehole() {
  TGfuncRecord r = test::SampleRecord("1:1x1 single", 1, 13);
  for (int p = 0; p < 13; ++p)
    for (int c = 0; c < 8; ++c) {
      const float x = static_cast<float>(p - 8);
      r.rXvalue[p][c] = x;
      r.rGvalue[p][c] = std::min(6.8f, 2.0f + 0.5f * (x + 8.0f));
    }
  return r;
}

class RunWindows : public ::testing::Test {
 protected:
  test::TempFolder dir;
  std::unique_ptr<DocumentState> owner = std::make_unique<DocumentState>();
  DocumentState& s = *owner;
  test::RecordingUi ui;
  std::unique_ptr<SolveCommands> cmd;
  // The files handed to the associated program.
  static QStringList opened() {
    QStringList l;
    for (const std::string& p : test::opener().opened()) l << QString::fromStdString(p);
    return l;
  }

  void SetUp() override {
    s.ui = &ui;
    LoadDefaultLangOut(s.env.text);
    LoadDefaultLangMenu(s.env.text);
    LoadDefaultLangIn(s.env.text);
    s.env.paths.WorkDir = dir.dir();
    SetDefaultInput(s);
    test::WriteRecords(dir.path() / "gfunc4.jyx", {SingleBorehole()});
    s.env.gf = ReadGfuncDatabase(dir.dir(), s.ui->messages());
    ASSERT_TRUE(s.env.gf.GfuncLoaded) << ui.boxTexts().size();
    cmd = std::make_unique<SolveCommands>(s, ui, test::services(), test::charts());
    cmd->solveWindow().setCloseDelay(0);
    test::opener().reset();
    test::messages().reset();
  }
  void TearDown() override { cmd.reset(); }

  QString outputText() { return cmd->outputWindow().form().Editor1->toPlainText(); }
};

TEST_F(RunWindows, MeanFluidTemperaturesLoadTheReportIntoTheOutputWindow) {
  QString timeBar;
  cmd->hooks.setTimeBar = [&](const QString& t) { timeBar = t; };
  cmd->meanFluidTemperatures();

  EXPECT_TRUE(ui.boxes.empty()) << ui.boxTexts().front();
  EXPECT_FALSE(cmd->solveWindow().outcome().cancelled());
  EXPECT_EQ(s.env.paths.ReportPath, dir.dir() + "UNTITLED.OUT");
  const std::string report = ReadAll(dir.path() / "UNTITLED.OUT");
  ASSERT_FALSE(report.empty());
  EXPECT_TRUE(outputText().contains(QStringLiteral("QUICK FACTS")));
  EXPECT_TRUE(outputText().contains(QStringLiteral("This output file: UNTITLED.OUT")));
  EXPECT_TRUE(s.flags.OutputShown);
  EXPECT_TRUE(cmd->outputWindow().isVisible());
  EXPECT_EQ(cmd->outputWindow().windowTitle(),
            QStringLiteral("Design data from last simulation (UNTITLED.OUT)"));
  EXPECT_FALSE(s.flags.ShowChartsOnSolve);
  EXPECT_EQ(cmd->solveWindow().windowTitle(), QStringLiteral("Solve mean fluid temperatures"));
  EXPECT_TRUE(timeBar.startsWith(QStringLiteral("Analysis started "))) << timeBar.toStdString();
  EXPECT_TRUE(timeBar.contains(QStringLiteral(", stopped "))) << timeBar.toStdString();
  EXPECT_TRUE(timeBar.contains(QStringLiteral("  time: "))) << timeBar.toStdString();
  EXPECT_FALSE(cmd->solveWindow().isVisible());
}

// Where the report writes a decimal comma, so does the status line's run time.
TEST_F(RunWindows, TheRunTimeShownTakesTheReportsDecimalSeparator) {
  s.env.numbers.DecimalSeparator = ',';
  double now = 1000;
  cmd->solveWindow().setClock([&now] { return now; });
  QString timeBar;
  cmd->hooks.setTimeBar = [&](const QString& t) { timeBar = t; };
  cmd->meanFluidTemperatures();
  const QString time = timeBar.section(QStringLiteral("  time: "), 1);
  EXPECT_EQ(time, QString::fromStdString(WithDecimalSeparator(DurationToText(0.0001), ',')));
  EXPECT_TRUE(time.contains(QLatin1Char(','))) << timeBar.toStdString();
  EXPECT_FALSE(time.contains(QLatin1Char('.'))) << timeBar.toStdString();
}

// The time shown is the computing time: the six seconds each question stands open (on the
// window's clock, moved on by the scripted boxes) are left out, whatever the answer.
TEST_F(RunWindows, TheRunTimeShownLeavesOutTheTimeQuestionsStoodOpen) {
  for (const MsgAnswer answer : {MsgAnswer::No, MsgAnswer::Yes}) {
    SCOPED_TRACE(answer == MsgAnswer::No ? "No" : "Yes");
    double now = 1000;
    cmd->solveWindow().setClock([&now] { return now; });
    ui.onMessageBox = [&now] { now += 6; };
    ui.boxes.clear();
    ui.answers = {answer};
    s.win.BoreHEForm.VolFlow = 0.05;  // l/s per borehole: not turbulent
    QString timeBar;
    cmd->hooks.setTimeBar = [&](const QString& t) { timeBar = t; };
    cmd->meanFluidTemperatures();

    ASSERT_FALSE(ui.boxes.empty());
    EXPECT_EQ(ui.boxes[0].text.rfind("Warning! Flow is not turbulent. Continue?", 0), 0u);
    EXPECT_EQ(cmd->solveWindow().outcome().cancelled(), answer == MsgAnswer::No);
    EXPECT_TRUE(timeBar.contains(QStringLiteral(", stopped "))) << timeBar.toStdString();
    EXPECT_TRUE(timeBar.endsWith(QStringLiteral("  time: ") +
                                 QString::fromStdString(DurationToText(0.0001))))
        << timeBar.toStdString();
  }
}

TEST_F(RunWindows, MonthsOfEarlierYearsOutsideTheLimitsShowInTheWarningWindowAndTheReport) {
  // Limits far above the ground: every month lies below the minimum, those of the last
  // year first named, then those of the earlier years.
  s.win.FluidTconsForm.Tfluidmin = 50;
  s.win.FluidTconsForm.Tfluidmax = 60;
  cmd->meanFluidTemperatures();
  ASSERT_FALSE(cmd->solveWindow().outcome().cancelled());
  ASSERT_TRUE(s.lastRun);
  const std::vector<std::string>& warnings = s.lastRun->result.run.RunWarnings;
  ASSERT_EQ(warnings.size(), 2u);
  const QString last = QString::fromStdString(warnings[0]);
  const QString w = QString::fromStdString(warnings[1]);
  EXPECT_TRUE(last.startsWith(QStringLiteral("Required minimum 50 °C broken in the last year: ")))
      << last.toStdString();
  EXPECT_TRUE(last.endsWith(QStringLiteral(" in year 25 (12 months in all).")))
      << last.toStdString();
  EXPECT_TRUE(w.startsWith(QStringLiteral("Required minimum 50 °C broken before the last year: ")))
      << w.toStdString();
  // Operation starts in September: 4 months of year 1 and 12 of each of years 2 to 24.
  EXPECT_TRUE(w.endsWith(QStringLiteral(" (280 months in all)."))) << w.toStdString();
  EXPECT_TRUE(cmd->warningWindow().isVisible());
  EXPECT_EQ(cmd->warningWindow().form().Memo1->toPlainText(), last + "\n" + w);
  EXPECT_TRUE(outputText().contains(QStringLiteral("*** CAUTION! SOLUTION HAS WARNINGS! ***")));
  EXPECT_TRUE(outputText().contains(last));
  EXPECT_TRUE(outputText().contains(w));

  // The next run hides the window; a run without warnings leaves it hidden.
  s.win.FluidTconsForm.Tfluidmin = -5;
  s.win.FluidTconsForm.Tfluidmax = 15;
  cmd->meanFluidTemperatures();
  ASSERT_TRUE(s.lastRun);
  EXPECT_TRUE(s.lastRun->result.run.RunWarnings.empty());
  EXPECT_FALSE(cmd->warningWindow().isVisible());
  EXPECT_FALSE(outputText().contains(w));
}

TEST_F(RunWindows, AFailedRunShowsItsOwnOutcomeUnderThisProjectsCaption) {
  // A first project runs and its report is on show.
  cmd->meanFluidTemperatures();
  ASSERT_TRUE(outputText().contains(QStringLiteral("QUICK FACTS")));
  const std::string older = ReadAll(dir.path() / "UNTITLED.OUT");

  // The next project's report cannot be written (a folder holds its name): the run ends
  // without a report, and the window shows none of the older one under the new name.
  s.env.paths.ProjectFileName = "site2.dat";
  fs::create_directories(dir.path() / "SITE2.OUT" / "x");
  cmd->meanFluidTemperatures();
  EXPECT_TRUE(s.env.paths.ReportPath.empty());
  ASSERT_FALSE(ui.boxes.empty());
  EXPECT_EQ(ui.boxes.back().text,
            dir.dir() + "SITE2.OUT is locked. Make sure no other program uses it!");
  EXPECT_EQ(outputText(), QStringLiteral("No report was written by this run."));
  EXPECT_EQ(cmd->outputWindow().windowTitle(),
            QStringLiteral("Design data from last simulation (SITE2.OUT)"));
  EXPECT_EQ(ReadAll(dir.path() / "UNTITLED.OUT"), older);

  // Stop is pressed with the mouse through the window system while the solve window is
  // modal.
  const auto pressStop = [this] {
    SolveWindow& w = cmd->solveWindow();
    if (!w.isVisible() || !w.windowHandle()) return;
    QPushButton* stop = w.form().Button1;
    EXPECT_EQ(QApplication::activeModalWidget(), &w);
    QTest::mouseClick(w.windowHandle(), Qt::LeftButton, Qt::NoModifier,
                      stop->mapTo(&w, stop->rect().center()));
  };
  // A cancelled run of the project whose report is on show: the report stays, the line
  // above it.
  s.env.paths.ProjectFileName = "site3.dat";
  cmd->meanFluidTemperatures();  // a report on show again
  ASSERT_TRUE(outputText().contains(QStringLiteral("QUICK FACTS")));
  const QString report = outputText();
  ui.onProcessEvents = pressStop;
  cmd->meanFluidTemperatures();
  ui.onProcessEvents = nullptr;
  EXPECT_TRUE(cmd->solveWindow().outcome().cancelled());
  EXPECT_EQ(outputText(), QStringLiteral("Simulation cancelled.\n") + report);
  EXPECT_EQ(cmd->outputWindow().windowTitle(),
            QStringLiteral("Design data from last simulation (SITE3.OUT)"));

  // A cancelled run of a fourth project says so, on its own line, under its name: the
  // report on show is another project's.
  s.env.paths.ProjectFileName = "site4.dat";
  ui.onProcessEvents = pressStop;
  cmd->meanFluidTemperatures();
  ui.onProcessEvents = nullptr;
  EXPECT_TRUE(cmd->solveWindow().outcome().cancelled());
  EXPECT_FALSE(fs::exists(dir.path() / "SITE4.OUT"));
  EXPECT_EQ(outputText(), QStringLiteral("Simulation cancelled."));
  EXPECT_EQ(cmd->outputWindow().windowTitle(),
            QStringLiteral("Design data from last simulation (SITE4.OUT)"));
  EXPECT_FALSE(cmd->solveWindow().isVisible());
}

TEST_F(RunWindows, StopAfterTheRunOnlyClosesTheWindow) {
  // The stop time is written once the run has ended; Stop is pressed then.
  cmd->hooks.setTimeBar = [this](const QString& t) {
    if (t.contains(QStringLiteral("stopped"))) cmd->solveWindow().form().Button1->click();
  };
  cmd->solveWindow().setCloseDelay(60000);
  cmd->meanFluidTemperatures();
  EXPECT_FALSE(cmd->solveWindow().outcome().cancelled());
  EXPECT_TRUE(outputText().contains(QStringLiteral("QUICK FACTS")));
  EXPECT_FALSE(outputText().contains(QStringLiteral("Simulation cancelled.")));
}

TEST_F(RunWindows, RequiredLengthFillsTheDepthChart) {
  const RunResult* run = cmd->requiredBoreholeLength();
  ASSERT_NE(run, nullptr);
  // The run kept is this one when it ended whole.
  const bool keptFound = s.lastRun && s.lastRun->result.run.SearchSolutionFound;
  EXPECT_EQ(run->run.SearchSolutionFound, keptFound);

  EXPECT_TRUE(cmd->depthChart().isVisible());
  const DepthChartWindow& c = cmd->depthChart();
  auto points = [&c](int i) { return c.series(i).points; };
  EXPECT_GT(points(DepthChartWindow::Tmax).size(), 2);
  EXPECT_GT(points(DepthChartWindow::Tmin).size(), 2);
  // The limits, from the first to the last scan depth.
  ASSERT_EQ(points(DepthChartWindow::TmaxConstraint).size(), 2);
  ASSERT_EQ(points(DepthChartWindow::TminConstraint).size(), 2);
  EXPECT_EQ(points(DepthChartWindow::TmaxConstraint)[0].y(), 15.0);
  EXPECT_EQ(points(DepthChartWindow::TminConstraint)[1].y(), -5.0);
  EXPECT_EQ(c.axisY()->titleText(), QString::fromUtf8("Fluid temperature [\u00b0C]"));
  EXPECT_EQ(c.axisX()->titleText(), QStringLiteral("Depth [m]"));

  const QString foot = c.footer().join(QLatin1Char('\n'));
  EXPECT_TRUE(foot.startsWith(QStringLiteral("Monthly simulation: UNTITLED.DAT\nYear: ")))
      << foot.toStdString();
  EXPECT_TRUE(foot.contains(QStringLiteral("Configuration: 0 (\"1:1x1 single\")")))
      << foot.toStdString();
  EXPECT_FALSE(foot.contains(QStringLiteral("Spacing B")));  // single borehole
  if (keptFound) {
    ASSERT_EQ(points(DepthChartWindow::Depth).size(), 2);
    EXPECT_FLOAT_EQ(points(DepthChartWindow::Depth)[0].x(), s.design.bh.BHDepth);
    EXPECT_NEAR(points(DepthChartWindow::Depth)[0].y(), -5.0,
                0.05);  // heating design: Tmin meets the limit
    EXPECT_TRUE(foot.contains(QStringLiteral("Calculated depth D: ")));
    EXPECT_EQ(s.design.bh.BHDepth, run->depth);
    EXPECT_FLOAT_EQ(static_cast<float>(s.win.BoreHEForm.Depth), run->depth);
    ASSERT_FALSE(ui.status.empty());
    EXPECT_EQ(ui.status.back(),
              "Press F9 to calculate yearly mean fluid temperatures for calculated depth");
  } else {
    EXPECT_TRUE(points(DepthChartWindow::Depth).isEmpty());
    EXPECT_TRUE(foot.endsWith(QStringLiteral("***No solution found! Depth not changed.***")));
  }
  // A required-length run loads nothing into the output window.
  EXPECT_TRUE(outputText().isEmpty());
}

TEST(DepthChartAxes, RoundTickValues) {
  DepthChartWindow w(test::services(), test::charts());
  DepthChartData d;
  d.tmin = {{13, -83.2}, {987, 14.1}};
  d.tmax = {{13, -4}, {987, 17.4}};
  w.setData(d);
  const QValueAxis* x = w.axisX();
  const QValueAxis* y = w.axisY();
  // Depth 13..987: a fifth is 194.8, the next round step 200; 0..1000.
  EXPECT_EQ(x->min(), 0);
  EXPECT_EQ(x->max(), 1000);
  EXPECT_EQ(x->tickInterval(), 200);
  EXPECT_EQ(x->tickType(), QValueAxis::TicksDynamic);
  // Temperature -83.2..17.4: a fifth is 20.12, the next round step 50; -100..50.
  EXPECT_EQ(y->min(), -100);
  EXPECT_EQ(y->max(), 50);
  EXPECT_EQ(y->tickInterval(), 50);
  EXPECT_EQ(y->tickAnchor(), 0);
}

TEST_F(RunWindows, DepthChartInEnglishUnitsShowsFeetAndFahrenheit) {
  RunUi& run = cmd->ui();
  s.win.MainForm.SIunits1 = false;
  s.win.MainForm.Englishunits1 = true;
  SetUnitLabels(s.env.units, true);
  run.depthChartClear();
  run.depthChartAddMinConstraints(10.0f, 100.0f, 0.0f);
  run.depthChartAddH(true, 100.0f, 0.0f, 100.0f, {"x"});
  const DepthChartWindow& c = cmd->depthChart();
  EXPECT_EQ(c.axisX()->titleText(), QStringLiteral("Depth [ft]"));
  const QList<QPointF>& limit = c.series(DepthChartWindow::TminConstraint).points;
  ASSERT_EQ(limit.size(), 2);
  EXPECT_NEAR(limit[1].x(), 328.084, 0.01);  // 100 m
  EXPECT_NEAR(limit[1].y(), 32.0, 1e-4);     // 0 °C
  const QList<QPointF>& depth = c.series(DepthChartWindow::Depth).points;
  ASSERT_EQ(depth.size(), 2);
  EXPECT_NEAR(depth[1].y(), 212.0, 1e-3);  // 100 °C
  EXPECT_EQ(c.footer(), QStringList{QStringLiteral("x")});
  // The extraction rate in the units in force, named as the fluid temperature chart names it.
  EXPECT_EQ(cmd->depthChart().axisY2()->titleText(),
            QStringLiteral("Specific heat extraction rate [") +
                QString::fromStdString(s.env.units.UnitSpecRate) + "]");
  EXPECT_FALSE(cmd->depthChart().axisY2()->titleText().contains("W/m"));
}

TEST_F(RunWindows, LimitGraphTickIsReadByTheSearchAndAsksForANewRun) {
  EXPECT_FALSE(cmd->ui().depthChartLimitGraph());
  cmd->depthChart().form().Limitgraph1->trigger();
  EXPECT_TRUE(cmd->ui().depthChartLimitGraph());
  ASSERT_EQ(ui.boxes.size(), 1u);
  EXPECT_EQ(ui.boxes[0].text, "Press F10 to update");
}

TEST_F(RunWindows, EveryCommandRefusesWithoutTheDatabase) {
  s.env.gf.GfuncLoaded = false;
  const std::string msg = dir.dir() + "gfunc4.jyx not found!";
  int shown = 0;
  cmd->hooks.showOptimisation = [&] { ++shown; };
  cmd->meanFluidTemperatures();
  cmd->requiredBoreholeLength();
  cmd->startRequiredBoreholeLength();
  cmd->optimization();
  ASSERT_EQ(ui.boxes.size(), 4u);
  for (const auto& b : ui.boxes) {
    EXPECT_EQ(b.text, msg);
    EXPECT_EQ(b.kind, MsgKind::Information);
  }
  EXPECT_EQ(shown, 0);
  EXPECT_FALSE(cmd->depthChart().isVisible());
  EXPECT_FALSE(cmd->outputWindow().isVisible());
  EXPECT_FALSE(fs::exists(dir.path() / "UNTITLED.OUT"));
}

// A database that is there but could not be opened at start-up: the box of a run says it
// could not be read, with the system's reason in brackets, as the start-up box did.
TEST_F(RunWindows, TheRefusalWithoutTheDatabaseNamesTheSystemsReason) {
  fs::remove(dir.path() / "gfunc4.jyx");
  fs::create_directory(dir.path() / "gfunc4.jyx");
  s.env.gf = ReadGfuncDatabase(dir.dir(), s.ui->messages());
  ASSERT_FALSE(s.env.gf.GfuncLoaded);
  ui.boxes.clear();
  cmd->meanFluidTemperatures();
  cmd->requiredBoreholeLength();
  ASSERT_EQ(ui.boxes.size(), 2u);
  for (const auto& b : ui.boxes)
    EXPECT_EQ(b.text, dir.dir() + "gfunc4.jyx could not be read (not a regular file)!");
}

// A value no installation has (from a project file: the dialogs refuse it when typed)
// refuses F9 and F10 with a box that names the value and its range; nothing runs.
TEST_F(RunWindows, AValueOutsideItsRangeRefusesTheRun) {
  s.win.GroundPropForm.TC = 98765;
  s.win.SimPeriodForm.Cycles = 25;
  cmd->meanFluidTemperatures();
  cmd->requiredBoreholeLength();
  ASSERT_EQ(ui.boxes.size(), 2u);
  for (const auto& b : ui.boxes) {
    EXPECT_NE(b.text.find("ground thermal conductivity 98765 W/(m\u00b7K) (0 to 20 W/(m\u00b7K))"),
              std::string::npos)
        << b.text;
    EXPECT_EQ(b.text.rfind("The run is refused", 0), 0u) << b.text;
  }
  EXPECT_FALSE(fs::exists(dir.path() / "UNTITLED.OUT"));
  EXPECT_FALSE(s.lastRun);
  // The run step refuses it too, for the callers that start it without the commands (the
  // peer link, an applied optimisation row, jyxrun).
  ui.boxes.clear();
  EXPECT_FALSE(RunDocument(s, RunMode::MeanFluidTemperatures, dir.dir()).has_value());
  ASSERT_EQ(ui.boxes.size(), 1u);
  EXPECT_EQ(ui.boxes[0].text.rfind("The run is refused", 0), 0u) << ui.boxes[0].text;
  EXPECT_FALSE(s.lastRun);
  EXPECT_FALSE(fs::exists(dir.path() / "UNTITLED.OUT"));
  // Within the range again, the run goes.
  s.win.GroundPropForm.TC = 20;
  ui.boxes.clear();
  cmd->meanFluidTemperatures();
  EXPECT_TRUE(fs::exists(dir.path() / "UNTITLED.OUT"));
}

// F9 and F10 are prepared once: the run is the design the command transferred and checked.
// A field changed after the check, while the windows of the run come up, waits for the
// next command (which refuses it).
TEST_F(RunWindows, TheRunIsTheDesignThatWasPreparedAndChecked) {
  cmd->hooks.showResultChart = [this] { s.win.GroundPropForm.TC = 98765; };
  cmd->meanFluidTemperatures();
  EXPECT_TRUE(ui.boxes.empty()) << ui.boxTexts().front();
  ASSERT_TRUE(s.lastRun);
  EXPECT_FLOAT_EQ(s.lastRun->design.ground.ThermCondGround, 3.5f);
  EXPECT_TRUE(outputText().contains(QStringLiteral("QUICK FACTS")));

  cmd->hooks.showResultChart = nullptr;
  const std::shared_ptr<const KeptRun> before = s.lastRun;
  cmd->requiredBoreholeLength();
  ASSERT_EQ(ui.boxes.size(), 1u);
  EXPECT_EQ(ui.boxes[0].text.rfind("The run is refused", 0), 0u) << ui.boxes[0].text;
  EXPECT_EQ(s.lastRun, before);
  EXPECT_FALSE(cmd->depthChart().isVisible());  // a refused run opens no chart
}

TEST_F(RunWindows, ManualRunsDoNothingWhileAnOptimisationRuns) {
  s.flags.OptimizationRunning = true;
  s.env.gf.GfuncLoaded = false;  // not even the database message
  cmd->meanFluidTemperatures();
  cmd->requiredBoreholeLength();
  EXPECT_TRUE(ui.boxes.empty());
}

TEST_F(RunWindows, HourlyCheckFailureStopsBeforeAnyRun) {
  cmd->hooks.checkHourlyFiles = [] { return false; };
  cmd->meanFluidTemperatures();
  cmd->requiredBoreholeLength();
  EXPECT_FALSE(fs::exists(dir.path() / "UNTITLED.OUT"));
  EXPECT_FALSE(cmd->depthChart().isVisible());
  EXPECT_FALSE(s.lastRun);
}

TEST_F(RunWindows, SpreadsheetExportWritesAWorkbookAndOpensIt) {
  cmd->meanFluidTemperatures();
  test::TempFolder outside;
  test::PlantedLinks links(dir.path(), {"UNTITLED.CSV", "UNTITLED.XLSX", "tfluid.out", "tfmin.out"},
                           outside.path());
  ASSERT_TRUE(cmd->outputWindow().exportSpreadsheet());
  links.ExpectUntouched();
  EXPECT_TRUE(fs::exists(dir.path() / "UNTITLED.CSV"));
  const fs::path xlsx = dir.path() / "UNTITLED.XLSX";
  ASSERT_TRUE(fs::exists(xlsx));
  const std::string bytes = ReadAll(xlsx);
  EXPECT_EQ(bytes.substr(0, 2), "PK");  // a zip container
  ASSERT_EQ(opened().size(), 1);
  EXPECT_EQ(opened()[0], QString::fromStdString(xlsx.string()));
  EXPECT_TRUE(ui.boxes.empty());

  // No program to open it: the message says so and names both files it wrote.
  test::opener().setScriptedResult(false);
  EXPECT_FALSE(cmd->outputWindow().exportSpreadsheet());
  test::opener().setScriptedResult(true);
  ASSERT_EQ(test::messages().shown().size(), 1u);
  const std::string text = test::messages().shown()[0].text;
  EXPECT_NE(text.find("No program is set up to open UNTITLED.XLSX"), std::string::npos) << text;
  EXPECT_NE(text.find((dir.path() / "UNTITLED.CSV").string()), std::string::npos) << text;
  EXPECT_NE(text.find(xlsx.string()), std::string::npos) << text;

  // A workbook that cannot be written: the spreadsheet message in a plain box.
  fs::remove(xlsx);
  fs::create_directory(xlsx);  // a folder in its place
  test::messages().reset();
  EXPECT_FALSE(cmd->outputWindow().exportSpreadsheet());
  ASSERT_EQ(ui.boxes.size(), 1u);
  EXPECT_EQ(ui.boxes[0].text, "Excel is not available...");
  EXPECT_EQ(ui.boxes[0].kind, MsgKind::Plain);
  EXPECT_TRUE(test::messages().shown().empty());
}

TEST(SheetName, SpreadsheetRulesForWorksheetNames) {
  const struct {
    const char* in;
    const char* out;
  } cases[] = {
      {"UNTITLED.DAT", "UNTITLED.DAT"},
      {"A[1]:B*?/\\.DAT", "A_1__B____.DAT"},
      {"ABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789.DAT", "ABCDEFGHIJKLMNOPQRSTUVWXYZ01234"},
      {"", "Sheet1"},
      {"\xC3\x85"
       "SA.DAT",
       "\xC3\x85"
       "SA.DAT"},
  };
  for (const auto& c : cases) EXPECT_EQ(SpreadsheetSheetName(c.in), c.out) << c.in;
}

TEST_F(RunWindows, TempTextReplacesALinkPlantedUnderItsNameAndLeavesItsTargetAlone) {
  test::TempFolder outside;
  const test::PlantedLinks planted(dir.path(), {"Temp.txt"}, outside.path());
  fs::create_symlink(outside.path() / "victim-Temp.txt", dir.path() / "Temp.txt");
  cmd->outputWindow().form().Editor1->setPlainText(QStringLiteral("report text"));
  ASSERT_TRUE(cmd->outputWindow().exportToTextEditor());
  EXPECT_FALSE(fs::is_symlink(dir.path() / "Temp.txt"));
  EXPECT_EQ(ReadAll(dir.path() / "Temp.txt"), "report text");
  // A link planted again is replaced again; a second export overwrites the file.
  fs::remove(dir.path() / "Temp.txt");
  fs::create_symlink(outside.path() / "victim-Temp.txt", dir.path() / "Temp.txt");
  cmd->outputWindow().form().Editor1->setPlainText(QStringLiteral("again"));
  ASSERT_TRUE(cmd->outputWindow().exportToTextEditor());
  ASSERT_TRUE(cmd->outputWindow().exportToTextEditor());
  EXPECT_EQ(ReadAll(dir.path() / "Temp.txt"), "again");
  planted.ExpectUntouched();
  ASSERT_EQ(opened().size(), 3);
  EXPECT_EQ(opened()[0], QString::fromStdString((dir.path() / "Temp.txt").string()));
}

TEST_F(RunWindows, OutputWindowReadOnlyModeAndOpenedFileCaption) {
  OutputWindow& w = cmd->outputWindow();
  w.form().Readonlymode->trigger();
  EXPECT_TRUE(w.form().Editor1->isReadOnly());
  EXPECT_FALSE(w.form().EditMode->isChecked());
  w.form().EditMode->trigger();
  EXPECT_FALSE(w.form().Editor1->isReadOnly());

  const fs::path file = dir.path() / "site4.out";
  std::ofstream(file, std::ios::binary) << "\xEF\xBB\xBFline 1\r\nline 2\r\n";
  test::fileDialogs().queuePaths({file.string()});
  w.form().Open2->trigger();
  EXPECT_EQ(w.form().Editor1->toPlainText(), QStringLiteral("line 1\nline 2\n"));
  EXPECT_EQ(w.windowTitle(), QStringLiteral("Design data from last simulation (SITE4.OUT)"));
}

TEST_F(RunWindows, OutputWindowPrintsThroughThePrintDialogWithItsItemHidden) {
  OutputWindow& w = cmd->outputWindow();
  EXPECT_FALSE(w.form().Print1->isVisible());  // printing works but is not offered
  w.form().Editor1->setPlainText(QStringLiteral("report to print"));
  QPrinter& printer = test::charts().printer();
  printer.setOutputFormat(QPrinter::PdfFormat);
  const fs::path pdf = dir.path() / "out.pdf";
  test::fileDialogs().queuePaths({pdf.string()});
  // The modal "Print" dialog, once it is up: its "Print" button clicked.
  QString shown;
  QTimer poll;
  QObject::connect(&poll, &QTimer::timeout, [&] {
    QWidget* dlg = QApplication::activeModalWidget();
    if (!dlg) return;
    poll.stop();
    shown = dlg->objectName();
    auto* print = dlg->findChild<QPushButton*>("Button1");
    if (print) QTest::mouseClick(print, Qt::LeftButton);
  });
  poll.start(10);
  EXPECT_TRUE(w.printText());
  printer.setOutputFileName({});
  printer.setOutputFormat(QPrinter::NativeFormat);
  EXPECT_EQ(shown, QStringLiteral("PrintTextForm"));
  EXPECT_EQ(ReadAll(dir.path() / "Temp.txt"), "report to print");
  EXPECT_EQ(ReadAll(pdf).substr(0, 4), "%PDF");
}

// Without a printer "Print" offers a PDF file, chosen through the program's file dialog
// when "Print" is pressed; a cancelled file dialog prints nothing and leaves the printer
// as it was.
TEST_F(RunWindows, PrintingWithoutAPrinterPrintsToAPdfFileChosenWhenPrinting) {
  if (PrinterInstalled()) GTEST_SKIP() << "a printer is installed here";
  OutputWindow& w = cmd->outputWindow();
  w.form().Editor1->setPlainText(QStringLiteral("report to print"));
  QPrinter& printer = test::charts().printer();
  // What the dialog offers, then "Print" pressed.
  QString offered;
  bool printable = false;
  QTimer poll;
  QObject::connect(&poll, &QTimer::timeout, [&] {
    QWidget* dlg = QApplication::activeModalWidget();
    if (!dlg || !dlg->isVisible()) return;
    poll.stop();
    auto* list = dlg->findChild<QComboBox*>("cboPrinter");
    offered = list ? list->currentText() : QString();
    auto* print = dlg->findChild<QPushButton*>("Button1");
    printable = print && print->isEnabled();
    QTest::mouseClick(dlg->windowHandle(), Qt::LeftButton, {},
                      print->mapTo(dlg, print->rect().center()));
  });
  test::fileDialogs().reset();
  test::messages().reset();
  poll.start(10);
  EXPECT_FALSE(w.printText());  // the file dialog cancelled
  EXPECT_EQ(offered, QString(PrintTextDialog::kPdfFileEntry));
  EXPECT_TRUE(printable);
  EXPECT_EQ(test::fileDialogs().titles(), std::vector<std::string>{kPrintToPdfTitle});
  EXPECT_TRUE(printer.outputFileName().isEmpty());
  EXPECT_TRUE(test::messages().shown().empty());

  const fs::path pdf = dir.path() / "later.pdf";
  test::fileDialogs().queuePaths({pdf.string()});
  poll.start(10);
  EXPECT_TRUE(w.printText());
  printer.setOutputFileName({});
  printer.setOutputFormat(QPrinter::NativeFormat);
  EXPECT_EQ(ReadAll(pdf).substr(0, 4), "%PDF");
}

TEST_F(RunWindows, MakeGfuncBuildsAndChecksRecords) {
  MakeGfuncWindow& w = cmd->makeGfuncWindow();
  EXPECT_FALSE(w.form().BitBtn2->isEnabled());
  // No sources in the work folder: the build stops and "Check record" stays disabled.
  ui.answers = {MsgAnswer::Yes};
  w.form().BitBtn1->click();
  EXPECT_EQ(w.madeRecordCount(), -1);
  EXPECT_FALSE(w.form().BitBtn2->isEnabled());
  EXPECT_FALSE(w.form().Memo1->toPlainText().isEmpty());
  // No: nothing happens.
  ui.boxes.clear();
  w.form().Memo1->setPlainText(QStringLiteral("log"));
  ui.answers = {MsgAnswer::No};
  w.form().BitBtn1->click();
  EXPECT_EQ(w.form().Memo1->toPlainText(), QStringLiteral("log"));
  ASSERT_EQ(ui.boxes.size(), 1u);
}

TEST(RunSet, EveryCallReachesARunWindowOrTheSetBelow) {
  // Without windows the run's own pieces show nothing; progress and warnings reach the
  // set below as well, every other call goes to it, and the depth chart stays the run's.
  auto owner = std::make_unique<DocumentState>();
  test::RecordingUi below;
  below.chartVisible = true;
  RunUi run(RunUiContextOf(*owner), below);
  const EngineUi& set = run;
  set.messages().inform("box");
  set.runProgress().setSolvePhase("phase");
  set.runProgress().setSolveProgress("1 / 2");
  set.runProgress().setSolveCaption("caption");
  set.runProgress().processEvents();
  set.traceLines().traceLine("trace");
  set.warningLines().warningAdd("warning");
  set.warningLines().warningClose();
  set.statusLines().logLine("log");
  set.statusLines().setStatusMessage("status");
  set.unitLabels().applyUnitLabels(owner->env.units);
  set.optimisation().setOptimizationPhase("Config");
  set.resultChart().addResultSeries({"Tf", false, {{1, 2}}});
  EXPECT_FALSE(set.depthChart().depthChartVisible());

  EXPECT_EQ(below.boxTexts(), std::vector<std::string>{"box"});
  EXPECT_EQ(below.phases, std::vector<std::string>{"phase"});
  EXPECT_EQ(below.progress, std::vector<std::string>{"1 / 2"});
  EXPECT_EQ(below.captions, std::vector<std::string>{"caption"});
  EXPECT_EQ(below.eventsProcessed, 1);
  EXPECT_EQ(below.trace, std::vector<std::string>{"trace"});
  EXPECT_EQ(below.warnings, std::vector<std::string>{"warning"});
  EXPECT_EQ(below.warningCloses, 1);
  EXPECT_EQ(below.log, std::vector<std::string>{"log"});
  EXPECT_EQ(below.status, std::vector<std::string>{"status"});
  EXPECT_EQ(below.unitLabelApplications, 1);
  EXPECT_EQ(below.optPhases, std::vector<std::string>{"Config"});
  ASSERT_EQ(below.resultSeries.size(), 1u);
  EXPECT_EQ(below.resultSeries[0].title, "Tf");
}

}  // namespace
}  // namespace jyx
