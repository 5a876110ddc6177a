// The desktop file "JYX.DES" and the theme file.

#include "app/desktopfile.h"
#include "document/documentstate.h"
#include "tests/support/plantedlinks.h"
#include "tests/support/shelltest.h"

namespace jyx::test {
namespace {

// Sends the code's message boxes to the shared test message service, so boxTexts() and shown() see
// what the reader and the savers report.
class BoxUi : public NullUi {
 public:
  MsgAnswer messageBox(MsgKind k, MsgButtons b, const std::string& t,
                       const std::string& c) override {
    return test::messages().messageBox(k, b, t, c);
  }
};

class DesktopFileTest : public ShellTest {
 protected:
  // The actions only record their names in calls, in the order they are invoked, so a test can
  // check which settings were applied and in what order.
  void SetUp() override {
    ShellTest::SetUp();
    s.ui = &ui;
    s.env.text.LangDir = dir() + "/Languages/";
    makeDir(dir("Languages"));
    act.setToEnglish = [this](DocumentState&) { calls.push_back("setToEnglish"); };
    act.setUnits = [this](DocumentState&) { calls.push_back("setUnits"); };
    act.applyChartLanguage = [this](DocumentState& st) {
      // Records the language name at the selected index, as the reader left it.
      calls.push_back("chart " + st.win.LangForm.ChartLanguages[st.win.LangForm.ChartLangIndex]);
    };
    act.loadLanguageFile = [this](DocumentState&, int kind, const std::string& p) {
      calls.push_back("load " + std::to_string(kind) + " " + p);
    };
  }
  std::string path() const { return dir() + "/JYX.DES"; }
  // Writes the given bytes as JYX.DES and reads them back into s.
  DesktopReadResult read(const std::string& bytes) {
    writeFile(path(), bytes);
    return ReadDesktopFile(s, path(), act);
  }

  BoxUi ui;
  DocumentState s;
  DesktopActions act;
  std::vector<std::string> calls;
};

TEST_F(DesktopFileTest, RoundTripKeepsUnitsLanguageFilesAndChartLanguage) {
  DocumentState w;
  w.ui = &ui;
  w.win.MainForm.SIunits1 = false;
  w.win.MainForm.Englishunits1 = true;
  w.win.LangForm.LangGroup = 1;
  w.win.LangForm.LangMenuFile = dir("Languages") + "/Svenska_menu.lng";
  w.win.LangForm.LangInFile = "svenska_in.lng";
  w.win.LangForm.LangOutFile = "/elsewhere/Svenska_out.lng";
  w.win.LangForm.ChartLangIndex = 38;  // Swedish
  ASSERT_TRUE(Savedesktop(w, path()));
  // The saved lines are the tag with a trailing blank, the number 3010, the unit line, the
  // language group, the three file names uppercased without their folders, and the chart language
  // name, each ending in CR LF.
  EXPECT_EQ(readFile(path()),
            "JYX 4.3 \r\n3010\r\nSI=no\r\n1 (use language files)\r\nSVENSKA_MENU.LNG\r\n"
            "SVENSKA_IN.LNG\r\nSVENSKA_OUT.LNG\r\nSwedish\r\n");

  // The menu file exists under another letter case; the others do not exist.
  writeFile(dir("Languages") + "/Svenska_menu.lng", "");
  ASSERT_EQ(ReadDesktopFile(s, path(), act), DesktopReadResult::Read);
  EXPECT_TRUE(s.win.MainForm.Englishunits1);
  EXPECT_FALSE(s.win.MainForm.SIunits1);
  // English units set RGConvert to 1.
  EXPECT_EQ(s.win.Testfm.RGConvert, 1);
  EXPECT_EQ(s.win.LangForm.LangGroup, 1);
  // The stored menu path is the language folder plus the saved uppercase name.
  EXPECT_EQ(s.win.LangForm.LangMenuFile, dir("Languages") + "/SVENSKA_MENU.LNG");
  EXPECT_EQ(s.win.LangForm.ChartLangIndex, 38);
  // Only the menu file exists, so it is the only one loaded (kind 1), by its letter case on disk.
  // The units and chart language are applied before it.
  EXPECT_EQ(calls, (std::vector<std::string>{"setToEnglish", "setUnits", "chart Swedish",
                                             "load 1 " + dir("Languages") + "/Svenska_menu.lng"}));
  EXPECT_TRUE(test::messages().shown().empty());
}

TEST_F(DesktopFileTest, SiUnitsAndBuiltInTextsLoadNothing) {
  ASSERT_EQ(read("JYX 4.3 \r\n3010\r\nSI=yes\r\n0 (do not use language files)\r\n"
                 "A.LNG\r\nB.LNG\r\nC.LNG\r\nGerman\r\n"),
            DesktopReadResult::Read);
  EXPECT_TRUE(s.win.MainForm.SIunits1);
  EXPECT_EQ(s.win.Testfm.RGConvert, 0);
  EXPECT_EQ(s.win.LangForm.LangGroup, 0);
  // 16 is German's index, taken from the file, but group 0 applies no language.
  EXPECT_EQ(s.win.LangForm.ChartLangIndex, 16);  // selected, but not applied
  // Even unused, the names get the language folder in front.
  EXPECT_EQ(s.win.LangForm.LangInFile, dir() + "/Languages/B.LNG");
  EXPECT_TRUE(calls.empty());
}

// Without the SI line the units stay as they were, and the next lines are read one line earlier.
TEST_F(DesktopFileTest, OlderVersionHasNoUnitLine) {
  s.win.MainForm.SIunits1 = true;
  ASSERT_EQ(read("JYX\r\n3000\r\n1 (use language files)\r\nM.LNG\r\nI.LNG\r\nO.LNG\r\n"),
            DesktopReadResult::Read);
  EXPECT_TRUE(s.win.MainForm.SIunits1);
  EXPECT_EQ(s.win.LangForm.LangGroup, 1);
  EXPECT_EQ(s.win.LangForm.LangMenuFile, dir() + "/Languages/M.LNG");
  EXPECT_EQ(s.win.LangForm.LangOutFile, dir() + "/Languages/O.LNG");
  EXPECT_EQ(s.win.LangForm.ChartLangIndex, 11);  // no line 8: English stays
}

TEST_F(DesktopFileTest, UnknownChartLanguageLeavesTheSelection) {
  // The padded unknown name matches no chart language. SI=yes and missing files mean no action
  // runs.
  ASSERT_EQ(read("JYX 4.3 \r\n3010\r\nSI=yes\r\n1\r\nM\r\nI\r\nO\r\n  Klingon \r\n"),
            DesktopReadResult::Read);
  EXPECT_EQ(s.win.LangForm.ChartLangIndex, 11);
  EXPECT_TRUE(calls.empty());
}

TEST_F(DesktopFileTest, DamagedOrForeignFileIsNotUsed) {
  // A foreign tag, a lowercase tag, a non-numeric second line and an empty file each give NotOk
  // with the same single message, and leave the units untouched.
  for (const char* text : {"QYV 4.3 \r\n3010\r\nSI=no\r\n", "jyx 4.3\r\n3010\r\nSI=no\r\n",
                           "JYX 4.3 \r\nabc\r\nSI=no\r\n", ""}) {
    test::messages().reset();
    DocumentState fresh;
    fresh.ui = &ui;
    writeFile(path(), text);
    EXPECT_EQ(ReadDesktopFile(fresh, path(), act), DesktopReadResult::NotOk) << text;
    EXPECT_EQ(boxTexts(), std::vector<std::string>{"Desktop file JYX.DES not OK."});
    EXPECT_TRUE(fresh.win.MainForm.SIunits1);
  }
  EXPECT_TRUE(calls.empty());
}

// The file is looked at before it is read: a file far beyond eight lines, or a folder in
// its place, is named in a message and nothing of it is used.
TEST_F(DesktopFileTest, AnOversizedFileOrAFolderInItsPlaceIsNamedAndNotUsed) {
  const std::string lines =
      "JYX 4.3 \r\n3010\r\nSI=no\r\n1 (use language files)\r\nM\r\nI\r\nO\r\nSwedish\r\n";
  // The padding makes the file exactly kMaxDesktopFileBytes; the one extra blank makes it 65537
  // and rejects it.
  const std::string padding(kMaxDesktopFileBytes - lines.size(), ' ');
  EXPECT_EQ(read(lines + padding + " "), DesktopReadResult::NotOk);
  EXPECT_EQ(boxTexts(), std::vector<std::string>{"The file " + path() +
                                                 " is too large to be read (65537 bytes; at "
                                                 "most 65536)."});
  EXPECT_TRUE(s.win.MainForm.SIunits1);
  EXPECT_TRUE(calls.empty());
  // Padding after the eighth line does not disturb the reading.
  EXPECT_EQ(read(lines + padding), DesktopReadResult::Read);  // at the cap it is read
  EXPECT_TRUE(s.win.MainForm.Englishunits1);

  test::messages().reset();
  QFile::remove(QString::fromStdString(path()));
  // A folder now stands at the file's path.
  makeDir(path());
  DocumentState fresh;
  fresh.ui = &ui;
  EXPECT_EQ(ReadDesktopFile(fresh, path(), act), DesktopReadResult::NotOk);
  EXPECT_EQ(boxTexts(), std::vector<std::string>{"The file " + path() +
                                                 " could not be read (not a regular file)."});
  EXPECT_TRUE(fresh.win.MainForm.SIunits1);
  EXPECT_EQ(fresh.win.LangForm.LangGroup, 0);
}

TEST_F(DesktopFileTest, MissingFileIsReportedToTheCaller) {
  // A missing file shows no box; the result alone tells the caller.
  EXPECT_EQ(ReadDesktopFile(s, dir() + "/none/JYX.DES", act), DesktopReadResult::Missing);
  EXPECT_TRUE(test::messages().shown().empty());
}

TEST_F(DesktopFileTest, SavingLeavesLinksAtTemporaryNamesAlone) {
  namespace fs = std::filesystem;
  PlantedLinks links(dir(), {"JYX.DES", "Theme.txt"}, fs::path(dir()) / "outside");
  writeFile(dir() + "/Theme.txt", "Old\r\n");
  ASSERT_TRUE(Savedesktop(s, path()));
  ASSERT_TRUE(SaveTheme(s, dir() + "/", "Golden Graphite"));
  EXPECT_EQ(readFile(dir() + "/Theme.txt"), "Golden Graphite\r\n");
  EXPECT_FALSE(readFile(path()).empty());
  // Both saves leave every planted link unchanged.
  links.ExpectUntouched();
}

TEST_F(DesktopFileTest, WriteFailuresAreReported) {
  const std::string missing = dir() + "/no such folder";
  // Each failing save returns false and shows its own message: the desktop one names the folder,
  // the theme one names the file.
  EXPECT_FALSE(Savedesktop(s, missing + "/JYX.DES"));
  EXPECT_FALSE(SaveTheme(s, missing + "/", "Luna"));
  EXPECT_EQ(boxTexts(),
            (std::vector<std::string>{
                "Error writing in " + missing,
                "Could not save file Theme.txt. Make sure it is not write-protected!"}));
  // A failure leaves nothing behind that stops a later save to an existing folder.
  ASSERT_TRUE(SaveTheme(s, dir() + "/", "Golden Graphite"));
  EXPECT_EQ(readFile(dir() + "/Theme.txt"), "Golden Graphite\r\n");
}

}  // namespace
}  // namespace jyx::test
