#pragma once
/// @file units.h
/// @brief The one units layer: every factor between the SI values the engine holds and
/// the display units, and the conversion of each quantity between them.
///
/// Three units belong to a quantity: the SI unit the engine holds (m, J/(m³·K), m³/s),
/// the SI display unit the windows show (mm, MJ/(m³·K), l/s) and the English display
/// unit (inch, Btu/(ft³·°F), US gal/min). ToEnglish/ToSI convert between the two display
/// units, ToDisplay/FromDisplay between the held and a display unit, StoredFromDisplay
/// turns a dialog field into the 32-bit float the design data store.

#include <cmath>
#include <cstdint>
#include <limits>

namespace jyx {

/// @brief Rounds an extended value to a stored float; beyond the float range it becomes
/// infinite, so that a check on the stored value sees the overflow.
inline float StoredFloat(long double x) {
  constexpr long double kMax = std::numeric_limits<float>::max();
  if (std::isnan(x)) return std::numeric_limits<float>::quiet_NaN();
  if (x > kMax) return std::numeric_limits<float>::infinity();
  if (x < -kMax) return -std::numeric_limits<float>::infinity();
  return static_cast<float>(x);
}

namespace units {

/// W/(m·K) per Btu/(h·ft·°F): conductivity in English units = SI / kConductivity;
/// a thermal resistance in English units = SI × kConductivity.
inline constexpr long double kConductivity = 1.73073L;
/// J/(m³·K) per Btu/(ft³·°F): volumetric heat capacity in English units = SI / this.
inline constexpr long double kVolHeatCap = 67065.6L;
/// The same factor with the SI value in MJ/(m³·K), as the dialogs and lists show it.
inline constexpr long double kVolHeatCapMJ = 0.0670656L;
/// Btu/(h·ft²) per W/m².
inline constexpr long double kHeatFlux = 0.317L;
/// m per ft.
inline constexpr long double kFoot = 0.3048L;
/// mm per inch.
inline constexpr long double kInch = 25.4L;
/// US gal/min per l/s.
inline constexpr long double kGallonsPerMinute = 15.8503231L;
/// Btu/(lb·°F) per J/(kg·K).
inline constexpr long double kSpecificHeat = 2.3884e-4L;
/// lb/ft³ per kg/m³.
inline constexpr long double kDensity = 0.06243L;
/// lb/(ft·s) per kg/(m·s).
inline constexpr long double kViscosity = 0.672L;
/// Btu/h per W: powers and energies (kW to kBtu/h, MWh to million Btu).
inline constexpr long double kBtuPerWatt = 3.412141L;
/// The same factor as a 32-bit float, for loads held as floats.
inline constexpr float kBtuPerWattF = 3.412141f;
/// W per Btu/h: the factor the calculation applies to loads held in English units.
inline constexpr long double kWattPerBtu = 0.29307112L;
/// The same factor as a 32-bit float, for the depth search's float arithmetic.
inline constexpr float kWattPerBtuF = 0.29307112f;
/// A span of 9 °F equals a span of 5 K; °F per K and the offset of °F at 0 °C.
inline constexpr long double kFahrenheitSpan = 9;
inline constexpr long double kKelvinSpan = 5;
inline constexpr long double kFahrenheitPerKelvin = kFahrenheitSpan / kKelvinSpan;
inline constexpr long double kFahrenheitAtZero = 32;

/// @brief °C to °F.
inline constexpr long double CelsiusToFahrenheit(long double c) {
  return c * kFahrenheitSpan / kKelvinSpan + kFahrenheitAtZero;
}
/// @brief °F to °C.
inline constexpr long double FahrenheitToCelsius(long double f) {
  return (f - kFahrenheitAtZero) / kFahrenheitSpan * kKelvinSpan;
}

/// The unit system of the display.
enum class System { SI, English };

/// The quantities that change with the unit system. In each comment: held SI unit |
/// SI display unit | English display unit.
enum class Quantity {
  Conductivity,    ///< W/(m·K) | W/(m·K) | Btu/(h·ft·°F)
  Resistance,      ///< (m·K)/W | (m·K)/W | (h·ft·°F)/Btu
  VolHeatCap,      ///< J/(m³·K) | MJ/(m³·K) | Btu/(ft³·°F)
  Temperature,     ///< °C | °C | °F
  HeatFlux,        ///< W/m² | W/m² | Btu/(h·ft²)
  Length,          ///< m | m | ft
  PricePerLength,  ///< per m | per m | per ft
  Diameter,        ///< m | mm | inch
  Flow,            ///< m³/s | l/s | US gal/min
  SpecificHeat,    ///< J/(kg·K) | J/(kg·K) | Btu/(lb·°F)
  Density,         ///< kg/m³ | kg/m³ | lb/ft³
  Viscosity,       ///< kg/(m·s) | kg/(m·s) | lb/(ft·s)
  Power,           ///< W, kW, MWh | the same | Btu/h, kBtu/h, million Btu
  LinearPower,     ///< W/m | W/m | Btu/(h·ft)
};

/// One row of the conversion table.
struct QuantityUnits {
  /// The factor between the display units: English = SI × factor when multiply,
  /// English = SI / factor otherwise (the factor as the constants above name it).
  long double factor;
  bool multiply;
  /// Held value = SI display value × heldMul / heldDiv (mm to m: 1 / 1000).
  long double heldMul = 1;
  long double heldDiv = 1;
  /// °C and °F: an offset besides the factor; the factor is unused.
  bool temperature = false;
};

/// @brief The conversion table row of q.
inline constexpr QuantityUnits UnitsOf(Quantity q) {
  switch (q) {
    case Quantity::Conductivity:
      return {kConductivity, false};
    case Quantity::Resistance:
      return {kConductivity, true};
    case Quantity::VolHeatCap:
      return {kVolHeatCapMJ, false, 1000000, 1};
    case Quantity::Temperature:
      return {1, true, 1, 1, true};
    case Quantity::HeatFlux:
      return {kHeatFlux, true};
    case Quantity::Length:
      return {kFoot, false};
    case Quantity::PricePerLength:
      return {kFoot, true};
    case Quantity::Diameter:
      return {kInch, false, 1, 1000};
    case Quantity::Flow:
      return {kGallonsPerMinute, true, 1, 1000};
    case Quantity::SpecificHeat:
      return {kSpecificHeat, true};
    case Quantity::Density:
      return {kDensity, true};
    case Quantity::Viscosity:
      return {kViscosity, true};
    case Quantity::Power:
      return {kBtuPerWatt, true};
    case Quantity::LinearPower:
      return {kBtuPerWatt * kFoot, true};
  }
  return {1, true};
}

/// @brief A display value scaled to the held unit without a change of unit system (mm to
/// m, MJ to J, l/s to m³/s), as the project file writes the dialogs' fields.
inline constexpr long double ToHeldScale(Quantity q, long double display) {
  const QuantityUnits u = UnitsOf(q);
  return display * u.heldMul / u.heldDiv;
}
/// @brief The inverse of ToHeldScale.
inline constexpr long double FromHeldScale(Quantity q, long double held) {
  const QuantityUnits u = UnitsOf(q);
  return held * u.heldDiv / u.heldMul;
}

/// @brief An SI display value in English display units.
inline constexpr long double ToEnglish(Quantity q, long double si) {
  const QuantityUnits u = UnitsOf(q);
  if (u.temperature) return CelsiusToFahrenheit(si);
  return u.multiply ? si * u.factor : si / u.factor;
}

/// @brief An English display value in SI display units.
inline constexpr long double ToSI(Quantity q, long double english) {
  const QuantityUnits u = UnitsOf(q);
  if (u.temperature) return FahrenheitToCelsius(english);
  return u.multiply ? english / u.factor : english * u.factor;
}

/// @brief A held SI value in the display units of system.
inline constexpr long double ToDisplay(Quantity q, long double held, System system) {
  const long double si = FromHeldScale(q, held);
  return system == System::English ? ToEnglish(q, si) : si;
}

/// @brief A display value of system as the held SI value.
inline constexpr long double FromDisplay(Quantity q, long double display, System system) {
  return ToHeldScale(q, system == System::English ? ToSI(q, display) : display);
}

/// @brief A dialog field (display units of system) as the float the design data store:
/// first scaled to the held unit and stored, then, in English units, converted and
/// stored again (so a check on a field sees the value a run will use).
inline float StoredFromDisplay(Quantity q, long double field, System system) {
  const float held = StoredFloat(ToHeldScale(q, field));
  if (system != System::English) return held;
  return StoredFloat(ToSI(q, held));  // linear: the held scale and the factor commute
}

/// @brief A display value in the other unit system, as the unit switch converts the
/// dialogs' fields: to English when toEnglish, to SI otherwise.
inline constexpr long double Switch(Quantity q, long double x, bool toEnglish) {
  return toEnglish ? ToEnglish(q, x) : ToSI(q, x);
}

}  // namespace units
}  // namespace jyx
