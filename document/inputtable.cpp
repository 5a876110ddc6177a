/*
 * Implements the table of scalar inputs and the operations that walk it. Rows() builds its array
 * once, on first call, and InputRows, RowAt and RowOf hand out rows from it. Each row holds
 * stateless accessor functions for a window-model field and a design value, kept in std::variant
 * by the field's type, so every operation dispatches with std::visit on that type. TransferRow
 * takes display values into the design in SI, SwitchRow converts a field in place between unit
 * systems, and SetRowDefault copies a new project's SI default before converting it for English.
 * The accessors take a non-const model, so the reading functions cast const away only to call
 * them.
 */
#include "document/inputtable.h"

#include <array>
#include <cmath>
#include <limits>

namespace jyx {
namespace {

using Q = units::Quantity;
using IF = InputField;
using C = InputCheck;
using N = FileNumber;
using S = FileScale;
using R = InputRule;
using P = InputPipe;
using W = TWindowState;
using D = TDesign;

// Just below std::numeric_limits<float>::max(), so a value read up to it still fits the float
// fields.
constexpr double kFloatMax = 3.4e38;  // largest value a dialog's float field takes
// For rows the file holds in metres while the field holds millimetres: a file value of at most
// 3.4e35 m becomes at most 3.4e38 mm, still within kFloatMax.
constexpr double kMilliMax = kFloatMax / 1000;
// The 32-bit limits as doubles are exact, so whole-number rows can use them as file bounds without
// rounding.
constexpr double kIntMin = std::numeric_limits<std::int32_t>::min();
constexpr double kIntMax = std::numeric_limits<std::int32_t>::max();
// A default DesignField holds std::monostate, its first alternative. DesignValue then gives
// nothing and TransferRow leaves the design as it is.
constexpr DesignField kNone{};

// Each alias binds one form of the window model, so a row names only the field within it.
template <auto Field>
constexpr auto kGround = kFormField<&W::GroundPropForm, Field>;
template <auto Field>
constexpr auto kBorehole = kFormField<&W::BoreHEForm, Field>;
template <auto Field>
constexpr auto kFluid = kFormField<&W::HCFForm, Field>;
template <auto Field>
constexpr auto kLoads = kFormField<&W::BaseLoadForm, Field>;
template <auto Field>
constexpr auto kOpt = kFormField<&W::OptForm, Field>;
template <auto Field>
constexpr auto kCost = kFormField<&W::CostForm, Field>;

// Columns: caption; form field; design value; quantity; range; check; project file key,
// line, number format, scale, smallest and largest value read; rule; the file version that
// brought the line.
const auto& Rows() {
  // Performance factors: the load dialogs' fields refuse more, and no switch of units changes
  // them. Values that a switch converts are read as far as their fields hold them: a switch
  // can take a value beyond the range its dialog takes, and the check before a run names it.
  static const double kLoadMax = RangeOf(InputField::AnnualEnergy).siMax;
  // The element type and count are deduced from the initialisers. The row order must follow the
  // file's lines. Rows that leave out rule, pipe and file version get None, Any and 0, so every
  // file version holds them. "annual hot water energy", for example, names 3.02, so an older file
  // gives it its default.
  static const std::array rows = {
      // Ground properties
      InputRow{"ground thermal conductivity", kGround<&TGroundPropFormState::TC>,
               kDesignField<&D::ground, &TGroundProps::ThermCondGround>, Q::Conductivity,
               IF::GroundConductivity, C::Positive, " ThermCondGround", 8, N::F6, S::One, 0,
               kFloatMax},
      InputRow{"ground volumetric heat capacity", kGround<&TGroundPropFormState::VHC>,
               kDesignField<&D::ground, &TGroundProps::HeatCap>, Q::VolHeatCap,
               IF::GroundHeatCapacity, C::Positive, " HeatCap", 9, N::F6, S::Mega, 0, kFloatMax},
      InputRow{"ground surface temperature", kGround<&TGroundPropFormState::GST>,
               kDesignField<&D::ground, &TGroundProps::InitGroundSurfTemp>, Q::Temperature,
               IF::GroundSurfaceTemp, C::Finite, " InitGroundSurfTemp", 10, N::F6, S::One,
               -kFloatMax, kFloatMax},
      InputRow{"geothermal heat flux", kGround<&TGroundPropFormState::GHF>,
               kDesignField<&D::ground, &TGroundProps::GeothermalHeatFlux>, Q::HeatFlux,
               IF::GeothermalHeatFlux, C::Finite, " GeothermalHeatFlux", 11, N::F6, S::One, 0,
               kFloatMax},
      // Borehole and heat exchanger
      InputRow{"borehole depth", kBorehole<&TBoreHEFormState::Depth>,
               kDesignField<&D::bh, &TBoreholeDesign::BHDepth>, Q::Length, IF::BoreholeDepth,
               C::NotNegative, " BHDepth", 14, N::F6, S::One, 0, kFloatMax, R::ZeroDepth},
      InputRow{"borehole spacing", kBorehole<&TBoreHEFormState::Space>,
               kDesignField<&D::bh, &TBoreholeDesign::B>, Q::Length, IF::BoreholeSpacing,
               C::Positive, " B", 15, N::F6, S::One, 0, kFloatMax},
      InputRow{"borehole diameter", kBorehole<&TBoreHEFormState::Diam>,
               kDesignField<&D::bh, &TBoreholeDesign::BoreholeDiam>, Q::Diameter,
               IF::BoreholeDiameter, C::Positive, " BoreholeDiam", 16, N::F6, S::Milli, 0,
               kMilliMax},
      InputRow{"heat carrier flow", kBorehole<&TBoreHEFormState::VolFlow>,
               kDesignField<&D::bh, &TBoreholeDesign::FlowPerBorehole>, Q::Flow, IF::FluidFlow,
               C::None, " BhVolFlow m3/s", 18, N::F6, S::Milli, 0, kMilliMax, R::Derived},
      InputRow{"inner pipe outer diameter", kBorehole<&TBoreHEFormState::IPD>,
               kDesignField<&D::bh, &TBoreholeDesign::PipeDiam>, Q::Diameter, IF::PipeDiameter,
               C::PositiveCoaxial, " PipeDiam", 21, N::F6, S::Milli, 0, kMilliMax, R::None,
               P::Coaxial},
      InputRow{"inner pipe wall thickness", kBorehole<&TBoreHEFormState::IPW>,
               kDesignField<&D::bh, &TBoreholeDesign::PipeThick>, Q::Diameter, IF::PipeWall,
               C::Finite, " PipeThick", 22, N::F6, S::Milli, 0, kMilliMax, R::None, P::Coaxial},
      InputRow{"inner pipe wall conductivity", kBorehole<&TBoreHEFormState::IPTC>,
               kDesignField<&D::bh, &TBoreholeDesign::PipeThCond>, Q::Conductivity,
               IF::PipeConductivity, C::PositiveCoaxial, " PipeThCond", 23, N::F6, S::One, 0,
               kFloatMax, R::None, P::Coaxial},
      InputRow{"outer pipe outer diameter", kBorehole<&TBoreHEFormState::OPD>,
               kDesignField<&D::bh, &TBoreholeDesign::LinOutDiam>, Q::Diameter, IF::PipeDiameter,
               C::PositiveCoaxial, " LinOutDiam", 24, N::F6, S::Milli, 0, kMilliMax, R::None,
               P::Coaxial},
      InputRow{"outer pipe wall thickness", kBorehole<&TBoreHEFormState::OPW>,
               kDesignField<&D::bh, &TBoreholeDesign::LinThick>, Q::Diameter, IF::PipeWall,
               C::Finite, " LinThick", 25, N::F6, S::Milli, 0, kMilliMax, R::None, P::Coaxial},
      InputRow{"outer pipe wall conductivity", kBorehole<&TBoreHEFormState::OPTC>,
               kDesignField<&D::bh, &TBoreholeDesign::LinThCond>, Q::Conductivity,
               IF::PipeConductivity, C::PositiveCoaxial, " LinThCond", 26, N::F6, S::One, 0,
               kFloatMax, R::None, P::Coaxial},
      InputRow{"contact resistance pipe/filling", kBorehole<&TBoreHEFormState::Res>,
               kDesignField<&D::bh, &TBoreholeDesign::mc>, Q::Resistance, IF::ContactResistance,
               C::Finite, " mc", 27, N::F6, S::One, 0, kFloatMax},
      InputRow{"U-pipe outer diameter", kBorehole<&TBoreHEFormState::UPD>,
               kDesignField<&D::bh, &TBoreholeDesign::UPipeDiam>, Q::Diameter, IF::PipeDiameter,
               C::PositiveUPipe, " UPipeDiam", 28, N::F6, S::Milli, 0, kMilliMax, R::None,
               P::UPipe},
      InputRow{"U-pipe wall thickness", kBorehole<&TBoreHEFormState::UPW>,
               kDesignField<&D::bh, &TBoreholeDesign::UPipeThick>, Q::Diameter, IF::PipeWall,
               C::Finite, " UPipeThick", 29, N::F6, S::Milli, 0, kMilliMax, R::None, P::UPipe},
      InputRow{"U-pipe wall conductivity", kBorehole<&TBoreHEFormState::UPTC>,
               kDesignField<&D::bh, &TBoreholeDesign::UPipeThCond>, Q::Conductivity,
               IF::PipeConductivity, C::PositiveUPipe, " UPipeThCond", 30, N::F6, S::One, 0,
               kFloatMax, R::None, P::UPipe},
      InputRow{"shank spacing", kBorehole<&TBoreHEFormState::UPShankSpac>,
               kDesignField<&D::bh, &TBoreholeDesign::UPipeShankSpace>, Q::Diameter,
               IF::ShankSpacing, C::PositiveUPipe, " UPipeShankSpace", 31, N::F6, S::Milli, 0,
               kMilliMax, R::None, P::UPipe},
      InputRow{"filling thermal conductivity", kBorehole<&TBoreHEFormState::FILLTC>,
               kDesignField<&D::bh, &TBoreholeDesign::ThermCondFill>, Q::Conductivity,
               IF::FillingConductivity, C::Positive, " ThermCondFill", 32, N::F6, S::One, 0,
               kFloatMax},
      // Heat carrier fluid
      InputRow{"fluid thermal conductivity", kFluid<&THCFFormState::TC>,
               kDesignField<&D::fluid, &TFluidProps::hc_thermcond>, Q::Conductivity,
               IF::FluidConductivity, C::Positive, " hc_thermcond", 33, N::E, S::One, 0, kFloatMax},
      InputRow{"fluid specific heat capacity", kFluid<&THCFFormState::SHC>,
               kDesignField<&D::fluid, &TFluidProps::hc_heatcap>, Q::SpecificHeat,
               IF::FluidSpecificHeat, C::Positive, " hc_heatcap", 34, N::E, S::One, 0, kFloatMax},
      InputRow{"fluid density", kFluid<&THCFFormState::Dens>,
               kDesignField<&D::fluid, &TFluidProps::hc_dens>, Q::Density, IF::FluidDensity,
               C::Positive, " hc_dens", 35, N::E, S::One, -1e7, kFloatMax},
      InputRow{"fluid viscosity", kFluid<&THCFFormState::Visc>,
               kDesignField<&D::fluid, &TFluidProps::hc_visc>, Q::Viscosity, IF::FluidViscosity,
               C::Positive, " hc_visc", 36, N::E, S::One, 0, kFloatMax},
      InputRow{"fluid freezing point", kFluid<&THCFFormState::FP>,
               kDesignField<&D::fluid, &TFluidProps::hc_freeze>, Q::Temperature, IF::FreezingPoint,
               C::Finite, " hc_freeze", 37, N::E, S::One, -kFloatMax, kFloatMax},
      // Borehole thermal resistance (given values)
      InputRow{"borehole resistance Rb", kFormField<&W::BTRForm, &TBTRFormState::FG>,
               kDesignField<&D::bh, &TBoreholeDesign::bore_rb_const>, Q::Resistance,
               IF::BoreholeResistance, C::Finite, " bore_rb_const", 42, N::E, S::One, 0, kFloatMax},
      InputRow{"internal resistance Ra", kFormField<&W::BTRForm, &TBTRFormState::Inter>,
               kDesignField<&D::bh, &TBoreholeDesign::bore_ra_const>, Q::Resistance,
               IF::InternalResistance, C::PositiveGivenRa, " bore_ra_const", 43, N::E, S::One, 0,
               kFloatMax},
      // Base loads: the annual energies and the performance factors
      InputRow{"annual heating energy", kLoads<&TBaseLoadFormState::AnnHeat>,
               kDesignField<&D::load, &TLoadDesign::annual_heat_load>, Q::Power, IF::AnnualEnergy,
               C::Finite, " annual_heat_load", 46, N::F5, S::One, 0, kFloatMax},
      InputRow{"SPF heating", kLoads<&TBaseLoadFormState::SPF_Heat>,
               kDesignField<&D::load, &TLoadDesign::SPF_Heat>, std::nullopt, IF::Spf, C::Positive,
               " SPF_Heat", 47, N::F5, S::One, 1, kLoadMax},
      InputRow{"annual cooling energy", kLoads<&TBaseLoadFormState::AnnCool>,
               kDesignField<&D::load, &TLoadDesign::annual_cool_load>, Q::Power, IF::AnnualEnergy,
               C::Finite, " annual_cool_load", 73, N::F5, S::One, 0, kFloatMax},
      InputRow{"SPF cooling", kLoads<&TBaseLoadFormState::SPF_Cool>,
               kDesignField<&D::load, &TLoadDesign::SPF_Cool>, std::nullopt, IF::Spf, C::Positive,
               " SPF_Cool", 74, N::F5, S::One, 1, kLoadMax},
      // Fluid temperature limits
      InputRow{"minimum mean fluid temperature",
               kFormField<&W::FluidTconsForm, &TFluidTconsFormState::Tfluidmin>,
               kDesignField<&D::sim, &TSimSettings::tfluid_min_required>, Q::Temperature,
               IF::FluidTempLimit, C::Finite, " tfluid_min_required", 148, N::E, S::One, 0, 0,
               R::FluidLimit},
      InputRow{"maximum mean fluid temperature",
               kFormField<&W::FluidTconsForm, &TFluidTconsFormState::Tfluidmax>,
               kDesignField<&D::sim, &TSimSettings::tfluid_max_required>, Q::Temperature,
               IF::FluidTempLimit, C::Finite, " tfluid_max_required", 149, N::E, S::One, 0, 0,
               R::FluidLimit},
      // Simulation period (the simulation holds at most 100 years)
      InputRow{"simulation period", kFormField<&W::SimPeriodForm, &TSimPeriodFormState::Cycles>,
               kDesignField<&D::sim, &TSimSettings::max_number_of_cycles>, std::nullopt,
               IF::SimulationYears, C::None, " max_number_of_cycles", 151, N::I, S::One, 0, 100},
      InputRow{"first month of operation",
               kFormField<&W::SimPeriodForm, &TSimPeriodFormState::start>,
               kDesignField<&D::sim, &TSimSettings::start_month>, std::nullopt, std::nullopt,
               C::None, " start_month", 152, N::I, S::One, 1, 12},
      // Hot water
      InputRow{"annual hot water energy", kLoads<&TBaseLoadFormState::AnnDHW>,
               kDesignField<&D::load, &TLoadDesign::AnnualDHW>, Q::Power, IF::AnnualEnergy,
               C::Finite, " annual DHW", 164, N::F5, S::One, 0, kFloatMax, R::None, P::Any, 3.02},
      InputRow{"SPF hot water", kLoads<&TBaseLoadFormState::SPF_DHW>,
               kDesignField<&D::load, &TLoadDesign::SPF_DHW>, std::nullopt, IF::Spf, C::Positive,
               " SPF DHW", 165, N::F5, S::One, 1, kLoadMax, R::None, P::Any, 3.02},
      // Optimisation window
      InputRow{"first configuration", kOpt<&TOptFormState::MyMinConfig>, kNone, std::nullopt,
               std::nullopt, C::None, " Config min", 166, N::I, S::One, 0, kIntMax, R::LastConfig,
               P::Any, 3.024},
      InputRow{"last configuration", kOpt<&TOptFormState::MyMaxConfig>, kNone, std::nullopt,
               std::nullopt, C::None, " Config max", 167, N::I, S::One, 0, kIntMax, R::LastConfig,
               P::Any, 3.024},
      InputRow{"land area width", kOpt<&TOptFormState::Mywidth>, kNone, Q::Length, std::nullopt,
               C::None, " Land area width", 168, N::E, S::One, 0, kFloatMax, R::None, P::Any,
               3.024},
      InputRow{"land area height", kOpt<&TOptFormState::Myheight>, kNone, Q::Length, std::nullopt,
               C::None, " Land area height", 169, N::E, S::One, 0, kFloatMax, R::None, P::Any,
               3.024},
      InputRow{"smallest borehole spacing", kOpt<&TOptFormState::MyMinSpacing>, kNone, Q::Length,
               std::nullopt, C::None, " Spacing min", 170, N::I, S::One, kIntMin, kIntMax, R::None,
               P::Any, 3.024},
      InputRow{"largest borehole spacing", kOpt<&TOptFormState::MyMaxSpacing>, kNone, Q::Length,
               std::nullopt, C::None, " Spacing max", 171, N::I, S::One, kIntMin, kIntMax, R::None,
               P::Any, 3.024},
      InputRow{"smallest borehole depth", kOpt<&TOptFormState::MyMinDepth>, kNone, Q::Length,
               std::nullopt, C::None, " Depth min", 172, N::E, S::One, 0, kFloatMax, R::None,
               P::Any, 3.024},
      InputRow{"largest borehole depth", kOpt<&TOptFormState::MyMaxDepth>, kNone, Q::Length,
               std::nullopt, C::None, " Depth max", 173, N::E, S::One, 0, kFloatMax, R::None,
               P::Any, 3.024},
      InputRow{"max no boreholes", kOpt<&TOptFormState::MyMaxBH>, kNone, std::nullopt, std::nullopt,
               C::None, " Borehole num max", 174, N::I, S::One, kIntMin, kIntMax, R::None, P::Any,
               3.024},
      InputRow{"grid step", kOpt<&TOptFormState::OvcNumericField_dec>, kNone, Q::Length,
               std::nullopt, C::None, " Step", 178, N::I, S::One, kIntMin, kIntMax, R::None, P::Any,
               3.024},
      // Cost data (prices per unit length follow the length unit)
      InputRow{"fix initial cost", kCost<&TCostData::Cost_fix>, kNone, std::nullopt, std::nullopt,
               C::None, " Cost fix", 181, N::E, S::One, 0, kFloatMax, R::None, P::Any, 3.024},
      InputRow{"drilling fix cost per borehole", kCost<&TCostData::Cost_Fix_per_BH>, kNone,
               std::nullopt, std::nullopt, C::None, " Cost fix per bh ", 182, N::E, S::One, 0,
               kFloatMax, R::None, P::Any, 3.024},
      InputRow{"drilling cost per unit length", kCost<&TCostData::Cost_Borrning_per_m>, kNone,
               Q::PricePerLength, std::nullopt, C::None, " Cost drilling per m ", 183, N::E, S::One,
               0, kFloatMax, R::None, P::Any, 3.024},
      InputRow{"soil drilling fix cost per borehole", kCost<&TCostData::Cost_JordBorr_Fix_per_bh>,
               kNone, std::nullopt, std::nullopt, C::None, " Cost soil drilling per bh ", 184, N::E,
               S::One, 0, kFloatMax, R::None, P::Any, 3.024},
      InputRow{"soil drilling cost per unit length", kCost<&TCostData::Cost_JordBorr_per_m>, kNone,
               Q::PricePerLength, std::nullopt, C::None, " Cost soil drilling per m", 185, N::E,
               S::One, 0, kFloatMax, R::None, P::Any, 3.024},
      InputRow{"soil drilling depth", kCost<&TCostData::L_JordBorr>, kNone, Q::Length, std::nullopt,
               C::None, " depth soil drilling", 186, N::E, S::One, 0, kFloatMax, R::None, P::Any,
               3.024},
      InputRow{"ditch cost per unit length", kCost<&TCostData::Cost_Dike_per_m>, kNone,
               Q::PricePerLength, std::nullopt, C::None, " Cost ditch per m", 187, N::E, S::One, 0,
               kFloatMax, R::None, P::Any, 3.024},
      // Hourly results
      InputRow{"show results after", kFormField<&W::SimPeriodForm, &TSimPeriodFormState::Startyear>,
               kDesignField<&D::sim, &TSimSettings::ShowResultsAfter>, std::nullopt, std::nullopt,
               C::None, " Show results after", 193, N::I, S::One, 0, 100, R::None, P::Any, 4.1},
  };
  // A reference to the function-local static, so spans and row pointers handed out stay valid for
  // the whole run.
  return rows;
}

// Merges several lambdas into one visitor, so std::visit runs the lambda whose parameter matches
// the variant's alternative.
template <typename... F>
struct Overloaded : F... {
  using F::operator()...;
};
// Lets Overloaded{lambda, ...} deduce its base classes from the lambdas it is given.
template <typename... F>
Overloaded(F...) -> Overloaded<F...>;

}  // namespace

// The span views the static array that Rows() builds on first use.
std::span<const InputRow> InputRows() { return Rows(); }

// Matches by address: each row's accessor is called on w, and the address it returns is compared
// with field. Only a pointer into this same w can match, and the first row that matches is
// returned.
const InputRow* RowAt(const TWindowState& w, const void* field) {
  // Only an address is taken here, and nothing is written through it.
  auto& model = const_cast<TWindowState&>(w);
  for (const InputRow& r : Rows())
    if (std::visit([&](auto f) -> const void* { return &f(model); }, r.field) == field) return &r;
  // No row's field lies at that address, such as a field of another model or one kept out of the
  // table.
  return nullptr;
}

// Index 0 counts as coaxial and any other index as U-pipe. With index 0, a Coaxial row is used and
// a UPipe row is not. With index 1, the UPipe row is used.
bool DesignUses(const InputRow& r, const TDesign& d) {
  const int type = PipeTypeIndex(d.bh.PipeType);
  // Rows for any exchanger, and designs whose pipe type gives a negative index, are always counted
  // as used.
  if (r.pipe == InputPipe::Any || type < 0) return true;
  return (type == 0) == (r.pipe == InputPipe::Coaxial);
}

double FieldValue(const InputRow& r, const TWindowState& w) {
  // The accessors take the model to write it; reading leaves it as it is.
  auto& model = const_cast<TWindowState&>(w);
  // Float and int32 fields widen to double without loss.
  return std::visit([&](auto field) { return static_cast<double>(field(model)); }, r.field);
}

std::optional<double> DesignValue(const InputRow& r, const TDesign& d) {
  // The accessor needs a non-const design but is only read here.
  auto& design = const_cast<TDesign&>(d);
  // A row the design does not hold, such as an optimisation or cost setting, gives an empty
  // optional rather than a value.
  return std::visit(Overloaded{[](std::monostate) -> std::optional<double> { return {}; },
                               [&](auto value) -> std::optional<double> {
                                 // A float or int32 design value widens to double without loss.
                                 return static_cast<double>(value(design));
                               }},
                    r.design);
}

void TransferRow(const InputRow& r, const TWindowState& w, TDesign& d, units::System system) {
  // The flow per borehole is built from more fields elsewhere, so its row is skipped before the
  // field is even read.
  if (r.rule == InputRule::Derived) return;
  // The value is read once as a double whatever the field's type, then converted for the design's
  // type below.
  const double field = FieldValue(r, w);
  // Rows without a design value fall into the monostate case and change nothing.
  std::visit(Overloaded{[](std::monostate) {},
                        [&](float& (*value)(TDesign&)) {
                          float& v = value(d);
                          // A row without a quantity, such as an SPF, reads the same in both unit
                          // systems. It is stored through StoredFloat with no unit conversion.
                          if (!r.quantity) {
                            v = StoredFloat(field);
                            return;
                          }
                          // Display units of the given system become the stored SI value. The unit
                          // switch uses the same quantity, so both agree on the unit.
                          v = units::StoredFromDisplay(*r.quantity, field, system);
                          // Only an exact stored 0 is replaced: the depth becomes 0.001 of the
                          // display unit, converted like any other value. A small nonzero depth is
                          // kept as entered.
                          if (r.rule == InputRule::ZeroDepth && v == 0)
                            v = units::StoredFromDisplay(*r.quantity, 0.001, system);
                        },
                        [&](std::int32_t& (*value)(TDesign&)) {
                          // Whole-number design values take no unit conversion, and the cast drops
                          // any fraction toward zero (12.9 becomes 12).
                          value(d) = static_cast<std::int32_t>(field);
                        }},
             r.design);
}

float SwitchFloat(units::Quantity q, float x, bool toEnglish) {
  // The conversion is done in long double, so a result beyond the float range can be seen before
  // the narrowing.
  const long double v = units::Switch(q, x, toEnglish);
  constexpr long double kMax = std::numeric_limits<float>::max();
  // With a field at kFloatMax and a factor of 3, the result is about 1e39, beyond the float range,
  // so it becomes +infinity. Negative values become -infinity.
  return std::fabs(v) > kMax
             ? std::copysign(std::numeric_limits<float>::infinity(), static_cast<float>(v))
             : static_cast<float>(v);
}

void SwitchRow(const InputRow& r, TWindowState& w, bool toEnglish) {
  // Rows without a quantity, such as SPFs, configuration numbers and whole-money costs, keep their
  // value on a switch.
  if (!r.quantity) return;
  const units::Quantity q = *r.quantity;
  std::visit(Overloaded{[&](double& (*field)(TWindowState&)) {
                          double& x = field(w);
                          // Double fields are narrowed back from the long double result with no
                          // check for overflow.
                          x = static_cast<double>(units::Switch(q, x, toEnglish));
                        },
                        [&](float& (*field)(TWindowState&)) {
                          float& x = field(w);
                          // Float fields go through SwitchFloat, so an overflow becomes a signed
                          // infinity rather than an out-of-range narrowing.
                          x = SwitchFloat(q, x, toEnglish);
                        },
                        [&](std::int32_t& (*field)(TWindowState&)) {
                          // A whole number stays whole: rounded half to even, at least 1.
                          std::int32_t& x = field(w);
                          // With the default rounding mode, 2.5 becomes 2 and 3.5 becomes 4.
                          const long double v = std::nearbyint(units::Switch(q, x, toEnglish));
                          // The negated test also catches NaN. Any result below 1, including 0,
                          // negative results and NaN, is set to 1, and a result above the int32
                          // maximum is clamped to it.
                          if (!(v >= 1))
                            x = 1;
                          else if (v > std::numeric_limits<std::int32_t>::max())
                            x = std::numeric_limits<std::int32_t>::max();
                          else
                            x = static_cast<std::int32_t>(v);
                        }},
             r.field);
}

void CopyRow(const InputRow& r, const TWindowState& from, TWindowState& w) {
  // The source model is only read, through the same accessor that writes w.
  auto& source = const_cast<TWindowState&>(from);
  // Both sides use the same accessor and so have the same type; the value is copied without any
  // conversion.
  std::visit([&](auto field) { field(w) = field(source); }, r.field);
}

// The defaults model must hold SI display units. SetRowDefault converts it only for English, so
// giving it English values would convert them twice.
void SetRowDefault(const InputRow& r, const TWindowState& defaults, TWindowState& w,
                   units::System system) {
  // The value is copied first, then converted in w, so defaults itself is left unchanged.
  CopyRow(r, defaults, w);
  // Conversion goes through SwitchRow, so a new English project shows the same numbers that
  // switching an SI project would give. Rows without a quantity stay as copied.
  if (system == units::System::English) SwitchRow(r, w, true);
}

std::string SentenceCaption(const InputRow& r) {
  std::string t = r.caption;
  // Only an ASCII lower-case first letter is raised. An empty caption, or one starting with
  // another character such as "U-pipe ...", is returned unchanged.
  if (!t.empty() && t[0] >= 'a' && t[0] <= 'z') t[0] = static_cast<char>(t[0] - 'a' + 'A');
  return t;
}

}  // namespace jyx
