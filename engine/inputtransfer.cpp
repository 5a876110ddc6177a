/*
 * Turns the dialog values held in EngineState into the stored design, ground, fluid and load
 * inputs, and fills the labels that show the configuration and the flow per borehole. GetInput
 * copies each value into a float through StoredFloat, converts English units in place, runs every
 * check through Checks, and writes the copies back only when no check failed, so a rejected input
 * leaves the stored state as it was. ComputeFlowUpdate is shared by GetInput and
 * UpdateFlowPerBoreholeLabel, so both derive the borehole count, the flow and its label in the
 * same way. The monthly net ground loads are built from either monthly loads or annual totals,
 * with hot water added last.
 */
#include "engine/inputtransfer.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <limits>
#include <string>

#include "engine/format.h"
#include "engine/textutil.h"
#include "engine/units.h"

namespace jyx {

namespace {

using LD = long double;

/// The shortest text that reads back as x.
std::string NumberText(double x) {
  // std::to_chars cannot write NaN or infinity in this form, so those get fixed texts; any finite
  // value gets the shortest digits that read back as the same double.
  if (std::isnan(x)) return "NaN";
  if (std::isinf(x)) return x > 0 ? "INF" : "-INF";
  char buf[64];
  auto r = std::to_chars(buf, buf + sizeof buf, x);
  return std::string(buf, r.ptr);
}

bool IsKnownPipeType(const std::string& t) {
  return t == "COAXIAL" || t == "SINGLE-U" || t == "DOUBLE-U" || t == "TRIPLE-U";
}

/// What UpdateFlowPerBoreholeLabel would store, without storing it.
struct FlowUpdate {
  // False when Config is outside both the g-function record range and the database, in which case
  // nothing else in the struct is set.
  bool configInRange = false;
  std::int32_t NumBoreholes = 0;
  bool flowSet = false;          // false: series factor 0, flow kept
  float FlowPerBorehole = 0.0f;  // m³/s
  std::string LabelQbh;
};

FlowUpdate ComputeFlowUpdate(const EngineState& s) {
  const TBoreHEFormState& f = s.win.BoreHEForm;
  FlowUpdate u;
  // The configuration must be at most GfuncLastRec and also a valid index into GfuncDB; either
  // bound alone could still index past the vector.
  const std::int32_t c = f.Config;
  if (c < 0 || c > s.gf.GfuncLastRec || static_cast<std::size_t>(c) >= s.gf.GfuncDB.size())
    return u;
  u.configInRange = true;
  // A record with zero or fewer boreholes counts as one, so the division below never divides by
  // zero.
  u.NumBoreholes =
      std::max<std::int32_t>(s.gf.GfuncDB[static_cast<std::size_t>(c)].rNumberOfBoreholes, 1);
  const std::int32_t fac = f.VolFlowFac;
  // A series factor of 0 leaves flowSet false and LabelQbh empty; callers then keep the flow per
  // borehole they already hold.
  if (fac == 0) return u;  // empty label, flow kept
  u.flowSet = true;
  float flow;
  std::string text;
  if (f.RGFlow == 1) {
    flow = StoredFloat(static_cast<LD>(f.VolFlow) / 1000);
    text = "Qbh=Q=";
  } else {
    // The total flow is split over the boreholes and multiplied by the factor, capped at the
    // borehole count: VolFlow 2, 4 boreholes, factor 2 gives 2 / 1000 / 4 * 2 = 0.0005. A factor
    // above the count gives the whole flow, as with RGFlow 1.
    flow = StoredFloat(static_cast<LD>(f.VolFlow) / 1000 / u.NumBoreholes *
                       std::min(fac, u.NumBoreholes));
    text = "Qbh=Q/(Nbh/fac)=";
  }
  // The label shows the flow scaled back by 1000, followed by the dialog's flow unit text Label22.
  u.LabelQbh = text + FormatNumber(static_cast<double>(static_cast<LD>(flow) * 1000), true) + " " +
               f.Label22;
  // The label uses the dialog's units; only the stored field is converted through FromDisplayFlow.
  u.FlowPerBorehole = FromDisplayFlow(s.win.MainForm, flow);
  return u;
}

/// The first failed check of GetInput; later failures are not reported.
class Checks {
 public:
  // Keeps only the first message, so the user sees the earliest failed check in GetInput's order.
  bool ok() const { return message_.empty(); }
  const std::string& message() const { return message_; }

  void fail(const std::string& m) {
    if (message_.empty()) message_ = m;
  }
  /// v is the stored value, field the dialog value it came from.
  void finite(const char* name, float v, double field) {
    // The message shows the dialog value, not the stored float, because a value too large for a
    // float is stored as infinity and would otherwise be shown as INF.
    if (!std::isfinite(v)) fail(std::string(name) + " is not a valid number: " + NumberText(field));
  }
  void positive(const char* name, float v, double field) {
    finite(name, v, field);
    // Only a finite value is tested here, so a non-finite one yields its single finite message and
    // not a second one.
    if (std::isfinite(v) && !(v > 0))
      fail(std::string(name) + " must be larger than 0: " + NumberText(field));
  }

 private:
  std::string message_;
};

}  // namespace

float StoredFloat(long double x) {
  // Anything beyond the float range becomes a signed infinity instead of an out-of-range
  // conversion, so the finite checks in GetInput catch values that overflow a float.
  constexpr long double kMax = std::numeric_limits<float>::max();
  if (std::isnan(x)) return std::numeric_limits<float>::quiet_NaN();
  if (x > kMax) return std::numeric_limits<float>::infinity();
  if (x < -kMax) return -std::numeric_limits<float>::infinity();
  return static_cast<float>(x);
}

void UpdateFlowPerBoreholeLabel(EngineState& s) {
  const FlowUpdate u = ComputeFlowUpdate(s);
  // With the configuration out of range nothing is stored, not even the label.
  if (!u.configInRange) return;
  s.bh.NumBoreholes = u.NumBoreholes;
  // The label is stored even when it is empty (series factor 0), while the flow is only replaced
  // when one was computed.
  s.win.BoreHEForm.LabelQbh = u.LabelQbh;
  if (u.flowSet) s.bh.FlowPerBorehole = u.FlowPerBorehole;
}

void UpdateConfigLabel(EngineState& s) {
  const std::int32_t c = s.win.BoreHEForm.Config;
  std::string label = "-";
  // Outside the record range, or past the end of the database, the label stays "-".
  if (c >= 0 && c <= s.gf.GfuncLastRec && static_cast<std::size_t>(c) < s.gf.GfuncDB.size()) {
    const std::string& name = s.gf.GfuncDB[static_cast<std::size_t>(c)].rName;
    auto notBlank = [](char ch) { return static_cast<unsigned char>(ch) > ' '; };
    auto b = std::find_if(name.begin(), name.end(), notBlank);
    // The name is trimmed of bytes up to blank at both ends; when it is all blanks the begin
    // iterator is past the end one and an empty name is shown. For example, index 3 with name "
    // Line " gives 3 ("Line").
    auto e = std::find_if(name.rbegin(), name.rend(), notBlank).base();
    label = IntText(c) + " (\"" + (b < e ? std::string(b, e) : std::string()) + "\")";
  }
  s.win.BoreHEForm.LabelConfig = label;
  s.win.GraphConFormLabelConfig = label;
}

namespace {

void AddHotWater(TLoadDesign& l, LD annualDHW) {
  // Each of the twelve months gets one twelfth of the annual hot water, reduced by (SPF - 1) /
  // SPF: 1200 a year with SPF 3 adds 100 * 2 / 3, about 66.7, per month.
  for (int m = 1; m <= 12; ++m)
    l.MonthlyGroundLoad[m] = StoredFloat(
        l.MonthlyGroundLoad[m] + annualDHW / 12 * (static_cast<LD>(l.SPF_DHW) - 1) / l.SPF_DHW);
}

// Overwrites every month: heating times its factor times (SPF - 1) / SPF, less cooling times its
// factor times (SPF + 1) / SPF. Heating 12000, factor 0.1, SPF 4 gives 900 before cooling.
void NetFromFactors(TLoadDesign& l, LD annualHeat, LD annualCool) {
  for (int m = 1; m <= 12; ++m)
    l.MonthlyGroundLoad[m] = StoredFloat(
        annualHeat * l.MonthlyHeatFactor[m] * (static_cast<LD>(l.SPF_Heat) - 1) / l.SPF_Heat -
        annualCool * l.MonthlyCoolFactor[m] * (static_cast<LD>(l.SPF_Cool) + 1) / l.SPF_Cool);
}

}  // namespace

void NetGroundLoadsFromAnnual(TLoadDesign& l, LD annualHeat, LD annualCool, LD annualDHW) {
  // NetFromFactors overwrites the months and AddHotWater adds to them, so this order is required;
  // the reverse would lose the hot water.
  NetFromFactors(l, annualHeat, annualCool);
  AddHotWater(l, annualDHW);
}

void ComputeMonthlyNetLoads(EngineState& s) {
  TLoadDesign& l = s.load;
  const TBaseLoadFormState& f = s.win.BaseLoadForm;
  // In energy mode the monthly heat and cool loads are used as given; otherwise the annual totals
  // of the load dialog are spread by the monthly factors.
  if (l.baseloadenergy_mode) {
    for (int m = 1; m <= 12; ++m)
      l.MonthlyGroundLoad[m] = StoredFloat(
          static_cast<LD>(l.MonthlyHeatLoad[m]) * (static_cast<LD>(l.SPF_Heat) - 1) / l.SPF_Heat -
          static_cast<LD>(l.MonthlyCoolLoad[m]) * (static_cast<LD>(l.SPF_Cool) + 1) / l.SPF_Cool);
  } else {
    NetFromFactors(l, f.AnnHeat, f.AnnCool);
  }
  // Hot water always comes from the dialog's annual value and is added in both modes.
  AddHotWater(l, f.AnnDHW);
}

bool GetInput(EngineState& s) {
  const TWindowState& w = s.win;
  const TBoreHEFormState& bf = w.BoreHEForm;
  const TGroundPropFormState& gp = w.GroundPropForm;
  const THCFFormState& hf = w.HCFForm;
  const TBaseLoadFormState& lf = w.BaseLoadForm;

  // Everything is computed into copies first and stored only when all checks pass.
  float tmin = StoredFloat(w.FluidTconsForm.Tfluidmin);
  float tmax = StoredFloat(w.FluidTconsForm.Tfluidmax);

  // The copies start from the stored structs, so fields the dialogs do not set keep their stored
  // values.
  TGroundProps g = s.ground;
  g.ThermCondGround = StoredFloat(gp.TC);
  g.HeatCap = StoredFloat(static_cast<LD>(gp.VHC) * 1000000);
  g.InitGroundSurfTemp = StoredFloat(gp.GST);
  g.GeothermalHeatFlux = StoredFloat(gp.GHF);

  TBoreholeDesign b = s.bh;
  b.BHDepth = StoredFloat(bf.Depth);
  // A depth of exactly 0 is raised to 0.001 before the checks, so it passes; only negative depths
  // are rejected below.
  if (b.BHDepth == 0) b.BHDepth = 0.001f;
  b.B = StoredFloat(bf.Space);
  b.PipeDiam = StoredFloat(static_cast<LD>(bf.IPD) / 1000);
  b.PipeThick = StoredFloat(static_cast<LD>(bf.IPW) / 1000);
  b.PipeThCond = StoredFloat(bf.IPTC);
  b.LinOutDiam = StoredFloat(static_cast<LD>(bf.OPD) / 1000);
  b.LinThick = StoredFloat(static_cast<LD>(bf.OPW) / 1000);
  b.LinThCond = StoredFloat(bf.OPTC);
  b.mc = StoredFloat(bf.Res);
  b.BoreholeDiam = StoredFloat(static_cast<LD>(bf.Diam) / 1000);
  // Computed from the dialog state, like UpdateFlowPerBoreholeLabel, but stored only into the copy
  // b.
  const FlowUpdate flow = ComputeFlowUpdate(s);
  if (flow.configInRange) {
    b.NumBoreholes = flow.NumBoreholes;
    if (flow.flowSet) b.FlowPerBorehole = flow.FlowPerBorehole;
  }
  b.UPipeDiam = StoredFloat(static_cast<LD>(bf.UPD) / 1000);
  b.UPipeThick = StoredFloat(static_cast<LD>(bf.UPW) / 1000);
  b.UPipeThCond = StoredFloat(bf.UPTC);
  b.UPipeShankSpace = StoredFloat(static_cast<LD>(bf.UPShankSpac) / 1000);
  b.ThermCondFill = StoredFloat(bf.FILLTC);
  b.bore_rb_const = StoredFloat(w.BTRForm.FG);
  b.bore_ra_const = StoredFloat(w.BTRForm.Inter);

  TFluidProps fl = s.fluid;
  fl.hc_thermcond = StoredFloat(hf.TC);
  fl.hc_heatcap = StoredFloat(hf.SHC);
  fl.hc_dens = StoredFloat(hf.Dens);
  fl.hc_visc = StoredFloat(hf.Visc);
  fl.hc_freeze = StoredFloat(hf.FP);

  float annHeat = StoredFloat(lf.AnnHeat);
  float annCool = StoredFloat(lf.AnnCool);
  float annDHW = StoredFloat(lf.AnnDHW);

  if (w.MainForm.Englishunits1) {
    auto cond = [](float& x) { x = StoredFloat(static_cast<LD>(x) * units::kConductivity); };
    auto resist = [](float& x) { x = StoredFloat(static_cast<LD>(x) / units::kConductivity); };
    auto temp = [](float& x) { x = StoredFloat(units::FahrenheitToCelsius(x)); };
    auto length = [](float& x) { x = StoredFloat(static_cast<LD>(x) * units::kFoot); };
    auto diam = [](float& x) { x = StoredFloat(static_cast<LD>(x) * units::kInch); };
    auto energy = [](float& x) { x = StoredFloat(static_cast<LD>(x) / units::kBtuPerWatt); };
    cond(g.ThermCondGround);
    // HeatCap was already multiplied by 1000000 above, so that factor is divided out again before
    // the English unit factor is applied.
    g.HeatCap = StoredFloat(static_cast<LD>(g.HeatCap) * units::kVolHeatCap / 1000000);
    temp(g.InitGroundSurfTemp);
    g.GeothermalHeatFlux = StoredFloat(static_cast<LD>(g.GeothermalHeatFlux) / units::kHeatFlux);
    length(b.BHDepth);
    length(b.B);
    diam(b.PipeDiam);
    diam(b.PipeThick);
    cond(b.PipeThCond);
    diam(b.LinOutDiam);
    diam(b.LinThick);
    cond(b.LinThCond);
    resist(b.mc);
    diam(b.BoreholeDiam);
    diam(b.UPipeDiam);
    diam(b.UPipeThick);
    cond(b.UPipeThCond);
    diam(b.UPipeShankSpace);
    cond(b.ThermCondFill);
    resist(b.bore_rb_const);
    resist(b.bore_ra_const);
    cond(fl.hc_thermcond);
    fl.hc_heatcap = StoredFloat(static_cast<LD>(fl.hc_heatcap) / 0.00023884L);
    fl.hc_dens = StoredFloat(static_cast<LD>(fl.hc_dens) / units::kDensity);
    fl.hc_visc = StoredFloat(static_cast<LD>(fl.hc_visc) / units::kViscosity);
    temp(fl.hc_freeze);
    energy(annHeat);
    energy(annCool);
    energy(annDHW);
    temp(tmin);
    temp(tmax);
  }

  Checks c;
  c.finite("Lowest fluid temperature", tmin, w.FluidTconsForm.Tfluidmin);
  c.finite("Highest fluid temperature", tmax, w.FluidTconsForm.Tfluidmax);
  // Compared only when both temperatures passed the finite checks.
  if (c.ok() && !(tmax > tmin)) c.fail("Tmax must be larger than Tmin");

  c.positive("Ground thermal conductivity", g.ThermCondGround, gp.TC);
  c.positive("Ground volumetric heat capacity", g.HeatCap, gp.VHC);
  c.finite("Ground surface temperature", g.InitGroundSurfTemp, gp.GST);
  c.finite("Geothermal heat flux", g.GeothermalHeatFlux, gp.GHF);

  c.finite("Borehole depth", b.BHDepth, bf.Depth);
  if (std::isfinite(b.BHDepth) && b.BHDepth < 0)
    c.fail("Borehole depth must not be negative: " + NumberText(bf.Depth));
  c.positive("Borehole spacing", b.B, bf.Space);
  c.positive("Borehole diameter", b.BoreholeDiam, bf.Diam);

  // The pipe type is taken from the copied design, not from a dialog field, and an unknown type
  // fails here.
  const std::string& pt = b.PipeType;
  if (!IsKnownPipeType(pt))
    c.fail("Pipe type must be COAXIAL, SINGLE-U, DOUBLE-U or TRIPLE-U: \"" + pt + "\"");
  const bool coaxial = pt == "COAXIAL";
  if (coaxial) {
    c.positive("Inner pipe outer diameter", b.PipeDiam, bf.IPD);
    c.finite("Inner pipe wall thickness", b.PipeThick, bf.IPW);
    c.positive("Inner pipe wall conductivity", b.PipeThCond, bf.IPTC);
    c.positive("Outer pipe outer diameter", b.LinOutDiam, bf.OPD);
    c.finite("Outer pipe wall thickness", b.LinThick, bf.OPW);
    c.positive("Outer pipe wall conductivity", b.LinThCond, bf.OPTC);
    // Geometry is tested only when every earlier check passed, so its inputs are known finite.
    // Example: diameter 0.04, wall 0.003 leaves 0.034 inside; an outer pipe of 0.11 with wall
    // 0.005 leaves 0.1, more than 0.04.
    if (c.ok() && !(static_cast<LD>(b.PipeDiam) - 2 * static_cast<LD>(b.PipeThick) > 0))
      c.fail("Inner pipe wall thickness must be less than half its diameter: " +
             NumberText(bf.IPW));
    if (c.ok() && !(static_cast<LD>(b.LinOutDiam) - 2 * static_cast<LD>(b.LinThick) >
                    static_cast<LD>(b.PipeDiam)))
      c.fail("The inner pipe must fit inside the outer pipe: " + NumberText(bf.IPD));
  } else {
    c.finite("Inner pipe outer diameter", b.PipeDiam, bf.IPD);
    c.finite("Inner pipe wall thickness", b.PipeThick, bf.IPW);
    c.finite("Inner pipe wall conductivity", b.PipeThCond, bf.IPTC);
    c.finite("Outer pipe outer diameter", b.LinOutDiam, bf.OPD);
    c.finite("Outer pipe wall thickness", b.LinThick, bf.OPW);
    c.finite("Outer pipe wall conductivity", b.LinThCond, bf.OPTC);
  }
  c.finite("Contact resistance", b.mc, bf.Res);

  const std::int32_t last = s.gf.GfuncLastRec;
  if (last < 0 || s.gf.GfuncDB.empty())
    c.fail("No borehole configurations are loaded (g-function database)");
  if (!flow.configInRange)
    c.fail("Config must be between 0 and " + IntText(last) + ": " + IntText(bf.Config));
  // RecNum of the design is checked against the same bounds as the dialog's Config.
  if (b.RecNum < 0 || b.RecNum > last || static_cast<std::size_t>(b.RecNum) >= s.gf.GfuncDB.size())
    c.fail("Config must be between 0 and " + IntText(last) + ": " + IntText(b.RecNum));
  // The flow checks run only when all earlier checks passed, since FlowPerBorehole depends on a
  // valid configuration.
  if (c.ok()) {
    c.finite("Flow", StoredFloat(bf.VolFlow), bf.VolFlow);
    if (c.ok() && !(bf.VolFlow > 0))
      c.fail("Flow must be larger than 0: " + NumberText(bf.VolFlow));
    if (c.ok() && bf.VolFlowFac < 0 && bf.RGFlow != 1)
      c.fail("Series factor must be larger than 0: " + IntText(bf.VolFlowFac));
    // With the series factor 0 the flow per borehole is the kept stored value, so a non-positive
    // one is reported as a factor problem.
    if (c.ok() && !(std::isfinite(b.FlowPerBorehole) && b.FlowPerBorehole > 0))
      c.fail(flow.flowSet ? "Flow per borehole must be larger than 0: " + NumberText(bf.VolFlow)
                          : "Series factor must be larger than 0: " + IntText(bf.VolFlowFac));
  }

  if (coaxial) {
    c.finite("U-pipe outer diameter", b.UPipeDiam, bf.UPD);
    c.finite("U-pipe wall thickness", b.UPipeThick, bf.UPW);
    c.finite("U-pipe wall conductivity", b.UPipeThCond, bf.UPTC);
    c.finite("Shank spacing", b.UPipeShankSpace, bf.UPShankSpac);
  } else {
    c.positive("U-pipe outer diameter", b.UPipeDiam, bf.UPD);
    c.finite("U-pipe wall thickness", b.UPipeThick, bf.UPW);
    c.positive("U-pipe wall conductivity", b.UPipeThCond, bf.UPTC);
    c.positive("Shank spacing", b.UPipeShankSpace, bf.UPShankSpac);
    if (c.ok() && !(static_cast<LD>(b.UPipeDiam) - 2 * static_cast<LD>(b.UPipeThick) > 0))
      c.fail("U-pipe wall thickness must be less than half its diameter: " + NumberText(bf.UPW));
  }
  c.positive("Filling thermal conductivity", b.ThermCondFill, bf.FILLTC);

  c.finite("Borehole resistance Rb", b.bore_rb_const, w.BTRForm.FG);
  c.finite("Internal resistance Ra", b.bore_ra_const, w.BTRForm.Inter);
  // Ra must be positive only when resistances are given rather than computed and internal heat
  // transfer is on; otherwise finiteness is enough.
  if (!b.calculate_borehole_resistance && b.internal_heat_transfer)
    c.positive("Internal resistance Ra", b.bore_ra_const, w.BTRForm.Inter);

  c.positive("Fluid thermal conductivity", fl.hc_thermcond, hf.TC);
  c.positive("Fluid specific heat", fl.hc_heatcap, hf.SHC);
  c.positive("Fluid density", fl.hc_dens, hf.Dens);
  c.positive("Fluid viscosity", fl.hc_visc, hf.Visc);
  c.finite("Fluid freezing point", fl.hc_freeze, hf.FP);

  c.finite("Annual heating energy", annHeat, lf.AnnHeat);
  c.finite("Annual cooling energy", annCool, lf.AnnCool);
  c.finite("Annual hot water energy", annDHW, lf.AnnDHW);
  // The SPF values are not dialog copies, so the stored value is also the one shown.
  c.positive("SPF heating", s.load.SPF_Heat, s.load.SPF_Heat);
  c.positive("SPF cooling", s.load.SPF_Cool, s.load.SPF_Cool);
  c.positive("SPF hot water", s.load.SPF_DHW, s.load.SPF_DHW);

  if (b.multipoles < 0 || b.multipoles > 10)
    c.fail("Multipoles must be between 0 and 10: " + IntText(b.multipoles));
  if (s.sim.max_number_of_cycles < 1 || s.sim.max_number_of_cycles > 100)
    c.fail("Simulation period must be between 1 and 100 years: " +
           IntText(s.sim.max_number_of_cycles));
  if (s.sim.start_month < 1 || s.sim.start_month > 12)
    c.fail("Start month must be between 1 and 12: " + IntText(s.sim.start_month));

  // On any failure only the first message is shown and no stored state is changed.
  if (!c.ok()) {
    s.ui->messages().inform(c.message());
    return false;
  }

  // MinTfCheck is reset to 1000 and ResistancesComputed is cleared, so results of an earlier run
  // do not carry over to the new input.
  s.res.MinTfCheck = 1000.0f;
  s.run.ResistancesComputed = false;
  s.sim.tfluid_min_required = tmin;
  s.sim.tfluid_max_required = tmax;
  s.sim.include_peak_load = w.FluidTconsForm.Includepeakloads;
  s.ground = g;
  s.bh = b;
  s.win.BoreHEForm.LabelQbh = flow.LabelQbh;
  s.fluid = fl;
  s.load.annual_heat_load = annHeat;
  s.load.annual_cool_load = annCool;
  s.load.AnnualDHW = annDHW;
  return true;
}

}  // namespace jyx
