#pragma once
/// @file irregularfield.h
/// @brief Irregular borehole fields: borehole coordinates read from a text file, the
/// interference factor F of a field (the mean mutual line-source response of its
/// boreholes after ten years) and its aspect ratio K, and the search for a regular
/// database configuration and spacing that give the same F.
///
/// Everything here takes explicit inputs and returns its results; laying out a
/// configuration never changes the design.

#include <atomic>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "engine/configgrids.h"
#include "engine/filereader.h"

namespace jyx {

inline constexpr int kMaxIrregularBoreholes = 1156;

/// @brief The ground as F needs it, in SI units.
struct IrregularGround {
  double lambda = 3.5;  // W/(m·K), thermal conductivity
  double C = 2.16e6;    // J/(m³·K), volumetric heat capacity
};

/// @brief One configuration of the g-function database as the search needs it.
struct IrregularConfig {
  int recNum = 0;
  std::string name;   // the record's name, e.g. "12:4x3, rectangle"
  int boreholes = 0;  // the record's number of boreholes
};

/// @brief Width, depth and aspect ratio of a set of boreholes.
struct FieldExtent {
  float dx = 0;  // m
  float dy = 0;  // m
  float K = 0;   // the smaller of dx/dy and dy/dx; 0 when dy < 0.001 m
};
FieldExtent ExtentOf(const std::vector<BoreholePos>& bh);

/// @brief Exponential integral E1(u), u > 0, by the rational approximations 5.1.53
/// (u <= 1) and 5.1.56 (u > 1) of Abramowitz and Stegun.
double ApproxE1(double u);

/// @brief Interference factor of a field after ten years. zeroDistance is set (and F
/// is -1) when two boreholes stand at the same place. A field of fewer than two
/// boreholes has no pairs: F is 0.
struct InterferenceResult {
  double F = 0;
  bool zeroDistance = false;
};
InterferenceResult InterferenceF(const std::vector<BoreholePos>& bh, const IrregularGround& g);

/// @brief Coordinate file formats: the external borehole-field program's raw list (a
/// line of three numbers, then x y z per borehole) and plain "x y" lines.
enum class CoordFormat { Qyv = 0, XY = 1 };

/// @brief A coordinate file read. On failure `ok` is false and `memoLine` or
/// `message` (an information box) says why; the values are then not to be used.
/// Largest coordinate file read (1156 boreholes take a few tens of kilobytes).
inline constexpr std::size_t kMaxCoordFileBytes = 4u << 20;
/// Largest coordinate (m): projected grid coordinates stay within 10 000 km.
inline constexpr double kMaxCoordinate = 1e7;
/// Largest extent of a borehole field in x and in y (m).
inline constexpr double kMaxFieldSpan = 1e5;

struct CoordFileResult {
  bool ok = false;
  bool notFound = false;
  FileError fault;       // a file or a line refused (memoLine is its message)
  std::string memoLine;  // a failure reported in the window's text
  std::string message;   // a failure reported in a message box
  std::vector<BoreholePos> bh;
  FieldExtent extent;
};

/// @brief Reads a coordinate file: stops at its end or at the first empty line; more
/// than kMaxIrregularBoreholes boreholes, or a line that does not hold the numbers its
/// format needs, make the reading fail. Fewer than two boreholes fail too, and so do a
/// file larger than kMaxCoordFileBytes, a coordinate beyond kMaxCoordinate and a field
/// that spans more than kMaxFieldSpan (the line and the value are named).
CoordFileResult ReadCoordinateFile(const std::string& path, CoordFormat format);

/// @brief A configuration laid out at spacing B with its F. `laidOut` is false when
/// the configuration's name cannot be read as a grid (nothing laid out).
struct ConfigLayout {
  bool laidOut = false;
  std::vector<BoreholePos> bh;
  FieldExtent extent;
  InterferenceResult f;
};
ConfigLayout LayoutConfig(const IrregularConfig& cfg, float B, const IrregularGround& g);

/// @brief The secant search for the spacing at which a configuration's F equals
/// targetF. status 0: no solution; 1: the slope vanished where F already matched;
/// 2: the step became small; 3: F matched; 4: both.
struct SpacingSearch {
  float B = 0;
  int iterations = 0;
  int status = 0;
  std::vector<std::pair<float, double>> trace;  // every spacing tried with its F
};
SpacingSearch SecantFindSpacing(const IrregularConfig& cfg, double targetF,
                                const IrregularGround& g);

/// @brief One row of a search result: configuration, spacing, F, iteration count and
/// the layout's extent.
struct SpacingRow {
  IrregularConfig cfg;
  SpacingSearch search;
  double F = 0;
  FieldExtent extent;
};

/// @brief "Find all regular solutions": every configuration of the database except 0
/// whose borehole count lies within N ± plusMinus, searched for the spacing of F =
/// fileF. Rows in configuration order, only those with a solution; best is the index
/// (into rows) of the row whose K is closest to fileK (at most 1 apart; a later row
/// wins a tie), or -1. Works on `threads` threads (0: one per CPU the process may use, UsableCpus);
/// the results do not depend on the thread count. progress(done, total) is called on the calling
/// thread only and returns false to stop; a stopped search sets `stopped` and
/// returns no rows.
struct FindAllResult {
  std::vector<SpacingRow> rows;
  int best = -1;
  int tried = 0;
  bool stopped = false;
};
FindAllResult FindAllRegular(const std::vector<IrregularConfig>& db, int n, int plusMinus,
                             double fileF, float fileK, const IrregularGround& g, int threads = 0,
                             const std::function<bool(int, int)>& progress = {});

/// @brief Whether a configuration and spacing may go to the borehole dialog at depth
/// `depth` (same unit as the spacing): TooSmall (output text 106) when the spacing is
/// below 0.02 x depth, TooLarge (107) when above 0.5 x depth; configuration 0 always
/// goes.
enum class ExportCheck { Ok, TooSmall, TooLarge };
ExportCheck CheckExportSpacing(int config, double space, double depth);

/// @brief The start of a row of the window's tables: the configuration number and the
/// first 21 characters of its trimmed name in 26 characters.
std::string RowPrefix(int recNum, const std::string& name);

}  // namespace jyx
