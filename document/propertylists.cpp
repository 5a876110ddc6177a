/*
 * Turns the data folder's property lists into rows and a clicked row into dialog values.
 * ReadPropertyList reads the file's bytes under a size limit and hands them to SplitPropertyList,
 * which splits them into lines and, for pipe lists, checks every data row with ParsePipeRow. When
 * a row is clicked, ApplyPick records its index and then picks a parser by kind (value, pipe,
 * diameter or fluid row). The parser reads numbers with ParseListNumber, converts them by the
 * picker's RGConvert through Converted and refuses results that are not finite. Its values then go
 * into the borehole, fluid or ground dialog fields.
 */
#include "document/propertylists.h"

#include <charconv>
#include <cmath>

#include "document/documentstate.h"
#include "document/inputtransfer.h"
#include "engine/ansitext.h"
#include "engine/filereader.h"
#include "engine/textutil.h"
#include "engine/units.h"

namespace jyx {

namespace {

using LD = long double;

using Q = units::Quantity;

/// x of quantity q converted as the list's conversion choice says: 1 SI to English,
/// 2 English to SI, anything else unchanged.
double Converted(Q q, LD x, int convert) {
  if (convert == 1) return static_cast<double>(units::ToEnglish(q, x));
  if (convert == 2) return static_cast<double>(units::ToSI(q, x));
  return static_cast<double>(x);
}

/// The number after marker in text, and the text after the marker; nullopt when the
/// marker is missing or the number cannot be read.
std::optional<double> MarkedNumber(std::string& text, const char* marker) {
  // Skipping two characters fits every marker passed here ("d=", "t=", "l="). The text keeps only
  // what follows the marker, so the next marker is searched after this one and the markers must
  // come in the order d, t, l. Example: "d=32 t=2.9 l=0.4" gives 32 and leaves "32 t=2.9 l=0.4"
  // for the search for "t=".
  const auto at = text.find(marker);
  if (at == std::string::npos) return std::nullopt;
  text = text.substr(at + 2);
  const std::string rest = Trim(text);
  const auto blank = rest.find(' ');
  // The number ends at the first blank after the marker; a blank directly after the marker is
  // removed by the trim first, so "d= 32" also gives 32.
  return ParseListNumber(Trim(blank == std::string::npos ? rest : rest.substr(0, blank)));
}

/// Takes the last token off rest (with the blank before it) and reads it.
std::optional<double> TakeLast(std::string& rest) {
  // Example: "water 0.6 4190 1000 0.001 -20" gives -20 and leaves "water 0.6 4190 1000 0.001".
  // Once no blank is left, rest becomes empty, and the next call reads an empty token, which
  // fails.
  const std::string token = LastToken(rest);
  const auto blank = rest.rfind(' ');
  rest = blank == std::string::npos ? std::string() : Trim(rest.substr(0, blank));
  return ParseListNumber(token);
}

/// A converted value, or nothing when the conversion left the range of a double (a
/// huge number in the list converted to the other unit system).
std::optional<double> Finite(double v) {
  if (!std::isfinite(v)) return std::nullopt;
  return v;
}

// Pipe data rows start with a blank; any other non-empty row is a name row naming the pipe of the
// data row after it.
bool IsPipeDataRow(const std::string& row) { return !row.empty() && row[0] == ' '; }

}  // namespace

std::string PickListFile(PickKind kind) {
  switch (kind) {
    case PickKind::GroundConductivity:
      return "cond.txt";
    case PickKind::HeatCapacity:
      return "heatcap.txt";
    case PickKind::SurfaceTemperature:
      return "surftemp.txt";
    case PickKind::HeatFlux:
      return "heatflux.txt";
    case PickKind::Configuration:
      return "Gfunc4.txt";
    case PickKind::InnerPipe:
    case PickKind::OuterPipe:
    case PickKind::UPipe:
      return "pipe.txt";
    case PickKind::BoreholeDiameter:
      return "borediam.txt";
    case PickKind::Fluid:
      return "hcdat.txt";
    case PickKind::FillingConductivity:
      return "fillcond.txt";
  }
  // Reached only for a value outside the enumerators; an empty name then opens no list.
  return {};
}

std::string PickCaption(const TTextTables& t, PickKind kind) {
  switch (kind) {
    case PickKind::GroundConductivity:
      return t.In(InText::GroundConductivity);
    case PickKind::HeatCapacity:
      return t.In(InText::VolumetricHeatCapacity);
    case PickKind::SurfaceTemperature:
      return t.In(InText::GroundSurfaceTemperature);
    case PickKind::HeatFlux:
      return t.In(InText::GeothermalHeatFlux);
    case PickKind::Configuration:
      return t.In(InText::Config);
    case PickKind::InnerPipe:
      return t.In(InText::InnerPipe);
    case PickKind::OuterPipe:
      return t.In(InText::OuterPipe);
    case PickKind::UPipe:
      return t.In(InText::UPipe);
    case PickKind::BoreholeDiameter:
      return t.In(InText::Diameter);
    case PickKind::Fluid:
      return t.Menu(MenuText::HeatCarrierFluid);
    case PickKind::FillingConductivity:
      return t.In(InText::FillingConductivity);
  }
  return {};
}

PropertyList SplitPropertyList(const std::string& text, const std::string& fileName,
                               PickKind kind) {
  PropertyList list;
  if (text.find('\0') != std::string::npos) {
    std::size_t line = 1;
    for (char c : text.substr(0, text.find('\0'))) line += c == '\n';
    list.unreadable = true;
    list.damage = fileName + ", line " + std::to_string(line) + ": not a text file";
    return list;
  }
  std::size_t pos = 0;
  // A final line end adds no empty row, because pos then equals the size; "a\n\nb" gives three
  // rows. Only one CR directly before the LF is removed.
  while (pos < text.size()) {
    auto end = text.find('\n', pos);
    if (end == std::string::npos) end = text.size();
    std::string row = text.substr(pos, end - pos);
    if (!row.empty() && row.back() == '\r') row.pop_back();
    list.rows.push_back(std::move(row));
    pos = end + 1;
  }
  const bool pipes =
      kind == PickKind::InnerPipe || kind == PickKind::OuterPipe || kind == PickKind::UPipe;
  if (pipes) {
    // Only the first damaged row is reported; the loop stops once damage is set.
    for (std::size_t i = 0; i < list.rows.size() && list.damage.empty(); ++i) {
      const std::string& row = list.rows[i];
      if (!IsPipeDataRow(row) || Trim(row).empty()) continue;
      // Checked without conversion; since row i is a data row, ParsePipeRow reads it directly
      // instead of stepping to the next row.
      if (!ParsePipeRow(list.rows, static_cast<int>(i), 0))
        list.damage = fileName + ", line " + std::to_string(i + 1) +
                      ": expected \"d=\", \"t=\" and \"l=\" each followed by a number: " +
                      MessageExcerpt(Trim(row));
    }
  }
  return list;
}

PropertyList ReadPropertyList(const std::string& path, const std::string& fileName, PickKind kind) {
  std::string text;
  // A non-empty FileError stops the read; the message gives both sizes only when the file was too
  // large.
  if (const FileError e = ReadFileBytes(path, kMaxPropertyListBytes, text)) {
    PropertyList list;
    list.unreadable = true;
    list.damage = fileName + (e.kind == FileErrorKind::TooLarge
                                  ? ": too large to be read (" + IntText(std::int64_t(e.size)) +
                                        " bytes; at most " + IntText(std::int64_t(e.maxBytes)) + ")"
                                  : ": cannot be read");
    return list;
  }
  return SplitPropertyList(text, fileName, kind);
}

std::string LastToken(const std::string& row) {
  const std::string t = Trim(row);
  const auto blank = t.rfind(' ');
  return blank == std::string::npos ? t : t.substr(blank + 1);
}

std::string FirstToken(const std::string& row) {
  const std::string t = Trim(row);
  const auto blank = t.find(' ');
  return blank == std::string::npos ? t : t.substr(0, blank);
}

std::optional<double> ParseListNumber(const std::string& token) {
  std::string s = token;
  // from_chars takes no leading '+', so it is removed here first. The whole token must be used up,
  // so "0,5" or "12abc" fail, and "inf" or "nan", which from_chars does accept, are refused by the
  // finiteness test.
  if (!s.empty() && s.front() == '+') s.erase(0, 1);
  if (s.empty()) return std::nullopt;
  double v = 0;
  const auto r = std::from_chars(s.data(), s.data() + s.size(), v);
  if (r.ec != std::errc() || r.ptr != s.data() + s.size() || !std::isfinite(v)) return std::nullopt;
  return v;
}

std::optional<double> ParseValueRow(const std::string& row, PickKind kind, int convert) {
  // The value is the last token of the row, so any name before it is ignored. Configuration rows
  // fall to the default and come back neither converted nor rounded.
  const auto v = ParseListNumber(LastToken(row));
  if (!v) return std::nullopt;
  const LD x = *v;
  switch (kind) {
    case PickKind::GroundConductivity:
    case PickKind::FillingConductivity:
      return Finite(Converted(Q::Conductivity, x, convert));
    case PickKind::HeatCapacity:
      return Finite(Converted(Q::VolHeatCap, x, convert));
    case PickKind::SurfaceTemperature:
      return Finite(Converted(Q::Temperature, x, convert));
    case PickKind::HeatFlux:
      return Finite(Converted(Q::HeatFlux, x, convert));
    default:
      return *v;
  }
}

std::optional<PipeEntry> ParsePipeRow(const std::vector<std::string>& rows, int index,
                                      int convert) {
  if (index < 0 || index >= static_cast<int>(rows.size())) return std::nullopt;
  const std::size_t last = rows.size() - 1;
  std::size_t i = static_cast<std::size_t>(index);
  // A clicked name row stands for the data row after it. An empty row, or a name row that is the
  // last row, is parsed itself, and that fails on the missing "d=".
  if (!rows[i].empty() && rows[i][0] != ' ' && i < last) ++i;  // a name row: its data row
  std::string text = Trim(rows[i]);
  const auto d = MarkedNumber(text, "d=");
  if (!d) return std::nullopt;
  const auto t = MarkedNumber(text, "t=");
  if (!t) return std::nullopt;
  const auto l = MarkedNumber(text, "l=");
  if (!l) return std::nullopt;
  const auto dc = Finite(Converted(Q::Diameter, *d, convert));
  // The wall thickness is a length like the diameter, so it is converted as Diameter.
  const auto tc = Finite(Converted(Q::Diameter, *t, convert));
  const auto lc = Finite(Converted(Q::Conductivity, *l, convert));
  if (!dc || !tc || !lc) return std::nullopt;
  return PipeEntry{*dc, *tc, *lc};
}

std::optional<double> ParseDiameterRow(const std::string& row, int convert) {
  if (Trim(row).empty()) return std::nullopt;
  // Only the first token counts, so trailing text such as a unit after the number is allowed.
  const auto v = ParseListNumber(FirstToken(row));
  if (!v) return std::nullopt;
  return Finite(Converted(Q::Diameter, *v, convert));
}

std::optional<FluidEntry> ParseFluidRow(const std::string& row, int convert) {
  std::string rest = Trim(row);
  const auto freeze = TakeLast(rest);
  if (!freeze) return std::nullopt;
  const auto visc = TakeLast(rest);
  if (!visc) return std::nullopt;
  const auto dens = TakeLast(rest);
  if (!dens) return std::nullopt;
  const auto heat = TakeLast(rest);
  if (!heat) return std::nullopt;
  const auto cond = TakeLast(rest);
  if (!cond) return std::nullopt;
  // The five numbers are the last five tokens from left to right: conductivity, heat capacity,
  // density, viscosity, freezing point; any text before them is ignored. Finiteness is checked
  // only after all five conversions.
  const FluidEntry f{Converted(Q::Conductivity, *cond, convert),
                     Converted(Q::SpecificHeat, *heat, convert),
                     Converted(Q::Density, *dens, convert), Converted(Q::Viscosity, *visc, convert),
                     Converted(Q::Temperature, *freeze, convert)};
  for (double v : {f.cond, f.heatCap, f.dens, f.visc, f.freeze})
    if (!std::isfinite(v)) return std::nullopt;
  return f;
}

int FindConfigRow(const std::vector<std::string>& rows, int config) {
  for (std::size_t i = 0; i < rows.size(); ++i) {
    if (Trim(rows[i]).empty()) continue;
    const auto v = ParseListNumber(LastToken(rows[i]));
    // nearbyint rounds in the current rounding mode, by default to nearest with ties to even, so
    // 3.4 matches 3 and 2.5 matches 2. Blank rows and rows whose last token is not a number are
    // skipped.
    if (v && std::nearbyint(*v) == static_cast<double>(config)) return static_cast<int>(i);
  }
  return -1;
}

PickerFields PickerFieldsOf(DocumentState& s) {
  return {s.win.Testfm,
          s.env.paths,
          s.env.text,
          s.win.MainForm,
          s.env.gf,
          s.win.BoreHEForm,
          s.win.GraphConFormLabelConfig,
          s.win.HCFForm,
          s.win.GroundPropForm};
}

bool ApplyPick(DocumentState& s, PickKind kind, const std::vector<std::string>& rows, int index) {
  return ApplyPick(PickerFieldsOf(s), kind, rows, index);
}

bool ApplyPick(const PickerFields& f, PickKind kind, const std::vector<std::string>& rows,
               int index) {
  const int k = static_cast<int>(kind);
  // The row is remembered before it is checked, so an index outside the rows or a row that cannot
  // be read is still stored for the kind.
  if (k >= 1 && k <= 11) f.project.PickListRow[k] = index;
  if (index < 0 || index >= static_cast<int>(rows.size())) return false;
  const std::string& row = rows[static_cast<std::size_t>(index)];
  const int c = f.picker.RGConvert;
  TBoreHEFormState& bf = f.borehole;
  switch (kind) {
    case PickKind::InnerPipe:
    case PickKind::OuterPipe:
    case PickKind::UPipe: {
      // The pipe kinds take the whole list and the index, not the row, because a name row resolves
      // to the row after it.
      const auto p = ParsePipeRow(rows, index, c);
      if (!p) return false;
      // The three pointers choose the inner, outer or U-pipe fields of the borehole dialog, so one
      // assignment block serves all three kinds.
      double* f = kind == PickKind::InnerPipe   ? &bf.IPD
                  : kind == PickKind::OuterPipe ? &bf.OPD
                                                : &bf.UPD;
      double* w = kind == PickKind::InnerPipe   ? &bf.IPW
                  : kind == PickKind::OuterPipe ? &bf.OPW
                                                : &bf.UPW;
      double* l = kind == PickKind::InnerPipe   ? &bf.IPTC
                  : kind == PickKind::OuterPipe ? &bf.OPTC
                                                : &bf.UPTC;
      *f = p->d;
      *w = p->t;
      *l = p->lambda;
      return true;
    }
    case PickKind::BoreholeDiameter: {
      const auto v = ParseDiameterRow(row, c);
      if (!v) return false;
      bf.Diam = *v;
      return true;
    }
    case PickKind::Fluid: {
      const auto fluid = ParseFluidRow(row, c);
      if (!fluid) return false;
      THCFFormState& h = f.fluid;
      h.TC = fluid->cond;
      h.SHC = fluid->heatCap;
      h.Dens = fluid->dens;
      h.Visc = fluid->visc;
      h.FP = fluid->freeze;
      return true;
    }
    case PickKind::Configuration: {
      // The configuration number is read with no conversion, whatever RGConvert says.
      const auto v = ParseValueRow(row, kind, 0);
      if (!v) return false;
      const double r = std::nearbyint(*v);
      // The rounded value must fit an int32 before the cast, so a huge number in the list is
      // refused and does not overflow the cast; the negated test also refuses NaN.
      if (!(r >= -2147483648.0 && r <= 2147483647.0)) return false;
      bf.Config = static_cast<std::int32_t>(r);
      // Both labels are computed from the new Config, so they are updated only after it has been
      // set.
      UpdateConfigLabel(bf, f.sketchLabel, f.gf);
      UpdateFlowPerBoreholeLabel(bf, f.mainForm, f.gf);
      return true;
    }
    default: {
      const auto v = ParseValueRow(row, kind, c);
      if (!v) return false;
      // The value kinds are converted by RGConvert; ground conductivity, heat capacity, surface
      // temperature and heat flux go to the ground dialog, and filling conductivity to the
      // borehole dialog.
      switch (kind) {
        case PickKind::GroundConductivity:
          f.ground.TC = *v;
          break;
        case PickKind::HeatCapacity:
          f.ground.VHC = *v;
          break;
        case PickKind::SurfaceTemperature:
          f.ground.GST = *v;
          break;
        case PickKind::HeatFlux:
          f.ground.GHF = *v;
          break;
        case PickKind::FillingConductivity:
          bf.FILLTC = *v;
          break;
        default:
          return false;
      }
      return true;
    }
  }
}

}  // namespace jyx
