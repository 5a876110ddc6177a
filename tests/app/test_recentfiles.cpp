// The recent-file list: its menu entries and the settings store behind them.

#include <QAction>
#include <QMenu>
#include <QSignalSpy>

#include "app/recentfilelist.h"
#include "platform/settingsstore.h"
#include "tests/support/shelltest.h"

namespace jyx::test {
namespace {

// Fixture that ties a recent-file list to a menu and to the settings section named by key. The
// list is set to at most 10 entries, which the trimming tests count against.
class RecentFilesTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The section is erased before the list is attached, so entries stored by an earlier test
    // never reach createFileList or the Num and FileN values read back here.
    RegistryIniFile(key).eraseSection("RecentFiles");
    list.setFileMenu(&menu);
    list.setIniFileName(QString::fromStdString(key));
    list.setMaxRecFiles(10);
  }
  QStringList captions() const {
    QStringList c;
    for (QAction* a : list.actions()) c << a->text();
    return c;
  }
  // The tests expect exactly one separator however many entries are added, so the list inserts it
  // once between the menu's own items and its entries.
  int separators() const {
    int n = 0;
    for (QAction* a : menu.actions()) n += a->isSeparator();
    return n;
  }
  std::string key = "RecFileTest";
  QMenu menu;
  RecentFileList list;
};

TEST_F(RecentFilesTest, NewestFirstNumberedAndStored) {
  menu.addAction("Exit");
  list.addFile("/p/a.DAT");
  EXPECT_EQ(separators(), 1);
  list.addFile("/p/b.DAT");
  list.addFile("/p/A.dat");  // the same file in other letter case moves up, keeps its spelling
  EXPECT_EQ(separators(), 1);
  EXPECT_EQ(list.items(), (QStringList{"/p/a.DAT", "/p/b.DAT"}));
  EXPECT_EQ(captions(), (QStringList{"&1 /p/a.DAT", "&2 /p/b.DAT"}));
  EXPECT_EQ(menu.actions().size(), 4);  // Exit, separator, two entries

  RegistryIniFile ini(key);
  // Num holds the entry count, and File1 to FileN hold the paths, newest first.
  EXPECT_EQ(ini.readString("RecentFiles", "Num"), "2");
  EXPECT_EQ(ini.readString("RecentFiles", "File1"), "/p/a.DAT");
  EXPECT_EQ(ini.readString("RecentFiles", "File2"), "/p/b.DAT");
}

TEST_F(RecentFilesTest, TheOldestDropsOutBeyondTheMaximum) {
  // Adds f1 to f11. With a maximum of 10, f1 is the oldest and drops out, leaving f11 in front and
  // f2 at the back.
  for (int i = 1; i <= 11; ++i) list.addFile(QString("/p/f%1.DAT").arg(i));
  EXPECT_EQ(list.items().size(), 10);
  EXPECT_EQ(list.items().front(), "/p/f11.DAT");
  EXPECT_EQ(list.items().back(), "/p/f2.DAT");
  RegistryIniFile ini(key);
  EXPECT_EQ(ini.readInteger("RecentFiles", "Num", 0), 10);
  // Nothing is stored past the maximum, so File11 reads as empty.
  EXPECT_EQ(ini.readString("RecentFiles", "File11"), "");
}

TEST_F(RecentFilesTest, StoredListIsShownWholeAndTrimmedOneAtATime) {
  {
    RegistryIniFile ini(key);
    // Stores 13 entries, more than the maximum of 10, and File5 holds an empty value.
    ini.writeInteger("RecentFiles", "Num", 13);
    for (int i = 1; i <= 13; ++i)
      ini.writeString("RecentFiles", "File" + std::to_string(i),
                      i == 5 ? "" : "/s/" + std::to_string(i) + ".DAT");
    ini.sync();
  }
  list.createFileList();
  // 13 stored minus 1 empty gives 12. All of them are shown even though 12 exceeds the maximum.
  EXPECT_EQ(list.items().size(), 12);  // the empty value is skipped
  EXPECT_EQ(separators(), 1);
  list.addFile("/s/new.DAT");
  // Adding one makes 13. The list drops only the oldest, back to 12, rather than cutting down to
  // 10.
  EXPECT_EQ(list.items().size(), 12);  // 13 entries, one dropped
  EXPECT_EQ(separators(), 1);
  EXPECT_EQ(captions().front(), "&1 /s/new.DAT");
}

TEST_F(RecentFilesTest, ClickGivesThePathWithBlanksAndAmpersands) {
  list.addFile("/my projects/R&D field.DAT");
  ASSERT_EQ(list.actions().size(), 1);
  // The ampersand is doubled in the caption so the menu shows it and does not take it as a
  // mnemonic. The signal below still carries the path as it was added.
  EXPECT_EQ(captions().front(), "&1 /my projects/R&&D field.DAT");
  QSignalSpy spy(&list, &RecentFileList::fileClicked);
  list.actions().front()->trigger();
  ASSERT_EQ(spy.count(), 1);
  EXPECT_EQ(spy.front().front().toString(), "/my projects/R&D field.DAT");
}

TEST_F(RecentFilesTest, EnabledStateReachesEveryEntry) {
  list.addFile("/p/a.DAT");
  // The disabled state is set before b exists, yet b must be disabled too, so a new entry takes
  // the list's current state.
  list.setEnabled(false);
  list.addFile("/p/b.DAT");
  for (QAction* a : list.actions()) EXPECT_FALSE(a->isEnabled());
}

}  // namespace
}  // namespace jyx::test
