#pragma once
/// @file optimisation.h
/// @brief The optimisation of configuration and spacing: for every configuration of a
/// range that fits the land, the required depth at a grid of spacings, the cases that
/// meet the constraints listed with their depth, total length, land use and cost, and
/// the best case by total length or by cost. With the automatic grid step a second pass
/// re-examines the ten best configurations at one-unit spacing steps.
///
/// The search works on its own copy of the design; it talks to the program only through
/// OptimisationSink (rows, progress, cancel, trace, messages).
///
/// The studies (this folder) make more of the engine's runs, without Qt and without the
/// document: the design report (designreport.h: formats a run's result and the design;
/// the caller of the run writes it), the cost of a field (costs.h), this optimisation (on
/// constraints of its own, OptConstraints, and the design, options, environment and hourly
/// loads it is handed, OptInput; its cases on every core through the pool of casepool.h),
/// irregular borehole fields (irregularfield.h) and the load calculator (loadcalc.h).

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "engine/runcontext.h"
#include "engine/textids.h"

namespace jyx {

/// What the search may use and accept, in the display units of the run options, and where
/// it starts from. Defaults are the optimisation window's default constraints (land 30 x 20,
/// depth 50 .. 300, spacing 5 .. 100, at most 2000 boreholes, step 2, automatic grid step).
struct OptConstraints {
  // The land and the ranges tried, display length unit (spacings whole).
  double landWidth = 30;   ///< 1 .. 9999
  double landHeight = 20;  ///< 1 .. 9999
  double minDepth = 50;    ///< depths listed: minDepth .. maxDepth, each 1 .. 9999
  double maxDepth = 300;
  std::int32_t minSpacing = 5;  ///< spacings tried: minSpacing .. maxSpacing
  std::int32_t maxSpacing = 100;
  std::int32_t minConfig = 0;  ///< configurations tried (database records)
  std::int32_t maxConfig = 0;
  std::int32_t minBoreholes = 1;  ///< boreholes of a case accepted
  std::int32_t maxBoreholes = 2000;
  // The switches of the search and of the list.
  bool automaticStep = true;      ///< grid step from the land, then the detailed pass
  std::int32_t step = 2;          ///< grid step without automaticStep, 1 .. 999
  bool roundOff = false;          ///< list values rounded to whole numbers
  bool listWithWarnings = false;  ///< also list cases with warnings
  bool sortByCost = false;        ///< best case and order by cost; else by total length
  // Where the search starts from.
  double startSpacing = 10;  ///< the spacing of the design (borehole dialog), display units
  double startDepth = 110;   ///< the depth the first search starts from, display units
  /// The flow of the design: per borehole (kept for every case), or for the whole field,
  /// split over each configuration's boreholes (see SystemFlowPerBorehole).
  bool flowPerBorehole = true;
  double volFlow = 2.0;            ///< display units
  std::int32_t volFlowFactor = 1;  ///< series factor; 0 keeps the design's flow
};

/// Column indices of a result row.
enum OptColumn : int {
  kOptConfig = 0,
  kOptNumBh = 1,
  kOptType = 2,
  kOptSpacing = 3,
  kOptDepth = 4,
  kOptTotalLength = 5,
  kOptLandArea = 6,
  kOptLength = 7,
  kOptWidth = 8,
  kOptComments = 9,
  kOptCost = 10,
};
inline constexpr int kOptColumns = 11;

/// One listed case. Lengths and the area are in the display units of its search, the cost
/// in the currency of its search; the list, its order, the exports and a double click read
/// these fields, each column writing its own as the column table says.
struct OptRow {
  std::int32_t config = 0;  ///< the configuration (database record)
  std::int32_t numbh = 1;   ///< boreholes (1 for configuration 0)
  std::string type;         ///< the configuration's name after its ":", blanks removed
  float spacing = 0;        ///< whole number; not listed for configuration 0
  float depth = 0;
  float totalLength = 0;
  double landArea = 1;  ///< the grid's area (a single row: its length times one)
  double length = 1;    ///< the long side of the grid
  double width = 1;     ///< the short side of the grid (1 for a single row)
  float cost = 0;
  bool warning = false;  ///< the case ran with a warning (then the comment is its message)
  std::string comment;
  bool rounded = false;  ///< listed as whole numbers ("Round off values")

  friend bool operator==(const OptRow&, const OptRow&) = default;
};

/// How a column writes its field.
enum class OptFormat : std::uint8_t {
  Whole,           ///< a whole number (half to even)
  Text,            ///< the field's own text
  Number,          ///< the list's number: width 7, five digits (whole when rounded)
  Spacing,         ///< Number without its blanks; empty for configuration 0
  WholeFrom10000,  ///< a whole number from 10000 on, else Number
};

/// The unit a column's caption names.
enum class OptUnit : std::uint8_t { None, Length, Area, Currency };

/// One column of the result list: its caption with its unit, its place in the list, the
/// workbook and the printout, and how it writes its field.
struct OptListColumn {
  InText caption;
  OptUnit unit;
  int width;          ///< list width in pixels; 0: 8 per character of the caption
  bool rightAligned;  ///< in the list
  double sheetWidth;  ///< workbook column width (characters)
  bool sheetCentred;  ///< workbook cells centred
  OptFormat format;
  double (*number)(const OptRow&);            ///< the field of a number column
  const std::string& (*text)(const OptRow&);  ///< the field of a text column
};

inline constexpr OptListColumn kOptColumnTable[kOptColumns] = {
    {InText::OptConfig, OptUnit::None, 50, true, 10, true, OptFormat::Whole,
     [](const OptRow& r) { return static_cast<double>(r.config); }, nullptr},
    {InText::BoreholeCount, OptUnit::None, 50, true, 10, true, OptFormat::Whole,
     [](const OptRow& r) { return static_cast<double>(r.numbh); }, nullptr},
    {InText::OptType, OptUnit::None, 130, false, 25, false, OptFormat::Text, nullptr,
     [](const OptRow& r) -> const std::string& { return r.type; }},
    {InText::OptSpacing, OptUnit::Length, 0, true, 10, true, OptFormat::Spacing,
     [](const OptRow& r) { return static_cast<double>(r.spacing); }, nullptr},
    {InText::Depth, OptUnit::Length, 70, true, 10, true, OptFormat::Number,
     [](const OptRow& r) { return static_cast<double>(r.depth); }, nullptr},
    {InText::TotalLength, OptUnit::Length, 90, true, 15, true, OptFormat::WholeFrom10000,
     [](const OptRow& r) { return static_cast<double>(r.totalLength); }, nullptr},
    {InText::LandArea, OptUnit::Area, 90, true, 15, true, OptFormat::WholeFrom10000,
     [](const OptRow& r) { return r.landArea; }, nullptr},
    {InText::Length, OptUnit::Length, 70, true, 10, true, OptFormat::Number,
     [](const OptRow& r) { return r.length; }, nullptr},
    {InText::Width, OptUnit::Length, 70, true, 10, true, OptFormat::Number,
     [](const OptRow& r) { return r.width; }, nullptr},
    {InText::Comments, OptUnit::None, 200, false, 20, false, OptFormat::Text, nullptr,
     [](const OptRow& r) -> const std::string& { return r.comment; }},
    {InText::Cost, OptUnit::Currency, 70, false, 15, false, OptFormat::Whole,
     [](const OptRow& r) { return static_cast<double>(r.cost); }, nullptr},
};

/// What the rows of one search were made in: the unit system and the unit labels of the
/// search and the currency of its costs. The captions name them; a double click converts
/// the row's lengths from them into the units now.
struct OptRowUnits {
  bool english = false;
  std::string length = "m";  ///< the length unit label
  std::string area = "m²";   ///< the area unit label
  std::string currency = "EUR";
};

/// @brief The caption of a column: its text in the language now, with the unit of the rows
/// in brackets (" [m]").
std::string OptCaption(int column, const TTextTables& text, const OptRowUnits& units);

/// @brief The captions of all columns.
std::vector<std::string> OptCaptions(const TTextTables& text, const OptRowUnits& units);

/// @brief The text a column lists for a row.
std::string OptCellText(const OptRow& row, int column);

/// @brief The number a column lists for a row, exactly as its text reads; false for a text
/// column and for the spacing of configuration 0 (listed empty).
bool OptCellNumber(const OptRow& row, int column, double& value);

/// The progress display of a running search.
struct OptProgress {
  int configPercent = 0;
  int spacingPercent = 0;
  std::string caseText;       ///< "Analysis in progress [n]"
  std::string solutionsText;  ///< warning-free listed cases
  std::string spacingText;    ///< "12 m"
  std::string configText;     ///< "5/797   "3x2""
  std::string phaseText;      ///< set when the phase changes (e.g. detailed analysis)
  std::string configsText;    ///< "Best configs: 12 14 ..." once chosen
};

/// What the program offers a running search. Every method has a harmless default.
class OptimisationSink {
 public:
  virtual ~OptimisationSink() = default;
  /// The list changed (a row was added or the rows were ordered); best is the index of
  /// the best row in rows, -1 when none.
  virtual void rowsChanged(const std::vector<OptRow>& /*rows*/, int /*best*/) {}
  virtual void progress(const OptProgress& /*p*/) {}
  /// Lets the program's events run; true asks the search to stop.
  virtual bool cancelRequested() { return false; }
  virtual void trace(const std::string& /*line*/) {}
  /// An information box (e.g. "Spacing not ok").
  virtual void inform(const std::string& /*text*/) {}
};

/// The outcome of a search.
struct OptResult {
  std::string error;            ///< constraints refused (nothing was run); else empty
  std::int32_t casesTried = 0;  ///< iterations of the spacing loop over both passes
  std::int32_t solutions = 0;   ///< warning-free listed cases
  /// Cases within the depth range left out for a warning ("Also list cases with warnings"
  /// not ticked); a case stopped by the user is not counted.
  std::int32_t leftOutForWarnings = 0;
  std::vector<OptRow> rows;                 ///< the list, in its final order
  int best = -1;                            ///< index into rows of the best case; -1: none
  std::vector<std::int32_t> detailConfigs;  ///< configurations chosen for the detailed pass
  bool stopped = false;                     ///< stopped by the user or by "Spacing not ok"
  /// Workers that ran the cases (1: one after the other on the calling thread: asked for,
  /// or a search too short for more).
  std::int32_t workers = 1;
  /// Runs of cases on the search's thread and on its workers, those whose outcome the search
  /// did not use included (cases run ahead that it never came to, or on other values).
  std::int64_t casesRun = 0;
  std::string endText;  ///< "<n> cases tried"
};

/// @brief Why a search lists nothing although it found depths: how many cases were left
/// out for a warning and the box that lists them. Empty when a row is listed or no case
/// was left out.
std::string NothingListedText(const OptResult& r, const TTextTables& text);

/// @brief Why a search that lists cases chooses none as best: every listed case has a
/// warning (listed with "Also list cases with warnings"), and a case with a warning is
/// never the best. Empty when a best case is chosen or nothing is listed.
std::string NoBestCaseText(const OptResult& r);

/// @brief The pass-1 grid step of the automatic grid step: Round(0.1 × short side),
/// half to even, within 5 .. 10 (SI) or 16 .. 33 (English units).
std::int32_t AutomaticGridStep(double shortSide, bool english);

/// @brief Checks the constraints against the database: the message of the first fault,
/// or empty. Step 1 .. 999 (when not automatic), spacings at least 1, configurations
/// within 0 .. GfuncLastRec.
std::string CheckOptConstraints(const OptConstraints& c, const TGfuncDatabase& gf);

/// @brief The list order: -1, 0 or 1 comparing rows a and b by column (0 and 2 by
/// configuration number, 9 as text without regard to case, others by the numbers they
/// list, the empty spacing of configuration 0 as 0).
int CompareOptRows(const OptRow& a, const OptRow& b, int column);

/// @brief Orders rows by column, ascending; equal rows keep their order.
void SortOptRows(std::vector<OptRow>& rows, int column);

/// @brief The text export of the list: the captions joined by "; ", then one line per row
/// (the first 20 when only20, never more than there are) with each cell of a captioned
/// column followed by "; ",
/// lines ended by CR LF.
std::string OptRowsText(const std::vector<std::string>& captions, const std::vector<OptRow>& rows,
                        bool only20);

/// @brief The workers the program and jyxrun search on: requested, or one per usable CPU
/// (UsableCpus) for 0, but never more than those CPUs (at least 1). A worker beyond them
/// gains nothing: it waits for a CPU, with a work area and engine caches of its own.
int OptWorkers(int requested);

/// @brief What a search reads: the design (whose input has been transferred, e.g. by
/// GetInput), its run options, the environment (database, texts, labels) and, for an hourly
/// search, the hourly loads.
struct OptInput {
  const TDesign& design;
  const TRunOptions& opt;
  TRunEnvironment env;
  const THourlyLoads* loads = nullptr;  ///< the hourly loads (opt.SolveHours); null: none
};

/// @brief Checks what the search reads: an hourly search whose hours carry no load at all
/// finds nothing to design for (kNoHourlyLoadText). The message, or empty.
std::string CheckOptInput(const OptInput& in);

/// @brief Runs the search on in.design with its run options, in its environment. Nothing of
/// the input is changed. The required depth of each case comes from a quiet required-length
/// run (CaseRunner) on a design value and the case's own tables.
/// @param workers the cases run on this many workers (0: one per core; 1: one after the
/// other on the calling thread), once the search shows it is long enough for them; taken as
/// given (OptWorkers picks the program's). The rows, their
/// order, the best case, the counts and every call of the sink (on the calling thread) are the same
/// for any number; a stop leaves the rows of the cases that ended before it. Constraints
/// or input refused (CheckOptConstraints, CheckOptInput) run nothing: the result's error
/// says why.
OptResult RunOptimisation(const OptInput& in, const OptConstraints& c, OptimisationSink& sink,
                          int workers = 0);

}  // namespace jyx
