#include "document/inputranges.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <stdexcept>
#include <type_traits>

#include "document/documentstate.h"
#include "document/inputtable.h"
#include "engine/designdata.h"
#include "engine/format.h"
#include "engine/units.h"

namespace jyx {
namespace {

using Q = units::Quantity;
using U = units::Unit;

/// x rounded away from the range's inside to three significant digits, so that the
/// English range holds every value of the SI one.
double RangeRoundOut(double x, bool up) {
  if (x == 0 || !std::isfinite(x)) return x;
  const int e = int(std::floor(std::log10(std::fabs(x)))) - 2;
  // Whole steps of 10^e, divided (not multiplied) by a power of ten below 1, so that the
  // bound reads as it is meant ("11.6", not "11.600000000000001").
  const double scale = std::pow(10.0, std::abs(e));
  const double k = e < 0 ? x * scale : x / scale;
  const double whole = up ? std::ceil(k) : std::floor(k);
  return e < 0 ? whole / scale : whole * scale;
}

/// A row given in SI display units; the English range is converted from it.
InputRange RangeConverted(InputField f, double lo, double hi, Q q, U unit) {
  const double elo = RangeRoundOut(double(units::ToEnglish(q, lo)), false);
  const double ehi = RangeRoundOut(double(units::ToEnglish(q, hi)), true);
  return {f, lo, hi, elo, ehi, unit};
}

/// A row with the same range in both unit systems.
InputRange RangeSame(InputField f, double lo, double hi, U unit) {
  return {f, lo, hi, lo, hi, unit};
}

// Ranges a real installation can have, generous on both sides: the shipped lists, the
// defaults and ordinary projects lie well inside them. One row per field, in the order of
// InputField. Lower bounds of 0 are those the
// fields always had (a run refuses what it cannot compute with).
const auto& RangeTable() {
  static const std::array table = {
      RangeConverted(InputField::GroundConductivity, 0, 20, Q::Conductivity, U::Cond),
      RangeConverted(InputField::GroundHeatCapacity, 0, 10, Q::VolHeatCap, U::HeatCap),
      RangeConverted(InputField::GroundSurfaceTemp, -50, 50, Q::Temperature, U::Temp),
      RangeConverted(InputField::GeothermalHeatFlux, 0, 1, Q::HeatFlux, U::HeatFlux),
      RangeConverted(InputField::BoreholeDepth, 0, 3000, Q::Length, U::Length),
      RangeConverted(InputField::BoreholeSpacing, 0, 100, Q::Length, U::Length),
      RangeConverted(InputField::BoreholeDiameter, 0, 1000, Q::Diameter, U::Diam),
      RangeConverted(InputField::FluidFlow, 0, 1000, Q::Flow, U::Flow),
      RangeConverted(InputField::ContactResistance, 0, 1, Q::Resistance, U::Resist),
      RangeConverted(InputField::FillingConductivity, 0, 10, Q::Conductivity, U::Cond),
      RangeConverted(InputField::PipeDiameter, 0, 500, Q::Diameter, U::Diam),
      RangeConverted(InputField::PipeWall, 0, 100, Q::Diameter, U::Diam),
      RangeConverted(InputField::PipeConductivity, 0, 500, Q::Conductivity, U::Cond),
      RangeConverted(InputField::ShankSpacing, 0, 1000, Q::Diameter, U::Diam),
      RangeConverted(InputField::FluidConductivity, 0, 5, Q::Conductivity, U::Cond),
      RangeConverted(InputField::FluidSpecificHeat, 0, 10000, Q::SpecificHeat, U::SpecHeat),
      RangeConverted(InputField::FluidDensity, 100, 3000, Q::Density, U::Density),
      RangeConverted(InputField::FluidViscosity, 0, 1, Q::Viscosity, U::Visc),
      RangeConverted(InputField::FreezingPoint, -100, 30, Q::Temperature, U::Temp),
      RangeConverted(InputField::BoreholeResistance, 0, 10, Q::Resistance, U::Resist),
      RangeConverted(InputField::InternalResistance, 0, 10, Q::Resistance, U::Resist),
      RangeConverted(InputField::FluidTempLimit, -60, 100, Q::Temperature, U::Temp),
      // The load dialogs keep one range in both unit systems.
      RangeSame(InputField::AnnualEnergy, 0, 1000000, U::Energy),
      RangeSame(InputField::Spf, 1, 1000000, U::None),
      RangeSame(InputField::MonthlyEnergy, -1000000, 1000000, U::Energy),
      RangeSame(InputField::PeakPower, 0, 1000000, U::PeakPower),
      RangeSame(InputField::PeakDuration, 0, 169, U::Hours),
      // The simulation holds at most 100 years.
      RangeSame(InputField::SimulationYears, 1, 100, U::Years),
  };
  static_assert(std::tuple_size_v<std::remove_cvref_t<decltype(table)>> ==
                    static_cast<std::size_t>(InputField::End),
                "a row for every input field");
  return table;
}

const char* UnitText(U unit, bool english) {
  return units::UnitName(unit, english ? units::System::English : units::System::SI);
}

std::string RangeNumberText(double x) { return PlainNumber(x); }

}  // namespace

const InputRange& RangeOf(InputField f) {
  const auto& table = RangeTable();
  const auto i = static_cast<std::size_t>(f);
  if (i >= table.size() || table[i].field != f)
    throw std::logic_error("an input field without its row in the table of ranges");
  return table[i];
}

bool InInputRange(InputField f, double v, bool english) {
  const InputRange& r = RangeOf(f);
  return english ? v >= r.engMin && v <= r.engMax : v >= r.siMin && v <= r.siMax;
}

std::string InputRangeText(InputField f, bool english) {
  const InputRange& r = RangeOf(f);
  std::string t = english ? RangeNumberText(r.engMin) + " to " + RangeNumberText(r.engMax)
                          : RangeNumberText(r.siMin) + " to " + RangeNumberText(r.siMax);
  const char* unit = UnitText(r.unit, english);
  if (*unit) t += std::string(" ") + unit;
  return t;
}

std::string InputValueText(InputField f, double v, bool english) {
  const char* unit = UnitText(RangeOf(f).unit, english);
  return *unit ? RangeNumberText(v) + " " + unit : RangeNumberText(v);
}

std::vector<std::string> DesignValuesOutOfRange(const TDesign& d, bool english) {
  std::vector<std::string> out;
  const units::System system = english ? units::System::English : units::System::SI;
  // v in display units; a value converted from the other unit system may differ from
  // the bound it was typed as by the last bits of a float.
  auto check = [&](const char* name, InputField f, double v) {
    const InputRange& r = RangeOf(f);
    const double lo = english ? r.engMin : r.siMin, hi = english ? r.engMax : r.siMax;
    const double slack = 1e-6 * std::max(1.0, std::max(std::fabs(lo), std::fabs(hi)));
    if (v >= lo - slack && v <= hi + slack) return;
    // Six significant digits: a float converted to other units shows no stray last bits.
    const char* unit = UnitText(r.unit, english);
    out.push_back(std::string(name) + " " + PlainNumber(v, 6) + (*unit ? " " : "") + unit + " (" +
                  InputRangeText(f, english) + ")");
  };
  // Each row's design value as its field shows it.
  for (const InputRow& r : InputRows()) {
    const std::optional<double> v = DesignValue(r, d);
    if (!r.range || !v || !DesignUses(r, d)) continue;
    check(r.caption, *r.range,
          r.quantity ? static_cast<double>(units::ToDisplay(*r.quantity, *v, system)) : *v);
  }
  // The monthly tables stay in the display units.
  const TLoadDesign& l = d.load;
  for (int m = 1; m <= 12; ++m) {
    check("monthly energy", InputField::MonthlyEnergy, l.MonthlyHeatLoad[m]);
    check("monthly energy", InputField::MonthlyEnergy, l.MonthlyCoolLoad[m]);
    check("peak power", InputField::PeakPower, l.MonthlyHeatPeakLoad[m]);
    check("peak power", InputField::PeakPower, l.MonthlyCoolPeakLoad[m]);
    check("peak duration", InputField::PeakDuration, l.MonthlyHeatDuration[m]);
    check("peak duration", InputField::PeakDuration, l.MonthlyCoolDuration[m]);
  }
  // Each value once: a month table may hold the same value more than once.
  std::vector<std::string> once;
  for (std::string& t : out)
    if (std::find(once.begin(), once.end(), t) == once.end()) once.push_back(std::move(t));
  return once;
}

std::string CheckDesignRanges(const TDesign& d, bool english) {
  const std::vector<std::string> out = DesignValuesOutOfRange(d, english);
  if (out.empty()) return {};
  std::string text =
      out.size() == 1
          ? "The run is refused: a value lies outside the range a real installation can have."
          : "The run is refused: values lie outside the range a real installation can have.";
  text += "\n";
  for (const std::string& t : out) text += "\n" + t;
  text += "\n\nPlease correct " + std::string(out.size() == 1 ? "it" : "them") + " before a run.";
  return text;
}

bool DesignRangesAccepted(DocumentState& s) {
  const std::string refusal =
      CheckDesignRanges(s.design, DisplayUnits(s.win.MainForm) == units::System::English);
  if (refusal.empty()) return true;
  s.ui->messages().inform(refusal);
  return false;
}

}  // namespace jyx
