#pragma once
/// @file bhlist.h
/// @brief The borehole list of the layout editor: numbering and counting of the drill
/// lines, the list update with its direction, tilt and minimum-length rules and the
/// transform into the origo frame, the raw borehole list and its import, the import of
/// coordinate lists, and the field of the current design configuration ("Get current").

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "engine/configgrids.h"
#include "layout/model/bhgeometry.h"
#include "layout/model/drawing.h"
#include "layout/model/layoutframe.h"

namespace jyx {
struct TGfuncDatabase;
}

namespace jyx::layout {

/// @brief The message of the borehole limit.
inline constexpr const char* MaxBHMessage = "Max number of Bh (1156) is reached!";
inline constexpr const char* MinLengthMessage = "Some lengths have been set to minimum value.";

/// @brief Columns of the borehole grid.
enum BHColumn : int {
  ColBH = 0,
  ColLength,
  ColD,
  ColAlfa,
  ColBeta,
  ColX1,
  ColY1,
  ColX2,
  ColY2,
  ColDz,
  ColL,
  ColLabel,
  ColCount
};
inline constexpr std::array<const char*, ColCount> BHColumnHeaders = {
    "BH", "Length", "D", "alfa", "beta", "x1", "y1", "x2", "y2", "dz", "L(x,y)", "Label"};

/// @brief The borehole grid: row 0 the headers, rows 1 to 1156 one borehole each; every
/// cell is text, numbers with the user's decimal separator.
struct TBHGrid {
  TBHGrid();
  std::vector<std::array<std::string, ColCount>> cells;  // [row][column]
  std::string& at(int row, int col) { return cells[static_cast<std::size_t>(row)][col]; }
  const std::string& at(int row, int col) const {
    return cells[static_cast<std::size_t>(row)][col];
  }
  /// @brief Column col of rows 1 to 1156 := text ("Set length:", "Set D:").
  void setColumn(int col, const std::string& text);
};

/// @brief The editor's fields the list reads and writes.
struct TBHListSettings {
  std::int32_t EditBHStartNum = 1;  // "Start enumeration with:"
  bool CBRound = true;              // "Round values"
  bool CBTransform = false;         // "Transform"
  char DecimalSep = '.';            // the user's decimal separator
};

/// @brief Renumbers the labels on layer 4 from the start number and writes column 11.
void NumberLabels(TDrawing& d, TBHGrid& grid, const TBHListSettings& s);

/// @brief Rewrites one entry in the frame of the origo line (rotation by OrigoAngle about
/// (OrigoX1, OrigoY1)); alfa is reduced by the angle.
void TransformBH(const TLayoutFrame& f, TBHGeometry& g);

struct TListUpdateResult {
  bool ok = true;
  std::string Error;          // when not ok: the message (rows already written stay)
  bool LengthRaised = false;  // show MinLengthMessage
  std::string Edit2;          // the drawn length of borehole 1 for "Calc"
  std::string RawList;        // the raw borehole list for the export window
};

/// @brief The list update ("Export"): numbering, counting, direction, horizontal length,
/// minimum length, tilt, transform and the grid columns 3 to 11; fills list.BHCount.
TListUpdateResult UpdateBHList(TDrawing& d, TLayoutFrame& f, TBHGrid& grid, TBHList& list,
                               const TBHListSettings& s);

/// @brief Result of an import or of "Get current".
struct TImportResult {
  std::int32_t Rows = 0;      // drill lines in the drawing afterwards
  bool LimitReached = false;  // stopped at MaxBoreholes: show MaxBHMessage
  std::string Error;          // "line n: ..." naming the value that was refused
};

/// @brief Reads a raw borehole list (two lines per borehole: length, D, tilt; x, y,
/// direction; period as decimal separator) and adds its drill lines from the metres given
/// relative to the logical origin. Reads up to the end, an empty line or the limit
/// (LimitReached: the boreholes before it are added). A number that does not read or
/// does not fit a 32-bit float, a length that is not above 0, a negative D or a borehole
/// beyond the drawing's coordinates refuses the whole list (Error): nothing is added.
TImportResult ImportRawList(TDrawing& d, const TLayoutFrame& f, TBHGrid& grid,
                            const std::string& text, char sep);

/// @brief Why a length typed for "Set length:" or read from a drawing file cannot be
/// given to every borehole, by the rules of the raw-list import: a number (the user's
/// decimal separator) that fits a 32-bit float and is above 0 m.
/// @return the message, empty when the length is taken
std::string SetLengthProblem(const std::string& text, char sep);
/// @brief The same for "Set D:": a number that fits a 32-bit float and is not negative.
std::string SetDProblem(const std::string& text, char sep);

/// @brief Reads a coordinate list (one "x y" per line when xyLines, else groups of four
/// lines with y the second number of the second line and x that of the third) and adds a
/// vertical drill line for each, columns 1 and 2 := "100" and "5". Refuses the whole list
/// on a number that cannot be read or placed, as ImportRawList.
TImportResult ImportXYList(TDrawing& d, const TLayoutFrame& f, TBHGrid& grid,
                           const std::string& text, bool xyLines, char sep);

/// @brief What "Get current" needs of the design.
struct TCurrentField {
  std::int32_t RecNum = 0;             // configuration number
  bool InDatabase = false;             // the database holds record RecNum
  std::string ConfigName;              // its name, for example "12:4x3, rectangle"
  std::int32_t NumberOfBoreholes = 0;  // its borehole count
  float B = 5;                         // m, spacing
  float BHDepth = 100;                 // m, design depth
};
/// @brief The field of configuration recNum of the loaded database.
TCurrentField CurrentFieldOf(const TGfuncDatabase& db, std::int32_t recNum, float B, float BHDepth);

enum class GetCurrentStatus { Drawn, NotInDatabase, NameUnreadable, LimitReached, OutOfRange };
struct TGetCurrentResult {
  GetCurrentStatus Status = GetCurrentStatus::Drawn;
  std::int32_t Drawn = 0;  // boreholes drawn
  std::string Message;     // what to tell the user (empty when all went well)
};
/// @brief Removes every object and draws the vertical drill lines of the configuration in
/// the order of its family; column 1 of every row := the depth. A configuration that is not
/// in the database, whose name does not give its grid, that has more than MaxBoreholes
/// boreholes or a borehole beyond 32-bit logical coordinates is refused whole: the drawing
/// stays as it was and Message says why. Numbers above 797 draw nothing.
TGetCurrentResult GetCurrent(TDrawing& d, const TLayoutFrame& f, TBHGrid& grid,
                             const TCurrentField& field, char sep);

/// @brief "Number of BH: " followed by n.
std::string NumberOfBHText(std::int32_t n);

}  // namespace jyx::layout
