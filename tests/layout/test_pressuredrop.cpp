// Pressure drop of the exchangers and manifolds, the borehole lists and the manifold search.
// Expected values are worked out by hand from the formulas (π = 3.14159).
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "layout/model/bhlist.h"
#include "layout/model/pressuredrop.h"
#include "tests/support/recordingui.h"

namespace jyx::layout {
namespace {

// Relative tolerance for values held in 32-bit floats along the way.
void ExpectRel(double expected, double actual, double rel = 2e-4) {
  EXPECT_NEAR(actual, expected, std::fabs(expected) * rel) << "expected " << expected;
}

TEST(PressureDrop, DefaultsUnlinkedWithoutManifolds) {
  TPressureFields f;  // S1 "*" but "Used:" 0: no manifold counts without a list update
  std::string err;
  const auto r = CalcPressureDrop(f, err);
  ASSERT_TRUE(r) << err;
  ASSERT_TRUE(r->HX);
  // d = 32 − 2·2 = 28 mm; area term 28·28·0.001570795·0.001·0.5 = 6.157516e-4 m²
  EXPECT_FLOAT_EQ(r->HX->d, 28.0f);
  ExpectRel(0.32481, r->HX->v);     // 0.0004 / 6.157516e-4 / 2
  ExpectRel(4794.07, r->HX->Re);    // 1.56032 / 1.6273436e-4 / 2
  ExpectRel(0.038024, r->HX->ksi);  // 0.3164 / 4794.07^0.25
  ExpectRel(69.858, r->HX->dpdx);   // 0.32481 · (0.038024 · 975.2 · 0.32481) / 0.056
  ExpectRel(503.1, r->HX->Le);      // (0.4·10/2 + 1.1)·1 + 2·75000/300
  ExpectRel(35145.0, r->HX->dp, 3e-4);
  ExpectRel(35.145, r->HeatExchangerkPa, 3e-4);
  EXPECT_FALSE(r->SS[0]);
  EXPECT_FALSE(r->SS[1]);
  EXPECT_EQ(r->ManifoldskPa, 0.0f);
  ExpectRel(38.660, r->TotalkPa, 3e-4);
  ExpectRel(3.5145, r->SecuritykPa, 3e-4);
  ExpectRel(4.6392, r->IdealPumpWork, 3e-4);  // 300 · 0.03866 · 0.4
  ExpectRel(11.598, r->RealPumpWork, 3e-4);   // · 100 / 40
  ExpectRel(8760 * 11.598, r->Hours8760, 3e-4);
  ExpectRel(4000 * 11.598, r->Hours4000, 3e-4);
}

TEST(PressureDrop, LaminarBranchAndBends) {
  TPressureFields f;
  f.Flow = 0.1f;
  f.Num180 = 2;
  std::string err;
  const auto r = CalcPressureDrop(f, err);
  ASSERT_TRUE(r) << err;
  ExpectRel(1198.52, r->HX->Re);          // a quarter of 4794.07
  ExpectRel(64.0 / 1198.52, r->HX->ksi);  // laminar law
  ExpectRel(0.0812025, r->HX->v);         // a quarter of 0.32481
  ExpectRel((0.5 + 1.1) * 2 + 500, r->HX->Le);
  // dp/dx = v² · ksi · ρ / (2 d) = 0.0812025² · 0.0534 · 975.2 / 0.056
  ExpectRel(0.0812025 * 0.0812025 * (64.0 / 1198.52) * 975.2 / 0.056, r->HX->dpdx, 5e-4);
}

TEST(PressureDrop, BlasiusFromExactly2320) {
  EXPECT_FLOAT_EQ(FrictionFactor(2320.0f), static_cast<float>(0.3164 / std::pow(2320.0, 0.25)));
  EXPECT_FLOAT_EQ(FrictionFactor(2319.0f), static_cast<float>(64.0 / 2319.0));
}

TEST(PressureDrop, ManifoldPanel) {
  TPressureFields f;
  f.NumBH = 0;  // heat exchanger off: only the manifold counts
  TManifoldFields& m = f.SS[0];
  m.NumBH = 10;
  m.Len = 100;
  m.Nr5d = 2;   // 32 D
  m.Nball = 1;  // 18 D
  std::string err;
  const auto r = CalcPressureDrop(f, err);
  ASSERT_TRUE(r) << err;
  EXPECT_FALSE(r->HX);
  ASSERT_TRUE(r->SS[0]);
  EXPECT_FALSE(r->SS[1]);
  const TPipeFlow& p = *r->SS[0];
  // dk = 125 − 14.2 = 110.8 mm, Qk = 4 l/s, no split
  ExpectRel(110.8, p.d);
  ExpectRel(4.0, p.Q);
  const double area = 110.8 * 110.8 * 0.001570795 * 0.001 * 0.5;  // 9.642e-3 m²
  ExpectRel(0.004 / area, p.v);                                   // 0.41485 m/s
  const double re = 975.2 * 4 * 0.001 * 4 / (0.00185 * 3.14159 * 0.001 * 110.8);
  ExpectRel(re, p.Re);  // 24225
  ExpectRel(0.3164 / std::pow(re, 0.25), p.ksi);
  ExpectRel(50 * 110.8 * 0.001 + 100, p.Le);  // 105.54 m
  ExpectRel(p.dpdx * (50 * 110.8 * 0.001 + 100), p.dp);
  ExpectRel(p.dp / 1000, r->ManifoldskPa);
  ExpectRel(p.dp / 1000 * 1.1, r->TotalkPa);
  EXPECT_EQ(r->IdealPumpWork, 0.0f);  // N = 0
}

TEST(PressureDrop, UnusableValuesNameTheirField) {
  struct Case {
    const char* field;
    void (*set)(TPressureFields&);
  };
  const Case cases[] = {
      {"Efficiency heat pump (%)", [](TPressureFields& f) { f.effPumpWork = 0; }},
      {"Flow", [](TPressureFields& f) { f.Flow = 0; }},
      {"Flow", [](TPressureFields& f) { f.Flow = std::numeric_limits<float>::quiet_NaN(); }},
      {"Density", [](TPressureFields& f) { f.Dens = -975; }},
      {"Viscosity", [](TPressureFields& f) { f.Visc = 0; }},
      {"Diameter", [](TPressureFields& f) { f.Diam = 0; }},
      {"Thickness", [](TPressureFields& f) { f.Thickness = 0; }},
      {"Thickness", [](TPressureFields& f) { f.Thickness = 16; }},  // inner diameter 0
      {"Number BH", [](TPressureFields& f) { f.NumBH = -1; }},
      {"Manifold S2: Diameter",
       [](TPressureFields& f) {
         f.SS[1].NumBH = 3;
         f.SS[1].Diam = std::numeric_limits<float>::infinity();
       }},
      {"Manifold S1: Thickness",
       [](TPressureFields& f) {
         f.SS[0].NumBH = 3;
         f.SS[0].Thick = 0;
       }},
  };
  for (const Case& c : cases) {
    TPressureFields f;
    c.set(f);
    std::string err;
    EXPECT_FALSE(CalcPressureDrop(f, err)) << c.field;
    EXPECT_NE(err.find(std::string("\"") + c.field + "\""), std::string::npos) << err;
  }
  // A manifold without boreholes is not checked: its fields are not used.
  TPressureFields f;
  f.SS[1].Diam = 0;
  std::string err;
  EXPECT_TRUE(CalcPressureDrop(f, err)) << err;
  // Results beyond a 32-bit float are refused, never shown as inf.
  f.Flow = 3e38f;
  EXPECT_FALSE(CalcPressureDrop(f, err));
  EXPECT_FALSE(err.empty());
}

TEST(BHListText, Syntax) {
  struct Case {
    const char* text;
    bool ok;
    std::vector<std::int32_t> numbers;
  };
  const Case cases[] = {
      {"5-8", true, {5, 6, 7, 8}},
      {"1 2 3 7 9 10", true, {1, 2, 3, 7, 9, 10}},
      {"  4 ", true, {4}},
      {"1  5", true, {1}},          // two blanks end the reading
      {"1  5-6", true, {1, 5, 6}},  // unless a "-" follows later
      {"3-1", true, {}},
      {"2 x", false, {2}},  // fails: none of it may be used
      {"x 2", true, {2}},
      {"0 1157 3", true, {3}},
      {"", false, {}},
      {"1-2000", true, {}},
  };
  for (const Case& c : cases) {
    std::vector<std::int32_t> n;
    EXPECT_EQ(ParseBHList(c.text, n), c.ok) << c.text;
    if (c.ok) {
      EXPECT_EQ(n, c.numbers) << c.text;
    }
  }
  std::vector<std::int32_t> n;
  EXPECT_TRUE(ParseBHList("1-1156 1-1156", n));
  EXPECT_EQ(n.size(), 1156u);  // the list holds at most 1156 numbers
}

TEST(BHListText, CompactRuns) {
  EXPECT_EQ(CompactBHList({1, 2, 3, 7, 9, 10}), "1-3 7 9 10");
  EXPECT_EQ(CompactBHList({4, 5}), "4 5");
  EXPECT_EQ(CompactBHList({}), "");
  EXPECT_EQ(CompactBHList({1, 2, 3, 4, 6, 7, 8}), "1-4 6-8");
}

// A grid of boreholes spacing metres apart, numbered row by row from (0, 0).
TBHList Field(int nx, int ny, float spacing) {
  TBHList list;
  int i = 0;
  for (int y = 0; y < ny; ++y)
    for (int x = 0; x < nx; ++x) {
      ++i;
      list.BHArray[static_cast<std::size_t>(i)].x1 = x * spacing;
      list.BHArray[static_cast<std::size_t>(i)].y1 = y * spacing;
    }
  list.BHCount = i;
  return list;
}

TEST(ManifoldLengths, AssignmentListsAndLengths) {
  const TBHList list = Field(3, 3, 10);  // 9 boreholes
  TPressureFields f;
  f.NumBH = 9;
  f.SS[0].BHList = "*";
  f.SS[1].BHList = "5-8";
  f.SS[1].x = 10;
  f.SS[1].y = 10;  // on borehole 5
  TManifoldState st;
  const std::vector<float> lengths(9, 120.0f);
  const TBHUsedLabels labels = CalcBHLengths(st, f, list, lengths);
  EXPECT_EQ(f.SS[0].BHList, "*");  // kept
  EXPECT_EQ(labels.SS1, "1-4 9");
  EXPECT_EQ(f.SS[1].BHList, "5-8");
  EXPECT_EQ(labels.SS2, "5-8 (4 used)");
  EXPECT_EQ(f.SS[0].NumBH, 5);
  EXPECT_EQ(f.SS[1].NumBH, 4);
  // S2 at (10, 10): boreholes 5 (0 m), 6 (10), 7 (√200), 8 (10)
  ExpectRel(20 + std::sqrt(200.0), f.SS[1].Len);
  // S1 at (0, 0): 1 (0), 2 (10), 3 (20), 4 (10), 9 (√800)
  ExpectRel(40 + std::sqrt(800.0), f.SS[0].Len);
  EXPECT_FLOAT_EQ(f.TotallBHLen, 1080.0f);
  EXPECT_FLOAT_EQ(f.BHDepth, 120.0f);

  // "all" takes every borehole and is rewritten; a list that fails assigns nothing.
  f.SS[0].BHList = "All";
  f.SS[1].BHList = "2 x";
  const TBHUsedLabels l2 = CalcBHLengths(st, f, list, lengths);
  EXPECT_EQ(f.SS[0].BHList, "1-9");
  EXPECT_EQ(f.SS[1].BHList, "");
  EXPECT_EQ(l2.SS2, "none");
  // Numbers beyond the map's count are not assigned.
  f.SS[0].BHList = "8-12";
  CalcBHLengths(st, f, list, lengths);
  EXPECT_EQ(f.SS[0].BHList, "8 9");
}

TEST(ManifoldLengths, CountBeyondTheLimitStopsAtTheLimit) {
  TBHList list;
  TPressureFields f;
  f.NumBH = 5000;  // typed: the lists hold boreholes 1 to 1156 only
  f.SS[0].BHList = "all";
  f.SS[1].BHList = "1150-1156";
  TManifoldState st;
  CalcBHLengths(st, f, list, std::vector<float>(5000, 100.0f));
  EXPECT_EQ(st.NumBH, 1156);
  EXPECT_EQ(f.SS[0].NumBH, 1149);
  EXPECT_EQ(f.SS[1].NumBH, 7);
  EXPECT_EQ(f.SS[0].BHList, "1-1149");
  EXPECT_FLOAT_EQ(f.TotallBHLen, 115600.0f);
}

TEST(ManifoldLengths, GridLengthsMustRead) {
  TBHGrid grid;
  grid.at(1, ColLength) = "100,5";
  grid.at(2, ColLength) = "abc";
  std::vector<float> lengths;
  std::string err;
  EXPECT_TRUE(ReadGridLengths(grid, 1, ',', lengths, err));
  EXPECT_FLOAT_EQ(lengths[0], 100.5f);
  EXPECT_FALSE(ReadGridLengths(grid, 2, ',', lengths, err));
  EXPECT_NE(err.find("BH 2"), std::string::npos);
}

TEST(ManifoldSearch, TwoByTwoFieldAtTwentyMetres) {
  const TBHList list = Field(2, 2, 20);
  TPressureFields f;
  f.NumBH = 4;
  TManifoldState st;
  CalcBHLengths(st, f, list, std::vector<float>(4, 100.0f));
  ExpectRel(40 + std::sqrt(800.0), st.SS[0].SSLen);  // at (0, 0)
  test::RecordingUi trace;
  EXPECT_FALSE(MinimiseManifold(st, f, 0, list, true, trace));
  EXPECT_NEAR(st.SS[0].SSx, 10.0f, 1e-3f);
  EXPECT_NEAR(st.SS[0].SSy, 10.0f, 1e-3f);
  ExpectRel(4 * std::sqrt(200.0), st.SS[0].SSLen);
  EXPECT_NE(trace.trace.front().find("start "), std::string::npos);

  // From the centre nothing is gained: the manifold is put back.
  test::RecordingUi trace2;
  EXPECT_TRUE(MinimiseManifold(st, f, 0, list, true, trace2));
  EXPECT_FLOAT_EQ(st.SS[0].SSx, 10.0f);
  EXPECT_EQ(trace2.trace.back(), " setback");
}

TEST(ManifoldSearch, EndsFarFromTheOrigin) {
  // At 3·10⁷ m a step of 0.1 m (and even 1 m) no longer changes a 32-bit coordinate.
  TBHList list;
  list.BHArray[1].x1 = 3e7f;
  list.BHArray[2].x1 = 3e7f + 64.0f;
  TPressureFields f;
  f.NumBH = 2;
  f.SS[0].x = 3e7f - 256.0f;
  TManifoldState st;
  CalcBHLengths(st, f, list, {100, 100});
  test::RecordingUi trace;
  MinimiseManifold(st, f, 0, list, false, trace);
  bool said = false;
  for (const auto& l : trace.trace) said = said || l.find("search stopped") != std::string::npos;
  EXPECT_TRUE(said);
  EXPECT_TRUE(std::isfinite(st.SS[0].SSLen));
}

}  // namespace
}  // namespace jyx::layout
