#pragma once
/// @file textids.h
/// @brief Names for the entries of the text tables. The tables stay indexed by number,
/// as the language files number their lines; code names an entry by these enums.

namespace jyx {

/// The entries of the output texts (`LangOut`). The values are the entries' numbers in the
/// table and in the language files: never renumber them.
enum class Text : int {
  InputFileLabel = 1,             // Input file
  OutputFileLabel = 2,            // This output file
  Date = 3,                       // Date
  Time = 4,                       // Time
  MemoryNotesHeading = 5,         // MEMORY NOTES FOR PROJECT
  DesignDataHeading = 6,          // D E S I G N D A T A
  GroundHeading = 7,              // GROUND
  GroundConductivity = 8,         // Ground thermal conductivity
  GroundHeatCapacity = 9,         // Ground heat capacity
  GroundSurfaceTemperature = 10,  // Ground surface temperature
  GeothermalHeatFlux = 11,        // Geothermal heat flux
  BoreholeHeading = 12,           // BOREHOLE
  Configuration = 13,             // Configuration:
  GFunctionNumber = 14,           // - g-function No.
  BoreholeDepth = 15,             // Borehole depth
  BoreholeSpacing = 16,           // Borehole spacing
  BoreholeInstallation = 17,      // Borehole installation
  BoreholeDiameter = 18,          // Borehole diameter
  InnerPipeDiameter = 19,         // Inner pipe diameter
  InnerPipeWallThickness = 20,    // Inner pipe wall thickness
  InnerPipeConductivity = 21,     // Inner pipe thermal conductivity
  OuterPipeDiameter = 22,         // Outer pipe diameter
  OuterPipeThickness = 23,        // Outer pipe thickness
  OuterPipeConductivity = 24,     // Outer pipe thermal conductivity
  Unused25 = 25,                  // xxxxxxxxxxxxxxxxxxxxxxxxxxxxxxx
  UPipeDiameter = 26,             // U-pipe diameter
  UPipeThickness = 27,            // U-pipe thickness
  UPipeConductivity = 28,         // U-pipe thermal conductivity
  UPipeShankSpacing = 29,         // U-pipe shank spacing
  FillingConductivity = 30,       // Filling thermal conductivity
  ContactResistance = 31,         // Contact resistance pipe/filling
  ResistancesHeading = 32,        // THERMAL RESISTANCES
  ResistancesCalculated = 33,     // Borehole thermal resistances are calculated.
  NumberOfMultipoles = 34,        // Number of multipoles
  ResistanceFluidGround = 35,     // Borehole therm. res. fluid/ground
  ResistanceInternal = 36,        // Borehole therm. res. internal
  InternalHeatTransferConsidered =
      37,                        // Internal heat transfer between upward and downward channe...
  FluidHeading = 38,             // HEAT CARRIER FLUID
  FluidConductivity = 39,        // Thermal conductivity
  FluidSpecificHeat = 40,        // Specific heat capacity
  FluidDensity = 41,             // Density
  FluidViscosity = 42,           // Viscosity
  FluidFreezingPoint = 43,       // Freezing point
  FlowRatePerBorehole = 44,      // Flow rate per borehole
  BaseLoadHeading = 45,          // BASE LOAD
  SpfHeatingMonthly = 46,        // Seasonal performance factor (heating)
  SpfCoolingMonthly = 47,        // Seasonal performance factor (cooling)
  MonthlyEnergyValues = 48,      // Monthly energy values
  MonthlyEnergyColumns = 49,     // Month Heat load Cool load Ground load
  MonthlyEnergyTotal = 50,       // Total
  AnnualHeatingLoad = 51,        // Annual heating load (DHW excluded)
  AnnualCoolingLoad = 52,        // Annual cooling load
  SpfHeatingProfile = 53,        // Seasonal performance factor (heating)
  SpfCoolingProfile = 54,        // Seasonal performance factor (cooling)
  MonthlyEnergyProfile = 55,     // Monthly energy profile
  MonthlyProfileColumns = 56,    // Month Factor Heat load Factor Cool load Ground load
  MonthlyProfileTotal = 57,      // Total
  SimulationYears = 58,          // Number of simulation years
  FirstMonthOfOperation = 59,    // First month of operation
  CalculatedValuesHeading = 60,  // C A L C U L A T E D V A L U E S
  TotalBoreholeLength = 61,      // Total borehole length
  CalculatedResistancesHeading = 62,  // THERMAL RESISTANCES
  CoaxReynoldsInner = 63,             // Reynolds number - Inner pipe
  CoaxInnerFluidPipe = 64,            // Inner fluid/pipe
  CoaxInnerPipeMaterial = 65,         // Pipe material
  CoaxInnerPipeOuterFluid = 66,       // Inner pipe/outer fluid
  CoaxResistanceInternal = 67,        // Borehole therm. res. internal
  CoaxReynoldsAnnulus = 68,           // Reynolds number - Annulus
  CoaxOuterFluidOuterPipe = 69,       // Th. res. outer fluid/outer pipe
  CoaxOuterPipeMaterial = 70,         // Th. res. outer pipe material
  Unused71 = 71,                      // xxxxxxxxxxxxxxxxxxxxxxxxxxxxxx
  CoaxResistanceFluidGround = 72,     // Borehole therm. res. fluid/ground
  UPipeResistanceInternal = 73,       // Borehole therm. res. internal
  UPipeReynolds = 74,                 // Reynolds number
  UPipeFluidPipe = 75,                // Thermal resistance fluid/pipe
  UPipePipeMaterial = 76,             // Thermal resistance pipe material
  UPipeContactResistance = 77,        // Contact resistance pipe/filling
  UPipeResistanceFluidGround = 78,    // Borehole therm. res. fluid/ground
  EffectiveResistance = 79,           // Effective borehole thermal res.
  BaseLoadTemperaturesHeading = 80,   // BASE LOAD: MEAN FLUID TEMPERATURES (at end of month)
  Month = 81,                         // Month
  Year = 82,                          // Year
  BaseLoadYear = 83,                  // BASE LOAD: YEAR
  BaseLoadMinTemperature = 84,        // Minimum mean fluid temperature
  AtEndOf = 85,                       // at end of
  BaseLoadMaxTemperature = 86,        // Maximum mean fluid temperature
  PeakHeatTemperaturesHeading = 87,   // PEAK HEAT LOAD: MEAN FLUID TEMPERATURES (at end of month)
  PeakHeatYear = 88,                  // PEAK HEAT LOAD: YEAR
  PeakHeatMinTemperature = 89,        // Minimum mean fluid temperature
  PeakHeatMaxTemperature = 90,        // Maximum mean fluid temperature
  PeakCoolTemperaturesHeading = 91,   // PEAK COOL LOAD: MEAN FLUID TEMPERATURES (at end of month)
  PeakCoolYear = 92,                  // PEAK COOL LOAD: YEAR
  PeakCoolMinTemperature = 93,        // Minimum mean fluid temperature
  PeakCoolMaxTemperature = 94,        // Maximum mean fluid temperature
  WarningBanner = 95,                 // ** W A R N I N G ! **
  BelowFreezing1 = 96,                // ** Minimum fluid temperature **
  BelowFreezing2 = 97,                // ** is below the freezing point **
  BelowFreezing3 = 98,                // ** of the heat carrier fluid **
  EndOfFile = 99,                     // ******** END OF FILE **********
  PeakLoadHeading = 100,              // PEAK LOAD
  MonthlyPeakPowers = 101,            // Monthly peak powers
  MonthlyPeakColumns = 102,           // Month Peak heat Duration Peak cool Duration
  InnerPipeMustFitOuter = 103,        // The inner pipe must at least fit inside the outer pipe!
  InnerDiameterTooSmall = 104,      // The diameter must be larger than twice the wall thickness...
  OuterPipeMustFitBorehole = 105,   // The outer pipe must fit inside the borehole!
  SpacingDepthRatioTooSmall = 106,  // The ratio borehole spacing/depth must be larger!
  SpacingDepthRatioTooLarge = 107,  // The ratio borehole spacing/depth must be smaller!
  OuterDiameterTooSmall = 108,      // The outer diameter must be more than twice the wall thick...
  ShankSpaceTooSmall = 109,         // The shank space must be larger than the outer diameter!
  BoreholeDiameterTooSmall = 110,   // The borehole diameter must be larger!
  FlowNotTurbulent = 111,           // Warning! Flow is not turbulent. Continue?
  FluidBelowFreezing = 112,         // Fluid temperature below freezing point!
  MinFluidBelowFreezing = 113,      // Required min. fluid temp. below freezing point. Continue?
  SpecificRateHeading = 114,        // SPECIFIC HEAT EXTRACTION RATE
  SpecificRateColumns = 115,        // Month Base load Peak heat Peak cool
  Chart = 116,                      // CHART
  PeakCoolLoad = 117,               // Peak cool load
  PeakHeatLoad = 118,               // Peak heat load
  BaseLoad = 119,                   // Base load
  FluidTemperature = 120,           // Fluid temperature
  PeakMin = 121,                    // Peak min
  PeakMax = 122,                    // Peak max
  BaseMin = 123,                    // Base min
  BaseMax = 124,                    // Base max
  AnnualMinMaxTemperature = 125,    // Annual min-max fluid temp.
  MinDepthSearchFailed = 126,       // Attempt to find a borehole depth to match given minimum f...
  MaxDepthSearchFailed = 127,       // Attempt to find a borehole depth to match given maximum f...
  MinAccuracyNotMet = 128,          // Fluid minimum temp. accuracy not met!
  DepthSetToMin = 129,              // Borehole depth set to min value!
  DepthSetToMax = 130,              // Borehole depth set to max value!
  NoSolutionFound = 131,            // No solution found! Depth not changed.
  TemperaturesBelowMinimum = 132,   // Fluid temperatures below minimum level!
  TemperaturesAboveMaximum = 133,   // Fluid temperatures above maximum level!
  MaxAccuracyNotMet = 134,          // Fluid maximum temp. accuracy not met!
  AnnualDhwLoad = 135,              // Annual DHW load
  SpfDhw = 136,                     // Seasonal performance factor (DHW)
  Dhw = 137,                        // DHW
  HeatBaseLoad = 138,               // Heat base load
  CoolBaseLoad = 139,               // Cool base Load
  TotalBaseLoad = 140,              // Total base Load
  EarthBaseLoad = 141,              // Earth base Load
  PeakLoad = 142,                   // Peak load
  HeatPeakLoad = 143,               // Heat peak load
  CoolPeakLoad = 144,               // Cool peak Load
  QuickFactsHeading = 145,          // QUICK FACTS
  Cost = 146,                       // Cost
  NumberOfBoreholes = 147,          // Number of boreholes
  SolutionHasWarnings = 148,        // *** CAUTION! SOLUTION HAS WARNINGS! ***
  End                               ///< one past the last entry (a new entry goes before it)
};

/// The entries of the menu texts (`LangMenu`). The values are the entries' numbers in the
/// table and in the language files: never renumber them.
enum class MenuText : int {
  File = 1,                              // File
  New = 2,                               // New
  Open = 3,                              // Open...
  Save = 4,                              // Save
  SaveAs = 5,                            // Save As...
  MemoryNotes = 6,                       // Memory notes
  Exit = 7,                              // Exit
  Input = 8,                             // Input
  GroundProperties = 9,                  // Ground properties
  BoreholeAndHeatExchanger = 10,         // Borehole and heat exchanger
  BoreholeThermalResistance = 11,        // Borehole thermal resistance
  HeatCarrierFluid = 12,                 // Heat carrier fluid
  BaseLoad = 13,                         // Base load
  PeakLoad = 14,                         // Peak load
  SimulationPeriod = 15,                 // Simulation period
  HeatPump = 16,                         // Heat pump
  Solve = 17,                            // Solve
  SolveMeanTemperatures = 18,            // Solve mean fluid temperatures
  SolveRequiredLength = 19,              // Solve required borehole length
  FluidTemperatureConstraints = 20,      // Fluid temperature constraints
  Output = 21,                           // Output
  ViewDesignData = 22,                   // View design data
  PlotFluidTemperatures = 23,            // Plot fluid temperatures
  PlotMinMaxTemperatures = 24,           // Plot min-max temperatures
  Settings = 25,                         // Settings
  Language = 26,                         // Language
  About = 27,                            // About
  DesignDataFromLastRun = 28,            // Design data from last simulation
  Print = 29,                            // Print
  PrintSetup = 30,                       // Print Setup
  EditMode = 31,                         // Edit mode
  Font = 32,                             // Font
  Yes = 33,                              // Yes
  No = 34,                               // No
  OpenDataFile = 35,                     // Open JYX data file
  SaveDataFile = 36,                     // Save JYX data file
  SaveCurrentInput = 37,                 // Do you wish to save current input data?
  YearLabel = 38,                        // Year:
  Cancel = 39,                           // Cancel
  Max5Rows = 40,                         // Max 5 rows
  HeatFactorsOutOfRange = 41,            // Monthly heat factors should be between 0 and 1!
  CopyToClipboard = 42,                  // Copy to clipboard
  PrintPreview = 43,                     // Print preview
  Options = 44,                          // Options
  LegendsVisible = 45,                   // Legends visible
  ShowBaseLoadValues = 46,               // Show baseload values
  EditChart = 47,                        // Edit chart
  UndoZoom = 48,                         // Undo zoom
  BluePanel = 49,                        // Blue panel
  Close = 50,                            // Close
  Help = 51,                             // Help
  FactorSumNotOne = 52,                  // The sum of monthly factors should be 1!
  Update = 53,                           // Update
  SpreadsheetNotAvailable = 54,          // Excel is not available...
  StopSimulationFirst = 55,              // Stop simulation first
  ExportToXls = 56,                      // Export to xls-file
  ExportToXlsAndOpen = 57,               // Export to xls-file and open it
  ExportToText = 58,                     // Export to text-file
  SolveRequiredLengthOptimization = 59,  // Solve required borehole length - Optimization
  Graph = 60,                            // Graph
  CostData = 61,                         // Cost data
  SiUnits = 62,                          // SI units
  EnglishUnits = 63,                     // English units
  Updates = 64,                          // Updates
  CheckForUpdates = 65,                  // Check for updates
  Download = 66,                         // Download
  ExportFirst20Rows = 67,                // Export only 20 first rows
  UseInputAsDefault = 68,                // Use current input as default input
  ClearDefaultInput = 69,                // Clear default input
  End                                    ///< one past the last entry (a new entry goes before it)
};

/// The entries of the input texts (`LangIn`). The values are the entries' numbers in the
/// table and in the language files: never renumber them.
enum class InText : int {
  GroundConductivity = 1,           // Thermal conductivity
  VolumetricHeatCapacity = 2,       // Volumetric heat capacity
  GroundSurfaceTemperature = 3,     // Ground surface temperature
  GeothermalHeatFlux = 4,           // Geothermal heat flux
  Borehole = 5,                     // Borehole
  Type = 6,                         // Type
  Config = 7,                       // Config
  Depth = 8,                        // Depth
  Spacing = 9,                      // Spacing
  Diameter = 10,                    // Diameter
  VolFlowRate = 11,                 // Vol. flow rate
  ContactResOuterPipeGround = 12,   // Contact res. outer pipe/ground
  ContactResOuterPipeFilling = 13,  // Contact res. outer pipe/filling
  InnerPipe = 14,                   // Inner pipe
  OuterDiameter = 15,               // Outer diameter
  WallThickness = 16,               // Wall thickness
  PipeConductivity = 17,            // Thermal conductivity
  ShankSpacing = 18,                // Shank spacing
  FillingConductivity = 19,         // Filling thermal conductivity
  CalculateValues = 20,             // Calculate values
  UseConstantValues = 21,           // Use constant values
  InternalHeatTransfer = 22,        // Account for internal heat transfer
  CalculateValuesNotCoaxial = 23,   // Calculate values (not applicable for coaxial type)
  NumberOfMultipoles = 24,          // Number of multipoles
  ConstantValues = 25,              // Constant values
  BoreholeResistanceLabel = 26,     // Borehole thermal resistance:
  FluidGround = 27,                 // Fluid/ground
  Internal = 28,                    // Internal
  FluidConductivity = 29,           // Thermal conductivity
  SpecificHeatCapacity = 30,        // Specific heat capacity
  Density = 31,                     // Density
  Viscosity = 32,                   // Viscosity
  FreezingPoint = 33,               // Freezing point
  AnnualEnergyAndProfile = 34,      // Annual energy and monthly profile
  MonthlyEnergyValues = 35,         // Monthly energy values
  Heat = 36,                        // Heat
  Cool = 37,                        // Cool
  Ground = 38,                      // Ground
  Annual = 39,                      // Annual
  Spf = 40,                         // SPF
  January = 41,                     // January
  February = 42,                    // February
  March = 43,                       // March
  April = 44,                       // April
  May = 45,                         // May
  June = 46,                        // June
  July = 47,                        // July
  August = 48,                      // August
  September = 49,                   // September
  October = 50,                     // October
  November = 51,                    // November
  December = 52,                    // December
  PeakHeat = 53,                    // Peak heat
  PeakCool = 54,                    // Peak cool
  Power = 55,                       // Power
  Duration = 56,                    // Duration
  SimulationPeriod = 57,            // Simulation period
  FirstMonthOfOperation = 58,       // First month of operation
  Years = 59,                       // Years
  MinMeanFluidTemperature = 60,     // Minimum mean fluid temperature:
  MaxMeanFluidTemperature = 61,     // Maximum mean fluid temperature:
  IncludePeakLoads = 62,            // Include peak loads
  Coaxial = 63,                     // Coaxial
  SingleU = 64,                     // Single-U
  DoubleU = 65,                     // Double-U
  TripleU = 66,                     // Triple-U
  OuterPipe = 67,                   // Outer pipe
  UPipe = 68,                       // U-pipe
  Warning = 69,                     // Warning
  Building = 70,                    // Building
  HeatExtractedFromGround = 71,     // Heat extracted from ground:
  Day = 72,                         // day
  DomesticHotWater = 73,            // Domestic Hot Water (DHW)
  Dhw = 74,                         // DHW
  MaxLandArea = 75,                 // Max land area
  BoreholeSpacing = 76,             // Borehole spacing
  BoreholeDepth = 77,               // Borehole depth
  MaxBoreholes = 78,                // Max no boreholes
  Optimize = 79,                    // Optimize
  AnalysisInProgress = 80,          // Analysis in progress
  SolutionsFound = 81,              // Solutions found:
  AutomaticGridStep = 82,           // Automatic grid step
  GridStep = 83,                    // Grid step
  RoundOffValues = 84,              // Round off values
  ListCasesWithWarnings = 85,       // Also list cases with warnings
  Optimization = 86,                // Optimization
  OptSpacing = 87,                  // Spacing
  Stop = 88,                        // Stop
  AnalysisStarted = 89,             // Analysis started
  DetailedAnalysisInProgress = 90,  // Detailed analysis in progress
  ChosenForDetailedAnalysis = 91,   // Chosen for detailed analysis
  BestConfigs = 92,                 // Best configs:
  CasesTried = 93,                  // cases tried
  Stopped = 94,                     // stopped
  TimeLabel = 95,                   // time:
  DoubleClickForDetails = 96,       // Double click on row for details
  DetailedAnalysis = 97,            // Detailed analysis
  OptConfig = 98,                   // Config
  BoreholeCount = 99,               // No bh
  OptType = 100,                    // Type
  TotalLength = 101,                // Total length
  LandArea = 102,                   // Land area
  Length = 103,                     // Length
  Width = 104,                      // Width
  Comments = 105,                   // Comments
  Cost = 106,                       // Cost
  WithoutDhw = 107,                 // (without DHW)
  Sum = 108,                        // Sum
  ForAllBoreholes = 109,            // for all boreholes
  PerBorehole = 110,                // per borehole
  SeriesFactor = 111,               // Series factor (1=parallell):
  CurrencyString = 112,             // Currency string
  FixInitialCost = 113,             // Fix initial cost
  Drilling = 114,                   // Drilling
  FixCostPerBorehole = 115,         // Fix cost per borehole
  CostPerUnitLength = 116,          // Cost per unit length
  OptionalSoilDrilling = 117,       // Optional soil drilling
  SoilDepth = 118,                  // Depth
  Ditch = 119,                      // Ditch
  Sort = 120,                       // Sort
  SortTotalLength = 121,            // Total length
  SortCost = 122,                   // Cost
  Direct = 123,                     // Direct
  ConvertValues = 124,              // Convert values
  End                               ///< one past the last entry (a new entry goes before it)
};

/// The entry `offset` places after `first`, for entries that follow one another
/// (the pipe types, the months, the series of a chart).
constexpr Text operator+(Text first, int offset) {
  return static_cast<Text>(static_cast<int>(first) + offset);
}
constexpr MenuText operator+(MenuText first, int offset) {
  return static_cast<MenuText>(static_cast<int>(first) + offset);
}
constexpr InText operator+(InText first, int offset) {
  return static_cast<InText>(static_cast<int>(first) + offset);
}

}  // namespace jyx
