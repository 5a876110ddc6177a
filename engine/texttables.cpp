/// @file texttables.cpp
/// @brief The built-in English texts of the text tables and the unit labels.

#include "engine/texttables.h"

#include <cstddef>
#include <iterator>

#include "engine/unitnames.h"

namespace jyx {

namespace {

// Entry n of each table is element n - 1.
constexpr const char* kMonthName[] = {"JAN", "FEB", "MAR", "APR", "MAY", "JUN",
                                      "JUL", "AUG", "SEP", "OCT", "NOV", "DEC"};

// Each text is found only by its position: number n is element n - 1, and Fill copies element n -
// 1 into the table slot LangOut.low + n - 1. Entries 126 and 127 are each written as two adjacent
// literals, which the compiler joins into one element, so the table still has 148 elements.
// Repeated texts, such as 32 and 62, 46 and 53, or 50 and 57, are separate entries with their own
// numbers. Removing one of them would shift every later number by one and make the static_assert
// in LoadDefaultLangOut fail. Leading and trailing spaces are part of each text and are copied as
// written.
constexpr const char* kLangOut[] = {
    " Input file",                                                                     // 1
    " This output file",                                                               // 2
    "Date",                                                                            // 3
    "Time",                                                                            // 4
    "MEMORY NOTES FOR PROJECT",                                                        // 5
    "                 D E S I G N    D A T A",                                         // 6
    "GROUND",                                                                          // 7
    "Ground thermal conductivity",                                                     // 8
    "  Ground heat capacity                ",                                          // 9
    "  Ground surface temperature        ",                                            // 10
    "  Geothermal heat flux                ",                                          // 11
    "BOREHOLE",                                                                        // 12
    "  Configuration:                        ",                                        // 13
    "    - g-function No.                    ",                                        // 14
    "  Borehole depth                     ",                                           // 15
    "  Borehole spacing                   ",                                           // 16
    "  Borehole installation                   ",                                      // 17
    "  Borehole diameter                 ",                                            // 18
    "  Inner pipe diameter                ",                                           // 19
    "  Inner pipe wall thickness           ",                                          // 20
    "  Inner pipe thermal conductivity    ",                                           // 21
    "  Outer pipe diameter                ",                                           // 22
    "  Outer pipe thickness                ",                                          // 23
    "  Outer pipe thermal conductivity    ",                                           // 24
    "  xxxxxxxxxxxxxxxxxxxxxxxxxxxxxxx     ",                                          // 25
    "  U-pipe diameter                    ",                                           // 26
    "  U-pipe thickness                   ",                                           // 27
    "  U-pipe thermal conductivity        ",                                           // 28
    "  U-pipe shank spacing               ",                                           // 29
    "  Filling thermal conductivity       ",                                           // 30
    "  Contact resistance pipe/filling    ",                                           // 31
    "THERMAL RESISTANCES",                                                             // 32
    "  Borehole thermal resistances are calculated.",                                  // 33
    "  Number of multipoles                    ",                                      // 34
    "  Borehole therm. res. fluid/ground  ",                                           // 35
    "  Borehole therm. res. internal        ",                                         // 36
    "  Internal heat transfer between upward and downward channel(s) is considered.",  // 37
    "HEAT CARRIER FLUID",                                                              // 38
    "  Thermal conductivity                ",                                          // 39
    "  Specific heat capacity            ",                                            // 40
    "  Density                           ",                                            // 41
    "  Viscosity                             ",                                        // 42
    "  Freezing point                     ",                                           // 43
    "  Flow rate per borehole                ",                                        // 44
    "BASE LOAD",                                                                       // 45
    "  Seasonal performance factor (heating) ",                                        // 46
    "  Seasonal performance factor (cooling) ",                                        // 47
    "  Monthly energy values",                                                         // 48
    "Month         Heat load      Cool load   Ground load",                            // 49
    "   Total  ",                                                                      // 50
    "  Annual heating load (DHW excluded)",                                            // 51
    "  Annual cooling load               ",                                            // 52
    "  Seasonal performance factor (heating) ",                                        // 53
    "  Seasonal performance factor (cooling) ",                                        // 54
    "  Monthly energy profile",                                                        // 55
    "  Month     Factor   Heat load   Factor   Cool load   Ground load",               // 56
    "   Total  ",                                                                      // 57
    "   Number of simulation years ",                                                  // 58
    "   First month of operation   ",                                                  // 59
    "                 C A L C U L A T E D    V A L U E S",                             // 60
    "  Total borehole length             ",                                            // 61
    "THERMAL RESISTANCES",                                                             // 62
    "  Reynolds number - Inner pipe      ",                                            // 63
    "  Inner fluid/pipe                   ",                                           // 64
    "  Pipe material                      ",                                           // 65
    "  Inner pipe/outer fluid             ",                                           // 66
    "  Borehole therm. res. internal      ",                                           // 67
    "  Reynolds number - Annulus        ",                                             // 68
    "  Th. res. outer fluid/outer pipe    ",                                           // 69
    "  Th. res. outer pipe material       ",                                           // 70
    "  xxxxxxxxxxxxxxxxxxxxxxxxxxxxxx     ",                                           // 71
    "  Borehole therm. res. fluid/ground  ",                                           // 72
    "  Borehole therm. res. internal      ",                                           // 73
    "  Reynolds number                    ",                                           // 74
    "  Thermal resistance fluid/pipe      ",                                           // 75
    "  Thermal resistance pipe material   ",                                           // 76
    "  Contact resistance pipe/filling    ",                                           // 77
    "  Borehole therm. res. fluid/ground  ",                                           // 78
    "  Effective borehole thermal res.    ",                                           // 79
    "BASE LOAD: MEAN FLUID TEMPERATURES (at end of month)",                            // 80
    "Month",                                                                           // 81
    "Year",                                                                            // 82
    "  BASE LOAD: YEAR ",                                                              // 83
    "  Minimum mean fluid temperature  ",                                              // 84
    "at end of",                                                                       // 85
    "  Maximum mean fluid temperature  ",                                              // 86
    "PEAK HEAT LOAD: MEAN FLUID TEMPERATURES (at end of month)",                       // 87
    "  PEAK HEAT LOAD: YEAR ",                                                         // 88
    "  Minimum mean fluid temperature  ",                                              // 89
    "  Maximum mean fluid temperature  ",                                              // 90
    "PEAK COOL LOAD: MEAN FLUID TEMPERATURES (at end of month)",                       // 91
    "  PEAK COOL LOAD: YEAR ",                                                         // 92
    "  Minimum mean fluid temperature  ",                                              // 93
    "  Maximum mean fluid temperature  ",                                              // 94
    "                    **         W A R N I N G !           ** ",                    // 95
    "                    **     Minimum fluid temperature     ** ",                    // 96
    "                    **     is below the freezing point   ** ",                    // 97
    "                    **     of the heat carrier fluid     ** ",                    // 98
    " ********   END  OF  FILE   **********   ",                                       // 99
    "PEAK LOAD",                                                                       // 100
    "  Monthly peak powers",                                                           // 101
    "  Month          Peak heat    Duration      Peak cool   Duration",                // 102
    "The inner pipe must at least fit inside the outer pipe!",                         // 103
    "The diameter must be larger than twice the wall thickness of the inner pipe!",    // 104
    "The outer pipe must fit inside the borehole!",                                    // 105
    "The ratio borehole spacing/depth must be larger!",                                // 106
    "The ratio borehole spacing/depth must be smaller!",                               // 107
    "The outer diameter must be more than twice the wall thickness!",                  // 108
    "The shank space must be larger than the outer diameter!",                         // 109
    "The borehole diameter must be larger!",                                           // 110
    "Warning! Flow is not turbulent. Continue?",                                       // 111
    "Fluid temperature below freezing point!",                                         // 112
    "Required min. fluid temp. below freezing point. Continue?",                       // 113
    "SPECIFIC HEAT EXTRACTION RATE",                                                   // 114
    "Month             Base load     Peak heat   Peak cool",                           // 115
    "CHART",                                                                           // 116
    "Peak cool load",                                                                  // 117
    "Peak heat load",                                                                  // 118
    "Base load",                                                                       // 119
    "Fluid temperature",                                                               // 120
    "Peak min",                                                                        // 121
    "Peak max",                                                                        // 122
    "Base min",                                                                        // 123
    "Base max",                                                                        // 124
    "Annual min-max fluid temp.",                                                      // 125
    "Attempt to find a borehole depth to match given minimum fluid temperature failed.  Check "
    "data!",  // 126
    "Attempt to find a borehole depth to match given maximum fluid temperature during cooling mode "
    "failed. Check data!",                       // 127
    "Fluid minimum temp. accuracy not met!",     // 128
    "Borehole depth set to min value!",          // 129
    "Borehole depth set to max value!",          // 130
    "No solution found! Depth not changed.",     // 131
    "Fluid temperatures below minimum level!",   // 132
    "Fluid temperatures above maximum level!",   // 133
    "Fluid maximum temp. accuracy not met!",     // 134
    "  Annual DHW load                   ",      // 135
    "  Seasonal performance factor (DHW)     ",  // 136
    "DHW",                                       // 137
    "Heat base load",                            // 138
    "Cool base Load",                            // 139
    "Total base Load",                           // 140
    "Earth base Load",                           // 141
    "Peak load",                                 // 142
    "Heat peak load",                            // 143
    "Cool peak Load",                            // 144
    "QUICK FACTS",                               // 145
    "  Cost                              ",      // 146
    "  Number of boreholes               ",      // 147
    "*** CAUTION! SOLUTION HAS WARNINGS! ***",   // 148
};

// Menu, dialog and prompt texts, numbered 1 to 69 in the same way as kLangOut: element n - 1 holds
// text number n. The count must equal Entries(MenuText::End), which LoadDefaultLangMenu checks at
// compile time. An entry added here without a matching MenuText member, or the reverse, stops the
// build instead of shifting texts at run time. Repeated or similar wordings across this table and
// the others are independent entries, and each table is filled on its own.
constexpr const char* kLangMenu[] = {
    "File",                                             // 1
    "New",                                              // 2
    "Open...",                                          // 3
    "Save",                                             // 4
    "Save As...",                                       // 5
    "Memory notes",                                     // 6
    "Exit",                                             // 7
    "Input",                                            // 8
    "Ground properties",                                // 9
    "Borehole and heat exchanger",                      // 10
    "Borehole thermal resistance",                      // 11
    "Heat carrier fluid",                               // 12
    "Base load",                                        // 13
    "Peak load",                                        // 14
    "Simulation period",                                // 15
    "Heat pump",                                        // 16
    "Solve",                                            // 17
    "Solve mean fluid temperatures",                    // 18
    "Solve required borehole length",                   // 19
    "Fluid temperature constraints",                    // 20
    "Output",                                           // 21
    "View design data",                                 // 22
    "Plot fluid temperatures",                          // 23
    "Plot min-max temperatures",                        // 24
    "Settings",                                         // 25
    "Language",                                         // 26
    "About",                                            // 27
    "Design data from last simulation",                 // 28
    "Print",                                            // 29
    "Print Setup",                                      // 30
    "Edit mode",                                        // 31
    "Font",                                             // 32
    "Yes",                                              // 33
    "No",                                               // 34
    "Open JYX data file",                               // 35
    "Save JYX data file",                               // 36
    "Do you wish to save current input data?",          // 37
    "Year:",                                            // 38
    "Cancel",                                           // 39
    "Max 5 rows",                                       // 40
    "Monthly heat factors should be between 0 and 1!",  // 41
    "Copy to clipboard",                                // 42
    "Print preview",                                    // 43
    "Options",                                          // 44
    "Legends visible",                                  // 45
    "Show baseload values",                             // 46
    "Edit chart",                                       // 47
    "Undo zoom",                                        // 48
    "Blue panel",                                       // 49
    "Close",                                            // 50
    "Help",                                             // 51
    "The sum of monthly factors should be 1!",          // 52
    "Update",                                           // 53
    "Excel is not available...",                        // 54
    "Stop simulation first",                            // 55
    "Export to xls-file",                               // 56
    "Export to xls-file and open it",                   // 57
    "Export to text-file",                              // 58
    "Solve required borehole length - Optimization",    // 59
    "Graph",                                            // 60
    "Cost data",                                        // 61
    "SI units",                                         // 62
    "English units",                                    // 63
    "Updates",                                          // 64
    "Check for updates",                                // 65
    "Download",                                         // 66
    "Export only 20 first rows",                        // 67
    "Use current input as default input",               // 68
    "Clear default input",                              // 69
};

// Input-form labels, numbered 1 to 124, with element n - 1 holding text number n. Identical texts
// such as "Thermal conductivity" at 1, 17 and 29, "Config" at 7 and 98, or "Cost" at 106 and 122
// are kept as separate entries because each number is its own slot. Entries 41 to 52 are full
// month names in this table. They are separate from the three-letter kMonthName texts, which
// LoadDefaultLangOut loads into MonthName. Changing the count here means changing InText to match,
// or the static_assert in LoadDefaultLangIn fails.
constexpr const char* kLangIn[] = {
    "Thermal conductivity",                                // 1
    "Volumetric heat capacity",                            // 2
    "Ground surface temperature",                          // 3
    "Geothermal heat flux",                                // 4
    "Borehole ",                                           // 5
    "Type",                                                // 6
    "Config",                                              // 7
    "Depth",                                               // 8
    "Spacing",                                             // 9
    "Diameter",                                            // 10
    "Vol. flow rate",                                      // 11
    "Contact res. outer pipe/ground",                      // 12
    "Contact res. outer pipe/filling",                     // 13
    "Inner pipe",                                          // 14
    "Outer diameter",                                      // 15
    "Wall thickness",                                      // 16
    "Thermal conductivity",                                // 17
    "Shank spacing",                                       // 18
    "Filling thermal conductivity",                        // 19
    "Calculate values",                                    // 20
    "Use constant values",                                 // 21
    "Account for internal heat transfer",                  // 22
    "Calculate values (not applicable for coaxial type)",  // 23
    "Number of multipoles",                                // 24
    "Constant values",                                     // 25
    "Borehole thermal resistance:",                        // 26
    "Fluid/ground",                                        // 27
    "Internal",                                            // 28
    "Thermal conductivity",                                // 29
    "Specific heat capacity",                              // 30
    "Density",                                             // 31
    "Viscosity",                                           // 32
    "Freezing point",                                      // 33
    "Annual energy and monthly profile",                   // 34
    "Monthly energy values",                               // 35
    "Heat",                                                // 36
    "Cool",                                                // 37
    "Ground",                                              // 38
    "Annual",                                              // 39
    "SPF",                                                 // 40
    "January",                                             // 41
    "February",                                            // 42
    "March",                                               // 43
    "April",                                               // 44
    "May",                                                 // 45
    "June",                                                // 46
    "July",                                                // 47
    "August",                                              // 48
    "September",                                           // 49
    "October",                                             // 50
    "November",                                            // 51
    "December",                                            // 52
    "Peak heat",                                           // 53
    "Peak cool",                                           // 54
    "Power",                                               // 55
    "Duration",                                            // 56
    "Simulation period",                                   // 57
    "First month of operation",                            // 58
    "Years",                                               // 59
    "Minimum mean fluid temperature:",                     // 60
    "Maximum mean fluid temperature:",                     // 61
    "Include peak loads",                                  // 62
    "Coaxial",                                             // 63
    "Single-U",                                            // 64
    "Double-U",                                            // 65
    "Triple-U",                                            // 66
    "Outer pipe",                                          // 67
    "U-pipe",                                              // 68
    "Warning",                                             // 69
    "Building",                                            // 70
    "Heat extracted from ground:",                         // 71
    "day",                                                 // 72
    "Domestic Hot Water (DHW)",                            // 73
    "DHW",                                                 // 74
    "Max land area",                                       // 75
    "Borehole spacing",                                    // 76
    "Borehole depth",                                      // 77
    "Max no boreholes",                                    // 78
    "Optimize",                                            // 79
    "Analysis in progress",                                // 80
    "Solutions found:",                                    // 81
    "Automatic grid step",                                 // 82
    "Grid step",                                           // 83
    "Round off values",                                    // 84
    "Also list cases with warnings",                       // 85
    "Optimization",                                        // 86
    "Spacing",                                             // 87
    "Stop",                                                // 88
    "Analysis started",                                    // 89
    "Detailed analysis in progress",                       // 90
    "Chosen for detailed analysis",                        // 91
    "Best configs:",                                       // 92
    "cases tried",                                         // 93
    "stopped",                                             // 94
    "time:",                                               // 95
    "Double click on row for details",                     // 96
    "Detailed analysis",                                   // 97
    "Config",                                              // 98
    "No bh",                                               // 99
    "Type",                                                // 100
    "Total length",                                        // 101
    "Land area",                                           // 102
    "Length",                                              // 103
    "Width",                                               // 104
    "Comments",                                            // 105
    "Cost",                                                // 106
    "(without DHW)",                                       // 107
    "Sum",                                                 // 108
    "for all boreholes",                                   // 109
    "per borehole",                                        // 110
    "Series factor (1=parallell):",                        // 111
    "Currency string",                                     // 112
    "Fix initial cost",                                    // 113
    "Drilling",                                            // 114
    "Fix cost per borehole",                               // 115
    "Cost per unit length",                                // 116
    "Optional soil drilling",                              // 117
    "Depth",                                               // 118
    "Ditch",                                               // 119
    "Sort",                                                // 120
    "Total length",                                        // 121
    "Cost",                                                // 122
    "Direct",                                              // 123
    "Convert values",                                      // 124
};

// Copies a text array into a table whose first index is Table::low, so element i lands at index
// low + i. For kMonthName (N = 12), "JAN" goes to index low and "DEC" to index low + 11. The table
// type must provide static members low and size and an operator[] taking an int. Fill assigns only
// the N slots starting at low and reads nothing from the table.
template <typename Table, std::size_t N>
void Fill(Table& table, const char* const (&texts)[N]) {
  // The check is made at compile time. A table may have more slots than there are texts. Any slot
  // from low + N onward is not written and keeps whatever value it held before Fill ran. A table
  // with fewer slots than texts stops the build.
  static_assert(static_cast<int>(N) <= Table::size);
  // i is converted to int because the table is indexed by an int offset from low. The
  // static_assert above already compared N as an int with Table::size, so the loop stays within
  // the size the table declares.
  for (std::size_t i = 0; i < N; ++i) table[Table::low + static_cast<int>(i)] = texts[i];
}

/// The number of entries of a table: each entry of its enum has its text, line for line.
template <typename Id>
constexpr std::size_t Entries(Id end) {
  // The result is End minus one, which matches the number of enum members only when the first
  // member is 1 and End directly follows the last one. For example, kLangOut's 148 texts require
  // Text::End to equal 149, giving 149 - 1 = 148. The same rule covers MenuText (End 70 for 69
  // texts) and InText (End 125 for 124 texts).
  return static_cast<std::size_t>(static_cast<int>(end) - 1);
}

}  // namespace

// Loads the built-in English texts for two tables, MonthName and LangOut, from the arrays above.
// Each static_assert compares an array length with the count that the table's enum or month count
// requires, so a mismatch stops compilation instead of misplacing texts.
void LoadDefaultLangOut(TTextTables& t) {
  // MonthName is filled with exactly the twelve three-letter abbreviations, one per month, in
  // calendar order starting from January.
  static_assert(std::size(kMonthName) == 12);
  // Ties the length of kLangOut to the Text enum. Adding a Text member means adding its English
  // text at the matching position here, and removing one means removing its text.
  static_assert(std::size(kLangOut) == Entries(Text::End));
  // The month abbreviations are loaded together with the output texts, not with the input labels,
  // even though kLangIn has its own full month names.
  Fill(t.MonthName, kMonthName);
  // Only the output-text table is written after MonthName; the menu and input tables are not
  // touched by this function.
  Fill(t.LangOut, kLangOut);
}

// Loads the built-in English menu texts into LangMenu only. It is independent of the other two
// loaders, so it can be called on its own or in any order with them.
void LoadDefaultLangMenu(TTextTables& t) {
  // The number of menu texts must equal the number of MenuText members, counted by Entries as End
  // minus one.
  static_assert(std::size(kLangMenu) == Entries(MenuText::End));
  // Writes text n into slot LangMenu.low + n - 1. Any extra slots beyond the 69 texts keep their
  // previous contents.
  Fill(t.LangMenu, kLangMenu);
}

// Loads the built-in English input-form labels into LangIn only, independent of the output and
// menu loaders.
void LoadDefaultLangIn(TTextTables& t) {
  // The 124 input labels must match the InText members one for one, which this assertion checks at
  // compile time.
  static_assert(std::size(kLangIn) == Entries(InText::End));
  // Writes text n into slot LangIn.low + n - 1, using the same position rule as the other tables.
  Fill(t.LangIn, kLangIn);
}

// Sets every unit label named in the table below to the name that units::UnitName returns for the
// chosen unit system. Any other member of TUnitLabels keeps its value. Calling the function again
// with the other flag overwrites all of the listed labels, so it can be used to switch systems.
void SetUnitLabels(TUnitLabels& u, bool english) {
  using units::Unit;
  // The flag selects one of exactly two systems: true gives English units and false gives SI.
  const units::System system = english ? units::System::English : units::System::SI;
  // Each row pairs a pointer to a std::string member of TUnitLabels with the Unit whose name that
  // member should hold. There are 17 rows, from UnitTemp to UnitVisc. A new label needs its own
  // row here, otherwise it is never set by this function.
  const struct {
    // A pointer to member, applied to the labels object in the loop below to choose which string
    // to write.
    std::string TUnitLabels::*label;
    // The quantity whose name, in the selected system, goes into that member.
    Unit unit;
  } labels[] = {
      {&TUnitLabels::UnitTemp, Unit::Temp},         {&TUnitLabels::UnitHeatCap, Unit::HeatCap},
      {&TUnitLabels::UnitCond, Unit::Cond},         {&TUnitLabels::UnitLength, Unit::Length},
      {&TUnitLabels::UnitDiam, Unit::Diam},         {&TUnitLabels::UnitArea, Unit::Area},
      {&TUnitLabels::UnitPower, Unit::Power},       {&TUnitLabels::UnitPeakPower, Unit::PeakPower},
      {&TUnitLabels::UnitEnergy, Unit::Energy},     {&TUnitLabels::UnitHTC, Unit::HTC},
      {&TUnitLabels::UnitSpecRate, Unit::SpecRate}, {&TUnitLabels::UnitHeatFlux, Unit::HeatFlux},
      {&TUnitLabels::UnitFlow, Unit::Flow},         {&TUnitLabels::UnitResist, Unit::Resist},
      {&TUnitLabels::UnitSpecHeat, Unit::SpecHeat}, {&TUnitLabels::UnitDensity, Unit::Density},
      {&TUnitLabels::UnitVisc, Unit::Visc},
  };
  // For each row, calls UnitName with that row's unit and the selected system and assigns the
  // result to the member that row names. For example, the Temp row writes into u.UnitTemp. The
  // rows are processed in listed order, but none depends on another.
  for (const auto& l : labels) u.*l.label = units::UnitName(l.unit, system);
}

}  // namespace jyx
