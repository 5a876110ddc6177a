// Borehole resistances: run values by heat exchanger type, the multipole method for
// U-pipes, pipe-side heat transfer and the coaxial exchanger.
//
// Reference values: J. Claesson, G. Hellström, "Multipole method to calculate borehole
// thermal resistances in a borehole heat exchanger", HVAC&R Research 17(6), 2011
// (Table 1 and the first-order formulas, as restated by S. Javed, J.D. Spitler, Applied
// Energy 187, 2017, eqs. 13 and 26); the rest by hand from the formulas in the comments.

#include <gtest/gtest.h>
#include <link.h>

#include <cmath>
#include <cstring>
#include <random>
#include <set>
#include <string>
#include <thread>
#include <vector>

#include "engine/designdata.h"
#include "engine/multipole.h"
#include "engine/resistance.h"
#include "engine/runvalues.h"
#include "tests/engine/gfunctestdb.h"
#include "tests/support/kernelrun.h"
#include "tests/support/recordingui.h"

namespace jyx {
namespace {

// The heat exchanger the resistance kernels read: the parts of the design they take and the
// run values, which the tests set up and read.
struct Exchanger {
  TGroundProps ground;
  TBoreholeDesign bh;
  TFluidProps fluid;
  TRunValues rv;
};

TResistanceInputs ResistanceInputsOf(const Exchanger& st) {
  return {st.ground, st.bh, st.fluid, st.rv};
}
bool SetRunValuesByPipeType(Exchanger& st) { return jyx::SetRunValuesByPipeType(st.bh, st.rv); }
ResistanceStatus CalcPipeResistances(Exchanger& st) {
  const TPipeResistanceResult r = PipeResistances(ResistanceInputsOf(st), st.rv);
  if (r.status == ResistanceStatus::Ok) static_cast<TPipeResistances&>(st.rv) = r.pipe;
  return r.status;
}
ResistanceStatus CalcBoreholeResistances(Exchanger& st, MultipoleStatus* multipole = nullptr) {
  const TBoreholeResistanceResult r = BoreholeResistances(ResistanceInputsOf(st), st.rv);
  if (multipole) *multipole = r.multipole;
  if (r.pipeDone) {
    st.rv.ScratchValue = r.ScratchValue;
    static_cast<TPipeResistances&>(st.rv) = r.pipe;
  }
  if (r.status == ResistanceStatus::Ok) {
    st.bh.bore_rb = r.bore_rb;
    st.bh.bore_ra = r.bore_ra;
  }
  return r.status;
}
MultipoleStatus MultipoleRb(const Exchanger& st, std::uint8_t mode, float& first, float& second,
                            MultipoleFlows* info = nullptr) {
  return jyx::MultipoleRb(st.ground, st.bh, st.rv, st.rv.RPipe, mode, first, second, info);
}

// Relative closeness.
::testing::AssertionResult Near(long double got, long double want, long double rel) {
  if (std::fabs(got - want) <= rel * std::fabs(want)) return ::testing::AssertionSuccess();
  return ::testing::AssertionFailure()
         << "got " << static_cast<double>(got) << ", want " << static_cast<double>(want)
         << " within " << static_cast<double>(rel * 100) << " %";
}

// The default design with 2 l/s per borehole, run values set for the given type.
Exchanger Design(const std::string& type) {
  Exchanger st;
  st.bh.PipeType = type;
  st.bh.FlowPerBorehole = 0.002f;
  EXPECT_TRUE(SetRunValuesByPipeType(st));
  return st;
}

// Run values ------------------------------------------------------------------------

TEST(RunValues, FollowThePipeType) {
  struct Row {
    const char* type;
    int pipes;
    float flow, ro, ri, wall;
  };
  const Row rows[] = {
      {"COAXIAL", 0, 0.003f, 0.05f, 0.046f, 0.4f},
      {"SINGLE-U", 1, 0.003f, 0.016f, 0.013f, 0.42f},
      {"DOUBLE-U", 2, 0.0015f, 0.016f, 0.013f, 0.42f},
      {"TRIPLE-U", 3, 0.001f, 0.016f, 0.013f, 0.42f},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.type);
    Exchanger st;
    st.bh.PipeType = r.type;
    st.bh.FlowPerBorehole = 0.003f;
    st.bh.BoreholeDiam = 0.152f;
    ASSERT_TRUE(SetRunValuesByPipeType(st));
    EXPECT_EQ(st.rv.NumUPipes, r.pipes);
    EXPECT_FLOAT_EQ(st.rv.FlowPerPipe, r.flow);
    EXPECT_FLOAT_EQ(st.rv.BHRadius, 0.076f);
    EXPECT_FLOAT_EQ(st.rv.PipeOuterRadius, r.ro);
    EXPECT_FLOAT_EQ(st.rv.PipeInnerRadius, r.ri);
    EXPECT_FLOAT_EQ(st.rv.PipeWallCond, r.wall);
    if (r.pipes == 0) {
      EXPECT_FLOAT_EQ(st.rv.InnerPipeOuterRadius, 0.025f);
      EXPECT_FLOAT_EQ(st.rv.InnerPipeInnerRadius, 0.0204f);
      EXPECT_FLOAT_EQ(st.rv.InnerPipeWallCond, 0.22f);
    } else {
      EXPECT_FLOAT_EQ(st.rv.ShankSpacing, 0.07f);
    }
  }
}

TEST(RunValues, UnknownTypeChangesNothing) {
  Exchanger st;
  st.bh.PipeType = "SPIRAL";
  st.bh.FlowPerBorehole = 0.003f;
  st.bh.BoreholeDiam = 0.2f;
  st.rv.NumUPipes = 2;
  EXPECT_FALSE(SetRunValuesByPipeType(st));
  EXPECT_EQ(st.rv.NumUPipes, 2);
  EXPECT_FLOAT_EQ(st.rv.FlowPerPipe, 0.002f);
  EXPECT_FLOAT_EQ(st.rv.BHRadius, 0.055f);
}

// Matrix inversion ------------------------------------------------------------------

TEST(InvertMatrixFullPivot, InvertsAndUndoesTheInterchanges) {
  // [[1,2,3],[0,1,4],[5,6,0]] has the integer inverse [[-24,18,5],[20,-15,-4],[-5,4,1]];
  // its largest element sits off the diagonal, so rows and columns are interchanged.
  long double a[9] = {1, 0, 5, 2, 1, 6, 3, 4, 0};  // column by column
  const long double inv[9] = {-24, 20, -5, 18, -15, 4, 5, -4, 1};
  ASSERT_TRUE(InvertMatrixFullPivot(a, 3));
  for (int i = 0; i < 9; ++i)
    EXPECT_NEAR(static_cast<double>(a[i]), static_cast<double>(inv[i]), 1e-15);

  long double singular[4] = {1, 2, 2, 4};
  EXPECT_FALSE(InvertMatrixFullPivot(singular, 2));
}

// Multipole method ------------------------------------------------------------------

// Conductances of the delta circuit (Kb total, K1b, K2b to the borehole wall, K12
// between the legs) of a two-leg problem. The flows are referred to the zero circle
// rc; the mean borehole wall temperature is then Tb = (q1 + q2)·ln(rc/rb)/(2π·λ).
struct Delta {
  long double Kb, K1b, K2b, K12;
};

Delta DeltaCircuit(MultipoleProblem p) {
  const long double s = std::log(p.rc / p.rb) / (6.28318L * p.lambdaGround);
  long double A[2][2];  // q = A·T for the temperatures referred to rc
  for (int c = 0; c < 2; ++c) {
    p.T = {};
    p.T[c] = 1.0L;
    MultipoleFlows f;
    EXPECT_EQ(SolveMultipole(p, f), MultipoleStatus::Ok);
    A[0][c] = f.q[0];
    A[1][c] = f.q[1];
  }
  // q = M·(T − Tb) with Tb = s·(q1 + q2) gives M = A·(I − s·1·1ᵀ·A)⁻¹.
  long double B[2][2];
  for (int i = 0; i < 2; ++i)
    for (int j = 0; j < 2; ++j) B[i][j] = (i == j ? 1.0L : 0.0L) - s * (A[0][j] + A[1][j]);
  const long double det = B[0][0] * B[1][1] - B[0][1] * B[1][0];
  const long double Bi[2][2] = {{B[1][1] / det, -B[0][1] / det}, {-B[1][0] / det, B[0][0] / det}};
  long double M[2][2];
  for (int i = 0; i < 2; ++i)
    for (int j = 0; j < 2; ++j) M[i][j] = A[i][0] * Bi[0][j] + A[i][1] * Bi[1][j];
  const long double K12 = -M[0][1];
  return {M[0][0] + M[1][1] - 2.0L * K12, M[0][0] - K12, M[1][1] - K12, K12};
}

MultipoleProblem TwoLegs(long double x2, long double y2, int order) {
  MultipoleProblem p;
  p.legs = 2;
  p.order = order;
  p.lambdaFill = 1.5L;
  p.lambdaGround = 2.5L;
  p.rb = 0.07L;
  p.rc = 1.07L;
  p.z[0] = {0.03L, 0.0L};
  p.z[1] = {x2, y2};
  p.rp[0] = p.rp[1] = 0.02L;
  p.beta[0] = p.beta[1] = 1.2L;
  return p;
}

TEST(Multipole, MatchesThePublishedConductancesOfAnEccentricUPipe) {
  // Claesson and Hellström (2011), Table 1: legs at (0.03, 0) and (−0.03, 0.02) m,
  // rp = 0.02 m, rb = 0.07 m, λb = 1.5, λ = 2.5 W/(m·K), β = 1.2, orders 0 to 3.
  // Published to three decimals; the zero circle at rb + 1 m in place of the paper's
  // unbounded ground shifts the small coupling conductance K12 by about 0.001.
  const long double Kb[] = {7.439L, 7.410L, 7.405L, 7.404L};
  const long double K1b[] = {3.698L, 3.683L, 3.681L, 3.680L};
  const long double K2b[] = {3.742L, 3.727L, 3.724L, 3.724L};
  const long double K12[] = {0.240L, 0.243L, 0.242L, 0.242L};
  for (int J = 0; J <= 3; ++J) {
    SCOPED_TRACE(J);
    const Delta d = DeltaCircuit(TwoLegs(-0.03L, 0.02L, J));
    EXPECT_NEAR(static_cast<double>(d.Kb), static_cast<double>(Kb[J]), 0.001);
    EXPECT_NEAR(static_cast<double>(d.K1b), static_cast<double>(K1b[J]), 0.001);
    EXPECT_NEAR(static_cast<double>(d.K2b), static_cast<double>(K2b[J]), 0.001);
    EXPECT_NEAR(static_cast<double>(d.K12), static_cast<double>(K12[J]), 0.0015);
  }
}

TEST(Multipole, SymmetricUPipeAgreesWithTheLineSourceAndFirstOrderFormulas) {
  // Legs at ±0.03 m, otherwise as Table 1. With θ1 = xc/rb, θ2 = rb/rp, θ3 = rp/(2xc):
  // line source Rb = (β + ln(θ2/(2θ1(1−θ1⁴)^σ)))/(4πλb) = 0.137846,
  //             Ra = (β + ln((1+θ1²)^σ/(θ3(1−θ1²)^σ)))/(πλb) = 0.468069;
  // first order Rb = 0.138425 and Ra = 0.469455 (the closed forms with the correction
  // terms of Javed and Spitler eqs. 13 and 26).
  struct Row {
    int order;
    long double rb, ra, rbTol, raTol;
  };
  const Row rows[] = {
      {0, 0.137846L, 0.468069L, 1e-5L, 1e-5L},
      // The closed forms keep the first-order terms of an unbounded ground; the zero
      // circle at rb + 1 m lowers Ra of the antisymmetric case by less than 0.1 %.
      {1, 0.138425L, 0.469455L, 1e-5L, 1e-3L},
      // Full order: within 0.2 % of the first-order formulas.
      {10, 0.138425L, 0.469455L, 2e-3L, 2e-3L},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.order);
    MultipoleProblem p = TwoLegs(-0.03L, 0.0L, r.order);
    MultipoleFlows f;
    p.T[0] = p.T[1] = 1.0L;
    ASSERT_EQ(SolveMultipole(p, f), MultipoleStatus::Ok);
    EXPECT_TRUE(Near(f.q[1], f.q[0], 1e-15L));
    const long double rb = 1.0L / (2.0L * f.q[0]) - std::log(p.rc / p.rb) / (6.28318L * 2.5L);
    p.T[0] = 0.5L;
    p.T[1] = -0.5L;
    ASSERT_EQ(SolveMultipole(p, f), MultipoleStatus::Ok);
    EXPECT_TRUE(f.converged);
    EXPECT_TRUE(Near(rb, r.rb, r.rbTol));
    EXPECT_TRUE(Near(1.0L / f.q[0], r.ra, r.raTol));
  }
}

TEST(Multipole, OrderZeroGivesTheLineSourceFlowTwice) {
  Exchanger st = Design("SINGLE-U");
  ASSERT_EQ(CalcPipeResistances(st), ResistanceStatus::Ok);
  st.bh.multipoles = 0;
  float first = -1.0f, second = -2.0f;
  MultipoleFlows info;
  ASSERT_EQ(MultipoleRb(st, 0, first, second, &info), MultipoleStatus::Ok);
  EXPECT_EQ(first, second);
  EXPECT_EQ(info.sweeps, 0);
  st.bh.multipoles = 10;
  ASSERT_EQ(MultipoleRb(st, 0, first, second), MultipoleStatus::Ok);
  EXPECT_NE(first, second);
}

TEST(Multipole, SymmetricPlacementsCarryEqualFlows) {
  // Mode 0: every leg the same flow. Mode 1: the same magnitude, the sign of its
  // temperature (+ − for single, + − + − for double, + − − + + − for triple U).
  // The triple U's 60° is taken as 3.14159/3, which leaves a trace of asymmetry
  // (about 1e-6 of the flow).
  const long double tol[] = {1e-15L, 1e-15L, 1e-5L};
  const struct {
    const char* type;
    float shank;
    int signs[6];
  } rows[] = {
      {"SINGLE-U", 0.07f, {1, -1}},
      {"DOUBLE-U", 0.07f, {1, -1, 1, -1}},
      {"TRIPLE-U", 0.064f, {1, -1, -1, 1, 1, -1}},
  };
  for (const auto& r : rows) {
    SCOPED_TRACE(r.type);
    Exchanger st = Design(r.type);
    st.rv.ShankSpacing = r.shank;
    ASSERT_EQ(CalcPipeResistances(st), ResistanceStatus::Ok);
    const int legs = 2 * st.rv.NumUPipes;
    for (std::uint8_t mode : {0, 1}) {
      float first, second;
      MultipoleFlows f;
      ASSERT_EQ(MultipoleRb(st, mode, first, second, &f), MultipoleStatus::Ok);
      EXPECT_TRUE(f.converged);
      EXPECT_EQ(second, static_cast<float>(f.q[0]));
      for (int i = 1; i < legs; ++i) {
        const long double want = mode == 0 ? f.q[0] : r.signs[i] * f.q[0];
        EXPECT_TRUE(Near(f.q[i], want, tol[legs / 2 - 1]))
            << "leg " << i + 1 << " mode " << int(mode);
      }
    }
  }
}

TEST(Multipole, RefusesImpossibleGeometryAndInput) {
  // d = distance between leg centres, rp = 0.016 m; RPipe = 0 makes β = 0.
  struct Row {
    const char* what;
    const char* type;
    float shank;
    float rpipe;
    std::uint8_t mode;
    std::int32_t order;
    float fill;
    MultipoleStatus want;
  };
  const Row rows[] = {
      {"legs touch, pipe resistance", "SINGLE-U", 0.032f, 0.08f, 1, 10, 0.6f, MultipoleStatus::Ok},
      {"legs overlap", "SINGLE-U", 0.0319f, 0.08f, 0, 10, 0.6f, MultipoleStatus::LegsOverlap},
      {"double U legs overlap", "DOUBLE-U", 0.044f, 0.08f, 0, 10, 0.6f,
       MultipoleStatus::LegsOverlap},
      {"touch, no resistance, same temperature", "SINGLE-U", 0.032f, 0.0f, 0, 10, 0.6f,
       MultipoleStatus::Ok},
      {"touch, no resistance, different temperatures", "SINGLE-U", 0.032f, 0.0f, 1, 10, 0.6f,
       MultipoleStatus::LegsOverlap},
      {"leg centre on the borehole wall", "SINGLE-U", 0.11f, 0.08f, 0, 10, 0.6f,
       MultipoleStatus::LegOutsideBorehole},
      {"order above the tables", "SINGLE-U", 0.07f, 0.08f, 0, 11, 0.6f, MultipoleStatus::BadInput},
      {"negative order", "SINGLE-U", 0.07f, 0.08f, 0, -1, 0.6f, MultipoleStatus::BadInput},
      {"no filling conductivity", "SINGLE-U", 0.07f, 0.08f, 0, 10, 0.0f, MultipoleStatus::BadInput},
      {"unknown mode", "SINGLE-U", 0.07f, 0.08f, 2, 10, 0.6f, MultipoleStatus::BadInput},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.what);
    Exchanger st = Design(r.type);
    st.rv.ShankSpacing = r.shank;
    st.rv.RPipe = r.rpipe;
    st.bh.multipoles = r.order;
    st.bh.ThermCondFill = r.fill;
    float first = 7.0f, second = 7.0f;
    EXPECT_EQ(MultipoleRb(st, r.mode, first, second), r.want);
    if (r.want != MultipoleStatus::Ok) {
      EXPECT_EQ(first, 7.0f);
      EXPECT_EQ(second, 7.0f);
    } else {
      EXPECT_TRUE(std::isfinite(second) && second > 0.0f);
    }
  }
}

TEST(Multipole, TinyMultipolesStopAfterTheFirstSweep) {
  // Hair-thin legs 0.2 mm apart at the same temperature near the centre: every
  // multipole of the legs (below q·c1·rp/d ≈ 0.03·5e-7) and of the zero circle (below
  // q·c1·(d/rc)² ≈ 0.03·3.5e-8) stays under 1e-7 and never counts as change, though
  // it is not zero.
  MultipoleProblem p = TwoLegs(-1e-4L, 0.0L, 10);
  p.z[0] = {1e-4L, 0.0L};
  p.rp[0] = p.rp[1] = 1e-10L;
  p.T[0] = 1.0L;
  p.T[1] = 1.0L;
  MultipoleFlows f;
  ASSERT_EQ(SolveMultipole(p, f), MultipoleStatus::Ok);
  EXPECT_EQ(f.sweeps, 1);
  EXPECT_TRUE(f.converged);
  EXPECT_NE(f.q[0], f.q0[0]);

  // One leg in the centre: nothing to expand, the line source is exact.
  p.legs = 1;
  p.z[0] = {};
  p.rp[0] = 0.02L;
  ASSERT_EQ(SolveMultipole(p, f), MultipoleStatus::Ok);
  EXPECT_EQ(f.sweeps, 1);
  EXPECT_EQ(f.q[0], f.q0[0]);
}

// A thread starts without the working tables: they take no thread-local storage of the
// program (which every new thread gets whole), only heap sized by the solves it makes. A
// solve gives the same flows, to the bit, whatever the thread solved before, larger or
// smaller, and on a thread of its own.
TEST(Multipole, TablesLiveOnTheHeapAndAnySolveBeforeChangesNothing) {
  std::size_t tls = 0;
  dl_iterate_phdr(
      [](dl_phdr_info* info, std::size_t, void* data) {
        for (int k = 0; k < info->dlpi_phnum; ++k)
          if (info->dlpi_phdr[k].p_type == PT_TLS)
            *static_cast<std::size_t*>(data) = info->dlpi_phdr[k].p_memsz;
        return 1;  // the program itself comes first
      },
      &tls);
  EXPECT_LT(tls, 16u * 1024) << "bytes of thread-local storage in the program";

  MultipoleProblem six;
  six.legs = 6;
  six.order = kMaxMultipoleOrder;
  six.lambdaFill = 1.5L;
  six.lambdaGround = 2.5L;
  six.rb = 0.08L;
  six.rc = 1.08L;
  for (int i = 0; i < 6; ++i) {
    const long double a = 1.0472L * i + 0.1L;
    six.z[i] = {0.045L * std::cos(a), 0.045L * std::sin(a)};
    six.rp[i] = 0.016L;
    six.beta[i] = 0.8L + 0.1L * i;
    six.T[i] = i % 2 ? -0.5L : 0.5L;
  }
  MultipoleProblem two = TwoLegs(-0.03L, 0.02L, 3);
  two.T[0] = 1.0L;
  two.T[1] = -0.25L;
  auto solve = [](const MultipoleProblem& p) {
    MultipoleFlows f;
    EXPECT_EQ(SolveMultipole(p, f), MultipoleStatus::Ok);
    return f;
  };
  auto onNewThread = [&solve](const MultipoleProblem& p) {
    MultipoleFlows f;
    std::thread([&] { f = solve(p); }).join();
    return f;
  };
  auto same = [](const MultipoleFlows& a, const MultipoleFlows& b) {
    return std::memcmp(a.q.data(), b.q.data(), sizeof a.q) == 0 &&
           std::memcmp(a.q0.data(), b.q0.data(), sizeof a.q0) == 0 && a.sweeps == b.sweeps &&
           a.converged == b.converged;
  };
  const MultipoleFlows sixAlone = onNewThread(six);
  const MultipoleFlows twoAlone = onNewThread(two);
  EXPECT_GT(sixAlone.sweeps, 1);
  EXPECT_GT(twoAlone.sweeps, 1);
  for (const auto& order : {std::vector<const MultipoleProblem*>{&two, &six, &two, &six},
                            std::vector<const MultipoleProblem*>{&six, &two, &six, &two}}) {
    for (const MultipoleProblem* p : order) {
      EXPECT_TRUE(same(solve(*p), p == &six ? sixAlone : twoAlone)) << p->legs << " legs";
    }
  }
}

// Pipe-side heat transfer -----------------------------------------------------------

TEST(AnnulusTables, ReadByRatioPrandtlAndReynoldsBand) {
  struct Row {
    const char* what;
    bool inner;
    long double Pr, Re, ratio, want;
  };
  const Row rows[] = {
      {"inner laminar at ratio 0", true, 5, 1000, 0.0L, 1e10L},
      {"outer laminar on a breakpoint", false, 5, 1000, 0.6L, 0.2455L},
      {"Re 2000 still laminar", true, 5, 2000, 0.4L, 0.603L},
      {"Re 20000 in set 1", true, 5, 20000, 0.4L, 0.1068L},
      {"Re 50000 in set 2", true, 5, 50000, 0.4L, 0.0872L},
      {"above 50000 set 3", true, 5, 50001, 0.4L, 0.094L},
      {"Pr exactly 7", true, 7, 10000, 0.8L, 0.062L},
      {"Pr exactly 2", true, 2, 10000, 1.0L, 0.124L},
      {"Pr below 2", true, 1.2L, 10000, 1.0L, 0.124L},
      {"Pr exactly 10", false, 10, 10000, 1.0L, 0.0442L},
      {"Pr above 10", false, 41, 10000, 1.0L, 0.0442L},
      // Between rows Pr 5 and 7 (t = 0.5) and columns 0.2 and 0.4 (t = 0.5):
      // row 5: (0.136 + 0.1068)/2 = 0.1214, row 7: (0.1068 + 0.0832)/2 = 0.095.
      {"interpolated both ways", true, 6, 10000, 0.3L, (0.1214L + 0.095L) / 2},
      // Ratio 0.025 between columns 0 and 0.05 of the outer set, Pr 3: 0.009/2.
      {"below the first breakpoint", false, 3, 10000, 0.025L, 0.0045L},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.what);
    const long double got =
        r.inner ? AnnulusFactorInner(r.Pr, r.Re, r.ratio) : AnnulusFactorOuter(r.Pr, r.Re, r.ratio);
    EXPECT_TRUE(Near(got, r.want, 1e-6L));
  }
}

TEST(AnnulusNusselt, LaminarTableOrTurbulentCorrelation) {
  // Laminar: the table by ratio. Turbulent (Re 10000, Pr 8, ratio 0.5):
  // 0.023·10000^0.8·8^(1/3) = 0.023·1584.8932·2 = 72.9051, times 0.86·0.5^−0.16 =
  // 0.86·1.1172871 (inner) or 1 − 0.14·0.5^0.6 = 1 − 0.14·0.6597540 (outer).
  EXPECT_TRUE(Near(NusseltAnnulusInner(0.2L, 2299.0L, 8.0L), 8.499L, 1e-6L));
  EXPECT_TRUE(Near(NusseltAnnulusOuter(0.4L, 2299.0L, 8.0L), 4.979L, 1e-6L));
  const long double db = 0.023L * 1584.8931924611L * 2.0L;  // 72.90509
  EXPECT_TRUE(Near(NusseltAnnulusInner(0.5L, 10000.0L, 8.0L), 0.86L * 1.1172871L * db, 1e-6L));
  EXPECT_TRUE(
      Near(NusseltAnnulusOuter(0.5L, 10000.0L, 8.0L), (1.0L - 0.14L * 0.6597540L) * db, 1e-6L));
  // Just turbulent with a small Prandtl number: the correlation falls below the table.
  EXPECT_TRUE(Near(NusseltAnnulusInner(0.2L, 2300.0L, 0.01L), 8.499L, 1e-6L));
}

TEST(PipeResistances, SingleUPipeRegimes) {
  // Default fluid: Pr = 0.0052·3795/0.48 = 41.1125; ri = 0.013 m, ro = 0.016 m.
  // RPipeWall = ln(16/13)/(6.28318·0.42) = 0.0786830.
  // Re = 4·1052·Q/(3.14159·0.0052·0.026); turbulent Nu = 0.023·Re^0.8·Pr^(1/3);
  // RFluid = 1/(3.14159·0.48·Nu); laminar Nu = 4 gives RFluid = 0.1657865.
  struct Row {
    const char* what;
    float flow;
    long double Re;
    bool turbulent;
    long double rfluid;
  };
  const Row rows[] = {
      {"turbulent, 2 l/s", 0.002f, 19814.34L, true, 0.00305005L},
      {"just turbulent (Nu = 38.830)", 0.0002322f, 2300.444L, true, 0.0170781L},
      {"just laminar", 0.0002321f, 2299.454L, false, 0.1657865L},
      {"no flow", 0.0f, 0.0L, false, 0.1657865L},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.what);
    Exchanger st = Design("SINGLE-U");
    st.rv.FlowPerPipe = r.flow;
    st.bh.mc = 0.01f;
    ASSERT_EQ(CalcPipeResistances(st), ResistanceStatus::Ok);
    EXPECT_EQ(st.rv.Turbulent, r.turbulent);
    if (r.Re > 0) {
      EXPECT_TRUE(Near(st.rv.Reynolds, r.Re, 1e-5L));
    }
    EXPECT_EQ(st.rv.ReynoldsInner, 0.0f);
    EXPECT_TRUE(Near(st.rv.RPipeWall, 0.0786830L, 1e-5L));
    EXPECT_TRUE(Near(st.rv.RFluid, r.rfluid, 1e-4L));
    EXPECT_FLOAT_EQ(st.rv.RPipe, st.rv.RFluid + st.rv.RPipeWall + 0.01f);
    EXPECT_EQ(st.rv.RPipe, st.rv.RPipeTotal);
  }
}

TEST(PipeResistances, TurbulentNusseltNeverBelowFour) {
  // Re just above 2300 with Pr = 0.0001: 0.023·2300^0.8·0.0464 = 0.52, raised to 4.
  Exchanger st = Design("SINGLE-U");
  st.fluid.hc_heatcap = 0.0092307f;  // Pr = 0.0052·0.0092307/0.48 = 1e-4
  st.rv.FlowPerPipe = 0.0003f;
  ASSERT_EQ(CalcPipeResistances(st), ResistanceStatus::Ok);
  EXPECT_TRUE(st.rv.Turbulent);
  EXPECT_TRUE(Near(st.rv.RFluid, 0.1657865L, 1e-5L));
}

TEST(PipeResistances, DefaultCoaxialPipe) {
  // Pr = 41.1125 (row Pr 10); annulus Re = 4·1052·0.002/(3.14159·0.0052·2·0.071) = 3627.98,
  // ratio = 0.025/0.046 = 0.543478, Dittus-Boelter 0.023·Re^0.8·Pr^(1/3) = 55.85;
  // Nu_i = 0.86·ratio^−0.16·55.85 = 53.005, F_i (set 1, Pr 10) = 0.0553478,
  // RAnnulusInner = (1/ratio − 1)/(3.14159·0.48·53.005/(1 + 0.553478)) = 0.0163258;
  // Nu_o = (1 − 0.14·ratio^0.6)·55.85 = 50.476, F_o = 0.0298130,
  // RAnnulusOuter = (1 − ratio)/(3.14159·0.48·50.476/(1 + 0.0029813)) = 0.00601555;
  // inner pipe Re = 4·1052·0.002/(3.14159·0.0052·0.0408) = 12626.8, RFluid = 0.00437377;
  // RPipeWall = ln(25/20.4)/(6.28318·0.22) = 0.147103, ROuterPipeWall = ln(50/46)/(6.28318·0.4)
  // = 0.0331765; Rb = ln(55/50)/(6.28318·0.6) + 0.00601555 + 0.0331765 = 0.0644739;
  // Ra = 0.00437377 + 0.147103 + 0.0163258 = 0.167803 (the default Ra of a new design).
  Exchanger st = Design("COAXIAL");
  ASSERT_EQ(CalcBoreholeResistances(st), ResistanceStatus::Ok);
  const TBoreholeDesign& bh = st.bh;
  EXPECT_TRUE(st.rv.Turbulent);
  EXPECT_TRUE(Near(st.rv.Reynolds, 3627.977L, 1e-5L));
  EXPECT_TRUE(Near(st.rv.ReynoldsInner, 12626.78L, 1e-5L));
  EXPECT_TRUE(Near(st.rv.RAnnulusInner, 0.0163258L, 1e-4L));
  EXPECT_TRUE(Near(st.rv.RAnnulusOuter, 0.00601555L, 1e-4L));
  EXPECT_TRUE(Near(st.rv.RFluid, 0.00437377L, 1e-4L));
  EXPECT_TRUE(Near(st.rv.RPipeWall, 0.147103L, 1e-5L));
  EXPECT_TRUE(Near(st.rv.ROuterPipeWall, 0.0331765L, 1e-5L));
  EXPECT_TRUE(Near(bh.bore_rb, 0.0644739L, 1e-5L));
  EXPECT_TRUE(Near(bh.bore_ra, 0.167803L, 1e-5L));
  EXPECT_EQ(bh.bore_rb, st.rv.RPipe);
  EXPECT_EQ(bh.bore_ra, st.rv.RInnerTotal);
  EXPECT_NEAR(bh.bore_ra, 0.1678f, 0.00005f);
}

TEST(PipeResistances, CoaxialRegimeFollowsTheAnnulus) {
  // 1.2 l/s: annulus Re = 2176.8 (laminar, table Nusselt numbers and set 1 factors),
  // inner pipe Re = 7576.1 (turbulent). The exchanger counts as laminar.
  Exchanger st = Design("COAXIAL");
  st.rv.FlowPerPipe = 0.0012f;
  ASSERT_EQ(CalcPipeResistances(st), ResistanceStatus::Ok);
  EXPECT_FALSE(st.rv.Turbulent);
  EXPECT_TRUE(Near(st.rv.Reynolds, 2176.786L, 1e-5L));
  EXPECT_TRUE(Near(st.rv.ReynoldsInner, 7576.07L, 1e-5L));
  // Laminar annulus at ratio 0.543478 (t = 0.717391 between 0.4 and 0.6):
  // Nu_i = 6.583 − 0.717391·0.671 = 6.101630, F_i = 0.0553478 (set 1, Pr 10);
  // RAnnulusInner = 0.84/(3.14159·0.48·6.101630/1.553478) = 0.141823.
  EXPECT_TRUE(Near(st.rv.RAnnulusInner, 0.141823L, 1e-5L));
}

// Borehole resistances of U-pipes -----------------------------------------------------

TEST(BoreholeResistance, UPipesAtOrderZeroMatchTheLineSourceSums) {
  // With all legs alike and placed symmetrically, order 0 gives
  // Rb = (1/N)·Σn R1n and Ra = (4/N)·Σn sign_n·R1n, where R1n are the line-source
  // resistances c1·(ln(rb/rp) + β + σ·ln(rb²/(rb² − xc²))) for n = 1 and
  // c1·(ln(rb/d1n) + σ·ln(rb²/|rb² − zn·conj(z1)|)) otherwise (c1 = 1/(6.28318·0.6),
  // σ = (0.6 − 3.5)/4.1, rb = 0.055, rp = 0.016, β = 6.28318·0.6·RPipe).
  struct Row {
    const char* type;
    float shank;
    long double rpipe, rb, ra;
  };
  const Row rows[] = {
      {"SINGLE-U", 0.07f, 0.0817330L, 0.1558415L, 0.6240755L},
      {"DOUBLE-U", 0.07f, 0.0839934L, 0.0995893L, 0.3142981L},
      {"TRIPLE-U", 0.064f, 0.0860282L, 0.1093849L, 0.0985165L},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.type);
    Exchanger st = Design(r.type);
    st.rv.ShankSpacing = r.shank;
    st.bh.multipoles = 0;
    ASSERT_EQ(CalcBoreholeResistances(st), ResistanceStatus::Ok);
    EXPECT_TRUE(Near(st.rv.RPipe, r.rpipe, 2e-5L));
    EXPECT_TRUE(Near(st.bh.bore_rb, r.rb, 2e-5L));
    EXPECT_TRUE(Near(st.bh.bore_ra, r.ra, 2e-5L));
    EXPECT_FLOAT_EQ(st.rv.ScratchValue, 1.055f);
  }
}

TEST(BoreholeResistance, DefaultSingleUPipeAgreesWithTheFirstOrderFormulas) {
  // θ1 = 0.035/0.055, θ2 = 0.055/0.016, β = 6.28318·0.6·0.081733 = 0.308126,
  // σ = −0.707317: first-order Rb = 0.146555, Ra = 0.621754.
  Exchanger st = Design("SINGLE-U");
  st.bh.multipoles = 1;
  ASSERT_EQ(CalcBoreholeResistances(st), ResistanceStatus::Ok);
  EXPECT_TRUE(Near(st.bh.bore_rb, 0.146555L, 1e-4L));
  EXPECT_TRUE(Near(st.bh.bore_ra, 0.621754L, 2e-3L));
  st.bh.multipoles = 10;
  ASSERT_EQ(CalcBoreholeResistances(st), ResistanceStatus::Ok);
  EXPECT_TRUE(st.rv.Turbulent);
  EXPECT_TRUE(Near(st.bh.bore_rb, 0.146555L, 1e-3L));
  EXPECT_TRUE(Near(st.bh.bore_ra, 0.621754L, 5e-3L));
}

TEST(BoreholeResistance, BadInputIsRefusedWithoutTouchingTheResistances) {
  struct Row {
    const char* what;
    const char* type;
    void (*spoil)(Exchanger&);
    ResistanceStatus want;
  };
  const Row rows[] = {
      {"no viscosity", "SINGLE-U", [](Exchanger& s) { s.fluid.hc_visc = 0.0f; },
       ResistanceStatus::BadFluid},
      {"no fluid conductivity", "COAXIAL", [](Exchanger& s) { s.fluid.hc_thermcond = 0.0f; },
       ResistanceStatus::BadFluid},
      {"negative flow", "SINGLE-U", [](Exchanger& s) { s.rv.FlowPerPipe = -0.001f; },
       ResistanceStatus::BadFlow},
      {"flow not a number", "COAXIAL", [](Exchanger& s) { s.rv.FlowPerPipe = NAN; },
       ResistanceStatus::BadFlow},
      {"wall as thick as the radius", "SINGLE-U", [](Exchanger& s) { s.rv.PipeInnerRadius = 0.0f; },
       ResistanceStatus::BadGeometry},
      {"no borehole radius", "SINGLE-U", [](Exchanger& s) { s.rv.BHRadius = 0.0f; },
       ResistanceStatus::BadGeometry},
      {"inner pipe wider than the bore", "COAXIAL",
       [](Exchanger& s) { s.rv.InnerPipeOuterRadius = 0.047f; }, ResistanceStatus::BadGeometry},
      {"outer pipe outside the borehole", "COAXIAL", [](Exchanger& s) { s.rv.BHRadius = 0.049f; },
       ResistanceStatus::BadGeometry},
      {"no inner pipe bore", "COAXIAL", [](Exchanger& s) { s.rv.InnerPipeInnerRadius = 0.0f; },
       ResistanceStatus::BadGeometry},
      {"no wall conductivity", "SINGLE-U", [](Exchanger& s) { s.rv.PipeWallCond = 0.0f; },
       ResistanceStatus::BadMaterial},
      {"no ground conductivity", "DOUBLE-U", [](Exchanger& s) { s.ground.ThermCondGround = 0.0f; },
       ResistanceStatus::BadMaterial},
      {"negative contact resistance", "COAXIAL", [](Exchanger& s) { s.bh.mc = -0.01f; },
       ResistanceStatus::BadMaterial},
      {"four U-pipes", "SINGLE-U", [](Exchanger& s) { s.rv.NumUPipes = 4; },
       ResistanceStatus::BadPipeCount},
      {"multipole order from a damaged file", "DOUBLE-U",
       [](Exchanger& s) { s.bh.multipoles = 12; }, ResistanceStatus::BadMultipoleOrder},
      // Every multipole failure says which it was.
      {"legs outside the borehole", "SINGLE-U", [](Exchanger& s) { s.rv.ShankSpacing = 0.12f; },
       ResistanceStatus::MultipoleLegOutside},
      {"legs overlap", "TRIPLE-U", [](Exchanger& s) { s.rv.ShankSpacing = 0.05f; },
       ResistanceStatus::MultipoleLegsOverlap},
      {"ground conductivity 1e-30", "SINGLE-U",
       [](Exchanger& s) { s.ground.ThermCondGround = 1e-30f; },
       ResistanceStatus::MultipoleSingular},
      // The legs' centres just inside the wall: the multipole iteration runs away.
      {"legs at the wall", "SINGLE-U", [](Exchanger& s) { s.rv.ShankSpacing = 0.1099999f; },
       ResistanceStatus::MultipoleNotFinite},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.what);
    Exchanger st = Design(r.type);
    r.spoil(st);
    st.bh.bore_rb = 0.111f;
    st.bh.bore_ra = 0.222f;
    EXPECT_EQ(CalcBoreholeResistances(st), r.want);
    EXPECT_NE(std::string(ResistanceStatusText(r.want)), "");
    EXPECT_EQ(st.bh.bore_rb, 0.111f);
    EXPECT_EQ(st.bh.bore_ra, 0.222f);
  }
  // Each multipole failure names its own cause: only the overlap says "overlap".
  const ResistanceStatus multipole[] = {
      ResistanceStatus::MultipoleLegsOverlap, ResistanceStatus::MultipoleLegOutside,
      ResistanceStatus::MultipoleSingular,    ResistanceStatus::MultipoleNotFinite,
      ResistanceStatus::MultipoleNoHeatFlow,  ResistanceStatus::MultipoleBadInput};
  std::set<std::string> texts;
  for (ResistanceStatus m : multipole) {
    const std::string t = ResistanceStatusText(m);
    texts.insert(t);
    EXPECT_EQ(t.find("overlap") != std::string::npos, m == ResistanceStatus::MultipoleLegsOverlap)
        << t;
  }
  EXPECT_EQ(texts.size(), std::size(multipole));
  EXPECT_NE(std::string(ResistanceStatusText(ResistanceStatus::MultipoleSingular)).find("singular"),
            std::string::npos);
  EXPECT_NE(std::string(ResistanceStatusText(ResistanceStatus::MultipoleNotFinite)).find("finite"),
            std::string::npos);
}

TEST(BoreholeResistance, ZeroFlowGivesFiniteLaminarResistances) {
  for (const char* type : {"COAXIAL", "SINGLE-U", "TRIPLE-U"}) {
    SCOPED_TRACE(type);
    Exchanger st = Design(type);
    if (st.rv.NumUPipes == 3) st.rv.ShankSpacing = 0.064f;
    st.rv.FlowPerPipe = 0.0f;
    ASSERT_EQ(CalcBoreholeResistances(st), ResistanceStatus::Ok);
    EXPECT_FALSE(st.rv.Turbulent);
    EXPECT_EQ(st.rv.Reynolds, 0.0f);
    EXPECT_TRUE(std::isfinite(st.bh.bore_rb) && st.bh.bore_rb > 0.0f);
    EXPECT_TRUE(std::isfinite(st.bh.bore_ra) && st.bh.bore_ra > 0.0f);
  }
}

// The key of the resistances names every value they are computed from: a change of any
// one gives another key (so a kept result is never taken for other inputs), and the
// values of the case they do not read (depth, spacing, configuration) give the same key.
TEST(ResistanceKey, ChangesWithEveryValueReadAndOnlyThose) {
  for (const std::string type : {"COAXIAL", "SINGLE-U", "DOUBLE-U", "TRIPLE-U"}) {
    const Exchanger st = Design(type);
    const TPipeResistances before = BoreholeResistances(ResistanceInputsOf(st)).pipe;
    const TResistanceKey base = ResistanceKeyOf(ResistanceInputsOf(st), before);
    auto keyAfter = [&](auto change) {
      Exchanger s2 = st;
      TPipeResistances b2 = before;
      change(s2, b2);
      return ResistanceKeyOf(ResistanceInputsOf(s2), b2);
    };
    using Change = void (*)(Exchanger&, TPipeResistances&);
    const std::vector<std::pair<const char*, Change>> read = {
        {"ground conductivity",
         [](Exchanger& s, TPipeResistances&) { s.ground.ThermCondGround *= 1.5f; }},
        {"filling", [](Exchanger& s, TPipeResistances&) { s.bh.ThermCondFill *= 1.5f; }},
        {"contact", [](Exchanger& s, TPipeResistances&) { s.bh.mc += 0.01f; }},
        {"multipoles", [](Exchanger& s, TPipeResistances&) { s.bh.multipoles -= 1; }},
        {"fluid conductivity",
         [](Exchanger& s, TPipeResistances&) { s.fluid.hc_thermcond *= 1.5f; }},
        {"heat capacity", [](Exchanger& s, TPipeResistances&) { s.fluid.hc_heatcap *= 1.5f; }},
        {"density", [](Exchanger& s, TPipeResistances&) { s.fluid.hc_dens *= 1.5f; }},
        {"viscosity", [](Exchanger& s, TPipeResistances&) { s.fluid.hc_visc *= 1.5f; }},
        {"pipes", [](Exchanger& s, TPipeResistances&) { s.rv.NumUPipes ^= 1; }},
        {"flow", [](Exchanger& s, TPipeResistances&) { s.rv.FlowPerPipe *= 1.5f; }},
        {"radius", [](Exchanger& s, TPipeResistances&) { s.rv.BHRadius *= 1.5f; }},
        {"shank", [](Exchanger& s, TPipeResistances&) { s.rv.ShankSpacing += 0.01f; }},
        {"outer", [](Exchanger& s, TPipeResistances&) { s.rv.PipeOuterRadius += 0.001f; }},
        {"inner", [](Exchanger& s, TPipeResistances&) { s.rv.PipeInnerRadius += 0.001f; }},
        {"wall", [](Exchanger& s, TPipeResistances&) { s.rv.PipeWallCond *= 1.5f; }},
        {"inner pipe outer",
         [](Exchanger& s, TPipeResistances&) { s.rv.InnerPipeOuterRadius += 0.001f; }},
        {"inner pipe inner",
         [](Exchanger& s, TPipeResistances&) { s.rv.InnerPipeInnerRadius += 0.001f; }},
        {"inner pipe wall",
         [](Exchanger& s, TPipeResistances&) { s.rv.InnerPipeWallCond += 0.1f; }},
        {"before Re", [](Exchanger&, TPipeResistances& b) { b.Reynolds += 1; }},
        {"before Re inner", [](Exchanger&, TPipeResistances& b) { b.ReynoldsInner += 1; }},
        {"before turbulent", [](Exchanger&, TPipeResistances& b) { b.Turbulent = !b.Turbulent; }},
        {"before fluid", [](Exchanger&, TPipeResistances& b) { b.RFluid += 0.01f; }},
        {"before wall", [](Exchanger&, TPipeResistances& b) { b.RPipeWall += 0.01f; }},
        {"before outer wall", [](Exchanger&, TPipeResistances& b) { b.ROuterPipeWall += 0.01f; }},
        {"before annulus inner", [](Exchanger&, TPipeResistances& b) { b.RAnnulusInner += 0.01f; }},
        {"before annulus outer", [](Exchanger&, TPipeResistances& b) { b.RAnnulusOuter += 0.01f; }},
        {"before pipe total", [](Exchanger&, TPipeResistances& b) { b.RPipeTotal += 0.01f; }},
        {"before inner total", [](Exchanger&, TPipeResistances& b) { b.RInnerTotal += 0.01f; }},
        {"before pipe", [](Exchanger&, TPipeResistances& b) { b.RPipe += 0.01f; }},
        {"sign of a zero", [](Exchanger& s, TPipeResistances&) { s.bh.mc = -0.0f; }},
    };
    for (const auto& [what, change] : read)
      EXPECT_NE(keyAfter(change), base) << type << ": " << what;
    const std::vector<std::pair<const char*, Change>> unread = {
        {"depth", [](Exchanger& s, TPipeResistances&) { s.bh.BHDepth *= 2; }},
        {"spacing", [](Exchanger& s, TPipeResistances&) { s.bh.B *= 2; }},
        {"configuration", [](Exchanger& s, TPipeResistances&) { s.bh.RecNum += 3; }},
        {"boreholes", [](Exchanger& s, TPipeResistances&) { s.bh.NumBoreholes += 3; }},
        {"resistances in use", [](Exchanger& s, TPipeResistances&) { s.bh.bore_rb += 1; }},
    };
    for (const auto& [what, change] : unread)
      EXPECT_EQ(keyAfter(change), base) << type << ": " << what;
  }
}

// The resistances of a design without a run (what the export to the external program
// writes) are those its run at the design's depth uses: a property over random heat
// exchangers (every pipe type, flows from laminar to turbulent, computed or given
// resistances, with and without internal heat transfer, geometries that do not fit).
TEST(DesignResistances, AreThoseItsRunUses) {
  std::mt19937 g(4711);
  auto real = [&g](double lo, double hi) {
    return static_cast<float>(lo + (hi - lo) * (static_cast<double>(g()) / 4294967296.0));
  };
  const char* const types[] = {"COAXIAL", "SINGLE-U", "DOUBLE-U", "TRIPLE-U"};
  int computed = 0, refused = 0;
  for (int i = 0; i < 60; ++i) {
    test::KernelRun k;
    test::RecordingUi ui;  // questions (laminar flow) answered Yes
    k.ui = &ui;
    k.gf.GfuncDB = {test::LevelledRecord("1:1x1 single", 1)};
    k.gf.GfuncLastRec = 0;
    k.gf.GfuncLoaded = true;
    ASSERT_TRUE(k.loadTables());
    TBoreholeDesign& bh = k.design.bh;
    bh.PipeType = types[g() % 4];
    bh.calculate_borehole_resistance = g() % 4 != 0;
    bh.internal_heat_transfer = g() % 2 == 0;
    bh.bore_rb_const = real(0.03, 0.2);
    bh.bore_ra_const = real(0.1, 0.6);
    bh.bore_rb = 0.5f;  // an older run's: not the design's
    bh.bore_ra = 0.9f;
    bh.BHDepth = real(40, 300);
    bh.FlowPerBorehole = real(0.00005, 0.002);
    bh.BoreholeDiam = real(0.09, 0.2);
    bh.UPipeShankSpace = real(0.03, 0.11);  // wider than some boreholes take
    bh.ThermCondFill = real(0.5, 3);
    k.design.ground.ThermCondGround = real(1, 5);
    SCOPED_TRACE(std::to_string(i) + " " + bh.PipeType);

    const TDesignResistances d = DesignResistances(k.design);
    const RunResult run = k.go(RunMode::MeanFluidTemperatures);
    if (d.status != ResistanceStatus::Ok) {
      ++refused;
      EXPECT_FALSE(run.finished());
      ASSERT_FALSE(ui.boxes.empty());
      EXPECT_EQ(ui.boxes[0].text, ResistanceStatusText(d.status));
      continue;
    }
    ASSERT_TRUE(run.finished()) << run.message;
    computed += bh.calculate_borehole_resistance;
    EXPECT_EQ(d.bore_rb, run.bore_rb);
    EXPECT_EQ(d.bore_ra, run.bore_ra);
    EXPECT_EQ(d.RbEffective, run.rv.RbEffective);
  }
  EXPECT_GT(computed, 20);
  EXPECT_GT(refused, 0);
}

}  // namespace
}  // namespace jyx
