#pragma once
/// @file pressuredrop.h
/// @brief Pressure drop of a borehole field: the fluid in the borehole heat exchangers and
/// in two manifolds S1 and S2, the summary with its security margin, the pump power and the
/// yearly pumping energy; the manifolds' borehole lists, their pipe lengths from the
/// layout, and the coordinate search that places a manifold where its pipes are shortest.
///
/// Each intermediate result is held as a 32-bit float, and π is taken as 3.14159, as the
/// layout editor does.

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "engine/engineui.h"
#include "layout/model/bhgeometry.h"

namespace jyx::layout {

struct TBHGrid;

/// @brief The fields of one manifold panel.
struct TManifoldFields {
  float x = 0.0f;          // m, "x,y:" east of the layout's reference point
  float y = 0.0f;          // m, north
  std::string BHList;      // "BH #": the manifold's boreholes ("*", "all", "1-3 7")
  std::int32_t NumBH = 0;  // "Used:", boreholes on the manifold
  float Len = 0.0f;        // m, "Length" of the manifold pipes
  float Diam = 125.0f;     // mm, outer pipe diameter
  float Thick = 7.1f;      // mm, pipe wall thickness
  std::int32_t Nr5d = 0;   // 90-degree bends of radius 5D
  std::int32_t Nr15d = 0;  // 90-degree bends of radius 1.5D
  std::int32_t Nsq = 0;    // square bends
  std::int32_t Ncon = 0;   // contractions d/D = 3/4
  std::int32_t Nexp = 0;   // expansions d/D = 3/4
  std::int32_t Nball = 0;  // ball valves
};

/// @brief The input fields of the pressure window, with their defaults.
struct TPressureFields {
  TPressureFields() { SS[0].BHList = "*"; }
  std::int32_t NumBH = 300;           // number of boreholes N
  float Temp = 20.0f;                 // °C, shown only
  float BHDepth = 250.0f;             // m
  float TotallBHLen = 75000.0f;       // m, total borehole length L
  float Diam = 32.0f;                 // mm, outer pipe diameter of the heat exchanger
  float Thickness = 2.0f;             // mm, pipe wall thickness
  float Flow = 0.4f;                  // l/s per borehole
  std::int32_t Num180 = 1;            // 180-degree bends per borehole
  float Dens = 975.2f;                // kg/m³
  float Visc = 0.00185f;              // Pa·s, dynamic viscosity
  std::int32_t effPumpWork = 40;      // %, pump efficiency
  std::array<TManifoldFields, 2> SS;  // S1, S2
  bool LinkBHMap = false;             // "Link data with BH Map"
};

/// @brief Flow in one pipe (the heat exchanger or a manifold).
struct TPipeFlow {
  float d = 0.0f;     // mm, inner diameter
  float Q = 0.0f;     // l/s
  float v = 0.0f;     // m/s, fluid speed
  float Re = 0.0f;    // Reynolds number
  float ksi = 0.0f;   // friction factor
  float dpdx = 0.0f;  // Pa/m
  float Le = 0.0f;    // m, equivalent pipe length with bends and fittings
  float dp = 0.0f;    // Pa
};

struct TPressureResult {
  std::optional<TPipeFlow> HX;                 // none without boreholes
  std::array<std::optional<TPipeFlow>, 2> SS;  // none for a manifold without boreholes
  float HeatExchangerkPa = 0.0f;
  float ManifoldskPa = 0.0f;
  float SecuritykPa = 0.0f;
  float TotalkPa = 0.0f;
  float IdealPumpWork = 0.0f;  // kW
  float RealPumpWork = 0.0f;   // kW
  float Hours8760 = 0.0f;      // kWh
  float Hours6000 = 0.0f;      // kWh
  float Hours4000 = 0.0f;      // kWh
};

/// @brief Friction factor: Blasius (0.3164 / Re^0.25) from Re 2320 up, else 64 / Re.
float FrictionFactor(float Re);

/// @brief The pressure drop of the fields ("Calc"). A value that cannot be used (an
/// efficiency, flow, diameter, wall thickness, viscosity or density that is zero, negative
/// or not finite, a negative count, a wall as thick as half the diameter) gives nullopt and
/// a message naming the field; so does a result too large for a 32-bit float.
std::optional<TPressureResult> CalcPressureDrop(const TPressureFields& f, std::string& error);

// Manifold borehole lists ---------------------------------------------------------------

/// @brief Reads a borehole list ("5-8", "1 2 3 7 9 10") into borehole numbers 1 to
/// MaxBoreholes (at most MaxBoreholes of them). Words are separated by single blanks; two
/// blanks in a row end the reading unless a "-" follows later.
/// @return false when the last number read was not a whole number: none of the list's
/// numbers may then be used
bool ParseBHList(const std::string& text, std::vector<std::int32_t>& numbers);

/// @brief The numbers (increasing) as runs: three or more as "first-last", two as both
/// numbers, one alone; separated by blanks. Empty for no numbers.
std::string CompactBHList(const std::vector<std::int32_t>& numbers);

/// @brief A manifold as the search and the lengths see it.
struct TSSRecord {
  std::string mystr;          // the list text
  float SSLen = 0.0f;         // m, pipe length
  float SSx = 0.0f;           // m
  float SSy = 0.0f;           // m
  std::int32_t SS_numBH = 0;  // boreholes on the manifold
};

/// @brief The manifold state of the pressure window, kept for the whole run.
struct TManifoldState {
  std::array<TSSRecord, 2> SS;
  std::array<std::uint8_t, MaxBoreholes + 1> SSAssign{};  // 0 none, 1 S1, 2 S2
  std::int32_t NumBH = 0;                                 // boreholes the lists cover
};

/// @brief The "BH used" labels after CalcBHLengths.
struct TBHUsedLabels {
  std::string SS1;  // the S1 list or "none"
  std::string SS2;  // the S2 list + " (n used)" or "none"
};

/// @brief The lengths of boreholes 1 to n from column 1 of the borehole grid.
/// @return false, with a message naming the borehole, when a length does not read
bool ReadGridLengths(const TBHGrid& grid, std::int32_t n, char sep, std::vector<float>& lengths,
                     std::string& error);

/// @brief Boreholes of each manifold and their lengths: reads the positions and lists of
/// the fields, assigns boreholes 1 to fields.NumBH (at most MaxBoreholes; S2 wins a
/// borehole both name), sums the pipe lengths from each manifold point to its boreholes'
/// tops and writes back the compact lists (unless "*"), the counts, the lengths, the total
/// borehole length and the depth.
/// @param lengths borehole lengths, index 0 for borehole 1 (missing ones count 0)
TBHUsedLabels CalcBHLengths(TManifoldState& st, TPressureFields& fields, const TBHList& list,
                            const std::vector<float>& lengths);

/// @brief The pipe length and borehole count of manifold k (0 for S1, 1 for S2) at its
/// record's position.
void CalcSSLength(TManifoldState& st, int k, const TBHList& list);

/// @brief Steps most taken in one direction of one pass of the coordinate search.
inline constexpr int MaxSearchSteps = 100000;

/// @brief One pass of the coordinate search for manifold k: along x, then y, by step metres
/// while the pipes get no longer. Stops when a step no longer changes the coordinate in a
/// 32-bit float, or after MaxSearchSteps steps (said in the trace). Trace lines for S1.
/// @return the steps taken
int CalcMin(TManifoldState& st, const TPressureFields& fields, int k, float step,
            const TBHList& list, EngineUi& trace);

/// @brief Minimises the pipe length of manifold k from its record's position: passes of
/// 10 m, 1 m, then 0.1 m until a pass gains less than 0.1 m (26 passes at most). With
/// setBack, a search that gains less than 0.1 m puts the manifold back (" setback").
/// @return true when the manifold was put back
bool MinimiseManifold(TManifoldState& st, const TPressureFields& fields, int k, const TBHList& list,
                      bool setBack, EngineUi& trace);

}  // namespace jyx::layout
