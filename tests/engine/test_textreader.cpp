// The shared line reader (encoding, line ends, size cap, messages) and the small
// text helpers.

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "engine/ansitext.h"
#include "engine/filereader.h"
#include "engine/textreader.h"
#include "engine/textutil.h"

namespace jyx {
namespace {

namespace fs = std::filesystem;
using Lines = std::vector<std::string>;

// Each test gets its own folder under the system temp directory, created in SetUp and removed with
// its contents in TearDown; write stores the bytes unchanged in binary mode, so line ends are not
// translated, and returns the full path.
class TextFile : public ::testing::Test {
 protected:
  void SetUp() override {
    // The process id keeps two runs of the test binary apart; within one run every test starts
    // from an empty folder because TearDown removes it.
    dir_ = fs::temp_directory_path() / ("jyx_textreader_" + std::to_string(::getpid()));
    fs::create_directories(dir_);
  }
  void TearDown() override { fs::remove_all(dir_); }
  std::string write(const std::string& name, const std::string& bytes) {
    const fs::path p = dir_ / name;
    // The temporary stream is flushed and closed at the end of this statement, so the file is
    // complete before the path is returned and read.
    std::ofstream(p, std::ios::binary) << bytes;
    return p.string();
  }
  fs::path dir_;
};

// DecodeText returns UTF-8 and reports the encoding it found through the pointer; a leading mark
// is dropped from the result.
TEST(TextDecoding, Utf8WithOrWithoutMarkAnd8BitText) {
  TextEncoding e{};
  EXPECT_EQ(DecodeText("F\xC3\xA4lt", &e), "F\xC3\xA4lt");
  EXPECT_EQ(e, TextEncoding::Utf8);
  EXPECT_EQ(DecodeText("\xEF\xBB\xBF"
                       "F\xC3\xA4lt",
                       &e),
            "F\xC3\xA4lt");
  EXPECT_EQ(e, TextEncoding::Utf8Bom);
  // 0xE4 alone is not UTF-8: the Windows-1252 letter a with diaeresis; 0x80 the euro sign.
  EXPECT_EQ(DecodeText("F\xE4lt \x80", &e), "F\xC3\xA4lt \xE2\x82\xAC");
  EXPECT_EQ(e, TextEncoding::Ansi);
  // Empty input counts as UTF-8 and overwrites the encoding left by the call before.
  EXPECT_EQ(DecodeText("", &e), "");
  EXPECT_EQ(e, TextEncoding::Utf8);
}

// By default CR LF, LF and a lone CR each end a line; a final line end adds no empty line, empty
// text gives no lines, and blanks and tabs inside a line are kept.
TEST(TextLines, EveryKindOfLineEnd) {
  struct Case {
    const char* text;
    Lines lines;
  };
  const Case cases[] = {
      {"a\r\nb\r\n", {"a", "b"}},
      {"a\nb", {"a", "b"}},
      {"a\rb\r", {"a", "b"}},
      {"a\r\n\r\nb", {"a", "", "b"}},
      {"a\n\rb", {"a", "", "b"}},  // LF then CR: two line ends
      {" a \t\n", {" a \t"}},
      {"\n", {""}},
      {"", {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    EXPECT_EQ(SplitLines(c.text), c.lines);
  }
  // The project file's rule: CR LF or LF; a CR within a line is a blank, one at the very
  // end a line end.
  const Case crlf[] = {
      {"a\r\nb\r\n", {"a", "b"}},
      {"a\rb\nc\r", {"a b", "c"}},
      {"a\r\r\nb", {"a ", "b"}},
      {"\r\n", {""}},
  };
  // With CrLfLf, "a\r\r\nb" gives "a " and "b": the first CR lies within the line and turns into a
  // blank, and the CR LF after it ends the line.
  for (const Case& c : crlf) {
    SCOPED_TRACE(c.text);
    EXPECT_EQ(SplitLines(c.text, LineEnds::CrLfLf), c.lines);
  }
}

// Line numbers start at 1 and belong to the line that next returned last.
TEST_F(TextFile, ReadsLinesAndNumbersThem) {
  TextLineReader r(write("climate.txt", "\xEF\xBB\xBFhead\r\n1 2\r\nbad\xE4\r\n"));
  ASSERT_TRUE(r.ok()) << r.error();
  // One byte that is not UTF-8 makes the whole file 8-bit text, its mark included.
  EXPECT_EQ(r.encoding(), TextEncoding::Ansi);
  std::string line;
  ASSERT_TRUE(r.next(line));
  EXPECT_EQ(r.lineNumber(), 1u);
  ASSERT_TRUE(r.next(line));
  EXPECT_EQ(line, "1 2");
  ASSERT_TRUE(r.next(line));
  EXPECT_EQ(r.lineNumber(), 3u);
  // The message is built from the path, the current line number, the text and the line quoted
  // after decoding, so the 8-bit byte is quoted as UTF-8.
  EXPECT_EQ(r.lineMessage("not a number"), r.path() + ", line 3: not a number \"bad\xC3\xA4\"");
  // Once the lines are used up, next returns false and atEnd turns true.
  EXPECT_FALSE(r.next(line));
  EXPECT_TRUE(r.atEnd());
}

TEST_F(TextFile, MissingAndOversizedFilesAreRefusedWithTheirName) {
  const std::string missing = (dir_ / "none.txt").string();
  TextLineReader a(missing);
  EXPECT_FALSE(a.ok());
  EXPECT_NE(a.error().find(missing), std::string::npos);
  EXPECT_TRUE(a.lines().empty());

  // 101 bytes against a cap of 100 is refused, while a cap of 101 accepts the same file, so a size
  // equal to the cap is allowed.
  const std::string big = write("big.txt", std::string(101, 'x'));
  TextLineReader b(big, 100);
  EXPECT_FALSE(b.ok());
  EXPECT_NE(b.error().find(big), std::string::npos);
  EXPECT_TRUE(TextLineReader(big, 101).ok());

  // A folder exists but is not a file: it is refused as Unreadable rather than Missing.
  TextLineReader folder(dir_.string());
  EXPECT_FALSE(folder.ok());
  EXPECT_EQ(folder.fault().kind, FileErrorKind::Unreadable);
}

// A FileError converts to false on success; on success the output is replaced with every byte of
// the file, an embedded NUL included.
TEST_F(TextFile, TheWholeFileReaderChecksKindAndSizeBeforeReading) {
  std::string bytes = "left over";
  const std::string ok = write("ok.bin", std::string("a\0b", 3));
  EXPECT_FALSE(ReadFileBytes(ok, 3, bytes));
  EXPECT_EQ(bytes, std::string("a\0b", 3));

  // When the file is larger than the cap, the output is cleared and the message names the size and
  // the cap.
  const FileError big = ReadFileBytes(ok, 2, bytes);
  EXPECT_EQ(big.kind, FileErrorKind::TooLarge);
  EXPECT_TRUE(bytes.empty());
  EXPECT_EQ(big.message(), "The file " + ok + " is too large to be read (3 bytes; at most 2).");

  EXPECT_EQ(ReadFileBytes((dir_ / "none").string(), 10, bytes).kind, FileErrorKind::Missing);
  // A device that never ends is no file: refused without a byte read.
  EXPECT_EQ(ReadFileBytes("/dev/zero", 10, bytes).kind, FileErrorKind::Unreadable);

  // LineError keeps the line number and the excerpt as fields, besides putting them into the
  // message.
  const FileError line = LineError("f.txt", 4, "the value 1e39 does not fit", "4 1e39");
  EXPECT_EQ(line.message(), "f.txt, line 4: the value 1e39 does not fit \"4 1e39\"");
  EXPECT_EQ(line.line, 4u);
  EXPECT_EQ(line.excerpt, "4 1e39");
}

TEST(TextLineMessage, AHugeLineIsQuotedAsAnExcerpt) {
  // A long excerpt is cut to kMessageExcerptChars characters and followed by three dots inside the
  // quotes; with no excerpt, no quotes follow.
  const std::string m = LineMessage("f.txt", 7, "too long", std::string(10000, 'y'));
  EXPECT_EQ(m, "f.txt, line 7: too long \"" + std::string(kMessageExcerptChars, 'y') + "...\"");
  EXPECT_EQ(LineMessage("f.txt", 2, "empty line"), "f.txt, line 2: empty line");
  // FromBytes splits text held in memory the same way as a file: "a\nb" gives two lines.
  const TextLineReader r = TextLineReader::FromBytes("memory", "a\nb");
  EXPECT_EQ(r.lines(), (Lines{"a", "b"}));
}

TEST(TextHelpers, TrimIntTextUpperFileName) {
  // Trim strips blanks and control bytes such as tab, CR, LF, 0x01 and 0x1F from both ends, and
  // only blanks leave an empty string.
  EXPECT_EQ(Trim("  a b \t\r\n"), "a b");
  EXPECT_EQ(Trim("\x01x\x1F"), "x");
  EXPECT_EQ(Trim("   "), "");
  EXPECT_EQ(Trim("\xC3\xA4 "), "\xC3\xA4");  // bytes above 0x7F are text
  EXPECT_EQ(IntText(0), "0");
  EXPECT_EQ(IntText(-42), "-42");
  // The largest 64-bit value is written in full.
  EXPECT_EQ(IntText(9223372036854775807LL), "9223372036854775807");
  // Only the part after the last slash or backslash is kept and its ASCII letters upper-cased;
  // UTF-8 bytes stay as they are, and a path ending in a separator gives "".
  EXPECT_EQ(UpperFileName("/data/lang/lang_out_swe.txt"), "LANG_OUT_SWE.TXT");
  EXPECT_EQ(UpperFileName("C:\\Jyx\\proj\xC3\xA4.dat"), "PROJ\xC3\xA4.DAT");
  EXPECT_EQ(UpperFileName("name"), "NAME");
  EXPECT_EQ(UpperFileName("dir/"), "");
}

}  // namespace
}  // namespace jyx
