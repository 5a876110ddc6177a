#pragma once
/// @file unitnames.h
/// @brief How each display unit is spelled: one name table that the unit labels of the
/// windows and the report (TUnitLabels), the unit captions of the dialogs and the messages
/// of the table of ranges all take their unit texts from.

#include <cstddef>
#include <iterator>

#include "engine/units.h"

namespace jyx::units {

/// The unit captions of the windows, the range messages and the report: the 17 of the unit
/// labels (TUnitLabels, in their order) and those that are the same in both unit systems.
enum class Unit {
  Temp,
  HeatCap,
  Cond,
  Length,
  Diam,
  Area,
  Power,
  PeakPower,
  Energy,
  HTC,
  SpecRate,
  HeatFlux,
  Flow,
  Resist,
  SpecHeat,
  Density,
  Visc,
  Hours,  ///< h, peak durations
  Years,  ///< years, the simulation period
  None,   ///< a number without a unit (a performance factor)
};

/// @brief The caption of u in the unit system s, each unit spelled here once ("W/(m·K)",
/// "Btu/(h·ft·°F)"); empty for Unit::None.
inline constexpr const char* UnitName(Unit u, System s) {
  struct Names {
    const char* si;
    const char* english;
  };
  constexpr Names kNames[] = {
      {"°C", "°F"},
      {"MJ/(m³·K)", "Btu/(ft³·°F)"},
      {"W/(m·K)", "Btu/(h·ft·°F)"},
      {"m", "ft"},
      {"mm", "inch"},
      {"m²", "ft²"},
      {"W", "Btu/h"},
      {"kW", "kBtu/h"},
      {"MWh", "megaBtu"},
      {"W/(m²·K)", "Btu/(h·ft²·°F)"},
      {"W/m", "Btu/(h·ft)"},
      {"W/m²", "Btu/(h·ft²)"},
      {"l/s", "US gal/min"},
      {"(m·K)/W", "(h·ft·°F)/Btu"},
      {"J/(kg·K)", "Btu/(lb·°F)"},
      {"kg/m³", "lb/ft³"},
      {"kg/(m·s)", "lb/(ft·s)"},
      {"h", "h"},
      {"years", "years"},
      {"", ""},
  };
  static_assert(std::size(kNames) == static_cast<std::size_t>(Unit::None) + 1);
  const Names& n = kNames[static_cast<std::size_t>(u)];
  return s == System::English ? n.english : n.si;
}

}  // namespace jyx::units
