#pragma once
/// @file layoutdocument.h
/// @brief Everything the layout editor keeps for its drawing: the drawing, the metre frame,
/// the tool styles, the borehole grid and list, the editor's fields, the placemark site
/// stored with the drawing, the drawing's own saved flag and file name; with the start
/// state, and the exchange with the drawing file's application block.
///
/// The layout model (this folder) has no Qt Widgets: the field in metres, the drawing, the
/// borehole list, the drawing file, the pressure drop, geodesic bearings and placemark files
/// and the external borehole-field program's input text. layout/scene draws it on Qt's
/// graphics view (items, the view and its tools, file commands, the export window);
/// layout/windows holds the windows: "BH map", "Pressure", "GPS coordinates" and
/// "Export to qyv".

#include <optional>
#include <string>
#include <vector>

#include "layout/model/bhlist.h"
#include "layout/model/drawing.h"
#include "layout/model/drawingfile.h"
#include "layout/model/layoutframe.h"

namespace jyx::layout {

/// @brief The editor's edit fields, as texts in the user's locale.
struct TLayoutFields {
  std::string EditL = "100";             // "Set length:"
  std::string EditD = "5";               // "Set D:"
  std::string EditScaleFactor = "1000";  // "Scale factor:"
  std::string Edit1 = "10";              // true length of borehole 1, m ("Calc")
  std::string Edit2 = "1000";            // drawn length of borehole 1 ("Calc")
  std::string LabelNumBH;                // "Number of BH: n"
};

/// @brief The site of the placemark export, kept with the drawing: the texts of the
/// placemark window's fields (the user's decimal separator or a point), at the start its
/// fixed pair of points about 120 m apart.
struct TPlacemarkSite {
  std::string ProjName = "Project";
  std::string P1Lat = "59.27", P1Long = "18.05", P2Lat = "59.2709", P2Long = "18.0511";
};

struct TLayoutDocument {
  TDrawing Drawing;
  TLayoutFrame Frame;
  TToolStyle Style;
  TBHGrid Grid;
  TBHList List;
  TBHListSettings ListSettings;
  TLayoutFields Fields;
  TPlacemarkSite Site;
  std::string ProgramTag = "JYX";
  std::string DrawingFileName;  // full path of the current drawing; empty for a new one
  bool DrawingSaved = true;     // cleared by edits, set by New, Open and Save
};

/// @brief The read-out of the selection beside the pointer's: the x and y range of a
/// background picture or of a selected drill or origo line relative to the reference point,
/// with its extent dx, dy (FormatMapLength). Empty texts clear a label; dx1 and dy1 that
/// are nullopt keep what they show.
struct TSelectionReadout {
  std::string L1, L3;
  std::optional<std::string> dx1, dy1;
};
/// @param selection the selected objects, first selected first
/// @param selectToolActive whether the select tool is the active tool (dx1, dy1 cleared)
TSelectionReadout SelectionReadout(const TLayoutDocument& doc,
                                   const std::vector<std::int32_t>& selection,
                                   bool selectToolActive);

/// @brief The ready-made texts of the text list: the lines of "qyv_cad.txt" (Windows-1252)
/// when the file exists, else the built-in items; "(se qyv_cad.txt)" always comes last.
/// @param fileBytes the file's content; nullopt when there is no such file
std::vector<std::string> TextListItems(const std::optional<std::string>& fileBytes);

/// @brief The window title: "BH map     NAME      " with the upper-cased bare file name,
/// or "BH map " without a name.
std::string DrawingTitle(const std::string& fileName);

/// @brief The question asked before an unsaved drawing is left with the program or the
/// project: it names the drawing ("Save the changes to the drawing SITE.CAD in the BH
/// map?"), or calls it new when it has no file yet.
std::string DrawingSaveQuestion(const std::string& fileName);

/// @brief The block to save. Fails (with the message) when a field it takes is not a
/// number: EditL and EditD must be whole numbers, the site's coordinates numbers.
std::optional<TLayoutAppBlock> MakeAppBlock(const TLayoutDocument& doc, std::string& error);

/// @brief Applies a block read from a file, group by group as its version allows.
void ApplyAppBlock(TLayoutDocument& doc, const TLayoutAppBlock& b);

}  // namespace jyx::layout
