/*
 * Computes the thermal resistances of a borehole heat exchanger, from the fluid film and pipe
 * walls up to the borehole resistances Rb and Ra. CheckResistanceInputs gates every calculation.
 * PipeResistances then derives the Prandtl and Reynolds numbers, the Nusselt numbers and the film,
 * wall and annulus resistances. BoreholeResistances builds on those results: it passes the coaxial
 * values straight through, or runs the multipole calculation twice for U-pipes. DesignResistances
 * gives a design's values without a run, and EffectiveResistance adds the internal heat transfer
 * term; ResistanceKeyOf packs every input bit for bit so results can be memoised.
 */
#include "engine/resistance.h"

#include <bit>
#include <cmath>

namespace jyx {

namespace {

constexpr long double kPi = 3.14159L;
constexpr long double kTwoPi = 6.28318L;

// Correction tables of the annulus walls (Hellström's tables for concentric annuli).
// Columns are the diameter ratio at the breakpoints below; rows of the turbulent sets
// are the Prandtl numbers 2, 3, 4, 5, 7, 9 and 10.
using Row = float[8];

const float kRatioBreak[8] = {0.0f,
                              0.05f,
                              0.1f,
                              static_cast<float>(0.2L * 0 + 0.2L),
                              static_cast<float>(0.2L * 1 + 0.2L),
                              static_cast<float>(0.2L * 2 + 0.2L),
                              static_cast<float>(0.2L * 3 + 0.2L),
                              static_cast<float>(0.2L * 4 + 0.2L)};

constexpr float kPrandtlRow[7] = {2, 3, 4, 5, 7, 9, 10};

constexpr Row kNuLamInner = {1e10f, 17.81f, 11.91f, 8.499f, 6.583f, 5.912f, 5.58f, 5.385f};
constexpr Row kNuLamOuter = {4.364f, 4.792f, 4.834f, 4.883f, 4.979f, 5.099f, 5.24f, 5.385f};
constexpr Row kFLamInner = {1e10f, 2.18f, 1.383f, 0.905f, 0.603f, 0.473f, 0.401f, 0.346f};
constexpr Row kFLamOuter = {0.0f, 0.0294f, 0.0562f, 0.1041f, 0.1823f, 0.2455f, 0.299f, 0.346f};

constexpr Row kFInner1[7] = {
    {0.354f, 0.308f, 0.272f, 0.2224f, 0.1776f, 0.1552f, 0.1384f, 0.124f},
    {0.2384f, 0.2188f, 0.2012f, 0.1756f, 0.1408f, 0.122f, 0.108f, 0.096f},
    {0.2128f, 0.1944f, 0.1792f, 0.154f, 0.1232f, 0.1048f, 0.092f, 0.08f},
    {0.186f, 0.174f, 0.1588f, 0.136f, 0.1068f, 0.0916f, 0.08f, 0.068f},
    {0.15f, 0.1368f, 0.1248f, 0.1068f, 0.0832f, 0.0712f, 0.062f, 0.0528f},
    {0.1184f, 0.1088f, 0.0988f, 0.084f, 0.0668f, 0.0572f, 0.0508f, 0.044f},
    {0.1028f, 0.0944f, 0.0868f, 0.0756f, 0.0608f, 0.0532f, 0.0476f, 0.042f},
};
constexpr Row kFInner2[7] = {
    {0.288f, 0.2556f, 0.232f, 0.2004f, 0.1712f, 0.1488f, 0.132f, 0.118f},
    {0.22f, 0.1964f, 0.178f, 0.1548f, 0.1304f, 0.1128f, 0.1f, 0.0904f},
    {0.1764f, 0.1596f, 0.1464f, 0.1264f, 0.108f, 0.0944f, 0.0844f, 0.0752f},
    {0.1548f, 0.1388f, 0.126f, 0.1116f, 0.0872f, 0.0832f, 0.0728f, 0.064f},
    {0.1204f, 0.1112f, 0.104f, 0.092f, 0.0792f, 0.0684f, 0.0604f, 0.0532f},
    {0.1016f, 0.0936f, 0.0876f, 0.078f, 0.0656f, 0.0564f, 0.0488f, 0.044f},
    {0.0924f, 0.0852f, 0.08f, 0.0716f, 0.0612f, 0.054f, 0.0476f, 0.0408f},
};
constexpr Row kFInner3[7] = {
    {0.24f, 0.2224f, 0.2084f, 0.1848f, 0.16f, 0.14f, 0.124f, 0.1088f},
    {0.1808f, 0.1692f, 0.16f, 0.1436f, 0.1228f, 0.1064f, 0.096f, 0.088f},
    {0.156f, 0.1464f, 0.1376f, 0.124f, 0.1076f, 0.094f, 0.084f, 0.0748f},
    {0.1404f, 0.1312f, 0.1228f, 0.1096f, 0.094f, 0.0828f, 0.0724f, 0.064f},
    {0.1116f, 0.1048f, 0.1f, 0.09f, 0.0768f, 0.068f, 0.06f, 0.0528f},
    {0.0952f, 0.0884f, 0.084f, 0.0748f, 0.0648f, 0.0588f, 0.052f, 0.046f},
    {0.0904f, 0.084f, 0.0784f, 0.07f, 0.0612f, 0.0556f, 0.05f, 0.044f},
};
constexpr Row kFOuter[7] = {
    {0.0f, 0.0098f, 0.0179f, 0.0323f, 0.0592f, 0.0818f, 0.1062f, 0.1288f},
    {0.0f, 0.009f, 0.0135f, 0.0258f, 0.0481f, 0.0671f, 0.0833f, 0.0949f},
    {0.0f, 0.0083f, 0.0128f, 0.0224f, 0.0425f, 0.0585f, 0.0714f, 0.081f},
    {0.0f, 0.0075f, 0.012f, 0.0205f, 0.0382f, 0.0535f, 0.0648f, 0.0733f},
    {0.0f, 0.006f, 0.0106f, 0.0169f, 0.0316f, 0.0442f, 0.0536f, 0.0607f},
    {0.0f, 0.0045f, 0.0092f, 0.0141f, 0.0259f, 0.0363f, 0.0442f, 0.0494f},
    {0.0f, 0.0038f, 0.0085f, 0.0126f, 0.0235f, 0.0323f, 0.0395f, 0.0442f},
};

// A row read by ratio: linear between the first breakpoint at or above the ratio and
// the one before it. A ratio above 1 (refused before any run) takes the last column.
long double ByRatio(const Row& y, long double ratio) {
  // Example: ratio 0.3 passes 0.05, 0.1 and 0.2 and stops at 0.4, so t = (0.3 − 0.2)/0.2 = 0.5 and
  // the result is the mean of columns 3 and 4. Ratio 0 stops at i = 1 with t = 0 and returns y[0].
  for (int i = 1; i < 8; ++i) {
    if (ratio <= kRatioBreak[i]) {
      const long double t = (ratio - kRatioBreak[i - 1]) / (kRatioBreak[i] - kRatioBreak[i - 1]);
      return (1.0L - t) * y[i - 1] + t * y[i];
    }
  }
  return y[7];
}

// A factor set read by Prandtl number (rows) and ratio (columns).
long double ByPrandtl(const Row (&set)[7], long double Pr, long double ratio) {
  // Prandtl numbers outside 2..10 are clamped to the first or last row rather than extrapolated.
  if (Pr < kPrandtlRow[0]) return ByRatio(set[0], ratio);
  if (Pr >= kPrandtlRow[6]) return ByRatio(set[6], ratio);
  // Example: Pr 6 lies between rows 5 and 7, so t = (6 − 5)/2 = 0.5 and the result is the mean of
  // both rows, each row read by ratio first.
  for (int i = 1; i < 7; ++i) {
    if (Pr <= kPrandtlRow[i]) {
      const long double t = (Pr - kPrandtlRow[i - 1]) / (kPrandtlRow[i] - kPrandtlRow[i - 1]);
      return (1.0L - t) * ByRatio(set[i - 1], ratio) + t * ByRatio(set[i], ratio);
    }
  }
  return ByRatio(set[6], ratio);
}

// Dittus-Boelter without the ratio correction: 0.023·Re^0.8·Pr^(1/3).
long double DittusBoelter(long double Re, long double Pr) {
  // Example: Re 10000 and Pr 10 give 0.023 · 1584.9 · 2.154 ≈ 78.5.
  return 0.023L * std::pow(Re, 0.8L) * std::pow(Pr, 1.0L / 3.0L);
}

// Nusselt number of a round pipe: 4 for laminar flow, never below 4.
long double NusseltPipe(long double Re, long double Pr) {
  // The floor keeps a turbulent value computed just above Re 2300 (for instance with a very small
  // Prandtl number) from dropping below the laminar value.
  long double nu = Re >= kTurbulentReynolds ? DittusBoelter(Re, Pr) : 4.0L;
  if (nu < 4.0L) nu = 4.0L;
  return nu;
}

long double Reynolds(const TFluidProps& fl, long double Q, long double diameter) {
  // Treats Q as a volume flow through a full circle of diameter d, so the mean velocity is
  // 4Q/(πd²) and Re = ρvd/μ. Example: ρ 1000, Q 0.0005, μ 0.005, d 0.0262 give Re ≈ 4860.
  return 4.0L * fl.hc_dens * Q / (kPi * fl.hc_visc * diameter);
}

// Fails for NaN, infinities, zero and negatives, so one call covers every bad value a divisor or
// logarithm argument could have.
bool Positive(float x) { return std::isfinite(x) && x > 0.0f; }

}  // namespace

const char* ResistanceStatusText(ResistanceStatus s) {
  switch (s) {
    case ResistanceStatus::Ok:
      return "";
    case ResistanceStatus::BadFluid:
      return "Borehole resistance not calculated: the fluid properties must be larger than zero.";
    case ResistanceStatus::BadFlow:
      return "Borehole resistance not calculated: the flow must not be negative.";
    case ResistanceStatus::BadGeometry:
      return "Borehole resistance not calculated: the pipe or borehole dimensions do not fit.";
    case ResistanceStatus::BadMaterial:
      return "Borehole resistance not calculated: the conductivities must be larger than zero.";
    case ResistanceStatus::BadPipeCount:
      return "Borehole resistance not calculated: unknown heat exchanger type.";
    case ResistanceStatus::BadMultipoleOrder:
      return "Borehole resistance not calculated: the multipole order must be between 0 and 10.";
    case ResistanceStatus::MultipoleLegsOverlap:
      return "Borehole resistance not calculated: the U-pipe legs overlap.";
    case ResistanceStatus::MultipoleLegOutside:
      return "Borehole resistance not calculated: the U-pipe legs lie on or outside the borehole "
             "wall (shank spacing too large for the borehole).";
    case ResistanceStatus::MultipoleSingular:
      return "Borehole resistance not calculated: the multipole equations have no solution "
             "(singular matrix). Please check the conductivities and the pipe positions.";
    case ResistanceStatus::MultipoleNotFinite:
      return "Borehole resistance not calculated: the multipole calculation gave a value that is "
             "not a finite number. Please check the conductivities and the pipe positions.";
    case ResistanceStatus::MultipoleNoHeatFlow:
      return "Borehole resistance not calculated: the multipole calculation gave no positive heat "
             "flow. Please check the conductivities and the pipe positions.";
    case ResistanceStatus::MultipoleBadInput:
      return "Borehole resistance not calculated: the multipole calculation refused its input "
             "(a value out of range or not a finite number).";
  }
  // Reached only by a value outside the enumerators; the switch above lists all thirteen of them.
  return "";
}

long double AnnulusFactorInner(long double Pr, long double Re, long double ratio) {
  // The limits are inclusive (Re exactly 2000 reads the laminar row). Between 2000 and 2300 the
  // factor already comes from a turbulent table while the Nusselt functions still return laminar
  // values.
  if (Re <= 2000.0L) return ByRatio(kFLamInner, ratio);
  if (Re <= 20000.0L) return ByPrandtl(kFInner1, Pr, ratio);
  if (Re <= 50000.0L) return ByPrandtl(kFInner2, Pr, ratio);
  return ByPrandtl(kFInner3, Pr, ratio);
}

long double AnnulusFactorOuter(long double Pr, long double Re, long double ratio) {
  if (Re <= 2000.0L) return ByRatio(kFLamOuter, ratio);
  return ByPrandtl(kFOuter, Pr, ratio);
}

long double NusseltAnnulusInner(long double ratio, long double Re, long double Pr) {
  const long double lam = ByRatio(kNuLamInner, ratio);
  if (Re < kTurbulentReynolds) return lam;
  // Example: ratio 0.5 gives a laminar value of (6.583 + 5.912)/2 ≈ 6.25. With Re 10000 and Pr 10
  // the turbulent value is 0.86 · 1.117 · 78.5 ≈ 75.4, and the larger value, 75.4, is returned.
  const long double turb = 0.86L * std::pow(ratio, -0.16L) * DittusBoelter(Re, Pr);
  return turb > lam ? turb : lam;
}

long double NusseltAnnulusOuter(long double ratio, long double Re, long double Pr) {
  const long double lam = ByRatio(kNuLamOuter, ratio);
  if (Re < kTurbulentReynolds) return lam;
  const long double turb = (1.0L - 0.14L * std::pow(ratio, 0.6L)) * DittusBoelter(Re, Pr);
  return turb > lam ? turb : lam;
}

long double AnnulusResistanceInner(long double lambdaF, long double Pr, long double Re,
                                   long double ratio) {
  const long double nu = NusseltAnnulusInner(ratio, Re, Pr);
  const long double F = AnnulusFactorInner(Pr, Re, ratio);
  // After the checks ratio = iro/ri lies strictly below 1 and above 0, so 1/ratio − 1 is positive
  // and the denominator never reaches zero.
  return (1.0L / ratio - 1.0L) / (kPi * lambdaF * nu / (1.0L + 10.0L * F));
}

long double AnnulusResistanceOuter(long double lambdaF, long double Pr, long double Re,
                                   long double ratio) {
  const long double nu = NusseltAnnulusOuter(ratio, Re, Pr);
  const long double F = AnnulusFactorOuter(Pr, Re, ratio);
  // 1 − ratio is positive for the same reason; the factor F enters here with weight 0.1 where the
  // inner wall uses 10.
  return (1.0L - ratio) / (kPi * lambdaF * nu / (1.0L + 0.1L * F));
}

ResistanceStatus CheckResistanceInputs(const TResistanceInputs& in) {
  const TBoreholeDesign& bh = in.bh;
  const TPipeGeometry& g = in.geometry;
  const TFluidProps& fl = in.fluid;
  // The checks return the first failure in this order, so a bad pipe count is reported even when
  // the fluid values are also bad.
  if (g.NumUPipes > 3) return ResistanceStatus::BadPipeCount;
  if (!Positive(fl.hc_thermcond) || !Positive(fl.hc_heatcap) || !Positive(fl.hc_dens) ||
      !Positive(fl.hc_visc))
    return ResistanceStatus::BadFluid;
  // A zero flow passes: Re becomes 0, every Nusselt number takes its laminar value and nothing
  // divides by zero.
  if (!std::isfinite(g.FlowPerPipe) || g.FlowPerPipe < 0.0f) return ResistanceStatus::BadFlow;
  if (!Positive(g.PipeWallCond) || !Positive(bh.ThermCondFill) || !std::isfinite(bh.mc) ||
      bh.mc < 0.0f)
    return ResistanceStatus::BadMaterial;
  // Written as !(a > b) so that NaN radii fail as well.
  if (!Positive(g.BHRadius) || !Positive(g.PipeInnerRadius) ||
      !(g.PipeOuterRadius > g.PipeInnerRadius) || !std::isfinite(g.PipeOuterRadius))
    return ResistanceStatus::BadGeometry;
  if (g.NumUPipes == 0) {
    if (!Positive(g.InnerPipeWallCond)) return ResistanceStatus::BadMaterial;
    // The outer pipe may touch the borehole wall (<=), which makes the filling term ln(rb/ro)
    // zero.
    if (!Positive(g.InnerPipeInnerRadius) || !(g.InnerPipeOuterRadius > g.InnerPipeInnerRadius) ||
        !(g.InnerPipeOuterRadius < g.PipeInnerRadius) || !(g.PipeOuterRadius <= g.BHRadius))
      return ResistanceStatus::BadGeometry;
  } else {
    if (!Positive(in.ground.ThermCondGround)) return ResistanceStatus::BadMaterial;
    // Only finiteness of the shank spacing is checked here; legs that overlap or reach the wall
    // are reported by the multipole calculation.
    if (!std::isfinite(g.ShankSpacing)) return ResistanceStatus::BadGeometry;
    if (bh.multipoles < 0 || bh.multipoles > kMaxMultipoleOrder)
      return ResistanceStatus::BadMultipoleOrder;
  }
  return ResistanceStatus::Ok;
}

// r arrives as a copy of `before`, so every field this pipe type does not assign keeps the
// caller's value.
TPipeResistanceResult PipeResistances(const TResistanceInputs& in, TPipeResistances r) {
  TPipeResistanceResult out;
  out.status = CheckResistanceInputs(in);
  if (out.status != ResistanceStatus::Ok) return out;
  const TBoreholeDesign& bh = in.bh;
  const TPipeGeometry& g = in.geometry;
  const TFluidProps& fl = in.fluid;
  const long double lambdaF = fl.hc_thermcond;
  // Pr = μc/λ; for example μ 0.0013, c 4190 and λ 0.58 give Pr ≈ 9.39.
  const long double Pr = static_cast<long double>(fl.hc_visc) * fl.hc_heatcap / lambdaF;
  const long double Q = g.FlowPerPipe;
  long double Re = 0.0L;
  long double ReInner = 0.0L;

  if (g.NumUPipes > 0) {
    const long double ri = g.PipeInnerRadius;
    const long double ro = g.PipeOuterRadius;
    r.RPipeWall = static_cast<float>(std::log(ro / ri) / (kTwoPi * g.PipeWallCond));
    Re = Reynolds(fl, Q, 2.0L * ri);
    // With h = Nu·λ/(2ri), the film resistance 1/(2π·ri·h) reduces to 1/(π·λ·Nu), so the radius
    // drops out.
    r.RFluid = static_cast<float>(1.0L / (kPi * lambdaF * NusseltPipe(Re, Pr)));
    // The sum is taken in long double from the already rounded float parts, then rounded once
    // more.
    r.RPipeTotal = static_cast<float>(static_cast<long double>(r.RFluid) + r.RPipeWall + bh.mc);
  } else {
    const long double iro = g.InnerPipeOuterRadius;
    const long double iri = g.InnerPipeInnerRadius;
    const long double ro = g.PipeOuterRadius;
    const long double ri = g.PipeInnerRadius;
    // In the coaxial case RPipeWall is the inner pipe's wall and ROuterPipeWall the outer pipe's
    // wall.
    r.RPipeWall = static_cast<float>(std::log(iro / iri) / (kTwoPi * g.InnerPipeWallCond));
    r.ROuterPipeWall = static_cast<float>(std::log(ro / ri) / (kTwoPi * g.PipeWallCond));
    ReInner = Reynolds(fl, Q, 2.0L * iri);
    r.RFluid = static_cast<float>(1.0L / (kPi * lambdaF * NusseltPipe(ReInner, Pr)));
    // For the annulus the hydraulic diameter is Do − Di and the flow area is π(Do² − Di²)/4. The
    // Reynolds number then reduces to 4ρQ/(πμ(Do + Di)), which is why the sum of both diameters is
    // passed.
    Re = Reynolds(fl, Q, 2.0L * (ri + iro));
    const long double ratio = iro / ri;
    r.RAnnulusInner = static_cast<float>(AnnulusResistanceInner(lambdaF, Pr, Re, ratio));
    r.RAnnulusOuter = static_cast<float>(AnnulusResistanceOuter(lambdaF, Pr, Re, ratio));
    const long double rb = g.BHRadius;
    // Borehole wall to annulus fluid: filling ring, contact value mc, outer pipe wall, then the
    // outer annulus film.
    r.RPipeTotal =
        static_cast<float>(std::log(rb / ro) / (kTwoPi * bh.ThermCondFill) +
                           (static_cast<long double>(r.RAnnulusOuter) + r.ROuterPipeWall + bh.mc));
    // Inner-pipe fluid to annulus fluid: inner film, inner pipe wall, then the inner annulus film.
    r.RInnerTotal =
        static_cast<float>(static_cast<long double>(r.RFluid) + r.RPipeWall + r.RAnnulusInner);
  }
  // For the coaxial pipe Re here is the annulus value; the inner pipe's own Reynolds number goes
  // only to ReynoldsInner.
  r.Turbulent = Re >= kTurbulentReynolds;
  r.Reynolds = static_cast<float>(Re);
  r.ReynoldsInner = static_cast<float>(ReInner);
  r.RPipe = r.RPipeTotal;
  out.pipe = r;
  return out;
}

TBoreholeResistanceResult BoreholeResistances(const TResistanceInputs& in,
                                              const TPipeResistances& before) {
  TBoreholeResistanceResult out;
  // Checked before ScratchValue is set, so refused inputs leave pipeDone false and the outputs
  // untouched.
  out.status = CheckResistanceInputs(in);
  if (out.status != ResistanceStatus::Ok) return out;
  const TPipeGeometry& g = in.geometry;
  out.ScratchValue = static_cast<float>(static_cast<long double>(g.BHRadius) + 1.0L);
  // Runs the same checks again on the same inputs, so this status can only come back Ok here.
  const TPipeResistanceResult pipe = PipeResistances(in, before);
  out.status = pipe.status;
  if (out.status != ResistanceStatus::Ok) return out;
  out.pipeDone = true;
  out.pipe = pipe.pipe;

  if (g.NumUPipes == 0) {
    out.bore_rb = out.pipe.RPipe;
    out.bore_ra = out.pipe.RInnerTotal;
    return out;
  }

  const long double N = 2.0L * g.NumUPipes;
  float first = 0.0f, qRb = 0.0f, qRa = 0.0f;
  MultipoleStatus ms = MultipoleRb(in.ground, in.bh, g, out.pipe.RPipe, 0, first, qRb);
  // The second call runs only after the first succeeds, so ms always names the first failure.
  if (ms == MultipoleStatus::Ok)
    ms = MultipoleRb(in.ground, in.bh, g, out.pipe.RPipe, 1, first, qRa);
  out.multipole = ms;
  // Every early return below keeps pipeDone and pipe set, so callers still receive the pipe-side
  // values.
  switch (ms) {
    case MultipoleStatus::Ok:
      break;
    case MultipoleStatus::LegsOverlap:
      out.status = ResistanceStatus::MultipoleLegsOverlap;
      return out;
    case MultipoleStatus::LegOutsideBorehole:
      out.status = ResistanceStatus::MultipoleLegOutside;
      return out;
    case MultipoleStatus::SingularMatrix:
      out.status = ResistanceStatus::MultipoleSingular;
      return out;
    case MultipoleStatus::NotFinite:
      out.status = ResistanceStatus::MultipoleNotFinite;
      return out;
    case MultipoleStatus::BadInput:
      out.status = ResistanceStatus::MultipoleBadInput;
      return out;
  }
  // The flows are rounded to float here: a finite long double may overflow.
  if (!std::isfinite(qRb) || !std::isfinite(qRa)) {
    out.status = ResistanceStatus::MultipoleNotFinite;
    return out;
  }
  // Written as !(q > 0) so that zero and negative flows both fail; the non-finite case is already
  // handled above.
  if (!(qRb > 0.0f) || !(qRa > 0.0f)) {
    out.status = ResistanceStatus::MultipoleNoHeatFlow;
    return out;
  }

  const long double rb = g.BHRadius;
  const long double rc = out.ScratchValue;
  // Example: rb 0.055, rc 1.055, ground λ 3 give ln(19.18)/18.85 ≈ 0.157; with N = 2 and q = 2.0,
  // 1/(N·q) = 0.25, so Rb ≈ 0.093.
  out.bore_rb = static_cast<float>(1.0L / (N * qRb) -
                                   std::log(rc / rb) / (kTwoPi * in.ground.ThermCondGround));
  // Example: N = 2 and q = 2.5 give Ra = 2/5 = 0.4.
  out.bore_ra = static_cast<float>(2.0L / (N * qRa));
  return out;
}

float EffectiveResistance(const TBoreholeDesign& bh, const TFluidProps& fluid, float rb, float ra,
                          float H) {
  if (!bh.internal_heat_transfer) return rb;
  // Example: H 200, ρ 1000, c 4190, V̇ 0.0005 give x ≈ 0.0955; with rb 0.09 and ra 0.4 the result
  // is 0.09 + 0.00911/1.2 ≈ 0.0976.
  const long double x = static_cast<long double>(H) / (static_cast<long double>(fluid.hc_dens) *
                                                       fluid.hc_heatcap * bh.FlowPerBorehole);
  return static_cast<float>(rb + x * x / (3.0L * ra));
}

TDesignResistances DesignResistances(const TDesign& design) {
  const TBoreholeDesign& bh = design.bh;
  TDesignResistances out;
  if (bh.calculate_borehole_resistance) {
    // As a run starts: fresh run values with the heat exchanger's geometry.
    TRunValues rv;
    // rv serves as the geometry and also as the starting pipe values, exactly as a run starts with
    // it.
    SetRunValuesByPipeType(bh, rv);
    const TBoreholeResistanceResult r =
        BoreholeResistances({design.ground, bh, design.fluid, rv}, rv);
    out.status = r.status;
    // On failure the resistances and RbEffective stay 0; callers must read status first.
    if (r.status != ResistanceStatus::Ok) return out;
    out.bore_rb = r.bore_rb;
    out.bore_ra = r.bore_ra;
  } else {
    out.bore_rb = bh.bore_rb_const;
    out.bore_ra = bh.bore_ra_const;
  }
  // Computed for both branches, so given constant resistances also get the depth term.
  out.RbEffective = EffectiveResistance(bh, design.fluid, out.bore_rb, out.bore_ra, bh.BHDepth);
  return out;
}

// A value added to the geometry or the pipe values must join the key below.
static_assert(sizeof(TPipeGeometry) == 40 && sizeof(TPipeResistances) == 44,
              "ResistanceKeyOf names every value BoreholeResistances reads");

TResistanceKey ResistanceKeyOf(const TResistanceInputs& in, const TPipeResistances& before) {
  // The slots add up to 29: nine scalar values (four of them fluid), nine geometry values, ten
  // pipe values and the Turbulent flag, matching TResistanceKey.
  TResistanceKey k{};
  std::size_t i = 0;
  // Keys compare bits, not values, so 0.0f and −0.0f give different keys; that only costs a
  // recomputation.
  auto put = [&](float x) { k[i++] = std::bit_cast<std::uint32_t>(x); };
  const TPipeGeometry& g = in.geometry;
  const TFluidProps& fl = in.fluid;
  put(in.ground.ThermCondGround);
  put(in.bh.ThermCondFill);
  put(in.bh.mc);
  // The multipole order and the pipe count are stored as integers, not through bit_cast.
  k[i++] = static_cast<std::uint32_t>(in.bh.multipoles);
  put(fl.hc_thermcond);
  put(fl.hc_heatcap);
  put(fl.hc_dens);
  put(fl.hc_visc);
  k[i++] = g.NumUPipes;
  for (float x :
       {g.FlowPerPipe, g.BHRadius, g.ShankSpacing, g.PipeOuterRadius, g.PipeInnerRadius,
        g.PipeWallCond, g.InnerPipeOuterRadius, g.InnerPipeInnerRadius, g.InnerPipeWallCond})
    put(x);
  for (float x : {before.Reynolds, before.ReynoldsInner, before.RFluid, before.RPipeWall,
                  before.ROuterPipeWall, before.RAnnulusInner, before.RAnnulusOuter,
                  before.RPipeTotal, before.RInnerTotal, before.RPipe})
    put(x);
  k[i++] = before.Turbulent ? 1 : 0;
  return k;
}

}  // namespace jyx
