#pragma once
/// @file inputtable.h
/// @brief The one table of the scalar inputs of the dialogs and windows: for each, its
/// field in the window model, its value in the design, its quantity (the unit kind the unit
/// switch converts it by), its range, its check before a run, its caption as its dialog
/// names it, and its line and key in the project file. The input transfer, the unit switch,
/// the project reader and writer, the defaults of a new project and the refusal of a run
/// with values outside their ranges each walk this table; the monthly tables, the check
/// boxes and option groups keep code of their own. A row's default is its value in the
/// forms of a new project (document/defaults.h: the initial value of its form field, in SI
/// display units), and a form shows it converted in English units.
///
/// Adding an input is a row here, a field in its form, a widget in its dialog, its use in
/// the engine and its line in the report. An input on a new last line of the project file
/// names the file version that brings it (a new kProjectFileVersion): an older file gives it
/// its default, in the file's unit system.

#include <cstdint>
#include <functional>
#include <optional>
#include <span>
#include <stdexcept>
#include <string>
#include <variant>

#include "document/inputranges.h"
#include "document/windowstate.h"
#include "engine/designdata.h"
#include "engine/units.h"

namespace jyx {

/// Where the window model holds an input (display units): a field of double, float or
/// whole-number type.
using FormField = std::variant<double& (*)(TWindowState&), float& (*)(TWindowState&),
                               std::int32_t& (*)(TWindowState&)>;
/// Where the design holds it (SI, as the run reads it), or nowhere (the optimisation's and
/// the cost window's settings, which reach a run through its options).
using DesignField = std::variant<std::monostate, float& (*)(TDesign&), std::int32_t& (*)(TDesign&)>;

/// @brief The field Field of the form Form of the window model.
template <auto Form, auto Field>
inline constexpr auto kFormField = +[](TWindowState& w) -> auto& {
  return (w.*Form).*Field;
};
/// @brief The value Value of the part Part of the design.
template <auto Part, auto Value>
inline constexpr auto kDesignField = +[](TDesign& d) -> auto& {
  return (d.*Part).*Value;
};

/// What the input transfer asks of a value before a run (the stored value, after its
/// conversion): a number, a number above 0, one not below 0; some only for a pipe type.
enum class InputCheck {
  None,             ///< checked on its own (the flow, the period) or not at all
  Finite,           ///< a number
  Positive,         ///< a number above 0
  NotNegative,      ///< a number not below 0
  PositiveCoaxial,  ///< above 0 with coaxial pipes, a number otherwise
  PositiveUPipe,    ///< above 0 with U-pipes, a number otherwise
  PositiveGivenRa,  ///< a number; above 0 when the given resistances count the internal one
};

/// What a row does beside the rule of its columns.
enum class InputRule {
  None,
  ZeroDepth,   ///< a depth of exactly 0 is taken as 0.001 of the display unit
  Derived,     ///< the transfer makes its design value of more fields (the flow per borehole)
  FluidLimit,  ///< files before 4.12 hold it in °C in both unit systems
  LastConfig,  ///< a configuration number: the reader refuses one beyond the database
};

/// The heat exchanger whose value a row holds: a design of the other kind does not use it.
enum class InputPipe { Any, Coaxial, UPipe };

/// How the project file writes a value: fixed point with 6 or 5 decimals, scientific, or
/// a whole number.
enum class FileNumber { F6, F5, E, I };
/// How the project file holds a value: as the field shows it, in metres where the field
/// holds millimetres (and cubic metres per second for litres per second), or in J where the
/// field holds MJ.
enum class FileScale { One, Milli, Mega };

/// One scalar input.
struct InputRow {
  const char* caption;  ///< as its dialog names it, in lower case ("ground thermal conductivity")
  FormField field;
  DesignField design;
  std::optional<units::Quantity> quantity;  ///< none: the same in both unit systems
  std::optional<InputField> range;          ///< the range of a real installation, if any
  InputCheck check;
  const char* key;  ///< the project file's key, after the value
  int line;         ///< the line in a project file of the current version
  FileNumber number;
  FileScale scale;
  double fileMin, fileMax;  ///< what the project reader takes (as the file writes it)
  InputRule rule = InputRule::None;
  InputPipe pipe = InputPipe::Any;
  /// The first project file version that holds its line (0: every version); a file of an
  /// older version gives the field its default.
  double fileVersion = 0;
};

/// @brief The rows, in the order of their lines in the project file.
std::span<const InputRow> InputRows();

/// @brief The row whose form field is the field at field of w (a field of w), or null.
const InputRow* RowAt(const TWindowState& w, const void* field);

/// @brief The row of the field Field of the form Part of the window model: a dialog names
/// the row of each of its widgets by the field of its own form.
template <auto Part, auto Field>
const InputRow& RowOf() {
  static const InputRow& row = [] {
    static const TWindowState probe{};
    const InputRow* r = RowAt(probe, &((probe.*Part).*Field));
    if (!r) throw std::logic_error("a form field without its row in the table of inputs");
    return std::cref(*r);
  }();
  return row;
}

/// @brief Whether the design d uses the row's value (a pipe of the heat exchanger it has).
bool DesignUses(const InputRow& r, const TDesign& d);

/// @brief The value of a row's field in w (display units).
double FieldValue(const InputRow& r, const TWindowState& w);

/// @brief The row's value in the design d, or nothing when the design does not hold it.
std::optional<double> DesignValue(const InputRow& r, const TDesign& d);

/// @brief The row's field of w taken into the design d, in the unit system of the fields:
/// converted to SI and stored as a 32-bit float (a whole number as it is). A row the design
/// does not hold, or one whose design value comes of more fields, leaves d.
void TransferRow(const InputRow& r, const TWindowState& w, TDesign& d, units::System system);

/// @brief Converts the row's field of w to the other unit system in place (a whole number
/// rounded half to even, at least 1); a row without a quantity is left.
void SwitchRow(const InputRow& r, TWindowState& w, bool toEnglish);

/// @brief A 32-bit value converted to the other unit system; beyond the range of a float it
/// is infinite, with its sign.
float SwitchFloat(units::Quantity q, float x, bool toEnglish);

/// @brief The row's field of w set to that of from.
void CopyRow(const InputRow& r, const TWindowState& from, TWindowState& w);

/// @brief The row's field of w set to its default as a form shows it in the unit system: its
/// value in defaults (the forms of a new project, SI display units), converted as the unit
/// switch converts it.
void SetRowDefault(const InputRow& r, const TWindowState& defaults, TWindowState& w,
                   units::System system);

/// @brief The caption as a sentence begins with it ("Ground thermal conductivity").
std::string SentenceCaption(const InputRow& r);

}  // namespace jyx
