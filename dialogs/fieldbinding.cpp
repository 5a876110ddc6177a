/*
 * Turns a row's range entry from the table of inputs into a unit caption, or into a widget's
 * limits in both unit systems. A row without a range yields an empty caption or leaves the widget
 * as it is.
 */
#include "dialogs/fieldbinding.h"

#include "document/inputranges.h"

namespace jyx {

QString UnitCaption(const InputRow& row, bool english) {
  if (!row.range) return {};
  return QString::fromUtf8(units::UnitName(RangeOf(*row.range).unit,
                                           english ? units::System::English : units::System::SI));
}

void SetRowRange(NumericField* field, const InputRow& row) {
  if (!row.range) return;
  const InputRange& r = RangeOf(*row.range);
  field->setRanges(r.siMin, r.siMax, r.engMin, r.engMax);
  field->setSoftValidation(true);
}

}  // namespace jyx
