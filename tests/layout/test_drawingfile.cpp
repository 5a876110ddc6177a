// The drawing file: the application block's bytes, version gates and questions, the
// refusal of damaged and foreign files, and the atomic save.

#include <gtest/gtest.h>
#include <unistd.h>

#include <bit>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <tuple>

#include "layout/model/drawingfile.h"
#include "layout/model/layoutdocument.h"
#include "layout/model/layoutfiles.h"
#include "tests/support/recordingui.h"

namespace jyx::layout {
namespace {

// Reads the whole file in binary mode so the bytes can be compared exactly with what
// WriteDrawingFile returns.
std::string ReadAll(const std::filesystem::path& p) {
  std::ifstream in(p, std::ios::binary);
  std::stringstream ss;
  ss << in.rdbuf();
  return ss.str();
}

// Writes v in little-endian order over four existing bytes, low byte first, and the caller must
// keep at + 4 within the string. For example, 1004 is 0x3EC, so the bytes become EC 03 00 00.
void PutI32(std::string& s, std::size_t at, std::int32_t v) {
  for (int i = 0; i < 4; ++i)
    s[at + i] = static_cast<char>((static_cast<std::uint32_t>(v) >> (8 * i)) & 0xFF);
}

// Builds a document that reaches each part of the file: several object kinds, a zero-length drill
// line, two-line text, a non-ASCII project name, and frame, style, field and list values that
// differ from a fresh document.
TLayoutDocument SampleDocument() {
  TLayoutDocument doc;
  doc.Drawing.addDrillLine({0, 0}, {30, -40});
  doc.Drawing.addDrillLine({100, 0}, {100, 0});
  doc.Drawing.addOrigoLine({0, 50}, {200, 50});
  doc.Drawing.addRefLabel({-20, 10});
  doc.Drawing.addText({10, 10}, "line 1\nline 2");
  doc.Drawing.addSSPoint({-50, -50}, 2);
  doc.Drawing.addDimLine(ObjKind::DimV, {0, 0}, {0, 100});
  // The explicit length of 6 keeps the embedded zero byte, so picture data containing NULs must
  // survive the round trip.
  doc.Drawing.addPicture({0, 0}, 550, 440, std::string("\x89PNG\0\1", 6));
  doc.Frame.RefLogX = -20;
  doc.Frame.RefLogY = 10;
  doc.Frame.ScaleFactor = 500;
  doc.Style.EndMarkRadius = 7;
  doc.Fields.EditL = "120";
  doc.Fields.EditD = "6";
  doc.Site.ProjName = "Södra fältet";
  doc.Site.P1Lat = "59.27";
  doc.ListSettings.EditBHStartNum = 3;
  doc.ListSettings.CBTransform = true;
  return doc;
}

// Pins the written block to 109 bytes: version at offset 0, build at 15, the scale factor as a
// 4-byte float at 27, and the project name as a length byte followed by its text at 51.
TEST(DrawingFile, ApplicationBlockBytes) {
  TLayoutAppBlock b;
  b.ProjName = "Site";
  const std::string bytes = WriteAppBlock(b);
  ASSERT_EQ(bytes.size(), 109u);
  EXPECT_EQ(bytes.substr(0, 4), std::string("\xD0\x07\0\0", 4));  // 2000
  EXPECT_EQ(bytes.substr(4, 4), std::string("\x03JYX", 4));
  EXPECT_EQ(bytes.substr(15, 4), std::string("\x93\x01\0\0", 4));  // build 403
  EXPECT_EQ(bytes.substr(27, 4), std::string("\0\0\x7A\x44", 4));  // 1000.0f
  EXPECT_EQ(bytes.substr(51, 5), std::string("\x04Site", 5));
  EXPECT_EQ(bytes[108], 0);

  // A 30-character name is written with length byte 20, so names are cut to 20 characters on
  // write.
  TLayoutAppBlock long_name;
  long_name.ProjName = std::string(30, 'a');
  EXPECT_EQ(static_cast<int>(WriteAppBlock(long_name)[51]), 20);
  // VersionText prints one part per byte, most significant first. The negative case shows the sign
  // is dropped before splitting, so -0x01020304 gives 1.2.3.4.
  EXPECT_EQ(VersionText(0x01000000), "1.0.0.0");
  EXPECT_EQ(VersionText(-0x01020304), "1.2.3.4");
}

TEST(DrawingFile, RoundTripOfDrawingAndBlock) {
  TLayoutDocument doc = SampleDocument();
  std::string error;
  // MakeAppBlock reports failure through an empty result plus the error string, and it must
  // succeed for the sample.
  const auto block = MakeAppBlock(doc, error);
  ASSERT_TRUE(block) << error;
  const std::string bytes = WriteDrawingFile(doc.Drawing, *block);
  // The application block is the last 109 bytes of the file and starts with its version.
  EXPECT_EQ(bytes.substr(bytes.size() - 109, 4), std::string("\xD0\x07\0\0", 4));

  test::RecordingUi ui;
  auto read = ReadDrawingFile(bytes, ui);
  ASSERT_EQ(read.Status, ReadStatus::Ok) << read.Error;
  EXPECT_TRUE(ui.boxes.empty());  // the current version asks nothing
  // The trace must open with the file-info line and close with the done line, so a reader that
  // stopped early would show a different last entry.
  EXPECT_EQ(ui.trace.front(), "FILE INFO");
  EXPECT_EQ(ui.trace.back(), "Done reading file -----------------");
  ASSERT_EQ(read.Drawing.liveCount(), doc.Drawing.liveCount());
  // Objects are compared by index, so the reader must keep the writer's order and tags, not just
  // the count.
  for (int i = 0; i < doc.Drawing.liveCount(); ++i) {
    const TDrawObj& a = doc.Drawing.obj(i);
    const TDrawObj& b = read.Drawing.obj(i);
    EXPECT_EQ(a.kind, b.kind);
    EXPECT_EQ(std::tie(a.x1, a.y1, a.masters, a.slave, a.text, a.data, a.MyTag),
              std::tie(b.x1, b.y1, b.masters, b.slave, b.text, b.data, b.MyTag))
        << i;
  }

  TLayoutDocument other;
  // Row 5 is filled beforehand so the check below shows the block overwrites existing grid values
  // rather than only empty ones.
  other.Grid.at(5, ColLength) = "77";
  ApplyAppBlock(other, read.Block);
  EXPECT_EQ(other.Frame.RefLogX, -20);
  EXPECT_FLOAT_EQ(other.Frame.ScaleFactor, 500);
  // The scale-factor edit field is refreshed from the number, so 500 becomes the text "500".
  EXPECT_EQ(other.Fields.EditScaleFactor, "500");
  EXPECT_EQ(other.Style.EndMarkRadius, 7);
  EXPECT_EQ(other.Grid.at(5, ColLength), "120");  // every row takes the default length
  EXPECT_EQ(other.Grid.at(1156, ColD), "6");
  EXPECT_EQ(other.Site.ProjName, "Södra fältet");
  EXPECT_EQ(other.Site.P1Lat, "59.27");
  EXPECT_EQ(other.ListSettings.EditBHStartNum, 3);
  EXPECT_TRUE(other.ListSettings.CBTransform);
}

TEST(DrawingFile, VersionGatesOfTheBlock) {
  TLayoutDocument doc = SampleDocument();
  std::string error;
  std::string bytes = WriteDrawingFile(doc.Drawing, *MakeAppBlock(doc, error));
  // The block starts 109 bytes before the end, and its first four bytes are the version.
  const std::size_t block = bytes.size() - 109;
  PutI32(bytes, block, 1004);
  // The scale factor takes four bytes at offset 27, so 27 + 4 = 31 bytes remain.
  bytes.resize(block + 31);  // a 1004 block ends after the scale factor
  test::RecordingUi ui;
  auto read = ReadDrawingFile(bytes, ui);
  ASSERT_EQ(read.Status, ReadStatus::Ok) << read.Error;
  TLayoutDocument other;
  // The radius is set before applying so the test can see that a 1004 block, which carries none,
  // leaves it at 12.
  other.Style.EndMarkRadius = 12;
  ApplyAppBlock(other, read.Block);
  EXPECT_EQ(other.Frame.RefLogY, 10);
  EXPECT_FLOAT_EQ(other.Frame.ScaleFactor, 500);
  EXPECT_EQ(other.Style.EndMarkRadius, 12);
  EXPECT_EQ(other.Fields.EditL, "100");
  EXPECT_EQ(other.Site.ProjName, "Project");

  // A radius of 0 keeps the current end-mark size.
  TLayoutAppBlock b;
  b.EndMarkRadius = 0;
  // The pen width is taken from the same block, so only the zero radius is skipped, not the whole
  // style.
  b.DrillPenWidth = 9;
  ApplyAppBlock(other, b);
  EXPECT_EQ(other.Style.EndMarkRadius, 12);
  EXPECT_EQ(other.Style.DrillPenWidth, 9);
}

TEST(DrawingFile, VersionQuestions) {
  TLayoutDocument doc = SampleDocument();
  std::string error;
  const std::string good = WriteDrawingFile(doc.Drawing, *MakeAppBlock(doc, error));
  struct Case {
    std::uint32_t version;
    const char* start;  // start of the question, "" for none
  };
  const Case cases[] = {
      {0x4001, "This file is saved with an old beta version"},
      {0x00050000, "This file is saved with an old version (0.5.0.0)"},
      {0x01000001, "This file is saved with a newer version (1.0.0.1)"},
      {0x01000000, ""},
  };
  for (const Case& c : cases) {
    std::string bytes = good;
    // The creator's version is the int at file offset 8. The first four bytes stay as written, so
    // the file is still recognised.
    PutI32(bytes, 8, static_cast<std::int32_t>(c.version));
    // Each question is answered both ways: Yes reads on, and Cancel ends with Cancelled.
    for (MsgAnswer answer : {MsgAnswer::Yes, MsgAnswer::Cancel}) {
      test::RecordingUi ui;
      ui.answers = {answer};
      const auto read = ReadDrawingFile(bytes, ui);
      if (*c.start == 0) {
        EXPECT_TRUE(ui.boxes.empty());
        EXPECT_EQ(read.Status, ReadStatus::Ok);
        continue;
      }
      ASSERT_EQ(ui.boxes.size(), 1u) << c.version;
      // rfind with position 0 matches only at the start, so this checks that the question begins
      // with the expected words.
      EXPECT_EQ(ui.boxes[0].text.rfind(c.start, 0), 0u) << ui.boxes[0].text;
      EXPECT_EQ(ui.boxes[0].buttons, MsgButtons::YesCancel);
      EXPECT_EQ(read.Status, answer == MsgAnswer::Yes ? ReadStatus::Ok : ReadStatus::Cancelled);
    }
  }
}

TEST(DrawingFile, DamagedAndForeignFilesAreRefused) {
  TLayoutDocument doc = SampleDocument();
  std::string error;
  const std::string good = WriteDrawingFile(doc.Drawing, *MakeAppBlock(doc, error));
  // Every truncation is refused, never read past the end.
  for (std::size_t n = 0; n < good.size(); ++n) {
    test::RecordingUi ui;
    EXPECT_EQ(ReadDrawingFile(std::string_view(good).substr(0, n), ui).Status, ReadStatus::Damaged)
        << n;
  }
  test::RecordingUi ui;
  std::string foreign = good;
  // 12345 in the first four bytes makes the file unrecognised, and that is reported as Damaged,
  // the same status as truncation.
  PutI32(foreign, 0, 12345);
  EXPECT_EQ(ReadDrawingFile(foreign, ui).Status, ReadStatus::Damaged);

  // Lengths and counts larger than what remains.
  std::string bad = good;
  PutI32(bad, 16, 0x7FFFFFFF);  // creator map byte count
  EXPECT_EQ(ReadDrawingFile(bad, ui).Status, ReadStatus::Damaged);
  // The object list follows the 4-byte creator-map count at offset 16 and the map itself. The cast
  // reads only the low byte of that count, which equals the full count while it is below 256.
  const std::size_t objects =
      16 + 4 + static_cast<std::size_t>(static_cast<unsigned char>(good[16]));
  bad = good;
  // An object count of 0x10000000 cannot fit in the bytes that remain.
  PutI32(bad, objects, 0x10000000);
  EXPECT_EQ(ReadDrawingFile(bad, ui).Status, ReadStatus::Damaged);
  bad = good;
  PutI32(bad, objects + 4, 99);  // the first object's kind
  EXPECT_EQ(ReadDrawingFile(bad, ui).Status, ReadStatus::Damaged);
  bad = good;
  // The text length sits nine 4-byte fields after the start of the kind.
  PutI32(bad, objects + 4 + 4 * 9, 1 << 30);  // the first object's text length
  EXPECT_EQ(ReadDrawingFile(bad, ui).Status, ReadStatus::Damaged);

  // A project-name length above 20 is clamped.
  std::string longName = good;
  // Offset 51 of the block is the name's length byte. 200 asks for more than the 20 allowed, and
  // the read must still succeed.
  longName[good.size() - 109 + 51] = static_cast<char>(200);
  const auto read = ReadDrawingFile(longName, ui);
  ASSERT_EQ(read.Status, ReadStatus::Ok);
  EXPECT_LE(read.Block.ProjName.size(), 40u);
}

TEST(DrawingFile, MoreBoreholesThanTheLimitAreRefused) {
  TDrawing d;
  // Exactly MaxBoreholes drill lines must read as Ok, so the limit itself is allowed.
  for (int i = 0; i < MaxBoreholes; ++i) d.addDrillLine({i, 0}, {i, 0});
  test::RecordingUi ui;
  EXPECT_EQ(ReadDrawingFile(WriteDrawingFile(d, TLayoutAppBlock{}), ui).Status, ReadStatus::Ok);
  // One more borehole, appended past the editor's own check.
  TDrawObj mark;
  mark.kind = ObjKind::EndMark;
  // appendRaw skips the checks of addDrillLine, which lets the test build one line over the limit
  // from two end marks used as its masters.
  const std::int32_t m1 = d.appendRaw(mark), m2 = d.appendRaw(mark);
  TDrawObj line;
  line.kind = ObjKind::DrillLine;
  line.masters = {m1, m2};
  d.appendRaw(line);
  const std::string big = WriteDrawingFile(d, TLayoutAppBlock{});
  const auto read = ReadDrawingFile(big, ui);
  EXPECT_EQ(read.Status, ReadStatus::Damaged);
  EXPECT_NE(read.Error.find("1156"), std::string::npos) << read.Error;
}

void PutF32(std::string& s, std::size_t at, float v) {
  // bit_cast keeps the float's bit pattern, which is then stored in the same little-endian order
  // as the integers.
  PutI32(s, at, std::bit_cast<std::int32_t>(v));
}

void PutF64(std::string& s, std::size_t at, double v) {
  // Doubles use the same little-endian order over eight bytes.
  const auto u = std::bit_cast<std::uint64_t>(v);
  for (int i = 0; i < 8; ++i) s[at + i] = static_cast<char>((u >> (8 * i)) & 0xFF);
}

// A scale factor that would give coordinates of ±inf, and a site off the earth, are
// refused with the value named; the ends of the ranges are read.
TEST(DrawingFile, ScaleFactorAndSiteOutsideTheirRangesAreRefused) {
  TLayoutDocument doc = SampleDocument();
  std::string error;
  const std::string good = WriteDrawingFile(doc.Drawing, *MakeAppBlock(doc, error));
  const std::size_t block = good.size() - AppBlockSize;
  // Offset 27 is the float scale factor; 72, 80, 88 and 96 are the doubles for latitude and
  // longitude of p1 and p2. The last three cases are range ends that must be read, so both bounds
  // are inclusive.
  const struct {
    std::size_t at;
    bool f32;
    double value;
    const char* says;  // empty: read
  } cases[] = {
      {27, true, 1e37, "The scale factor 1e+37 lies outside 0.01 to 1000000"},
      {27, true, 0, "The scale factor 0 lies outside"},
      {72, false, 1e299, "Latitude of p1: 1e+299 is outside -90 to 90 degrees."},
      {80, false, -180.5, "Longitude of p1: -180.5 is outside -180 to 180 degrees."},
      {88, false, std::nan(""), "Latitude of p2: nan is outside"},
      {96, false, 181, "Longitude of p2: 181 is outside"},
      {27, true, 1e6, ""},
      {72, false, -90, ""},
      {96, false, 180, ""},
  };
  for (const auto& c : cases) {
    std::string bytes = good;
    // 1e37 still fits in a float, so its refusal comes from the range check and not from an
    // overflow while writing.
    if (c.f32)
      PutF32(bytes, block + c.at, static_cast<float>(c.value));
    else
      PutF64(bytes, block + c.at, c.value);
    test::RecordingUi ui;
    const auto read = ReadDrawingFile(bytes, ui);
    if (*c.says == '\0') {
      EXPECT_EQ(read.Status, ReadStatus::Ok) << read.Error;
      continue;
    }
    EXPECT_EQ(read.Status, ReadStatus::Damaged) << c.says;
    EXPECT_NE(read.Error.find(c.says), std::string::npos) << read.Error;
    // A refused block also leaves the drawing empty, so nothing from the file reaches the caller.
    EXPECT_TRUE(read.Drawing.empty());
  }
  // Nor is such a site saved.
  doc.Site.P2Lat = "91";
  // The same latitude check runs when saving, here on the text field "91".
  EXPECT_FALSE(MakeAppBlock(doc, error));
  EXPECT_EQ(error, "Latitude of p2: 91 is outside -90 to 90 degrees.");
}

// "Set length:" and "Set D:" of a drawing file are given to every borehole: the rules of
// the raw-list import hold for them (a length of 0 once reached the pressure drop, and
// D = -5 was kept).
TEST(DrawingFile, SetLengthAndSetDFollowTheImportRules) {
  TLayoutDocument doc = SampleDocument();
  std::string error;
  const std::string good = WriteDrawingFile(doc.Drawing, *MakeAppBlock(doc, error));
  const std::size_t block = good.size() - AppBlockSize;
  // Offsets 43 and 47 hold "Set length:" and "Set D:" as int32. The passing cases mark the limits:
  // a length of at least 1 and a D of at least 0.
  const struct {
    std::size_t at;
    std::int32_t value;
    const char* says;  // empty: read
  } cases[] = {
      {43, 0, "The length 0 of \"Set length:\" must be above 0 m."},
      {43, -20, "The length -20 of \"Set length:\" must be above 0 m."},
      {47, -5, "D -5 of \"Set D:\" must not be negative."},
      {43, 1, ""},
      {47, 0, ""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.value);
    std::string bytes = good;
    PutI32(bytes, block + c.at, c.value);
    test::RecordingUi ui;
    const auto read = ReadDrawingFile(bytes, ui);
    if (*c.says == '\0') {
      ASSERT_EQ(read.Status, ReadStatus::Ok) << read.Error;
      // On success the raw value is kept, and the offset chooses which field to check.
      EXPECT_EQ(c.at == 43 ? read.Block.DefaultLength : read.Block.DefaultD, c.value);
      continue;
    }
    EXPECT_EQ(read.Status, ReadStatus::Damaged);
    EXPECT_NE(read.Error.find(c.says), std::string::npos) << read.Error;
    EXPECT_TRUE(read.Drawing.empty());
  }
  // Nor is such a value saved.
  doc.Fields.EditL = "0";
  // The check also runs on save, with an error text identical to the reader's.
  EXPECT_FALSE(MakeAppBlock(doc, error));
  EXPECT_EQ(error, "The length 0 of \"Set length:\" must be above 0 m.");
  doc.Fields.EditL = "100";
  doc.Fields.EditD = "-5";
  EXPECT_FALSE(MakeAppBlock(doc, error));
  EXPECT_EQ(error, "D -5 of \"Set D:\" must not be negative.");
}

// Every file of the editor is refused when it is larger than its cap, before it is read.
TEST(LayoutFiles, ReadingIsCapped) {
  // The pid in the name keeps concurrent runs apart, and remove_all clears anything left by an
  // earlier aborted run.
  const auto dir = std::filesystem::temp_directory_path() /
                   ("jyx_layout_cap_test_" + std::to_string(::getpid()));
  std::filesystem::remove_all(dir);
  std::filesystem::create_directories(dir);
  const std::string small = (dir / "small.txt").string();
  { std::ofstream(small, std::ios::binary) << "100 5 0\n 0 0 0\n"; }
  std::string error;
  // The content is 15 bytes (8 for the first line, 7 for the second), so a cap of 15 reads it and
  // a cap of 14 refuses it: the cap is inclusive.
  EXPECT_EQ(ReadFileCapped(small, 15, "a borehole list", error), "100 5 0\n 0 0 0\n");
  EXPECT_FALSE(ReadFileCapped(small, 14, "a borehole list", error));
  EXPECT_EQ(error, "The file " + small +
                       " is too large to be read as a borehole list (more than 14 bytes).");
  // A large file (sparse: nothing is written) is refused by its size.
  const std::string big = (dir / "BIG.CAD").string();
  { std::ofstream(big, std::ios::binary); }
  // resize_file extends the file without writing data, so the refusal must come from the size
  // alone.
  std::filesystem::resize_file(big, MaxDrawingFileBytes + 1);
  EXPECT_FALSE(ReadFileCapped(big, MaxDrawingFileBytes, "a drawing", error));
  EXPECT_EQ(error, "The file " + big + " is too large to be read as a drawing (more than 64 MB).");
  EXPECT_FALSE(ReadFileCapped((dir / "none").string(), 10, "a drawing", error));
  EXPECT_NE(error.find("does not exist"), std::string::npos);
  // The folder itself must fail with its own message rather than read as an empty file.
  EXPECT_FALSE(ReadFileCapped(dir.string(), 10, "a drawing", error));  // a folder
  EXPECT_NE(error.find("not a regular file"), std::string::npos);
  std::filesystem::remove_all(dir);
}

TEST(DrawingFile, SaveIsAtomicAndNamesEndInCad) {
  // DrawingSavePath adds .CAD unless the name already ends in .cad in any letter case; another
  // extension such as .txt is kept and .CAD is appended.
  EXPECT_EQ(DrawingSavePath("/x/Site b"), "/x/Site b.CAD");
  EXPECT_EQ(DrawingSavePath("/x/Site b.cad"), "/x/Site b.cad");
  EXPECT_EQ(DrawingSavePath("/x/a.txt"), "/x/a.txt.CAD");
  // RecentEntryFile drops the leading number and the space of a recent-list entry.
  EXPECT_EQ(RecentEntryFile("3 /x/A.CAD"), "/x/A.CAD");
  // The title upper-cases the file name and pads it with spaces, while an empty path gives only
  // the prefix.
  EXPECT_EQ(DrawingTitle("/fields/Site b.cad"), "BH map     SITE B.CAD      ");
  EXPECT_EQ(DrawingTitle(""), "BH map ");

  const auto dir = std::filesystem::temp_directory_path() /
                   ("jyx_layout_save_test_" + std::to_string(::getpid()));
  std::filesystem::remove_all(dir);
  std::filesystem::create_directories(dir);
  TLayoutDocument doc = SampleDocument();
  std::string error;
  const auto block = *MakeAppBlock(doc, error);
  const auto path = (dir / "Site b.cad").string();
  ASSERT_EQ(SaveDrawingFile(path, doc.Drawing, block), "");
  const std::string first = ReadAll(path);
  // The saved bytes must equal WriteDrawingFile's output exactly.
  EXPECT_EQ(first, WriteDrawingFile(doc.Drawing, block));
  // A save that cannot complete leaves what was there and no temporary file.
  const auto blocked = dir / "blocked.CAD";
  // A non-empty folder at the target path makes the save fail, and the folder with its content
  // must survive.
  std::filesystem::create_directories(blocked / "inside");
  EXPECT_NE(SaveDrawingFile(blocked.string(), doc.Drawing, block), "");
  EXPECT_TRUE(std::filesystem::is_directory(blocked / "inside"));
  // With only read and execute for the owner, no new file, such as a temporary one, can be created
  // in the folder.
  std::filesystem::permissions(
      dir, std::filesystem::perms::owner_read | std::filesystem::perms::owner_exec);
  doc.Drawing.addText({0, 0}, "more");
  const std::string failed = SaveDrawingFile(path, doc.Drawing, block);
  // Permissions are restored before the checks, so a failing expectation cannot leave behind a
  // folder that remove_all cannot clear.
  std::filesystem::permissions(dir, std::filesystem::perms::owner_all);
  if (::geteuid() != 0) {  // the superuser writes into read-only folders
    EXPECT_NE(failed, "");
    EXPECT_EQ(ReadAll(path), first);
  }
  // Only the two expected names may remain, so a temporary file left by either failed save fails
  // here.
  for (const auto& e : std::filesystem::directory_iterator(dir))
    EXPECT_TRUE(e.path().filename() == "Site b.cad" || e.path().filename() == "blocked.CAD")
        << e.path();
  std::filesystem::remove_all(dir);

  // Fields that are not numbers stop the save before anything is written.
  doc.Fields.EditL = "12x";
  EXPECT_FALSE(MakeAppBlock(doc, error));
  EXPECT_NE(error.find("12x"), std::string::npos);
}

}  // namespace
}  // namespace jyx::layout
