// The atomic file writer: planted links at its temporary names, permissions kept or
// given by the umask, writing through a link, refused targets, sets of files written
// all or none, and the private folder for libraries that write to a path.

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "engine/atomicfile.h"
#include "tests/engine/gfunctestdb.h"
#include "tests/support/plantedlinks.h"

namespace jyx {
namespace {

namespace fs = std::filesystem;

std::string ReadAll(const fs::path& p) {
  std::ifstream in(p, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

fs::perms Mode(const fs::path& p) { return fs::status(p).permissions() & fs::perms::mask; }

/// Names in folder that look like temporary files or folders of the writer.
int Leftovers(const fs::path& folder) {
  int n = 0;
  for (const auto& e : fs::directory_iterator(folder)) {
    const std::string name = e.path().filename().string();
    if (name.back() == '~' && name.find(".planted") == std::string::npos) ++n;
  }
  return n;
}

class AtomicFile : public ::testing::Test {
 protected:
  test::TempFolder work, outside;
};

TEST_F(AtomicFile, PlantedLinksAtTheTemporaryNamesAreLeftAlone) {
  test::PlantedLinks links(work.path(), {"R.OUT", "new.txt"}, outside.path());
  std::ofstream(work.path() / "R.OUT") << "old";
  EXPECT_EQ(WriteFileAtomic((work.path() / "R.OUT").string(), "new report"), "");
  EXPECT_EQ(WriteFileAtomic((work.path() / "new.txt").string(), "text"), "");
  EXPECT_EQ(ReadAll(work.path() / "R.OUT"), "new report");
  EXPECT_EQ(ReadAll(work.path() / "new.txt"), "text");
  links.ExpectUntouched();
  EXPECT_EQ(Leftovers(work.path()), 0);

  // Only links under every name it may try: it gives up, and changes nothing.
  SetTempNameSourceForTests([] { return std::string("planted"); });
  EXPECT_NE(WriteFileAtomic((work.path() / "R.OUT").string(), "third"), "");
  EXPECT_EQ(ReadAll(work.path() / "R.OUT"), "new report");
  links.ExpectUntouched();
}

TEST_F(AtomicFile, PermissionsAreKeptOrComeFromTheUmask) {
  const fs::path file = work.path() / "project.dat";
  std::ofstream(file) << "v1";
  fs::permissions(file, fs::perms(0640), fs::perm_options::replace);
  ASSERT_EQ(WriteFileAtomic(file.string(), "v2"), "");
  EXPECT_EQ(ReadAll(file), "v2");
  EXPECT_EQ(Mode(file), fs::perms(0640));

  struct Case {
    mode_t umask;
    fs::perms expected;
  };
  for (const Case c :
       {Case{022, fs::perms(0644)}, Case{077, fs::perms(0600)}, Case{002, fs::perms(0664)}}) {
    const mode_t old = ::umask(c.umask);
    const fs::path fresh = work.path() / ("fresh" + std::to_string(c.umask));
    const std::string error = WriteFileAtomic(fresh.string(), "x");
    ::umask(old);
    ASSERT_EQ(error, "");
    EXPECT_EQ(Mode(fresh), c.expected) << std::oct << c.umask;
  }
}

TEST_F(AtomicFile, APathThatIsALinkWritesItsTargetAndTheLinkStays) {
  const fs::path target = outside.path() / "real.txt";
  std::ofstream(target) << "old";
  fs::permissions(target, fs::perms(0600), fs::perm_options::replace);
  // A relative link to a relative link: the chain is followed to its end.
  fs::create_symlink(target, outside.path() / "hop");
  fs::create_symlink(fs::relative(outside.path() / "hop", work.path()), work.path() / "Temp.txt");
  ASSERT_EQ(WriteFileAtomic((work.path() / "Temp.txt").string(), "new"), "");
  EXPECT_TRUE(fs::is_symlink(fs::symlink_status(work.path() / "Temp.txt")));
  EXPECT_TRUE(fs::is_symlink(fs::symlink_status(outside.path() / "hop")));
  EXPECT_EQ(ReadAll(target), "new");
  EXPECT_EQ(Mode(target), fs::perms(0600));
  EXPECT_EQ(Leftovers(work.path()) + Leftovers(outside.path()), 0);

  // A dangling link creates the file it names.
  fs::create_symlink("made.txt", work.path() / "dangling");
  ASSERT_EQ(WriteFileAtomic((work.path() / "dangling").string(), "made"), "");
  EXPECT_EQ(ReadAll(work.path() / "made.txt"), "made");
  EXPECT_TRUE(fs::is_symlink(fs::symlink_status(work.path() / "dangling")));
}

TEST_F(AtomicFile, TargetsThatCannotBeWrittenAreRefusedAndNothingChanges) {
  fs::create_symlink("loop2", work.path() / "loop1");
  fs::create_symlink("loop1", work.path() / "loop2");
  fs::create_directories(work.path() / "folder.out");
  for (const std::string& path :
       {(work.path() / "loop1").string(), (work.path() / "folder.out").string(),
        (work.path() / "no such folder" / "x.out").string(), std::string()}) {
    EXPECT_NE(WriteFileAtomic(path, "x"), "") << path;
  }
  EXPECT_TRUE(fs::is_directory(work.path() / "folder.out"));
  EXPECT_TRUE(fs::is_empty(work.path() / "folder.out"));
  EXPECT_EQ(Leftovers(work.path()), 0);

  if (::geteuid() != 0) {  // the superuser may write any file
    const fs::path locked = work.path() / "locked.txt";
    std::ofstream(locked) << "kept";
    fs::permissions(locked, fs::perms(0444), fs::perm_options::replace);
    EXPECT_NE(WriteFileAtomic(locked.string(), "x"), "");
    EXPECT_EQ(ReadAll(locked), "kept");
  }
}

TEST_F(AtomicFile, ASetOfFilesIsWrittenWholeOrNotAtAll) {
  const fs::path a = work.path() / "a.out", b = work.path() / "b.out";
  std::ofstream(a) << "old a";
  std::ofstream(b) << "old b";
  std::size_t failed = 99;
  // The third file cannot be written: the first two stay as they were.
  EXPECT_NE(WriteFilesAtomic({{a.string(), "new a"},
                              {b.string(), "new b"},
                              {(work.path() / "missing" / "c.out").string(), "c"}},
                             &failed),
            "");
  EXPECT_EQ(failed, 2u);
  EXPECT_EQ(ReadAll(a), "old a");
  EXPECT_EQ(ReadAll(b), "old b");
  EXPECT_EQ(Leftovers(work.path()), 0);

  EXPECT_EQ(WriteFilesAtomic({{a.string(), "new a"}, {b.string(), ""}}), "");
  EXPECT_EQ(ReadAll(a), "new a");
  EXPECT_TRUE(fs::exists(b));
  EXPECT_EQ(fs::file_size(b), 0u);
}

TEST_F(AtomicFile, PrivateFolderIsNewOwnerOnlyAndNeverAPlantedLink) {
  test::PlantedLinks links(work.path(), {"BOOK.XLSX"}, outside.path());
  std::string error;
  const std::string folder = CreatePrivateTempFolder((work.path() / "BOOK.XLSX").string(), error);
  ASSERT_FALSE(folder.empty()) << error;
  EXPECT_FALSE(fs::is_symlink(fs::symlink_status(folder)));
  EXPECT_EQ(fs::path(folder).parent_path(), work.path());
  EXPECT_EQ(Mode(folder), fs::perms::owner_all);
  std::ofstream(fs::path(folder) / "inside") << "x";
  RemovePrivateTempFolder(folder);
  EXPECT_FALSE(fs::exists(folder));
  links.ExpectUntouched();
}

TEST_F(AtomicFile, DataIsSyncedBeforeTheRenameAndTheFolderAfterIt) {
  const fs::path a = work.path() / "a.dat", b = work.path() / "b.dat";
  std::ofstream(a, std::ios::binary) << "old a";
  std::ofstream(b, std::ios::binary) << "old b";
  std::vector<std::string> seen;  // what each sync saw
  SetSyncForTests([&](int fd, bool folder) {
    if (folder) {
      seen.push_back("folder: " + ReadAll(a) + ", " + ReadAll(b));
      return true;
    }
    // The file is open for writing only: read it by its name.
    const fs::path file = fs::read_symlink("/proc/self/fd/" + std::to_string(fd));
    seen.push_back("file " + ReadAll(file) + " over " + ReadAll(a) + ", " + ReadAll(b));
    return true;
  });
  const std::string a2 = "new a", b2 = "new b";
  EXPECT_EQ(WriteFilesAtomic({{a.string(), a2}, {b.string(), b2}}), "");
  SetSyncForTests({});
  EXPECT_EQ(seen,
            (std::vector<std::string>{"file new a over old a, old b",
                                      "file new b over old a, old b", "folder: new a, new b"}));
}

TEST_F(AtomicFile, AFailedSyncLeavesTheTargetAsItWas) {
  const fs::path a = work.path() / "a.dat";
  std::ofstream(a, std::ios::binary) << "old";
  SetSyncForTests([](int, bool folder) { return folder; });
  EXPECT_NE(WriteFileAtomic(a.string(), "new"), "");
  SetSyncForTests({});
  EXPECT_EQ(ReadAll(a), "old");
  EXPECT_EQ(Leftovers(work.path()), 0);
}

// What a signal handler that ends the process removes: the temporary files of the writes
// under way, exactly while they exist. Two files written together; while the second is
// synced both temporary files exist and are removed, the targets stay as they were.
TEST_F(AtomicFile, PendingTemporaryFilesAreRemovedForASignalHandler) {
  const fs::path a = work.path() / "a.dat", b = work.path() / "b.dat";
  std::ofstream(a, std::ios::binary) << "old a";
  int seen = -1, left = -1, files = 0;
  SetSyncForTests([&](int, bool folder) {
    if (folder || ++files < 2) return true;
    seen = Leftovers(work.path());
    RemovePendingTempFiles();
    left = Leftovers(work.path());
    return true;
  });
  EXPECT_NE(WriteFilesAtomic({{a.string(), "new a"}, {b.string(), "new b"}}), "");
  SetSyncForTests({});
  EXPECT_EQ(seen, 2);
  EXPECT_EQ(left, 0);
  EXPECT_EQ(ReadAll(a), "old a");
  EXPECT_FALSE(fs::exists(b));
  // Once written and renamed, nothing of a write is listed: the targets stay.
  EXPECT_EQ(WriteFilesAtomic({{a.string(), "new a"}, {b.string(), "new b"}}), "");
  RemovePendingTempFiles();
  EXPECT_EQ(ReadAll(a), "new a");
  EXPECT_EQ(ReadAll(b), "new b");
  EXPECT_EQ(Leftovers(work.path()), 0);
}

// A failed write names the system's reason, and hands its error number to the caller.
TEST_F(AtomicFile, AFailedWriteNamesTheSystemsReason) {
  const fs::path a = work.path() / "a.dat";
  SetSyncForTests([](int, bool folder) {
    errno = ENOSPC;
    return folder;
  });
  std::size_t failed = 9;
  int error = 0;
  const std::string text = WriteFilesAtomic({{a.string(), "new"}}, &failed, &error);
  SetSyncForTests({});
  EXPECT_EQ(failed, 0u);
  EXPECT_EQ(error, ENOSPC);
  EXPECT_NE(text.find("(No space left on device)"), std::string::npos) << text;
  // A folder that is missing: the temporary file cannot be created, and the reason says why.
  EXPECT_NE(WriteFileAtomic((work.path() / "no" / "a.dat").string(), "x")
                .find("(No such file or directory)"),
            std::string::npos);
  EXPECT_EQ(Leftovers(work.path()), 0);
}

}  // namespace
}  // namespace jyx
