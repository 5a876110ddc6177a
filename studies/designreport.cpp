/*
 * Writes one run's design report, either as a padded text report or as a CSV report, and attaches
 * two side files (tfluid.out and tfmin.out) to the same report file. WriteReport copies the
 * design, puts in the depth and resistances the run left, and builds a TReportCase.
 * WriteReportFiles or WriteCsvReport then opens the file and calls WriteOptResult, which writes in
 * a fixed order: byte order mark, side files, header, notes, warnings, quick facts, design data,
 * calculated values and the closing warning box. A Writer bundles the case, the open file and the
 * column separator, and gives the shared line shapes. The separator is empty in the text report
 * and the list separator in CSV. Monthly temperature tables combine each month's base fluid
 * temperature with that calendar month's heating or cooling peak offset.
 */
#include "studies/designreport.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <ctime>
#include <limits>
#include <utility>
#include <vector>

#include "engine/format.h"
#include "engine/hourlysim.h"
#include "engine/simulation.h"
#include "studies/costs.h"

namespace jyx {

namespace {

const std::string& Out(const TReportCase& st, Text n) { return st.text.Out(n); }
const std::string& In(const TReportCase& st, InText n) { return st.text.In(n); }
// Sums below are done in long double and narrowed back to float after each step with this helper.
float F(long double x) { return static_cast<float>(x); }

std::string TwoDigits(int v) {
  std::string s = IntText(v);
  // Pads single digits with a leading zero, so 7 becomes "07" while 12 stays "12".
  return s.size() < 2 ? "0" + s : s;
}

// Years of the run, within the reach of the result arrays (at most 100 years).
int Years(const TReportCase& st) {
  const int n = st.sim.max_number_of_cycles;
  // Also lifts the lower end: 0 cycles reports 1 year, and 150 cycles reports 100.
  return n < 1 ? 1 : (n > 100 ? 100 : n);
}

// Mean fluid temperature of simulated month k; NaN outside the array.
float TfAt(const TReportCase& st, int k) {
  // The bounds check keeps reads inside MonthlyTf. The NaN it returns instead carries through the
  // arithmetic of any cell built from it.
  if (k < TMonthlyTfArray::low || k > TMonthlyTfArray::high)
    return std::numeric_limits<float>::quiet_NaN();
  return st.res.MonthlyTf[k];
}

// An exact, case-sensitive comparison: any other PipeType string is treated as a U-pipe layout.
bool IsCoaxial(const TReportCase& st) { return st.bh.PipeType == "COAXIAL"; }

bool HourlyResultsPresent(const TReportCase& st) {
  // Besides the ready flag and a non-null hour block, BeginHour..EndHour must be a non-empty range
  // inside THourArray. Every loop that later reads HourlyTf over that range depends on this check.
  return st.res.HourlyResultsReady && st.res.hoursIfAny() != nullptr && st.res.BeginHour >= 0 &&
         st.res.EndHour <= THourArray::high && st.res.BeginHour <= st.res.EndHour;
}

/// FormatG4 with the program's decimal separator.
std::string G4(const TReportCase& st, float x) {
  return WithDecimalSeparator(FormatG4(x), st.numbers.DecimalSeparator);
}

/// The report's line shapes over one open file.
class Writer {
 public:
  // Keeps references only, so the case and the file must outlive the Writer. sep_ follows
  // st.csvSeparator, which is empty in the text report, so the columns there are joined by padding
  // alone.
  Writer(const TReportCase& st, TReportFile& f) : st_(st), f_(f), sep_(st.csvSeparator) {}

  std::string FR(float x) const {
    // Formats with the run's MoreDigits choice, then swaps in the configured decimal separator.
    return WithDecimalSeparator(FormatResult(st_.opt.MoreDigits, x), st_.numbers.DecimalSeparator);
  }

  /// A seasonal performance factor; "direct" for the one that stands for direct use (no
  /// heat pump), which is no factor to print.
  std::string SPF(float x) const { return x >= kDirectSPF ? st_.text.DirectSpfText() : FR(x); }

  void ValueLine(std::string_view t, const std::string& num, const std::string& unit) {
    // Label padded by PadLabel45 at indent 2, then separator, number, a space, separator and unit.
    // In the text report this reads as "label  number unit".
    f_.Write(PadLabel45(2, t) + sep_ + num + " " + sep_ + unit);
    f_.Line();
  }
  void ValueLine(std::string_view t, float v, const std::string& unit) {
    // Float overload: formats the value with FR before writing the line.
    ValueLine(t, FR(v), unit);
  }
  void TextLine(std::string_view t, const std::string& s) {
    // Same as ValueLine but with no unit column, for counts, names and factors.
    f_.Write(PadLabel45(2, t) + sep_ + s);
    f_.Line();
  }
  void Title(std::string_view t) { f_.Line(t); }
  void Empty() { f_.Line(); }
  /// A section's title between empty lines.
  void Section(std::string_view t) {
    Empty();
    Title(t);
    Empty();
  }

  // The fields are public so the section functions in this file can write to the file and read the
  // case directly.
  const TReportCase& st_;
  TReportFile& f_;
  const std::string& sep_;
};

// ---------------------------------------------------------------------------------
// Warning box

bool WarningBoxDue(const TReportCase& st) {
  // The box is due when a SolveMode 2 run missed its minimum accuracy, or when MinTfCheck is not
  // at or above the freezing point. Because that test is negated, a NaN MinTfCheck also calls for
  // the box.
  return (st.run.SolveMode == 2 && !st.run.MinAccuracyOK) ||
         !(st.res.MinTfCheck >= st.fluid.hc_freeze);
}

void WarningBox(Writer& w) {
  const TReportCase& st = w.st_;
  // The same star rule opens and closes the box.
  const std::string stars = "          *************************************** ";
  w.f_.Line(stars);
  w.f_.Line(PadLabel45(10, Out(st, Text::WarningBanner)));
  // Only one reason is printed: if the accuracy condition holds, the three below-freezing lines
  // are left out even when the temperature is also below freezing.
  if (st.run.SolveMode == 2 && !st.run.MinAccuracyOK) {
    w.f_.Line(PadLabel45(10, Out(st, Text::MinAccuracyNotMet)));
  } else {
    w.f_.Line(PadLabel45(10, Out(st, Text::BelowFreezing1)));
    w.f_.Line(PadLabel45(10, Out(st, Text::BelowFreezing2)));
    w.f_.Line(PadLabel45(10, Out(st, Text::BelowFreezing3)));
  }
  w.f_.Line(stars);
}

// The message of the failure that set SolveError: the run keeps it; without one the
// case message of a required-length run, and last the general no-solution text.
std::string SolveErrorText(const TReportCase& st) {
  if (!st.run.SolveErrorMessage.empty()) return st.run.SolveErrorMessage;
  if (!st.run.FirstSolverMessage.empty()) return st.run.FirstSolverMessage;
  return Out(st, Text::NoSolutionFound);
}

// ---------------------------------------------------------------------------------
// Design data

void WriteGround(Writer& w) {
  // Ground values are stored in the engine's units and are converted to the display unit system mf
  // before formatting.
  const TReportCase& st = w.st_;
  const auto& g = st.ground;
  const auto& u = st.units;
  const units::System mf = DisplayUnits(st.opt);
  using Q = units::Quantity;
  w.Title(Out(st, Text::GroundHeading));
  w.Empty();
  w.ValueLine(Out(st, Text::GroundConductivity), ToDisplayConductivity(mf, g.ThermCondGround),
              u.UnitCond);
  w.ValueLine(Out(st, Text::GroundHeatCapacity), ToDisplay(Q::VolHeatCap, mf, g.HeatCap),
              u.UnitHeatCap);
  w.ValueLine(Out(st, Text::GroundSurfaceTemperature),
              ToDisplayTemperature(mf, g.InitGroundSurfTemp), u.UnitTemp);
  w.ValueLine(Out(st, Text::GeothermalHeatFlux), ToDisplay(Q::HeatFlux, mf, g.GeothermalHeatFlux),
              u.UnitHeatFlux);
}

void WriteBorehole(Writer& w) {
  const TReportCase& st = w.st_;
  const auto& bh = st.bh;
  const auto& u = st.units;
  const units::System mf = DisplayUnits(st.opt);
  w.Section(Out(st, Text::BoreholeHeading));
  // Prints the record number with the configuration name in quotes, for example `12 ("name")`.
  w.TextLine(Out(st, Text::Configuration), IntText(bh.RecNum) + " (\"" + bh.ConfigName + "\")");
  w.ValueLine(Out(st, Text::BoreholeDepth), ToDisplayLength(mf, bh.BHDepth), u.UnitLength);
  w.ValueLine(Out(st, Text::BoreholeSpacing), ToDisplayLength(mf, bh.B), u.UnitLength);
  // Only indices 0 to 3 have an installation text, found by offsetting from InText::Coaxial. Any
  // other index prints an empty value.
  const int sel = PipeTypeIndex(bh.PipeType);
  w.TextLine(Out(st, Text::BoreholeInstallation),
             (sel >= 0 && sel <= 3) ? In(st, InText::Coaxial + sel) : std::string());
  w.ValueLine(Out(st, Text::BoreholeDiameter), ToDisplayDiameter(mf, bh.BoreholeDiam), u.UnitDiam);
  // U-pipe and coaxial layouts list different pipe data; both end with the contact resistance.
  if (!IsCoaxial(st)) {
    w.ValueLine(Out(st, Text::UPipeDiameter), ToDisplayDiameter(mf, bh.UPipeDiam), u.UnitDiam);
    w.ValueLine(Out(st, Text::UPipeThickness), ToDisplayDiameter(mf, bh.UPipeThick), u.UnitDiam);
    w.ValueLine(Out(st, Text::UPipeConductivity), ToDisplayConductivity(mf, bh.UPipeThCond),
                u.UnitCond);
    w.ValueLine(Out(st, Text::UPipeShankSpacing), ToDisplayDiameter(mf, bh.UPipeShankSpace),
                u.UnitDiam);
    w.ValueLine(Out(st, Text::FillingConductivity), ToDisplayConductivity(mf, bh.ThermCondFill),
                u.UnitCond);
    w.ValueLine(Out(st, Text::ContactResistance), ToDisplayResistance(mf, bh.mc), u.UnitResist);
  } else {
    w.ValueLine(Out(st, Text::InnerPipeDiameter), ToDisplayDiameter(mf, bh.PipeDiam), u.UnitDiam);
    w.ValueLine(Out(st, Text::InnerPipeWallThickness), ToDisplayDiameter(mf, bh.PipeThick),
                u.UnitDiam);
    w.ValueLine(Out(st, Text::InnerPipeConductivity), ToDisplayConductivity(mf, bh.PipeThCond),
                u.UnitCond);
    w.ValueLine(Out(st, Text::OuterPipeDiameter), ToDisplayDiameter(mf, bh.LinOutDiam), u.UnitDiam);
    w.ValueLine(Out(st, Text::OuterPipeThickness), ToDisplayDiameter(mf, bh.LinThick), u.UnitDiam);
    w.ValueLine(Out(st, Text::OuterPipeConductivity), ToDisplayConductivity(mf, bh.LinThCond),
                u.UnitCond);
    w.ValueLine(Out(st, Text::ContactResistance), ToDisplayResistance(mf, bh.mc), u.UnitResist);
  }
}

void WriteInputResistances(Writer& w) {
  const TReportCase& st = w.st_;
  const auto& bh = st.bh;
  const units::System mf = DisplayUnits(st.opt);
  w.Section(Out(st, Text::ResistancesHeading));
  // When resistances are calculated, only that fact is printed (plus the multipole count for
  // U-pipes). Otherwise the given Rb and Ra are listed.
  if (bh.calculate_borehole_resistance) {
    w.f_.Line(PadLabel45(2, Out(st, Text::ResistancesCalculated)));
    if (!IsCoaxial(st)) {
      w.f_.Write(PadLabel45(2, Out(st, Text::NumberOfMultipoles)) + w.sep_);
      // The multipole count is written with WriteW at width 2, directly after the separator.
      w.f_.WriteW(IntText(bh.multipoles), 2);
      w.f_.Line();
    }
  } else {
    w.ValueLine(Out(st, Text::ResistanceFluidGround), ToDisplayResistance(mf, bh.bore_rb),
                st.units.UnitResist);
    w.ValueLine(Out(st, Text::ResistanceInternal), ToDisplayResistance(mf, bh.bore_ra),
                st.units.UnitResist);
  }
  // Printed in either case, after the resistance lines.
  if (bh.internal_heat_transfer)
    w.f_.Line(PadLabel45(2, Out(st, Text::InternalHeatTransferConsidered)));
}

void WriteFluid(Writer& w) {
  const TReportCase& st = w.st_;
  const auto& fl = st.fluid;
  const auto& u = st.units;
  const units::System mf = DisplayUnits(st.opt);
  w.Section(Out(st, Text::FluidHeading));
  w.ValueLine(Out(st, Text::FluidConductivity), ToDisplayConductivity(mf, fl.hc_thermcond),
              u.UnitCond);
  w.ValueLine(Out(st, Text::FluidSpecificHeat), ToDisplaySpecificHeat(mf, fl.hc_heatcap),
              u.UnitSpecHeat);
  w.ValueLine(Out(st, Text::FluidDensity), ToDisplayDensity(mf, fl.hc_dens), u.UnitDensity);
  w.ValueLine(Out(st, Text::FluidViscosity), ToDisplayViscosity(mf, fl.hc_visc), u.UnitVisc);
  w.ValueLine(Out(st, Text::FluidFreezingPoint), ToDisplayTemperature(mf, fl.hc_freeze),
              u.UnitTemp);
  // The flow rate belongs to the borehole data but is listed with the fluid.
  w.ValueLine(Out(st, Text::FlowRatePerBorehole),
              ToDisplay(units::Quantity::Flow, mf, st.bh.FlowPerBorehole), u.UnitFlow);
}

// Base-load table for loads given as monthly energies. dotab chooses between a separated column
// header (CSV) and one padded heading line (text).
void WriteMonthlyEnergyTable(Writer& w, bool dotab) {
  const TReportCase& st = w.st_;
  const auto& ld = st.load;
  const units::System mf = DisplayUnits(st.opt);
  const std::string& sep = w.sep_;
  TReportFile& f = w.f_;
  w.TextLine(Out(st, Text::SpfDhw), w.SPF(ld.SPF_DHW));
  w.TextLine(Out(st, Text::SpfHeatingMonthly), w.SPF(ld.SPF_Heat));
  w.TextLine(Out(st, Text::SpfCoolingMonthly), w.SPF(ld.SPF_Cool));
  w.Empty();
  f.Line(PadLabel45(2, Out(st, Text::MonthlyEnergyValues) + " [" + st.units.UnitEnergy + "]"));
  if (dotab)
    f.Line(Out(st, Text::Month) + sep + In(st, InText::Heat) + sep + In(st, InText::Cool) + sep +
           In(st, InText::Ground));
  else
    f.Line(PadLabel45(2, Out(st, Text::MonthlyEnergyColumns)));
  // Annual DHW is spread evenly over the months and converted to display power. For example,
  // AnnualDHW 1200 gives 100 per month before conversion, and that is added to every month's
  // heating.
  const float dhw = ToDisplayPower(mf, F(static_cast<long double>(ld.AnnualDHW) / 12));
  float sumH = 0, sumC = 0, sumG = 0;
  for (int m = 1; m <= 12; ++m) {
    const float h = F(static_cast<long double>(dhw) + ld.MonthlyHeatLoad[m]);
    sumH = F(static_cast<long double>(sumH) + h);
    sumC = F(static_cast<long double>(sumC) + ld.MonthlyCoolLoad[m]);
    sumG = F(static_cast<long double>(sumG) + ld.MonthlyGroundLoad[m]);
    // The WriteW widths and the fixed gaps keep the numbers under the text header's columns. In
    // CSV the separators delimit the cells instead.
    f.WriteW("   " + MonthText(st, m) + "    " + sep, 10);
    f.WriteW(w.FR(h), 11);
    f.Write("     " + sep);
    f.WriteW(w.FR(ld.MonthlyCoolLoad[m]), 10);
    f.Write("    " + sep);
    f.WriteW(w.FR(ld.MonthlyGroundLoad[m]), 9);
    f.Line();
  }
  // The dashed rule under the columns appears only in the text report; CSV gets an empty line.
  if (dotab)
    f.Line();
  else
    f.Line("              -------         ------      -------");
  // The total row prints the sums gathered in the loop, not sums of the printed, rounded cells.
  f.Write(PadLabelTo(3, 15, Out(st, Text::MonthlyEnergyTotal)) + sep);
  f.WriteW(w.FR(sumH), 6);
  f.Write("     " + sep);
  f.WriteW(w.FR(sumC), 10);
  f.Write("   " + sep);
  f.WriteW(w.FR(sumG), 10);
  f.Line();
}

// Base-load table for annual loads spread by monthly profile factors. Each month's heat is the
// annual heating times that month's factor, plus one twelfth of DHW.
void WriteAnnualEnergyTable(Writer& w, bool dotab) {
  const TReportCase& st = w.st_;
  const auto& ld = st.load;
  const units::System mf = DisplayUnits(st.opt);
  const auto& u = st.units;
  const std::string& sep = w.sep_;
  TReportFile& f = w.f_;
  w.ValueLine(Out(st, Text::AnnualDhwLoad), ToDisplayPower(mf, ld.AnnualDHW), u.UnitEnergy);
  w.ValueLine(Out(st, Text::AnnualHeatingLoad), ToDisplayPower(mf, ld.annual_heat_load),
              u.UnitEnergy);
  w.ValueLine(Out(st, Text::AnnualCoolingLoad), ToDisplayPower(mf, ld.annual_cool_load),
              u.UnitEnergy);
  w.Empty();
  w.TextLine(Out(st, Text::SpfDhw), w.SPF(ld.SPF_DHW));
  w.TextLine(Out(st, Text::SpfHeatingProfile), w.SPF(ld.SPF_Heat));
  w.TextLine(Out(st, Text::SpfCoolingProfile), w.SPF(ld.SPF_Cool));
  w.Empty();
  f.Line(PadLabel45(2, Out(st, Text::MonthlyEnergyProfile) + " [" + u.UnitEnergy + "]"));
  if (dotab)
    f.Line(Out(st, Text::Month) + sep + sep + In(st, InText::Heat) + sep + sep +
           In(st, InText::Cool) + sep + In(st, InText::Ground));
  else
    f.Line(PadLabel45(2, Out(st, Text::MonthlyProfileColumns)));
  // Unlike the monthly-energy table, the DHW share stays in stored units here. Each heat value is
  // converted only when printed.
  const long double dhw12 = static_cast<long double>(ld.AnnualDHW) / 12;
  // The cooling column is printed from the display-converted annual cooling times the factor. The
  // running total sumCool uses the stored-unit values.
  const float coolDisplay = ToDisplayPower(mf, ld.annual_cool_load);
  float sumHF = 0, sumHeat = 0, sumCF = 0, sumCool = 0, sumG = 0;
  for (int m = 1; m <= 12; ++m) {
    // Example: annual heating 12000 with factor 0.15 and DHW 1200 gives 1800 + 100 = 1900 before
    // display conversion.
    const float heat =
        F(static_cast<long double>(ld.annual_heat_load) * ld.MonthlyHeatFactor[m] + dhw12);
    const float cool = F(static_cast<long double>(ld.annual_cool_load) * ld.MonthlyCoolFactor[m]);
    sumHF = F(static_cast<long double>(sumHF) + ld.MonthlyHeatFactor[m]);
    sumHeat = F(static_cast<long double>(sumHeat) + heat);
    sumCF = F(static_cast<long double>(sumCF) + ld.MonthlyCoolFactor[m]);
    sumCool = F(static_cast<long double>(sumCool) + cool);
    sumG = F(static_cast<long double>(sumG) + ld.MonthlyGroundLoad[m]);
    f.WriteW("   " + MonthText(st, m) + "  " + sep, 8);
    f.WriteW(G4(st, ld.MonthlyHeatFactor[m]), 9);
    f.Write(" " + sep);
    f.WriteW(w.FR(ToDisplayPower(mf, heat)), 10);
    f.Write("    " + sep);
    f.WriteW(G4(st, ld.MonthlyCoolFactor[m]), 5);
    f.Write(" " + sep);
    f.WriteW(w.FR(F(static_cast<long double>(coolDisplay) * ld.MonthlyCoolFactor[m])), 9);
    f.Write("    " + sep);
    f.WriteW(w.FR(ld.MonthlyGroundLoad[m]), 9);
    f.Line();
  }
  if (dotab)
    f.Line();
  else
    f.Line("            -----     ------    -----    ------      -------");
  // Totals of factors and loads from the loop. The heat and cool sums are converted to display
  // units once, here.
  f.Write(PadLabel12(3, Out(st, Text::MonthlyProfileTotal)) + sep);
  f.WriteW(w.FR(sumHF), 5);
  f.Write(" " + sep);
  f.WriteW(w.FR(ToDisplayPower(mf, sumHeat)), 10);
  f.Write("   " + sep);
  f.WriteW(w.FR(sumCF), 6);
  f.Write(" " + sep);
  f.WriteW(w.FR(ToDisplayPower(mf, sumCool)), 9);
  f.Write("   " + sep);
  f.WriteW(w.FR(sumG), 10);
  f.Line();
}

void WriteBaseLoad(Writer& w, bool dotab) {
  const TReportCase& st = w.st_;
  w.Section(Out(st, Text::BaseLoadHeading));
  // The heading is always written, but the load and peak tables follow only for a monthly
  // simulation (SimKind 1).
  if (st.rv.SimKind != 1) return;
  // baseloadenergy_mode selects monthly energies as given; otherwise annual loads with profile
  // factors are used.
  if (st.load.baseloadenergy_mode)
    WriteMonthlyEnergyTable(w, dotab);
  else
    WriteAnnualEnergyTable(w, dotab);
  w.Empty();
  WritePeakLoadTable(st, w.f_);
  w.Empty();
}

// ---------------------------------------------------------------------------------
// Calculated values

void WriteCalculatedResistances(Writer& w) {
  const TReportCase& st = w.st_;
  const auto& bh = st.bh;
  const units::System mf = DisplayUnits(st.opt);
  const std::string& ur = st.units.UnitResist;
  auto R = [&](float x) { return ToDisplayResistance(mf, x); };
  // Right-aligns to 7 characters, so "0.05" becomes "   0.05" and lines up with the values above
  // it.
  auto Width7 = [](const std::string& s) {
    return s.size() < 7 ? std::string(7 - s.size(), ' ') + s : s;
  };
  if (!IsCoaxial(st)) {
    if (bh.internal_heat_transfer) {
      w.ValueLine(Out(st, Text::UPipeResistanceInternal), R(bh.bore_ra), ur);
      w.Empty();
    }
    w.TextLine(Out(st, Text::UPipeReynolds), w.FR(st.rv.Reynolds));
    // U-pipe resistances go through G4, while the coaxial lines below use FR except inside Width7.
    w.ValueLine(Out(st, Text::UPipeFluidPipe), G4(st, R(st.rv.RFluid)), ur);
    w.ValueLine(Out(st, Text::UPipePipeMaterial), G4(st, R(st.rv.RPipeWall)), ur);
    w.ValueLine(Out(st, Text::UPipeContactResistance), Width7(G4(st, R(bh.mc))), ur);
    w.Empty();
    w.ValueLine(Out(st, Text::UPipeResistanceFluidGround), G4(st, R(bh.bore_rb)), ur);
    w.Empty();
  } else {
    // A short dashed rule under the value column, drawn above each combined resistance like a sum
    // line.
    const std::string ruler = PadLabel45(2, "") + "------";
    if (bh.internal_heat_transfer) {
      w.TextLine(Out(st, Text::CoaxReynoldsInner), w.FR(st.rv.ReynoldsInner));
      w.ValueLine(Out(st, Text::ResistanceFluidGround), R(bh.bore_rb), ur);
      w.ValueLine(Out(st, Text::CoaxInnerFluidPipe), R(st.rv.RFluid), ur);
      w.ValueLine(Out(st, Text::CoaxInnerPipeMaterial), R(st.rv.RPipeWall), ur);
      w.ValueLine(Out(st, Text::CoaxInnerPipeOuterFluid), R(st.rv.RAnnulusInner), ur);
      w.f_.Line(ruler);
      w.ValueLine(Out(st, Text::CoaxResistanceInternal), R(bh.bore_ra), ur);
      w.Empty();
    }
    w.TextLine(Out(st, Text::CoaxReynoldsAnnulus), w.FR(st.rv.Reynolds));
    w.ValueLine(Out(st, Text::CoaxOuterFluidOuterPipe), R(st.rv.RAnnulusOuter), ur);
    w.ValueLine(Out(st, Text::CoaxOuterPipeMaterial), R(st.rv.ROuterPipeWall), ur);
    w.ValueLine(Out(st, Text::ContactResistance), Width7(w.FR(R(bh.mc))), ur);
    w.f_.Line(ruler);
    w.ValueLine(Out(st, Text::CoaxResistanceFluidGround), R(bh.bore_rb), ur);
    w.Empty();
  }
}

// One table of mean fluid temperatures at the end of each month with its extremes over
// the last simulated year. kind 0 base load, 1 with heating peaks, 2 with cooling peaks.
void WriteTemperatureTable(Writer& w, int kind) {
  const TReportCase& st = w.st_;
  const units::System mf = DisplayUnits(st.opt);
  const std::string& sep = w.sep_;
  TReportFile& f = w.f_;
  const int N = Years(st);
  // Indexed by kind, so kind must be 0, 1 or 2.
  static const Text kTitle[] = {Text::BaseLoadTemperaturesHeading,
                                Text::PeakHeatTemperaturesHeading,
                                Text::PeakCoolTemperaturesHeading},
                    kYear[] = {Text::BaseLoadYear, Text::PeakHeatYear, Text::PeakCoolYear},
                    kMin[] = {Text::BaseLoadMinTemperature, Text::PeakHeatMinTemperature,
                              Text::PeakCoolMinTemperature},
                    kMax[] = {Text::BaseLoadMaxTemperature, Text::PeakHeatMaxTemperature,
                              Text::PeakCoolMaxTemperature};

  // Cell of simulated month k (calendar month m); year-1 months before the start of
  // operation carry no peak.
  auto cell = [&](int k, int m, bool firstYearRule) -> float {
    // Without a peak, the cell is the plain monthly base temperature.
    const float base = TfAt(st, k);
    // Months of year 1 before start_month carry no peak, because operation has not begun.
    if (kind == 0 || (firstYearRule && k <= 12 && m < st.sim.start_month)) return base;
    // Heating peaks lower the fluid temperature and cooling peaks raise it. For example, base 2.0
    // with PeakHeatDT[m] 3.5 gives -1.5 in the heating table.
    const long double dt = kind == 1 ? -static_cast<long double>(st.res.PeakHeatDT[m])
                                     : static_cast<long double>(st.res.PeakCoolDT[m]);
    return F(base + dt);
  };

  f.Line(Out(st, kTitle[kind]) + " [" + st.units.UnitTemp + "]");
  f.Line();

  // The columns show year 1, then 2, 5 and 10 when the run is longer than each, and the last year
  // N. For example, N 25 gives 1, 2, 5, 10, 25 and N 2 gives 1, 2. The strict comparisons keep N
  // from appearing twice.
  std::vector<int> years{1};
  if (N > 2) years.push_back(2);
  if (N > 5) years.push_back(5);
  if (N > 10) years.push_back(10);
  if (N >= 2) years.push_back(N);
  // The header labels must follow the same conditions as the years vector so that labels and
  // columns match.
  std::string header = PadLabel12(3, Out(st, Text::Year)) + sep + "   1";
  if (N > 2) header += sep + "         2";
  if (N > 5) header += sep + "         5";
  if (N > 10) header += sep + "        10";
  if (N >= 2) header += sep + "        " + IntText(N);
  f.Line(header);
  for (int m = 1; m <= 12; ++m) {
    f.Write("   " + MonthText(st, m) + "   " + sep);
    for (std::size_t c = 0; c < years.size(); ++c) {
      // Simulated month index: year 5, month 3 gives 12*4+3 = 51.
      const int k = 12 * (years[c] - 1) + m;
      const std::string v = w.FR(ToDisplayTemperature(mf, cell(k, m, true)));
      // The first column has width 7; each later one gets a separator and width 8.
      if (c == 0) {
        f.WriteW(v, 7);
      } else {
        f.Write("  " + sep);
        f.WriteW(v, 8);
      }
    }
    f.Line();
  }
  f.Line();

  // Extremes of the last year (every month carries its peak), as the run found them;
  // the report names the months of the year.
  const TLastYearExtremes::TPass& r = st.res.LastYear.pass[static_cast<std::size_t>(kind)];
  // Turns a simulated month into a calendar month, for example 50 into 2; 0 or a negative value
  // gives 0.
  auto monthOfYear = [](std::int32_t k) { return k > 0 ? (k - 1) % 12 + 1 : 0; };

  f.Line("  " + PadLabel45(0, Out(st, kYear[kind]) + " " + sep + IntText(N)));
  f.Line(Out(st, kMin[kind]) + sep + w.FR(ToDisplayTemperature(mf, r.Min)) + " " + sep +
         st.units.UnitTemp + " " + Out(st, Text::AtEndOf) + " " +
         MonthText(st, monthOfYear(r.MinMonth)));
  f.Line(Out(st, kMax[kind]) + sep + w.FR(ToDisplayTemperature(mf, r.Max)) + " " + sep +
         st.units.UnitTemp + " " + Out(st, Text::AtEndOf) + " " +
         MonthText(st, monthOfYear(r.MaxMonth)));
  // Two empty lines separate the tables; none follow the last (cooling) table.
  if (kind != 2) {
    f.Line();
    f.Line();
  }
}

void WriteCalculatedValues(Writer& w) {
  const TReportCase& st = w.st_;
  const units::System mf = DisplayUnits(st.opt);
  TReportFile& f = w.f_;
  const std::string& title = Out(st, Text::CalculatedValuesHeading);
  f.Line(PadLabel45(17, title));
  // The underline of '=' matches the trimmed title's length in UTF-8 characters, not bytes.
  f.Line(PadLabel45(17, std::string(static_cast<std::size_t>(Utf8Length(Trim(title))), '=')));
  const bool monthly = st.rv.SimKind == 1;
  const bool hourly = st.rv.SimKind == 2;
  if (monthly) f.Line(PadLabel45(23, "* Monthly calculation *"));
  if (hourly) f.Line(PadLabel45(23, "* Hourly calculation *"));
  w.Empty();
  w.ValueLine(Out(st, Text::TotalBoreholeLength), ToDisplayLength(mf, st.res.TotalLength),
              st.units.UnitLength);
  w.Empty();
  w.Section(Out(st, Text::CalculatedResistancesHeading));
  if (st.bh.calculate_borehole_resistance) WriteCalculatedResistances(w);
  // The effective resistance is printed whether or not the parts above were calculated.
  w.ValueLine(Out(st, Text::EffectiveResistance),
              G4(st, ToDisplayResistance(mf, st.rv.RbEffective)), st.units.UnitResist);
  w.Empty();

  if (hourly && !HourlyResultsPresent(st)) {
    // No hourly simulation has produced results for this run: say so rather than show
    // tables of values that belong to no calculation.
    f.Line("  No hourly simulation results are available.");
    w.Empty();
    return;
  }
  // Any kind other than 1 gets the hourly rate table. Only monthly runs go on to the three
  // temperature tables.
  if (monthly)
    WriteMonthlyRateTable(st, f);
  else
    WriteHourlyRateTable(st, f);
  w.Empty();
  if (hourly) {
    WriteHourlyFluidTempTable(st, f);
    w.Empty();
    return;
  }
  if (!monthly) return;
  WriteTemperatureTable(w, 0);
  WriteTemperatureTable(w, 1);
  WriteTemperatureTable(w, 2);
}

}  // namespace

// ---------------------------------------------------------------------------------
// Side files

void WriteSideFiles(const TReportCase& st, TReportFile& f, const std::string& folder) {
  // Builds each side file in memory with CRLF line ends and attaches it to the report file under
  // folder.
  const units::System mf = DisplayUnits(st.opt);
  const auto& r = st.res;
  const int N = Years(st);
  // Side files start at StartYearIndex, with a negative value treated as 0, and run through the
  // last year N-1 (0-based).
  const int y0 = st.rv.StartYearIndex < 0 ? 0 : st.rv.StartYearIndex;
  auto fr = [&](float x) {
    return WithDecimalSeparator(FormatResult(st.opt.MoreDigits, x), st.numbers.DecimalSeparator);
  };
  // Right-aligns to width w; longer strings are kept whole.
  auto padded = [](const std::string& s, int w) {
    return static_cast<int>(s.size()) < w
               ? std::string(static_cast<std::size_t>(w) - s.size(), ' ') + s
               : s;
  };
  const bool hourly = st.rv.SimKind == 2;
  const bool hourlyReady = hourly && HourlyResultsPresent(st);

  std::string tf;
  if (hourly) {
    tf = "hour           T\r\n";
    // Without hourly results, tfluid.out holds only its header.
    if (hourlyReady)
      AppendHourlyFluidTempLines(tf, mf, st.opt.MoreDigits, st.numbers.DecimalSeparator,
                                 r.hoursIfAny()->HourlyTf.data(), r.BeginHour, r.EndHour);
  } else {
    tf = "month         T\r\n";
    for (int y = y0; y <= N - 1; ++y)
      for (int m = 1; m <= 12; ++m) {
        // One line per simulated month, for example year index 1, month 3 gives month 15. The
        // index is padded to 6 characters and the value to 14.
        const int k = 12 * y + m;
        // A month before the start of operation has no peak.
        const long double peak = MonthInOperation(st.sim, k) ? r.PeakHeatDT[m] : 0.0L;
        const float v = F(static_cast<long double>(TfAt(st, k)) - peak);
        tf += padded(IntText(k), 6) + padded(fr(ToDisplayTemperature(mf, v)), 14) + "\r\n";
      }
  }
  f.Attach(JoinPath(folder, "tfluid.out"), std::move(tf));

  std::string tm = "year         Tmin\r\n";
  if (!hourly) {
    for (int y = y0; y <= N - 1; ++y) {
      // 1e6 is the start value of each year's minimum; the negated comparison lets the first
      // operating month replace it.
      float low = 1e6f;
      for (int m = 1; m <= 12; ++m) {
        if (!MonthInOperation(st.sim, 12 * y + m)) continue;  // before the start of operation
        const float v = F(static_cast<long double>(TfAt(st, 12 * y + m)) - r.PeakHeatDT[m]);
        if (!(v >= low)) low = v;
      }
      tm += padded(IntText(y + 1), 6) + padded(fr(ToDisplayTemperature(mf, low)), 14) + "\r\n";
    }
  } else if (hourlyReady) {
    // The hourly calculation writes the lowest hourly fluid temperature of each year.
    for (int y = y0; y <= N - 1; ++y) {
      // From the first hour of operation.
      const int lo = std::max({r.BeginHour, 8760 * y, FirstLoadedHour(st.sim.start_month) - 1}),
                hi = std::min(r.EndHour, 8760 * (y + 1) - 1);
      // A year with no stored hours gets no line at all.
      if (lo > hi) continue;
      float low = 1e6f;
      const THourArray& T = r.hoursIfAny()->HourlyTf;
      for (int i = lo; i <= hi; ++i)
        if (!(T[i] >= low)) low = T[i];
      tm += padded(IntText(y + 1), 6) + padded(fr(ToDisplayTemperature(mf, low)), 14) + "\r\n";
    }
  }
  f.Attach(JoinPath(folder, "tfmin.out"), std::move(tm));
}

// ---------------------------------------------------------------------------------
// The report

TReportStamp CurrentReportStamp() {
  // Local wall-clock time via localtime_r. tm_year counts from 1900 and tm_mon from 0, hence the
  // offsets below.
  const std::time_t now = std::time(nullptr);
  std::tm t{};
  localtime_r(&now, &t);
  TReportStamp s;
  s.Date = IntText(t.tm_year + 1900) + "-" + TwoDigits(t.tm_mon + 1) + "-" + TwoDigits(t.tm_mday);
  s.Time = TwoDigits(t.tm_hour) + ":" + TwoDigits(t.tm_min) + ":" + TwoDigits(t.tm_sec);
  return s;
}

void WriteOptResult(const TReportCase& c, TReportFile& f, bool dotab, const std::string& sideFolder,
                    const TReportStamp& stamp) {
  // Works on a copy so the separator can be set: the list separator for CSV, or empty for the text
  // report.
  TReportCase st = c;
  st.csvSeparator = dotab ? st.paths.ListSeparator : std::string();
  // UTF-8 byte order mark, written before anything else.
  f.Write("\xEF\xBB\xBF");
  // The side files are attached first; they read only the case, not the Writer.
  WriteSideFiles(st, f, sideFolder);

  Writer w(st, f);
  const units::System mf = DisplayUnits(st.opt);
  const auto& u = st.units;

  // Header
  f.Line(st.text.ProgramTag + " 4.3");
  f.Line(PadLabel12(2, Out(st, Text::InputFileLabel)) + ":" + st.paths.ProjectFileName);
  // Write without a line end, so the date and time below continue on this same line.
  f.Write(PadLabel12(2, Out(st, Text::OutputFileLabel)) + ": " +
          ReportName(st.paths.ProjectFileName, dotab ? ".CSV" : ".OUT"));
  f.Line("  " + Out(st, Text::Date) + ": " + stamp.Date + " " + Out(st, Text::Time) + ": " +
         stamp.Time);
  w.Empty();
  w.Title(Out(st, Text::MemoryNotesHeading));
  // Each note on its own line; "[]" stands for a project without notes.
  bool anyNote = false;
  // Notes live at indices 1 to 5. "[]" is printed only if all five are empty.
  for (int k = 1; k <= 5; ++k) anyNote = anyNote || !st.paths.MemoNotes[k].TextLine.empty();
  if (!anyNote) f.Line("[]");
  for (int k = 1; k <= 5; ++k) {
    const std::string& note = st.paths.MemoNotes[k].TextLine;
    if (!note.empty()) f.Line("-" + note);
  }
  w.Empty();

  // Cautions and the opening warning box
  if (st.res.SimulationNotFinished) {
    f.Line("*** CAUTION! SIMULATION WAS NOT FINISHED! ***");
    w.Empty();
  }
  // The run's failure and what it found wrong with its result (months of earlier
  // years outside the limits), each once.
  const std::vector<std::string>& runWarnings = st.run.RunWarnings;
  if (st.run.SolveError || !runWarnings.empty()) {
    w.Title(Out(st, Text::SolutionHasWarnings));
    w.Empty();
    if (st.run.SolveError) {
      const std::string text = SolveErrorText(st);
      // The failure text is skipped when the run's warnings already contain it, so it appears
      // once.
      if (std::find(runWarnings.begin(), runWarnings.end(), text) == runWarnings.end()) {
        w.Title(text);
        w.Empty();
      }
    }
    for (const std::string& line : runWarnings) w.Title(line);
    if (!runWarnings.empty()) w.Empty();
  }
  // The same box appears again at the end of the report.
  if (WarningBoxDue(st)) {
    w.Empty();
    WarningBox(w);
    w.Empty();
  }

  // Quick facts
  w.Title(Out(st, Text::QuickFactsHeading));
  std::string cost = "-";
  // The cost is shown only when it is finite and positive; otherwise "-". For example, 12345.6 is
  // rounded by nearbyint to 12346 and printed with no decimals, followed by CurrStr.
  if (std::isfinite(st.res.TotalCost) && !(st.res.TotalCost <= 0)) {
    char buf[64];
    auto res =
        std::to_chars(buf, buf + sizeof buf, static_cast<double>(std::nearbyint(st.res.TotalCost)),
                      std::chars_format::fixed, 0);
    cost = std::string(buf, res.ptr) + " " + st.opt.Cost.CurrStr;
  }
  // Written directly rather than with ValueLine, since the currency is part of the value and there
  // is no unit column.
  f.Line(PadLabel45(2, Out(st, Text::Cost)) + w.sep_ + cost);
  w.TextLine(Out(st, Text::NumberOfBoreholes), IntText(st.bh.NumBoreholes));
  w.ValueLine(Out(st, Text::BoreholeDepth), ToDisplayLength(mf, st.bh.BHDepth), u.UnitLength);
  w.ValueLine(Out(st, Text::TotalBoreholeLength), ToDisplayLength(mf, st.res.TotalLength),
              u.UnitLength);
  w.Empty();
  w.Empty();

  // Design data
  const std::string& dd = Out(st, Text::DesignDataHeading);
  f.Line(PadLabel45(17, dd));
  f.Line(PadLabel45(17, std::string(static_cast<std::size_t>(Utf8Length(Trim(dd))), '=')));
  w.Empty();
  WriteGround(w);
  WriteBorehole(w);
  WriteInputResistances(w);
  WriteFluid(w);
  WriteBaseLoad(w, dotab);
  // Prints max_number_of_cycles as stored, not the 1..100 value that Years uses for the tables.
  w.TextLine(Out(st, Text::SimulationYears), IntText(st.sim.max_number_of_cycles));
  w.TextLine(Out(st, Text::FirstMonthOfOperation), MonthText(st, st.sim.start_month));
  w.Empty();
  w.Empty();

  WriteCalculatedValues(w);

  // Closing warning box
  if (WarningBoxDue(st)) {
    // A line of 41 spaces stands in for the empty line before the closing box.
    f.Line(std::string(41, ' '));
    WarningBox(w);
  }
}

TReportWritten WriteReportFiles(const TReportCase& st, const std::string& folder,
                                const TReportStamp& stamp) {
  TReportFile f;
  OpenReportFile(st.paths.ProjectFileName, f, folder);
  WriteOptResult(st, f, false, folder, stamp);
  return TReportWritten(CloseReportFile(st.ui, f));
}

TReportWritten WriteReportFiles(const TReportCase& st, const std::string& folder) {
  // Stamps the report with the current local time.
  return WriteReportFiles(st, folder, CurrentReportStamp());
}

TReportWritten WriteCsvReport(const TReportCase& st, const std::string& path,
                              const std::string& sideFolder, const TReportStamp& stamp) {
  TReportFile f;
  OpenReportFileAt(f, path, kCsvLockText);
  WriteOptResult(st, f, true, sideFolder, stamp);
  return TReportWritten(CloseReportFile(st.ui, f));
}

TReportWritten WriteCsvReport(const TReportCase& st, const std::string& folder) {
  // The CSV file is placed in folder and named after the project with ".CSV"; the side files go
  // there too.
  return WriteCsvReport(st, JoinPath(folder, ReportName(st.paths.ProjectFileName, ".CSV")), folder,
                        CurrentReportStamp());
}

TReportWritten WriteReport(const RunResult& r, const TDesign& design, const TRunOptions& options,
                           const TRunEnvironment& env, const EngineUi& ui,
                           const std::string& folder, const TReportStamp& stamp) {
  // The design as the run left it: its depth (found, or given) and the resistances it used.
  TDesign d = design;
  d.bh.BHDepth = r.depth;
  d.bh.bore_rb = r.bore_rb;
  d.bh.bore_ra = r.bore_ra;
  // Aggregate initialisation: the order must follow TReportCase's members. The empty separator is
  // replaced in WriteOptResult.
  const TReportCase c{d.ground,  d.bh,      d.fluid,     d.load, d.sim,
                      options,   r.rv,      r.res,       r.run,  env.text,
                      env.units, env.paths, env.numbers, ui,     std::string()};
  return WriteReportFiles(c, folder, stamp);
}

TReportWritten WriteReport(const RunResult& r, const TDesign& design, const TRunOptions& options,
                           const TRunEnvironment& env, const EngineUi& ui,
                           const std::string& folder) {
  // Stamps the report with the current local time.
  return WriteReport(r, design, options, env, ui, folder, CurrentReportStamp());
}

}  // namespace jyx
