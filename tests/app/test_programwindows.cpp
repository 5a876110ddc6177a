// The program's windows built as the program builds them (main window, then every other
// window): a new or opened project shows nothing of the one left, impossible optimisation
// constraints, the hand-overs to the desktop, printer set-up, the themes' legibility, the
// language choice's close button, access keys and shortcuts, the links after a change of
// theme, printed charts, and the viewer of the hourly window's "Open".

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDialog>
#include <QGroupBox>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QMenuBar>
#include <QPageSetupDialog>
#include <QPlainTextEdit>
#include <QPrintDialog>
#include <QPrinter>
#include <QProcess>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpression>
#include <QScreen>
#include <QScrollBar>
#include <QTest>
#include <QTextBlock>
#include <QTextDocument>
#include <QTimer>
#include <QToolButton>
#include <QTreeWidget>
#include <QValueAxis>
#include <algorithm>
#include <filesystem>
#include <functional>
#include <optional>
#include <set>

#include "app/mainwindow.h"
#include "app/programwindows.h"
#include "app/theme.h"
#include "app/toolwindowset.h"
#include "charts/configsketch.h"
#include "charts/fluidtempchart.h"
#include "dialogs/hourlywindow.h"
#include "document/documentstate.h"
#include "engine/format.h"
#include "engine/hourlyloads.h"
#include "engine/trace.h"
#include "forms/hourlyforms.h"
#include "forms/infotoolsforms.h"
#include "forms/runwindowforms.h"
#include "forms/studyforms.h"
#include "forms/toolwindowforms.h"
#include "infotools/infotools.h"
#include "infotools/langeditor.h"
#include "infotools/languagewindows.h"
#include "infotools/relabel.h"
#include "layout/model/bhlist.h"
#include "layout/model/qyvtext.h"
#include "layout/windows/bhmapwindow.h"
#include "layout/windows/pressurewindow.h"
#include "optwindow/optwindow.h"
#include "platform/numericfield.h"
#include "platform/shellopen.h"
#include "runwindows/depthchartwindow.h"
#include "runwindows/outputwindow.h"
#include "runwindows/solvecommands.h"
#include "runwindows/solvewindow.h"
#include "runwindows/warningwindow.h"
#include "studywindows/irregularwindow.h"
#include "tests/charts/chartinput.h"
#include "tests/engine/gfunctestdb.h"
#include "tests/support/deepfield.h"
#include "tests/support/modalwatch.h"
#include "tests/support/programwindowstest.h"
#include "tests/support/shelltest.h"
#include "tests/support/testcharts.h"
#include "tests/support/waitfor.h"
#include "tests/support/windowinput.h"
#include "toolwindows/smallwindows.h"

namespace jyx::test {
namespace {

namespace fs = std::filesystem;

/// The main window and every other window of the program, shown and active; nothing
/// handed over to the desktop yet.
class ProgramTest : public ProgramWindowsTest {
 protected:
  void SetUp() override {
    test::opener().reset();
    ProgramWindowsTest::SetUp();
  }
  void TearDown() override {
    ProgramWindowsTest::TearDown();
    test::opener().reset();
  }

  QString timeBar() const { return main->findChild<QLabel*>("TimeBar")->text(); }
  QString messBar() const { return main->findChild<QLabel*>("MessBar")->text(); }
  /// Ctrl+S in the main window, and in the export to qyv it opens the button that makes
  /// the export's text.
  void makeQyvExport(QDialog*& qyv) {
    activate(main.get());
    KeyThroughWindow(main.get(), Qt::Key_S, Qt::ControlModifier);
    qyv = main->findChild<QDialog*>("Exportqyvform");
    ASSERT_NE(qyv, nullptr);
    activate(qyv);
    ClickThroughWindow(qyv->findChild<QPushButton*>("BitBtn2"));
  }
  /// F9 on a laminar flow (0.05 l/s per borehole, as the borehole dialog leaves it): the
  /// question whether to go on is answered No.
  void runAnsweredNo() {
    s.win.BoreHEForm.VolFlow = 0.05;
    test::messages().reset();
    test::messages().queueAnswers({MsgAnswer::No});
    activate(main.get());
    KeyThroughWindow(main.get(), Qt::Key_F9);
    ASSERT_FALSE(boxTexts().empty());
    ASSERT_EQ(boxTexts()[0].rfind("Warning! Flow is not turbulent. Continue?", 0), 0u);
  }
  /// "Export to xls-file" of the output window, clicked in its menu: the CSV written (its
  /// date and time blanked), empty when none was written.
  std::string exportedCsv() {
    const std::string csv = dir("UNTITLED.CSV"), xlsx = dir("UNTITLED.XLSX");
    fs::remove(csv);
    fs::remove(xlsx);
    OutputWindow& out = windows->solve()->outputWindow();
    activate(&out);
    EXPECT_TRUE(ClickMenuItem(test::VisibleMenuBar(&out), "Exporttoxlsfileandopenit1"));
    if (!exists(csv)) return std::string();
    EXPECT_TRUE(exists(xlsx));
    QString text = QString::fromStdString(readFile(csv));
    text.replace(QRegularExpression(QStringLiteral("\\d{4}-\\d{2}-\\d{2}")), QStringLiteral("-"));
    text.replace(QRegularExpression(QStringLiteral("\\d{2}:\\d{2}:\\d{2}")), QStringLiteral("-"));
    return text.toStdString();
  }
  static std::vector<QList<QPointF>> curves(const ChartWindow& c) {
    std::vector<QList<QPointF>> all;
    for (int i = 0; i < c.seriesCount(); ++i) all.push_back(c.series(i).points);
    return all;
  }
  static int points(const ChartWindow& c) {
    int n = 0;
    for (int i = 0; i < c.seriesCount(); ++i) n += static_cast<int>(c.series(i).points.size());
    return n;
  }
  /// F8 on the main window, the hourly window's folder set to hourly/: row is the first row
  /// of the window with an "Open" button.
  void showHourlyFolder(int& row) {
    KeyThroughWindow(main.get(), Qt::Key_F8);
    HourlyWindow& w = *windows->hourly();
    ASSERT_TRUE(w.isVisible());
    Ui::HourlyForm& u = w.form();
    u.EditDir->setText(QString::fromStdString(dir("hourly/")));
    row = 0;
    while (row < 5 && !u.Open[row]->isVisible()) ++row;
    ASSERT_LT(row, 5);
  }
  /// The file name typed into the row's box and its "Open" clicked: the file viewer it
  /// shows, or null.
  QWidget* openInViewer(int row, const QString& name) {
    Ui::HourlyForm& u = windows->hourly()->form();
    u.Edit[row]->setText(name);
    ClickThroughWindow(u.Open[row]);
    QWidget* viewer = nullptr;
    for (QWidget* t : QApplication::topLevelWidgets())
      if (t->objectName() == "TextViewer" && t->isVisible()) viewer = t;
    return viewer;
  }
};

// Open on a name that is there but is no project file the program can read (a folder, a
// named pipe, a device) says why, at once, and keeps the project: only a name that is not
// there is "not found".
TEST_F(ProgramTest, OpenSaysWhyAFileCannotBeReadAndKeepsTheProject) {
  const std::string project = dir("KEPT.DAT");
  test::fileDialogs().queuePaths({project});
  ASSERT_TRUE(main->SaveAs1Click());
  const QString title = main->windowTitle();
  makeDir(dir("FOLDER.DAT"));
  ASSERT_EQ(::mkfifo(dir("PIPE.DAT").c_str(), 0600), 0);
  std::filesystem::create_symlink("/dev/zero", dir("DEVICE.DAT"));
  const struct {
    std::string file;
    std::string box;
  } cases[] = {
      {dir("GONE.DAT"), "Could not find " + dir("GONE.DAT")},
      {dir("FOLDER.DAT"),
       "Could not read the project file " + dir("FOLDER.DAT") + " (not a regular file)."},
      {dir("PIPE.DAT"),
       "Could not read the project file " + dir("PIPE.DAT") + " (not a regular file)."},
      {dir("DEVICE.DAT"),
       "Could not read the project file " + dir("DEVICE.DAT") + " (not a regular file)."},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.file);
    test::messages().reset();
    test::fileDialogs().queuePaths({c.file});
    KeyThroughWindow(main.get(), Qt::Key_O, Qt::ControlModifier);
    EXPECT_EQ(boxTexts(), std::vector<std::string>{c.box});
    EXPECT_EQ(s.env.paths.ProjectFileName, project);
    EXPECT_EQ(main->windowTitle(), title);
    EXPECT_EQ(main->recentFiles()->items().first().toStdString(), project);
  }
}

// A run, a search and an irregular field read, then New or Open: every window shows
// nothing of the project left.
TEST_F(ProgramTest, NewAndOpenShowNothingOfTheProjectLeft) {
  const std::string project = dir("other.DAT");
  test::fileDialogs().queuePaths({project});
  ASSERT_TRUE(main->SaveAs1Click());

  for (const char* leave : {"New1", "Open1"}) {
    SCOPED_TRACE(leave);
    OutputWindow& out = windows->solve()->outputWindow();
    DepthChartWindow& depth = windows->solve()->depthChart();
    OptWindow& opt = *windows->optimisation();
    // The run: report, result chart, time bar; the depth chart; a search with its rows.
    activate(main.get());
    KeyThroughWindow(main.get(), Qt::Key_F9);
    ASSERT_TRUE(out.form().Editor1->toPlainText().contains("QUICK FACTS"));
    ASSERT_GT(points(*windows->fluidTempChart()), 0);
    ASSERT_TRUE(timeBar().startsWith("Analysis started "));
    activate(main.get());
    KeyThroughWindow(main.get(), Qt::Key_F10);
    ASSERT_FALSE(depth.data().tmin.isEmpty());
    ASSERT_TRUE(messBar().startsWith("Press F9")) << messBar().toStdString();
    activate(main.get());
    KeyThroughWindow(main.get(), Qt::Key_F11);
    ASSERT_TRUE(opt.isVisible());
    test::messages().queueAnswers({MsgAnswer::Yes, MsgAnswer::Yes, MsgAnswer::Yes});
    ClickThroughWindow(opt.findChild<QPushButton*>("BitBtn1"));
    ASSERT_FALSE(opt.rows().empty());
    test::messages().reset();

    // The irregular field's window with the line of a field read.
    main->action("Irregularconfiguration1")->trigger();
    IrregularWindow& irregular = *windows->irregular();
    Ui::IrregularForm& iu = irregular.form();
    writeFile(dir("coords.txt"), "0 0\n5 0\n");
    iu.Edit1->setText(QString::fromStdString(dir("coords.txt")));
    iu.FileFormat->setCurrentIndex(static_cast<int>(CoordFormat::XY));
    iu.Space->setValue(7);
    ClickThroughWindow(iu.Button1);
    ASSERT_TRUE(irregular.memoLines().last().startsWith("Number of BH read: 2"));

    s.loads.get().HourlyLoad[1] = 1000.0f;  // the hourly loads the project had read

    // Leave the project: the save prompt answered No.
    test::messages().queueAnswers({MsgAnswer::No});
    if (std::string(leave) == "Open1") test::fileDialogs().queuePaths({project});
    main->action(leave)->trigger();
    ASSERT_EQ(s.env.paths.ProjectFileName, std::string(leave) == "New1" ? "UNTITLED.DAT" : project);

    EXPECT_TRUE(opt.rows().empty());
    EXPECT_EQ(s.loads.ifAny(), nullptr);
    EXPECT_EQ(opt.findChild<QTreeWidget*>("ListView1")->topLevelItemCount(), 0);
    EXPECT_TRUE(timeBar().isEmpty()) << timeBar().toStdString();
    EXPECT_TRUE(messBar().isEmpty()) << messBar().toStdString();
    EXPECT_TRUE(out.form().Editor1->toPlainText().isEmpty());
    EXPECT_TRUE(depth.data().tmin.isEmpty());
    // The result charts show nothing, also when the menu shows them again.
    main->action("Plotminmax1")->trigger();
    main->action("Plotfluidtemperatures1")->trigger();
    for (ChartWindow* c : {static_cast<ChartWindow*>(windows->fluidTempChart()),
                           static_cast<ChartWindow*>(windows->lastYearChart())}) {
      EXPECT_TRUE(c->isVisible()) << c->objectName().toStdString();
      EXPECT_EQ(points(*c), 0) << c->objectName().toStdString();
    }
    main->action("Irregularconfiguration1")->trigger();
    EXPECT_TRUE(iu.Memo1->toPlainText().isEmpty()) << iu.Memo1->toPlainText().toStdString();
    EXPECT_EQ(iu.Edit1->text(), "BH_coordinates_xy.txt");
    EXPECT_EQ(iu.Space->value(), 10);
    main->action("Viewdesigndata1")->trigger();
    EXPECT_TRUE(out.isVisible());
    EXPECT_TRUE(out.form().Editor1->toPlainText().isEmpty());
    // A double click on the empty list applies nothing and runs nothing.
    opt.applyRow(0);
    EXPECT_TRUE(out.form().Editor1->toPlainText().isEmpty());
    main->CloseWindows();
  }
}

// A row of the optimisation list, applied, is the design of the run it starts and of the
// runs after it (F10): the row goes into the borehole dialog's fields, and the input
// transfer of each run takes them into the design.
TEST_F(ProgramTest, AnAppliedOptimisationRowIsTheDesignOfTheRunsThatFollow) {
  OptWindow& opt = *windows->optimisation();
  OutputWindow& out = windows->solve()->outputWindow();
  activate(main.get());
  KeyThroughWindow(main.get(), Qt::Key_F11);
  ASSERT_TRUE(opt.isVisible());
  test::messages().queueAnswers({MsgAnswer::Yes, MsgAnswer::Yes, MsgAnswer::Yes});
  ClickThroughWindow(opt.findChild<QPushButton*>("BitBtn1"));
  test::messages().reset();
  const std::vector<OptRow>& rows = opt.rows();
  const auto other = std::find_if(rows.begin(), rows.end(), [this](const OptRow& r) {
    return r.config != s.design.bh.RecNum && r.config > 0;
  });
  ASSERT_NE(other, rows.end());
  const OptRow row = *other;
  ASSERT_GT(row.config, 0);
  double depth = 0;
  ASSERT_TRUE(OptCellNumber(row, kOptDepth, depth));

  opt.applyRow(static_cast<int>(other - rows.begin()));
  EXPECT_EQ(s.design.bh.RecNum, row.config);
  EXPECT_EQ(s.design.bh.NumBoreholes,
            s.env.gf.GfuncDB[static_cast<std::size_t>(row.config)].rNumberOfBoreholes);
  EXPECT_FLOAT_EQ(s.design.bh.BHDepth, static_cast<float>(depth));
  EXPECT_TRUE(out.form().Editor1->toPlainText().contains("QUICK FACTS"));

  activate(main.get());
  KeyThroughWindow(main.get(), Qt::Key_F10);
  EXPECT_EQ(s.design.bh.RecNum, row.config);
  EXPECT_TRUE(boxTexts().empty()) << (boxTexts().empty() ? "" : boxTexts()[0]);
}

// A run that ends without results (No to "Flow is not turbulent. Continue?") draws
// nothing: the charts keep the curves of the run before, also when a chart's own menu
// draws them again; after New such a run leaves the charts empty (no line at 0 °C).
TEST_F(ProgramTest, ARunAnsweredNoKeepsTheChartsOfTheRunBefore) {
  FluidTempChartWindow& chart = *windows->fluidTempChart();
  LastYearChartWindow& lastYear = *windows->lastYearChart();
  activate(main.get());
  KeyThroughWindow(main.get(), Qt::Key_F9);
  ASSERT_TRUE(chart.isVisible());
  main->action("Plotfluidtemperatures1")->trigger();
  ASSERT_TRUE(lastYear.isVisible());
  const auto before = curves(chart), lastBefore = curves(lastYear);
  const QStringList footer = chart.footer();
  const int n = points(chart);
  ASSERT_GT(n, 0);
  ASSERT_GT(points(lastYear), 0);
  ASSERT_TRUE(footer.join(' ').contains("min:"));

  runAnsweredNo();
  EXPECT_EQ(curves(chart), before);
  EXPECT_EQ(chart.footer(), footer);
  EXPECT_EQ(curves(lastYear), lastBefore);
  ASSERT_TRUE(ClickMenuItem(test::VisibleMenuBar(&chart), "Usemonths1"));
  EXPECT_EQ(points(chart), n);
  EXPECT_EQ(chart.footer(), footer);
  EXPECT_EQ(curves(lastYear), lastBefore);

  test::messages().queueAnswers({MsgAnswer::No});  // the save prompt
  main->action("New1")->trigger();
  ASSERT_EQ(s.env.paths.ProjectFileName, "UNTITLED.DAT");
  runAnsweredNo();
  EXPECT_TRUE(chart.isVisible());
  EXPECT_EQ(points(chart), 0);
  EXPECT_TRUE(chart.footer().isEmpty()) << chart.footer().join('|').toStdString();
  ASSERT_TRUE(ClickMenuItem(test::VisibleMenuBar(&chart), "Useyears1"));
  EXPECT_EQ(points(chart), 0);
  EXPECT_TRUE(chart.footer().isEmpty()) << chart.footer().join('|').toStdString();
}

// What shows or exports a run is that run with the design, options and environment it ran
// on. Dialogs changed after it (2 W/(m·K), 10 years, two boreholes; the optimisation
// window opened, which takes them into the design) and a run answered No
// at "Flow is not turbulent. Continue?" change neither the spreadsheet export, nor the
// fluid temperature chart redrawn from its own menu ("Use months", "Last year") with its
// footer, nor the last-year chart, nor the design's borehole resistances; after New there
// is nothing to export, and no file is written.
TEST_F(ProgramTest, ARunIsShownAndExportedWithTheDesignItRanOn) {
  FluidTempChartWindow& chart = *windows->fluidTempChart();
  LastYearChartWindow& lastYear = *windows->lastYearChart();
  OutputWindow& out = windows->solve()->outputWindow();
  const std::string xlsx = dir("UNTITLED.XLSX");
  struct Redraws {
    std::vector<QList<QPointF>> months, lastYearOnly, lastYearChart;
    QStringList footer;
  };
  auto redraws = [&] {
    Redraws r;
    activate(&chart);
    EXPECT_TRUE(ClickMenuItem(test::VisibleMenuBar(&chart), "Usemonths1"));
    r.months = curves(chart);
    r.footer = chart.footer();
    EXPECT_TRUE(ClickMenuItem(test::VisibleMenuBar(&chart), "Lastyear1"));
    r.lastYearOnly = curves(chart);
    EXPECT_TRUE(ClickMenuItem(test::VisibleMenuBar(&chart), "Allyears1"));
    EXPECT_TRUE(ClickMenuItem(test::VisibleMenuBar(&chart), "Useyears1"));
    main->action("Plotfluidtemperatures1")->trigger();  // hidden, and shown again: drawn anew
    main->action("Plotfluidtemperatures1")->trigger();
    EXPECT_TRUE(lastYear.isVisible());
    r.lastYearChart = curves(lastYear);
    return r;
  };
  // Every chart drawn anew as it was before.
  auto expectAsBefore = [](const Redraws& now, const Redraws& before) {
    EXPECT_EQ(now.months, before.months);
    EXPECT_EQ(now.footer, before.footer);
    EXPECT_EQ(now.lastYearOnly, before.lastYearOnly);
    EXPECT_EQ(now.lastYearChart, before.lastYearChart);
  };

  activate(main.get());
  KeyThroughWindow(main.get(), Qt::Key_F9);
  ASSERT_TRUE(chart.isVisible());
  main->action("Plotfluidtemperatures1")->trigger();
  ASSERT_TRUE(lastYear.isVisible());
  const std::string first = exportedCsv();
  ASSERT_NE(first.find("3.5"), std::string::npos);
  const Redraws before = redraws();
  ASSERT_EQ(before.months[FluidTempChartWindow::Tf].size(), 301);  // 25 years and the end
  ASSERT_TRUE(before.footer.join(' ').contains("1x1 single"))
      << before.footer.join('|').toStdString();
  const float rb = s.design.bh.bore_rb, ra = s.design.bh.bore_ra;

  // The dialogs changed: the run's charts and export stay those of the run.
  s.win.GroundPropForm.TC = 2;
  s.win.SimPeriodForm.Cycles = 10;
  s.win.BoreHEForm.Config = 1;  // the line of two boreholes
  activate(main.get());
  KeyThroughWindow(main.get(), Qt::Key_F11);  // the optimisation takes the input into the design
  ASSERT_TRUE(windows->optimisation()->isVisible());
  ASSERT_FLOAT_EQ(s.design.ground.ThermCondGround, 2.0f);
  windows->optimisation()->close();
  EXPECT_EQ(exportedCsv(), first);
  {
    SCOPED_TRACE("the dialogs changed");
    expectAsBefore(redraws(), before);
  }

  // A run answered No: nothing of it is shown, exported or kept in the design.
  ASSERT_NO_FATAL_FAILURE(runAnsweredNo());
  test::messages().reset();
  EXPECT_EQ(s.design.bh.bore_rb, rb);
  EXPECT_EQ(s.design.bh.bore_ra, ra);
  EXPECT_EQ(exportedCsv(), first);
  {
    SCOPED_TRACE("a run answered No");
    expectAsBefore(redraws(), before);
  }

  // After New there is no run: the export says so and writes nothing.
  test::messages().queueAnswers({MsgAnswer::No});  // the save prompt
  main->action("New1")->trigger();
  ASSERT_EQ(s.env.paths.ProjectFileName, "UNTITLED.DAT");
  test::messages().reset();
  test::opener().reset();
  out.show();
  EXPECT_EQ(exportedCsv(), "");
  EXPECT_FALSE(exists(xlsx));
  EXPECT_EQ(boxTexts(), std::vector<std::string>{kNothingToExportText});
  EXPECT_TRUE(test::opener().opened().empty());
}

// F10 loads nothing into the output window and draws nothing in the result charts: they go
// on showing the F9 run, and their exports and redraws write and draw that run, not the
// search's (another depth, other tables). The next F9 hands them its own run.
TEST_F(ProgramTest, AfterF10TheWindowsOfTheF9RunExportAndRedrawThatRun) {
  FluidTempChartWindow& chart = *windows->fluidTempChart();
  OutputWindow& out = windows->solve()->outputWindow();
  struct Shown {
    QString report;
    std::string csv;
    std::vector<QList<QPointF>> lastYear;
    QStringList footer;
  };
  auto shown = [&] {
    Shown r;
    r.report = out.form().Editor1->toPlainText();
    r.csv = exportedCsv();
    activate(&chart);
    EXPECT_TRUE(ClickMenuItem(test::VisibleMenuBar(&chart), "Lastyear1"));
    r.lastYear = curves(chart);
    r.footer = chart.footer();
    EXPECT_TRUE(ClickMenuItem(test::VisibleMenuBar(&chart), "Allyears1"));
    return r;
  };
  // The depth line of the CSV report.
  auto depthLine = [](const std::string& csv) {
    const std::size_t at = csv.find("Borehole depth");
    return at == std::string::npos ? std::string() : csv.substr(at, csv.find('\n', at) - at);
  };

  activate(main.get());
  KeyThroughWindow(main.get(), Qt::Key_F9);
  ASSERT_TRUE(chart.isVisible());
  const Shown f9 = shown();
  ASSERT_TRUE(f9.footer.join(' ').contains("D: 110 m")) << f9.footer.join('|').toStdString();
  ASSERT_NE(depthLine(f9.csv).find("110"), std::string::npos) << depthLine(f9.csv);

  activate(main.get());
  KeyThroughWindow(main.get(), Qt::Key_F10);
  ASSERT_TRUE(s.lastRun);
  const float found = s.lastRun->design.bh.BHDepth;
  ASSERT_GT(std::fabs(found - 110.0f), 1.0f) << "the search found another depth";
  const Shown afterF10 = shown();
  EXPECT_EQ(afterF10.report, f9.report);
  EXPECT_EQ(afterF10.csv, f9.csv) << depthLine(afterF10.csv);
  EXPECT_EQ(afterF10.lastYear, f9.lastYear);
  EXPECT_EQ(afterF10.footer, f9.footer);

  // F9 at the depth found: every window shows, exports and redraws this run.
  activate(main.get());
  KeyThroughWindow(main.get(), Qt::Key_F9);
  const Shown f9Again = shown();
  const std::string depth = FormatResult(false, found);
  EXPECT_NE(f9Again.report, f9.report);
  EXPECT_NE(depthLine(f9Again.csv).find(depth), std::string::npos)
      << depthLine(f9Again.csv) << " / " << depth;
  EXPECT_NE(f9Again.lastYear, f9.lastYear);
  EXPECT_TRUE(f9Again.footer.join(' ').contains(QString::fromStdString("D: " + depth + " m")))
      << f9Again.footer.join('|').toStdString() << " / " << depth;

  // The report this run just wrote, opened from its file as written, is still the run's:
  // its export writes the run. The same file changed since is no run's, and its export
  // writes nothing of a run.
  auto openReport = [&] {
    test::fileDialogs().queuePaths({dir("UNTITLED.OUT")});
    activate(&out);
    ASSERT_TRUE(ClickMenuItem(test::VisibleMenuBar(&out), "Open2"));
    test::messages().reset();
  };
  openReport();
  EXPECT_EQ(exportedCsv(), f9Again.csv);
  EXPECT_EQ(boxTexts(), std::vector<std::string>{});
  writeFile(dir("UNTITLED.OUT"), readFile(dir("UNTITLED.OUT")) + "Edited by hand.\r\n");
  openReport();
  EXPECT_EQ(exportedCsv(), "");
  EXPECT_EQ(boxTexts(), std::vector<std::string>{kOpenedFileNotExportedText});
}

// After F9 the warnings of the run come up in front of the fluid temperature chart (which
// it brings to the front), where they are read; a run without warnings leaves the chart
// in front.
TEST_F(ProgramTest, TheWarningsOfF9ComeInFrontOfTheFluidChart) {
  FluidTempChartWindow& chart = *windows->fluidTempChart();
  WarningWindow& warning = windows->solve()->warningWindow();
  activate(main.get());
  KeyThroughWindow(main.get(), Qt::Key_F9);
  ASSERT_TRUE(chart.isVisible());
  ASSERT_FALSE(warning.isVisible());
  EXPECT_TRUE(QTest::qWaitForWindowActive(&chart));

  s.win.FluidTconsForm.Tfluidmin = 50;  // every month below the lowest temperature
  s.win.FluidTconsForm.Tfluidmax = 60;
  activate(main.get());
  KeyThroughWindow(main.get(), Qt::Key_F9);
  ASSERT_TRUE(chart.isVisible());
  ASSERT_TRUE(warning.isVisible());
  ASSERT_FALSE(warning.form().Memo1->toPlainText().isEmpty());
  EXPECT_TRUE(QTest::qWaitForWindowActive(&warning));
  EXPECT_EQ(QApplication::activeWindow(), &warning);

  s.win.FluidTconsForm.Tfluidmin = -5;
  s.win.FluidTconsForm.Tfluidmax = 15;
  activate(main.get());
  KeyThroughWindow(main.get(), Qt::Key_F9);
  EXPECT_FALSE(warning.isVisible());
  EXPECT_TRUE(QTest::qWaitForWindowActive(&chart));
}

// F10 refused for a value outside its range shows the refusal and opens no empty depth
// chart ("Chart T(D)"); F10 taken opens it.
TEST_F(ProgramTest, ARefusedF10OpensNoDepthChart) {
  DepthChartWindow& depthChart = windows->solve()->depthChart();
  s.win.GroundPropForm.TC = 98765;
  activate(main.get());
  KeyThroughWindow(main.get(), Qt::Key_F10);
  ASSERT_EQ(boxTexts().size(), 1u);
  EXPECT_EQ(boxTexts()[0].rfind("The run is refused", 0), 0u) << boxTexts()[0];
  EXPECT_FALSE(depthChart.isVisible());
  s.win.GroundPropForm.TC = 3.5;
  activate(main.get());
  KeyThroughWindow(main.get(), Qt::Key_F10);
  EXPECT_TRUE(depthChart.isVisible());
}

// F10 whose search finds no depth (a lowest limit above the ground's temperature) leaves
// the project as it was: saved before and after it, the file holds the same bytes, the
// depth as typed and the resistances of no run, in SI and in English units.
TEST_F(ProgramTest, AnF10ThatFindsNoDepthLeavesTheProjectFileAsItWas) {
  struct Case {
    bool english;
    double depth, lowest, highest;
  } cases[] = {{false, 137.923468, 60, 80}, {true, 557.312484, 140, 176}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.english ? "English" : "SI");
    if (c.english) {
      activate(main.get());
      ASSERT_TRUE(ClickInModal([&] { main->action("Englishunits1")->trigger(); }, "Button2"));
      ASSERT_TRUE(s.win.MainForm.Englishunits1);
    }
    test::messages().reset();
    s.win.BoreHEForm.Depth = c.depth;
    s.win.FluidTconsForm.Tfluidmin = c.lowest;
    s.win.FluidTconsForm.Tfluidmax = c.highest;
    const std::string project = dir(c.english ? "ENGLISH.DAT" : "SI.DAT");
    test::fileDialogs().queuePaths({project});
    ASSERT_TRUE(main->SaveAs1Click());
    const std::string before = readFile(project);
    ASSERT_NE(before.find(c.english ? "557.312484" : "137.923468"), std::string::npos);

    activate(main.get());
    KeyThroughWindow(main.get(), Qt::Key_F10);
    ASSERT_TRUE(messBar().startsWith("No solution found!")) << messBar().toStdString();
    EXPECT_EQ(s.win.BoreHEForm.Depth, c.depth);
    ASSERT_TRUE(main->Save1Click());
    EXPECT_EQ(readFile(project), before);
  }
}

// A single borehole whose F10 finds no depth (cooled beyond the deepest depth a run takes):
// the scan's shallowest depths lie hundreds of degrees beyond the limits, and the depth
// chart's temperature axis once spread over them, leaving flat lines where the curves meet
// the limits. The axis holds the limits and the points near them, and no more.
TEST_F(ProgramTest, TheDepthChartOfASearchWithoutDepthFitsTheCurvesNearTheLimits) {
  TypeSingleBoreholeCooledBeyondTheDeepestDepth(s);
  activate(main.get());
  KeyThroughWindow(main.get(), Qt::Key_F10);
  ASSERT_TRUE(messBar().startsWith("No solution found!")) << messBar().toStdString();
  DepthChartWindow& chart = windows->solve()->depthChart();
  ASSERT_TRUE(chart.isVisible());
  const DepthChartData& data = chart.data();
  ASSERT_FALSE(data.tminConstraint.isEmpty());
  ASSERT_FALSE(data.tmaxConstraint.isEmpty());
  const double low = data.tminConstraint.first().y(), high = data.tmaxConstraint.first().y();
  const double margin = std::max(high - low, 10.0);
  double lowest = low, highest = high;  // of the scan and the limits
  for (const QList<QPointF>* curve : {&data.tmin, &data.tmax})
    for (const QPointF& p : *curve)
      lowest = std::min(lowest, p.y()), highest = std::max(highest, p.y());
  ASSERT_GT(highest - lowest, 10 * (high - low + 2 * margin));
  // The points up to the margin beyond the limits are seen; the axis goes no further.
  const QValueAxis* y = chart.axisY();
  EXPECT_LE(y->min(), std::max(lowest, low - margin));
  EXPECT_GE(y->max(), std::min(highest, high + margin));
  EXPECT_LE(y->max() - y->min(), 2 * (high - low + 2 * margin)) << y->min() << " .. " << y->max();
}

// Limits far above every temperature of the scan: no point of either curve lies near them,
// and the axis still shows each curve where it comes nearest.
TEST_F(ProgramTest, TheDepthChartShowsCurvesThatStayFarFromTheLimits) {
  s.win.FluidTconsForm.Tfluidmin = 40;  // the scan's curves stay below 17 °C
  s.win.FluidTconsForm.Tfluidmax = 50;
  activate(main.get());
  KeyThroughWindow(main.get(), Qt::Key_F10);
  test::messages().reset();
  ASSERT_TRUE(messBar().startsWith("No solution found!")) << messBar().toStdString();
  DepthChartWindow& chart = windows->solve()->depthChart();
  const DepthChartData& data = chart.data();
  const QValueAxis* y = chart.axisY();
  for (const QList<QPointF>* curve : {&data.tmin, &data.tmax}) {
    ASSERT_FALSE(curve->isEmpty());
    const bool seen = std::any_of(curve->begin(), curve->end(), [&](const QPointF& p) {
      return p.y() >= y->min() && p.y() <= y->max();
    });
    EXPECT_TRUE(seen) << "axis " << y->min() << " .. " << y->max() << ", curve from "
                      << curve->front().y() << " to " << curve->back().y();
  }
}

// The export to qyv describes the dialogs' design alone: its borehole resistances are
// those a run of that design takes, whether a run came before it or not, and not those of
// an older run on other dialogs.
TEST_F(ProgramTest, TheExportToQyvTakesEveryValueFromTheDialogs) {
  // The text of the export with the TRNSYS lines (Rb and Ra), its time stamp left out.
  auto exportText = [this] {
    QDialog* qyv = nullptr;
    makeQyvExport(qyv);
    EXPECT_NE(qyv, nullptr);
    if (!qyv) return QStringList();
    auto* trnsys = qyv->findChild<QCheckBox*>("CB_trnsys");
    if (!trnsys->isChecked()) {
      ClickThroughWindow(trnsys, QPoint(5, trnsys->height() / 2));
      ClickThroughWindow(qyv->findChild<QPushButton*>("BitBtn2"));
    }
    EXPECT_TRUE(trnsys->isChecked());
    QStringList lines = qyv->findChild<QPlainTextEdit*>("Memo1")->toPlainText().split('\n');
    if (!lines.isEmpty()) lines.removeFirst();
    qyv->close();
    return lines;
  };
  auto f9 = [this] {
    activate(main.get());
    KeyThroughWindow(main.get(), Qt::Key_F9);
    ASSERT_TRUE(s.lastRun);
  };
  const QStringList beforeAnyRun = exportText();
  ASSERT_NO_FATAL_FAILURE(f9());
  const QStringList afterRun = exportText();
  EXPECT_EQ(beforeAnyRun, afterRun);
  ASSERT_FALSE(afterRun.isEmpty());
  EXPECT_EQ(afterRun.back().toStdString(),
            layout::FormatDec(s.lastRun->result.rv.RbEffective, false));

  // Another filling and a wider borehole in the dialog: other resistances, before the
  // run of them as after it.
  s.win.BoreHEForm.FILLTC = 2.2;
  s.win.BoreHEForm.Diam = 140;
  const QStringList changed = exportText();
  EXPECT_NE(changed, afterRun);
  ASSERT_NO_FATAL_FAILURE(f9());
  EXPECT_EQ(exportText(), changed);
  EXPECT_EQ(changed.back().toStdString(),
            layout::FormatDec(s.lastRun->result.rv.RbEffective, false));
}

// An hourly run stopped with "Stop" draws nothing either: the chart keeps the hours of
// the run before, though the stopped run had written hours of its own.
TEST_F(ProgramTest, AStoppedHourlyRunKeepsTheChartOfTheRunBefore) {
  HourlyWindow& hourly = *windows->hourly();
  activate(main.get());
  KeyThroughWindow(main.get(), Qt::Key_F8);
  ASSERT_TRUE(hourly.isVisible());
  activate(&hourly);
  QCheckBox* hours = hourly.form().CB_SolveHours;
  ClickThroughWindow(hours, QPoint(5, hours->height() / 2));
  ASSERT_TRUE(hours->isChecked());
  FluidTempChartWindow& chart = *windows->fluidTempChart();
  activate(main.get());
  KeyThroughWindow(main.get(), Qt::Key_F9);
  ASSERT_TRUE(chart.isVisible());
  ASSERT_TRUE(chart.data().hourly);
  const QList<QPointF> before = chart.series(FluidTempChartWindow::Tf).points;
  const QStringList footer = chart.footer();
  ASSERT_GT(before.size(), 8760);

  // Another ground, so that the stopped run's hours differ; Stop pressed in the solve
  // window as soon as it is up.
  s.win.GroundPropForm.TC = 1.5;
  SolveWindow& solve = windows->solve()->solveWindow();
  QTimer stopper;
  stopper.setInterval(0);
  QObject::connect(&stopper, &QTimer::timeout, [&] {
    if (!solve.isVisible() || !solve.windowHandle()) return;
    QPushButton* stop = solve.form().Button1;
    QTest::mouseClick(solve.windowHandle(), Qt::LeftButton, {},
                      stop->mapTo(&solve, stop->rect().center()));
    stopper.stop();
  });
  stopper.start();
  activate(main.get());
  KeyThroughWindow(main.get(), Qt::Key_F9);
  stopper.stop();
  ASSERT_TRUE(solve.outcome().cancelled());
  EXPECT_TRUE(chart.data().hourly);
  EXPECT_EQ(chart.series(FluidTempChartWindow::Tf).points, before);
  EXPECT_EQ(chart.footer(), footer);
  // Drawn again from the results (days, then years as before): the same hours.
  ASSERT_TRUE(ClickMenuItem(test::VisibleMenuBar(&chart), "Usedays1"));
  ASSERT_TRUE(ClickMenuItem(test::VisibleMenuBar(&chart), "Useyears1"));
  EXPECT_EQ(chart.series(FluidTempChartWindow::Tf).points, before);
  EXPECT_EQ(chart.footer(), footer);
}

// New resets the optimisation window's constraints but keeps how the user likes to search
// and list ("Automatic grid step", "Round off values", "Also list cases with warnings",
// the sort): as the open window shows them, and as a closed one last kept them.
TEST_F(ProgramTest, NewKeepsTheOptimisationPreferences) {
  OptWindow& opt = *windows->optimisation();
  auto box = [&opt](const char* name) { return opt.findChild<QAbstractButton*>(name); };
  auto tick = [](QAbstractButton* b) {  // on the mark, as a user clicks a check box
    ClickThroughWindow(b, QPoint(8, b->height() / 2));
  };
  QRadioButton* cost = opt.findChild<QWidget*>("RGSort")->findChildren<QRadioButton*>().at(1);
  auto* width = opt.findChild<NumericField*>("Mywidth");
  ASSERT_TRUE(width);
  for (bool openAtNew : {true, false}) {
    SCOPED_TRACE(openAtNew ? "window open" : "window closed");
    activate(main.get());
    KeyThroughWindow(main.get(), Qt::Key_F11);
    ASSERT_TRUE(opt.isVisible());
    activate(&opt);
    ASSERT_TRUE(box("CBDetail")->isChecked());
    tick(cost);
    tick(box("RoundOff"));
    tick(box("ListSolutionsWithWarnings"));
    tick(box("CBDetail"));
    width->setValue(77);
    ASSERT_TRUE(cost->isChecked());
    ASSERT_FALSE(box("CBDetail")->isChecked());
    ASSERT_TRUE(box("RoundOff")->isChecked());
    ASSERT_TRUE(box("ListSolutionsWithWarnings")->isChecked());
    if (!openAtNew) opt.close();

    test::messages().queueAnswers({MsgAnswer::No});  // the save prompt
    main->action("New1")->trigger();
    ASSERT_EQ(s.env.paths.ProjectFileName, "UNTITLED.DAT");
    activate(main.get());
    KeyThroughWindow(main.get(), Qt::Key_F11);
    ASSERT_TRUE(opt.isVisible());
    EXPECT_FALSE(box("CBDetail")->isChecked());
    EXPECT_TRUE(box("RoundOff")->isChecked());
    EXPECT_TRUE(box("ListSolutionsWithWarnings")->isChecked());
    EXPECT_TRUE(cost->isChecked());
    EXPECT_EQ(width->value(), 30);  // the default constraint
    EXPECT_FALSE(s.win.OptForm.CBDetail);
    EXPECT_TRUE(s.win.OptForm.RoundOff);
    EXPECT_TRUE(s.win.OptForm.ListSolutionsWithWarnings);
    EXPECT_EQ(s.win.OptForm.RGSort, 1);
    // Back to the defaults for the next pass.
    tick(box("CBDetail"));
    tick(opt.findChild<QWidget*>("RGSort")->findChildren<QRadioButton*>().at(0));
    tick(box("RoundOff"));
    tick(box("ListSolutionsWithWarnings"));
    opt.close();
  }
}

// The first F9 puts the result chart beside the report: on the screen, its frame clear of
// the report's (it stood one pixel past the screen's right edge over the report's border).
TEST_F(ProgramTest, TheFirstRunPutsTheResultChartBesideTheReportOnTheScreen) {
  main->showMaximized();
  QTRY_VERIFY_WITH_TIMEOUT(main->isMaximized(), 10000);
  KeyThroughWindow(main.get(), Qt::Key_F9);
  OutputWindow& out = windows->solve()->outputWindow();
  FluidTempChartWindow& chart = *windows->fluidTempChart();
  QTRY_VERIFY_WITH_TIMEOUT(out.isVisible() && chart.isVisible(), 10000);
  const QRect avail = chart.screen()->availableGeometry();
  EXPECT_TRUE(avail.contains(chart.frameGeometry()))
      << chart.frameGeometry().left() << ".." << chart.frameGeometry().right() << " of "
      << avail.right();
  // Up to the right edge of the main window on the screen (the offscreen screen's
  // "maximised" window keeps the size it was placed at).
  EXPECT_EQ(chart.frameGeometry().right(), std::min(avail.right(), main->geometry().right()));
  // Beside the report where the screen has room for the chart's 400 pixels, else over it.
  const int room = avail.right() - out.frameGeometry().right();
  const int frame = chart.frameGeometry().width() - chart.width();
  if (room >= 400 + frame)
    EXPECT_FALSE(chart.frameGeometry().intersects(out.frameGeometry()))
        << out.frameGeometry().right() << " / " << chart.frameGeometry().left();
  else
    EXPECT_EQ(chart.width(), 400);
}

TEST_F(ProgramTest, TheIrregularWindowForgetsAMissingFileOnceItIsRead) {
  main->action("Irregularconfiguration1")->trigger();
  IrregularWindow& w = *windows->irregular();
  Ui::IrregularForm& u = w.form();
  u.Edit1->setText("coords.txt");
  ASSERT_EQ(u.LabelFile1->text(), "coords.txt not found!");
  writeFile(dir("coords.txt"), "0 0\n5 0\n");
  u.FileFormat->setCurrentIndex(static_cast<int>(CoordFormat::XY));
  ClickThroughWindow(u.Button1);
  ASSERT_TRUE(w.memoLines().last().startsWith("Number of BH read: 2"));
  EXPECT_TRUE(u.LabelFile1->text().isEmpty()) << u.LabelFile1->text().toStdString();
}

/// A database whose second configuration cannot be laid out.
class BadConfigTest : public ProgramTest {
  std::string databaseName() const override { return "0:0x3, no rows"; }
};

TEST_F(BadConfigTest, ImpossibleConstraintsAreRefusedBeforeTheSearchNamingTheField) {
  KeyThroughWindow(main.get(), Qt::Key_F11);
  OptWindow& opt = *windows->optimisation();
  ASSERT_TRUE(opt.isVisible());
  struct Case {
    const char* name;
    double minDepth, maxDepth;
    int lastConfig;
    const char* field;
  };
  const Case cases[] = {
      {"minimum depth above the maximum", 300, 50, 0, "Borehole depth"},
      {"a configuration without spacing", 50, 300, 1, "Config: configuration 1 \"0:0x3, no rows\""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    test::messages().reset();
    test::messages().queueAnswers({MsgAnswer::Yes});  // the flow question
    s.win.OptForm.MyMinDepth = c.minDepth;
    s.win.OptForm.MyMaxDepth = c.maxDepth;
    s.win.OptForm.MyMinConfig = 0;
    s.win.OptForm.MyMaxConfig = c.lastConfig;
    opt.loadFields();
    ClickThroughWindow(opt.findChild<QPushButton*>("BitBtn1"));
    EXPECT_FALSE(opt.running());
    EXPECT_TRUE(opt.rows().empty());
    const std::vector<std::string> texts = boxTexts();
    ASSERT_FALSE(texts.empty());
    EXPECT_EQ(texts.back().rfind(c.field, 0), 0u) << texts.back();
    EXPECT_TRUE(opt.findChild<QLabel*>("LabelTime")->text().isEmpty());  // never started
  }
}

// A hand-over that finds no program says so and names what was written.
TEST_F(ProgramTest, HandOversWithoutAProgramNameTheFilesWritten) {
  test::opener().setScriptedResult(false);
  OutputWindow& out = windows->solve()->outputWindow();
  out.form().Editor1->setPlainText("report");
  out.form().ExporttoNotepad1->trigger();
  const std::string temp = s.env.paths.WorkDir + "Temp.txt";
  ASSERT_EQ(boxTexts().size(), 1u);
  EXPECT_EQ(boxTexts()[0], "No program is set up to open Temp.txt.\nThe file was written: " + temp);
  EXPECT_EQ(readFile(temp), "report");

  // The list of a search.
  OptWindow& opt = *windows->optimisation();
  activate(main.get());
  KeyThroughWindow(main.get(), Qt::Key_F11);
  test::messages().queueAnswers({MsgAnswer::Yes, MsgAnswer::Yes, MsgAnswer::Yes});
  ClickThroughWindow(opt.findChild<QPushButton*>("BitBtn1"));
  ASSERT_FALSE(opt.rows().empty());
  test::messages().reset();
  const std::string book = dir("list.xlsx");
  EXPECT_TRUE(opt.exportSpreadsheet(book, true));
  ASSERT_EQ(boxTexts().size(), 1u);
  EXPECT_EQ(boxTexts()[0],
            "No program is set up to open list.xlsx.\nThe file was written: " + book);

  // A web page: the address is named.
  test::messages().reset();
  EXPECT_FALSE(test::opener().open("https://jyx.halvek.example/faq"));
  EXPECT_EQ(boxTexts(), std::vector<std::string>{"No program could be started to show the web page "
                                                 "https://jyx.halvek.example/faq."});
}

// The hourly window's "Open" shows a file of the hourly folder as text, and nothing else.
TEST_F(ProgramTest, HourlyOpenShowsOnlyFilesOfTheHourlyFolderAsText) {
  makeDir(dir("hourly"));
  writeFile(dir("hourly/load.txt"), "1 2 3\n");
  fs::create_symlink("/bin/sh", dir("hourly/sh.txt"));
  int k = 0;
  ASSERT_NO_FATAL_FAILURE(showHourlyFolder(k));
  struct Case {
    const char* name;
    bool shown;
    const char* box;  // the start of the box's text; "" none
  };
  const Case cases[] = {
      {"load.txt", true, ""},
      {"../../../../etc/passwd", false, "Error: "},
      {"sh.txt", false, "Error: "},
      {"missing.txt", false, "Error: "},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    test::messages().reset();
    QWidget* viewer = openInViewer(k, c.name);
    EXPECT_TRUE(test::opener().opened().empty());  // nothing to the desktop
    if (c.shown) {
      ASSERT_NE(viewer, nullptr);
      auto* text = viewer->findChild<QPlainTextEdit*>("Text");
      EXPECT_TRUE(text->isReadOnly());
      EXPECT_EQ(text->toPlainText(), "1 2 3\n");
      EXPECT_TRUE(boxTexts().empty());
      viewer->close();
    } else {
      EXPECT_EQ(viewer, nullptr);
      ASSERT_EQ(boxTexts().size(), 1u);
      EXPECT_EQ(boxTexts()[0].rfind(c.box, 0), 0u) << boxTexts()[0];
    }
  }
}

// "Open" of a long load file (100 years of hours) shows the first page at once and reads
// the rest while the program goes on answering: the viewer takes keys before the file is
// in, and the whole file arrives.
TEST_F(ProgramTest, HourlyOpenShowsALongFileAtOnceAndReadsTheRestWithoutBlocking) {
  makeDir(dir("hourly"));
  std::string bytes = "1\n";
  constexpr int kHours = 100 * 8760;
  bytes.reserve(16 * kHours);
  for (int h = 1; h <= kHours; ++h)
    bytes += std::to_string(h) + " " + std::to_string(h % 997 * 13 - 4000) + ".5\r\n";
  writeFile(dir("hourly/long.txt"), bytes);
  int k = 0;
  ASSERT_NO_FATAL_FAILURE(showHourlyFolder(k));

  QWidget* viewer = openInViewer(k, "long.txt");
  ASSERT_NE(viewer, nullptr);
  auto* text = viewer->findChild<QPlainTextEdit*>("Text");
  ASSERT_NE(text, nullptr);
  // The first page is there, the rest still to come.
  ASSERT_TRUE(viewer->property("loading").toBool());
  EXPECT_TRUE(text->toPlainText().startsWith("1\n1 -3987.5\n2 -3974.5\n"));
  EXPECT_GT(text->blockCount(), 100);
  EXPECT_LT(text->blockCount(), kHours / 2);
  // The viewer answers meanwhile: its text takes the keys.
  EXPECT_TRUE(text->hasFocus());
  KeyThroughWindow(text, Qt::Key_PageDown);
  EXPECT_GT(text->verticalScrollBar()->value(), 0);
  EXPECT_TRUE(viewer->property("loading").toBool());

  ASSERT_TRUE(WaitFor([&] { return !viewer->property("loading").toBool(); }));
  QString expected = QString::fromLatin1(bytes);
  expected.replace("\r\n", "\n");
  EXPECT_EQ(text->blockCount(), kHours + 2);  // the last line end opens an empty line
  EXPECT_TRUE(text->toPlainText() == expected);
  viewer->close();
}

// The warning window has a place of its own: the first warning of a run shows it at the
// bottom right of the main window, clear of the menu bar; where the user moved it, it
// comes back there.
TEST_F(ProgramTest, WarningWindowOpensAtItsPlaceClearOfTheMenuBar) {
  WarningWindow& w = windows->solve()->warningWindow();
  ASSERT_FALSE(w.isVisible());
  windows->solve()->ui().warningAdd("Required minimum broken");
  ASSERT_TRUE(w.isVisible());
  QMenuBar* bar = main->menuBar();
  const int menuBottom = bar->mapToGlobal(QPoint(0, bar->height())).y();
  EXPECT_GT(w.frameGeometry().top(), menuBottom);
  EXPECT_TRUE(main->geometry().contains(w.geometry()));
  EXPECT_TRUE(main->screen()->availableGeometry().contains(w.frameGeometry()));
  const int right = std::min(main->geometry().right(), main->screen()->availableGeometry().right());
  EXPECT_EQ(w.geometry().right(), right - 10);
  w.hide();
  w.move(w.pos() - QPoint(40, 30));
  const QPoint moved = w.pos();
  windows->solve()->ui().warningAdd("Required maximum broken");
  ASSERT_TRUE(w.isVisible());
  EXPECT_EQ(w.pos(), moved);
}

// The viewer goes to the end and back to the start of the file with Ctrl+End and
// Ctrl+Home, as every text view does.
TEST_F(ProgramTest, FileViewerGoesToTheEndAndTheStartWithCtrlEndAndCtrlHome) {
  makeDir(dir("hourly"));
  std::string bytes = "1\n";
  for (int h = 1; h <= 2000; ++h) bytes += std::to_string(h) + " 100\n";
  writeFile(dir("hourly/year.txt"), bytes);
  int k = 0;
  ASSERT_NO_FATAL_FAILURE(showHourlyFolder(k));
  QWidget* viewer = openInViewer(k, "year.txt");
  ASSERT_NE(viewer, nullptr);
  ASSERT_TRUE(WaitFor([&] { return !viewer->property("loading").toBool(); }));
  auto* text = viewer->findChild<QPlainTextEdit*>("Text");
  ASSERT_NE(text, nullptr);
  ASSERT_TRUE(QTest::qWaitForWindowActive(viewer));
  QScrollBar* bar = text->verticalScrollBar();
  ASSERT_GT(bar->maximum(), 0);
  KeyThroughWindow(text, Qt::Key_End, Qt::ControlModifier);
  EXPECT_GE(bar->value(), bar->maximum() - 1);  // the last line in view
  EXPECT_TRUE(text->textCursor().atEnd());
  KeyThroughWindow(text, Qt::Key_Home, Qt::ControlModifier);
  EXPECT_EQ(bar->value(), 0);
  EXPECT_TRUE(text->textCursor().atStart());
  viewer->close();
}

// What the hourly window shows is what the next run uses: a box changed in the window
// reaches F9, and New and Open leave the window and the run with the same settings.
TEST_F(ProgramTest, HourlySettingsOfTheWindowAreThoseOfTheNextRun) {
  HourlyWindow& w = *windows->hourly();
  Ui::HourlyForm& u = w.form();
  auto openHourly = [&] {
    activate(main.get());
    KeyThroughWindow(main.get(), Qt::Key_F8);
    ASSERT_TRUE(w.isVisible());
    activate(&w);
  };
  auto click = [](QCheckBox* b) { ClickThroughWindow(b, QPoint(5, b->height() / 2)); };
  // January's hourly load of the last run (the default design heats in January), or
  // nothing when the run was monthly.
  auto runF9 = [&]() -> std::optional<float> {
    activate(main.get());
    KeyThroughWindow(main.get(), Qt::Key_F9);
    EXPECT_TRUE(boxTexts().empty()) << boxTexts().front();
    if (!s.lastRun || s.lastRun->result.rv.SimKind != 2 ||
        !s.lastRun->result.res.HourlyResultsReady)
      return std::nullopt;
    return s.loads.get().HourlyLoad[1];
  };

  openHourly();
  click(u.CB_SolveHours);
  ASSERT_TRUE(u.CB_UseInitialBase->isChecked());
  ASSERT_TRUE(u.CB_UseInitialPeak->isChecked());
  const std::optional<float> base = runF9();
  ASSERT_TRUE(base.has_value());
  EXPECT_GT(*base, 0.0f);

  // Without the base and peak loads no hour carries a load.
  openHourly();
  click(u.CB_UseInitialBase);
  click(u.CB_UseInitialPeak);
  EXPECT_EQ(runF9(), std::optional<float>(0.0f));
  const std::string noBase = dir("nobase.DAT");
  test::fileDialogs().queuePaths({noBase});
  ASSERT_TRUE(main->SaveAs1Click());

  openHourly();
  click(u.CB_UseInitialBase);
  EXPECT_EQ(runF9(), base);

  // New unticks "Solve for hours" only: the run is monthly, the load boxes stay.
  test::messages().queueAnswers({MsgAnswer::No});
  main->action("New1")->trigger();
  test::messages().reset();
  openHourly();
  EXPECT_FALSE(u.CB_SolveHours->isChecked());
  EXPECT_TRUE(u.CB_UseInitialBase->isChecked());
  EXPECT_FALSE(u.CB_UseInitialPeak->isChecked());
  EXPECT_EQ(runF9(), std::nullopt);
  openHourly();
  click(u.CB_SolveHours);
  EXPECT_EQ(runF9(), base);

  // Open brings the project's boxes into the window and into the run.
  test::messages().queueAnswers({MsgAnswer::No});
  test::fileDialogs().queuePaths({noBase});
  main->action("Open1")->trigger();
  test::messages().reset();
  ASSERT_EQ(s.env.paths.ProjectFileName, noBase);
  openHourly();
  EXPECT_TRUE(u.CB_SolveHours->isChecked());
  EXPECT_FALSE(u.CB_UseInitialBase->isChecked());
  EXPECT_FALSE(u.CB_UseInitialPeak->isChecked());
  EXPECT_EQ(runF9(), std::optional<float>(0.0f));
}

// The hourly window (F8) says nothing beside a file name left empty, and "File not found"
// beside a name that is not in the hourly folder.
TEST_F(ProgramTest, TheHourlyWindowSaysNothingBesideAnEmptyFileName) {
  HourlyWindow& w = *windows->hourly();
  Ui::HourlyForm& u = w.form();
  activate(main.get());
  KeyThroughWindow(main.get(), Qt::Key_F8);
  ASSERT_TRUE(w.isVisible());
  activate(&w);
  for (QCheckBox* b : {u.CB_SolveHours, u.CB_readqifile})
    if (!b->isChecked()) ClickThroughWindow(b, QPoint(5, b->height() / 2));
  ASSERT_TRUE(u.Edit[0]->isEnabled());
  ClickThroughWindow(u.Edit[0]);
  KeyThroughWindow(u.Edit[0], Qt::Key_A, Qt::ControlModifier);
  KeyThroughWindow(u.Edit[0], Qt::Key_Delete);
  EXPECT_EQ(s.win.HourlyForm.Edit1, "");
  EXPECT_EQ(u.LabelFile[0]->text(), QString());
  EXPECT_EQ(u.LabelFile[4]->text(), QStringLiteral("File not found"));
}

// Hours that carry no load at all (the hourly window's load sources unticked, as a project
// saved so leaves them after New): F10 and "Optimize" are refused with the message that
// names those sources, and the borehole dialog keeps its depth; F9 runs at the undisturbed
// ground temperature and says why in the warning window.
TEST_F(ProgramTest, HoursWithoutAnyLoadAreNotDesigned) {
  HourlyWindow& w = *windows->hourly();
  Ui::HourlyForm& u = w.form();
  activate(main.get());
  KeyThroughWindow(main.get(), Qt::Key_F8);
  ASSERT_TRUE(w.isVisible());
  activate(&w);
  auto click = [](QCheckBox* b) { ClickThroughWindow(b, QPoint(5, b->height() / 2)); };
  click(u.CB_SolveHours);
  click(u.CB_UseInitialBase);
  click(u.CB_UseInitialPeak);
  ASSERT_TRUE(u.CB_SolveHours->isChecked());
  ASSERT_FALSE(u.CB_UseInitialBase->isChecked() || u.CB_UseInitialPeak->isChecked() ||
               u.CB_readqifile->isChecked());
  s.win.SimPeriodForm.Cycles = 2;
  const float depth = s.win.BoreHEForm.Depth;

  activate(main.get());
  test::messages().reset();
  KeyThroughWindow(main.get(), Qt::Key_F10);
  EXPECT_EQ(boxTexts(), std::vector<std::string>{kNoHourlyLoadText});
  EXPECT_EQ(s.win.BoreHEForm.Depth, depth);
  EXPECT_FALSE(s.lastRun);

  OptWindow& opt = *windows->optimisation();
  activate(main.get());
  KeyThroughWindow(main.get(), Qt::Key_F11);
  ASSERT_TRUE(opt.isVisible());
  test::messages().reset();
  test::messages().queueAnswers({MsgAnswer::Yes, MsgAnswer::Yes, MsgAnswer::Yes});
  ClickThroughWindow(opt.findChild<QPushButton*>("BitBtn1"));
  EXPECT_FALSE(opt.running());
  EXPECT_TRUE(opt.rows().empty());
  ASSERT_FALSE(boxTexts().empty());
  EXPECT_EQ(boxTexts().back(), kNoHourlyLoadText);
  opt.close();

  WarningWindow& warning = windows->solve()->warningWindow();
  activate(main.get());
  test::messages().reset();
  KeyThroughWindow(main.get(), Qt::Key_F9);
  EXPECT_TRUE(boxTexts().empty()) << boxTexts().front();
  ASSERT_TRUE(s.lastRun);
  EXPECT_TRUE(warning.isVisible());
  EXPECT_TRUE(warning.form().Memo1->toPlainText().contains(QString::fromUtf8(kNoHourlyLoadText)))
      << warning.form().Memo1->toPlainText().toStdString();
}

// "Print Setup" configures the printer that the next "Print" uses.
TEST_F(ProgramTest, PrintSetupIsWhatTheNextPrintUses) {
  LangEditor& editor = windows->infoTools().languages().editor();
  OptWindow& opt = *windows->optimisation();
  struct Case {
    const char* name;
    QWidget* window;
    QAction* setup;
    QAction* print;
    QPrinter* printer;
  };
  const Case cases[] = {
      {"optimisation", &opt, opt.findChild<QAction*>("PrintSetup1"),
       opt.findChild<QAction*>("Print1"), &opt.printer()},
      {"language editor", &editor, editor.findChild<QAction*>("PrintSetup1"),
       editor.findChild<QAction*>("Print1"), &editor.printer()},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ASSERT_TRUE(c.setup && c.print);
    c.window->show();
    // Set-up: landscape, accepted.
    QTimer::singleShot(0, [] {
      QWidget* d = QApplication::activeModalWidget();
      if (auto* page = qobject_cast<QPageSetupDialog*>(d)) {
        page->printer()->setPageOrientation(QPageLayout::Landscape);
        page->accept();
      } else if (auto* print = qobject_cast<QPrintDialog*>(d)) {
        print->printer()->setPageOrientation(QPageLayout::Landscape);
        print->accept();
      } else if (d) {
        d->close();
      }
    });
    c.setup->trigger();
    // The print dialog shows the printer set up, still in landscape; cancelled.
    QPrinter* used = nullptr;
    QPageLayout::Orientation orientation = QPageLayout::Portrait;
    QTimer::singleShot(0, [&] {
      if (auto* print = qobject_cast<QPrintDialog*>(QApplication::activeModalWidget())) {
        used = print->printer();
        orientation = used->pageLayout().orientation();
        print->reject();
      }
    });
    c.print->setEnabled(true);
    c.print->trigger();
    EXPECT_EQ(used, c.printer);
    EXPECT_EQ(orientation, QPageLayout::Landscape);
    c.window->close();
  }
}

// Under every theme every window's text is legible: the text roles against the roles
// they are drawn on, for the themes' palettes and for every widget's own colours.
TEST_F(ProgramTest, EveryThemeKeepsTheTextOfEveryWindowLegible) {
  using Pairs = std::vector<std::pair<QPalette::ColorRole, QPalette::ColorRole>>;
  // Every widget's text on its background; the theme's own palette besides has its
  // selections, tool tips and links.
  const Pairs widgetPairs = {{QPalette::WindowText, QPalette::Window},
                             {QPalette::Text, QPalette::Base},
                             {QPalette::ButtonText, QPalette::Button}};
  Pairs themePairs = widgetPairs;
  themePairs.insert(themePairs.end(), {{QPalette::HighlightedText, QPalette::Highlight},
                                       {QPalette::ToolTipText, QPalette::ToolTipBase},
                                       {QPalette::Link, QPalette::Window},
                                       {QPalette::Link, QPalette::Base}});
  const auto check = [](const QPalette& p, const Pairs& pairs, const std::string& what,
                        std::set<std::string>& failed) {
    for (const auto& [text, back] : pairs) {
      const double ratio =
          ContrastRatio(p.color(QPalette::Active, text), p.color(QPalette::Active, back));
      if (ratio < kLegibleContrast)
        failed.insert(what + ": role " + std::to_string(text) + " on " + std::to_string(back) +
                      ", contrast " + std::to_string(ratio));
    }
  };
  ASSERT_EQ(AvailableStyleNames().size(), 14u);
  for (const std::string& theme : AvailableStyleNames()) {
    SCOPED_TRACE(theme);
    ASSERT_TRUE(ApplyStyleByName(theme));
    QCoreApplication::processEvents();  // the windows take the new palette
    std::set<std::string> failed;
    check(QApplication::palette(), themePairs, "the theme", failed);
    for (QWidget* w : QApplication::allWidgets()) {
      w->ensurePolished();
      QString name = w->objectName();
      for (QWidget* up = w->parentWidget(); name.isEmpty() && up; up = up->parentWidget())
        name = up->objectName() + "/" + w->metaObject()->className();
      check(w->palette(), widgetPairs, name.toStdString(), failed);
    }
    for (const std::string& f : failed) ADD_FAILURE() << f;
  }
  ApplyStyleByName("Windows");
}

// Every menu bar of the program's windows has an access key on each of its entries, none
// twice in one bar (the other windows' menus had none).
TEST_F(ProgramTest, EveryMenuBarHasAccessKeysWithoutClashes) {
  std::set<QString> seen;
  for (QWidget* w : QApplication::allWidgets()) {
    auto* bar = qobject_cast<QMenuBar*>(w);
    if (!bar) continue;
    const std::string where = bar->window()->objectName().toStdString();
    std::set<QChar> keys;
    for (QAction* a : bar->actions()) {
      if (a->isSeparator() || !a->isVisible()) continue;
      const QString t = a->text();
      seen.insert(QString(t).remove('&'));
      const qsizetype amp = t.indexOf('&');
      if (amp < 0 || amp + 1 >= t.size()) {
        ADD_FAILURE() << where << ": " << t.toStdString();
        continue;
      }
      EXPECT_TRUE(keys.insert(t[amp + 1].toLower()).second) << where << ": " << t.toStdString();
    }
  }
  for (const char* caption : {"Edit mode", "Font", "Options", "Layers", "Output", "Graphs"})
    EXPECT_TRUE(seen.count(caption)) << caption;
}

// Escape closes the hourly window, as it closes the program's dialogs.
TEST_F(ProgramTest, EscapeClosesTheHourlyWindow) {
  KeyThroughWindow(main.get(), Qt::Key_F8);
  HourlyWindow& w = *windows->hourly();
  ASSERT_TRUE(w.isVisible());
  activate(&w);
  w.form().EditDir->setFocus();
  KeyThroughWindow(w.form().EditDir, Qt::Key_Escape);
  EXPECT_FALSE(w.isVisible());
  EXPECT_TRUE(main->isVisible());
}

/// A modal dialog that opens: seen, and closed so that the test goes on.
struct ModalWatch {
  bool seen = false;
  explicit ModalWatch(QObject* context) {
    QTimer::singleShot(0, context, [this] {
      if (QWidget* m = QApplication::activeModalWidget()) {
        seen = true;
        m->close();
      }
    });
  }
};

// F12's limits dialog opens beside the other windows, not modal: a run started beside it
// (F10, in the dialog or in the main window) takes the values it shows through the input
// transfer. Every opening puts the cursor in its first field, so that a Space types there
// instead of unticking "Include peak loads"; Escape closes it.
TEST_F(ProgramTest, TheLimitsDialogStaysBesideTheRunsAndOpensInItsFirstField) {
  activate(main.get());
  const ModalWatch modal(main.get());
  KeyThroughWindow(main.get(), Qt::Key_F12);
  auto* dialog = main->findChild<QDialog*>("FluidTconsForm");
  ASSERT_NE(dialog, nullptr);
  ASSERT_TRUE(dialog->isVisible());
  EXPECT_EQ(dialog->windowTitle(), "Fluid temperature constraints");
  EXPECT_FALSE(dialog->isModal());
  ASSERT_TRUE(QTest::qWaitForWindowActive(dialog));
  QCoreApplication::processEvents();
  EXPECT_FALSE(modal.seen);
  auto* tmin = dialog->findChild<NumericField*>("Tfluidmin");
  auto* tmax = dialog->findChild<NumericField*>("Tfluidmax");
  auto* peaks = dialog->findChild<QCheckBox*>("Includepeakloads");
  ASSERT_TRUE(tmin && tmax && peaks);
  EXPECT_EQ(dialog->focusWidget(), tmin);

  // What it shows is what the run beside it uses.
  TypeThroughWindow(tmax, "12");
  TypeThroughWindow(tmin, "-3");
  ClickThroughWindow(peaks, QPoint(6, peaks->height() / 2));
  ASSERT_FALSE(peaks->isChecked());
  ASSERT_TRUE(dialog->isVisible());
  KeyThroughWindow(dialog, Qt::Key_F10);
  EXPECT_TRUE(boxTexts().empty()) << boxTexts().front();
  EXPECT_FLOAT_EQ(s.design.sim.tfluid_min_required, -3.0f);
  EXPECT_FLOAT_EQ(s.design.sim.tfluid_max_required, 12.0f);
  EXPECT_FALSE(s.design.sim.include_peak_load);
  EXPECT_TRUE(dialog->isVisible());
  TypeThroughWindow(tmin, "-2");
  activate(main.get());
  KeyThroughWindow(main.get(), Qt::Key_F10);
  EXPECT_FLOAT_EQ(s.design.sim.tfluid_min_required, -2.0f);

  // Left with the focus on the check box, closed by Escape, opened again: the cursor is in
  // the first field.
  activate(dialog);
  peaks->setFocus();
  KeyThroughWindow(dialog, Qt::Key_Escape);
  ASSERT_FALSE(dialog->isVisible());
  activate(main.get());
  KeyThroughWindow(main.get(), Qt::Key_F12);
  ASSERT_TRUE(QTest::qWaitForWindowActive(dialog));
  EXPECT_EQ(dialog->focusWidget(), tmin);
  KeyThroughWindow(dialog, Qt::Key_Space);
  EXPECT_FALSE(peaks->isChecked());
  // F12 while it is open: the cursor goes back to the first field too.
  peaks->setFocus();
  activate(main.get());
  KeyThroughWindow(main.get(), Qt::Key_F12);
  EXPECT_EQ(dialog->focusWidget(), tmin);
  tmin->setText("-2");
}

// New, then F2: configuration 1, spacing 6, depth 150, Close. Before any run the windows
// that read the borehole dialog's values describe that field, as the input transfer takes
// it: the configuration sketch ("?" beside Config), "Get current" in the BH map (and so the
// pressure drop and the placemarks, which take the map's boreholes) and the export to qyv.
// None of them writes the document's design: the next run's transfer does.
TEST_F(ProgramTest, TheBoreholeDialogsValuesReachTheWindowsThatReadThemBeforeARun) {
  activate(main.get());
  test::messages().queueAnswers({MsgAnswer::No});
  main->action("New1")->trigger();
  test::messages().reset();
  const TDesign before = s.design;
  ASSERT_EQ(before.bh.RecNum, 0);
  writeFile(dir("Gfunc4.txt"), "LINES\n1:1x1 single        0\n2:2x1, line        1\n");

  QStringList sketchTexts;
  bool closed = false;
  QTimer::singleShot(0, main.get(), [&] {
    QWidget* dialog = QApplication::activeModalWidget();
    if (!dialog || !QTest::qWaitForWindowActive(dialog)) return;
    TypeThroughWindow(dialog->findChild<NumericField*>("Config"), "1");
    TypeThroughWindow(dialog->findChild<NumericField*>("Space"), "6");
    TypeThroughWindow(dialog->findChild<NumericField*>("Depth"), "150");
    ClickThroughWindow(dialog->findChild<QToolButton*>("BitBtn4"));
    for (QWidget* t : QApplication::topLevelWidgets())
      if (auto* sketch = qobject_cast<ConfigSketchWindow*>(t); sketch && sketch->isVisible()) {
        for (const ConfigSketch::Text& x : sketch->sketch().texts) sketchTexts << x.text;
        sketch->hide();
      }
    windows->picker()->hide();
    ClickThroughWindow(dialog->findChild<QPushButton*>("BitBtn5"));
    closed = !dialog->isVisible();
  });
  KeyThroughWindow(main.get(), Qt::Key_F2);
  ASSERT_TRUE(closed);
  ASSERT_EQ(s.win.BoreHEForm.Config, 1);

  // The sketch: two boreholes 6 m apart.
  const std::optional<ConfigSketch> expected =
      ComputeConfigSketch({1, "2:2x1, line", 6.0f, 2}, 400, 400);
  ASSERT_TRUE(expected);
  QStringList expectedTexts;
  for (const ConfigSketch::Text& x : expected->texts) expectedTexts << x.text;
  EXPECT_EQ(sketchTexts, expectedTexts);

  // Pressure drop > Open BH map > Get current: the field of the dialog.
  main->action("Pressuredrop1")->trigger();
  layout::PressureWindow& pressure = *windows->pressure();
  activate(&pressure);
  ClickThroughWindow(pressure.findChild<QPushButton*>("Button2"));
  layout::BHMapWindow& map = *windows->bhMap();
  ASSERT_TRUE(map.isVisible());
  activate(&map);
  ClickThroughWindow(map.findChild<QPushButton*>("Button6"));
  EXPECT_TRUE(boxTexts().empty()) << boxTexts().front();
  EXPECT_EQ(map.document().Fields.LabelNumBH, "Number of BH: 2");
  EXPECT_EQ(map.document().Grid.at(1, layout::ColLength), "150");
  EXPECT_EQ(map.document().Grid.at(2, layout::ColLength), "150");
  // The pressure drop takes the map's boreholes.
  activate(&pressure);
  ClickThroughWindow(pressure.findChild<QPushButton*>("BtnGetData"));
  EXPECT_EQ(pressure.findChild<NumericField*>("_NumBH")->value(), 2);
  EXPECT_EQ(pressure.findChild<NumericField*>("_TotallBHLen")->value(), 300);

  // The export to qyv: two boreholes of 150 m.
  QDialog* qyv = nullptr;
  ASSERT_NO_FATAL_FAILURE(makeQyvExport(qyv));
  const QStringList lines = qyv->findChild<QPlainTextEdit*>("Memo1")->toPlainText().split('\n');
  ASSERT_GT(lines.size(), 14);
  EXPECT_EQ(lines[11], "2");
  EXPECT_TRUE(lines[13].startsWith("150 ")) << lines[13].toStdString();

  // The document's design is still the one of New.
  EXPECT_TRUE(s.design == before);
}

// The windows left open across New and Open show the project taken: the cost window the
// project's costs, the limits dialog (F12) its limits, the export to qyv no text of the project
// left (its Save writes none), the irregular window's progress bar no search.
TEST_F(ProgramTest, TheWindowsLeftOpenShowTheProjectAfterNewAndOpen) {
  // A project with costs 1000, 200 and 30 and a lowest fluid temperature of -3, typed into
  // the open windows and saved.
  main->action("Costdata1")->trigger();
  auto* cost = main->findChild<QDialog*>("CostForm");
  ASSERT_NE(cost, nullptr);
  ASSERT_TRUE(cost->isVisible());
  activate(cost);
  const char* const costs[3] = {"Cost_fix", "Cost_Fix_per_BH", "Cost_Borrning_per_m"};
  TypeThroughWindow(cost->findChild<NumericField*>(costs[0]), "1000");
  TypeThroughWindow(cost->findChild<NumericField*>(costs[1]), "200");
  TypeThroughWindow(cost->findChild<NumericField*>(costs[2]), "30");
  ASSERT_EQ(s.win.CostForm.Cost_fix, 1000.0f);
  s.win.FluidTconsForm.Tfluidmin = -3;
  activate(main.get());
  const ModalWatch modal(main.get());
  KeyThroughWindow(main.get(), Qt::Key_F12);
  auto* limits = main->findChild<QDialog*>("FluidTconsForm");
  ASSERT_NE(limits, nullptr);
  EXPECT_TRUE(limits->isVisible());
  auto* tmin = limits->findChild<NumericField*>("Tfluidmin");
  ASSERT_EQ(tmin->value(), -3);
  const std::string project = dir("costs.DAT");
  test::fileDialogs().queuePaths({project});
  ASSERT_TRUE(main->SaveAs1Click());

  // The export's text and a search of the irregular window, done.
  QDialog* qyv = nullptr;
  ASSERT_NO_FATAL_FAILURE(makeQyvExport(qyv));
  auto* memo = qyv->findChild<QPlainTextEdit*>("Memo1");
  ASSERT_FALSE(memo->toPlainText().isEmpty());
  main->action("Irregularconfiguration1")->trigger();
  IrregularWindow& irregular = *windows->irregular();
  Ui::IrregularForm& iu = irregular.form();
  writeFile(dir("coords.txt"), "0 0\n5 0\n");
  iu.Edit1->setText(QString::fromStdString(dir("coords.txt")));
  iu.FileFormat->setCurrentIndex(static_cast<int>(CoordFormat::XY));
  activate(&irregular);
  ClickThroughWindow(iu.BTN_Find_all);
  ASSERT_GT(iu.Progress->value(), 0);
  ASSERT_EQ(iu.Progress->value(), iu.Progress->maximum());

  auto shownCosts = [&] {
    std::vector<double> v;
    for (const char* name : costs) v.push_back(cost->findChild<NumericField*>(name)->value());
    return v;
  };
  for (const char* leave : {"New1", "Open1"}) {
    SCOPED_TRACE(leave);
    const bool open = std::string(leave) == "Open1";
    test::messages().queueAnswers({MsgAnswer::No});
    if (open) test::fileDialogs().queuePaths({project});
    main->action(leave)->trigger();
    test::messages().reset();
    ASSERT_TRUE(cost->isVisible());
    EXPECT_TRUE(limits->isVisible());
    EXPECT_EQ(shownCosts(),
              open ? std::vector<double>({1000, 200, 30}) : std::vector<double>({0, 0, 0}));
    EXPECT_EQ(s.win.CostForm.Cost_fix, open ? 1000.0f : 0.0f);
    EXPECT_EQ(tmin->value(), open ? -3 : -5);
    EXPECT_TRUE(memo->toPlainText().isEmpty()) << memo->toPlainText().toStdString();
    main->action("Irregularconfiguration1")->trigger();
    EXPECT_EQ(iu.Progress->value(), 0);
  }

  // Save on the empty export writes nothing and says why.
  activate(qyv);
  ClickThroughWindow(qyv->findChild<QPushButton*>("BitBtn1"));
  EXPECT_TRUE(test::fileDialogs().titles().empty() ||
              test::fileDialogs().titles().back() != "JYX output file");
  ASSERT_EQ(boxTexts().size(), 1u);
  EXPECT_NE(boxTexts()[0].find("Create"), std::string::npos);
}

// A theme chosen in the themes window recolours the links of every window at once, both
// ways: a label's links took the link colour of the theme in force when its text was set.
TEST_F(ProgramTest, AChosenThemeRecoloursEveryLinkAtOnce) {
  main->action("Styles1")->trigger();
  StylesWindow& styles = windows->tools()->styles();
  ASSERT_TRUE(QTest::qWaitForWindowActive(&styles));
  QComboBox* box = styles.form().ComboBoxStyles;
  const auto choose = [&](const char* theme) {
    const int target = box->findText(theme);
    ASSERT_GE(target, 0) << theme;
    box->setFocus();
    while (box->currentIndex() != target) {
      const int was = box->currentIndex();
      KeyThroughWindow(box, target > was ? Qt::Key_Down : Qt::Key_Up);
      ASSERT_NE(box->currentIndex(), was);
    }
    ASSERT_EQ(ActiveStyleName(), theme);
  };
  const auto checkLinks = [](const char* theme) {
    SCOPED_TRACE(theme);
    const QColor link = QApplication::palette().color(QPalette::Active, QPalette::Link);
    int links = 0;
    for (QWidget* w : QApplication::allWidgets()) {
      auto* label = qobject_cast<QLabel*>(w);
      if (!label || !label->text().contains("<a ")) continue;
      const auto* doc = label->findChild<QTextDocument*>();
      ASSERT_NE(doc, nullptr) << label->objectName().toStdString();
      for (QTextBlock b = doc->begin(); b.isValid(); b = b.next())
        for (auto f = b.begin(); !f.atEnd(); ++f) {
          const QTextCharFormat format = f.fragment().charFormat();
          if (!format.isAnchor()) continue;
          ++links;
          const QColor drawn = format.foreground().color();
          EXPECT_EQ(drawn.name().toStdString(), link.name().toStdString())
              << label->objectName().toStdString();
          EXPECT_GE(ContrastRatio(drawn, label->palette().color(QPalette::Window)),
                    kLegibleContrast)
              << label->objectName().toStdString();
        }
    }
    EXPECT_GE(links, 7);  // the main window's seven links at least
  };
  checkLinks("Windows");
  choose("Metropolis UI Dark");
  checkLinks("Metropolis UI Dark");
  choose("Windows");
  checkLinks("Windows");
  styles.close();
}

// A printed chart is as on paper under every theme: the page white around and under the
// chart (no band of the window's colour) and the legend's names without the check boxes
// that switch the series on the screen, which keeps them.
TEST_F(ProgramTest, APrintedChartIsWhitePaperWithAPlainLegendUnderEveryTheme) {
  KeyThroughWindow(main.get(), Qt::Key_F9);
  FluidTempChartWindow& chart = *windows->fluidTempChart();
  ASSERT_TRUE(WaitFor([&] { return chart.isVisible() && points(chart) > 0; }));
  const QString checkBoxes = QStringLiteral("\u2610\u2611");
  const auto boxed = [&] {
    for (int i = 0; i < chart.seriesCount(); ++i)
      if (chart.series(i).inLegend && !checkBoxes.contains(chart.series(i).item()->name().at(0)))
        return false;
    return true;
  };
  ASSERT_TRUE(boxed());
  const QString pdf = QString::fromStdString(dir("chart.pdf"));
  for (const std::string& theme : AvailableStyleNames()) {
    SCOPED_TRACE(theme);
    ASSERT_TRUE(ApplyStyleByName(theme));
    QCoreApplication::processEvents();
    const QColor window = chart.palette().color(QPalette::Window);
    QPrinter printer(QPrinter::HighResolution);
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(pdf);
    chart.printTo(printer);
    EXPECT_TRUE(boxed());  // the window keeps its boxes

    QProcess text;
    text.start("pdftotext", {pdf, "-"});
    ASSERT_TRUE(text.waitForFinished(60000));
    const QString printed = QString::fromUtf8(text.readAllStandardOutput());
    EXPECT_TRUE(printed.contains(chart.legendText(0))) << printed.toStdString();
    for (QChar box : checkBoxes) EXPECT_FALSE(printed.contains(box)) << printed.toStdString();

    QProcess page;
    page.start("pdftoppm",
               {"-r", "40", "-png", "-singlefile", pdf, QString::fromStdString(dir("page"))});
    ASSERT_TRUE(page.waitForFinished(60000));
    QImage image(QString::fromStdString(dir("page.png")));
    ASSERT_FALSE(image.isNull());
    image = image.convertToFormat(QImage::Format_RGB32);
    // The window's colour covers no part of the page worth a band (it framed the chart).
    long windowColoured = 0;
    for (int y = 0; y < image.height(); ++y)
      for (int x = 0; x < image.width(); ++x) {
        const QColor c = image.pixelColor(x, y);
        windowColoured += std::abs(c.red() - window.red()) + std::abs(c.green() - window.green()) +
                              std::abs(c.blue() - window.blue()) <=
                          8;
      }
    EXPECT_LT(windowColoured, image.width() * image.height() / 500) << window.name().toStdString();
  }
  ApplyStyleByName("Windows");
}

TEST_F(ProgramTest, TheLanguageChoiceClosesWithItsButton) {
  main->action("Language1")->trigger();
  QDialog& choice = windows->infoTools().languages().langInitForm();
  ASSERT_TRUE(choice.isVisible());
  ASSERT_TRUE(QTest::qWaitForWindowActive(&choice));
  QPushButton* close = windows->infoTools().languages().initUi().BitBtn1;
  ASSERT_NE(close, nullptr);
  EXPECT_EQ(close->text(), "&Close");
  ClickThroughWindow(close);
  EXPECT_FALSE(choice.isVisible());
}

// Every top menu has an access key, kept when the menu texts change; every shortcut of the
// main window reaches its own command, with the other windows created and in front.
TEST_F(ProgramTest, MenusHaveAccessKeysAndEveryShortcutReachesItsCommand) {
  std::set<QChar> keys;
  for (QAction* a : main->menuBar()->actions()) {
    const QString t = a->text();
    const qsizetype amp = t.indexOf('&');
    ASSERT_GE(amp, 0) << t.toStdString();
    EXPECT_TRUE(keys.insert(t[amp + 1].toLower()).second) << t.toStdString();
  }
  for (int n : {1, 8, 17, 21, 25, 27, 28}) s.env.text.LangMenu[n] = "Xq" + std::to_string(n);
  SetDefaultLangMenu(s.env.text);
  for (QAction* a : main->menuBar()->actions())
    EXPECT_TRUE(a->text().contains('&')) << a->text().toStdString();

  // Ctrl+O opens a project (the file dialog, cancelled).
  activate(main.get());
  test::fileDialogs().queuePaths({""});
  KeyThroughWindow(main.get(), Qt::Key_O, Qt::ControlModifier);
  EXPECT_EQ(test::fileDialogs().titles(), std::vector<std::string>{"Open JYX data file"});

  // Each command records itself; the tool windows exist and some are open.
  std::vector<QString> ran;
  std::vector<QAction*> withKeys;
  for (QAction* a : main->findChildren<QAction*>()) {
    if (a->shortcut().isEmpty() || a->objectName().isEmpty()) continue;
    if (main->action(a->objectName()) != a) continue;  // not a main-menu item
    withKeys.push_back(a);
    const QString name = a->objectName();
    main->setCommand(name, [&ran, name] { ran.push_back(name); });
  }
  ASSERT_GE(withKeys.size(), 20u);
  EXPECT_EQ(main->action("Exporttoqyv1")->shortcut(), QKeySequence("Ctrl+S"));
  EXPECT_EQ(main->action("Open1")->shortcut(), QKeySequence("Ctrl+O"));
  windows->optimisation()->show();
  windows->solve()->outputWindow().show();
  windows->fluidTempChart()->show();
  windows->solve()->depthChart().show();
  const std::vector<QWidget*> places = {main.get(), windows->optimisation(),
                                        &windows->solve()->outputWindow(),
                                        windows->fluidTempChart(), &windows->solve()->depthChart()};
  for (QWidget* place : places) {
    for (QAction* a : withKeys) {
      // The function keys answer in every window; the others in the main window.
      const QKeySequence key = a->shortcut();
      const bool functionKey = key[0].key() >= Qt::Key_F1 && key[0].key() <= Qt::Key_F12;
      if (place != main.get() && !functionKey) continue;
      SCOPED_TRACE(place->objectName().toStdString() + " " + key.toString().toStdString());
      activate(place);
      ran.clear();
      QTest::keyClick(place->windowHandle(), key[0].key(), key[0].keyboardModifiers());
      EXPECT_EQ(ran, std::vector<QString>{a->objectName()});
    }
  }
}

/// Runs act and clicks the button named button of the unit dialog it brings up.
void ClickInUnitDialog(const std::function<void()>& act, const char* button) {
  bool clicked = false;
  QTimer::singleShot(0, [&] {
    QWidget* d = QApplication::activeModalWidget();
    if (!d || !QTest::qWaitForWindowActive(d)) return;
    ClickThroughWindow(d->findChild<QPushButton*>(QString::fromLatin1(button)));
    clicked = true;
  });
  act();
  ASSERT_TRUE(clicked);
}

// Switched to English units, the base-load dialog captions each energy in the energy unit of
// the unit system, the energy balance beside the fields too.
TEST_F(ProgramTest, TheBaseLoadDialogCaptionsItsEnergiesInTheUnitsInForce) {
  activate(main.get());
  ASSERT_NO_FATAL_FAILURE(
      ClickInUnitDialog([&] { main->action("Englishunits1")->trigger(); }, "Button1"));
  ASSERT_TRUE(s.win.MainForm.Englishunits1);
  QStringList captions;
  QTimer::singleShot(0, main.get(), [&] {
    QWidget* d = QApplication::activeModalWidget();
    if (!d || !QTest::qWaitForWindowActive(d)) return;
    captions << d->findChild<QLabel*>("Label4")->text() << d->findChild<QLabel*>("Label63")->text()
             << d->findChild<QGroupBox*>("Balance")->title();
    ClickThroughWindow(d->findChild<QPushButton*>("BitBtn1"));
  });
  activate(main.get());
  KeyThroughWindow(main.get(), Qt::Key_F5);
  EXPECT_EQ(captions.join(" | ").toStdString(), "[megaBtu] | [megaBtu] | [megaBtu]");
}

// After "Change units only" the millimetres of a single-U design are read as inches: the run
// is refused naming the U-pipe's values, not those of the coaxial pipes the design does not use.
TEST_F(ProgramTest, ARefusalAfterAChangeOfUnitsOnlyNamesThePipesOfTheHeatExchangerInUse) {
  ASSERT_EQ(s.win.BoreHEForm.ComboBox1, 1);  // single-U
  activate(main.get());
  ASSERT_NO_FATAL_FAILURE(
      ClickInUnitDialog([&] { main->action("Englishunits1")->trigger(); }, "Button2"));
  ASSERT_TRUE(s.win.MainForm.Englishunits1);
  test::messages().reset();
  activate(main.get());
  KeyThroughWindow(main.get(), Qt::Key_F9);
  const std::vector<std::string> boxes = boxTexts();
  ASSERT_EQ(boxes.size(), 1u);
  const std::string& refusal = boxes[0];
  EXPECT_NE(refusal.find("\nU-pipe outer diameter 32 inch"), std::string::npos) << refusal;
  for (const char* unused : {"inner pipe", "outer pipe"})
    EXPECT_EQ(refusal.find(unused), std::string::npos) << refusal;
}

// The output window's Open and Save As and the hourly window's folder picker ask through the
// program's file dialogs, no dialog of their own: the answer is what the window takes, and
// a cancelled dialog leaves the window as it was.
TEST_F(ProgramTest, OutputAndHourlyWindowsAskThroughTheProgramsFileDialogs) {
  OutputWindow& out = windows->solve()->outputWindow();
  activate(main.get());
  KeyThroughWindow(main.get(), Qt::Key_F9);
  ASSERT_TRUE(out.isVisible());
  writeFile(dir("site4.out"), "line 1\r\nline 2\r\n");
  auto inOutput = [&](const char* item, const std::string& answer) {
    test::fileDialogs().reset();
    test::fileDialogs().queuePaths({answer});
    activate(&out);
    const QString dialog =
        ClassOfModalOpenedBy([&] { EXPECT_TRUE(ClickMenuItem(test::VisibleMenuBar(&out), item)); });
    EXPECT_EQ(dialog.toStdString(), "");
    return test::fileDialogs().titles();
  };
  using Titles = std::vector<std::string>;
  EXPECT_EQ(inOutput("Open2", dir("site4.out")), Titles{"Open JYX output file"});
  EXPECT_EQ(out.form().Editor1->toPlainText().toStdString(), "line 1\nline 2\n");
  out.form().Editor1->setPlainText("edited");
  EXPECT_EQ(inOutput("SaveAs2", dir("saved.out")), Titles{"JYX output file"});
  EXPECT_EQ(readFile(dir("saved.out")), "edited");
  EXPECT_EQ(out.windowTitle().toStdString(), "Design data from last simulation (SAVED.OUT)");
  EXPECT_EQ(inOutput("Open2", ""), Titles{"Open JYX output file"});
  EXPECT_EQ(inOutput("SaveAs2", ""), Titles{"JYX output file"});
  EXPECT_EQ(out.form().Editor1->toPlainText().toStdString(), "edited");
  EXPECT_EQ(out.windowTitle().toStdString(), "Design data from last simulation (SAVED.OUT)");
  EXPECT_TRUE(boxTexts().empty());

  makeDir(dir("loads"));
  activate(main.get());
  KeyThroughWindow(main.get(), Qt::Key_F8);
  HourlyWindow& hourly = *windows->hourly();
  ASSERT_TRUE(hourly.isVisible());
  Ui::HourlyForm& u = hourly.form();
  activate(&hourly);
  for (QCheckBox* box : {u.CB_SolveHours, u.CB_readqifile})  // hours read from load files
    ClickThroughWindow(box, QPoint(5, box->height() / 2));
  ASSERT_TRUE(u.Button4->isEnabled());
  for (const std::string& answer : {dir("loads"), std::string()}) {
    test::fileDialogs().reset();
    test::fileDialogs().queuePaths({answer});
    activate(&hourly);
    EXPECT_EQ(ClassOfModalOpenedBy([&] { ClickThroughWindow(u.Button4); }).toStdString(), "");
    EXPECT_EQ(test::fileDialogs().titles(), Titles{"Select Directory"});
    EXPECT_EQ(u.EditDir->text().toStdString(), dir("loads/"));  // a cancel keeps it
  }
}

}  // namespace
}  // namespace jyx::test
