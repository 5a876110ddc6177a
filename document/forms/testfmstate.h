#pragma once
/// @file testfmstate.h
/// @brief The property-list picker's conversion choice.

#include <cstdint>

namespace jyx {

/// Property-list picker (Testfm).
struct TTestfmState {
  std::int32_t RGConvert = 0;  // conversion of picked values: 0 none, 1 SI => ENG, 2 ENG => SI
};

}  // namespace jyx
