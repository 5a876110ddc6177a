#pragma once
/// @file propertylists.h
/// @brief The property lists of the data folder (typical ground, pipe, borehole and
/// fluid values) and what clicking one of their rows puts into the input dialogs.
///
/// The lists are plain text, one row per line; only the row parsers trim. Values in
/// the files are SI; the picker's conversion choice (TTestfmState::RGConvert: 0 none,
/// 1 SI => ENG, 2 ENG => SI) converts them for English units. No Qt here.

#include <cstddef>
#include <optional>
#include <string>
#include <vector>

#include "document/forms/boreheformstate.h"
#include "document/forms/groundpropformstate.h"
#include "document/forms/hcfformstate.h"
#include "document/forms/mainformstate.h"
#include "document/forms/testfmstate.h"
#include "engine/designdata.h"
#include "engine/gfuncdb.h"
#include "engine/texttables.h"

namespace jyx {

struct DocumentState;

/// The list kinds, numbered as the picker's PickKind and PickListRow.
enum class PickKind : int {
  GroundConductivity = 1,   ///< "cond.txt" -> ground TC
  HeatCapacity = 2,         ///< "heatcap.txt" -> VHC
  SurfaceTemperature = 3,   ///< "surftemp.txt" -> GST
  HeatFlux = 4,             ///< "heatflux.txt" -> GHF
  Configuration = 5,        ///< "Gfunc4.txt" -> Config
  InnerPipe = 6,            ///< "pipe.txt" -> IPD, IPW, IPTC
  OuterPipe = 7,            ///< "pipe.txt" -> OPD, OPW, OPTC
  UPipe = 8,                ///< "pipe.txt" -> UPD, UPW, UPTC
  BoreholeDiameter = 9,     ///< "borediam.txt" -> Diam
  Fluid = 10,               ///< "hcdat.txt" -> fluid TC, SHC, Dens, Visc, FP
  FillingConductivity = 11  ///< "fillcond.txt" -> FILLTC
};

/// @brief The list file of a kind ("cond.txt", "pipe.txt", ...).
std::string PickListFile(PickKind kind);

/// @brief The picker's caption for a kind, from the input and menu text tables.
std::string PickCaption(const TTextTables& t, PickKind kind);

/// A list read from a file: its rows, and the first damaged line if any.
struct PropertyList {
  std::vector<std::string> rows;  ///< every line, unchanged but for the line end
  std::string damage;             ///< empty, or "<file>, line n: what is wrong"
  bool unreadable = false;        ///< the file holds no text; rows are empty
};

/// @brief Splits the text of a list file into rows: every line, empty lines included,
/// without its CR LF or LF end.
///
/// A text with a NUL byte is unreadable (a binary file); a pipe data row whose
/// markers and numbers cannot be read is reported as damaged, naming the file and
/// line, the rows are still kept.
/// @param fileName the bare file name used in the damage report
PropertyList SplitPropertyList(const std::string& text, const std::string& fileName, PickKind kind);

/// @brief Reads a list file; unreadable also when it cannot be opened or is larger than
/// kMaxPropertyListBytes.
PropertyList ReadPropertyList(const std::string& path, const std::string& fileName, PickKind kind);

/// Largest property list read (the shipped ones hold a few dozen rows).
inline constexpr std::size_t kMaxPropertyListBytes = 1u << 20;

/// @brief The text after the last blank of the trimmed row, or the whole trimmed row.
std::string LastToken(const std::string& row);
/// @brief The text up to the first blank of the trimmed row, or the whole trimmed row.
std::string FirstToken(const std::string& row);
/// @brief A finite number written with a period and an optional exponent.
std::optional<double> ParseListNumber(const std::string& token);

/// A pipe read from "pipe.txt", in the units of the conversion chosen.
struct PipeEntry {
  double d;       ///< outer diameter, mm | inch
  double t;       ///< wall thickness, mm | inch
  double lambda;  ///< thermal conductivity, W/(m·K) | Btu/(h·ft·°F)
};

/// A fluid read from "hcdat.txt", in the units of the conversion chosen.
struct FluidEntry {
  double cond;     ///< W/(m·K) | Btu/(h·ft·°F)
  double heatCap;  ///< J/(kg·K) | Btu/(lb·°F)
  double dens;     ///< kg/m³ | lb/ft³
  double visc;     ///< kg/(m·s) | lb/(ft·s)
  double freeze;   ///< °C | °F
};

/// @brief The value of a value row (kinds 1-5 and 11), converted; kind 5 not rounded.
std::optional<double> ParseValueRow(const std::string& row, PickKind kind, int convert);
/// @brief The pipe of the clicked row (a name row stands for the data row after it).
std::optional<PipeEntry> ParsePipeRow(const std::vector<std::string>& rows, int index, int convert);
/// @brief The diameter of a "borediam.txt" row (mm | inch).
std::optional<double> ParseDiameterRow(const std::string& row, int convert);
/// @brief The five values of a "hcdat.txt" row.
std::optional<FluidEntry> ParseFluidRow(const std::string& row, int convert);

/// @brief Puts the values of row index of a list of the given kind into the dialog
/// fields of s.win (converted by s.win.Testfm.RGConvert) and remembers the row in
/// s.env.paths.PickListRow, also when the row cannot be read.
///
/// Kind 5 also refreshes the configuration and flow labels.
/// @return PickOK: true when the row was read and the fields filled
bool ApplyPick(DocumentState& s, PickKind kind, const std::vector<std::string>& rows, int index);

/// @brief What the property-list picker reads and fills of the document: its conversion
/// choice, the data folder and the rows picked last, the captions, and the fields of the
/// dialogs it fills (the borehole dialog's with its labels, the fluid dialog's and the
/// ground dialog's).
struct PickerFields {
  TTestfmState& picker;            // the conversion choice (RGConvert)
  TProjectPaths& project;          // the data folder (WorkDir) and the rows picked last
  const TTextTables& text;         // the captions
  const TMainFormState& mainForm;  // the unit system of the flow label
  const TGfuncDatabase& gf;        // the configurations (configuration and flow labels)
  TBoreHEFormState& borehole;      // the borehole dialog's fields
  std::string& sketchLabel;        // the configuration sketch's label
  THCFFormState& fluid;            // the fluid dialog's fields
  TGroundPropFormState& ground;    // the ground dialog's fields
};

/// @brief The picker's fields of document s (refers to s).
PickerFields PickerFieldsOf(DocumentState& s);

/// @brief ApplyPick on the picker's fields f.
bool ApplyPick(const PickerFields& f, PickKind kind, const std::vector<std::string>& rows,
               int index);

/// @brief The first row whose last token is a number that rounds to config; -1 if none.
int FindConfigRow(const std::vector<std::string>& rows, int config);

}  // namespace jyx
