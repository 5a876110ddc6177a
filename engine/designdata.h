#pragma once
/// @file designdata.h
/// @brief The design data of one project: the design inputs (ground, borehole field,
/// heat exchanger, fluid, loads, simulation settings) as one value type `TDesign`, and
/// beside it the results of a run, its hourly series, the run flags and the paths.
/// The run values derived from the inputs live in runvalues.h.
///
/// Values are stored as 32-bit floats where the program stores them; calculations run
/// in long double and are rounded to float where they are stored. Scalars are SI,
/// except the monthly energies and peak powers, which stay in display units (MWh or
/// million Btu, kW or kBtu/h).

#include <algorithm>
#include <array>
#include <cassert>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <new>
#include <string>
#include <string_view>
#include <vector>

#include "engine/units.h"

namespace jyx {

/// Fixed-size array indexed from Lo to Hi inclusive, like the Pascal-style tables
/// the calculations are written against.
template <typename T, int Lo, int Hi>
struct TRangeArray {
  static constexpr int low = Lo;
  static constexpr int high = Hi;
  static constexpr int size = Hi - Lo + 1;
  std::array<T, size> a{};

  T& operator[](int i) {
    assert(i >= Lo && i <= Hi);
    return a[static_cast<std::size_t>(i - Lo)];
  }
  const T& operator[](int i) const {
    assert(i >= Lo && i <= Hi);
    return a[static_cast<std::size_t>(i - Lo)];
  }
  void fill(const T& v) { a.fill(v); }
  T* data() { return a.data(); }
  const T* data() const { return a.data(); }
  bool operator==(const TRangeArray&) const = default;
};

/// 12 values, index 1 (January) to 12 (December).
using TMonthArray = TRangeArray<float, 1, 12>;

/// Zeroed memory for the large hour series in whole 2 MiB pages that the system may back
/// by huge pages (a first run that fills a hundred years then faults in two pages instead
/// of some 860 small ones); throws std::bad_alloc. Defined with the hourly simulation.
void* MapHourStorage(std::size_t bytes);
void UnmapHourStorage(void* p, std::size_t bytes) noexcept;

/// Hours of up to 100 years of 8760 hours, index 0..876000; lives on the heap.
class THourArray {
 public:
  static constexpr int high = 876000;
  static constexpr std::size_t count = static_cast<std::size_t>(high) + 1;

  // The storage is zeroed pages that cost nothing until first written, so a design with
  // all its hour arrays is cheap to create while most of them stay unused.
  THourArray() : v_(Allocate()) {}
  // A copy writes the hours up to the last one that holds a value (any bit set): the fresh
  // storage already holds the zeros after it, and its pages stay untouched.
  THourArray(const THourArray& o) : v_(Allocate()) {
    std::memcpy(v_.get(), o.v_.get(), o.usedHours() * sizeof(float));
  }
  THourArray& operator=(const THourArray& o) {
    if (this != &o) std::memcpy(v_.get(), o.v_.get(), count * sizeof(float));
    return *this;
  }
  THourArray(THourArray&&) noexcept = default;
  THourArray& operator=(THourArray&&) noexcept = default;

  float& operator[](int i) {
    assert(i >= 0 && i <= high);
    return v_[static_cast<std::size_t>(i)];
  }
  const float& operator[](int i) const {
    assert(i >= 0 && i <= high);
    return v_[static_cast<std::size_t>(i)];
  }
  float* data() { return v_.get(); }
  const float* data() const { return v_.get(); }
  void fill(float x) { std::fill(v_.get(), v_.get() + count, x); }
  /// The hours 0 .. n - 1 up to the last one whose bits are not all zero (0: none).
  std::size_t usedHours() const {
    const float* p = v_.get();
    std::size_t n = count;
    std::uint32_t bits = 0;
    for (; n > 0; --n) {
      std::memcpy(&bits, p + n - 1, sizeof bits);
      if (bits != 0) break;
    }
    return n;
  }

 private:
  struct Free {
    void operator()(float* p) const { UnmapHourStorage(p, count * sizeof(float)); }
  };
  static std::unique_ptr<float[], Free> Allocate() {
    return std::unique_ptr<float[], Free>(
        static_cast<float*>(MapHourStorage(count * sizeof(float))));
  }
  std::unique_ptr<float[], Free> v_;
};

/// Marks a missing hour in the load-file arrays; anything below kMissingBelow is missing.
inline constexpr float kMissingHour = -1e30f;
inline constexpr float kMissingBelow = -1e25f;

/// Seasonal performance factor that stands for direct use (no heat pump).
inline constexpr float kDirectSPF = 99999.0f;

struct TMemoLine {
  std::string TextLine;
};

// The initialisers of the design inputs are the values of a new project; SetDefaultInput
// puts exactly these back (a test holds the two together).

struct TGroundProps {
  float ThermCondGround = 3.5f;      // W/(m·K)
  float HeatCap = 2160000.0f;        // J/(m³·K), volumetric
  float InitGroundSurfTemp = 8.0f;   // °C
  float GeothermalHeatFlux = 0.06f;  // W/m²
  bool operator==(const TGroundProps&) const = default;
};

/// The heat exchanger types of TBoreholeDesign::PipeType, in the order of the borehole
/// dialog's list.
inline constexpr std::array<std::string_view, 4> kPipeTypes = {"COAXIAL", "SINGLE-U", "DOUBLE-U",
                                                               "TRIPLE-U"};

/// @brief The pipe type at index (0..3) of kPipeTypes; empty outside.
inline std::string PipeTypeText(int index) {
  return index >= 0 && index < static_cast<int>(kPipeTypes.size())
             ? std::string(kPipeTypes[static_cast<std::size_t>(index)])
             : std::string();
}

/// @brief The index of a pipe type in kPipeTypes; -1 for any other text.
inline int PipeTypeIndex(std::string_view type) {
  for (std::size_t i = 0; i < kPipeTypes.size(); ++i)
    if (kPipeTypes[i] == type) return static_cast<int>(i);
  return -1;
}

struct TBoreholeDesign {
  std::int32_t RecNum = 0;  // configuration = record of the database
  std::string ConfigName = "Single vertical borehole";
  std::int32_t NumBoreholes = 0;      // of the selected configuration
  float BHDepth = 110.0f;             // m
  float B = 10.0f;                    // m, spacing
  float BoreholeDiam = 0.11f;         // m
  std::string PipeType = "SINGLE-U";  // COAXIAL, SINGLE-U, DOUBLE-U, TRIPLE-U
  float FlowPerBorehole = 0.0f;       // m³/s
  float PipeDiam = 0.05f;             // m, coaxial inner pipe outer diameter
  float PipeThick = 0.0046f;          // m
  float PipeThCond = 0.22f;           // W/(m·K)
  float LinOutDiam = 0.1f;            // m, coaxial outer pipe outer diameter
  float LinThick = 0.004f;            // m
  float LinThCond = 0.4f;             // W/(m·K)
  float UPipeDiam = 0.032f;           // m
  float UPipeThick = 0.003f;          // m
  float UPipeThCond = 0.42f;          // W/(m·K)
  float UPipeShankSpace = 0.07f;      // m
  float ThermCondFill = 0.6f;         // W/(m·K)
  float mc = 0.0f;                    // (m·K)/W, contact resistance
  bool calculate_borehole_resistance = true;
  std::int32_t multipoles = 10;
  float bore_rb = 0.05919f;    // (m·K)/W, Rb in use
  float bore_ra = 0.1678f;     // (m·K)/W, Ra in use
  float bore_rb_const = 0.1f;  // (m·K)/W, given Rb
  float bore_ra_const = 0.5f;  // (m·K)/W, given Ra
  bool internal_heat_transfer = true;

  bool operator==(const TBoreholeDesign&) const = default;
};

/// @brief The flow per borehole (display units, as held) of a flow given for the whole
/// field: volFlow (display units) / numBoreholes × min(factor, numBoreholes).
inline float SystemFlowPerBorehole(double volFlow, std::int32_t factor, std::int32_t numBoreholes) {
  return StoredFloat(units::ToHeldScale(units::Quantity::Flow, volFlow) / numBoreholes *
                     std::min(factor, numBoreholes));
}

struct TFluidProps {
  float hc_thermcond = 0.48f;  // W/(m·K)
  float hc_heatcap = 3795.0f;  // J/(kg·K)
  float hc_dens = 1052.0f;     // kg/m³
  float hc_visc = 0.0052f;     // kg/(m·s)
  float hc_freeze = -14.0f;    // °C
  bool operator==(const TFluidProps&) const = default;
};

struct TLoadDesign {
  bool baseloadenergy_mode = false;  // false: annual energies with factors; true: monthly energies
  float annual_heat_load = 16.2f;    // MWh (display units)
  float annual_cool_load = 0.0f;     // MWh
  float AnnualDHW = 5.0f;            // MWh
  float SPF_Heat = 3.0f;
  float SPF_Cool = 3.0f;
  float SPF_DHW = 3.0f;
  // Share of the annual heating energy, January first; they sum to 1.
  TMonthArray MonthlyHeatFactor = {
      {{0.155f, 0.148f, 0.125f, 0.099f, 0.064f, 0.0f, 0.0f, 0.0f, 0.061f, 0.087f, 0.117f, 0.144f}}};
  TMonthArray MonthlyCoolFactor{};
  // annual_heat_load · MonthlyHeatFactor, display units
  TMonthArray MonthlyHeatLoad = {
      {{2.51100016f, 2.39760017f, 2.0250001f, 1.60380006f, 1.03680015f, 0.0f, 0.0f, 0.0f,
        0.988200068f, 1.40939999f, 1.89540005f, 2.33279991f}}};
  TMonthArray MonthlyCoolLoad{};  // display units
  // Net extraction, display units: MonthlyHeatLoad · (SPF_Heat - 1) / SPF_Heat plus a
  // twelfth of AnnualDHW · (SPF_DHW - 1) / SPF_DHW (NetGroundLoadsFromAnnual).
  TMonthArray MonthlyGroundLoad = {
      {{1.95177794f, 1.87617791f, 1.62777781f, 1.34697783f, 0.968977869f, 0.277777791f,
        0.277777791f, 0.277777791f, 0.936577857f, 1.21737778f, 1.54137778f, 1.83297777f}}};
  TMonthArray MonthlyHeatPeakLoad{};  // kW or kBtu/h
  TMonthArray MonthlyHeatDuration{};  // h
  TMonthArray MonthlyCoolPeakLoad{};  // kW or kBtu/h
  TMonthArray MonthlyCoolDuration{};  // h
  bool operator==(const TLoadDesign&) const = default;
};

/// How the hourly mode makes its load series (the hourly window's boxes and options,
/// stored with the project): from the monthly base and peak loads, and from the load files
/// of one option.
struct THourlyLoadSettings {
  bool UseInitialBase = true;       // "Make hourly loads from monthly base loads"
  bool UseInitialPeak = true;       // "Make hourly loads from monthly peak loads"
  bool ReadFiles = false;           // "Read file(s) with hourly values"
  bool UseAnnualVariation = false;  // the first year's values for every year
  std::int32_t FileOption = 0;      // 0 option A (net loads), 1 B (three files), 2 C; -1 none
  bool UseHeat = true;              // options B and C: the heating loads
  bool UseCool = true;              // the cooling loads
  bool UseDHW = false;              // the hot-water loads
  bool operator==(const THourlyLoadSettings&) const = default;
};

struct TSimSettings {
  std::int32_t max_number_of_cycles = 25;  // years
  std::int32_t start_month = 9;            // 1..12
  std::int32_t ShowResultsAfter = 0;       // years
  float tfluid_min_required = -5.0f;       // °C
  float tfluid_max_required = 15.0f;       // °C
  bool include_peak_load = true;
  float SecondsPerYear = 31536000.0f;  // s
  float MaxSpacing = 3.0f;             // m
  std::string HourlyFileA, HourlyFileHeat, HourlyFileCool, HourlyFileDHW, HourlyFileC, HourlyDir;
  THourlyLoadSettings hourly;
  bool operator==(const TSimSettings&) const = default;
};

/// The design inputs of one project: a plain value, cheap to copy (no hour arrays, no
/// run values, no results) and comparable. The optimisation and the field searches
/// copy it, one per case or worker.
struct TDesign {
  TGroundProps ground;
  TBoreholeDesign bh;
  TFluidProps fluid;
  TLoadDesign load;
  TSimSettings sim;
  bool operator==(const TDesign&) const = default;
};

/// Mean fluid temperature per simulated month, index 1..1215 (at most 1200 used).
using TMonthlyTfArray = TRangeArray<float, 1, 1215>;

/// Specific ground load of the 12 months, W/m; index 0 (no load) to 12.
using TMonthLoadArray = TRangeArray<float, 0, 12>;

/// The g-function response after 1, 2, ... simulated months at [0], [1], ..., (m·K)/W.
using TMonthlyGArray = TRangeArray<float, 0, TMonthlyTfArray::high - 1>;

/// The hourly loads of a project: what the load files hold (display units) and the load
/// series built from them and the design's loads (W). An input of an hourly run.
struct THourlyLoads {
  THourArray HourlyLoad;                           // W
  THourArray q_file, qh_file, qc_file, qdhw_file;  // display units
  std::int32_t q_file_count = 0, qh_file_count = 0, qc_file_count = 0, qdhw_file_count = 0;
  std::vector<std::string> LoadFileNotes;  // what the last read of the load files left out
  // The calendar the load files filled the hours by: the year of their first date (hour 1
  // is 00:00-01:00 on 1 January of it); 0 when they name no date (years of 8760 hours)
  std::int32_t LoadFileCalendarYear = 0;
};

/// What the hourly simulation computes for every hour.
struct THourlyResults {
  THourArray LoadPerMetre;  // W/m
  THourArray GMonthly;      // (m·K)/W
  THourArray HourlyTf;      // °C
};

/// A value made (value-initialised) on first use, copied with its owner and moved without
/// a copy: for the hour series, which a project without an hourly run never maps.
template <class T>
class TLazyValue {
 public:
  TLazyValue() = default;
  TLazyValue(const TLazyValue& o) : p_(o.p_ ? std::make_unique<T>(*o.p_) : nullptr) {}
  TLazyValue& operator=(const TLazyValue& o) {
    if (this != &o) p_ = o.p_ ? std::make_unique<T>(*o.p_) : nullptr;
    return *this;
  }
  TLazyValue(TLazyValue&&) noexcept = default;
  TLazyValue& operator=(TLazyValue&&) noexcept = default;

  /// The value, made on first use.
  T& get() {
    if (!p_) p_ = std::make_unique<T>();
    return *p_;
  }
  /// The value, or null while nothing has needed it.
  const T* ifAny() const { return p_.get(); }
  /// Takes the value out (null when there is none).
  std::unique_ptr<T> take() { return std::move(p_); }
  /// Puts a value in, in place of any.
  void put(std::unique_ptr<T> p) { p_ = std::move(p); }

 private:
  std::unique_ptr<T> p_;
};

/// The hourly loads of a project, made (all zero) on first use: a project without hourly
/// loads never maps their 17 MiB. A copy copies the loads.
using THourlyLoadStore = TLazyValue<THourlyLoads>;

/// The extremes of the last simulated year, found once by the run driver
/// (LastYearExtremesOf) and formatted by the report and the summaries.
struct TLastYearExtremes {
  /// One pass over the 12 months of the last year. Months count from the start of the
  /// run (12·(N-1) + 1 .. 12·N); 0 when no value beat the start values of ±1E6 °C.
  struct TPass {
    float Min = 1e6f, Max = -1e6f;  // °C
    std::int32_t MinMonth = 0, MaxMonth = 0;
    bool operator==(const TPass&) const = default;
  };
  /// The base temperatures, base minus the heating peak, base plus the cooling peak.
  std::array<TPass, 3> pass{};
  float MinCheck = 1000.0f;  // °C, the lowest of the three minima (freezing check)
  bool operator==(const TLastYearExtremes&) const = default;
};

struct TSimResults {
  TMonthlyTfArray MonthlyTf{};     // °C
  TMonthArray PeakHeatDT{};        // K
  TMonthArray PeakCoolDT{};        // K
  TMonthLoadArray LoadPerMetre{};  // W/m, the months of the monthly simulation
  TMonthlyGArray GMonthly{};       // (m·K)/W, the months of the monthly simulation
  std::int32_t BeginHour = 0, EndHour = 0;
  bool SimulationNotFinished = false;
  bool HourlyResultsReady = false;   // the hourly simulation filled HourlyTf,
                                     // LoadPerMetre, BeginHour, EndHour for this run
  float MinTf = 0.0f, MaxTf = 0.0f;  // °C
  std::int32_t MinTfMonth = 0, MaxTfMonth = 0;
  float MinTfCheck = 1000.0f;           // °C
  float TotalLength = 0.0f;             // m
  float TotalCost = 0.0f;               // currency
  TLastYearExtremes LastYear;           // the monthly passes of the last year
  std::int32_t my_min = 0, my_max = 0;  // months found by the depth search

  /// The hour series of the hourly simulation, created (all zero) on first use.
  THourlyResults& hours() { return hours_.get(); }
  /// The hour series, or null while no hourly run has needed them.
  const THourlyResults* hoursIfAny() const { return hours_.ifAny(); }
  /// Takes the hour series out (null when there is none), so that a work area that runs
  /// case after case keeps one buffer.
  std::unique_ptr<THourlyResults> takeHours() { return hours_.take(); }
  /// Puts an hour series in, in place of any.
  void putHours(std::unique_ptr<THourlyResults> h) { hours_.put(std::move(h)); }

 private:
  TLazyValue<THourlyResults> hours_;  // copied with the results
};

/// @brief The flags and messages of one run, set by the run and read from its result (the
/// report, the optimisation, the solve commands); every run starts from empty ones.
struct TRunFlags {
  std::uint8_t SolveMode = 0;   // 1 mean fluid temperatures, 2 required length
  bool SolveCancelled = false;  // the user's Stop, or No to a question of the run
  bool SolveError = false;
  bool CaseWarning = false;
  std::string FirstSolverMessage;
  std::string SolveErrorMessage;         // the message of the failure that set SolveError (report)
  std::vector<std::string> RunWarnings;  // what a finished run found wrong with its result
                                         // (report, warning window)
  std::vector<std::string> RunNotes;     // the lines of RunWarnings that are notes only
                                         // (peaks below the mean): no warning of the run
  bool ResistancesComputed = false;
  bool SearchSolutionFound = false;
  bool MinAccuracyOK = false;
  bool HeatSolutionOK = false;
  bool FSIsSet = false;
  float DepthBeyondRange = 0;  // m, the depth the limits need when the search found it deeper
                               // than the deepest a run takes (0: not so)
};

struct TProjectPaths {
  std::string ProjectFileName = "UNTITLED.DAT";
  TRangeArray<TMemoLine, 1, 5> MemoNotes{};
  TRangeArray<std::int32_t, 1, 11> PickListRow{};  // -1 = none
  std::string WorkDir;                             // data folder, with trailing separator
  std::string StartDir;
  std::string UserDataDir;
  std::string DirStatusText;
  std::string ListSeparator = ";";
  std::string CsvSeparator = ";";
  std::string ReportPath;  // the report last written whole; empty after a failed writing

  TProjectPaths() { PickListRow.fill(-1); }
};

}  // namespace jyx
