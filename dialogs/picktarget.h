#pragma once
/// @file picktarget.h
/// @brief What the property-list picker asks of the dialog that opened it.

#include "document/propertylists.h"

namespace jyx {

class PickTarget {
 public:
  virtual ~PickTarget() = default;
  /// @brief Writes the dialog's fields into the window state, so that a pick changes
  /// only the fields it fills.
  virtual void storeFields() = 0;
  /// @brief Shows the fields that a pick of this kind filled in the window state.
  virtual void picked(PickKind kind) = 0;
};

}  // namespace jyx
