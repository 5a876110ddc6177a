/*
 * Tests language files: the reader decodes raw bytes into UTF-8 lines and works out their
 * encoding, the writer turns lines back into UTF-16 little-endian with a mark, and the tables get
 * those lines. A LanguageChoice fixture then picks languages through a DocumentState, and Recorder
 * hooks count the window refreshes each choice sets off. The last tests check how chart-list
 * entries map to chart-pack names and the labels MySetLang gives. Files go into a fresh temporary
 * directory that TempDir removes when it is destroyed.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "document/documentstate.h"
#include "document/languagechoice.h"
#include "engine/langfile.h"
#include "tests/support/recordingui.h"

namespace jyx {
namespace {

namespace fs = std::filesystem;
using Lines = std::vector<std::string>;

// UTF-16 bytes of ASCII text, little- or big-endian, without a mark.
std::string U16(const std::string& ascii, bool big = false) {
  // Each input byte becomes one 16-bit unit with a zero high byte, so "ab" gives 61 00 62 00
  // little-endian and 00 61 00 62 big-endian; only codes below 256 come out as their own UTF-16
  // units.
  std::string out;
  for (char c : ascii) {
    if (big) out += '\0';
    out += c;
    if (!big) out += '\0';
  }
  return out;
}

class TempDir {
 public:
  TempDir() {
    // mkdtemp fills in the six X's in place, which is why the string's writable buffer is passed;
    // path_ is set only when the directory was made.
    std::string t = (fs::temp_directory_path() / "jyx_lang_XXXXXX").string();
    if (mkdtemp(t.data())) path_ = t;
  }
  ~TempDir() {
    std::error_code ec;
    // The error_code overload keeps a failed removal from throwing out of the destructor.
    fs::remove_all(path_, ec);
  }
  // Returns a plain string joined with "/", so d / "x.txt" can go straight to Write and the
  // readers.
  std::string operator/(const std::string& name) const { return path_ + "/" + name; }
  // Ends with a slash, the form given to LangDir and FindFileNoCase as the directory.
  std::string dir() const { return path_ + "/"; }

 private:
  std::string path_;
};

void makeDirs(const std::string& path) { fs::create_directories(path); }

void Write(const std::string& path, const std::string& bytes) {
  // Binary mode stops newline translation from changing the bytes; the temporary stream is flushed
  // and closed at the end of the statement.
  std::ofstream(path, std::ios::binary) << bytes;
}

TEST(LanguageFileReader, ByteOrderMarksAndEncodings) {
  // Mixes CR LF, LF and a lone CR and has no final line end, so each kind of line end must split
  // and the last line must still count.
  const std::string text = "JAN\r\nFEB\nMAR\rAPR";
  const Lines want{"JAN", "FEB", "MAR", "APR"};
  const struct {
    std::string bytes;
    LangEncoding enc;
  } cases[] = {
      {"\xFF\xFE" + U16(text), LangEncoding::Utf16LE},
      {std::string("\xFE\xFF") + U16(text, true), LangEncoding::Utf16BE},
      {U16(text), LangEncoding::Utf16LENoMark},     // no mark, first character a letter
      {"\xEF\xBB\xBF" + text, LangEncoding::Utf8},  // UTF-8 with its mark
      {text, LangEncoding::Utf8NoMark},             // valid UTF-8, no zero byte
  };
  // Every case must give the same four lines, report its own encoding and be clean.
  for (const auto& c : cases) {
    const LangText t = DecodeLanguageText(c.bytes);
    EXPECT_EQ(t.lines, want);
    EXPECT_EQ(t.encoding, c.enc);
    EXPECT_TRUE(t.clean);
  }
}

TEST(LanguageFileReader, Utf8AndUtf16GiveTheSameNonAsciiText) {
  // "Värme" (Swedish): ä is U+00E4, C3 A4 in UTF-8.
  const std::string utf8 = "V\xC3\xA4rme\r\nk\xC3\xB6ld";
  static const char kUtf16[] =
      "\xFF\xFE"
      "V\0\xE4\0r\0m\0e\0\r\0\n\0k\0\xF6\0l\0d\0";
  // The literal holds zero bytes, so the length comes from sizeof, less one for the terminating
  // NUL the literal adds.
  const std::string utf16(kUtf16, sizeof kUtf16 - 1);
  const Lines want{"V\xC3\xA4rme", "k\xC3\xB6ld"};
  EXPECT_EQ(DecodeLanguageText(utf8).lines, want);
  EXPECT_EQ(DecodeLanguageText("\xEF\xBB\xBF" + utf8).lines, want);
  // The UTF-16 units for ä and ö come out as their two-byte UTF-8 forms, so lines are UTF-8
  // whatever the file's encoding.
  EXPECT_EQ(DecodeLanguageText(std::string(utf16.data(), utf16.size())).lines, want);
}

TEST(LanguageFileReader, NulEndsTheTextAndAStrayByteAfterAMarkIsIgnored) {
  // The zero unit after "ab" ends the text, so "cd" is dropped and the result is still clean.
  const std::string withNul = "\xFF\xFE" + U16("ab") + std::string(2, '\0') + U16("cd");
  EXPECT_EQ(DecodeLanguageText(withNul).lines, Lines{"ab"});
  EXPECT_TRUE(DecodeLanguageText(withNul).clean);

  // With a mark, the mark decides: the text is read, the stray last byte ignored and
  // noted (little-endian and big-endian alike).
  const LangText odd = DecodeLanguageText("\xFF\xFE" + U16("ab") + "c");
  EXPECT_EQ(odd.lines, Lines{"ab"});
  EXPECT_TRUE(odd.clean);
  EXPECT_TRUE(odd.strayLastByte);
  // The length is given because the literal holds zeros: a two-byte mark, two big-endian units and
  // one stray byte, seven in all.
  const LangText oddBe = DecodeLanguageText(std::string("\xFE\xFF\0a\0b\x01", 7));
  EXPECT_EQ(oddBe.lines, Lines{"ab"});
  EXPECT_TRUE(oddBe.clean);
  EXPECT_TRUE(oddBe.strayLastByte);
  EXPECT_FALSE(DecodeLanguageText("\xFF\xFE" + U16("ab")).strayLastByte);
  // Without a mark an odd count is one more sign of an 8-bit file.
  const LangText oddNoMark = DecodeLanguageText(U16("ab") + std::string("\xE4"));
  EXPECT_FALSE(oddNoMark.clean);
  EXPECT_FALSE(oddNoMark.strayLastByte);

  // An unpaired high surrogate.
  const LangText sur =
      DecodeLanguageText(std::string("\xFF\xFE"
                                     "a\0\x00\xD8"
                                     "b\0",
                                     8));
  // Bytes 00 D8 make unit 0xD800, a high surrogate that 'b' does not pair with, so it becomes EF
  // BF BD (U+FFFD in UTF-8) and clean turns false.
  EXPECT_EQ(sur.lines, Lines{"a\xEF\xBF\xBD"
                             "b"});
  EXPECT_FALSE(sur.clean);
}

TEST(LanguageFileReader, An8BitFileIsFlaggedAsNotClean) {
  // 8-bit text is neither UTF-8 nor UTF-16: read as UTF-16 it is noise, and the editor
  // must not overwrite it without asking, whether its size is odd or even.
  for (const std::string bytes : {"F\xE4lt\r\nA\r\n", "Arkiv\r\nNy\r\n\xD6ppna"}) {
    // Both strings hold a byte that is not valid UTF-8; they fall back to unmarked UTF-16LE but
    // are flagged. The first is 9 bytes (odd), the second 16 (even), which covers both sizes.
    const LangText t = DecodeLanguageText(bytes);
    EXPECT_EQ(t.encoding, LangEncoding::Utf16LENoMark) << bytes;
    EXPECT_FALSE(t.clean) << bytes;
  }
  // The same text as UTF-16 without a mark is taken as it is.
  const LangText u =
      DecodeLanguageText(U16("Arkiv\r\nNy\r\n") + std::string("\xD6\0", 2) + U16("ppna"));
  // With real UTF-16 units the bytes D6 00 make one unit that comes out as C3 96, and every unit
  // decodes, so the text is clean.
  EXPECT_EQ(u.lines, (Lines{"Arkiv", "Ny", "\xC3\x96ppna"}));
  EXPECT_TRUE(u.clean);
}

TEST(LanguageFileReader, TrailingLineEndMakesNoExtraLine) {
  // A final line end adds no empty line, inner empty lines stay, spaces are not trimmed, and empty
  // input gives no lines at all.
  EXPECT_EQ(SplitLines("a\r\n\r\nb\r\n"), (Lines{"a", "", "b"}));
  EXPECT_EQ(SplitLines(" a \n"), Lines{" a "});
  EXPECT_TRUE(SplitLines("").empty());
}

TEST(LanguageFileReader, FilesOverOneMegabyteAreRefused) {
  TempDir d;
  // The two-byte mark plus kMaxLanguageFileBytes bytes puts the file two bytes over the limit; the
  // message must name the file and the "1 MB" limit, and a missing file must fail too.
  Write(d / "big.txt", "\xFF\xFE" + std::string(kMaxLanguageFileBytes, 'a'));
  const LangFileRead r = ReadLanguageFile(d / "big.txt");
  EXPECT_FALSE(r.ok);
  EXPECT_NE(r.message.find("big.txt"), std::string::npos);
  EXPECT_NE(r.message.find("1 MB"), std::string::npos);
  EXPECT_FALSE(ReadLanguageFile(d / "missing.txt").ok);
}

TEST(LanguageFileWriter, WritesUtf16LeWithMarkAndCrLfBetweenLines) {
  // Sixteen bytes: the two-byte mark plus seven units (a, CR, LF, b, CR, LF, c) of two bytes each;
  // no line end follows the last line.
  const std::string want(
      "\xFF\xFE"
      "a\0\r\0\n\0b\0\r\0\n\0c\0",
      16);
  EXPECT_EQ(EncodeLanguageText({"a", "b", "c"}), want);
  // An empty list still writes the mark, so an empty file can be told from a failed write.
  EXPECT_EQ(EncodeLanguageText({}), "\xFF\xFE");
  // Characters below code 9 become blanks; a character beyond the BMP a surrogate pair.
  EXPECT_EQ(EncodeLanguageText({std::string("\x01\t", 2)}), std::string("\xFF\xFE \0\t\0", 6));
  // A four-byte UTF-8 character beyond the BMP becomes two units, a high surrogate then a low one,
  // each low byte first.
  EXPECT_EQ(EncodeLanguageText({"\xF0\x9F\x98\x80"}), std::string("\xFF\xFE\x3D\xD8\x00\xDE", 6));
  const Lines lines{" Blank ", "", "V\xC3\xA4rme", "\xF0\x9F\x98\x80"};
  // The round trip must keep spaces, empty lines, two-byte and four-byte characters unchanged.
  EXPECT_EQ(DecodeLanguageText(EncodeLanguageText(lines)).lines, lines);
}

// Gives a table set with all three built-in English tables loaded, the starting point of the table
// tests.
std::unique_ptr<TTextTables> Defaults() {
  auto t = std::make_unique<TTextTables>();
  LoadDefaultLangOut(*t);
  LoadDefaultLangMenu(*t);
  LoadDefaultLangIn(*t);
  return t;
}

TEST(LanguageTables, OutputLinesMonthsAndEmptyLines) {
  auto t = Defaults();
  Lines out{"JAN", "FEB", "",    "APR", "MAJ",        "JUN", "JUL", "AUG",
            "SEP", "OKT", "NOV", "DEC", " Indatafil", ""};  // line 13 output text 1, line 14 (text
                                                            // 2) empty
  ApplyLanguageLines(*t, LangKind::Out, out);
  EXPECT_EQ(t->MonthName[3], "");  // an empty month line is taken
  EXPECT_EQ(t->MonthName[5], "MAJ");
  EXPECT_EQ(t->LangOut[1], " Indatafil");
  EXPECT_EQ(t->LangOut[2], " This output file");  // empty: the English default stays
  EXPECT_EQ(t->LangOut[148], "*** CAUTION! SOLUTION HAS WARNINGS! ***");

  // A file of fewer than 12 lines leaves the later months empty.
  ApplyLanguageLines(*t, LangKind::Out, {"J1", "F2"});
  // After this shorter file the months it lacks are empty, while output text 1 is back to its
  // English default, not the " Indatafil" of the earlier load.
  EXPECT_EQ(t->MonthName[2], "F2");
  EXPECT_EQ(t->MonthName[3], "");
  EXPECT_EQ(t->MonthName[12], "");
  EXPECT_EQ(t->LangOut[1], " Input file");
}

TEST(LanguageTables, LinesBeyondTheTableAreIgnoredAndEntriesAboveTheDefaultsKept) {
  auto t = Defaults();
  Lines menu(120, "");
  menu[0] = "Arkiv";
  menu[99] = "M100";
  menu[100] = "beyond";  // line 101
  ApplyLanguageLines(*t, LangKind::Menu, menu);
  EXPECT_EQ(t->LangMenu[1], "Arkiv");
  EXPECT_EQ(t->LangMenu[2], "New");
  EXPECT_EQ(t->LangMenu[100], "M100");
  // Back to English without emptying: text 100 keeps what the file put there.
  LoadDefaultLang(*t, LangKind::Menu);
  EXPECT_EQ(t->LangMenu[1], "File");
  EXPECT_EQ(t->LangMenu[100], "M100");
  // Loading a file empties the table first.
  ApplyLanguageLines(*t, LangKind::Menu, {"Arkiv"});
  EXPECT_EQ(t->LangMenu[100], "");
}

TEST(LanguageTables, ReferenceLinesHoldTheDefaultsLineForLine) {
  const auto d = Defaults();
  const Lines out = LanguageLinesOf(*d, LangKind::Out);
  // Twelve month lines plus one line per output text; texts are numbered from 1, so End - 1 of
  // them, and text 148 sits at index 12 + 147.
  ASSERT_EQ(out.size(), 12u + static_cast<int>(Text::End) - 1);
  EXPECT_EQ(out[0], "JAN");
  EXPECT_EQ(out[12], " Input file");  // line 13: output text 1
  EXPECT_EQ(out[12 + 147], "*** CAUTION! SOLUTION HAS WARNINGS! ***");
  EXPECT_EQ(LanguageLinesOf(*d, LangKind::Menu).size(), static_cast<int>(MenuText::End) - 1u);
  EXPECT_EQ(LanguageLinesOf(*d, LangKind::In).size(), static_cast<int>(InText::End) - 1u);
  for (LangKind k : {LangKind::Out, LangKind::Menu, LangKind::In}) {
    const Lines lines = LanguageLinesOf(*d, k);
    // Each kind's reference lines must survive encoding and decoding unchanged.
    EXPECT_EQ(DecodeLanguageText(EncodeLanguageText(lines)).lines, lines);
  }
}

// The language choice ------------------------------------------------------------------

struct Recorder {
  // Counts of each hook call; chart records the bool passed to each chart-language call in order.
  int menu = 0, in = 0, reopen = 0, top = 0, buttons = 0;
  std::vector<bool> chart;
  // The lambdas capture this, so they are good only while the Recorder lives; the fixture holds it
  // for the whole test.
  LanguageHooks hooks() {
    LanguageHooks h;
    h.applyMenuTexts = [this] { ++menu; };
    h.applyInputTexts = [this] { ++in; };
    h.applyChartLanguage = [this](bool sel) { chart.push_back(sel); };
    h.reopenResultWindows = [this] { ++reopen; };
    h.setTopWindows = [this] { ++top; };
    h.updateLanguageButtons = [this] { ++buttons; };
    return h;
  }
};

class LanguageChoice : public ::testing::Test {
 protected:
  void SetUp() override {
    // ui and LangDir are set first, then the English tables, then the Swedish files; tests call
    // TrySetLang only after this.
    s_ = std::make_unique<DocumentState>();
    s_->ui = &ui_;
    s_->env.text.LangDir = dir_.dir();
    LoadDefaultLangOut(s_->env.text);
    LoadDefaultLangMenu(s_->env.text);
    LoadDefaultLangIn(s_->env.text);
    // Swedish files, the names in mixed case.
    Write(dir_ / "Lang_menu_swe.txt", EncodeLanguageText({"Arkiv", "Ny"}));
    Write(dir_ / "LANG_IN_Swe.TXT", EncodeLanguageText({"V\xC3\xA4rmeledning"}));
    // Fourteen empty lines except index 12, so the months come out empty and only output text 1 is
    // set.
    Lines out(14, "");
    out[12] = " Indatafil";
    Write(dir_ / "lang_out_swe.txt", EncodeLanguageText(out));
  }
  // Index of name in ChartLanguages, or -1 when it is absent.
  int chartIndex(const std::string& name) const {
    const auto& l = s_->win.LangForm.ChartLanguages;
    for (std::size_t i = 0; i < l.size(); ++i)
      if (l[i] == name) return static_cast<int>(i);
    return -1;
  }

  TempDir dir_;
  test::RecordingUi ui_;
  std::unique_ptr<DocumentState> s_;
  Recorder rec_;
};

TEST_F(LanguageChoice, SwedishLoadsTheSweFilesAndTheChartLanguage) {
  // "Swedish" sets group 1, finds the three files whatever their case, keeps English for menu
  // entries the file lacks ("Open..."), calls each refresh hook once and shows no message box.
  TrySetLang(LanguageContextOf(*s_), "Swedish", rec_.hooks());
  const TLangFormState& L = s_->win.LangForm;
  EXPECT_EQ(L.LangGroup, 1);
  EXPECT_EQ(UpperFileName(L.LangMenuFile), "LANG_MENU_SWE.TXT");
  EXPECT_EQ(UpperFileName(L.LangInFile), "LANG_IN_SWE.TXT");
  EXPECT_EQ(UpperFileName(L.LangOutFile), "LANG_OUT_SWE.TXT");
  EXPECT_EQ(s_->env.text.LangMenu[1], "Arkiv");
  EXPECT_EQ(s_->env.text.LangMenu[3], "Open...");
  EXPECT_EQ(s_->env.text.LangIn[1], "V\xC3\xA4rmeledning");
  EXPECT_EQ(s_->env.text.LangOut[1], " Indatafil");
  EXPECT_EQ(s_->env.text.MonthName[1], "");  // the file's month lines are empty
  EXPECT_EQ(L.ChartLangIndex, chartIndex("Swedish"));
  EXPECT_EQ(ChartLanguageLabel(L), "(Swedish)");
  EXPECT_EQ(rec_.menu, 1);
  EXPECT_EQ(rec_.in, 1);
  EXPECT_EQ(rec_.reopen, 1);
  EXPECT_EQ(rec_.buttons, 1);
  EXPECT_TRUE(ui_.boxes.empty());

  // "English" and "EN" give the built-in texts back.
  for (const char* name : {"English", "EN"}) {
    // Swedish is loaded first on each round, so the switch back to English is tested from a loaded
    // state.
    TrySetLang(LanguageContextOf(*s_), "Swedish", rec_.hooks());
    TrySetLang(LanguageContextOf(*s_), name, rec_.hooks());
    EXPECT_EQ(L.LangGroup, 0) << name;
    EXPECT_EQ(s_->env.text.LangMenu[1], "File") << name;
    EXPECT_EQ(s_->env.text.LangIn[1], "Thermal conductivity") << name;
    EXPECT_EQ(s_->env.text.MonthName[1], "JAN") << name;
    EXPECT_FALSE(rec_.chart.back()) << name;  // the chart's own English
  }
}

TEST_F(LanguageChoice, AThreeLetterCodeIsEnoughAndTwoLettersMeanEnglish) {
  // A lower-case three-letter code finds the files; the two-letter "SV" is taken as English.
  TrySetLang(LanguageContextOf(*s_), "swe", rec_.hooks());
  EXPECT_EQ(s_->win.LangForm.LangGroup, 1);
  EXPECT_EQ(s_->env.text.LangMenu[1], "Arkiv");
  TrySetLang(LanguageContextOf(*s_), "SV", rec_.hooks());
  EXPECT_EQ(s_->win.LangForm.LangGroup, 0);
  EXPECT_EQ(s_->env.text.LangMenu[1], "File");
}

TEST_F(LanguageChoice, ANameWithoutFilesChangesOnlyTheChartLanguage) {
  // With no Afrikaans files the group and the tables stay English and no refresh runs, but the
  // chart index moves.
  TrySetLang(LanguageContextOf(*s_), "Afrikaans", rec_.hooks());
  EXPECT_EQ(s_->win.LangForm.LangGroup, 0);
  EXPECT_EQ(s_->env.text.LangMenu[1], "File");
  EXPECT_EQ(s_->win.LangForm.ChartLangIndex, chartIndex("Afrikaans"));
  EXPECT_EQ(rec_.menu, 0);
  EXPECT_EQ(rec_.reopen, 0);
}

TEST_F(LanguageChoice, ARefusedFileLeavesItsTableAndSaysWhy) {
  // The table holds "Arkiv" first, so the test can see that refusing the file kept it.
  ApplyLanguageLines(s_->env.text, LangKind::Menu, {"Arkiv"});
  s_->win.LangForm.LangMenuFile = dir_ / "Lang_menu_big.txt";
  // kMaxLanguageFileBytes + 2 bytes is over the limit, so LoadLanguageKind returns false and shows
  // one box naming the file.
  Write(s_->win.LangForm.LangMenuFile, std::string(kMaxLanguageFileBytes + 2, 'x'));
  EXPECT_FALSE(LoadLanguageKind(LanguageContextOf(*s_), LangKind::Menu, rec_.hooks()));
  EXPECT_EQ(s_->env.text.LangMenu[1], "Arkiv");
  ASSERT_EQ(ui_.boxes.size(), 1u);
  EXPECT_NE(ui_.boxes[0].text.find("Lang_menu_big.txt"), std::string::npos);
}

TEST(LanguageFiles, FindFileNoCaseAndTheLanguageList) {
  TempDir d;
  Write(d / "Lang_Menu_SWE.txt", "x");
  // The match gives back the name as it is stored on disk; a name with no match gives "".
  EXPECT_EQ(FindFileNoCase(d.dir(), "lang_menu_swe.TXT"), d / "Lang_Menu_SWE.txt");
  EXPECT_EQ(FindFileNoCase(d.dir(), "lang_menu_fin.txt"), "");
  Write(d / "secret.txt", "x");
  makeDirs(d / "sub");
  // A name with ".." does not reach a file outside the given directory.
  EXPECT_EQ(FindFileNoCase(d / "sub", "../secret.txt"), "");
  // The byte E7 is not valid UTF-8 and comes back as the UTF-8 pair C3 A7; the empty line is left
  // out of the list.
  Write(d / "lang.txt",
        "Swedish\r\n\r\nFran\xE7"
        "ais\r\nEnglish");
  std::vector<std::string> names;
  ASSERT_TRUE(ReadLanguageList(d / "lang.txt", names));
  EXPECT_EQ(names, (Lines{"Swedish",
                          "Fran\xC3\xA7"
                          "ais",
                          "English"}));
  EXPECT_FALSE(ReadLanguageList(d / "none.txt", names));
  // Saved as UTF-8 (with or without its mark) or UTF-16, the names are the same.
  for (const std::string& bytes : {std::string("Fran\xC3\xA7"
                                               "ais\n"),
                                   std::string("\xEF\xBB\xBF"
                                               "Fran\xC3\xA7"
                                               "ais"),
                                   EncodeLanguageText({"Fran\xC3\xA7"
                                                       "ais"})}) {
    // The list file is rewritten in each form and must give the same single name every time.
    Write(d / "lang.txt", bytes);
    ASSERT_TRUE(ReadLanguageList(d / "lang.txt", names));
    EXPECT_EQ(names, Lines{"Fran\xC3\xA7"
                           "ais"});
  }
  // The count is in characters, not bytes: three two-byte characters give six bytes, and a shorter
  // string is returned whole.
  EXPECT_EQ(FirstCharacters("\xCE\x95\xCE\xBB\xCE\xBB\xCE\xB7", 3), "\xCE\x95\xCE\xBB\xCE\xBB");
  EXPECT_EQ(FirstCharacters("EN", 3), "EN");
}

TEST(ChartLanguageMap, NamesAreComparedExactlyAndCaseSensitively) {
  const struct {
    const char* entry;
    const char* pack;  // nullptr: no translation
  } cases[] = {
      {"English", "English"}, {"Chinese", "Chinese"},   {"ChineseSimp", "ChineseSimp"},
      {"Greek", "Hellenic"},  {"Swedish", "Swedish"},   {"Afrikaans", "Afrikaans"},
      {"Urdu", "Urdu"},       {"Brazil", "Brazil"},     {"english", nullptr},
      {"SWEDISH", nullptr},   {"Swedish ", nullptr},    {"", nullptr},
      {"Hellenic", nullptr},  {"ChineseTrad", nullptr}, {"Klingon", nullptr},
  };
  for (const auto& c : cases) {
    // Only exact, case-sensitive entries map; a trailing space, another case, "" or a pack name
    // such as "Hellenic" gives nothing.
    const std::optional<std::string> pack = ChartPackLanguage(c.entry);
    if (c.pack)
      EXPECT_EQ(pack, std::optional<std::string>(c.pack)) << c.entry;
    else
      EXPECT_FALSE(pack.has_value()) << c.entry;
  }
  // Every entry of the list has its translation.
  for (const std::string& n : TLangFormState{}.ChartLanguages)
    EXPECT_TRUE(ChartPackLanguage(n).has_value()) << n;
}

TEST(ChartLanguageMap, MySetLangLabelsAndRecordsTheChoice) {
  TLangFormState L;
  // Acts like picking from the list: the index of the last matching entry, or -1 when none
  // matches.
  auto select = [&L](const std::string& name) {
    L.ChartLangIndex = -1;
    for (std::size_t i = 0; i < L.ChartLanguages.size(); ++i)
      if (L.ChartLanguages[i] == name) L.ChartLangIndex = static_cast<int>(i);
  };
  select("Greek");
  // A valid selection is applied, labelled in parentheses and stored as the pack name, which
  // differs from the entry for Greek.
  ChartLanguageChoice c = MySetLang(L);
  EXPECT_TRUE(c.applied);
  EXPECT_EQ(c.label, "(Greek)");
  EXPECT_EQ(L.ChartPackLang, "Hellenic");
  EXPECT_EQ(ChartLanguageLabel(L), "(Greek)");

  // No selection: "(Not set)", the language stays.
  L.ChartLangIndex = -1;
  // Index -1 is not applied and leaves ChartPackLang as the last applied value.
  c = MySetLang(L);
  EXPECT_FALSE(c.applied);
  EXPECT_EQ(c.label, "(Not set)");
  EXPECT_EQ(L.ChartPackLang, "Hellenic");
  // An index equal to the list size is out of range and also labelled "(Not set)".
  L.ChartLangIndex = static_cast<int>(L.ChartLanguages.size());  // beyond the list
  EXPECT_EQ(MySetLang(L).label, "(Not set)");

  // A listed name without a translation: "(Not set)", the language stays.
  L.ChartLanguages.push_back("Esperanto");
  // The entry is listed but has no pack name, so nothing changes.
  select("Esperanto");
  c = MySetLang(L);
  EXPECT_FALSE(c.applied);
  EXPECT_EQ(c.label, "(Not set)");
  EXPECT_EQ(L.ChartPackLang, "Hellenic");

  // "Chinese" is traditional, "ChineseSimp" simplified Chinese; "English" and
  // MySetLangDef give the same.
  select("Chinese");
  EXPECT_EQ(MySetLang(L).entry, "Chinese");
  const std::string chinese = L.ChartPackLang;
  select("ChineseSimp");
  EXPECT_EQ(MySetLang(L).label, "(ChineseSimp)");
  EXPECT_NE(L.ChartPackLang, chinese);
  // MySetLangDef stores the default pack name, and choosing "English" later must give the same
  // value.
  MySetLangDef(L);
  const std::string def = L.ChartPackLang;
  select("Swedish");
  MySetLang(L);
  select("English");
  MySetLang(L);
  EXPECT_EQ(L.ChartPackLang, def);
}

}  // namespace
}  // namespace jyx
