#pragma once
/// @file windowstate.h
/// @brief The window fields that the engine, the report and the project file read:
/// the input dialogs' entry fields in display units, the main menu's check marks and
/// the switches of the hourly, base-load, optimisation and cost windows.
///
/// The windows load their widgets from these structs and apply their edits to them;
/// the engine never touches a widget. Field names are those of the windows.

#include <cstdint>
#include <string>
#include <vector>

#include "engine/designdata.h"
#include "engine/runoptions.h"
#include "engine/units.h"

namespace jyx {

/// Main window: Settings menu and hidden check boxes.
struct TMainFormState {
  bool SIunits1 = true;                     // radio item: SI units
  bool Englishunits1 = false;               // radio item: English units
  bool Showresultswithmoredigits1 = false;  // "Show results with more digits"
  bool CB_use_new_gfunc = false;            // g-function interpolation switch (hidden)
  bool CB_Fastscan = false;                 // fast depth scan (hidden)
  bool CB_Writedebuginfo = false;           // "Write debug info" (hidden)
};

/// @brief The unit system the display is in: SI when SIunits1 is ticked, English otherwise.
inline units::System DisplayUnits(const TMainFormState& m) {
  return m.SIunits1 ? units::System::SI : units::System::English;
}
/// @brief The unit system of the dialogs' fields: English when Englishunits1 is ticked, SI
/// otherwise (the input transfer reads them so).
inline units::System InputUnits(const TMainFormState& m) {
  return m.Englishunits1 ? units::System::English : units::System::SI;
}

/// Borehole and heat exchanger dialog (BoreHEForm), display units.
struct TBoreHEFormState {
  double Depth = 110;           // m | ft
  double Space = 10;            // m | ft
  double IPD = 50;              // mm | inch, coaxial inner pipe diameter
  double IPW = 4.6;             // mm | inch
  double IPTC = 0.22;           // W/(m·K) | Btu/(h·ft·°F)
  double OPD = 100;             // mm | inch, coaxial outer pipe diameter
  double OPW = 4;               // mm | inch
  double OPTC = 0.4;            // W/(m·K) | Btu/(h·ft·°F)
  double Res = 0;               // (m·K)/W | (h·ft·°F)/Btu, contact resistance
  double Diam = 110;            // mm | inch, borehole diameter
  double VolFlow = 2.0;         // l/s | US gal/min
  std::int32_t VolFlowFac = 1;  // series factor
  std::int32_t RGFlow = 1;      // 0 "for all boreholes", 1 "per borehole"
  std::int32_t Config = 0;      // configuration number (the design's RecNum)
  double UPD = 32;              // mm | inch
  double UPW = 3;               // mm | inch
  double UPTC = 0.42;           // W/(m·K) | Btu/(h·ft·°F)
  double UPShankSpac = 70;      // mm | inch
  double FILLTC = 0.6;          // W/(m·K) | Btu/(h·ft·°F)
  std::int32_t ComboBox1 = 1;   // selected pipe type: 0 coaxial, 1 single-U, 2 double-U, 3 triple-U
  std::string LabelQbh;         // flow per borehole label
  std::string LabelConfig;      // configuration label
  std::string Label22 = "l/s";  // flow unit label
};

/// Ground properties dialog (GroundPropForm), display units.
struct TGroundPropFormState {
  double TC = 3.5;    // W/(m·K) | Btu/(h·ft·°F)
  double VHC = 2.16;  // MJ/(m³·K) | Btu/(ft³·°F)
  double GST = 8;     // °C | °F
  double GHF = 0.06;  // W/m² | Btu/(h·ft²)
};

/// Heat carrier fluid dialog (HCFForm), display units.
struct THCFFormState {
  double TC = 0.48;      // W/(m·K) | Btu/(h·ft·°F)
  double SHC = 3795;     // J/(kg·K) | Btu/(lb·°F)
  double Dens = 1052;    // kg/m³ | lb/ft³
  double Visc = 0.0052;  // kg/(m·s) | lb/(ft·s)
  double FP = -14;       // °C | °F
};

/// Borehole thermal resistance dialog (BTRForm): calculated or given resistances; the given
/// ones in display units.
struct TBTRFormState {
  double FG = 0.1;           // Rb, (m·K)/W | (h·ft·°F)/Btu
  double Inter = 0.5;        // Ra, (m·K)/W | (h·ft·°F)/Btu
  std::int32_t RGGroup = 0;  // 0 "calculate borehole resistance", 1 the given values
  bool account = true;       // account for the internal heat transfer
};

/// Fluid temperature limits dialog (FluidTconsForm), display units.
struct TFluidTconsFormState {
  double Tfluidmin = -5;  // °C | °F
  double Tfluidmax = 15;  // °C | °F
  bool Includepeakloads = true;
};

/// Simulation period dialog (SimPeriodForm).
struct TSimPeriodFormState {
  std::int32_t Cycles = 25;    // simulated years, 1..100
  std::int32_t start = 9;      // first month of operation, 1..12
  std::int32_t Startyear = 0;  // hourly results shown after this many years
};

/// Base load dialog (BaseLoadForm), display units.
struct TBaseLoadFormState {
  double AnnHeat = 16.2;         // MWh | megaBtu
  double AnnCool = 0;            // MWh | megaBtu
  double AnnDHW = 5;             // MWh | megaBtu
  std::int32_t RadioGroup1 = 0;  // 0 annual energies with factors, 1 monthly energies
  bool CBDirectHeat = false;
  bool CBDirectCool = false;
  float SPF_Heat = TLoadDesign{}.SPF_Heat;
  float SPF_Cool = TLoadDesign{}.SPF_Cool;
  float SPF_DHW = TLoadDesign{}.SPF_DHW;
  // The monthly columns, index 1 (January) to 12, stored as the design stores them: the
  // factors of the annual energies, the monthly energies (MWh | megaBtu) and the net
  // ground energies the dialog shows (MWh | megaBtu).
  TMonthArray MonthlyHeatFactor = TLoadDesign{}.MonthlyHeatFactor;
  TMonthArray MonthlyCoolFactor = TLoadDesign{}.MonthlyCoolFactor;
  TMonthArray MonthlyHeatLoad = TLoadDesign{}.MonthlyHeatLoad;
  TMonthArray MonthlyCoolLoad = TLoadDesign{}.MonthlyCoolLoad;
  TMonthArray MonthlyGroundLoad = TLoadDesign{}.MonthlyGroundLoad;
};

/// Peak load dialog (PeakForm): the monthly peak powers (kW | kBtu/h) and their
/// durations (h), index 1 (January) to 12, stored as the design stores them.
struct TPeakLoadFormState {
  TMonthArray MonthlyHeatPeakLoad{};
  TMonthArray MonthlyHeatDuration{};
  TMonthArray MonthlyCoolPeakLoad{};
  TMonthArray MonthlyCoolDuration{};
};

/// Hourly settings window (HourlyForm). The input transfer makes the design's load-file
/// names, folder and load settings (TSimSettings::hourly) from these fields.
struct THourlyFormState {
  bool CB_SolveHours = false;
  std::string Edit1, Edit2, Edit3, Edit4, Edit5;  // hourly file names
  std::string EditDir;                            // hourly-file folder
  // How the hourly load series is made (defaults: from the monthly base and peak loads,
  // option A, heating and cooling).
  bool CB_UseInitialBase = true;       // "Make hourly loads from monthly base loads"
  bool CB_UseInitialPeak = true;       // "Make hourly loads from monthly peak loads"
  bool CB_readqifile = false;          // "Read file(s) with hourly values"
  bool CB_UseAnnualVariation = false;  // the first year's values for every year
  std::int32_t RBGroup = 0;            // load file option: 0 A, 1 B, 2 C; -1 none
  bool CB_useheat = true;              // options B and C: the heating loads
  bool CB_usecool = true;              // the cooling loads
  bool CB_usedhw = false;              // the hot-water loads
  bool CBDebug = false;                // trace every line of the load files
  // The system's date and number settings the load files are read with by default.
  std::string SystemDateFormat = "yyyy-mm-dd";  // short date format (order of d, m, y)
  char SystemDateSeparator = '-';
  char SystemDecimalSeparator = '.';
};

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

/// Cost window (CostForm): the only store of the cost data.
using TCostFormState = TCostData;

/// Property-list picker (Testfm).
struct TTestfmState {
  std::int32_t RGConvert = 0;  // conversion of picked values: 0 none, 1 SI => ENG, 2 ENG => SI
};

/// Language window (LangForm): the language-file choice that the desktop file keeps.
struct TLangFormState {
  std::int32_t LangGroup = 0;  // 0 built-in English texts, 1 use the language files
  std::string LangMenuFile;    // menu texts file (a bare name is looked up in LangDir)
  std::string LangInFile;      // input texts file
  std::string LangOutFile;     // output texts file
  /// Chart-language list (OvcSearchList1) and its selected entry (-1: none).
  std::vector<std::string> ChartLanguages{
      "Afrikaans",  "Arabic",    "Brazil",   "Bulgarian",  "Catalan",  "Chinese",    "ChineseSimp",
      "Croatian",   "Czech",     "Danish",   "Dutch",      "English",  "Farsi",      "Finnish",
      "French",     "Galician",  "German",   "Greek",      "Hebrew",   "Hindi",      "Hungarian",
      "Indonesian", "Italian",   "Japanese", "Korean",     "Latvian",  "Lithuanian", "Malaysian",
      "Mexican",    "Norwegian", "Polish",   "Portuguese", "Romanian", "Russian",    "Serbian",
      "Slovak",     "Slovene",   "Spanish",  "Swedish",    "Turkish",  "Ukrainian",  "Urdu"};
  std::int32_t ChartLangIndex = 11;  // "English"
  /// The chart toolkit language last applied ("English": its built-in texts).
  std::string ChartPackLang = "English";
};

/// Every window field read outside its window.
struct TWindowState {
  TMainFormState MainForm;
  TBoreHEFormState BoreHEForm;
  TGroundPropFormState GroundPropForm;
  THCFFormState HCFForm;
  TBTRFormState BTRForm;
  TFluidTconsFormState FluidTconsForm;
  TSimPeriodFormState SimPeriodForm;
  TBaseLoadFormState BaseLoadForm;
  TPeakLoadFormState PeakForm;
  THourlyFormState HourlyForm;
  TOptFormState OptForm;
  TCostFormState CostForm;
  TTestfmState Testfm;
  TLangFormState LangForm;
  std::string GraphConFormLabelConfig;  // configuration sketch label
};

}  // namespace jyx
