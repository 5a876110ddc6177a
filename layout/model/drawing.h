#pragma once
/// @file drawing.h
/// @brief The layout drawing: objects at integer logical coordinates on nine layers,
/// masters and slaves (a line depends on its two end marks, a label follows its master),
/// moving, deleting, one-step undo (undo of undo is redo) and the re-centring.
///
/// Objects keep their creation order, which is the order in which the borehole list
/// counts and numbers them. An object's id is its index and never changes while it lives.

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "engine/engineui.h"
#include "layout/model/bhgeometry.h"
#include "layout/model/layoutframe.h"

namespace jyx::layout {

/// @brief What an object is. The numbers are stored in the drawing file.
enum class ObjKind : std::int32_t {
  EndMark = 1,      // end mark of a drill line (circle), master of the line
  DrillLine = 2,    // borehole from its top (start) to the projection of its bottom (end)
  NumberLabel = 3,  // borehole number, slave of its drill line
  OrigoMark = 4,    // end mark of an origo line
  OrigoLine = 5,    // line defining the rotated frame of the export
  OrigoLabel = 6,   // "Origo", slave of its origo line
  RefLabel = 7,     // reference point "X"
  Text = 8,         // multi-line text
  SSPoint = 9,      // manifold point S1 or S2
  SSLabel = 10,     // "S1"/"S2", slave of its manifold point
  DimH = 11,        // horizontal dimension line
  DimV = 12,        // vertical dimension line
  Picture = 13,     // background picture
};
/// @brief Whether a stored kind number names a kind.
bool ValidKind(std::int32_t k);

/// @brief The layer an object of a kind is created on (dimension lines: 0).
std::int32_t LayerOf(ObjKind k);

/// @brief Layers, numbered from 1 as the editor refers to them.
struct TLayerInfo {
  const char* Name;
  int Capacity;  // initial size only, never a limit
};
inline constexpr int LayerCount = 9;
inline constexpr std::array<TLayerInfo, LayerCount> Layers = {{{"(not used)", 100},
                                                               {"BH lines", 100},
                                                               {"BH end marks", 100},
                                                               {"BH enumeration", 100},
                                                               {"Reference points", 10},
                                                               {"Text strings", 100},
                                                               {"(not used)", 10},
                                                               {"(not used)", 10},
                                                               {"Logo", 10}}};

/// @brief One object of the drawing.
struct TDrawObj {
  ObjKind kind = ObjKind::EndMark;
  std::int32_t layer = 0;
  bool alive = true;
  // Position: a point-like object (marks, labels, texts, manifold points) at (x1, y1);
  // a line from (x1, y1) to (x2, y2); a picture or dimension line spans both corners.
  std::int32_t x1 = 0, y1 = 0, x2 = 0, y2 = 0;
  std::array<std::int32_t, 2> masters{-1, -1};  // line: its end marks; label: its master
  std::int32_t slave = -1;                      // mark: its line; line, manifold point: label
  std::int32_t MyIndex = 0;                     // drill line: stored, never changed
  std::int32_t MyRectBCNum = 0;                 // drill line: stored, never changed
  std::int32_t MyTag = 0;                       // manifold point: 1 or 2
  std::string text;                             // labels and texts ('\n' between lines)
  std::string data;                             // picture: the encoded image
};

/// @brief The styles of the creator tools that the drawing file keeps.
struct TToolStyle {
  std::int32_t EndMarkRadius = 10;        // px, hot spot of the end marks (diameter 2r)
  std::int32_t DrillPenWidth = 5;         // px
  std::int32_t TextFontSize = 26;         // pt of the multi-line texts (35 px)
  std::uint32_t EndMarkColor = 0xF0CAA6;  // RGB (240, 202, 166)
};

class TDrawing {
 public:
  /// @brief All objects, dead ones included (check alive); the index is the id.
  const std::vector<TDrawObj>& objects() const { return objs_; }
  const TDrawObj& obj(std::int32_t id) const { return objs_[static_cast<std::size_t>(id)]; }
  bool isAlive(std::int32_t id) const {
    return id >= 0 && id < static_cast<std::int32_t>(objs_.size()) && objs_[id].alive;
  }
  /// @brief Whether no object lives.
  bool empty() const { return liveCount_ == 0; }
  int liveCount() const { return liveCount_; }
  /// @brief Number of living drill lines.
  int drillLineCount() const { return drillCount_; }
  /// @brief Number of living objects on a layer.
  int countOnLayer(std::int32_t layer) const;

  /// @brief Removes every object (not undoable: the editor asks first).
  void clear();

  // Creation. Each returns the id of the main object, or nullopt when refused.
  /// @brief A drill line with its two end marks and its number label (1 + labels on
  /// layer 4). Refused when the drawing already holds MaxBoreholes drill lines.
  std::optional<std::int32_t> addDrillLine(LogPoint start, LogPoint end);
  /// @brief An origo line with its end marks and its "Origo" label.
  std::int32_t addOrigoLine(LogPoint start, LogPoint end);
  /// @brief A reference label "X" (the caller makes it the reference point).
  std::int32_t addRefLabel(LogPoint p);
  /// @brief A multi-line text.
  std::int32_t addText(LogPoint p, const std::string& text);
  /// @brief A manifold point with its "S" label.
  std::int32_t addSSPoint(LogPoint p, std::int32_t num);
  /// @brief A dimension line; its label is DimensionLabel().
  std::int32_t addDimLine(ObjKind kind, LogPoint a, LogPoint b);
  /// @brief A background picture spanning (x, y) to (x + w, y + h).
  std::int32_t addPicture(LogPoint p, std::int32_t w, std::int32_t h, std::string data);
  /// @brief Appends an object as read from a file (masters given, slaves derived).
  std::int32_t appendRaw(const TDrawObj& o);

  // Editing.
  /// @brief The objects that move together when id is moved: a drill or origo line
  /// moves its end marks (the line and label follow), a label moves its master.
  std::vector<std::int32_t> movers(std::int32_t id) const;
  /// @brief Moves the objects by (dx, dy) logical units and their dependants with them.
  /// @return the ids whose position changed (for the view)
  std::vector<std::int32_t> move(const std::vector<std::int32_t>& ids, std::int32_t dx,
                                 std::int32_t dy);
  /// @brief Places one point-like object at p (dependants follow).
  std::vector<std::int32_t> moveTo(std::int32_t id, LogPoint p);
  /// @brief The whole group of an object: end marks, line and label of a line; point
  /// and label of a manifold point; the object alone otherwise.
  std::vector<std::int32_t> group(std::int32_t id) const;
  /// @brief Deletes the objects with their groups.
  void remove(const std::vector<std::int32_t>& ids);
  /// @brief Replaces the lines of a text object.
  void setText(std::int32_t id, const std::string& text);
  /// @brief Sets the text of a label (numbering).
  void setLabelText(std::int32_t id, const std::string& text) { objs_[id].text = text; }

  /// @brief Shifts what the re-centring moves (end marks, manifold points, reference
  /// labels, texts; lines and labels follow) by (dx, dy), in the drawing and in its undo
  /// step alike, so that an undo after a re-centring stays in the same frame.
  void shiftForRecentre(std::int32_t dx, std::int32_t dy);

  /// @brief Remembers the drawing as it is, for one step of undo; call before an edit.
  void checkpoint();
  /// @brief Whether there is a step to undo.
  bool canUndo() const { return hasUndo_; }
  /// @brief Undoes the last edit; a second undo redoes it.
  void undo();

  /// @brief The object under p within tol logical units: end marks and points first (the
  /// one on the highest layer, then the nearest), then labels, lines, texts, dimension
  /// lines and pictures; -1 when none. The marker of a vertical drill line (its end marks
  /// on each other) gives the drill line itself, so that the whole borehole is taken.
  /// @param layerMask bit n set: objects of layer n can be hit
  std::int32_t hit(LogPoint p, double tol, std::uint32_t layerMask = ~0u) const;
  /// @brief The living objects whose points all lie in the rectangle (any corner order).
  std::vector<std::int32_t> inRect(LogPoint a, LogPoint b) const;

  /// @brief Logical extent of the living objects (x1, y1, x2, y2); nullopt when empty.
  std::optional<std::array<std::int32_t, 4>> extent() const;

 private:
  std::int32_t push(TDrawObj o);
  void follow(std::int32_t markId, std::vector<std::int32_t>& changed);
  void recount();

  std::vector<TDrawObj> objs_;
  int liveCount_ = 0;
  int drillCount_ = 0;
  std::vector<TDrawObj> undo_;
  bool hasUndo_ = false;
};

/// @brief The label of a dimension line: its length in metres by the frame
/// (|Δlogical| · S / 10000), trimmed; the vertical line's label starts with a blank.
std::string DimensionLabel(const TDrawObj& dim, float scaleFactor);

/// @brief Re-centres the drawing: shifts drill lines, origo lines, manifold points, their
/// marks, reference labels and texts so that the middle of the lines' and points' span is
/// at 0 (rounded half to even to a multiple of 100), and moves the reference point with
/// them so that every metre coordinate stays. Trace lines "SetNormX" (x only).
/// @return the shifts in x and y
std::array<std::int32_t, 2> Recentre(TDrawing& d, TLayoutFrame& f, const EngineUi& ui);

/// @brief Counts the drill lines into the list (start at 1), in creation order; an origo
/// line met sets the origo frame. Refreshes x1 to y2 of each entry, not alfa and beta.
/// @return the count
std::int32_t CountBoreholes(const TDrawing& d, TLayoutFrame& f, TBHList& list);

}  // namespace jyx::layout
