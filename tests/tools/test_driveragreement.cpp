// The command-line driver and the program compute the same design: one project runs through
// the program's required-length command (F10 pressed in the main window) and through
// jyxrun, and both find the same depth.
//
// The run uses the shipped g-function database of the build tree and is skipped while it is
// absent.

#include <gtest/gtest.h>

#include <QAction>
#include <QDir>
#include <QTemporaryDir>
#include <QTest>
#include <charconv>
#include <filesystem>
#include <limits>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "app/appui.h"
#include "app/mainwindow.h"
#include "app/programwindows.h"
#include "document/defaults.h"
#include "document/documentstate.h"
#include "document/projectfile.h"
#include "engine/texttables.h"
#include "platform/filedialogs.h"
#include "platform/messageservice.h"
#include "runwindows/solvecommands.h"
#include "runwindows/solvewindow.h"
#include "tests/support/recordingui.h"
#include "tests/support/services.h"
#include "tests/support/testcharts.h"
#include "tools/jyxrun/jyxrun.h"

namespace jyx {
namespace {

namespace fs = std::filesystem;

const std::string kDataDir = JYX_TEST_BINARY_DIR "/data/folder/";

/// The value of a "name: value" line of jyxrun's printout as a float; NaN when absent.
float PrintedFloat(const std::string& out, const std::string& name) {
  std::istringstream lines(out);
  std::string line;
  while (std::getline(lines, line))
    if (line.rfind(name + ": ", 0) == 0) {
      const char* b = line.data() + name.size() + 2;
      float v = 0;
      const auto r = std::from_chars(b, line.data() + line.size(), v);
      if (r.ec == std::errc()) return v;
    }
  return std::numeric_limits<float>::quiet_NaN();
}

/// A field of nine boreholes (3x3 open rectangle, record 174) 6 m apart, heated and cooled,
/// with heating and cooling peaks: a design that the g-function interpolation and the
/// depth search both have to work for.
std::string WriteFieldProject(const std::string& folder) {
  auto s = std::make_unique<DocumentState>();
  test::RecordingUi ui;
  s->ui = &ui;
  LoadDefaultLangOut(s->env.text);
  LoadDefaultLangMenu(s->env.text);
  LoadDefaultLangIn(s->env.text);
  SetDefaultInput(*s);
  s->design.bh.RecNum = 174;
  s->win.BoreHEForm.Config = 174;
  s->design.bh.ConfigName = "8:3x3, open rectangle";
  s->win.BoreHEForm.Space = 6;
  s->win.BaseLoadForm.AnnHeat = 60;
  s->win.BaseLoadForm.AnnCool = 10;
  for (int m = 1; m <= 12; ++m) {
    s->win.BaseLoadForm.MonthlyCoolFactor[m] = (m >= 5 && m <= 9) ? 0.2f : 0.0f;
    s->win.PeakForm.MonthlyHeatPeakLoad[m] = 30;
    s->win.PeakForm.MonthlyHeatDuration[m] = 4;
    s->win.PeakForm.MonthlyCoolPeakLoad[m] = 15;
    s->win.PeakForm.MonthlyCoolDuration[m] = 4;
  }
  const std::string path = folder + "/FIELD.DAT";
  EXPECT_TRUE(SaveProjectFile(*s, path));
  return path;
}

TEST(DriverAgreement, ProgramAndJyxrunFindTheSameDepth) {
  if (!fs::exists(kDataDir + "gfunc4.jyx"))
    GTEST_SKIP() << "no g-function database in " << kDataDir;
  QTemporaryDir tmp;
  ASSERT_TRUE(tmp.isValid());
  const std::string work = tmp.path().toStdString();
  fs::copy_file(kDataDir + "gfunc4.jyx", work + "/gfunc4.jyx");
  fs::copy_file(kDataDir + "Gfunc4.txt", work + "/Gfunc4.txt");
  fs::create_directories(work + "/out");
  const std::string project = WriteFieldProject(work);
  const QString startDir = QDir::currentPath();
  QDir::setCurrent(tmp.path());

  // The program: the main window and its windows on the work folder, the project opened,
  // F10 pressed in the main window.
  float programDepth = 0;
  {
    test::messages().reset();
    test::fileDialogs().reset();
    auto state = std::make_unique<DocumentState>();
    AppUi startupUi(test::messages());
    state->ui = &startupUi;
    state->env.paths.WorkDir = work + "/";
    MainWindow main(*state, test::services());
    ProgramWindows windows(*state, main, test::charts());
    windows.solve()->solveWindow().setCloseDelay(0);
    main.show();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&main));
    ASSERT_TRUE(state->env.gf.GfuncLoaded);

    test::fileDialogs().queuePaths({project});
    main.action("Open1")->trigger();
    ASSERT_EQ(state->env.paths.ProjectFileName, project);
    ASSERT_EQ(state->design.bh.RecNum, 174);

    QTest::keyClick(main.windowHandle(), Qt::Key_F10);
    for (const auto& box : test::messages().shown()) ADD_FAILURE() << box.text;
    ASSERT_TRUE(state->lastRun && state->lastRun->result.run.SearchSolutionFound)
        << "depth " << state->design.bh.BHDepth << ", "
        << (state->lastRun ? state->lastRun->result.run.FirstSolverMessage : "no run kept");
    programDepth = state->design.bh.BHDepth;
    main.close();
  }
  QDir::setCurrent(startDir);

  // The driver, with the program's settings and then with both switched off.
  auto driver = [&](std::vector<std::string> flags) {
    std::vector<std::string> args = {"--mode", "2", "--data", work + "/", "--out", work + "/out"};
    args.insert(args.end(), flags.begin(), flags.end());
    args.push_back(project);
    std::ostringstream out, err;
    const int code = RunJyxrun(args, out, err, kDataDir);
    // Flagged is a result too (a warning of the run, such as a limit broken in an early year).
    EXPECT_TRUE(code == kJyxrunOk || code == kJyxrunFlagged) << out.str() << err.str();
    return PrintedFloat(out.str(), "required depth");
  };
  const float driverDepth = driver({});
  EXPECT_GT(programDepth, 20.0f);
  EXPECT_EQ(driverDepth, programDepth);
  EXPECT_EQ(driver({"--new-gfunc", "--fast-scan"}), programDepth);
  // The old interpolation gives another depth for this design: the settings are taken.
  EXPECT_NE(driver({"--old-gfunc", "--no-fast-scan"}), programDepth);
}

}  // namespace
}  // namespace jyx
