/*
 * Builds the two input texts of the external borehole-field program from a snapshot of one design.
 * QyvDesignOf copies the ground, borehole, fluid and configuration values into a TQyvDesign, takes
 * the resistances from a single DesignResistances call, and scales the monthly loads for the unit
 * setting. CreateQyvText and CreateDSTText then append lines to a TQyvText. FormatDec and
 * ApplyDecimalChar set the decimal character, and MonthHours divides each month's load.
 * CreateQyvText stops with Error set only when the override count cannot be read; other problems
 * become Warnings and the text is still finished.
 */
#include "layout/model/qyvtext.h"

#include <charconv>
#include <cstdint>
#include <optional>

#include "document/documentstate.h"
#include "engine/configgrids.h"
#include "engine/format.h"
#include "engine/resistance.h"
#include "engine/textutil.h"
#include "engine/units.h"
#include "layout/model/bhgeometry.h"

namespace jyx::layout {

// Indexed by TQyvOptions::PairSet from 0 to 2; CreateQyvText writes the chosen text after a line
// holding 10 plus that index, with the decimal character applied.
const std::array<const char*, 3> kQyvPairSets = {
    "3 0.5 1 1.0 1 2.0 3 4.0 1 8.0 1 16.0 1 32.0 1 64.0 1 128.0 1 256.0",
    "3 0.1 1 0.2 1 0.5 1 1.0 1 2.0 3 4.0 1 8.0 1 16.0 1 32.0 1 64.0 1 128.0",
    "3 0.1 1 0.2 1 0.5 1 1.0 1 2.0 3 4.0 1 8.0 1 16.0 1 32.0 1 64.0 1 128.0 1 256.0"};

namespace {

// 64-bit so the time line cannot overflow: 100 years gives 3153600000, which is beyond a 32-bit
// int.
constexpr std::int64_t kSecondsPerYear = 31536000;  // 365 days
constexpr std::int64_t kTimeLineExtra = 5184000;    // 60 days

// Keeps what follows the last slash or backslash, so "C:\proj\a.dat" gives "a.dat"; a path with no
// separator is returned whole.
std::string BareName(const std::string& path) {
  const auto slash = path.find_last_of("/\\");
  return slash == std::string::npos ? path : path.substr(slash + 1);
}

// Raises only ASCII a to z and leaves every other byte as it is, whatever the locale.
std::string Upper(std::string s) {
  for (char& c : s)
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
  return s;
}

// The number of boreholes "Override numbh:" asks for: nullopt when the text holds a
// capital E (no override); error set when it is not a whole number from 1 to MaxBoreholes.
std::optional<int> ReadOverride(const std::string& text, std::string& error) {
  // Any capital E in the text, even in "1E3", means no override, which is why the default text
  // "Edit1" counts as none.
  if (text.find('E') != std::string::npos) return std::nullopt;
  const std::string t = Trim(text);
  int v = 0;
  const char* first = t.data();
  const char* last = first + t.size();
  // from_chars does not accept a leading '+', so it is skipped here so that "+5" reads; a lone "+"
  // still fails.
  if (first != last && *first == '+') ++first;
  const auto [ptr, ec] = std::from_chars(first, last, v);
  // ptr != last rejects trailing text such as "5x"; a value out of int range sets ec and gets the
  // same message.
  if (t.empty() || ec != std::errc() || ptr != last) {
    error = "Override numbh: \"" + text + "\" is not a whole number.";
    return std::nullopt;
  }
  if (v < 1 || v > MaxBoreholes) {
    error = "Override numbh: " + t + " is outside 1 to " + std::to_string(MaxBoreholes) + ".";
    return std::nullopt;
  }
  return v;
}

// The borehole positions of the configuration, n being the (possibly overridden) count
// of the single, line and L configurations; nullopt when the name cannot be read where
// the grid is needed.
std::optional<std::vector<BoreholePos>> Positions(const TQyvDesign& d, int n) {
  const ConfigFamily family = FamilyOfConfig(d.RecNum);
  // No configuration family gives no positions, so no borehole lines are written and the count
  // warning follows whenever n is not 0.
  if (family == ConfigFamily::None) return std::vector<BoreholePos>{};
  // Boreholes lie on the x axis at spacing B from 0: with n 3 and B 10 they are at 0, 10 and 20.
  if (family == ConfigFamily::Single || family == ConfigFamily::Line) {
    std::vector<BoreholePos> out;
    float x = 0;
    for (int k = 0; k < n; ++k) {
      out.push_back({x, 0});
      x = x + d.B;
    }
    return out;
  }
  std::optional<ConfigNameInfo> info = ReadConfigName(d.ConfigName);
  if (!info) return std::nullopt;
  // The count read from the name is replaced by n, so an override also reaches ConfigPositions.
  if (family == ConfigFamily::L) info->numbh = n;
  return ConfigPositions(d.RecNum, d.B, *info, n);
}

}  // namespace

TQyvDesign QyvDesignOf(const TDesign& design, const DocumentState& s) {
  TQyvDesign d;
  d.ProjectFileName = s.env.paths.ProjectFileName;
  d.BoreholeDiam = design.bh.BoreholeDiam;
  d.ThermCondGround = design.ground.ThermCondGround;
  d.HeatCap = design.ground.HeatCap;
  d.InitGroundSurfTemp = design.ground.InitGroundSurfTemp;
  d.GeothermalHeatFlux = design.ground.GeothermalHeatFlux;
  d.RecNum = design.bh.RecNum;
  // A RecNum outside the database leaves an empty name and 0 boreholes, so the text gives 0
  // boreholes unless the count is overridden.
  if (design.bh.RecNum >= 0 && design.bh.RecNum < static_cast<int>(s.env.gf.GfuncDB.size())) {
    const TGfuncRecord& r = s.env.gf.GfuncDB[static_cast<std::size_t>(design.bh.RecNum)];
    d.ConfigName = r.rName;
    d.RecordBoreholes = r.rNumberOfBoreholes;
  } else {
    d.ConfigName.clear();
    d.RecordBoreholes = 0;
  }
  d.B = design.bh.B;
  d.BHDepth = design.bh.BHDepth;
  d.Years = design.sim.max_number_of_cycles;
  // One source: the resistances of this design, as its run would take them.
  const TDesignResistances r = DesignResistances(design);
  // When the resistances fail, bore_rb, bore_ra and RbEffective keep the TQyvDesign defaults, and
  // ResistanceProblem holds the reason.
  if (r.status == ResistanceStatus::Ok) {
    d.bore_rb = r.bore_rb;
    d.bore_ra = r.bore_ra;
    d.RbEffective = r.RbEffective;
  } else {
    d.ResistanceProblem = ResistanceStatusText(r.status);
  }
  d.hc_heatcap = design.fluid.hc_heatcap;
  d.hc_dens = design.fluid.hc_dens;
  const long double e = s.win.MainForm.Englishunits1 ? units::kWattPerBtu : 1.0L;
  // The form's loads are indexed 1 to 12 and the design's 0 to 11; the product is taken in long
  // double and then narrowed to double.
  for (int m = 1; m <= 12; ++m)
    d.MonthlyGroundLoad[static_cast<std::size_t>(m - 1)] =
        static_cast<double>(e * s.win.BaseLoadForm.MonthlyGroundLoad[m]);
  return d;
}

TQyvDesign QyvDesignFromState(const DocumentState& s) { return QyvDesignOf(s.design, s); }

std::array<int, 12> MonthHours(bool use730) {
  if (use730) return {730, 730, 730, 730, 730, 730, 730, 730, 730, 730, 730, 730};
  return {744, 672, 744, 720, 744, 720, 744, 744, 720, 744, 720, 744};
}

// Every occurrence is swapped, also inside words and fixed texts, so ".591" becomes ",591" with
// comma.
std::string ApplyDecimalChar(std::string text, bool comma) {
  const char from = comma ? '.' : ',';
  const char to = comma ? ',' : '.';
  for (char& c : text)
    if (c == from) c = to;
  return text;
}

std::string FormatDec(double x, bool comma) {
  return ApplyDecimalChar(FormatNumber(x, true), comma);
}

std::string QyvStampLine(const std::string& projectFileName, const std::string& date,
                         const std::string& time) {
  return "JYX " + Upper(BareName(projectFileName)) + "   " + date + "   " + time;
}

TQyvText CreateQyvText(const TQyvDesign& d, const TQyvOptions& o, const std::string& stampLine,
                       std::mt19937& rng) {
  TQyvText t;
  auto& L = t.Lines;
  const bool c = o.Comma;
  const auto F = [c](double x) { return FormatDec(x, c); };
  const auto D = [c](const std::string& s) { return ApplyDecimalChar(s, c); };
  const std::array<int, 12> hours = MonthHours(o.Use730);
  // A PairSet outside 0 to 2 falls back to set 0.
  const int pairSet = o.PairSet >= 0 && o.PairSet <= 2 ? o.PairSet : 0;

  L.push_back(stampLine);
  L.push_back("1");
  L.push_back(D("43200.0"));
  // The radius is half the diameter: 0.11 m gives 0.055.
  L.push_back(F(static_cast<long double>(d.BoreholeDiam) / 2));
  L.push_back(std::to_string(10 + pairSet));
  L.push_back(D(kQyvPairSets[static_cast<std::size_t>(pairSet)]));
  L.push_back(F(d.ThermCondGround) + " " + F(d.HeatCap));
  L.push_back("0 FILE");
  L.push_back(F(d.InitGroundSurfTemp));
  L.push_back(F(d.InitGroundSurfTemp) + " " +
              F(static_cast<long double>(d.GeothermalHeatFlux) / d.ThermCondGround));
  L.push_back("0 FILE");

  int n = d.RecordBoreholes;
  const std::optional<int> override = ReadOverride(o.OverrideNumbh, t.Error);
  // On an unreadable override, the eleven lines written so far are returned with Error set.
  if (!t.Error.empty()) return t;
  if (override) n = *override;
  L.push_back(std::to_string(n));
  std::string ones;
  // One " 1" is written per borehole, so the line has as many entries as the count above it.
  for (int k = 0; k < n; ++k) ones += " 1";
  L.push_back(ones);

  // The boreholes, two lines each.
  const std::optional<std::vector<BoreholePos>> positions = Positions(d, n);
  if (!positions) {
    t.Warnings.push_back("The name of configuration " + std::to_string(d.RecNum) + " (\"" +
                         d.ConfigName +
                         "\") does not give its grid: no borehole lines are written.");
  } else {
    // Depth / 22: 110 m gives 5.
    const double di = o.DiFromDepth ? static_cast<double>(d.BHDepth) / 22.0 : o.Di;
    std::vector<int> checked;
    for (int q = 1; q <= 4; ++q)
      if (o.Quadrants[static_cast<std::size_t>(q - 1)]) checked.push_back(q);
    for (const BoreholePos& p : *positions) {
      double tilt = 0;
      int direction = 0;
      if (o.RandomTilt) {
        tilt = o.Tilt;
        const int k = static_cast<int>(checked.size());
        if (k >= 1) {
          // A draw from 0 to 100k-1, divided by 100, picks each of the k ticked quadrants equally.
          // With k 2, 0..99 gives the first and 100..199 the second. The direction is then 0..89
          // plus 90 per quadrant, so quadrant 3 gives 180..269. With no quadrant ticked, the tilt
          // is still written but the direction stays 0.
          const int e = std::uniform_int_distribution<int>(0, 100 * k - 1)(rng) / 100 + 1;
          const int q = checked[static_cast<std::size_t>(e - 1)];
          direction = std::uniform_int_distribution<int>(0, 89)(rng) + 90 * (q - 1);
        }
      }
      L.push_back(F(d.BHDepth) + "  " + F(di) + " " + F(tilt));
      L.push_back(F(p.x) + "  " + F(p.y) + "  " + F(direction));
      ++t.BoreholesWritten;
    }
  }
  // Catches a grid that gives fewer or more boreholes than the count line, including the case
  // where no grid could be read.
  if (t.BoreholesWritten != n)
    t.Warnings.push_back("The text holds " + std::to_string(t.BoreholesWritten) +
                         " borehole(s) but gives their number as " + std::to_string(n) + ".");

  for (const char* s : {"6", "0", "0", "0"}) L.push_back(s);
  // For example, 25 years gives 25 × 31536000 + 5184000 = 793584000 seconds.
  L.push_back(D("0.0  " + std::to_string(static_cast<std::int64_t>(d.Years) * kSecondsPerYear +
                                         kTimeLineExtra)));
  L.push_back(D("2627400.0   2628000.0"));
  L.push_back(D("3153600000.0 3153600000.0"));
  L.push_back("1");
  L.push_back(D("0.0 3153600000.0"));
  if (o.Trnsys) {
    L.push_back("4");
    L.push_back("1");
    L.push_back(D("1.139E-3 999.2 4.176E6 .591"));
    L.push_back("1");
    // The borehole resistances, written only with the TRNSYS fluid lines.
    L.push_back(D(F(d.bore_rb) + " " + F(d.bore_ra)));
  }
  L.push_back("0");
  L.push_back("0");
  L.push_back(D("1 22 100Y 0. 0."));
  for (int m = 0; m < 12; ++m) {
    const double load = d.MonthlyGroundLoad[static_cast<std::size_t>(m)];
    if (load != 0)
      L.push_back(
          D("2 1Q " + F(-load / hours[static_cast<std::size_t>(m)] * 1000000.0) + "   0.022"));
    else
      L.push_back(D("1 1Q       0.0 0.0"));
  }
  L.push_back("END");
  // RbEffective comes after END, as the last line.
  L.push_back(F(d.RbEffective));
  return t;
}

TQyvText CreateDSTText(const TQyvDesign& d, const TQyvOptions& o) {
  TQyvText t;
  auto& L = t.Lines;
  const bool c = o.Comma;
  const auto F = [c](double x) { return FormatDec(x, c); };
  const auto D = [c](const std::string& s) { return ApplyDecimalChar(s, c); };
  const std::array<int, 12> hours = MonthHours(o.Use730);
  const std::string years = std::to_string(d.Years);

  for (const char* s : {"1    [DST]", "1", "2", "0", "1", "1000000   Volume"}) L.push_back(s);
  L.push_back(F(d.BHDepth));
  L.push_back(F(d.B));
  L.push_back(F(static_cast<long double>(d.BoreholeDiam) / 2));
  L.push_back(D("0.1 Insulation thickness"));
  L.push_back(D("0.040 Therm. cond. of insulation"));
  L.push_back("0 Insulation alternative: no/side cover/overlap   0/1/2");
  L.push_back(D("0.0200 Extension of overlap/side: fraction of height"));
  L.push_back(D("12.0 Depth to upper surface of storage volume"));
  L.push_back(F(d.ThermCondGround) + " " + F(d.HeatCap));
  // The fluid's volumetric heat capacity: 3795 × 1052 = 3992340 J/(m³·K).
  L.push_back(F(static_cast<long double>(d.hc_heatcap) * d.hc_dens));
  L.push_back(F(d.RbEffective) + "  Rb");
  L.push_back(years + " years");
  L.push_back(F(d.InitGroundSurfTemp));
  L.push_back(F(static_cast<long double>(d.GeothermalHeatFlux) / d.ThermCondGround));
  L.push_back("1 Number of layers with different thermal properties");
  L.push_back(F(d.ThermCondGround) + " " + F(d.HeatCap) +
              " 1000    Therm.cond., heat. capacity, and thickness of each layer");
  L.push_back(F(d.InitGroundSurfTemp) + D("  10.0 T1Y T0S "));
  L.push_back(F(d.InitGroundSurfTemp) + "  Reference temperature for thermality calculation (C)");
  // The years go into the time text: 25 gives "T0S T25Y1D".
  L.push_back("T0S T" + years + "Y1D");
  for (const char* s : {"T30D T30D", "T6Q  T100Y", "T6Q  T100Y"}) L.push_back(s);
  std::vector<std::string> months;
  for (int i = 1; i <= 12; ++i) {
    const double load = d.MonthlyGroundLoad[static_cast<std::size_t>(i - 1)];
    const std::string v = F(load / hours[static_cast<std::size_t>(i - 1)] * 1000000.0);
    const std::string mon = std::to_string(i);
    // Unlike the QYV text, the load is not negated here. Only a negative load takes type 1 with
    // 0.0; zero and positive loads take type 2 with 15.0.
    months.push_back(load < 0 ? D("1 T" + mon + "Q 0.0 " + v + "   0.022")
                              : D("2 T" + mon + "Q 15.0 " + v + "   0.022"));
  }
  L.insert(L.end(), months.begin(), months.end());
  L.push_back(D("22 T100Y 0.0 0.0 0.0"));
  // The same twelve month lines are written a second time, after the "22 T100Y" line.
  L.insert(L.end(), months.begin(), months.end());
  return t;
}

}  // namespace jyx::layout
