/*
 * Checks the engine's text and unit routines against exact expected outputs. FormatNumber gives a
 * padded width-7 notation, PlainNumber gives exponent-free message numbers, and FormatResult and
 * FormatResultsApart give result text. The tests also cover the display converters and the
 * quantity table of the units layer, the bracket, padding and duration text helpers, and the
 * stopwatch. Most tests loop over a case table under SCOPED_TRACE, so a failure names the input
 * that broke. The stopwatch tests use the At variants with explicit seconds of the day, so the
 * wrap at midnight is checked without waiting on a real clock.
 */
#include <gtest/gtest.h>

#include <limits>
#include <string>
#include <vector>

#include "engine/format.h"

namespace jyx {
namespace {

// These two helpers keep the converter tables short; each simply names one units::System value.
constexpr units::System Si() { return units::System::SI; }
constexpr units::System English() { return units::System::English; }

// --- FormatNumber ------------------------------------------------------------------

struct NumberCase {
  double x;
  // The trimmed expectation is not stored: the loop derives it from this text.
  const char* padded;  // width 7, not trimmed
};

TEST(FormatNumber, DigitsAndNotationByMagnitude) {
  const std::vector<NumberCase> cases = {
      {0.0005, " 0.0005"},  // fixed with 4 decimals inside (1e-4, 1e-3)
      {-0.0005, "-0.0005"},
      {0.00099, " 0.0010"},
      {0.0001, " 0.0001"},  // bound excluded: 2 significant digits, still fixed
      {0.00567, " 0.0057"},
      {0.00005, " 5E-005"},  // exponent -5: scientific, three exponent digits
      {1.5e-5, "1.5E-005"},  // longer than 7: not cut
      {1e-6, " 1E-006"},     // not below 1e-6
      {5e-7, "      0"},     // below 1e-6 counts as 0
      {-5e-7, "      0"},
      {0.0, "      0"},
      {0.001, "  0.001"},
      {0.0567, " 0.0567"},      // 3 digits below 0.1
      {0.123456, " 0.1235"},    // 4 digits below 1
      {3.14159265, " 3.1416"},  // 5 digits from 1
      {12.5, "   12.5"},
      {-2.5, "   -2.5"},
      {123.0, "    123"},
      {12345.678, "  12346"},
      {99999.0, "  99999"},   // still 5 digits
      {99999.7, "  1E005"},   // rounds up to 6 integer digits: scientific
      {100000.0, "  1E005"},  // 3 digits from 100 000
      {123456.0, "1.23E005"},
      {-250000.0, "-2.5E005"},
      {1e10, "  1E010"},
  };
  // Each case is checked in both modes: untrimmed must match padded exactly, and trimmed must
  // match padded with its leading spaces removed, e.g. "   12.5" becomes "12.5".
  for (const auto& c : cases) {
    SCOPED_TRACE(c.x);
    EXPECT_EQ(FormatNumber(c.x, false), c.padded);
    std::string trimmed = c.padded;
    trimmed.erase(0, trimmed.find_first_not_of(' '));
    EXPECT_EQ(FormatNumber(c.x, true), trimmed);
  }
}

// Non-finite values print as words, and the untrimmed form is still padded to width 7: "   -INF"
// is three spaces plus four characters.
TEST(FormatNumber, NonFiniteValuesAreNamed) {
  EXPECT_EQ(FormatNumber(std::numeric_limits<double>::quiet_NaN(), true), "NAN");
  EXPECT_EQ(FormatNumber(-std::numeric_limits<double>::infinity(), false), "   -INF");
  EXPECT_EQ(FormatResult(false, std::numeric_limits<float>::infinity()), "INF");
}

// --- PlainNumber -------------------------------------------------------------------

// The numbers of messages (range bounds, refused values) read as a user writes them: no
// exponent over every magnitude an input can have.
TEST(PlainNumber, DecimalNotationWithoutAnExponent) {
  struct Case {
    double x;
    int digits;
    const char* text;
  };
  // A digits value of 6 limits significant digits without switching to an exponent: 1364862.8
  // reads "1364860", not "1.36486e+06". With 0, 11.6 reads as written, and -0.0 loses its sign.
  const Case cases[] = {
      {1000000, 0, "1000000"},
      {-1000000, 0, "-1000000"},
      {3.4e14, 0, "340000000000000"},
      {11.6, 0, "11.6"},
      {0.0001, 0, "0.0001"},
      {-0.0, 0, "0"},
      {0, 0, "0"},
      {double(25.0f / 1.73073f), 6, "14.4448"},
      {1364862.8, 6, "1364860"},
      {2e6, 6, "2000000"},
      {0.000123456789, 3, "0.000123"},
      // Beyond every range: the shortest text.
      {1e300, 0, "1e+300"},
      {std::numeric_limits<double>::quiet_NaN(), 6, "nan"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    EXPECT_EQ(PlainNumber(c.x, c.digits), c.text);
  }
}

// --- FormatResult ------------------------------------------------------------------

struct ResultCase {
  float x;
  const char* three;  // 3 digits (default)
  const char* five;   // "Show results with more digits"
};

TEST(FormatResult, DigitsByMagnitudeWithAndWithoutMoreDigits) {
  // In the three-digit mode 999.96 rounds past 999 and becomes "1E3", while five digits keep
  // "999.96". The exponent here is unpadded ("E5"), unlike FormatNumber's "E005".
  const std::vector<ResultCase> cases = {
      {1234.56f, "1235", "1234.56"},  {12.345f, "12.3", "12.345"},
      {-12.345f, "-12.3", "-12.345"}, {5.678f, "5.68", "5.678"},
      {0.5f, "0.5", "0.5"},           {0.012345f, "0.012", "0.01235"},
      {0.00005f, "5E-5", "5E-5"},     {0.0f, "0", "0"},
      {999.96f, "1E3", "999.96"},     {123456.7f, "1.235E5", "123457"},
      {1.0e6f, "1E6", "1E6"},         {-2.5e7f, "-2.5E7", "-2.5E7"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.x);
    EXPECT_EQ(FormatResult(false, c.x), c.three);
    EXPECT_EQ(FormatResult(true, c.x), c.five);
  }
}

// A limit and the value that broke it read apart: each gets more digits until they
// differ; values that already read apart, and equal values, keep FormatResult's digits.
TEST(FormatResult, ValuesThatDifferReadApart) {
  struct Case {
    bool more;
    float a, b;
    const char *ta, *tb;
  } cases[] = {
      {false, 60.8f, 60.827f, "60.8", "60.83"},      {false, 16.0f, 16.02f, "16", "16.02"},
      {false, -5.0f, -5.0001f, "-5", "-5.0001"},     {false, 16.0f, 18.7f, "16", "18.7"},
      {false, 60.8f, 60.8f, "60.8", "60.8"},         {true, 60.8f, 60.80002f, "60.8", "60.80002"},
      {false, 0.5f, 0.5000001f, "0.5", "0.5000001"}, {false, 1234.4f, 1234.3f, "1234.4", "1234.3"},
  };
  // Both argument orders are checked, so neither position is favoured. For example, 1234.4 and
  // 1234.3 would both read "1234" with three digits, so each gets more digits until they differ.
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.a) + " " + std::to_string(c.b));
    EXPECT_EQ(FormatResultsApart(c.more, c.a, c.b),
              std::make_pair(std::string(c.ta), std::string(c.tb)));
    EXPECT_EQ(FormatResultsApart(c.more, c.b, c.a),
              std::make_pair(std::string(c.tb), std::string(c.ta)));
  }
}

// --- Converters --------------------------------------------------------------------

struct ConverterCase {
  const char* name;
  float (*f)(units::System, float);
  float x;
  // The expected English display value; the SI display value must equal the input exactly.
  float english;
};

TEST(Converters, EnglishUnitsAndSiPassThrough) {
  const std::vector<ConverterCase> cases = {
      {"conductivity", ToDisplayConductivity, 1.73073f, 1.0f},
      {"length", ToDisplayLength, 3.048f, 10.0f},
      {"linear power", ToDisplayLinearPower, 1.0f, 1.04002058f},  // 3.412141 * 0.3048
      {"length from display", FromDisplayLength, 10.0f, 3.048f},
      {"resistance", ToDisplayResistance, 0.1f, 0.173073f},
      {"specific heat", ToDisplaySpecificHeat, 4186.0f, 0.99978424f},
      {"density", ToDisplayDensity, 1000.0f, 62.43f},
      {"viscosity", ToDisplayViscosity, 0.001f, 0.000672f},
      {"temperature 0", ToDisplayTemperature, 0.0f, 32.0f},
      {"temperature 100", ToDisplayTemperature, 100.0f, 212.0f},
      {"temperature -40", ToDisplayTemperature, -40.0f, -40.0f},
      {"temperature 37", ToDisplayTemperature, 37.0f, 98.6f},
      {"flow", ToDisplayFlow, 1.0f, 15.8503231f},
      {"flow from display", FromDisplayFlow, 15.8503231f, 1.0f},
      {"power", ToDisplayPower, 1000.0f, 3412.141f},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // SI is a pass-through, compared bit for bit. English is compared within a few float ulps,
    // e.g. 3.048 m gives 10 ft.
    EXPECT_EQ(c.f(Si(), c.x), c.x);
    EXPECT_FLOAT_EQ(c.f(English(), c.x), c.english);
  }
}

TEST(Converters, DiameterIsMillimetresOrInches) {
  // Diameters display in millimetres for SI, not metres. In inches, 0.11 m / 0.0254 gives
  // 4.330709.
  EXPECT_FLOAT_EQ(ToDisplayDiameter(Si(), 0.0254f), 25.4f);
  EXPECT_FLOAT_EQ(ToDisplayDiameter(English(), 0.0254f), 1.0f);
  EXPECT_FLOAT_EQ(ToDisplayDiameter(English(), 0.11f), 4.330709f);
}

TEST(Converters, RoundTripsReturnTheValue) {
  // A value converted to English display and back must come out within float ulps of itself, for
  // both length and flow.
  for (float x : {0.5f, 110.0f, 2.0f, 1234.5f}) {
    EXPECT_FLOAT_EQ(FromDisplayLength(English(), ToDisplayLength(English(), x)), x);
    EXPECT_FLOAT_EQ(FromDisplayFlow(English(), ToDisplayFlow(English(), x)), x);
  }
}

TEST(Converters, ResultsFollowTheSiOption) {
  TRunOptions o;
  o.EnglishUnits = true;  // the SI option decides
  // With SIUnits left at its default, results stay SI even though EnglishUnits is set. Only
  // clearing SIUnits switches them to English.
  EXPECT_EQ(DisplayUnits(o), units::System::SI);
  o.SIUnits = false;
  EXPECT_EQ(DisplayUnits(o), units::System::English);
}

// --- The units layer ---------------------------------------------------------------

struct QuantityCase {
  units::Quantity q;
  const char* name;
  double si;       // SI display unit
  // Written by hand, not computed by the code under test, so a factor applied the wrong way round
  // shows as a mismatch.
  double english;  // the same value in the English display unit, by hand
};

// Every quantity of the table, each way: a factor applied the wrong way round or to the
// wrong quantity shows here.
TEST(UnitsLayer, EveryQuantityBothWays) {
  using Q = units::Quantity;
  const std::vector<QuantityCase> cases = {
      {Q::Conductivity, "conductivity W/(m K) | Btu/(h ft F)", 1.73073, 1},
      {Q::Resistance, "resistance (m K)/W | (h ft F)/Btu", 1, 1.73073},
      {Q::VolHeatCap, "heat capacity MJ/(m3 K) | Btu/(ft3 F)", 0.0670656, 1},
      {Q::HeatFlux, "heat flux W/m2 | Btu/(h ft2)", 1, 0.317},
      {Q::Temperature, "temperature C | F", 100, 212},
      {Q::Temperature, "temperature -40", -40, -40},
      {Q::Length, "length m | ft", 0.3048, 1},
      {Q::PricePerLength, "price per m | per ft", 100, 30.48},
      {Q::Diameter, "diameter mm | inch", 25.4, 1},
      {Q::Flow, "flow l/s | gal/min", 1, 15.8503231},
      {Q::SpecificHeat, "specific heat J/(kg K) | Btu/(lb F)", 4186, 0.99978424},
      {Q::Density, "density kg/m3 | lb/ft3", 1000, 62.43},
      {Q::Viscosity, "viscosity kg/(m s) | lb/(ft s)", 0.001, 0.000672},
      {Q::Power, "power W | Btu/h", 1000, 3412.141},
      {Q::LinearPower, "linear power W/m | Btu/(h ft)", 1, 1.0400205768},  // 3.412141 * 0.3048
  };
  // Each quantity goes through four paths. ToEnglish and ToSI convert between the two display
  // values. FromDisplay from either system must give the same held value. ToDisplay must turn that
  // held value back into the English value. The -40 row is where Celsius and Fahrenheit meet, so
  // only a correct offset-and-scale passes it.
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_DOUBLE_EQ(static_cast<double>(units::ToEnglish(c.q, c.si)), c.english);
    EXPECT_DOUBLE_EQ(static_cast<double>(units::ToSI(c.q, c.english)), c.si);
    const double held = static_cast<double>(units::FromDisplay(c.q, c.si, units::System::SI));
    EXPECT_DOUBLE_EQ(
        static_cast<double>(units::FromDisplay(c.q, c.english, units::System::English)), held);
    EXPECT_DOUBLE_EQ(static_cast<double>(units::ToDisplay(c.q, held, units::System::English)),
                     c.english);
  }
}

// The held unit differs from the SI display unit for diameters, heat capacities and
// flows only.
TEST(UnitsLayer, HeldUnitOfDiametersHeatCapacitiesAndFlows) {
  using Q = units::Quantity;
  // 40 mm is held as 0.04, 2.16 is held as 2.16e6, and 0.5 is held as 0.0005. A length of 110 is
  // held unchanged.
  EXPECT_DOUBLE_EQ(static_cast<double>(units::FromDisplay(Q::Diameter, 40, units::System::SI)),
                   0.04);
  EXPECT_DOUBLE_EQ(static_cast<double>(units::FromDisplay(Q::VolHeatCap, 2.16, units::System::SI)),
                   2.16e6);
  EXPECT_DOUBLE_EQ(static_cast<double>(units::FromDisplay(Q::Flow, 0.5, units::System::SI)),
                   0.0005);
  EXPECT_DOUBLE_EQ(static_cast<double>(units::ToDisplay(Q::Length, 110, units::System::SI)), 110);
  // A field is stored as the float a run uses, overflow as infinity.
  EXPECT_FLOAT_EQ(units::StoredFromDisplay(Q::Diameter, 1, units::System::English), 0.0254f);
  // 1e300 ft is beyond the float range, so the stored field becomes infinity rather than a
  // failure.
  EXPECT_EQ(units::StoredFromDisplay(Q::Length, 1e300, units::System::English),
            std::numeric_limits<float>::infinity());
}

// --- Text routines -----------------------------------------------------------------

TEST(StripBrackets, TrimsAndRemovesFirstBracketOfEachKind) {
  // The text is trimmed, then only the first '[' and the first ']' are removed, in whichever order
  // they appear. So "[[x]]" keeps one pair and "a]b[c" reads "abc".
  EXPECT_EQ(StripBrackets("  [ 12 ]  "), "12");
  EXPECT_EQ(StripBrackets("[[x]]"), "[x]");
  EXPECT_EQ(StripBrackets("a]b[c"), "abc");
  EXPECT_EQ(StripBrackets("   "), "");
}

TEST(PadLeft, PadsToWidthInCharacters) {
  EXPECT_EQ(PadLeft("ab", 5), "   ab");
  EXPECT_EQ(PadLeft("abcdef", 3), "abcdef");
  EXPECT_EQ(PadLeft("", 2), "  ");
  // Width counts characters, not bytes: "°C" takes more than two bytes in UTF-8 but counts as two
  // characters, so it gets two spaces.
  EXPECT_EQ(PadLeft("°C", 4), "  °C");
}

TEST(DurationToText, CountsEachUnitAndCutsAtFourteen) {
  // The units are years of 31536000 s, q of 2628000 s (one twelfth of 8760 h), days, hours,
  // minutes and seconds. A unit with a zero count is skipped, so 120 s reads "2m".
  EXPECT_EQ(DurationToText(3725), "1h2m5s");
  EXPECT_EQ(DurationToText(120), "2m");
  EXPECT_EQ(DurationToText(31536000.0 + 2628000 + 86400 + 3600 + 60 + 1), "1y1q1d1h1m1s");
  // 99y11q29d23h59m59s, 18 characters
  EXPECT_EQ(DurationToText(3153563999.0), "99y11q29d23h59");
  // A negative duration puts the sign on every unit.
  EXPECT_EQ(DurationToText(-3725), "-1h-2m-5s");
}

TEST(DurationToText, ShortDurationsShowTheFraction) {
  EXPECT_EQ(DurationToText(0), "0s");
  // Durations under a second keep their fraction, such as 0.25. 0.7 instead shows as "1s".
  EXPECT_EQ(DurationToText(0.25), "0.25s");
  EXPECT_EQ(DurationToText(0.7), "1s");
}

TEST(TextToHours, ReadsYearsTwelfthsDaysAndHours) {
  struct Case {
    const char* s;
    double hours;
  };
  // A year is 8760 h and M or q is 730 h, so "1Y2M" gives 8760 + 1460 = 10220 and "3m" gives 2190.
  // A bare number is hours, so "0.5Y12" gives 4380 + 12 = 4392.
  const std::vector<Case> cases = {
      {"1Y2M", 10220}, {"1y2q3d4h", 10296}, {"36h", 36},  {"36", 36},   {"2.5", 2.5},
      {"1.5D", 36},    {"[ 1y ]", 8760},    {"3m", 2190}, {"-1d", -24}, {"0.5Y12", 4392},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.s);
    EXPECT_DOUBLE_EQ(TextToHours(c.s), c.hours);
  }
}

TEST(TextToHours, SyntaxErrorsGiveTheMarker) {
  // Units out of order, a comma decimal, stray letters, words such as nan and inf, and a year
  // count too large all give the marker -1e25.
  for (const char* s :
       {"2D 3", "X", "Y", "H", "1D2Y", "1,5D", "12x", "nan", "inf", "1Y-", "1e308y"}) {
    SCOPED_TRACE(s);
    EXPECT_EQ(TextToHours(s), -1e25);
  }
}

// --- Stopwatch ---------------------------------------------------------------------

TEST(StopWatch, ElapsedAcrossMidnightAndNeverZero) {
  TStopWatch t;
  // The watch starts at 86399 seconds of the day. Read at second 1 of the next day, the elapsed
  // time wraps by a day to 2.
  StopWatchStartAt(t, 23 * 3600 + 59 * 60 + 59);
  EXPECT_DOUBLE_EQ(StopWatchElapsedAt(t, 1), 2.0);

  StopWatchStartAt(t, 100);
  EXPECT_DOUBLE_EQ(StopWatchElapsedAt(t, 160.5), 60.5);
  // A reading at the start time gives 0.0001 rather than 0, so the result is never zero.
  EXPECT_DOUBLE_EQ(StopWatchElapsedAt(t, 100), 0.0001);
}

TEST(StopWatch, RealClockGivesAShortPositiveTime) {
  TStopWatch t;
  StopWatchStart(t);
  const double e = StopWatchElapsed(t);
  // With the real clock the elapsed time must be positive and below one day.
  EXPECT_GT(e, 0.0);
  EXPECT_LT(e, 86400.0);
}

}  // namespace
}  // namespace jyx
