/*
 * Builds a checked design from the dialogs' state. TransferRows runs every input-table row over a
 * copy of the document's design. ComputeFlowUpdate derives the borehole count and flow per
 * borehole from the chosen configuration, and Checks keeps only the first failed rule.
 * InputDesignOf joins these with the pipe, hourly and load settings and never writes the document;
 * GetInput stores its result only when no problem was found. The label, monthly net load and
 * option helpers read the same window state and can be called on their own between runs.
 */
#include "document/inputtransfer.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <filesystem>
#include <string>
#include <system_error>

#include "document/documentstate.h"
#include "document/inputranges.h"
#include "document/inputtable.h"
#include "engine/format.h"
#include "engine/hourlyfiles.h"
#include "engine/textutil.h"
#include "engine/units.h"
#include "studies/optimisation.h"

namespace jyx {

namespace {

using LD = long double;

/// The shortest text that reads back as x.
std::string NumberText(double x) {
  // NaN and the infinities are spelled out here, so messages show them in this upper-case form
  // rather than the lower-case text to_chars would write.
  if (std::isnan(x)) return "NaN";
  if (std::isinf(x)) return x > 0 ? "INF" : "-INF";
  char buf[64];
  // to_chars without a format gives the shortest text that reads back as the same double; 64 bytes
  // hold any such text, so r.ptr marks its end.
  auto r = std::to_chars(buf, buf + sizeof buf, x);
  return std::string(buf, r.ptr);
}

/// The base-load dialog's mode: monthly energies (true) or annual energies with monthly
/// factors.
bool MonthlyBaseLoads(const TBaseLoadFormState& f) { return f.RadioGroup1 == 1; }

// Only these four exact upper-case names pass; InputDesignOf reports any other text PipeTypeText
// gives.
bool IsKnownPipeType(const std::string& t) {
  return t == "COAXIAL" || t == "SINGLE-U" || t == "DOUBLE-U" || t == "TRIPLE-U";
}

/// The borehole count and flow per borehole of the borehole dialog's fields, and its label.
struct FlowUpdate {
  // False when the configuration index lies outside the database; then no other member is set and
  // callers keep their previous values.
  bool configInRange = false;
  std::int32_t NumBoreholes = 0;
  bool flowSet = false;          // false: series factor 0, flow kept
  float FlowPerBorehole = 0.0f;  // m³/s
  std::string LabelQbh;
};

// The index must pass both GfuncLastRec and the database's size. A record with zero or fewer
// boreholes counts as one, so the count passed on is at least 1. With RGFlow 1 the entered flow is
// taken as the flow per borehole; otherwise SystemFlowPerBorehole derives it from the flow, fac
// and the count.
FlowUpdate ComputeFlowUpdate(const TBoreHEFormState& f, const TMainFormState& m,
                             const TGfuncDatabase& gf) {
  FlowUpdate u;
  const std::int32_t c = f.Config;
  if (c < 0 || c > gf.GfuncLastRec || static_cast<std::size_t>(c) >= gf.GfuncDB.size()) return u;
  u.configInRange = true;
  u.NumBoreholes =
      std::max<std::int32_t>(gf.GfuncDB[static_cast<std::size_t>(c)].rNumberOfBoreholes, 1);
  const std::int32_t fac = f.VolFlowFac;
  // Here configInRange is already true and LabelQbh is empty, so the caller writes an empty label.
  if (fac == 0) return u;  // empty label, flow kept
  u.flowSet = true;
  float flow;
  std::string text;
  if (f.RGFlow == 1) {
    flow = StoredFloat(units::ToHeldScale(units::Quantity::Flow, f.VolFlow));
    text = "Qbh=Q=";
  } else {
    flow = SystemFlowPerBorehole(f.VolFlow, fac, u.NumBoreholes);
    text = "Qbh=Q/(Nbh/fac)=";
  }
  u.LabelQbh =
      text +
      FormatNumber(static_cast<double>(units::FromHeldScale(units::Quantity::Flow, flow)), true) +
      " " + f.Label22;
  // The label shows the held flow converted back to the display unit with Label22 as its unit
  // text, while FlowPerBorehole is converted from the display unit system for the design.
  u.FlowPerBorehole = FromDisplayFlow(DisplayUnits(m), flow);
  return u;
}

/// The first failed check of GetInput; later failures are not reported.
class Checks {
 public:
  bool ok() const { return message_.empty(); }
  const std::string& message() const { return message_; }

  // Only the first message is kept, so checks may go on after a failure and the user sees the
  // earliest broken rule in call order.
  void fail(const std::string& m) {
    if (message_.empty()) message_ = m;
  }
  /// v is the stored value, field the dialog value it came from.
  void finite(const char* name, float v, double field) {
    // The stored float is tested, because a finite double can become infinite when narrowed to
    // float; the message shows the dialog value instead.
    if (!std::isfinite(v)) fail(std::string(name) + " is not a valid number: " + NumberText(field));
  }
  void positive(const char* name, float v, double field) {
    finite(name, v, field);
    // Skipped for a non-finite value, so only the finite() message can apply; the negated test
    // also rejects zero.
    if (std::isfinite(v) && !(v > 0))
      fail(std::string(name) + " must be larger than 0: " + NumberText(field));
  }
  /// A row's check of its stored value v: coaxial and givenRa say which of the
  /// conditional checks ask for a value above 0.
  void row(const InputRow& r, double v, double field, bool coaxial, bool givenRa) {
    const std::string name = SentenceCaption(r);
    // Narrowed as the design stores it, so a value beyond float range fails the finite test.
    const float stored = static_cast<float>(v);
    switch (r.check) {
      case InputCheck::None:
        break;
      case InputCheck::Finite:
        finite(name.c_str(), stored, field);
        break;
      case InputCheck::Positive:
        positive(name.c_str(), stored, field);
        break;
      case InputCheck::NotNegative:
        finite(name.c_str(), stored, field);
        if (std::isfinite(stored) && stored < 0)
          fail(name + " must not be negative: " + NumberText(field));
        break;
      case InputCheck::PositiveCoaxial:
      case InputCheck::PositiveUPipe:
      case InputCheck::PositiveGivenRa:
        // PositiveCoaxial needs a value above 0 only for a coaxial pipe, PositiveUPipe only for a
        // U-pipe, and PositiveGivenRa only when givenRa holds; in the other cases the value need
        // only be finite.
        if (r.check == InputCheck::PositiveCoaxial ? coaxial
            : r.check == InputCheck::PositiveUPipe ? !coaxial
                                                   : givenRa)
          positive(name.c_str(), stored, field);
        else
          finite(name.c_str(), stored, field);
        break;
    }
  }

 private:
  std::string message_;
};

}  // namespace

namespace {

/// The design base with every row of the table taken in from the fields of w.
TDesign TransferRows(const TWindowState& w, TDesign base) {
  // Every row writes its own field into base, in table order, with values read in the unit system
  // InputUnits takes from the main form.
  const units::System system = InputUnits(w.MainForm);
  for (const InputRow& r : InputRows()) TransferRow(r, w, base, system);
  return base;
}

}  // namespace

// All rows are transferred, but only the ground part is returned, so base supplies the ground
// values that no row writes.
TGroundProps GroundInputOf(const TWindowState& w, const TGroundProps& base) {
  TDesign d;
  d.ground = base;
  return TransferRows(w, std::move(d)).ground;
}

// Starts from a default design and returns only the depth.
float BoreholeDepthInputOf(const TWindowState& w) { return TransferRows(w, {}).bh.BHDepth; }

// Parallel tables of member pointers: entry k of the edits feeds entry k of kHourlyFileNames in
// TransferHourlyInto.
std::string THourlyFormState::*const kHourlyFileEdits[5] = {
    &THourlyFormState::Edit1, &THourlyFormState::Edit2, &THourlyFormState::Edit3,
    &THourlyFormState::Edit4, &THourlyFormState::Edit5};

std::string TSimSettings::*const kHourlyFileNames[5] = {
    &TSimSettings::HourlyFileA, &TSimSettings::HourlyFileHeat, &TSimSettings::HourlyFileCool,
    &TSimSettings::HourlyFileDHW, &TSimSettings::HourlyFileC};

std::string HourlyFileName(const std::string& edit) {
  // Any dot counts as an extension, also one in a folder name: "a.b/c" stays as it is, and "loads"
  // becomes "loads.txt".
  if (!edit.empty() && edit.find('.') == std::string::npos) return edit + ".txt";
  return edit;
}

std::string HourlyFolder(const std::string& edit, const std::string& workDir) {
  auto isSeparator = [](char c) { return c == '/' || c == '\\'; };
  std::string dir;
  std::error_code ec;
  // The edit is first tried as a subfolder by plain concatenation, so that test only finds it when
  // workDir ends in a separator or the edit starts with one; the error code keeps is_directory
  // from throwing.
  if (edit.empty())
    dir = workDir;
  else if (std::filesystem::is_directory(std::filesystem::path(workDir + edit), ec))
    dir = workDir + edit;
  else
    dir = edit;
  // The added separator follows the path's style: a path holding any backslash gets a backslash,
  // any other path a slash.
  const char sep = dir.find('\\') != std::string::npos ? '\\' : '/';
  if (!dir.empty() && !isSeparator(dir.back())) dir += sep;
  // Doubled trailing separators are cut to one, e.g. "data//" becomes "data/"; a path shorter than
  // three characters keeps its separators.
  while (dir.size() >= 3 && isSeparator(dir[dir.size() - 1]) && isSeparator(dir[dir.size() - 2]))
    dir.pop_back();
  return dir;
}

THourlyLoadSettings HourlyLoadSettingsOf(const THourlyFormState& h) {
  THourlyLoadSettings d;
  d.UseInitialBase = h.CB_UseInitialBase;
  d.UseInitialPeak = h.CB_UseInitialPeak;
  d.ReadFiles = h.CB_readqifile;
  d.UseAnnualVariation = h.CB_UseAnnualVariation;
  d.FileOption = h.RBGroup;
  d.UseHeat = h.CB_useheat;
  d.UseCool = h.CB_usecool;
  d.UseDHW = h.CB_usedhw;
  return d;
}

namespace {

/// The hourly window's file names, folder and load settings into sim.
void TransferHourlyInto(TSimSettings& sim, const THourlyFormState& h, const std::string& workDir) {
  // All five names are overwritten, and an empty edit gives an empty name.
  for (int k = 0; k < 5; ++k) sim.*kHourlyFileNames[k] = HourlyFileName(h.*kHourlyFileEdits[k]);
  sim.HourlyDir = HourlyFolder(h.EditDir, workDir);
  sim.hourly = HourlyLoadSettingsOf(h);
}

}  // namespace

// Unlike InputDesignOf, this writes straight into the document's design.
void TransferHourlyInput(DocumentState& s) {
  TransferHourlyInto(s.design.sim, s.win.HourlyForm, s.env.paths.WorkDir);
}

namespace {

/// The load dialogs' values in the design's loads, as the input transfer takes them.
void TakeLoadForms(TLoadDesign& l, const TWindowState& w) {
  const TBaseLoadFormState& b = w.BaseLoadForm;
  l.baseloadenergy_mode = MonthlyBaseLoads(b);
  l.SPF_Heat = b.SPF_Heat;
  l.SPF_Cool = b.SPF_Cool;
  l.SPF_DHW = b.SPF_DHW;
  l.MonthlyHeatFactor = b.MonthlyHeatFactor;
  l.MonthlyCoolFactor = b.MonthlyCoolFactor;
  l.MonthlyHeatLoad = b.MonthlyHeatLoad;
  l.MonthlyCoolLoad = b.MonthlyCoolLoad;
  l.MonthlyGroundLoad = b.MonthlyGroundLoad;
  const TPeakLoadFormState& p = w.PeakForm;
  l.MonthlyHeatPeakLoad = p.MonthlyHeatPeakLoad;
  l.MonthlyHeatDuration = p.MonthlyHeatDuration;
  l.MonthlyCoolPeakLoad = p.MonthlyCoolPeakLoad;
  l.MonthlyCoolDuration = p.MonthlyCoolDuration;
}

}  // namespace

bool CheckHourlyInput(DocumentState& s) {
  TransferHourlyInput(s);
  // The series is made from the base and peak loads and for the years the dialogs hold
  // now: the transfer of the run that follows takes the same into the design.
  TLoadDesign load = s.design.load;
  // Copies are filled here, so apart from the hourly transfer above the check leaves the
  // document's loads and sim settings unchanged.
  TakeLoadForms(load, s.win);
  TSimSettings sim = s.design.sim;
  // Only the cycle count is taken from the simulation period dialog for the check.
  sim.max_number_of_cycles = s.win.SimPeriodForm.Cycles;
  // The loads are reached through a getter, so s.loads.get() is called only when CheckHourlyFiles
  // asks for the series.
  const HourlyFilesCheck check = CheckHourlyFiles([&s]() -> THourlyLoads& { return s.loads.get(); },
                                                  load, sim, RunOptionsOf(s.win), *s.ui);
  return check == HourlyFilesCheck::Ok;
}

void UpdateFlowPerBoreholeLabel(DocumentState& s) {
  UpdateFlowPerBoreholeLabel(s.win.BoreHEForm, s.win.MainForm, s.env.gf);
}

void UpdateFlowPerBoreholeLabel(TBoreHEFormState& f, const TMainFormState& m,
                                const TGfuncDatabase& gf) {
  const FlowUpdate u = ComputeFlowUpdate(f, m, gf);
  // Outside the database the old label stays; a series factor of 0 writes the empty label.
  if (u.configInRange) f.LabelQbh = u.LabelQbh;
}

void UpdateConfigLabel(DocumentState& s) {
  UpdateConfigLabel(s.win.BoreHEForm, s.win.GraphConFormLabelConfig, s.env.gf);
}

void UpdateConfigLabel(TBoreHEFormState& f, std::string& sketchLabel, const TGfuncDatabase& gf) {
  const std::int32_t c = f.Config;
  std::string label = "-";
  // The same range test as ComputeFlowUpdate, so both helpers agree on which configurations exist.
  if (c >= 0 && c <= gf.GfuncLastRec && static_cast<std::size_t>(c) < gf.GfuncDB.size()) {
    const std::string& name = gf.GfuncDB[static_cast<std::size_t>(c)].rName;
    // Any byte at or below space, control characters included, counts as blank; through the
    // unsigned cast, bytes above 127 count as text.
    auto notBlank = [](char ch) { return static_cast<unsigned char>(ch) > ' '; };
    auto b = std::find_if(name.begin(), name.end(), notBlank);
    auto e = std::find_if(name.rbegin(), name.rend(), notBlank).base();
    // E.g. configuration 3 named "  Line " gives 3 ("Line"); an all-blank name gives empty quotes,
    // since b < e is false when both searches run off the ends.
    label = IntText(c) + " (\"" + (b < e ? std::string(b, e) : std::string()) + "\")";
  }
  f.LabelConfig = label;
  sketchLabel = label;
}

namespace {

void AddHotWater(TLoadDesign& l, LD annualDHW) {
  // Months run 1 to 12, so the arrays are indexed from 1. This adds to what MonthlyGroundLoad
  // already holds: a twelfth of the hot-water energy times (SPF_DHW-1)/SPF_DHW, e.g. annual 1200
  // with SPF 4 adds 100*3/4 = 75 per month.
  for (int m = 1; m <= 12; ++m)
    l.MonthlyGroundLoad[m] = StoredFloat(
        l.MonthlyGroundLoad[m] + annualDHW / 12 * (static_cast<LD>(l.SPF_DHW) - 1) / l.SPF_DHW);
}

// Overwrites every month with heating times (SPF_Heat-1)/SPF_Heat minus cooling times
// (SPF_Cool+1)/SPF_Cool, each scaled by its monthly factor; e.g. heat 10000, factor 0.1, SPF 4
// gives 750, and cool 2000, factor 0.05, SPF 4 takes off 125, leaving 625.
void NetFromFactors(TLoadDesign& l, LD annualHeat, LD annualCool) {
  for (int m = 1; m <= 12; ++m)
    l.MonthlyGroundLoad[m] = StoredFloat(
        annualHeat * l.MonthlyHeatFactor[m] * (static_cast<LD>(l.SPF_Heat) - 1) / l.SPF_Heat -
        annualCool * l.MonthlyCoolFactor[m] * (static_cast<LD>(l.SPF_Cool) + 1) / l.SPF_Cool);
}

}  // namespace

void NetGroundLoadsFromAnnual(TLoadDesign& l, LD annualHeat, LD annualCool, LD annualDHW) {
  // The order matters: NetFromFactors overwrites each month and AddHotWater then adds to it.
  NetFromFactors(l, annualHeat, annualCool);
  AddHotWater(l, annualDHW);
}

void ComputeMonthlyNetLoads(DocumentState& s) { ComputeMonthlyNetLoads(s.win.BaseLoadForm); }

void ComputeMonthlyNetLoads(TBaseLoadFormState& f) {
  // A scratch load design holds only the fields the formulas read; MonthlyGroundLoad is the only
  // field written back to the form.
  TLoadDesign l;
  l.SPF_Heat = f.SPF_Heat;
  l.SPF_Cool = f.SPF_Cool;
  l.SPF_DHW = f.SPF_DHW;
  l.MonthlyHeatFactor = f.MonthlyHeatFactor;
  l.MonthlyCoolFactor = f.MonthlyCoolFactor;
  l.MonthlyHeatLoad = f.MonthlyHeatLoad;
  l.MonthlyCoolLoad = f.MonthlyCoolLoad;
  if (MonthlyBaseLoads(f)) {
    // Monthly mode applies the same heating and cooling terms to each month's own energy instead
    // of the annual energy times a factor, in long double before StoredFloat.
    for (int m = 1; m <= 12; ++m)
      l.MonthlyGroundLoad[m] = StoredFloat(
          static_cast<LD>(l.MonthlyHeatLoad[m]) * (static_cast<LD>(l.SPF_Heat) - 1) / l.SPF_Heat -
          static_cast<LD>(l.MonthlyCoolLoad[m]) * (static_cast<LD>(l.SPF_Cool) + 1) / l.SPF_Cool);
  } else {
    NetFromFactors(l, f.AnnHeat, f.AnnCool);
  }
  // Hot water is always spread from the annual value, in either mode.
  AddHotWater(l, f.AnnDHW);
  f.MonthlyGroundLoad = l.MonthlyGroundLoad;
}

TInputDesign InputDesignOf(const DocumentState& s) {
  const TWindowState& w = s.win;
  const TBoreHEFormState& bf = w.BoreHEForm;

  // The document's design with the forms' values taken in; the document keeps its own.
  TInputDesign r;
  // TransferRows gets a copy of s.design, so the document's design stays as it was, whatever is
  // refused.
  r.design = TransferRows(w, s.design);
  TBoreholeDesign& b = r.design.bh;
  const FlowUpdate flow = ComputeFlowUpdate(bf, w.MainForm, s.env.gf);
  // Record number, borehole count and flow change only for an in-range configuration; with a
  // series factor of 0 the copied flow per borehole is kept.
  if (flow.configInRange) {
    b.RecNum = bf.Config;
    b.NumBoreholes = flow.NumBoreholes;
    if (flow.flowSet) b.FlowPerBorehole = flow.FlowPerBorehole;
  }
  b.PipeType = PipeTypeText(bf.ComboBox1);
  b.calculate_borehole_resistance = w.BTRForm.RGGroup == 0;
  b.internal_heat_transfer = w.BTRForm.account;

  // Each value on its own, in the order of the table, then the values that must agree.
  Checks c;
  const bool coaxial = b.PipeType == "COAXIAL";
  // The resistance is given rather than calculated while internal heat transfer is accounted for;
  // this selects the PositiveGivenRa checks.
  const bool givenRa = !b.calculate_borehole_resistance && b.internal_heat_transfer;
  for (const InputRow& row : InputRows())
    if (const std::optional<double> v = DesignValue(row, r.design))
      c.row(row, *v, FieldValue(row, w), coaxial, givenRa);

  const TSimSettings& sim = r.design.sim;
  // c.ok() gates this and the pipe-size checks so they run only after the single values pass; the
  // negated comparison also fails when either limit is NaN.
  if (c.ok() && !(sim.tfluid_max_required > sim.tfluid_min_required))
    c.fail("Tmax must be larger than Tmin");
  // Not gated by c.ok(), but fail() keeps only the first message, so an earlier failure still
  // wins.
  if (!IsKnownPipeType(b.PipeType))
    c.fail("Pipe type must be COAXIAL, SINGLE-U, DOUBLE-U or TRIPLE-U: " + IntText(bf.ComboBox1));
  if (coaxial) {
    // Computed in long double; e.g. a diameter of 0.04 with a wall of 0.02 leaves 0 and fails.
    if (c.ok() && !(static_cast<LD>(b.PipeDiam) - 2 * static_cast<LD>(b.PipeThick) > 0))
      c.fail("Inner pipe wall thickness must be less than half its diameter: " +
             NumberText(bf.IPW));
    // The outer pipe's inner diameter, its outer diameter less two wall thicknesses, must exceed
    // the inner pipe's diameter.
    if (c.ok() && !(static_cast<LD>(b.LinOutDiam) - 2 * static_cast<LD>(b.LinThick) >
                    static_cast<LD>(b.PipeDiam)))
      c.fail("The inner pipe must fit inside the outer pipe: " + NumberText(bf.IPD));
  } else if (c.ok() && !(static_cast<LD>(b.UPipeDiam) - 2 * static_cast<LD>(b.UPipeThick) > 0)) {
    c.fail("U-pipe wall thickness must be less than half its diameter: " + NumberText(bf.UPW));
  }

  const std::int32_t last = s.env.gf.GfuncLastRec;
  // Placed before the configuration message, so an empty database is reported ahead of the
  // out-of-range index.
  if (last < 0 || s.env.gf.GfuncDB.empty())
    c.fail("No borehole configurations are loaded (g-function database)");
  if (!flow.configInRange)
    c.fail("Config must be between 0 and " + IntText(last) + ": " + IntText(bf.Config));
  if (c.ok()) {
    // The flow checks run only when everything so far passed; the series-factor test applies only
    // to a system flow, where RGFlow is not 1.
    c.finite("Flow", StoredFloat(bf.VolFlow), bf.VolFlow);
    if (c.ok() && !(bf.VolFlow > 0))
      c.fail("Flow must be larger than 0: " + NumberText(bf.VolFlow));
    if (c.ok() && bf.VolFlowFac < 0 && bf.RGFlow != 1)
      c.fail("Series factor must be larger than 0: " + IntText(bf.VolFlowFac));
    // The derived flow per borehole is checked last; when flowSet is false the old copied value is
    // tested, so the message points at the series factor.
    if (c.ok() && !(std::isfinite(b.FlowPerBorehole) && b.FlowPerBorehole > 0))
      c.fail(flow.flowSet ? "Flow per borehole must be larger than 0: " + NumberText(bf.VolFlow)
                          : "Series factor must be larger than 0: " + IntText(bf.VolFlowFac));
  }

  // These range checks run whatever ok() says; a later failure is dropped when an earlier one
  // exists.
  if (b.multipoles < 0 || b.multipoles > 10)
    c.fail("Multipoles must be between 0 and 10: " + IntText(b.multipoles));
  if (sim.max_number_of_cycles < 1 || sim.max_number_of_cycles > 100)
    c.fail("Simulation period must be between 1 and 100 years: " +
           IntText(sim.max_number_of_cycles));
  if (sim.start_month < 1 || sim.start_month > 12)
    c.fail("Start month must be between 1 and 12: " + IntText(sim.start_month));

  // An empty problem means ok(); the peak, hourly and load settings below are copied in even when
  // a value was refused.
  r.problem = c.message();
  r.LabelQbh = flow.LabelQbh;
  r.design.sim.include_peak_load = w.FluidTconsForm.Includepeakloads;
  TransferHourlyInto(r.design.sim, w.HourlyForm, s.env.paths.WorkDir);
  TakeLoadForms(r.design.load, w);
  return r;
}

bool GetInput(DocumentState& s) {
  TInputDesign in = InputDesignOf(s);
  if (!in.ok()) {
    s.ui->messages().inform(in.problem);
    return false;
  }
  // Only on success are the design moved into the document and the flow label updated, so refused
  // input changes nothing.
  s.design = std::move(in.design);
  s.win.BoreHEForm.LabelQbh = in.LabelQbh;
  return true;
}

TRunOptions RunOptionsOf(const TWindowState& w) {
  const TMainFormState& m = w.MainForm;
  TRunOptions o;
  o.SIUnits = m.SIunits1;
  o.EnglishUnits = m.Englishunits1;
  o.MoreDigits = m.Showresultswithmoredigits1;
  o.SolveHours = w.HourlyForm.CB_SolveHours;
  o.NewGfuncInterpolation = m.CB_use_new_gfunc;
  o.FastScan = m.CB_Fastscan;
  o.WriteDebugInfo = m.CB_Writedebuginfo;
  // The deepest borehole the table of ranges takes, as a run refuses a deeper one.
  const InputRange& depth = RangeOf(InputField::BoreholeDepth);
  // engMax is read when the main form shows English units, siMax otherwise, and the result is
  // converted from that display unit.
  const bool english = DisplayUnits(m) == units::System::English;
  o.MaxBoreholeDepth =
      FromDisplayLength(DisplayUnits(m), static_cast<float>(english ? depth.engMax : depth.siMax));
  // The optimisation depths are converted from the display unit here, while OptConstraintsOf
  // passes the same fields unconverted.
  o.OptMinDepth = FromDisplayLength(DisplayUnits(m), static_cast<float>(w.OptForm.MyMinDepth));
  o.OptMaxDepth = FromDisplayLength(DisplayUnits(m), static_cast<float>(w.OptForm.MyMaxDepth));
  o.ListCasesWithWarnings = w.OptForm.ListSolutionsWithWarnings;
  o.DirectHeat = w.BaseLoadForm.CBDirectHeat;
  o.DirectCool = w.BaseLoadForm.CBDirectCool;
  o.AnnualHeat = w.BaseLoadForm.AnnHeat;
  o.AnnualCool = w.BaseLoadForm.AnnCool;
  o.AnnualDHW = w.BaseLoadForm.AnnDHW;
  o.Cost = w.CostForm;
  o.LoadFileDateFormat = w.HourlyForm.SystemDateFormat;
  o.LoadFileDateSeparator = w.HourlyForm.SystemDateSeparator;
  o.LoadFileDecimalSeparator = w.HourlyForm.SystemDecimalSeparator;
  o.LoadFileDebug = w.HourlyForm.CBDebug;
  return o;
}

OptConstraints OptConstraintsOf(const TWindowState& w) {
  const TOptFormState& o = w.OptForm;
  OptConstraints c;
  c.landWidth = o.Mywidth;
  c.landHeight = o.Myheight;
  c.minDepth = o.MyMinDepth;
  c.maxDepth = o.MyMaxDepth;
  c.minSpacing = o.MyMinSpacing;
  c.maxSpacing = o.MyMaxSpacing;
  c.minConfig = o.MyMinConfig;
  c.maxConfig = o.MyMaxConfig;
  c.maxBoreholes = o.MyMaxBH;
  c.automaticStep = o.CBDetail;
  c.step = o.OvcNumericField_dec;
  c.roundOff = o.RoundOff;
  c.listWithWarnings = o.ListSolutionsWithWarnings;
  c.sortByCost = o.RGSort == 1;
  // Spacing, depth and flow are the borehole dialog's raw fields, not converted.
  c.startSpacing = w.BoreHEForm.Space;
  c.startDepth = w.BoreHEForm.Depth;
  // True for any RGFlow other than 0.
  c.flowPerBorehole = w.BoreHEForm.RGFlow != 0;
  c.volFlow = w.BoreHEForm.VolFlow;
  c.volFlowFactor = w.BoreHEForm.VolFlowFac;
  return c;
}

}  // namespace jyx
