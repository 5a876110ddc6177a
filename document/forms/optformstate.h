#pragma once
/// @file optformstate.h
/// @brief The optimisation window's settings.

#include <cstdint>

namespace jyx {

/// Optimisation window (OptForm) settings.
/// Defaults are those of the window's default constraints (land 30 x 20, depth
/// 50 .. 300, spacing 5 .. 100, at most 2000 boreholes, step 2, automatic grid step).
struct TOptFormState {
  std::int32_t MyMinConfig = 0;
  std::int32_t MyMaxConfig = 0;
  double Mywidth = 30;   // land area width, display length unit, 1 .. 9999
  double Myheight = 20;  // land area height, 1 .. 9999
  std::int32_t MyMinSpacing = 5;
  std::int32_t MyMaxSpacing = 100;
  double MyMinDepth = 50;  // display length unit, 1 .. 9999
  double MyMaxDepth = 300;
  std::int32_t MyMaxBH = 2000;
  bool CBDetail = true;  // "Automatic grid step"
  bool RoundOff = false;
  bool ListSolutionsWithWarnings = false;  // "Also list cases with warnings"
  std::int32_t OvcNumericField_dec = 2;    // step
  std::int32_t RGSort = 0;                 // sort index: 0 total length, 1 cost
};

}  // namespace jyx
