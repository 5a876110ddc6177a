/*
 * Checks and converts the values of the borehole, simulation period and memory-note dialogs
 * without a window. CheckBoreholeDialog converts each field to stored SI through the two local
 * helpers and returns the first failed check's text. The slider conversions both rely on limits
 * from CalcShankSpacingLimits, computed first.
 */
#include "document/dialogchecks.h"

#include <cmath>
#include <limits>

#include "document/documentstate.h"
#include "document/inputtransfer.h"
#include "engine/format.h"
#include "engine/units.h"

namespace jyx {

namespace {

using LD = long double;

/// The stored SI value of a millimetre or inch field, as the input transfer stores it.
LD Diameter(const TMainFormState& m, double field) {
  return units::StoredFromDisplay(units::Quantity::Diameter, field, InputUnits(m));
}

/// The stored SI value of a metre or foot field.
LD Length(const TMainFormState& m, double field) {
  return units::StoredFromDisplay(units::Quantity::Length, field, InputUnits(m));
}

}  // namespace

std::string CheckBoreholeDialog(const DocumentState& s) {
  return CheckBoreholeDialog(s.win.BoreHEForm, s.win.MainForm, s.env.text, s.env.gf.GfuncLastRec);
}

std::string CheckBoreholeDialog(const TBoreHEFormState& f, const TMainFormState& m,
                                const TTextTables& t, std::int32_t lastConfig) {
  // Without a database there is nothing to check the number against; a run refuses
  // it, and the dialog must stay closable.
  if (lastConfig >= 0 && (f.Config < 0 || f.Config > lastConfig))
    return "Config must be between 0 and " + std::to_string(lastConfig);

  const LD D = Diameter(m, f.Diam);
  if (f.ComboBox1 == 0) {
    const LD opd = Diameter(m, f.OPD), opw = Diameter(m, f.OPW);
    const LD ipd = Diameter(m, f.IPD), ipw = Diameter(m, f.IPW);
    // Coaxial: the outer pipe's bore (its diameter less both walls) must exceed the inner pipe's
    // diameter; checking stops at the first failure.
    if (!(opd - 2 * opw > ipd)) return t.Out(Text::InnerPipeMustFitOuter);
    if (!(ipd > 2 * ipw)) return t.Out(Text::InnerDiameterTooSmall);
    if (!(opd <= D)) return t.Out(Text::OuterPipeMustFitBorehole);
  } else if (f.ComboBox1 >= 1 && f.ComboBox1 <= 3) {
    const LD d = Diameter(m, f.UPD), w = Diameter(m, f.UPW), sp = Diameter(m, f.UPShankSpac);
    if (!(2 * w < d)) return t.Out(Text::OuterDiameterTooSmall);
    // The smallest spacing depends on the pipe count; e.g. d = 32 mm double-U gives 2·32/√2 ≈ 45.3
    // mm.
    const LD smin = f.ComboBox1 == 3 ? 2 * d : f.ComboBox1 == 2 ? 2 * d / std::sqrt(2.0L) : d;
    if (!(sp >= smin)) return t.Out(Text::ShankSpaceTooSmall);
    // The small slack lets pipes that exactly touch the borehole wall pass despite rounding in the
    // unit conversion.
    if (!(d + sp - 0.0001L <= D)) return t.Out(Text::BoreholeDiameterTooSmall);
  }

  if (f.Config != 0) {
    // A zero depth becomes 0.001, so a zero spacing still fails the lower ratio check (0 ≥ 0.001
    // is false).
    const LD H = Length(m, f.Depth) == 0 ? 0.001f : Length(m, f.Depth);
    const LD B = Length(m, f.Space);
    // B >= 0.02·H and B <= 0.5·H, written so that the equal cases are exact.
    if (!(50 * B >= H)) return t.Out(Text::SpacingDepthRatioTooSmall);
    if (!(2 * B <= H)) return t.Out(Text::SpacingDepthRatioTooLarge);
  }
  return {};
}

ShankSpacingLimits CalcShankSpacingLimits(double diam, double d, int pipeIndex,
                                          ShankSpacingLimits previous) {
  if (pipeIndex < 1 || pipeIndex > 3) return previous;
  ShankSpacingLimits lim;
  lim.max = diam - d;
  lim.min = pipeIndex == 1 ? d : pipeIndex == 2 ? 2 * d / std::sqrt(2.0) : 2 * d;
  // Keeps max above min so the slider conversions never divide by zero; e.g. diam 60, d 32
  // triple-U gives min 64, max 65.
  if (lim.min >= lim.max) lim.max = lim.min + 1;
  return lim;
}

double ShankSpacingFromSlider(int pos, ShankSpacingLimits lim, bool siUnits) {
  // Position 0 gives max and 100 gives min; e.g. limits 32..78 at position 50 give 55.
  double s = lim.min + (100 - pos) * (lim.max - lim.min) / 100;
  if (siUnits) s = std::nearbyint(s);
  if (s < lim.min) s = lim.min;
  if (s > lim.max) s = lim.max;
  return s;
}

int SliderFromShankSpacing(double s, ShankSpacingLimits lim) {
  const double p = std::nearbyint(100 - (s - lim.min) * 100 / (lim.max - lim.min));
  // A non-finite result, as from equal limits, maps to position 0.
  if (!(p > -1e9 && p < 1e9)) return 0;
  return static_cast<int>(p);
}

void StoreSimPeriod(TSimPeriodFormState& f, int cycles, int startMonth, int showResultsAfter) {
  f.Cycles = cycles;
  f.start = startMonth;
  f.Startyear = showResultsAfter;
  // The upper clamp runs before the lower one, so a zero or negative Cycles leaves Startyear at 0.
  if (f.Startyear >= f.Cycles) f.Startyear = f.Cycles - 1;
  if (f.Startyear < 0) f.Startyear = 0;
}

std::vector<std::string> MemoLinesToShow(const TProjectPaths& p) {
  std::vector<std::string> lines;
  // Notes 1..5 are read and empty ones skipped, so later notes move up when StoreMemoLines writes
  // them back.
  for (int k = 1; k <= 5; ++k)
    if (!p.MemoNotes[k].TextLine.empty()) lines.push_back(p.MemoNotes[k].TextLine);
  return lines;
}

void StoreMemoLines(TProjectPaths& p, const std::vector<std::string>& lines) {
  for (int k = 1; k <= 5; ++k)
    p.MemoNotes[k].TextLine = k <= static_cast<int>(lines.size())
                                  ? lines[static_cast<std::size_t>(k - 1)]
                                  : std::string();
}

}  // namespace jyx
