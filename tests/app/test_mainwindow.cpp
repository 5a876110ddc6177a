// The main window: project commands with the save prompt, recent files, show and first
// activation, close sequence, hidden shortcuts, trace window and update prompt.

#include <QAction>
#include <QApplication>
#include <QDialog>
#include <QFontInfo>
#include <QLabel>
#include <QMainWindow>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <QToolButton>
#include <QWindow>
#include <fstream>
#include <functional>

#include "app/mainwindow.h"
#include "app/programwindows.h"
#include "app/recentfilelist.h"
#include "app/startup.h"
#include "app/tracewindow.h"
#include "charts/configsketch.h"
#include "charts/fluidtempchart.h"
#include "dialogs/hourlywindow.h"
#include "dialogs/pickerdialog.h"
#include "document/documentstate.h"
#include "engine/trace.h"
#include "forms/formhelpers.h"
#include "forms/hourlyforms.h"
#include "layout/scene/drawingfilecommands.h"
#include "layout/windows/bhmapwindow.h"
#include "layout/windows/pressurewindow.h"
#include "platform/filedialogs.h"
#include "platform/settingsstore.h"
#include "runwindows/depthchartwindow.h"
#include "runwindows/makegfuncwindow.h"
#include "runwindows/outputwindow.h"
#include "runwindows/solvecommands.h"
#include "runwindows/solvewindow.h"
#include "tests/engine/gfunctestdb.h"
#include "tests/support/shelltest.h"
#include "tests/support/testcharts.h"
#include "tests/support/waitfor.h"
#include "tests/support/windowinput.h"

namespace jyx::test {
namespace {

// Fixture for the main window: the window works on the fixture's own DocumentState, and the hooks
// stand in for input reset, unit switch, default input, language choice, project read and project
// write, so each test can check which of these a command ran and in what order by reading the
// `calls` log.
class MainWindowTest : public ShellTest {
 protected:
  // Each test starts from an empty recent-file list and a work folder inside the temporary folder;
  // the trailing slash matters because the window joins names straight onto WorkDir, as in
  // `WorkDir + "JYX.DES"`.
  void SetUp() override {
    ShellTest::SetUp();
    // The recent files live in the settings store, not in the window, so a list left by an earlier
    // test would otherwise show up in this one.
    RegistryIniFile("RecFileJYX").eraseSection("RecentFiles");
    s.env.paths.WorkDir = dir() + "/";
    // CreationShowsTheFolderStatus expects this error text in the warning colour, and a text
    // without the error wording in another colour.
    s.env.paths.DirStatusText =
        "Error: gfunc4.jyx does not exist in current directory " + s.env.paths.WorkDir + "!";
    // Relative file names written by the window land in the temporary folder, not in the folder
    // the test binary was started from.
    QDir::setCurrent(tmp_.path());
    // Reset logs "reset", sets conductivity 3.5 and marks the project saved, so a test can tell a
    // reset from a read (2.0) by the conductivity value alone.
    hooks.resetInput = [this](DocumentState& st) {
      calls.push_back("reset");
      st.design.ground.ThermCondGround = 3.5f;
      st.flags.ProjectSaved = true;
    };
    hooks.setToEnglish = [this](DocumentState&) { calls.push_back("english"); };
    hooks.readDefaultInput = [this](DocumentState&) { calls.push_back("default input"); };
    hooks.showLanguageChoice = [this] { calls.push_back("language choice"); };
    // Reads the real file so a test can plant a damaged project: text beginning with "bad" shows
    // an information box and returns false before the state is touched.
    hooks.readProject = [this](DocumentState& st, const std::string& p) {
      calls.push_back("read " + p);
      const std::string text = readFile(p);
      // `rfind(..., 0) == 0` is a prefix test, since the search may start only at position 0.
      if (text.rfind("bad", 0) == 0) {
        st.ui->messages().messageBox(MsgKind::Information, MsgButtons::Ok, "damaged " + p);
        return false;
      }
      st.design.ground.ThermCondGround = 2.0f;
      st.flags.ProjectSaved = true;
      return true;
    };
    // Writes a real file, so a later open of the same path finds it on disk.
    hooks.writeProject = [this](DocumentState& st, const std::string& p) {
      calls.push_back("write " + p);
      writeFile(p, "project");
      st.flags.ProjectSaved = true;
      return true;
    };
    // The window is built after all hooks are set; a test that needs other hooks builds its own
    // window, as FailedSaveKeepsTheProject does.
    w = std::make_unique<MainWindow>(s, test::services(), hooks);
    // A fixed draw keeps the random choices of the window repeatable from run to run.
    w->setRandomDraw([] { return 99; });
    // Creation may already show a box, such as the missing-database message, and log calls; both
    // are cleared so each test sees only what its own commands produce.
    test::messages().reset();
    calls.clear();
  }
  void TearDown() override {
    // The window goes before the base teardown, which may remove the temporary folder and the
    // services the window still uses.
    w.reset();
    ShellTest::TearDown();
  }
  std::string title() const { return w->windowTitle().toStdString(); }
  // The i-th action of the recent-files list, in list order, where index 0 is the most recent
  // file.
  QAction* entryAction(int i) const { return w->recentFiles()->actions().at(i); }
  // The status bar label, where commands report things such as an item that is not available yet.
  QString message() const { return w->findChild<QLabel*>("MessBar")->text(); }

  DocumentState s;
  ShellHooks hooks;
  std::vector<std::string> calls;
  std::unique_ptr<MainWindow> w;
};

TEST_F(MainWindowTest, CreationShowsTheFolderStatus) {
  // The title shows the file name in capitals, without its folder, and ends with a trailing space.
  EXPECT_EQ(title(), "Kelmorra Planner 4.3    UNTITLED.DAT ");
  EXPECT_EQ(s.env.paths.ProjectFileName, "UNTITLED.DAT");
  EXPECT_EQ(s.env.text.LangMenu[37], "Do you wish to save current input data?");
  EXPECT_TRUE(s.win.MainForm.CB_Fastscan);
  EXPECT_TRUE(s.win.MainForm.CB_use_new_gfunc);
  EXPECT_FALSE(s.flags.WriteDebugInfo);
  // The status bar reports the missing database together with WorkDir.
  EXPECT_EQ(message().toStdString(),
            "gfunc4.jyx not found.  Current directory: " + s.env.paths.WorkDir);
  auto* dirLabel = w->findChild<QLabel*>("Labeldir");
  EXPECT_EQ(dirLabel->text().toStdString(), s.env.paths.DirStatusText);
  // The SetUp status text is an error, so the folder label is drawn in the warning colour.
  EXPECT_EQ(dirLabel->palette().color(QPalette::WindowText), Ui::WarningTextColour());
  EXPECT_EQ(w->findChild<QLabel*>("LBLWeb")->text(), "Version: 4.3  (March 27, 2024)");

  // A status text that names the folder in use, with no error: a window built with it must not use
  // the warning colour.
  s.env.paths.DirStatusText = "Used directory for gfunc4.jyx and other needed files: /x/";
  MainWindow other(s, test::services(), hooks);
  EXPECT_NE(other.findChild<QLabel*>("Labeldir")->palette().color(QPalette::WindowText),
            Ui::WarningTextColour());
}

// One row of the save-prompt table, run against New.
struct PromptCase {
  // Whether the project already has a file name, or is UNTITLED.DAT.
  bool named;
  // The answer queued for the Yes/No/Cancel box.
  MsgAnswer answer;
  std::string dialogPath;  // "" cancels the save dialog; "-" no dialog expected
  // Whether New goes on to reset the input.
  bool goesOn;
  // Whether the project is written before New goes on.
  bool writes;
};

TEST_F(MainWindowTest, SavePromptAnswersDecideWhetherNewGoesOn) {
  // Rows: named+Cancel stops; named+No goes on unsaved; named+Yes writes to its own name;
  // untitled+No goes on; untitled+Yes with the save dialog cancelled stops; untitled+Yes with a
  // path (marked "x") writes there and goes on.
  const PromptCase cases[] = {
      {true, MsgAnswer::Cancel, "-", false, false}, {true, MsgAnswer::No, "-", true, false},
      {true, MsgAnswer::Yes, "-", true, true},      {false, MsgAnswer::No, "-", true, false},
      {false, MsgAnswer::Yes, "", false, false},    {false, MsgAnswer::Yes, "x", true, true},
  };
  for (const PromptCase& c : cases) {
    // Names the failing row, since all six rows share one test body.
    SCOPED_TRACE(testing::Message() << "named " << c.named << " answer " << int(c.answer)
                                    << " dialog '" << c.dialogPath << "'");
    // Queues and logs are emptied for each row so that leftovers from the previous row cannot be
    // taken for this row's answers.
    test::messages().reset();
    test::fileDialogs().reset();
    calls.clear();
    const std::string named = dir() + "/field one.DAT";
    const std::string chosen = dir() + "/chosen.DAT";
    w->UpdateFileName(c.named ? named : "UNTITLED.DAT");
    // UpdateFileName may mark the project saved, so the flag is cleared after it to force the
    // prompt.
    s.flags.ProjectSaved = false;
    test::messages().queueAnswers({c.answer});
    // Only the untitled+Yes rows open a save dialog; "" cancels it, and "x" becomes the chosen
    // path.
    if (c.dialogPath != "-") test::fileDialogs().queuePaths({c.dialogPath == "x" ? chosen : ""});

    w->New1Click();

    ASSERT_EQ(test::messages().shown().size(), 1u);
    const auto& box = test::messages().shown()[0];
    EXPECT_EQ(box.buttons, MsgButtons::YesNoCancel);
    // A named project is asked about by its file name alone, in capitals: ".../field one.DAT"
    // becomes "FIELD ONE.DAT".
    EXPECT_EQ(box.text, c.named ? "Do you wish to save current input data (FIELD ONE.DAT)?"
                                : "Do you wish to save current input data?");
    EXPECT_EQ(test::fileDialogs().titles().size(), c.dialogPath == "-" ? 0u : 1u);
    std::vector<std::string> expected;
    if (c.writes) expected.push_back("write " + (c.named ? named : chosen));
    // No "english" here: it appears only when Englishunits1 is set, as
    // SavedProjectIsLeftWithoutAQuestion shows.
    if (c.goesOn) expected.insert(expected.end(), {"reset", "default input"});
    EXPECT_EQ(calls, expected);
    // When New stops, the old name stays; when it goes on, the name becomes UNTITLED.DAT even
    // after a write to another path.
    EXPECT_EQ(s.env.paths.ProjectFileName,
              c.goesOn ? "UNTITLED.DAT" : (c.named ? named : "UNTITLED.DAT"));
  }
}

TEST_F(MainWindowTest, SavedProjectIsLeftWithoutAQuestion) {
  s.flags.ProjectSaved = true;
  // With English units chosen, New switches to them between reset and default input.
  s.win.MainForm.Englishunits1 = true;
  w->New1Click();
  EXPECT_TRUE(test::messages().shown().empty());
  EXPECT_EQ(calls, (std::vector<std::string>{"reset", "english", "default input"}));
}

TEST_F(MainWindowTest, FailedSaveKeepsTheProject) {
  // A write that fails must count as not saved, even after the user answered Yes.
  hooks.writeProject = [](DocumentState&, const std::string&) { return false; };
  MainWindow failing(s, test::services(), hooks);
  failing.UpdateFileName(dir() + "/a.DAT");
  s.flags.ProjectSaved = false;
  test::messages().queueAnswers({MsgAnswer::Yes});
  // False tells the caller not to go on, so close, New or Open leave the project as it is.
  EXPECT_FALSE(failing.AskSaveBeforeClose());
}

TEST_F(MainWindowTest, InputCommandsClearTheSavedFlagBeforeTheirWindow) {
  bool savedWhenOpened = true;
  // The command stub records the saved flag at the moment the window would open; so the flag must
  // be cleared before the command runs, not after it.
  w->setCommand("Groundproperties1", [&] { savedWhenOpened = s.flags.ProjectSaved; });
  s.flags.ProjectSaved = true;
  w->action("Groundproperties1")->trigger();
  EXPECT_FALSE(savedWhenOpened);
  EXPECT_FALSE(s.flags.ProjectSaved);

  // A command whose window is not there yet says so and changes nothing.
  s.flags.ProjectSaved = true;
  // No command is registered for Baseload1 on this window, so it only reports on the status bar,
  // and the project stays saved.
  w->action("Baseload1")->trigger();
  EXPECT_TRUE(s.flags.ProjectSaved);
  EXPECT_EQ(message(), "\"Base load\" is not available yet.");
}

TEST_F(MainWindowTest, OpenReadsTheFileAndMakesItCurrentAndRecent) {
  const std::string p = dir() + "/good.DAT";
  writeFile(p, "project");
  test::fileDialogs().queuePaths({p});
  w->Open1Click();
  // The open dialog is shown once, with this title.
  EXPECT_EQ(test::fileDialogs().titles(), std::vector<std::string>{"Open JYX data file"});
  EXPECT_EQ(calls, std::vector<std::string>{"read " + p});
  EXPECT_EQ(title(), "Kelmorra Planner 4.3    GOOD.DAT ");
  // A file that opened well becomes the only recent entry, stored with its full path.
  EXPECT_EQ(w->recentFiles()->items(), QStringList{QString::fromStdString(p)});
  EXPECT_TRUE(test::messages().shown().empty());
}

TEST_F(MainWindowTest, OpenFailuresKeepTitleRecentFilesAndInput) {
  const std::string good = dir() + "/good.DAT";
  writeFile(good, "project");
  // A good open first gives a current title, a recent entry and a read value, all of which the
  // failures below must leave alone.
  w->OpenRecentFile(good);
  s.design.ground.ThermCondGround = 4.0f;
  s.flags.ProjectSaved = true;
  // Drops the "read" of the setup open, so only the reads of the failing opens are counted.
  calls.clear();

  const std::string bad = dir() + "/bad.DAT";
  const std::string other = dir() + "/notes.txt";
  const std::string missing = dir() + "/gone.DAT";
  writeFile(bad, "bad");
  writeFile(other, "x");
  // A missing file is reported in a box and never handed to the read hook.
  w->OpenRecentFile(missing);
  // A file with another extension is passed over with no box and no read, as the two-entry box
  // list below shows.
  w->OpenRecentFile(other);
  // The damaged file does reach the read hook, which shows its own box and returns false.
  w->OpenRecentFile(bad);
  EXPECT_EQ(boxTexts(), (std::vector<std::string>{"Could not find " + missing, "damaged " + bad}));
  EXPECT_EQ(calls, std::vector<std::string>{"read " + bad});
  EXPECT_EQ(title(), "Kelmorra Planner 4.3    GOOD.DAT ");
  // Failed opens add nothing to the recent list.
  EXPECT_EQ(w->recentFiles()->items(), QStringList{QString::fromStdString(good)});
  EXPECT_EQ(s.design.ground.ThermCondGround, 4.0f);
  EXPECT_TRUE(s.flags.ProjectSaved);
}

TEST_F(MainWindowTest, RecentEntryOpensItsPathAfterTheSavePrompt) {
  // The space, the ampersand and the subfolder check that the entry opens the stored path
  // unchanged; in Qt action text an ampersand marks a mnemonic.
  const std::string p = dir() + "/my field/R&D 2.DAT";
  makeDir(dir("my field"));
  writeFile(p, "project");
  w->recentFiles()->addFile(QString::fromStdString(p));
  s.flags.ProjectSaved = false;
  // The project is unsaved, so the entry asks first; No goes on without writing.
  test::messages().queueAnswers({MsgAnswer::No});
  entryAction(0)->trigger();
  EXPECT_EQ(test::messages().shown().size(), 1u);
  EXPECT_EQ(calls, std::vector<std::string>{"read " + p});
  EXPECT_EQ(s.env.paths.ProjectFileName, p);
}

TEST_F(MainWindowTest, SaveWritesANamedProjectSaveAsAsksForTheName) {
  w->UpdateFileName(dir() + "/a.DAT");
  // A project that has a name is written without a dialog.
  EXPECT_TRUE(w->Save1Click());
  EXPECT_TRUE(test::fileDialogs().titles().empty());

  const std::string b = dir() + "/b.DAT";
  test::fileDialogs().queuePaths({b});
  EXPECT_TRUE(w->SaveAs1Click());
  EXPECT_EQ(test::fileDialogs().titles(), std::vector<std::string>{"Save JYX data file"});
  EXPECT_EQ(calls, (std::vector<std::string>{"write " + dir() + "/a.DAT", "write " + b}));
  EXPECT_EQ(title(), "Kelmorra Planner 4.3    B.DAT ");
  // The newest file comes first: b, then a.
  EXPECT_EQ(w->recentFiles()->items(),
            (QStringList{QString::fromStdString(b), QString::fromStdString(dir() + "/a.DAT")}));

  // A cancelled Save As returns false and leaves the name and title as they were.
  test::fileDialogs().queuePaths({""});
  EXPECT_FALSE(w->SaveAs1Click());
  EXPECT_EQ(title(), "Kelmorra Planner 4.3    B.DAT ");
}

TEST_F(MainWindowTest, ShowingResetsTheInputRestoringDoesNot) {
  // The record label counts from 0: a last record of 797 gives "798 configurations (0-797)".
  s.env.gf.GfuncLastRec = 797;
  w->show();
  EXPECT_EQ(calls, std::vector<std::string>{"reset"});
  EXPECT_EQ(w->findChild<QLabel*>("RecnumLab")->text(), "798 configurations (0-797)");
  // The debug item is kept out of the Output menu.
  EXPECT_FALSE(w->findChild<QMenu*>("Output1")->actions().contains(w->action("Showdebug1")));

  // A value the reset hook would overwrite (it sets 3.5), to detect a second reset.
  s.design.ground.ThermCondGround = 1.25f;
  // Minimising and restoring shows the window again; only the first show may reset the input.
  w->showMinimized();
  w->showNormal();
  QApplication::processEvents();
  EXPECT_EQ(s.design.ground.ThermCondGround, 1.25f);
  EXPECT_EQ(std::count(calls.begin(), calls.end(), "reset"), 1);
}

TEST_F(MainWindowTest, FirstActivationReadsDesktopFileThenDefaultInputOnce) {
  // A desktop file in WorkDir whose third line reads SI=no; the test only checks its effect, the
  // English unit switch.
  writeFile(s.env.paths.WorkDir + "JYX.DES",
            "JYX 4.3 \r\n3010\r\nSI=no\r\n0 (do not use language files)\r\n\r\n\r\n\r\n");
  w->show();
  w->activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(w.get()));
  // The first-activation work runs when the window first becomes active, after the reset of the
  // first show.
  EXPECT_TRUE(w->firstActivationDone());
  EXPECT_EQ(calls, (std::vector<std::string>{"reset", "english", "default input"}));
  // The unit choice read from the file is reflected in the menu check mark.
  EXPECT_TRUE(w->action("Englishunits1")->isChecked());
  EXPECT_TRUE(w->findChild<QWidget*>("Panel1")->isVisible());

  // Later activations do nothing.
  w->traceWindow()->show();
  // Moving the focus away and back makes a real second activation of the main window, which must
  // not redo the startup work.
  w->traceWindow()->activateWindow();
  EXPECT_TRUE(QTest::qWaitForWindowActive(w->traceWindow()));
  w->activateWindow();
  EXPECT_TRUE(QTest::qWaitForWindowActive(w.get()));
  EXPECT_EQ(std::count(calls.begin(), calls.end(), "default input"), 1);
}

// Without JYX.DES the language choice takes the place of the unit switch.
TEST_F(MainWindowTest, FirstRunWithoutDesktopFileAsksForALanguage) {
  w->show();
  w->activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(w.get()));
  EXPECT_EQ(calls, (std::vector<std::string>{"reset", "language choice", "default input"}));
}

TEST_F(MainWindowTest, ClosingWritesDesktopAndThemeIntoTheWorkFolder) {
  makeDir(dir("elsewhere"));
  // The current folder is moved away on purpose: the desktop and theme files must still be written
  // to WorkDir.
  QDir::setCurrent(QString::fromStdString(dir("elsewhere")));  // as the layout editor does
  s.win.MainForm.SIunits1 = false;
  s.win.MainForm.Englishunits1 = true;
  EXPECT_TRUE(w->close());
  EXPECT_TRUE(test::messages().shown().empty());
  // The first 23 characters are the three header lines, 10 + 6 + 7 with their CRLF endings, and
  // they carry the unit choice of the window.
  EXPECT_EQ(readFile(s.env.paths.WorkDir + "JYX.DES").substr(0, 23),
            "JYX 4.3 \r\n3010\r\nSI=no\r\n");
  EXPECT_TRUE(exists(s.env.paths.WorkDir + "Theme.txt"));
  // Nothing is written relative to the current folder.
  EXPECT_FALSE(exists(dir("elsewhere") + "/Theme.txt"));
}

TEST_F(MainWindowTest, CancelledSavePromptKeepsTheWindowOpen) {
  w->show();
  s.flags.ProjectSaved = false;
  test::messages().queueAnswers({MsgAnswer::Cancel});
  // Cancel makes close() return false and keeps the window visible.
  EXPECT_FALSE(w->close());
  EXPECT_TRUE(w->isVisible());
  // The desktop file is written only once the save prompt lets the window close.
  EXPECT_FALSE(exists(s.env.paths.WorkDir + "JYX.DES"));
  // The Exit item takes the same road.
  test::messages().queueAnswers({MsgAnswer::Cancel});
  w->action("Exit1")->trigger();
  EXPECT_TRUE(w->isVisible());
  // Two boxes in total, one for close() and one for the Exit item, so Exit also went through the
  // prompt.
  EXPECT_EQ(test::messages().shown().size(), 2u);
}

TEST_F(MainWindowTest, HiddenItemsAnswerTheirShortcuts) {
  w->show();
  w->activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(w.get()));
  test::messages().reset();
  // These four actions are in no menu, yet their shortcuts must still work, so the actions must be
  // attached where the window receives keys.
  for (const char* name : {"Heatpump1", "RegisterActiveX1", "Showdebug1", "MakeGFunc1"})
    for (QMenu* m : w->findChildren<QMenu*>())
      EXPECT_FALSE(m->actions().contains(w->action(name))) << name;

  // Ctrl+R shows a box.
  QTest::keyClick(w.get(), Qt::Key_R, Qt::ControlModifier);
  EXPECT_EQ(boxTexts(), std::vector<std::string>{"Not implemented #314..."});
  // Ctrl+D shows the trace window, which takes the focus.
  QTest::keyClick(w.get(), Qt::Key_D, Qt::ControlModifier);
  EXPECT_TRUE(w->traceWindow()->isVisible());
  // The main window is made active again so that Ctrl+H goes to it and not to the trace window.
  w->activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(w.get()));
  QTest::keyClick(w.get(), Qt::Key_H, Qt::ControlModifier);
  EXPECT_EQ(message(), "\"Heat pump\" is not available yet.");
}

TEST_F(MainWindowTest, TraceLinesReachTheTraceWindowUntilCleared) {
  Ds(*s.ui, "DEFAULT_INPUT.DAT read...");
  // Dsr writes the label, a space and the number: ("B", 0.0005f) gives "B 0.0005".
  Dsr(*s.ui, "B", 0.0005f);
  EXPECT_EQ(w->traceWindow()->lines(), (QStringList{"DEFAULT_INPUT.DAT read...", "B 0.0005"}));
  // The Clear1 action empties the trace lines but keeps the window title.
  w->traceWindow()->findChild<QAction*>("Clear1")->trigger();
  EXPECT_TRUE(w->traceWindow()->lines().isEmpty());
  EXPECT_EQ(w->traceWindow()->windowTitle(), "Message window");
}

TEST_F(MainWindowTest, UpdatePromptAsksOneTimeInTen) {
  // The question comes from the window's one-second timer, which stops once it has fired:
  // a window whose timer is not running never asks.
  const auto updateTimer = [](MainWindow& m) { return m.findChild<QTimer*>("TimerCheckUpdates"); };
  // Under test the question is off (the test main sets the variable), whatever the draw.
  w->setRandomDraw([] { return 0; });
  // Every window owns the update timer, but under test the variable set by the test main keeps it
  // from starting.
  ASSERT_NE(updateTimer(*w), nullptr);
  EXPECT_FALSE(updateTimer(*w)->isActive());

  // The variable is saved before it is unset, and restored at the end so later tests are quiet
  // again.
  const QByteArray saved = qgetenv(kNoUpdatePromptVariable);
  qunsetenv(kNoUpdatePromptVariable);
  // With no stored setting, the prompt is on.
  RegistryIniFile(kUpdatePromptKey).eraseSection(kUpdatePromptSection);
  {
    MainWindow asking(s, test::services(), hooks);
    // The draw can be replaced after construction because it is taken only when the timer fires,
    // one second later.
    asking.setRandomDraw([] { return 9; });
    // Clears the box of the missing database that creation shows, so the wait below catches only
    // the update question.
    test::messages().reset();  // the database message of the window's creation
    // No, so the prompt goes no further than the question.
    test::messages().queueAnswers({MsgAnswer::No});
    QTimer* timer = updateTimer(asking);
    EXPECT_TRUE(timer->isActive());
    // WaitFor spins the event loop until the one-second timer has fired.
    ASSERT_TRUE(WaitFor([&] { return !test::messages().shown().empty(); }));
    EXPECT_EQ(boxTexts(), std::vector<std::string>{"Check for updates?"});
    EXPECT_FALSE(timer->isActive());  // fires once
  }
  {
    MainWindow quiet(s, test::services(), hooks);
    // A draw of 9 asks and a draw of 10 does not; the timer fires and stops in both cases.
    quiet.setRandomDraw([] { return 10; });
    test::messages().reset();
    QTimer* timer = updateTimer(quiet);
    EXPECT_TRUE(timer->isActive());
    // Waits until the timer has stopped, which proves it fired, and then checks that no question
    // was asked.
    ASSERT_TRUE(WaitFor([&] { return !timer->isActive(); }));
    EXPECT_TRUE(test::messages().shown().empty());
  }
  {
    // Switched off in the settings: never asked.
    RegistryIniFile(kUpdatePromptKey).writeInteger(kUpdatePromptSection, kUpdatePromptIdent, 0);
    MainWindow off(s, test::services(), hooks);
    off.setRandomDraw([] { return 0; });
    EXPECT_FALSE(updateTimer(off)->isActive());
  }
  // Removes the stored setting so that other tests and windows start without it.
  RegistryIniFile(kUpdatePromptKey).eraseSection(kUpdatePromptSection);
  qputenv(kNoUpdatePromptVariable, saved);
}

// A window registers once with what it does on a change of the whole project and gets each
// of it from every command that changes the project, in the command's order; a window that
// did not register is left as it is.
TEST_F(MainWindowTest, AWindowRegisteredOnceGetsEveryReactionToAChangeOfTheProject) {
  // `other` is a window that is never registered, so it checks that project changes leave such
  // windows alone.
  QWidget registered(w.get(), Qt::Window), other(w.get(), Qt::Window);
  // The answer that confirmLeave gives, set per case.
  bool mayLeave = true;
  // Registers the window once with all its reactions; closes=true means a leaving command hides
  // the window before it is reset.
  w->addProjectWindow(
      &registered,
      {.closes = true,
       .reset = [&] { calls.push_back(registered.isVisible() ? "reset open" : "reset closed"); },
       .show = [&] { calls.push_back("show"); },
       .confirmLeave =
           [&] {
             calls.push_back("leave?");
             return mayLeave;
           },
       .named = [&] { calls.push_back("named " + s.env.paths.ProjectFileName); }});
  const std::string project = dir() + "/P.DAT", saved = dir() + "/Q.DAT";
  writeFile(project, "project");
  using Calls = std::vector<std::string>;
  // Each case gives the command, the answer to leave?, the expected log and whether the registered
  // window stays open.
  const struct {
    const char* what;
    bool mayLeave;
    std::function<void()> command;
    Calls calls;
    bool stillOpen;
  } cases[] = {
      {"New, the drawing kept", false, [&] { w->New1Click(); }, {"leave?"}, true},
      {"New",
       true,
       [&] { w->New1Click(); },
       {"leave?", "reset", "default input", "named UNTITLED.DAT", "reset closed", "show"},
       false},
      {"Open, the drawing kept", false, [&] { w->OpenRecentFile(project); }, {"leave?"}, true},
      {"Open",
       true,
       [&] { w->OpenRecentFile(project); },
       {"leave?", "reset closed", "read " + project, "named " + project, "show"},
       false},
      {"Save As",
       true,
       [&] {
         test::fileDialogs().queuePaths({saved});
         w->SaveAs1Click();
       },
       {"write " + saved, "named " + saved},
       true},
      {"a change of language, the unit switch",
       true,
       [&] { w->showProjectInOpenWindows(); },
       {"show"},
       true},
      {"the program closed, the drawing kept", false, [&] { w->close(); }, {"leave?"}, true},
  };
  // A refusing confirmLeave stops New, Open and close after "leave?". New resets the window after
  // the hook work and naming, while it is closed; Open resets it, closed, before the read. Save As
  // only renames, and a language change only shows again.
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    // The project counts as saved, so no save box adds itself to the log.
    s.flags.ProjectSaved = true;
    mayLeave = c.mayLeave;
    // Earlier cases close the registered window, so it is shown again for each case.
    registered.show();
    other.show();
    // Clears the log left by the previous case.
    calls.clear();
    c.command();
    EXPECT_EQ(calls, c.calls);
    // The window is closed only by a command that was allowed to leave and resets the project.
    EXPECT_EQ(registered.isVisible(), c.stillOpen);
    // The unregistered window is never touched.
    EXPECT_TRUE(other.isVisible());
  }
}

}  // namespace
}  // namespace jyx::test

namespace jyx::test {
namespace {

TEST_F(ShellTest, ProjectRoundTripThroughTheProgramsOwnFileRoutines) {
  QDir::setCurrent(tmp_.path());
  // No hooks are given here, so the window uses the program's own file reading and writing.
  DocumentState s;
  s.env.paths.WorkDir = dir() + "/";
  MainWindow w(s, test::services());
  test::messages().reset();
  const std::string p = dir() + "/Field A.DAT";
  s.win.GroundPropForm.TC = 2.75;
  s.flags.ProjectSaved = false;
  test::fileDialogs().queuePaths({p});
  // Save As writes the value 2.75 and marks the project saved.
  ASSERT_TRUE(w.SaveAs1Click());
  EXPECT_TRUE(s.flags.ProjectSaved);

  // New resets the value to 3.5 and the name to UNTITLED.DAT, with no question because the project
  // was saved.
  w.New1Click();  // saved: no question
  EXPECT_EQ(s.win.GroundPropForm.TC, 3.5);
  EXPECT_EQ(s.env.paths.ProjectFileName, "UNTITLED.DAT");

  // The saved file is the newest recent entry; opening it brings back 2.75 and its name in
  // capitals in the title.
  w.recentFiles()->actions().at(0)->trigger();
  EXPECT_EQ(s.win.GroundPropForm.TC, 2.75);
  EXPECT_EQ(w.windowTitle().toStdString(), "Kelmorra Planner 4.3    FIELD A.DAT ");
  // gtest streams the message only when the check fails, so front() is called only when a box was
  // shown.
  EXPECT_TRUE(test::messages().shown().empty()) << boxTexts().front();
}

}  // namespace
}  // namespace jyx::test

namespace jyx::test {
namespace {

TEST_F(ShellTest, PressureDropOpensThePressureWindowAndLeavingAsksAboutTheDrawing) {
  QDir::setCurrent(tmp_.path());
  DocumentState s;
  s.env.paths.WorkDir = dir() + "/";
  MainWindow w(s, test::services());
  ProgramWindows windows(s, w, test::charts());
  w.show();
  (void)QTest::qWaitForWindowActive(&w);
  // The first activation work is flushed so that its status text and boxes are finished before the
  // items are tried.
  QCoreApplication::processEvents();
  w.action("Pressuredrop1")->trigger();
  layout::PressureWindow* pressure = windows.pressure();
  ASSERT_TRUE(pressure->isVisible());
  EXPECT_EQ(pressure->windowTitle(), "Pressure");
  // The pressure window's Button2 opens the BH map.
  QPushButton* open = pressure->findChild<QPushButton*>("Button2");
  ASSERT_NE(open, nullptr);
  // Clicking through the top-level window handle, at the button centre mapped into the pressure
  // window, sends the click through the window as a user's click would go.
  QTest::mouseClick(pressure->windowHandle(), Qt::LeftButton, {},
                    open->mapTo(pressure, open->rect().center()));
  EXPECT_TRUE(windows.bhMap()->isVisible());

  // "GPS" (a tool control, shown by Ctrl+T) opens the placemark window.
  layout::BHMapWindow* map = windows.bhMap();
  map->activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(map));
  QTest::keyClick(map->windowHandle(), Qt::Key_T, Qt::ControlModifier);
  QPushButton* gps = map->findChild<QPushButton*>("GPS");
  ASSERT_TRUE(gps && gps->isVisible());
  QTest::mouseClick(map->windowHandle(), Qt::LeftButton, {}, gps->mapTo(map, gps->rect().center()));
  QWidget* placemarks = nullptr;
  // The placemark window is found by its title among the visible top-level windows.
  for (QWidget* t : QApplication::topLevelWidgets())
    if (t->isVisible() && t->windowTitle() == "GPS coordinates") placemarks = t;
  ASSERT_NE(placemarks, nullptr);
  placemarks->close();

  // A saved drawing goes to the editor's own recent files, at the end of its File menu.
  const std::string drawing = dir("SITE.CAD");
  // Puts a label into the drawing so that there is something to save.
  windows.bhMap()->document().Drawing.addRefLabel({0, 0});
  test::fileDialogs().queuePaths({drawing});
  // Saving the drawing adds its path to the editor's recent entries in its File menu.
  ASSERT_TRUE(windows.bhMap()->fileCommands()->fileSaveAs());
  bool listed = false;
  for (QAction* a : windows.bhMap()->fileMenu()->actions())
    listed = listed || a->text().contains(QString::fromStdString(drawing));
  EXPECT_TRUE(listed);

  // An unsaved drawing is asked about when the program is left; Cancel stays.
  s.flags.ProjectSaved = true;
  windows.bhMap()->document().DrawingSaved = false;
  test::messages().reset();
  test::messages().queueAnswers({MsgAnswer::Cancel});
  // Cancel keeps the program open, and the box names the drawing file in capitals.
  EXPECT_FALSE(w.close());
  ASSERT_EQ(test::messages().shown().size(), 1u);
  EXPECT_EQ(test::messages().shown()[0].text,
            "Save the changes to the drawing SITE.CAD in the BH map?");
  test::messages().queueAnswers({MsgAnswer::No});
  // No discards the drawing, and close succeeds.
  EXPECT_TRUE(w.close());
}

TEST_F(ShellTest, InputItemsOpenTheirDialogs) {
  QDir::setCurrent(tmp_.path());
  DocumentState s;
  s.env.paths.WorkDir = dir() + "/";
  MainWindow w(s, test::services());
  ProgramWindows windows(s, w, test::charts());
  w.show();
  // Let the first activation (desktop file, default input) finish before the items are
  // tried, so that its status text cannot land in the middle of a dialog.
  (void)QTest::qWaitForWindowActive(&w);
  QCoreApplication::processEvents();
  // Each input item opens a modal dialog.
  for (const char* item : {"Groundproperties1", "Boreholeandheatexchanger1", "Heatcarrierfluid1",
                           "Baseload1", "Peakload1", "Simulationperiod1", "Memorynotes1"}) {
    // Memorynotes1 is the only item that leaves the project saved.
    s.flags.ProjectSaved = true;
    // A leftover status text would hide a "not available" message from this item.
    w.setMessage({});
    QWidget* opened = nullptr;
    // A zero timer fires inside the dialog's own modal loop; it records the dialog and closes it,
    // so that trigger() returns.
    QTimer::singleShot(0, [&] {
      opened = QApplication::activeModalWidget();
      if (opened) opened->close();
    });
    w.action(item)->trigger();
    EXPECT_NE(opened, nullptr) << item;
    EXPECT_EQ(s.flags.ProjectSaved, std::string(item) == "Memorynotes1") << item;
    EXPECT_TRUE(w.findChild<QLabel*>("MessBar")->text().isEmpty())
        << item << ": " << w.findChild<QLabel*>("MessBar")->text().toStdString();
  }
  // Choosing the other unit system asks through the unit converter; closed without a
  // choice, the check marks stay.
  QWidget* converter = nullptr;
  // The unit converter is a modal window too, closed the same way with no choice made.
  QTimer::singleShot(0, [&] {
    converter = QApplication::activeModalWidget();
    if (converter) converter->close();
  });
  w.action("Englishunits1")->trigger();
  EXPECT_NE(converter, nullptr);
  // With no choice made in the converter, the check marks stay on SI.
  EXPECT_TRUE(w.action("SIunits1")->isChecked());
  EXPECT_FALSE(w.action("Englishunits1")->isChecked());

  // The cost window is not modal: it stays open after trigger() returns and is found as a child of
  // the main window.
  w.action("Costdata1")->trigger();
  QDialog* cost = w.findChild<QDialog*>("CostForm");
  ASSERT_NE(cost, nullptr);
  EXPECT_TRUE(cost->isVisible());
  cost->close();
}

/// A database of one single borehole for the solve commands.
void WriteSingleBoreholeDatabase(const std::string& path) {
  // One levelled record is enough for the solve commands; with it present, the window reports the
  // database as loaded.
  WriteRecords(path, {LevelledRecord("1:1x1 single", 1)});
}

/// Presses a key where the user is: in the active window.
void PressInActiveWindow(Qt::Key key) {
  // The key goes to whichever window is active, as a user's key would.
  QWidget* active = QApplication::activeWindow();
  // An ASSERT in a helper only returns from the helper; the calling test goes on.
  ASSERT_NE(active, nullptr);
  KeyThroughWindow(active, key);
}

/// True when the window lies over the title bar or the menu bar of main.
bool CoversBarsOf(const QWidget& window, const QMainWindow& main) {
  // The title bar is the strip from the frame top to the client top: a frame top of 100 and a
  // client top of 130 give 30 pixels.
  const QRect frame = main.frameGeometry();
  const QRect titleBar(frame.left(), frame.top(), frame.width(),
                       main.geometry().top() - frame.top());
  const QWidget* bar = main.menuWidget();
  // No menu widget gives an empty rectangle, which intersects nothing.
  const QRect menuBar = bar ? QRect(bar->mapToGlobal(QPoint(0, 0)), bar->size()) : QRect();
  const QRect r = window.frameGeometry();
  // A height of 0, as on a platform without window decorations, leaves only the menu bar check.
  return (titleBar.height() > 0 && r.intersects(titleBar)) || r.intersects(menuBar);
}

TEST_F(ShellTest, SolveItemsRunAndShowTheirWindows) {
  QDir::setCurrent(tmp_.path());
  // The database must be in place before the window is built, because the window loads it on
  // creation.
  WriteSingleBoreholeDatabase(dir("gfunc4.jyx"));
  DocumentState s;
  s.env.paths.WorkDir = dir() + "/";
  MainWindow w(s, test::services());
  ASSERT_TRUE(s.env.gf.GfuncLoaded);
  ProgramWindows windows(s, w, test::charts());
  w.show();
  ASSERT_TRUE(QTest::qWaitForWindowActive(&w));
  ASSERT_NE(windows.solve(), nullptr);
  // Delay 0 closes the solve window at once, so the test does not wait for it.
  windows.solve()->solveWindow().setCloseDelay(0);

  // F9 runs the analysis and shows the report in the output window.
  PressInActiveWindow(Qt::Key_F9);
  OutputWindow& out = windows.solve()->outputWindow();
  EXPECT_TRUE(out.isVisible());
  EXPECT_TRUE(out.findChild<QPlainTextEdit*>("Editor1")->toPlainText().contains("QUICK FACTS"));
  EXPECT_TRUE(w.findChild<QLabel*>("TimeBar")->text().startsWith("Analysis started "));
  // The output window keeps in front of the main window as its child, not above
  // everything on the screen.
  EXPECT_EQ(out.parentWidget(), &w);
  // The output window must not have the stay-on-top flag.
  EXPECT_FALSE(out.windowFlags().testFlag(Qt::WindowStaysOnTopHint));

  // The user reads the report and presses F1 there: the input dialog that opens is the
  // active window and takes the keys.
  out.activateWindow();
  // The output window has to be active for F1 to be pressed in it.
  ASSERT_TRUE(QTest::qWaitForWindowActive(&out));
  QWidget* dialog = nullptr;
  bool dialogActive = false;
  // Runs inside the input dialog's modal loop: it waits until the dialog is active, then sends
  // Escape through it.
  QTimer::singleShot(0, [&] {
    dialog = QApplication::activeModalWidget();
    dialogActive = dialog && QTest::qWaitForWindowActive(dialog);
    if (dialog) KeyThroughWindow(dialog, Qt::Key_Escape);
  });
  PressInActiveWindow(Qt::Key_F1);
  ASSERT_NE(dialog, nullptr);
  EXPECT_EQ(dialog->objectName(), "GroundPropForm");
  EXPECT_TRUE(dialogActive);
  // The dialog is hidden, which proves the Escape reached it.
  EXPECT_FALSE(dialog->isVisible());  // Escape reached it
  EXPECT_TRUE(out.isVisible());

  // Viewdesigndata1 toggles the output window: the first press hides it, the second shows it
  // again.
  w.action("Viewdesigndata1")->trigger();
  EXPECT_FALSE(out.isVisible());
  w.action("Viewdesigndata1")->trigger();
  EXPECT_TRUE(out.isVisible());
}

TEST_F(ShellTest, DepthChartComesInFrontAndAnswersF10) {
  QDir::setCurrent(tmp_.path());
  WriteSingleBoreholeDatabase(dir("gfunc4.jyx"));
  DocumentState s;
  s.env.paths.WorkDir = dir() + "/";
  MainWindow w(s, test::services());
  ProgramWindows windows(s, w, test::charts());
  w.show();
  ASSERT_TRUE(QTest::qWaitForWindowActive(&w));
  // The solve window closes at once, as in the solve test.
  windows.solve()->solveWindow().setCloseDelay(0);
  DepthChartWindow& chart = windows.solve()->depthChart();

  // F10 pressed in the main window computes the depth chart and brings it to the front, active.
  KeyThroughWindow(&w, Qt::Key_F10);
  ASSERT_TRUE(chart.isVisible());
  EXPECT_TRUE(QTest::qWaitForWindowActive(&chart));
  // The chart is a child of the main window and has its data filled.
  EXPECT_EQ(chart.parentWidget(), &w);
  EXPECT_FALSE(chart.data().tmin.isEmpty());
  EXPECT_FALSE(chart.data().foot.isEmpty());

  // F10 pressed in the chart runs the search again.
  DepthChartData empty;
  // With the data emptied, only a new search can fill it again.
  chart.setData(empty);
  KeyThroughWindow(&chart, Qt::Key_F10);
  EXPECT_FALSE(chart.data().tmin.isEmpty());
  EXPECT_TRUE(chart.isVisible());

  // "Plot fluid temperatures - depth" closes the chart and shows it again, where it was
  // and clear of the main window's title and menu bars.
  EXPECT_FALSE(CoversBarsOf(chart, w));
  const QPoint was = chart.pos();
  // PlotTD1 toggles the chart, and it comes back at the same position.
  w.action("PlotTD1")->trigger();
  EXPECT_FALSE(chart.isVisible());
  w.action("PlotTD1")->trigger();
  EXPECT_TRUE(chart.isVisible());
  EXPECT_EQ(chart.pos(), was);
  EXPECT_FALSE(CoversBarsOf(chart, w));
  // Moved by the user, closed and shown again: back where the user left it (on the screen).
  chart.move(was + QPoint(-15, 30));
  w.action("PlotTD1")->trigger();
  w.action("PlotTD1")->trigger();
  EXPECT_EQ(chart.pos(), was + QPoint(-15, 30));
  // The chart items do not report that they are not available.
  EXPECT_FALSE(w.findChild<QLabel*>("MessBar")->text().contains("not available"));
}

TEST_F(ShellTest, ConfigurationSketchOpensInFrontOfTheBoreholeDialog) {
  QDir::setCurrent(tmp_.path());
  WriteSingleBoreholeDatabase(dir("gfunc4.jyx"));
  // A configuration list file is written next to the database.
  std::ofstream(dir("Gfunc4.txt")) << "SINGLE\n1:1x1, single borehole        0\n";
  DocumentState s;
  s.env.paths.WorkDir = dir() + "/";
  MainWindow w(s, test::services());
  ProgramWindows windows(s, w, test::charts());
  w.show();
  ASSERT_TRUE(QTest::qWaitForWindowActive(&w));

  QWidget* dialog = nullptr;
  ConfigSketchWindow* sketch = nullptr;
  bool active = false;
  QWindow* transientParent = nullptr;
  QRect sketchFrame, dialogFrame, listFrame, screen;
  bool shownAfterClick = false;
  // Everything happens inside the borehole dialog's modal loop; the measurements are stored here
  // and checked after trigger() returns.
  QTimer::singleShot(0, [&] {
    dialog = QApplication::activeModalWidget();
    if (!dialog) return;
    // BitBtn4 opens the configuration list, the picker, and the sketch window, GraphConForm.
    auto* button = dialog->findChild<QToolButton*>("BitBtn4");  // the configuration list
    if (button) {
      QTest::mouseClick(dialog->windowHandle(), Qt::LeftButton, {},
                        button->mapTo(dialog, button->rect().center()));
      for (QWidget* t : QApplication::topLevelWidgets())
        if (t->objectName() == "GraphConForm") sketch = qobject_cast<ConfigSketchWindow*>(t);
      if (sketch && sketch->isVisible()) {
        // The sketch must become active and take the focus.
        active = QTest::qWaitForWindowActive(sketch);
        transientParent = sketch->windowHandle()->transientParent();
        sketchFrame = sketch->frameGeometry();
        dialogFrame = dialog->frameGeometry();
        listFrame = windows.picker()->frameGeometry();
        // The geometry is read while the windows are still shown; the placement check below uses
        // it.
        screen = dialog->screen()->availableGeometry();
        // A click in the dialog leaves the sketch where it is.
        if (auto* depth = dialog->findChild<QWidget*>("Depth"))
          QTest::mouseClick(dialog->windowHandle(), Qt::LeftButton, {},
                            depth->mapTo(dialog, depth->rect().center()));
        // After a click in the dialog's Depth field, the sketch must still be visible and keep its
        // frame.
        shownAfterClick = sketch->isVisible() && sketch->frameGeometry() == sketchFrame;
        sketch->hide();
      }
    }
    // The list is hidden and the dialog closed even when no sketch appeared, so that trigger()
    // returns.
    windows.picker()->hide();
    dialog->close();
  });
  w.action("Boreholeandheatexchanger1")->trigger();
  ASSERT_NE(dialog, nullptr);
  EXPECT_EQ(dialog->objectName(), "BoreHEForm");
  ASSERT_NE(sketch, nullptr);
  // In front and active, over the list that the dialog opened: reachable at once.
  EXPECT_TRUE(active);
  // Owned by the dialog, as the list is: a window manager keeps it in front of the
  // dialog also after a click in the dialog.
  EXPECT_EQ(transientParent, dialog->windowHandle());
  // The sketch's transient parent is the dialog window, and the list is a child of the dialog.
  EXPECT_EQ(windows.picker()->parentWidget(), dialog);
  EXPECT_TRUE(shownAfterClick);
  // Beside the dialog and the list, where the screen has room (the rule on a screen of
  // every size: ConfigSketch.PlacedBesideTheDialogAndTheListCoveringNeither).
  if (screen.width() >= dialogFrame.width() + listFrame.width() + 100 &&
      screen.height() >= dialogFrame.height()) {
    // The placement is checked only where there is room, for example a 1920-pixel screen with a
    // 600-pixel dialog and a 400-pixel list (1100 ≤ 1920).
    EXPECT_FALSE(sketchFrame.intersects(dialogFrame));
    EXPECT_FALSE(sketchFrame.intersects(listFrame));
    EXPECT_TRUE(screen.contains(sketchFrame));
  }
  // Kept in front by its owner, not above every window: a message box can cover it.
  EXPECT_FALSE(sketch->windowFlags().testFlag(Qt::WindowStaysOnTopHint));
  // Configuration 0 is drawn with a single circle.
  EXPECT_EQ(sketch->sketch().circles.size(), 1u);  // configuration 0: one borehole
}

TEST_F(ShellTest, DatabaseBuilderIsModalAndStaysInFrontOfItsBoxes) {
  QDir::setCurrent(tmp_.path());
  WriteSingleBoreholeDatabase(dir("gfunc4.jyx"));
  DocumentState s;
  s.env.paths.WorkDir = dir() + "/";
  MainWindow w(s, test::services());
  ProgramWindows windows(s, w, test::charts());
  w.show();
  ASSERT_TRUE(QTest::qWaitForWindowActive(&w));
  // Ctrl+G opens the database builder, which is modal and active.
  KeyThroughWindow(&w, Qt::Key_G, Qt::ControlModifier);
  MakeGfuncWindow& builder = windows.solve()->makeGfuncWindow();
  ASSERT_TRUE(builder.isVisible());
  // The builder is the active modal widget, so the main window gets no input.
  EXPECT_TRUE(builder.isModal());
  EXPECT_EQ(QApplication::activeModalWidget(), &builder);
  EXPECT_TRUE(QTest::qWaitForWindowActive(&builder));
  // The main window takes no keys while the builder is open.
  KeyThroughWindow(&w, Qt::Key_F9);
  // F9 sent to the main window while the builder is open runs nothing, so the output window stays
  // hidden.
  EXPECT_FALSE(windows.solve()->outputWindow().isVisible());
  // Its record dump is a table: it asks for a fixed-pitch font. (Which face that gives,
  // and whether the font set calls it fixed-pitch, depends on the fonts installed.)
  const QFont font = builder.findChild<QPlainTextEdit*>("Memo1")->font();
  // The checks are on the font that was asked for, not on the face the system resolved.
  EXPECT_TRUE(font.fixedPitch());
  EXPECT_EQ(font.styleHint(), QFont::TypeWriter);
  builder.close();
}

TEST_F(ShellTest, HourlyItemOpensTheHourlyWindowAndTheRunGoesByHours) {
  QDir::setCurrent(tmp_.path());
  WriteSingleBoreholeDatabase(dir("gfunc4.jyx"));
  DocumentState s;
  s.env.paths.WorkDir = dir() + "/";
  MainWindow w(s, test::services());
  ProgramWindows windows(s, w, test::charts());
  w.show();
  ASSERT_TRUE(QTest::qWaitForWindowActive(&w));
  // The solve window closes at once, as in the other solve tests.
  windows.solve()->solveWindow().setCloseDelay(0);

  // F8 must mark the project unsaved and must not report "not available".
  s.flags.ProjectSaved = true;
  w.setMessage({});
  PressInActiveWindow(Qt::Key_F8);
  HourlyWindow* hourly = windows.hourly();
  ASSERT_TRUE(hourly->isVisible());
  EXPECT_FALSE(s.flags.ProjectSaved);
  EXPECT_TRUE(w.findChild<QLabel*>("MessBar")->text().isEmpty());
  // The hourly run switch in the hourly window.
  QCheckBox* solveHours = hourly->form().CB_SolveHours;
  // The click lands 5 pixels from the left edge, at half height, on the check box itself.
  ClickThroughWindow(solveHours, QPoint(5, solveHours->height() / 2));
  ASSERT_TRUE(s.win.HourlyForm.CB_SolveHours);

  w.activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(&w));
  // The main window is active again, so F9 runs the hourly analysis.
  PressInActiveWindow(Qt::Key_F9);
  const QString report =
      windows.solve()->outputWindow().findChild<QPlainTextEdit*>("Editor1")->toPlainText();
  // The report marks the hourly calculation and contains the fluid temperature table.
  EXPECT_TRUE(report.contains("* Hourly calculation *"));
  EXPECT_TRUE(report.contains("MIN/MAX FLUID TEMPERATURES"));
  // The last run is kept in the state, and its results record that hourly results are ready.
  ASSERT_TRUE(s.lastRun);
  EXPECT_TRUE(s.lastRun->result.res.HourlyResultsReady);
}

/// The program's fluid temperature chart.
FluidTempChartWindow* FluidChart(QWidget& main) {
  // Returns the first child named MinMaxTempForm, or nullptr when none is found.
  for (auto* c : main.findChildren<FluidTempChartWindow*>())
    if (c->objectName() == "MinMaxTempForm") return c;
  return nullptr;
}

TEST_F(ShellTest, EveryHourlyRunShowsItsOwnCurveInTheResultChart) {
  QDir::setCurrent(tmp_.path());
  WriteSingleBoreholeDatabase(dir("gfunc4.jyx"));
  DocumentState s;
  s.env.paths.WorkDir = dir() + "/";
  MainWindow w(s, test::services());
  ProgramWindows windows(s, w, test::charts());
  w.show();
  ASSERT_TRUE(QTest::qWaitForWindowActive(&w));
  windows.solve()->solveWindow().setCloseDelay(0);
  // F8 opens the hourly window, and the check box then turns hourly solving on.
  PressInActiveWindow(Qt::Key_F8);
  QCheckBox* solveHours = windows.hourly()->form().CB_SolveHours;
  ClickThroughWindow(solveHours, QPoint(5, solveHours->height() / 2));
  ASSERT_TRUE(s.win.HourlyForm.CB_SolveHours);

  // The first hourly run after the start: the chart opens with the run's hours.
  w.activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(&w));
  // The first hourly run opens the chart clear of the main window's bars.
  PressInActiveWindow(Qt::Key_F9);
  FluidTempChartWindow* chart = FluidChart(w);
  ASSERT_TRUE(chart && chart->isVisible());
  // Same bar check as for the depth chart.
  EXPECT_FALSE(CoversBarsOf(*chart, w));
  ASSERT_TRUE(chart->data().hourly);
  ASSERT_TRUE(s.lastRun);
  // One point per hour, counting both ends: hours 1 to 24 give 24 points.
  EXPECT_EQ(chart->data().tf.points.size(),
            s.lastRun->result.res.EndHour - s.lastRun->result.res.BeginHour + 1);
  const double firstMax = chart->data().lastMax;
  // The curve has a spread and does not read zero in the footer, so real values were drawn.
  EXPECT_NE(firstMax, chart->data().lastMin);  // not a flat line
  EXPECT_FALSE(chart->footer().join(' ').contains("min: 0"));

  // A shallower borehole runs warmer in summer: the chart follows the second run.
  s.win.BoreHEForm.Depth /= 2;
  // The depth is halved first, so the second run must differ from the first.
  w.activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(&w));
  PressInActiveWindow(Qt::Key_F9);
  ASSERT_TRUE(chart->data().hourly);
  // The chart shows the second run's maximum, not the one it showed before.
  EXPECT_NE(chart->data().lastMax, firstMax);
}

}  // namespace
}  // namespace jyx::test
