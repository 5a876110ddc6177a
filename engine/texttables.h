#pragma once
/// @file texttables.h
/// @brief The translatable texts (month abbreviations, output, menu and input texts)
/// and the unit labels. Texts are held as UTF-8.

#include <string>

#include "engine/designdata.h"
#include "engine/textids.h"

namespace jyx {

struct TTextTables {
  TRangeArray<std::string, 1, 12> MonthName{};
  TRangeArray<std::string, 1, 200> LangOut{};   // output texts
  TRangeArray<std::string, 1, 100> LangMenu{};  // menu texts
  TRangeArray<std::string, 1, 150> LangIn{};    // input texts
  std::string ProgramTag = "JYX";               // the product word of the desktop and drawing files
  std::string LangDir;  // folder of the language files, with trailing separator

  const std::string& Out(Text n) const { return LangOut[static_cast<int>(n)]; }
  const std::string& Menu(MenuText n) const { return LangMenu[static_cast<int>(n)]; }
  const std::string& In(InText n) const { return LangIn[static_cast<int>(n)]; }
  /// What a field or the report shows for an SPF of kDirectSPF (direct use, no heat
  /// pump): the input text "Direct" of the "Direct" boxes, its first letter in lower case.
  std::string DirectSpfText() const {
    std::string word = In(InText::Direct);
    if (!word.empty() && word[0] >= 'A' && word[0] <= 'Z')
      word[0] = static_cast<char>(word[0] + ('a' - 'A'));
    return word.empty() ? std::string("direct") : word;
  }
};

/// The 17 unit texts, set for SI or English units.
struct TUnitLabels {
  std::string UnitTemp, UnitHeatCap, UnitCond, UnitLength, UnitDiam, UnitArea, UnitPower,
      UnitPeakPower, UnitEnergy, UnitHTC, UnitSpecRate, UnitHeatFlux, UnitFlow, UnitResist,
      UnitSpecHeat, UnitDensity, UnitVisc;
};

/// @brief Month abbreviations and the output texts of Text (the rest up to 200 untouched).
void LoadDefaultLangOut(TTextTables& t);
/// @brief The menu texts of MenuText (the rest up to 100 untouched).
void LoadDefaultLangMenu(TTextTables& t);
/// @brief The input texts of InText (the rest up to 150 untouched).
void LoadDefaultLangIn(TTextTables& t);
/// @brief The 17 unit texts of the SI or the English system.
void SetUnitLabels(TUnitLabels& u, bool english);

}  // namespace jyx
