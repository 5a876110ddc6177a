#pragma once
// The main window and every other window of the program, built as the program builds them
// on a database of its own, shown and active.

#include <QCoreApplication>
#include <QDir>
#include <QTest>
#include <memory>
#include <string>

#include "app/mainwindow.h"
#include "app/programwindows.h"
#include "document/documentstate.h"
#include "runwindows/solvecommands.h"
#include "runwindows/solvewindow.h"
#include "tests/engine/gfunctestdb.h"
#include "tests/support/services.h"
#include "tests/support/shelltest.h"
#include "tests/support/testcharts.h"

namespace jyx::test {

/// The windows on a database of a single borehole and of a field of two boreholes
/// (databaseName()) that the optimisation can lay out; runs close their solve window at once.
class ProgramWindowsTest : public ShellTest {
 protected:
  void SetUp() override {
    ShellTest::SetUp();
    QDir::setCurrent(tmp_.path());
    WriteRecords(dir("gfunc4.jyx"),
                 {LevelledRecord("1:1x1 single", 1), LevelledRecord(databaseName(), 2)});
    s.env.paths.WorkDir = dir() + "/";
    main = std::make_unique<MainWindow>(s, services());
    windows = std::make_unique<ProgramWindows>(s, *main, charts());
    main->show();
    ASSERT_TRUE(QTest::qWaitForWindowActive(main.get()));
    QCoreApplication::processEvents();
    windows->solve()->solveWindow().setCloseDelay(0);
    messages().reset();
  }
  void TearDown() override {
    windows.reset();
    main.reset();
    ShellTest::TearDown();
  }
  virtual std::string databaseName() const { return "2:2x1, line"; }

  void activate(QWidget* w) {
    w->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(w));
  }

  DocumentState s;
  std::unique_ptr<MainWindow> main;
  std::unique_ptr<ProgramWindows> windows;
};

}  // namespace jyx::test
