/*
 * Checks the built-in language tables that three loaders fill into one TTextTables: month names,
 * numbered output texts, menu texts and input texts, each indexed from 1. The tests pin exact
 * blanks and lengths, the named accessors over the numbered entries, and reloading over a language
 * file's entries. They also check that the SI and English unit labels each replace the other set.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/texttables.h"

namespace jyx {
namespace {

// Characters of a UTF-8 text.
std::size_t Chars(const std::string& s) {
  // Every byte that is not a UTF-8 continuation byte (10xxxxxx) starts a character, so a two-byte
  // character counts once.
  std::size_t n = 0;
  for (unsigned char c : s)
    if ((c & 0xC0) != 0x80) ++n;
  return n;
}

// Loads all three default tables into fresh tables; the reload test calls the same loaders again
// on them.
std::unique_ptr<TTextTables> Defaults() {
  auto t = std::make_unique<TTextTables>();
  LoadDefaultLangOut(*t);
  LoadDefaultLangMenu(*t);
  LoadDefaultLangIn(*t);
  return t;
}

// Entries past the last one, from the End value upward and at 200, read as empty strings.
TEST(TextTables, DefaultsFillTheirRangeAndLeaveTheRestEmpty) {
  const auto t = Defaults();
  EXPECT_EQ(t->MonthName[1], "JAN");
  EXPECT_EQ(t->MonthName[12], "DEC");
  EXPECT_EQ(t->LangOut[1], " Input file");
  EXPECT_EQ(t->LangOut[111], "Warning! Flow is not turbulent. Continue?");
  EXPECT_EQ(t->LangOut[148], "*** CAUTION! SOLUTION HAS WARNINGS! ***");
  EXPECT_EQ(t->LangOut[static_cast<int>(Text::End)], "");  // after the last entry
  EXPECT_EQ(t->LangOut[200], "");
  EXPECT_EQ(t->LangMenu[1], "File");
  EXPECT_EQ(t->LangMenu[54], "Excel is not available...");
  EXPECT_EQ(t->LangMenu[69], "Clear default input");
  EXPECT_EQ(t->LangMenu[static_cast<int>(MenuText::End)], "");
  EXPECT_EQ(t->LangIn[1], "Thermal conductivity");
  EXPECT_EQ(t->LangIn[111], "Series factor (1=parallell):");
  EXPECT_EQ(t->LangIn[124], "Convert values");
  EXPECT_EQ(t->LangIn[static_cast<int>(InText::End)], "");
}

// Leading and trailing blanks are part of each text and must stay exact: entry 95 is 60 characters
// long, starts with 20 blanks and ends in "* ".
TEST(TextTables, BlanksBelongToTheTexts) {
  const auto t = Defaults();
  EXPECT_EQ(t->LangOut[2], " This output file");
  EXPECT_EQ(t->LangOut[6], std::string(17, ' ') + "D E S I G N    D A T A");
  const std::string& w = t->LangOut[95];
  EXPECT_EQ(Chars(w), 60u);
  EXPECT_EQ(w.find_first_not_of(' '), 20u);
  EXPECT_EQ(w.substr(w.size() - 2), "* ");
  // Same words, different trailing blanks.
  EXPECT_EQ(t->LangOut[36], "  Borehole therm. res. internal        ");
  EXPECT_EQ(t->LangOut[67], "  Borehole therm. res. internal      ");
  EXPECT_EQ(t->LangOut[73], t->LangOut[67]);
  // Placeholders of the letter x between blanks.
  EXPECT_EQ(t->LangOut[25], "  " + std::string(31, 'x') + "     ");
  EXPECT_EQ(t->LangOut[71], "  " + std::string(30, 'x') + "     ");
  // Pairs an entry number with the character count it must have.
  struct Length {
    int n;
    std::size_t chars;
  };
  for (const Length& c : {Length{9, 38}, Length{13, 40}, Length{17, 42}, Length{37, 78},
                          Length{60, 51}, Length{99, 41}, Length{126, 94}, Length{127, 113}}) {
    SCOPED_TRACE(c.n);
    EXPECT_EQ(Chars(t->LangOut[c.n]), c.chars);
  }
}

// Out, Menu and In take the named value; adding a number to it, as in Text::Dhw + 4, reaches the
// entries that follow.
TEST(TextTables, NamedEntriesGiveTheNumberedTexts) {
  auto t = Defaults();
  EXPECT_EQ(t->Out(Text::InputFileLabel), " Input file");
  EXPECT_EQ(t->Out(Text::FlowNotTurbulent), "Warning! Flow is not turbulent. Continue?");
  EXPECT_EQ(t->Out(Text::SolutionHasWarnings), "*** CAUTION! SOLUTION HAS WARNINGS! ***");
  EXPECT_EQ(t->Out(Text::Dhw + 4), "Earth base Load");
  EXPECT_EQ(t->Menu(MenuText::File), "File");
  EXPECT_EQ(t->Menu(MenuText::ClearDefaultInput), "Clear default input");
  EXPECT_EQ(t->In(InText::GroundConductivity), "Thermal conductivity");
  EXPECT_EQ(t->In(InText::Coaxial + 3), "Triple-U");
  EXPECT_EQ(t->In(InText::ConvertValues), "Convert values");
}

TEST(TextTables, ReloadingRestoresDefaultsAndKeepsEntriesAboveTheRange) {
  auto t = Defaults();
  // A copy taken before the second load shows that loading the defaults twice gives the same
  // tables.
  const TTextTables once = *t;
  LoadDefaultLangOut(*t);
  LoadDefaultLangMenu(*t);
  LoadDefaultLangIn(*t);
  EXPECT_EQ(t->LangOut, once.LangOut);
  EXPECT_EQ(t->LangMenu, once.LangMenu);
  EXPECT_EQ(t->LangIn, once.LangIn);

  // A language file laid over the defaults, then the defaults again without emptying.
  t->MonthName[3] = "MRZ";
  // Reloading overwrites every entry in the default ranges (month 3, entry 5) but leaves entries
  // above them (150, 80, 130), because the loaders do not empty the tables first.
  t->LangOut[5] = "NOTIZEN";
  t->LangOut[150] = "extra out";
  t->LangMenu[80] = "extra menu";
  t->LangIn[130] = "extra in";
  LoadDefaultLangOut(*t);
  LoadDefaultLangMenu(*t);
  LoadDefaultLangIn(*t);
  EXPECT_EQ(t->MonthName[3], "MAR");
  EXPECT_EQ(t->LangOut[5], "MEMORY NOTES FOR PROJECT");
  EXPECT_EQ(t->LangOut[150], "extra out");
  EXPECT_EQ(t->LangMenu[80], "extra menu");
  EXPECT_EQ(t->LangIn[130], "extra in");
}

// Each call sets every label from one unit system, so a later call replaces all the labels of the
// other system.
TEST(UnitLabels, SiAndEnglishTexts) {
  TUnitLabels u;
  SetUnitLabels(u, false);
  EXPECT_EQ(u.UnitTemp, "°C");
  EXPECT_EQ(u.UnitHeatCap, "MJ/(m³·K)");
  EXPECT_EQ(u.UnitArea, "m²");
  EXPECT_EQ(u.UnitEnergy, "MWh");
  EXPECT_EQ(u.UnitSpecHeat, "J/(kg·K)");
  EXPECT_EQ(u.UnitVisc, "kg/(m·s)");
  SetUnitLabels(u, true);
  EXPECT_EQ(u.UnitTemp, "°F");
  EXPECT_EQ(u.UnitHTC, "Btu/(h·ft²·°F)");
  EXPECT_EQ(u.UnitPeakPower, "kBtu/h");
  EXPECT_EQ(u.UnitFlow, "US gal/min");
  EXPECT_EQ(u.UnitResist, "(h·ft·°F)/Btu");
  EXPECT_EQ(u.UnitVisc, "lb/(ft·s)");
  SetUnitLabels(u, false);  // back to SI leaves no English text behind
  EXPECT_EQ(u.UnitDiam, "mm");
  EXPECT_EQ(u.UnitDensity, "kg/m³");
}

}  // namespace
}  // namespace jyx
