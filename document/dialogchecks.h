#pragma once
/// @file dialogchecks.h
/// @brief What the input dialogs compute and check without a window: the borehole
/// geometry checked when the borehole dialog closes, the shank-spacing slider, the
/// simulation period and the memory notes. No Qt here.

#include <string>
#include <vector>

#include "document/forms/boreheformstate.h"
#include "document/forms/mainformstate.h"
#include "document/forms/simperiodformstate.h"
#include "engine/designdata.h"
#include "engine/texttables.h"

namespace jyx {

struct DocumentState;

/// @brief The first failed check of the borehole dialog's geometry, in SI units
/// whatever the display units: the configuration number, the coaxial or U-pipe fit
/// (by the selected pipe type) and, for a field of more than one borehole, the
/// spacing against the depth.
/// @return the message to show, empty when every check passes
std::string CheckBoreholeDialog(const DocumentState& s);
/// @brief The same for the borehole dialog's fields f, read in the unit system of m, with
/// the texts t and the database's last configuration lastConfig (-1: no database).
std::string CheckBoreholeDialog(const TBoreHEFormState& f, const TMainFormState& m,
                                const TTextTables& t, std::int32_t lastConfig);

/// Limits of the U-pipe shank spacing, display units (mm or inch).
struct ShankSpacingLimits {
  double min = 0;
  double max = 0;
};

/// @brief The shank-spacing limits for borehole diameter diam and U-pipe diameter d
/// (display units): the largest is diam - d, the smallest d (single-U), 2·d/√2
/// (double-U) or 2·d (triple-U); a smallest at or above the largest makes the range
/// [min, min + 1]. The coaxial type (index 0) keeps the previous limits.
ShankSpacingLimits CalcShankSpacingLimits(double diam, double d, int pipeIndex,
                                          ShankSpacingLimits previous);

/// @brief The shank spacing at slider position pos (0 largest .. 100 smallest),
/// rounded to whole millimetres in SI units, clamped to the limits.
double ShankSpacingFromSlider(int pos, ShankSpacingLimits lim, bool siUnits);

/// @brief The slider position (0..100 nearest integer, half to even) for spacing s.
int SliderFromShankSpacing(double s, ShankSpacingLimits lim);

/// @brief Stores the simulation period dialog's values in its fields: years, first month
/// and the year from which hourly results are shown, the last kept below the number of
/// years and not below 0.
void StoreSimPeriod(TSimPeriodFormState& f, int cycles, int startMonth, int showResultsAfter);

/// @brief The non-empty memory notes in order, as the notes dialog shows them.
std::vector<std::string> MemoLinesToShow(const TProjectPaths& p);
/// @brief Notes 1..5 := lines 1..5 (missing lines leave empty notes; more are dropped).
void StoreMemoLines(TProjectPaths& p, const std::vector<std::string>& lines);

}  // namespace jyx
