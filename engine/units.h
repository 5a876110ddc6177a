#pragma once
/// @file units.h
/// @brief Every factor between the SI values the engine holds and the English display
/// units. An English value is the SI value times the factor unless the name says per.

namespace jyx::units {

/// W/(m·K) per Btu/(h·ft·°F): conductivity in English units = SI / kConductivity;
/// a thermal resistance in English units = SI × kConductivity.
inline constexpr long double kConductivity = 1.73073L;
/// J/(m³·K) per Btu/(ft³·°F): volumetric heat capacity in English units = SI / this.
inline constexpr long double kVolHeatCap = 67065.6L;
/// The same factor with the SI value in MJ/(m³·K), as the property lists hold it.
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

/// @brief °C to °F, in the order of operations every converter uses.
inline constexpr long double CelsiusToFahrenheit(long double c) {
  return c * kFahrenheitSpan / kKelvinSpan + kFahrenheitAtZero;
}
/// @brief °F to °C, in the order of operations every converter uses.
inline constexpr long double FahrenheitToCelsius(long double f) {
  return (f - kFahrenheitAtZero) / kFahrenheitSpan * kKelvinSpan;
}

}  // namespace jyx::units
