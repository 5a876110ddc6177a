#pragma once
/// @file fieldbinding.h
/// @brief An input dialog's numeric fields bound to the rows of the table of inputs: the
/// dialog names, for each widget, the field of its own form (and so its row); one loop
/// then gives every widget its range, unit system, unit caption and value, and one stores
/// the values back into the form.

#include <QLabel>
#include <span>
#include <type_traits>

#include "document/inputtable.h"
#include "platform/numericfield.h"

namespace jyx {

/// A widget of a dialog whose form is Form, with the row it shows.
template <class Form>
struct BoundField {
  NumericField* field;
  QLabel* unit;  ///< the unit caption beside the field, or null
  const InputRow& row;
  double (*get)(const Form&);
  void (*set)(Form&, double);
};

/// @brief The widget field, with its unit caption unit (may be null), bound to the field
/// Field of the form Part of the window model.
template <auto Part, auto Field>
auto Bind(NumericField* field, QLabel* unit = nullptr) {
  using Form = std::remove_cvref_t<decltype(std::declval<TWindowState&>().*Part)>;
  using Value = std::remove_cvref_t<decltype(std::declval<Form&>().*Field)>;
  return BoundField<Form>{field, unit, RowOf<Part, Field>(),
                          [](const Form& f) { return static_cast<double>(f.*Field); },
                          [](Form& f, double v) { f.*Field = static_cast<Value>(v); }};
}

/// @brief The unit caption of a row in the unit system ("W/(m·K)"); empty without a unit.
QString UnitCaption(const InputRow& row, bool english);

/// @brief Gives a widget the range of its row from the table of ranges, in both unit
/// systems (soft: a value from a project file outside it is kept and marked, a typed one
/// refused); a row without a range leaves the widget's own.
void SetRowRange(NumericField* field, const InputRow& row);

/// @brief Gives each widget the range of its row (once, when the dialog is made).
template <class Form>
void SetUpFields(std::span<const BoundField<Form>> fields) {
  for (const BoundField<Form>& b : fields) SetRowRange(b.field, b.row);
}

/// @brief Loads each widget from the form: the unit system, the value and the unit caption.
template <class Form>
void LoadFields(std::span<const BoundField<Form>> fields, const Form& form, bool english) {
  for (const BoundField<Form>& b : fields) {
    b.field->setEnglish(english);
    b.field->setValue(b.get(form));
    if (b.unit) b.unit->setText(UnitCaption(b.row, english));
  }
}

/// @brief Shows the form's values in the widgets (after a list filled some of them).
template <class Form>
void ShowValues(std::span<const BoundField<Form>> fields, const Form& form) {
  for (const BoundField<Form>& b : fields) b.field->setValue(b.get(form));
}

/// @brief Stores each widget's value into the form.
template <class Form>
void StoreFields(std::span<const BoundField<Form>> fields, Form& form) {
  for (const BoundField<Form>& b : fields) b.set(form, b.field->value());
}

}  // namespace jyx
