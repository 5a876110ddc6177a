// The load calculator: the climate file, the demand model and its fit, the tables,
// the temperature bins, the two export files and the values for the base loads.

#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "studies/loadcalc.h"
#include "tests/support/tempfile.h"

namespace jyx {
namespace {

// A coordinate or climate file of the given text.
struct TempFile : test::TempFile {
  // Like the coordinate-file helper, but with the "jyx_climate_" prefix and ".dat" suffix.
  explicit TempFile(const std::string& text) : test::TempFile("jyx_climate_", ".dat", text) {}
};

// Splits text into lines, failing the test for any line that does not end in CR LF, and strips the
// CR so callers compare plain text.
std::vector<std::string> Lines(const std::string& text) {
  std::vector<std::string> out;
  std::string line;
  std::istringstream in(text);
  while (std::getline(in, line)) {
    EXPECT_FALSE(line.empty() || line.back() != '\r') << "line without CR LF: " << line;
    if (!line.empty() && line.back() == '\r') line.pop_back();
    out.push_back(line);
  }
  return out;
}

// A year with every hourly and daily value at t; index 0 stays 0, as the arrays are indexed from
// hour 1.
ClimateData Constant(float t) {
  ClimateData c;
  c.OutdoorTemp.fill(t);
  c.OutdoorTemp[0] = 0;
  c.DailyMeanTemp.fill(t);
  c.DailyMeanTemp[0] = 0;
  return c;
}

bool Has(const std::vector<std::string>& lines, const std::string& s) {
  return std::find(lines.begin(), lines.end(), s) != lines.end();
}

TEST(GeneralFormat, SignificantDigitsAndNotation) {
  struct Case {
    double v;
    int p, d;
    const char* want;
  };
  // p is the number of significant digits and d the least number of exponent digits (d 0 gives
  // "1E+3"). E notation starts when a value needs more than p digits before the point (12346 with
  // 4, or 999.6 rounded to 1000 with 3) or is as small as 0.000001; trailing zeros are dropped.
  const Case cases[] = {
      {0, 4, 4, "0"},
      {1330, 4, 4, "1330"},
      {12346, 4, 4, "1.235E+0004"},
      {-2.5, 3, 0, "-2.5"},
      {99.96, 3, 0, "100"},
      {999.6, 3, 0, "1E+3"},
      {0.00001, 8, 4, "0.00001"},
      {0.000001, 8, 4, "1E-0006"},
      {1234567, 6, 0, "1.23457E+6"},
      {0.1, 3, 1, "0.1"},
      {1.0 / 3, 8, 4, "0.33333333"},
      {-30909.0909, 8, 4, "-30909.091"},
  };
  for (const Case& c : cases) EXPECT_EQ(GeneralFormat(c.v, c.p, c.d), c.want) << c.v;
  EXPECT_EQ(GeneralFormat(-2.5, 3, 0, ','), "-2,5");
}

TEST(MonthOfHour, CumulativeHoursOfTheMonths) {
  // January has 744 hours and February 672, so hour 1417 = 744 + 672 + 1 is the first hour of
  // March.
  EXPECT_EQ(MonthOfHour(1), 1);
  EXPECT_EQ(MonthOfHour(744), 1);
  EXPECT_EQ(MonthOfHour(745), 2);
  EXPECT_EQ(MonthOfHour(1417), 3);
  EXPECT_EQ(MonthOfHour(8760), 12);
}

TEST(ClimateFile, MissingHourAndOutOfRangeIndexAreCountedAndReported) {
  std::string text;
  // Hour 100 is left out, hour 5 reads -12.5, and the text after the temperature is ignored.
  for (int h = 1; h <= 8760; ++h)
    if (h != 100) text += std::to_string(h) + " " + (h == 5 ? "-12.5" : "2") + " extra\n";
  // Hours 8761 and 0 lie outside the year, so they are counted as skipped, not read.
  text += "8761 40\n0 40\n\n";
  TempFile f(text);
  const ClimateReadResult r = ReadClimateFile(f.path(), '.');
  ASSERT_TRUE(r.ok) << r.error;
  EXPECT_EQ(r.skipped, 2);
  EXPECT_EQ(r.missingHours, 1);
  EXPECT_EQ(r.data.OutdoorTemp[100], 0);  // cleared, not left from an earlier file
  EXPECT_EQ(r.data.OutdoorTemp[5], -12.5f);
  // One point for each in-range line read: 8758 at 2 °C plus the one at -12.5.
  EXPECT_EQ(r.points.size(), 8759u);
  // Day 1 is hours 1 to 24: 23 of them at 2 °C and hour 5 at -12.5.
  EXPECT_NEAR(r.data.DailyMeanTemp[1], (23 * 2.0 - 12.5) / 24, 1e-5);
  EXPECT_TRUE(Has(r.lines, "Read 8760 values"));
  EXPECT_TRUE(Has(r.lines, "Skipped 2 lines whose hour lies outside 1..8760"));
  EXPECT_TRUE(Has(r.lines, "1 hours of the year missing in the file (their temperature is 0)"));
  // (8758 x 2 - 12.5) / 8760 = 1.99811644
  EXPECT_TRUE(Has(r.lines, "T_ut    average:  1.9981164  Min:  -12.5    Max:  2")) << r.lines[4];
}

TEST(ClimateFile, ANonNumericLineNamesFileAndLine) {
  // With '.' as the decimal separator, "3,5" is not a number, so the whole read fails and the
  // message quotes the line.
  TempFile f("1 2.0\n2 3,5\n");
  const ClimateReadResult r = ReadClimateFile(f.path(), '.');
  EXPECT_FALSE(r.ok);
  EXPECT_EQ(r.error, f.path() + ", line 2: an hour and a temperature expected, found \"2 3,5\".");
  const ClimateReadResult missing = ReadClimateFile("/nonexistent/x.dat", '.');
  EXPECT_TRUE(missing.notFound);
  EXPECT_EQ(missing.error, "File /nonexistent/x.dat does not exists");
}

TEST(ClimateFile, TemperaturesNoWeatherHasAreRefusedWithLineAndValue) {
  // 1e39 does not fit a 32-bit float; the others are no outdoor temperature.
  const struct {
    const char* text;
    const char* error;
  } cases[] = {
      {"1 1e39\n2 5\n",
       ", line 1: the temperature 1e39 lies outside -100 to 100 °C in \"1 1e39\"."},
      {"1 5\n2 -1e30\n",
       ", line 2: the temperature -1e30 lies outside -100 to 100 °C in \"2 -1e30\"."},
      {"1 5\n2 100.5\n",
       ", line 2: the temperature 100.5 lies outside -100 to 100 °C in \"2 100.5\"."},
  };
  // The temperature is quoted as written ("1e39", not reformatted), the line number is also kept
  // in fault.line, and nothing read before the bad line is returned.
  for (const auto& c : cases) {
    TempFile f(c.text);
    const ClimateReadResult r = ReadClimateFile(f.path(), '.');
    EXPECT_FALSE(r.ok);
    EXPECT_EQ(r.error, f.path() + c.error);
    EXPECT_EQ(r.fault.line, std::string(c.error).find("line 1") != std::string::npos ? 1u : 2u);
    EXPECT_TRUE(r.points.empty() && r.lines.empty());  // nothing to show of it
  }
  TempFile edge("1 -100\n2 100\n");
  EXPECT_TRUE(ReadClimateFile(edge.path(), '.').ok);
}

TEST(ClimateFile, AFileBeyondTheCapIsNotRead) {
  // A file one byte over kMaxClimateFileBytes, made only of newlines, is refused as too large
  // instead of being read.
  TempFile f(std::string(kMaxClimateFileBytes + 1, '\n'));
  const ClimateReadResult r = ReadClimateFile(f.path(), '.');
  EXPECT_FALSE(r.ok);
  EXPECT_FALSE(r.notFound);
  EXPECT_EQ(r.fault.kind, FileErrorKind::TooLarge);
  EXPECT_NE(r.error.find("too large"), std::string::npos) << r.error;
}

TEST(CalcLoads, FitScalesTheFactorToTheAnnualDemand) {
  // 0 °C all year, indoor 20 °C, no balance temperatures: 20 kW per kW/K every hour,
  // 175.2 MWh a year at K = 1; 350.4 MWh asks K = 2.
  const ClimateData c = Constant(0);
  LoadCalcInputs in;
  in.CBBalTemp = false;
  in.EnergyReq = 350.4f;
  in.DHW = 0;
  // The demand here grows in proportion to K, so the fit reaches 2 within two iterations.
  const LoadCalcResult r = CalcLoads(c, in, 1, 1, '.');
  ASSERT_TRUE(r.message.empty()) << r.message;
  EXPECT_FLOAT_EQ(r.TestK, 2);
  EXPECT_EQ(r.heatIterations, 2);
  EXPECT_TRUE(Has(r.lines, "Heating: max heat load=40 kW"));
  EXPECT_FLOAT_EQ(r.MonthHeat[1], 744 * 40);
  EXPECT_EQ(r.MonthHeatHours[2], 672);
  // Heat taken from the ground is negative: 40 kW times the ground share 3.4 / 4.4.
  EXPECT_FLOAT_EQ(r.HourlyGroundLoad[1], -40 * 3.4f / 4.4f);
  EXPECT_TRUE(Has(r.lines, "E coverage: 100% of 350.4   Q coverage: 100% (covered by el.: 0 MWh)"));
  EXPECT_TRUE(Has(r.lines, "HP electricity:79.64 MWh "));  // 350.4 / 4.4
  // January: 29.76 MWh, ground 29.76 x 3.4 / 4.4, 40 x 3.4 / 4.4 kW, 744 h, 31 days, 744/8760
  EXPECT_TRUE(Has(r.lines, " 1    29.8      23    30.9     744      31      0.0849")) << r.lines[3];
}

TEST(CalcLoads, CapExcessCoverageAndHotWater) {
  const ClimateData c = Constant(0);
  LoadCalcInputs in;
  in.CBBalTemp = false;
  in.CBSolveIter = false;
  in.EnergyReq = 175.2f;
  in.HP = 15;      // 20 kW demand: 5 kW by electricity every hour
  in.DHW = 87.6f;  // 10 kW mean
  in.COPDHW = 2;
  const LoadCalcResult r = CalcLoads(c, in, 1, 1, '.');
  EXPECT_EQ(r.heatIterations, 0);
  // The 15 kW heat pump covers 15 of the 20 kW, which is 75 %, and 5 kW x 8760 h = 43.8 MWh falls
  // to electricity.
  EXPECT_TRUE(
      Has(r.lines, "E coverage: 75% of 175.2   Q coverage: 75% (covered by el.: 43.8 MWh)"));
  EXPECT_TRUE(Has(r.lines, "With DHW: required heat pump: heating=15 kW  DHW=5 kW => total=20 kW"));
  // ground: 15 x 3.4 / 4.4 + 10 x 1 / 2
  EXPECT_NEAR(r.HourlyGroundLoad[4000], -(15 * 3.4 / 4.4 + 5), 1e-4);
}

TEST(CalcLoads, TemperatureBinsRoundHalvesToEven) {
  ClimateData c = Constant(30);  // above every bin
  c.OutdoorTemp[1] = 2.5f;       // bin 2
  c.OutdoorTemp[2] = 3.5f;       // bin 4
  c.OutdoorTemp[3] = -40;        // below every bin
  LoadCalcInputs in;
  in.CBSolveIter = false;
  const LoadCalcResult r = CalcLoads(c, in, 1, 1, '.');
  ASSERT_TRUE(r.heatingDone);
  auto below = [&](int t) { return r.HoursAtOrBelow[BinIndex(t)]; };
  auto above = [&](int t) { return r.HoursAtOrAbove[BinIndex(t)]; };
  // At or below: the -40 hour counts from -25 on, the 2.5 hour (rounded to 2) from 2 on, and the
  // 3.5 hour (rounded to 4) from 4 on.
  EXPECT_EQ(below(-25), 1);
  EXPECT_EQ(below(1), 1);
  EXPECT_EQ(below(2), 2);
  EXPECT_EQ(below(3), 2);
  EXPECT_EQ(below(4), 3);
  EXPECT_EQ(below(25), 3);
  // At or above: the 8757 hours at 30 count in every bin, the 3.5 hour up to 4, the 2.5 hour up to
  // 2, and the -40 hour in none.
  EXPECT_EQ(above(25), 8757);
  EXPECT_EQ(above(4), 8758);
  EXPECT_EQ(above(3), 8758);
  EXPECT_EQ(above(2), 8759);
  EXPECT_EQ(above(-25), 8759);
}

TEST(CalcLoads, NoDemandStopsTheFitWithAMessage) {
  const ClimateData c = Constant(30);
  LoadCalcInputs in;  // heating with the fit, no demand above 20 °C
  // With every hour at 30 °C there is no demand to scale, so the fit ends with the message and
  // writes nothing to the monthly heat or the ground loads.
  const LoadCalcResult r = CalcLoads(c, in, 1, 1, '.');
  EXPECT_EQ(r.message.rfind("Could not find solution...", 0), 0u) << r.message;
  EXPECT_FALSE(r.heatingDone);
  EXPECT_EQ(r.MonthHeat[1], 0);
  EXPECT_EQ(r.HourlyGroundLoad[1], 0);
  EXPECT_LE(r.heatIterations, 1);
}

TEST(CalcLoads, CoolingUsesItsOwnGroundShareAndSaysSo) {
  const ClimateData c = Constant(27);  // 5 K above the cooling balance of 22 °C
  LoadCalcInputs in;
  in.EnergyReq = 0;
  in.CBSolveIter = false;
  in.EnergyCoolReq = 43.8f;
  in.COPCool = 3;
  // The cooling load is 5 kW in each of the 8760 hours, 43.8 MWh, so the coverage is 100 %.
  const LoadCalcResult r = CalcLoads(c, in, 1, 1, '.');
  EXPECT_FALSE(r.heatingDone);
  // Cooling puts heat into the ground, so the sign is positive: 5 kW times (3 - 1) / 3.
  EXPECT_FLOAT_EQ(r.HourlyGroundLoad[1], 5 * 2.0f / 3);
  EXPECT_EQ(r.lines[0], "");
  EXPECT_TRUE(Has(r.lines, "Ground share of cooling: (COP cool - 1) / COP cool = 0.6667"));
  EXPECT_TRUE(Has(r.lines,
                  "E cool coverage: 100% of 43.8   Q cool coverage: 100% (covered by el.: 0 MWh)"));
}

TEST(Exports, HourlyTextInWatts) {
  std::array<float, kYearHours + 1> g{};
  g[1] = 1.5f;
  g[2] = -0.25f;
  const std::vector<std::string> L = Lines(HourlyLoadText(g));
  // One line per hour, the hour and then the load in watts: 1.5 kW is written 1500 and -0.25 kW is
  // written -250.
  ASSERT_EQ(L.size(), 8760u);
  EXPECT_EQ(L[0], "1 1500");
  EXPECT_EQ(L[1], "2 -250");
  EXPECT_EQ(L[8759], "8760 0");
}

TEST(Exports, ExternalProgramLoadFileForOneAndAHundredYears) {
  std::array<float, kYearHours + 1> g{};
  g[1] = -2.5f;
  std::array<float, 13> heat{}, cool{};
  heat[1] = 74400;  // kWh: 100 kW mean in January
  {
    const std::vector<std::string> L = Lines(QyvLoadFile(g, heat, cool, 4, 1));
    // 24 header lines, 8760 hourly lines and END.
    ASSERT_EQ(L.size(), 8785u);
    EXPECT_EQ(L[0], "6");
    // For one year, 68256000 = 2 x 31536000 + 5184000, the same rule as the hundred-year value
    // below.
    EXPECT_EQ(L[4], "0.0 68256000");
    EXPECT_EQ(L[5], "0 3600");
    EXPECT_EQ(L[8], "0 3153600000.0");
    // The last argument, the number of years, appears as "1Y".
    EXPECT_EQ(L[11], "1 22 1Y 0.0 0.0 ");
    EXPECT_EQ(L[12], "2 1Q -75000 0.07");  // 3 x (0 - 74400) / 4 / 744 x 1000
    EXPECT_EQ(L[13], "2 1Q 0 0.07");
    // The first hourly line falls at years x 31536000 + 3600 s, and g[1] = -2.5 kW is written as
    // -2500 W.
    EXPECT_EQ(L[24], " 1 2 31539600 -2500 0.07 ");
    EXPECT_EQ(L[8784], "END");
  }
  const std::vector<std::string> L = Lines(QyvLoadFile(g, heat, cool, 4, 100));
  EXPECT_EQ(L[4], "0.0 3190320000");   // 101 x 31536000 + 5184000
  EXPECT_EQ(L[5], "3122064000 3600");  // 99 x 31536000
  EXPECT_EQ(L[11], "1 22 100Y 0.0 0.0 ");
  EXPECT_EQ(L[24], " 1 2 3153603600 -2500 0.07 ");
  EXPECT_EQ(L[8783], " 1 2 3185136000 0 0.07 ");  // 100 x 31536000 + 8760 x 3600
}

TEST(UseValues, SiAndEnglishUnitsAndNothingToUse) {
  std::array<float, 13> heat{};
  heat[1] = 300000;
  heat[12] = 100000;
  // Monthly heat is given in kWh and returned in MWh: 300000 kWh becomes 300, and the year totals
  // 400.
  const UseValues si = ComputeUseValues(heat, 70, false);
  ASSERT_TRUE(si.ok);
  EXPECT_FLOAT_EQ(si.annualHeat, 400);
  EXPECT_FLOAT_EQ(si.MonthlyHeatLoad[1], 300);
  // Each month's factor is its share of the year: 300 / 400 and 100 / 400.
  EXPECT_FLOAT_EQ(si.MonthlyHeatFactor[1], 0.75f);
  EXPECT_FLOAT_EQ(si.MonthlyHeatFactor[12], 0.25f);
  EXPECT_FLOAT_EQ(si.annualDHW, 70);
  const UseValues en = ComputeUseValues(heat, 70, true);  // million Btu: x 3.412141
  EXPECT_NEAR(en.annualHeat, 1364.8564, 1e-3);
  EXPECT_NEAR(en.MonthlyHeatLoad[12], 341.2141, 1e-3);
  EXPECT_NEAR(en.annualDHW, 238.84987, 1e-3);
  EXPECT_FLOAT_EQ(en.MonthlyHeatFactor[1], 0.75f);
  EXPECT_FALSE(ComputeUseValues({}, 70, false).ok);
}

// The shares of the months of an even load over the year keep the five decimals of the
// project file (672 / 8760 = 0.0767123... is 0.07671), and still sum to 1.
TEST(UseValues, SharesHaveTheDecimalsOfTheProjectFile) {
  const int days[12] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
  std::array<float, 13> heat{};
  // An even load of 1000 kW in every hour, given as kWh per month.
  for (int m = 1; m <= 12; ++m) heat[static_cast<std::size_t>(m)] = 24.0f * days[m - 1] * 1000;
  const UseValues u = ComputeUseValues(heat, 0, false);
  ASSERT_TRUE(u.ok);
  EXPECT_FLOAT_EQ(u.MonthlyHeatFactor[2], 0.07671f);
  double sum = 0;
  for (int m = 1; m <= 12; ++m) {
    const double f = u.MonthlyHeatFactor[static_cast<std::size_t>(m)];
    // 5e-6 is the most that rounding to five decimals can move a share.
    EXPECT_NEAR(f, 24.0 * days[m - 1] / 8760, 5e-6) << m;
    // The factor equals its own value rounded to five decimals, compared as floats.
    EXPECT_FLOAT_EQ(static_cast<float>(f), static_cast<float>(std::nearbyint(f * 1e5) / 1e5)) << m;
    sum += f;
  }
  // Rounded shares need not sum to exactly 1, but twelve roundings of at most 5e-6 stay within
  // 1e-4.
  EXPECT_NEAR(sum, 1, 1e-4);
}

}  // namespace
}  // namespace jyx
