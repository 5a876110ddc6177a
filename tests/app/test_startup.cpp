// Choice of the data folder at start-up, and the theme applied before the first window.

#include <unistd.h>

#include <QApplication>
#include <QStyle>

#include "app/startup.h"
#include "app/theme.h"
#include "document/documentstate.h"
#include "document/inputtransfer.h"
#include "tests/support/shelltest.h"

namespace jyx::test {
namespace {

// The start folder is made current, and the two roots are shared and personal. Each candidate data
// folder is a root plus kDataSubFolder.
class StartupTest : public ShellTest {
 protected:
  void SetUp() override {
    ShellTest::SetUp();
    makeDir(dir("start"));
    QDir::setCurrent(QString::fromStdString(dir("start")));
    // Message boxes go to test::messages, so tests can queue answers and read back every box
    // shown.
    s.ui = &ui;
    roots = {dir("shared"), dir("personal")};
  }
  std::string shared() const { return dir("shared") + kDataSubFolder; }
  std::string personal() const { return dir("personal") + kDataSubFolder; }
  // A folder counts as holding the database when gfunc4.jyx is in it. The file's content plays no
  // part.
  void withDatabase(const std::string& folder) {
    makeDir(folder);
    writeFile(folder + "/gfunc4.jyx", "x");
  }

  class BoxUi : public NullUi {
   public:
    MsgAnswer messageBox(MsgKind k, MsgButtons b, const std::string& t,
                         const std::string& c) override {
      return test::messages().messageBox(k, b, t, c);
    }
  } ui;
  DocumentState s;
  DataFolderRoots roots;
};

TEST_F(StartupTest, BothFoldersHoldTheDatabaseTheQuestionDecides) {
  for (MsgAnswer answer : {MsgAnswer::Yes, MsgAnswer::No}) {
    test::messages().reset();
    // The previous pass changed the current folder to the one it chose, so each pass starts from
    // the start folder again.
    QDir::setCurrent(QString::fromStdString(dir("start")));
    withDatabase(shared());
    withDatabase(personal());
    test::messages().queueAnswers({answer});
    FindDataFolder(s.env, ui, roots);

    // Yes picks the personal folder and No picks the shared one, as the box text below says.
    const std::string chosen = answer == MsgAnswer::Yes ? personal() : shared();
    EXPECT_EQ(s.env.paths.UserDataDir, chosen);
    // WorkDir is the chosen folder with a trailing separator, while UserDataDir is stored without
    // one.
    EXPECT_EQ(s.env.paths.WorkDir, chosen + "/");
    EXPECT_EQ(QDir::currentPath().toStdString(), chosen);
    ASSERT_EQ(test::messages().shown().size(), 1u);
    const auto& box = test::messages().shown()[0];
    EXPECT_EQ(box.kind, MsgKind::Information);
    EXPECT_EQ(box.buttons, MsgButtons::YesNo);
    EXPECT_EQ(box.text,
              "Two different folders found that contains file gfunc4.jyx.\n\n"
              "Do you want to use the start folder for the local user account?\n\n"
              "Press \"Yes\" for the local user folder: " +
                  personal() +
                  "\n\n"
                  "Press \"No\" to use the shared folder instead: " +
                  shared());
    EXPECT_EQ(s.env.paths.DirStatusText,
              "Used directory for gfunc4.jyx and other needed files: " + chosen + "/");
  }
}

// When only one candidate holds gfunc4.jyx, that one is taken without asking, even over an
// existing personal folder.
TEST_F(StartupTest, AFolderWithTheDatabaseWinsOverAnEmptyOne) {
  withDatabase(shared());
  makeDir(personal());
  FindDataFolder(s.env, ui, roots);
  EXPECT_EQ(s.env.paths.UserDataDir, shared());
  EXPECT_TRUE(test::messages().shown().empty());
}

// Neither folder holds the database, so the personal one is still used and the status line carries
// the error. StartDir keeps the start folder with a separator.
TEST_F(StartupTest, WithoutDatabaseThePersonalFolderIsUsedAndReported) {
  makeDir(shared());
  makeDir(personal());
  FindDataFolder(s.env, ui, roots);
  EXPECT_EQ(s.env.paths.UserDataDir, personal());
  EXPECT_EQ(s.env.paths.DirStatusText,
            "Error: gfunc4.jyx does not exist in current directory " + personal() + "/!");
  EXPECT_EQ(s.env.paths.StartDir, dir("start") + "/");
}

TEST_F(StartupTest, OnlyTheSharedFolderExists) {
  makeDir(shared());
  FindDataFolder(s.env, ui, roots);
  EXPECT_EQ(s.env.paths.UserDataDir, shared());
}

// The roots exist but no data subfolder does, so the start folder stays and every derived folder
// falls back to WorkDir.
TEST_F(StartupTest, NoDataFolderKeepsTheStartFolder) {
  writeFile(dir("start") + "/gfunc4.jyx", "x");
  FindDataFolder(s.env, ui, roots);
  EXPECT_EQ(s.env.paths.UserDataDir, "");
  EXPECT_EQ(s.env.paths.WorkDir, dir("start") + "/");
  EXPECT_EQ(s.env.paths.StartDir, s.env.paths.WorkDir);
  EXPECT_EQ(s.env.paths.DirStatusText,
            "Used directory for gfunc4.jyx and other needed files: " + dir("start") + "/");
  EXPECT_EQ(s.env.text.LangDir, s.env.paths.WorkDir);
  EXPECT_EQ(InputDesignOf(s).design.sim.HourlyDir, s.env.paths.WorkDir);
}

// With no roots there are no candidates, and the result is the same as having no data folder.
TEST_F(StartupTest, UnknownRootsGiveNoCandidate) {
  FindDataFolder(s.env, ui, DataFolderRoots{});
  EXPECT_EQ(s.env.paths.UserDataDir, "");
  EXPECT_EQ(s.env.paths.WorkDir, dir("start") + "/");
}

TEST_F(StartupTest, LanguageFolderAndHourlyFolder) {
  // A Languages subfolder becomes LangDir, while the hourly folder is the data folder itself.
  withDatabase(personal());
  makeDir(personal() + "/Languages");
  FindDataFolder(s.env, ui, roots);
  EXPECT_EQ(s.env.text.LangDir, personal() + "/Languages/");
  EXPECT_EQ(InputDesignOf(s).design.sim.HourlyDir, personal() + "/");
}

TEST_F(StartupTest, WriteTestLeavesTheUsersFilesAlone) {
  withDatabase(personal());
  writeFile(personal() + "/write_test.txt", "mine");
  FindDataFolder(s.env, ui, roots);
  EXPECT_TRUE(test::messages().shown().empty());
  EXPECT_EQ(readFile(personal() + "/write_test.txt"), "mine");
  // Two entries, gfunc4.jyx and write_test.txt, so the write probe neither replaced the user's
  // file nor left a file of its own behind.
  EXPECT_EQ(QDir(QString::fromStdString(personal())).entryList(QDir::Files | QDir::Hidden).size(),
            2);
}

TEST_F(StartupTest, FolderWithoutWritePermissionIsReported) {
  // The superuser ignores permission bits, so the denied access could not happen.
  if (geteuid() == 0) GTEST_SKIP() << "file permissions do not bind the superuser";
  withDatabase(personal());
  // Read and execute but no write: the folder can be entered but not written to. Full permissions
  // are restored right after the call, before any check.
  QFile::setPermissions(QString::fromStdString(personal()), QFile::ReadOwner | QFile::ExeOwner);
  FindDataFolder(s.env, ui, roots);
  QFile::setPermissions(QString::fromStdString(personal()),
                        QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
  EXPECT_EQ(boxTexts(),
            std::vector<std::string>{"Error! No write permission in folder " + personal() + "/"});
  // Lacking write permission, the folder is still taken as WorkDir; only a message reports it.
  EXPECT_EQ(s.env.paths.WorkDir, personal() + "/");
}

// A data folder that may not be entered: the start folder stays current, and the status
// line and a message name the folder and the system's reason (not only a missing database).
TEST_F(StartupTest, AFolderThatCannotBeOpenedIsReportedWithTheReason) {
  if (geteuid() == 0) GTEST_SKIP() << "file permissions do not bind the superuser";
  withDatabase(personal());
  // Read without execute: the folder cannot be entered, so it cannot become current.
  QFile::setPermissions(QString::fromStdString(personal()), QFile::ReadOwner);
  FindDataFolder(s.env, ui, roots);
  QFile::setPermissions(QString::fromStdString(personal()),
                        QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
  // The reason names the folder and the system's error text, and it is appended both to the status
  // line and to the message.
  const std::string reason = " (" + personal() + ": Permission denied)";
  EXPECT_EQ(s.env.paths.WorkDir, dir("start") + "/");
  EXPECT_EQ(s.env.paths.DirStatusText, "Error: gfunc4.jyx does not exist in current directory " +
                                           dir("start") + "/!" + reason);
  EXPECT_EQ(boxTexts(),
            std::vector<std::string>{"Error! The data folder could not be opened" + reason + "."});
}

TEST(TrailingSeparator, OneSeparatorAtTheEnd) {
  // A separator is appended only when one is missing, so a root stays a single "/".
  EXPECT_EQ(WithTrailingSeparator("/"), "/");
  EXPECT_EQ(WithTrailingSeparator("/home/x"), "/home/x/");
  EXPECT_EQ(WithTrailingSeparator("/home/x/"), "/home/x/");
}

TEST_F(ShellTest, SavedThemeIsAppliedByName) {
  const std::string folder = dir() + "/";
  // Surrounding blanks and the CRLF are trimmed. ActiveStyleName reports the theme's name, while
  // the Qt style underneath is fusion.
  writeFile(folder + "Theme.txt", "  Luna  \r\n");
  ApplySavedTheme(folder, test::messages());
  EXPECT_EQ(ActiveStyleName(), "Luna");
  EXPECT_EQ(QApplication::style()->name().toLower(), "fusion");

  writeFile(folder + "Theme.txt", "Windows\r\n");
  ApplySavedTheme(folder, test::messages());
  EXPECT_EQ(ActiveStyleName(), "Windows");

  // An unknown name, an empty file and a blank line each leave the last applied theme in place,
  // and they show no message.
  for (const char* text : {"No Such Style\r\n", "", "\r\n"}) {
    writeFile(folder + "Theme.txt", text);
    ApplySavedTheme(folder, test::messages());
    EXPECT_EQ(ActiveStyleName(), "Windows") << text;
  }
  QFile::remove(QString::fromStdString(folder + "Theme.txt"));
  ApplySavedTheme(folder, test::messages());
  EXPECT_EQ(ActiveStyleName(), "Windows");
  EXPECT_TRUE(boxTexts().empty());  // a missing file is the first start

  // A file beyond one line's worth, or a folder in its place, is not read, and said so.
  const std::string theme = folder + "Theme.txt";
  // "Luna\r\n" is 6 bytes, so the file is 6 + kMaxThemeFileBytes = 4102 bytes, over the 4096 limit
  // named in the message.
  writeFile(theme, "Luna\r\n" + std::string(kMaxThemeFileBytes, ' '));
  ApplySavedTheme(folder, test::messages());
  EXPECT_EQ(ActiveStyleName(), "Windows");
  QFile::remove(QString::fromStdString(theme));
  // A folder named Theme.txt is not a regular file, so it is reported rather than read.
  makeDir(theme);
  ApplySavedTheme(folder, test::messages());
  EXPECT_EQ(ActiveStyleName(), "Windows");
  EXPECT_EQ(boxTexts(),
            (std::vector<std::string>{
                "The file " + theme + " is too large to be read (4102 bytes; at most 4096).",
                "The file " + theme + " could not be read (not a regular file)."}));
}

}  // namespace
}  // namespace jyx::test

#include "app/application.h"

namespace jyx::test {
namespace {

TEST_F(ShellTest, UnhandledExceptionResetsTheCursorAndShowsItsText) {
  // Override cursors stack, so with two pushed the report must remove both for overrideCursor to
  // return null.
  QApplication::setOverrideCursor(Qt::WaitCursor);
  QApplication::setOverrideCursor(Qt::WaitCursor);
  ReportUnhandledException(test::messages(), "Invalid numeric input");
  EXPECT_EQ(QApplication::overrideCursor(), nullptr);
  EXPECT_EQ(boxTexts(), std::vector<std::string>{"Invalid numeric input"});
}

}  // namespace
}  // namespace jyx::test
