#pragma once
/// @file costformstate.h
/// @brief The cost window's fields: the only store of the cost data.

#include "engine/runoptions.h"

namespace jyx {

/// Cost window (CostForm): the only store of the cost data.
using TCostFormState = TCostData;

}  // namespace jyx
