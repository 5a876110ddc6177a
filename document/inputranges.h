#pragma once
/// @file inputranges.h
/// @brief The ranges a real installation can have for every physical value of the
/// input dialogs (ground, borehole and heat exchanger, fluid, borehole resistance, fluid
/// limits, loads), in both unit systems: one table that the dialogs' fields refuse typed
/// values by and that the project reader marks the values of a file by. No Qt here.

#include <string>
#include <vector>

#include "engine/unitnames.h"

namespace jyx {

struct TDesign;
struct DocumentState;

/// The physical input values that have a range of their own.
enum class InputField {
  GroundConductivity,   ///< ground dialog TC
  GroundHeatCapacity,   ///< ground dialog VHC
  GroundSurfaceTemp,    ///< ground dialog GST
  GeothermalHeatFlux,   ///< ground dialog GHF
  BoreholeDepth,        ///< borehole dialog Depth
  BoreholeSpacing,      ///< borehole dialog Space
  BoreholeDiameter,     ///< borehole dialog Diam
  FluidFlow,            ///< borehole dialog VolFlow
  ContactResistance,    ///< borehole dialog Res
  FillingConductivity,  ///< borehole dialog FILLTC
  PipeDiameter,         ///< IPD, OPD, UPD
  PipeWall,             ///< IPW, OPW, UPW
  PipeConductivity,     ///< IPTC, OPTC, UPTC
  ShankSpacing,         ///< UPShankSpac
  FluidConductivity,    ///< fluid dialog TC
  FluidSpecificHeat,    ///< fluid dialog SHC
  FluidDensity,         ///< fluid dialog Dens
  FluidViscosity,       ///< fluid dialog Visc
  FreezingPoint,        ///< fluid dialog FP
  BoreholeResistance,   ///< resistance dialog FG
  InternalResistance,   ///< resistance dialog Inter
  FluidTempLimit,       ///< fluid limits dialog Tfluidmin, Tfluidmax
  AnnualEnergy,         ///< base-load dialog AnnHeat, AnnCool, AnnDHW
  Spf,                  ///< base-load dialog SPF fields (99999 is "direct")
  MonthlyEnergy,        ///< base-load dialog monthly energies
  PeakPower,            ///< peak dialog powers
  PeakDuration,         ///< peak dialog durations
  SimulationYears,      ///< simulation period dialog Cycles
  End,                  ///< the count of the fields above, no field
};

/// One row of the table: the range in the display units of each unit system. A value is
/// named by the caption of its row in the table of inputs (document/inputtable.h).
struct InputRange {
  InputField field;
  double siMin, siMax;    ///< SI display units
  double engMin, engMax;  ///< English display units
  units::Unit unit;       ///< the display unit, as the dialogs and the report spell it
};

/// @brief The range of f, a field before InputField::End. Throws std::logic_error for a
/// field without its row, never answering with another field's range.
const InputRange& RangeOf(InputField f);

/// @brief Whether v (display units of the unit system) lies within f's range.
bool InInputRange(InputField f, double v, bool english);

/// @brief The range as a message shows it: "0 to 20 W/(m·K)".
std::string InputRangeText(InputField f, bool english);
/// v, a value of f as its field shows it, with the unit of its unit system ("110 inch").
std::string InputValueText(InputField f, double v, bool english);

/// @brief The values of a design (as the input transfer leaves it, scalars in SI) that lie
/// outside the table of ranges, in the display units of the unit system, one text each:
/// "ground thermal conductivity 98765 W/(m·K) (0 to 20 W/(m·K))".
std::vector<std::string> DesignValuesOutOfRange(const TDesign& d, bool english);

/// @brief The check at the start of every run: the message that refuses a design with
/// values outside the table of ranges (each value named with its range), or empty when
/// every value lies within its range.
std::string CheckDesignRanges(const TDesign& d, bool english);

/// @brief CheckDesignRanges on the design of s in the main window's unit system: false,
/// after a box with the refusal, when a value lies outside its range. Every run (the
/// solve commands, the optimisation, the command-line run) calls it after the input
/// transfer.
bool DesignRangesAccepted(DocumentState& s);

}  // namespace jyx
