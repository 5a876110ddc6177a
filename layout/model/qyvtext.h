#pragma once
/// @file qyvtext.h
/// @brief The input text of the external borehole-field program in its two variants:
/// every borehole of the current configuration with its position ("QYV"), or the field
/// as one duct storage volume ("DST").

#include <array>
#include <random>
#include <string>
#include <vector>

#include "engine/designdata.h"

namespace jyx {
struct DocumentState;
struct TDesign;
}  // namespace jyx

namespace jyx::layout {

/// @brief The design values the texts are made of, SI, as the input transfer left them.
struct TQyvDesign {
  std::string ProjectFileName = "UNTITLED.DAT";
  float BoreholeDiam = 0.11f;                                    // m
  float ThermCondGround = TGroundProps{}.ThermCondGround;        // W/(m·K)
  float HeatCap = TGroundProps{}.HeatCap;                        // J/(m³·K)
  float InitGroundSurfTemp = TGroundProps{}.InitGroundSurfTemp;  // °C
  float GeothermalHeatFlux = TGroundProps{}.GeothermalHeatFlux;  // W/m²
  int RecNum = 0;                                                // configuration
  std::string ConfigName;                      // its name in the g-function database
  int RecordBoreholes = 1;                     // its number of boreholes in the database
  float B = 10.0f;                             // m, spacing
  float BHDepth = 110.0f;                      // m
  int Years = 25;                              // simulated years
  float bore_rb = 0.05919f;                    // (m·K)/W
  float bore_ra = 0.1678f;                     // (m·K)/W
  float RbEffective = 0.0f;                    // (m·K)/W at BHDepth
  std::string ResistanceProblem;               // not empty: the resistances cannot be had
  float hc_heatcap = 3795.0f;                  // J/(kg·K)
  float hc_dens = 1052.0f;                     // kg/m³
  std::array<double, 12> MonthlyGroundLoad{};  // MWh per month, net extraction; [0] January
};

/// @brief The design as the export needs it, from a state whose input transfer has run;
/// monthly ground loads in English units (million Btu) are converted to MWh.
TQyvDesign QyvDesignFromState(const DocumentState& s);
/// @brief The same of design (what the input transfer makes of the forms), with the
/// project name, the database and the units of s. Every value is the design's: the
/// borehole resistances too are those a run of it at its depth uses (DesignResistances),
/// not those of an earlier run; ResistanceProblem says why when they cannot be computed.
TQyvDesign QyvDesignOf(const jyx::TDesign& design, const DocumentState& s);

/// @brief The options of the export window.
struct TQyvOptions {
  bool DiFromDepth = true;              // "Di:=H/22"
  float Di = 5.0f;                      // m, used when DiFromDepth is off
  bool Trnsys = false;                  // "TRNSYS": fluid lines for TRNSYS
  int PairSet = 0;                      // 0: 10 pairs, 1: 11 pairs, 2: 12 pairs
  bool Comma = false;                   // decimal character "," instead of "."
  bool RandomTilt = false;              // "Random tilt degrees:"
  float Tilt = 5.0f;                    // degrees
  std::array<bool, 4> Quadrants{};      // cb1 0..89, cb2 90..179, cb3 180..269, cb4 270..359
  bool Use730 = true;                   // "Use 730h in every month"
  std::string OverrideNumbh = "Edit1";  // "Override numbh:"; a text with a capital E is no override
};

/// @brief A text being built and what stopped or troubled it.
struct TQyvText {
  std::vector<std::string> Lines;
  std::string Error;                  // not empty: building stopped; Lines hold what was written
  std::vector<std::string> Warnings;  // to be shown after the text is complete
  int BoreholesWritten = 0;
};

/// @brief The pair texts of the three pair sets, as the window shows them.
extern const std::array<const char*, 3> kQyvPairSets;

/// @brief Hours of each month: 730 each, or the calendar months of a common year.
std::array<int, 12> MonthHours(bool use730);

/// @brief text with every "," made "." (point) or every "." made "," (comma), words included.
std::string ApplyDecimalChar(std::string text, bool comma);

/// @brief The trimmed number text of the reports, with the chosen decimal character.
std::string FormatDec(double x, bool comma);

/// @brief The first line: "JYX " + the project file's bare name in capitals + the date and time.
std::string QyvStampLine(const std::string& projectFileName, const std::string& date,
                         const std::string& time);

/// @brief The "QYV" variant.
/// @param stampLine the first line (QyvStampLine)
/// @param rng draws the random directions; the caller seeds it once per text
TQyvText CreateQyvText(const TQyvDesign& d, const TQyvOptions& o, const std::string& stampLine,
                       std::mt19937& rng);

/// @brief The "DST" variant.
TQyvText CreateDSTText(const TQyvDesign& d, const TQyvOptions& o);

}  // namespace jyx::layout
