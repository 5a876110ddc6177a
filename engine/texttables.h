#pragma once
/// @file texttables.h
/// @brief The translatable texts (month abbreviations, output, menu and input texts)
/// and the unit labels. Texts are held as UTF-8.

#include <string>

#include "engine/designdata.h"

namespace jyx {

struct TTextTables {
  TRangeArray<std::string, 1, 12> MonthName{};
  TRangeArray<std::string, 1, 200> LangOut{};   // output texts
  TRangeArray<std::string, 1, 100> LangMenu{};  // menu texts
  TRangeArray<std::string, 1, 150> LangIn{};    // input texts
  std::string ProgramTag = "JYX";               // the product word of the desktop and drawing files
};

/// The 17 unit texts, set for SI or English units.
struct TUnitLabels {
  std::string UnitTemp, UnitHeatCap, UnitCond, UnitLength, UnitDiam, UnitArea, UnitPower,
      UnitPeakPower, UnitEnergy, UnitHTC, UnitSpecRate, UnitHeatFlux, UnitFlow, UnitResist,
      UnitSpecHeat, UnitDensity, UnitVisc;
};

}  // namespace jyx
